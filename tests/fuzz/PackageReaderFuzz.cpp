// Fuzz target of the package reader: any bytes, read as a package of every
// kind, give a table and a damage message or none; the rows kept are
// walked as the lists and quillet-cli do. An exception escaping, a crash or
// a sanitizer report is a fault.

#include "FuzzSupport.h"

#include "raster/KaPackages.h"

#include <cstddef>
#include <cstdint>

namespace {

// Reads every row's text and the last pixel of every picture, so that a
// picture smaller than it says shows up under the address sanitizer.
std::uint32_t WalkRows(const TDataTable& Table)
{
    std::uint32_t Seen = 0;
    for (int i = 0; i < Table.ItemCount(); ++i) {
        const TRow& Row = *Table.Items(i);
        Seen += std::uint32_t(Row.ToString(false).size());
        const TRowPictures* Pictures = RowPictures(Row);
        if (!Pictures)
            continue;
        if (Pictures->Nested)
            Seen += WalkRows(*Pictures->Nested);
        for (const TBitmap32* Picture : {&Pictures->Data, &Pictures->Data2, &Pictures->Data3})
            if (!Picture->Empty())
                Seen += Picture->Pixel(Picture->Width() - 1, Picture->Height() - 1);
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
    fuzz::CrashOnEscape("package", [&] {
        using enum TPackageKind;
        for (const TPackageKind Kind : {pkEffects, pkPatterns, pkBrushes, pkShadows, pkReflections, pkFrames,
                                        pkFramePatterns, pkFrameEdges}) {
            TDataTable Table;
            LoadPackageData(Table, Bytes, Kind);
            Seen += WalkRows(Table);
        }
        TDataTable Pieces;
        TBitmap32 Preview;
        LoadNestedPackage(Pieces, Bytes, Preview);
        Seen += WalkRows(Pieces);
    });
    fuzz::Keep(Seen);
    return 0;
}
