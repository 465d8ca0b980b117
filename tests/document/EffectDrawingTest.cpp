// Effect brushes on a document: strokes, the highlighter's multiplication
// and the snapshots colouring and bokeh take.

#include "document/ImageDraw.h"

#include "ObjectsFixture.h"

#include <gtest/gtest.h>

namespace {

// A 200×150 gradient with InitBitmap and an undo table. Unlike the effect fixture, this one does
// not mark the document unchanged.
struct TEffectDrawingFixture : test::TObjectsFixture {
    TDataTable History;

    TEffectDrawingFixture()
    {
        Doc.SrcBmp() = test::Gradient(200, 150);
        Doc.InitBitmap();
        Doc.SetUndoDT(&History);
        Doc.SaveUndoFirst();
    }

    // Mode, control mode and radius are all set before EffectDrawBegin, which receives the
    // effect's value. For colouring and bokeh, the begin alone already changes the picture.
    void Begin(TEffectMode Mode, int Value, int Radius = 6)
    {
        Doc.SetEffectMode(Mode);
        Doc.SetControlMode(TControlMode::cmEffectDraw);
        Doc.SetEffectDrawRadius(Radius);
        Doc.EffectDrawBegin(Value);
    }

    // A press, moves along a line and the release, as the editor sends them.
    void Stroke(QPoint From, QPoint To)
    {
        // The press is followed by eleven integer-interpolated moves, ending exactly on To. The
        // SaveUndo after the release mirrors the editor, and the tests check whether it adds a
        // step.
        Doc.EffectDrawPrepare(true, false, From.x(), From.y());
        for (int Step = 0; Step <= 10; ++Step) {
            // For example, from (20, 20) to (120, 40) at Step 5: (20, 20) + (100, 20) × 5 / 10 =
            // (70, 30).
            const QPoint P = From + (To - From) * Step / 10;
            Doc.EffectDrawDo(true, true, false, P.x(), P.y());
        }
        Doc.EffectDrawEnd();
        Doc.SaveUndo();
    }
};

// True when no blue, green or red byte (shifts 0, 8 and 16) of After exceeds Before's. Alpha, at
// shift 24, is not compared.
bool NoChannelLighter(const TBitmap32& After, const TBitmap32& Before)
{
    for (int Y = 0; Y < Before.Height(); ++Y)
        for (int X = 0; X < Before.Width(); ++X)
            for (int Shift : {0, 8, 16})
                if (((After.Pixel(X, Y) >> Shift) & 255) > ((Before.Pixel(X, Y) >> Shift) & 255))
                    return false;
    return true;
}

} // namespace

TEST(EffectDrawing, TheHighlighterOnlyDarkensAndCrossingItselfDoesNotDoubleUp)
{
    TEffectDrawingFixture F;
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Doc.SetEffectDrawColor(ka::Color32(255, 230, 0));
    F.Begin(TEffectMode::emHighlighter, 0);
    F.Stroke({20, 20}, {120, 40});
    const TBitmap32 Once = F.Doc.SrcBmp();
    // This stroke retraces the first one backwards. Pixels equal to Once show that overlapping
    // dabs do not multiply a second time.
    F.Stroke({120, 40}, {20, 20});
    EXPECT_TRUE(NoChannelLighter(F.Doc.SrcBmp(), Before));
    EXPECT_FALSE(test::SamePixels(F.Doc.SrcBmp(), Before));
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Once));
}

TEST(EffectDrawing, AStrokeIsOneUndoStepAndDabsOutsideThePictureDoNothing)
{
    TEffectDrawingFixture F;
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Begin(TEffectMode::emMosaic, 8);
    const int Steps = F.Doc.UndoIndex();
    // This first stroke lies entirely at negative coordinates, outside the picture, so it must
    // change no pixel and add no step.
    F.Stroke({-50, -50}, {-30, -40});
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Before));
    EXPECT_EQ(F.Doc.UndoIndex(), Steps);
    F.Stroke({30, 30}, {90, 60});
    EXPECT_FALSE(test::SamePixels(F.Doc.SrcBmp(), Before));
    EXPECT_EQ(F.Doc.UndoIndex(), Steps + 1);
}

// A fast stroke arrives as a press and one far move: the dabs are spaced
// along the way, so no stretch between them is left as it was.
TEST(EffectDrawing, AFastStrokeLeavesNoGapsBetweenItsDabs)
{
    TEffectDrawingFixture F;
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Begin(TEffectMode::emMosaic, 8);
    F.Doc.EffectDrawPrepare(true, false, 20, 72);
    F.Doc.EffectDrawDo(true, true, false, 20, 72);
    // A single 160-pixel jump along row 72; the dabs must be spaced along the way to cover it.
    F.Doc.EffectDrawDo(true, true, false, 180, 72);
    F.Doc.EffectDrawEnd();
    int Untouched = 0;
    for (int X = 20; X <= 180; ++X)
        Untouched += F.Doc.SrcBmp().Pixel(X, 72) == Before.Pixel(X, 72);
    // Fewer than 16 of the 161 pixels on the row may keep their old value.
    EXPECT_LT(Untouched, 16);
}

TEST(EffectDrawing, LeavingColouringOrBokehUnpaintedGivesThePictureAndTheHistoryBack)
{
    for (TEffectMode Mode : {TEffectMode::emColoring, TEffectMode::emBokeh}) {
        SCOPED_TRACE(int(Mode));
        TEffectDrawingFixture F;
        const TBitmap32 Before = F.Doc.SrcBmp();
        const int Steps = F.Doc.UndoIndex();
        F.Begin(Mode, 10);
        // Colouring and bokeh change the picture already at begin, before any stroke.
        EXPECT_FALSE(test::SamePixels(F.Doc.SrcBmp(), Before));
        if (Mode == TEffectMode::emColoring) {
            const TColor32 C = F.Doc.SrcBmp().Pixel(100, 20);
            // The colouring start shows the picture in gray: all three channels are equal.
            EXPECT_TRUE(ka::RedOf(C) == ka::GreenOf(C) && ka::GreenOf(C) == ka::BlueOf(C));
        } else {
            // Bokeh is begun again with another value, so leaving after a re-begin is covered too.
            F.Doc.EffectDrawReBegin(20, false);
        }
        F.Doc.EffectDrawOver(false);
        EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Before));
        // The undo index returns to where it was, while the count keeps one more entry than that
        // index.
        EXPECT_EQ(F.Doc.UndoIndex(), Steps);
        EXPECT_EQ(F.Doc.UndoCount(), Steps + 1);
    }
}

TEST(EffectDrawing, AWarpStrokeAfterAnUndoStartsFromThePictureUndoGaveBack)
{
    // A reference: the same short stroke on a fresh document.
    TEffectDrawingFixture Fresh;
    Fresh.Begin(TEffectMode::emWarping, 100, 15);
    Fresh.Stroke({50, 50}, {60, 50});

    TEffectDrawingFixture F;
    const TBitmap32 Before = F.Doc.SrcBmp();
    F.Begin(TEffectMode::emWarping, 100, 15);
    F.Stroke({50, 50}, {90, 50});
    ASSERT_FALSE(test::SamePixels(F.Doc.SrcBmp(), Before));
    // Undo must also reset the picture the warp starts from. Otherwise the stroke below would bend
    // the already warped pixels and differ from Fresh.
    F.Doc.Undo();
    ASSERT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Before));
    F.Stroke({50, 50}, {60, 50});
    EXPECT_TRUE(test::SamePixels(F.Doc.SrcBmp(), Fresh.Doc.SrcBmp()));
}
