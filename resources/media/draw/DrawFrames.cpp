// frame0.dat and frame1.dat: the pad frames (a border around the picture
// with a shaped window) and the band frames (the picture cut to a shape with
// an outline). Each row's picture is the frame drawn by the program's own
// frame code around a small landscape, as the pane shows it.

#include "FrameSample.h"
#include "MediaDraw.h"
#include "MediaPackages.h"

#include "common/Color32.h"
#include "raster/Frames.h"


namespace media {

namespace {

// The pane's box of the pad and band frames.
constexpr int BoxWidth = 78;
constexpr int BoxHeight = 66;

struct TPad {
    int Mode;
    const char16_t* Chinese;
    const char* English;
    ka::TPadValues Values; // as the frame dialog starts
};

struct TBand {
    int Mode;
    const char16_t* Chinese;
    const char* English;
    int Shape; // per cent
};

constexpr TColor32 Teal = ka::TableColorToColor32(13421619);
constexpr TColor32 Blue = ka::TableColorToColor32(16711680);
constexpr TColor32 Pale = ka::TableColorToColor32(16777164);
constexpr TColor32 Deep = ka::TableColorToColor32(16737843);

const TPad Pads[] = {
    {1, u"单色边框", "Plain border", {10, 0, 0, Teal}},
    {2, u"三色边框", "Three borders", {10, 5, 1, Teal, Pale, Deep}},
    {3, u"圆角窗口", "Round window", {1, 10, 20, Blue, Teal}},
    {4, u"切角窗口", "Cut corners", {1, 10, 15, Blue, Teal}},
    {5, u"底部留白", "Caption strip", {5, 50, 0, Teal, Teal}},
    {6, u"相片衬纸", "Photo mount", {15, 5, 50, Teal, Teal, Teal}},
    {7, u"圆形窗口", "Circle window", {1, 0, 0, Blue, Teal}},
    {8, u"椭圆窗口", "Oval window", {1, 0, 0, Blue, Teal}},
    {9, u"叶形窗口", "Leaf", {1, 20, 50, Blue, Teal}},
    {10, u"反叶形窗口", "Mirrored leaf", {1, 20, 50, Blue, Teal}},
};

const TBand Bands[] = {
    {1, u"圆角矩形", "Rounded", 50},  {2, u"八边形", "Octagon", 50},   {3, u"圆形", "Circle", 0},
    {4, u"椭圆", "Oval", 0},           {5, u"叶形", "Leaf", 50},        {6, u"反叶形", "Mirrored leaf", 50},
    {7, u"菱形", "Diamond", 0},        {8, u"四角星", "4-point star", 0}, {9, u"六边形", "Hexagon", 0},
    {10, u"六角星", "6-point star", 0}, {11, u"水滴", "Drop", 0},      {12, u"心形", "Heart", 0},
    {13, u"房屋", "House", 0},         {14, u"盾形", "Shield", 0},      {15, u"拱形", "Arch", 50},
    {16, u"圆底", "Round bottom", 50},
};

QString PictureName(const char* Prefix, int Mode)
{
    return QStringLiteral("%1%2.png").arg(QLatin1String(Prefix)).arg(Mode, 2, 10, QLatin1Char('0'));
}

} // namespace

void DrawPadFrames(const QDir& Out)
{
    const TBitmap32 Sample = SampleLandscape(240, 180);
    QStringList Rows;
    for (const TPad& Pad : Pads) {
        const QString Name = PictureName("pad", Pad.Mode);
        SavePicture(FittedToBox(ka::PadFrame(Sample, Pad.Mode, Pad.Values).Picture, BoxWidth, BoxHeight), Out, Name);
        Rows << FrameRow(0, QString::fromUtf16(Pad.Chinese), QString::fromLatin1(Pad.English), Pad.Mode, Name);
    }
    WriteTable(Out, Rows);
}

void DrawBandFrames(const QDir& Out)
{
    const TBitmap32 Sample = SampleLandscape(240, 180);
    QStringList Rows;
    for (const TBand& Band : Bands) {
        ka::TBandValues Values;
        Values.Width = 6;
        // A deeper yellow than the dialog's first colour, which would fade
        // into the pane's white.
        Values.Color = ka::Color32(240, 176, 0);
        Values.Shape = Band.Shape;
        const QString Name = PictureName("band", Band.Mode);
        SavePicture(FittedToBox(ka::BandFrame(Sample, Band.Mode, Values).Picture, BoxWidth, BoxHeight), Out, Name);
        Rows << FrameRow(1, QString::fromUtf16(Band.Chinese), QString::fromLatin1(Band.English), Band.Mode, Name);
    }
    WriteTable(Out, Rows);
}

} // namespace media
