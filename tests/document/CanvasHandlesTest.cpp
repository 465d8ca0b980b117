// The canvas handles around the picture and the size a handle drag gives.

#include "document/CanvasHandles.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

TEST(CanvasHandles, SquaresSitJustOutsideThePicture)
{
    const auto R = ka::CanvasHandleRects(QRect(10, 20, 100, 50));
    EXPECT_EQ(R[0], QRect(4, 14, 6, 6));
    EXPECT_EQ(R[1], QRect(110, 14, 6, 6));
    EXPECT_EQ(R[2], QRect(110, 70, 6, 6));
    EXPECT_EQ(R[3], QRect(4, 70, 6, 6));
    EXPECT_EQ(R[4], QRect(57, 14, 6, 6));
    EXPECT_EQ(R[5], QRect(57, 70, 6, 6));
    EXPECT_EQ(R[6], QRect(4, 42, 6, 6));
    EXPECT_EQ(R[7], QRect(110, 42, 6, 6));

    // Sides of 20 view pixels or less have no middle handles.
    const auto Small = ka::CanvasHandleRects(QRect(0, 0, 21, 20));
    EXPECT_FALSE(Small[4].isEmpty());
    EXPECT_FALSE(Small[5].isEmpty());
    EXPECT_TRUE(Small[6].isEmpty());
    EXPECT_TRUE(Small[7].isEmpty());
}

TEST(CanvasHandles, DragChangesTheGrabbedSidesAndKeepsOnePixel)
{
    const struct {
        int Handle, Dx, Dy;
        QSize Size;
    } cases[] = {
        {3, 10, 5, {110, 55}},   // bottom-right outwards
        {1, -10, -5, {110, 55}}, // top-left outwards
        {1, 200, 80, {1, 1}},    // top-left past the opposite corner
        {2, 5, 49, {105, 1}},
        {4, 99, 5, {1, 55}},
        {5, 30, -4, {100, 54}},  // a side handle ignores the other axis
        {6, 30, -60, {100, 1}},
        {7, 30, 9, {70, 50}},
        {8, -30, 9, {70, 50}},
        {0, 30, 9, {100, 50}},   // no handle
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Handle);
        EXPECT_EQ(ka::CanvasSizeAfterDrag(QSize(100, 50), c.Handle, c.Dx, c.Dy), c.Size);
    }
    EXPECT_EQ(ka::CanvasSizeText(QSize(110, 55)), u"110 × 55"_s);
}

} // namespace
