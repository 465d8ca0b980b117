// Fuzz target of the texts objects keep their geometry in: region strings,
// point lists (pairs, split, fractions) and free-shape paths.
// Any text is read or refused; what is read, written again, reads back the
// same; a region read from a string survives the set operations a
// selection runs on it.

#include "FuzzSupport.h"

#include "objects/FreeShapePath.h"
#include "objects/ImageSelection.h"
#include "objects/PointListText.h"
#include "raster/PixelRegion.h"

#include <cstddef>
#include <cstdint>

namespace {

// Caps the number of points handed to the split-list and fraction-list readers, so a long input
// cannot ask for an unbounded count.
constexpr int MaxPoints = 1 << 16;
// One coordinate bound is given to both the split point-list reader and the free-shape reader, so
// the written text stays within what the reader accepts back.
constexpr int Limit = TImgShape::MaxCoordinate;

// A refused string ends the check. A read one is compared again as a region, not as text, so two
// spellings of one region both pass.
void RegionString(const QString& S)
{
    const auto Rects = ka::ParseRegionString(S);
    if (!Rects)
        return;
    const TPixelRegion Region = TPixelRegion::FromRects(*Rects);
    const auto Again = ka::ParseRegionString(ka::RegionString(Region));
    if (!Again || TPixelRegion::FromRects(*Again) != Region)
        fuzz::Fault("a region string does not read back to the same region");
    // Growing the bounds by one pixel on every side leaves a ring outside the region. For bounds
    // at (2,3) of 4×5, the frame is at (1,2) of 6×7.
    const QRect Frame = Region.Bounds().adjusted(-1, -1, 1, 1);
    const TPixelRegion Outside = Region.Inverted(Frame);
    // Three identities are checked: the region and its inverse share no pixel, together they fill
    // the frame, and the frame less the inverse is the region again.
    if (!Outside.Intersected(Region).Empty() || Outside.United(Region) != TPixelRegion::FromRect(Frame)
        || TPixelRegion::FromRect(Frame).Subtracted(Outside) != Region)
        fuzz::Fault("a region and its inverse do not make up their frame");
}

void PointLists(const QString& S)
{
    // Only a list that was read is written back. The second read is compared as an optional, so a
    // refusal on the second read also fails.
    if (const auto Points = ka::ParsePointList(S)) {
        if (ka::ParsePointList(ka::PointListString(*Points)) != Points)
            fuzz::Fault("a point list does not read back the same");
    }
    // This reader returns a list for any text, so the round trip is checked on every input.
    const std::vector<TPoint> Split = ka::ReadSplitPointList(S, MaxPoints, Limit);
    if (ka::ReadSplitPointList(ka::SplitPointListText(Split), MaxPoints, Limit) != Split)
        fuzz::Fault("a split point list does not read back the same");
    // The asked count follows the slashes: three slashes ask for 2, none ask for 0, and the count
    // never goes above MaxPoints.
    const int Fractions = int(std::min<qsizetype>((S.count(u'/') + 1) / 2, MaxPoints));
    // A refused fraction list is not checked; a read one must give exactly the asked count in both
    // of its lists.
    if (const auto Read = ka::ReadSplitFractionList(S, Fractions)) {
        if (Read->first.size() != size_t(Fractions) || Read->second.size() != size_t(Fractions))
            fuzz::Fault("a fraction list gave another count than asked for");
    }
}

// Any text gives a path. Only the row count, the flags, and each row's point and tangent flag are
// compared, so other row fields may differ.
void FreeShapePath(const QString& S)
{
    const TFreeShapePath Path = ka::FreeShapePathFromText(S, Limit);
    const TFreeShapePath Again = ka::FreeShapePathFromText(ka::FreeShapePathToText(Path), Limit);
    // Because Same stays in the loop condition, the loop stops at the first row that differs.
    bool Same = Again.Rows.size() == Path.Rows.size() && Again.Closed == Path.Closed
                && Again.ControlMode == Path.ControlMode && Again.SelectPointIndex == Path.SelectPointIndex;
    for (size_t i = 0; Same && i < Path.Rows.size(); ++i)
        Same = Again.Rows[i].P == Path.Rows[i].P && Again.Rows[i].CommonTangent == Path.Rows[i].CommonTangent;
    if (!Same)
        fuzz::Fault("a free-shape path does not read back the same");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    // Invalid UTF-8 is decoded to replacement characters rather than refused, and the same string
    // feeds all three checks.
    const QString S = QString::fromUtf8(fuzz::Input(Data, Size));
    fuzz::CrashOnEscape("region and point texts", [&] {
        RegionString(S);
        PointLists(S);
        FreeShapePath(S);
    });
    return 0;
}
