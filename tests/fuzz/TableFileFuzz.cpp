// Fuzz target of the table file reader: any bytes, read as a table file of
// each kind the program keeps (enciphered with and without a verify code,
// plain text as in packages, an enciphered text), give a table. Its text
// form must read back to the same table, and what it saves must load again
// as the same table. Every cell is read as a number the way settings are.

#include "FuzzSupport.h"

#include "TableFileKinds.h"

#include <cstddef>
#include <cstdint>

namespace {

std::uint32_t ReadCells(const TDataTable& Table)
{
    std::uint32_t Seen = 0;
    for (int r = -1; r < Table.ItemCount(); ++r) {
        const TRow& Row = r < 0 ? *Table.PropertyRow() : *Table.Items(r);
        for (int c = 0; c < Row.ItemCount(); ++c)
            Seen += std::uint32_t(Row.Items(c).TryValue().value_or(1)) + Row.Items(c).TryAsBool().value_or(false);
    }
    return Seen;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QByteArray Bytes = fuzz::Input(Data, Size);
    std::uint32_t Seen = 0;
    fuzz::CrashOnEscape("table file", [&] {
        for (const fuzz::TTableKind& Kind : fuzz::TableKinds) {
            const auto Table = fuzz::NewTable(Kind);
            Table->LoadFromStream(Bytes);
            Seen += ReadCells(*Table);
            const QString Text = Table->ToString(true);

            const auto Again = fuzz::NewTable(Kind);
            Again->Init(Text);
            if (Again->ToString(true) != Text)
                fuzz::Fault("the text form of a table does not read back to the same table");

            const auto Saved = fuzz::NewTable(Kind);
            Saved->LoadFromStream(Table->SaveToStream(Text));
            if (Saved->ToString(true) != Text)
                fuzz::Fault("a saved table does not load as the same table");
        }
    });
    fuzz::Keep(Seen);
    return 0;
}
