// make_region_corpus DIR: the seeds of the region and point texts'
// fuzzing, written by the objects' own writers: region strings of a
// rectangle, an ellipse and a region with a hole, point lists of each
// form and a closed free-shape path.

#include "CorpusSupport.h"

#include "objects/FreeShapePath.h"
#include "objects/ImageSelection.h"
#include "objects/PointListText.h"

using namespace Qt::StringLiterals;

namespace {

fuzz::TSeeds Seeds()
{
    const TPixelRegion Frame = TPixelRegion::FromRect(QRect(0, 0, 9, 7));
    const TPixelRegion Ellipse = ka::PixelsToRegion(ka::EllipsePixels(TRect{2, 1, 14, 9}));
    const std::vector<TPoint> Points = {{0, 0}, {12, -3}, {40, 25}, {-7, 9}};
    const std::vector<float> Xs = {0, 0.25f, 1}, Ys = {0.5f, 0.75f, 0.125f};
    TFreeShapePath Path;
    Path.Closed = true;
    TBezierSegment Segment;
    Segment.P = {TPoint(0, 0), TPoint(5, -4), TPoint(12, 3), TPoint(10, 10)};
    Segment.Ratio = {0, 0, 0.5, 0.1, 1, 0.6, 0.8, 1};
    Path.Rows = {Segment, Segment};
    Path.Rows[1].P = {TPoint(10, 10), TPoint(6, 14), TPoint(1, 8), TPoint(0, 0)};
    return {
        {u"region-rect"_s, ka::RegionString(Frame).toUtf8()},
        {u"region-ellipse"_s, ka::RegionString(Ellipse).toUtf8()},
        {u"region-hole"_s, ka::RegionString(Frame.Subtracted(TPixelRegion::FromRect(QRect(3, 2, 2, 2)))).toUtf8()},
        {u"points"_s, ka::PointListString(Points).toUtf8()},
        {u"points-split"_s, ka::SplitPointListText(Points).toUtf8()},
        {u"fractions"_s, ka::SplitFractionListText(Xs, Ys).toUtf8()},
        {u"free-shape"_s, ka::FreeShapePathToText(Path).toUtf8()},
    };
}

} // namespace

int main(int argc, char* argv[])
{
    return fuzz::CorpusMain(argc, argv, Seeds);
}
