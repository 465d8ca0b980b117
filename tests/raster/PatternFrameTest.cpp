// The pattern frame: each side's width from its own cell, layers in order
// from the picture outwards, a frame of no width, an empty piece, and
// pieces tiled or run along the edges.

#include "raster/PatternFrame.h"

#include "storage/KaDataTable.h"

#include <gtest/gtest.h>

using namespace ka;

namespace {

constexpr TColor32 Picture = 0xFF204060, Canvas = 0xFFFFFFFF;

TPatternLayer Solid(TColor32 Color, int Top, int Left, int Right, int Bottom)
{
    TPatternLayer L;
    L.InUse = true;
    L.Solid = true;
    L.Color = Color;
    L.Top = Top;
    L.Left = Left;
    L.Right = Right;
    L.Bottom = Bottom;
    return L;
}

TEST(PatternFrame, EachSideTakesItsOwnCell)
{
    TDataTable Table;
    // Cells 0 in use, 1 solid, 2 colour (0x00BBGGRR: red), 10..13 top, left, right, bottom.
    Table.AddItem(QStringLiteral("-1,-1,255,,,,,,,,1,2,3,4"));
    const std::vector<TPatternLayer> Layers = PatternLayers(Table);
    ASSERT_EQ(Layers.size(), 1u);
    EXPECT_EQ(Layers[0].Top, 1);
    EXPECT_EQ(Layers[0].Left, 2);
    EXPECT_EQ(Layers[0].Right, 3);
    EXPECT_EQ(Layers[0].Bottom, 4);
    const TFrameResult R = PatternFrame(TBitmap32(10, 8, Picture), Layers, Canvas);
    EXPECT_EQ(R.Picture.Width(), 15);
    EXPECT_EQ(R.Picture.Height(), 13);
    EXPECT_EQ(R.Offset, QPoint(2, 1));
    EXPECT_EQ(R.Picture.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(R.Picture.Pixel(2, 1), Picture);
    EXPECT_EQ(R.Picture.Pixel(14, 12), 0xFFFF0000u);
}

TEST(PatternFrame, InnerLayersSitNextToThePicture)
{
    TPatternLayer Unused = Solid(0xFF0000FF, 5, 5, 5, 5);
    Unused.InUse = false;
    const std::vector<TPatternLayer> Layers = {Solid(0xFF00FF00, 1, 1, 1, 1), Unused, Solid(0xFFFF0000, 2, 2, 2, 2)};
    const TFrameResult R = PatternFrame(TBitmap32(4, 4, Picture), Layers, Canvas);
    ASSERT_EQ(R.Picture.Width(), 10); // the unused layer takes no room
    EXPECT_EQ(R.Picture.Pixel(0, 0), 0xFFFF0000u);
    EXPECT_EQ(R.Picture.Pixel(2, 2), 0xFF00FF00u);
    EXPECT_EQ(R.Picture.Pixel(3, 3), Picture);
}

TEST(PatternFrame, NoWidthGivesThePictureUnchanged)
{
    const TBitmap32 Src(6, 5, Picture);
    const TFrameResult R = PatternFrame(Src, {Solid(0xFFFF0000, 0, 0, 0, 0)}, Canvas);
    EXPECT_EQ(R.Picture.Width(), 6);
    EXPECT_EQ(R.Offset, QPoint(0, 0));
    EXPECT_EQ(R.Picture.Pixel(0, 0), Picture);
}

TEST(PatternFrame, AnEmptyPieceLeavesTheCanvas)
{
    TPatternLayer Layer = Solid(0, 3, 3, 3, 3);
    Layer.Solid = false;
    for (const bool Along : {false, true}) {
        Layer.AlongEdges = Along;
        const TFrameResult R = PatternFrame(TBitmap32(4, 4, Picture), {Layer}, Canvas);
        EXPECT_EQ(R.Picture.Pixel(0, 0), Canvas) << Along;
    }
}

TEST(PatternPiece, TiledFromTheCornerOrRunAlongTheEdges)
{
    TBitmap32 Piece(2, 2, 0xFF0000FF);
    Piece.SetPixel(0, 0, 0xFFFF0000); // marks the piece's top-left
    TBitmap32 Tiled(7, 7, Canvas);
    DrawPatternPiece(Tiled, Piece, QRect(1, 1, 5, 5), false);
    EXPECT_EQ(Tiled.Pixel(0, 0), Canvas); // outside the rectangle
    EXPECT_EQ(Tiled.Pixel(1, 1), 0xFFFF0000u);
    EXPECT_EQ(Tiled.Pixel(3, 3), 0xFFFF0000u);
    EXPECT_EQ(Tiled.Pixel(6, 6), Canvas);

    TBitmap32 Along(8, 8, Canvas);
    DrawPatternPiece(Along, Piece, QRect(0, 0, 8, 8), true);
    EXPECT_EQ(Along.Pixel(2, 0), 0xFFFF0000u);  // top edge, as the piece
    EXPECT_EQ(Along.Pixel(4, 4), Canvas);        // the middle stays
    EXPECT_NE(Along.Pixel(7, 4), Canvas);        // right edge
    EXPECT_NE(Along.Pixel(4, 7), Canvas);        // bottom edge
    EXPECT_NE(Along.Pixel(0, 4), Canvas);        // left edge
}

} // namespace
