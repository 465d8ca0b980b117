// make_table_corpus DIR: the seeds of the table reader's fuzzing: the first
// rows of the program's preset tables, written as each kind of table file.

#include "CorpusSupport.h"
#include "TableFileKinds.h"

#include "storage/KaPresets.h"

#include <QtCore/QTemporaryDir>

using namespace Qt::StringLiterals;

namespace {

constexpr int RowsKept = 3;

fuzz::TSeeds Seeds()
{
    QTemporaryDir DataDir;
    const TPresetTables Presets = CreatePresetTables(DataDir.path() + u'/', {u"Noto Sans"_s, u"Text"_s});
    const std::pair<const char*, const TDataTable*> Tables[] = {
        {"properties", Presets.PropDT.get()}, {"gradients", Presets.GradientDT.get()},
        {"styles", Presets.StyleDT.get()},    {"selections", Presets.SelectionDT.get()},
    };
    fuzz::TSeeds Seeds;
    for (const auto& [Name, Table] : Tables) {
        TDataTable Few;
        Few.CopyFrom(*Table, true, RowsKept);
        for (const fuzz::TTableKind& Kind : fuzz::TableKinds) {
            const auto File = fuzz::NewTable(Kind);
            Seeds.emplace_back(QString::fromLatin1(Name) + u'-' + QString::fromLatin1(Kind.Name),
                               File->SaveToStream(Few.ToString(true)));
        }
    }
    return Seeds;
}

} // namespace

int main(int argc, char* argv[])
{
    return fuzz::CorpusMain(argc, argv, Seeds);
}
