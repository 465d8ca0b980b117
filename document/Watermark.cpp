// The watermark: a picture sticker outside the object table, laid once or
// tiled into a layer that Draw blends over the picture.

#include "document/ImageDraw.h"

#include "objects/ImageSmall.h"

#include "common/Color32.h"
#include "common/KaMath.h"
#include "raster/BitmapDraw.h"
#include "raster/KaImageFiles.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr TColor32 TransparentWhite = ka::Color32(255, 255, 255, 0);

// The settings come from the configuration, which may hold anything: kept
// within what the watermark dialog offers.
constexpr int MaxMarginPercent = 99;
constexpr int MaxGapPixels = 999;

// Every pixel of Color (alpha aside) becomes fully transparent.
void MakeColorTransparent(TBitmap32& B, TColor32 Color)
{
    const TColor32 Rgb = Color & 0x00FFFFFF;
    TColor32* P = B.Bits();
    for (qsizetype i = 0, n = qsizetype(B.Width()) * B.Height(); i < n; ++i)
        if ((P[i] & 0x00FFFFFF) == Rgb)
            P[i] = Rgb;
}

} // namespace

void TImageDraw::RemoveWatermark()
{
    FWMShape.reset();
    FWMEnabled = false;
}

void TImageDraw::AddWatermark(const QString& FileName, int LocationType, int Location, int ED1, int ED2, int SD1,
                              int SD2, int WMAngle, int WMOpacity, bool WMUseTC, int WMTC)
{
    RemoveWatermark();
    // The file is outside input: read by the checked reader, and a picture
    // fit for a watermark is small.
    const TLoadedImage Header = ka::ReadImageHeader(FileName);
    if (Header.Status != TImageLoadStatus::lsOk ||
        qint64(Header.Size.width()) * Header.Size.height() > MaxWatermarkPixels)
        return;
    TLoadedImage Loaded = ka::ReadImageFile(FileName);
    if (Loaded.Status != TImageLoadStatus::lsOk || Loaded.Bitmap.Empty() ||
        qint64(Loaded.Bitmap.Width()) * Loaded.Bitmap.Height() > MaxWatermarkPixels)
        return;
    if (WMUseTC)
        MakeColorTransparent(Loaded.Bitmap, ka::TableColorToColor32(WMTC));
    FWMShape = std::make_unique<TImgSmall>(this, -1);
    FWMShape->SetSrcBmp(Loaded.Bitmap);
    FWMShape->SetOpacity(std::clamp(WMOpacity, 0, 255));
    FWMShape->SetAngle(float(WMAngle % 360));
    FWMShape->SetSRect({0, 0, Loaded.Bitmap.Width(), Loaded.Bitmap.Height()});
    FWMLocationType = LocationType;
    FWMLocation = Location;
    FWMLocationED1 = std::clamp(ED1, 0, MaxMarginPercent);
    FWMLocationED2 = std::clamp(ED2, 0, MaxMarginPercent);
    FWMLocationSD1 = std::clamp(SD1, 0, MaxGapPixels);
    FWMLocationSD2 = std::clamp(SD2, 0, MaxGapPixels);
    FWMEnabled = true;
    SetChanged(false);
}

bool TImageDraw::ApplyWatermark()
{
    if (!FWMEnabled || FWMBmp.Empty() || FWMBmp.BoundsRect() != FSrcBmp.BoundsRect())
        return false;
    ka::DrawBitmap(FWMBmp, FSrcBmp, QPoint(0, 0));
    RemoveWatermark();
    FWMBmp.SetSize(0, 0);
    FSrcBmpChanged = true;
    FComposeAll = true;
    SetChanged(true);
    return true;
}

void TImageDraw::LayWatermark()
{
    // Without a watermark the layer stays empty: no memory, nothing drawn.
    if (!FWMEnabled || !FWMShape || FBitmap.Empty()) {
        FWMBmp.SetSize(0, 0);
        return;
    }
    const int LW = FBitmap.Width(), LH = FBitmap.Height();
    FWMBmp.SetSize(LW, LH, TransparentWhite);
    FWMBmp.SetMasterAlpha(std::uint8_t(FWMShape->Opacity()));
    TImgSmall& Mark = *FWMShape;
    const int W = Mark.SrcBmp().Width(), H = Mark.SrcBmp().Height();
    Mark.SetSRect({0, 0, W, H});
    if (FWMLocationType != 1) {
        const int MX = ka::RoundToInt(double(LW) * FWMLocationED1 / 100);
        const int MY = ka::RoundToInt(double(LH) * FWMLocationED2 / 100);
        QPoint At;
        switch (FWMLocation) {
        case 0: At = QPoint(MX, MY); break;
        case 1: At = QPoint(LW - W - MX, MY); break;
        case 2: At = QPoint(MX, LH - H - MY); break;
        case 3: At = QPoint(LW - W - MX, LH - H - MY); break;
        case 4: At = QPoint((LW - W) / 2, (LH - H) / 2); break;
        default: break;
        }
        Mark.SetSRect({At.x(), At.y(), At.x() + W, At.y() + H});
        Mark.DrawByRect(FWMBmp, At.x(), At.y(), 255);
        return;
    }
    // Tiled: one copy is drawn, then laid along a strip and the strip down
    // the layer, so that a tiny picture costs no more than a large one.
    // Copies start at multiples of the turned size plus the gap while they
    // begin before the last third of a copy from the end.
    const TRect Turned = Mark.GetMaxRect();
    const int TW = std::max(1, Turned.Right - Turned.Left), TH = std::max(1, Turned.Bottom - Turned.Top);
    TBitmap32 Tile(TW, TH, TransparentWhite);
    Mark.DrawByRect(Tile, -Turned.Left, -Turned.Top, 255);
    TBitmap32 Strip(LW, TH, TransparentWhite);
    for (qint64 X = 0; X < LW - TW / 3; X += qint64(TW) + FWMLocationSD1)
        ka::CopyRect(Tile, Tile.BoundsRect(), Strip, QPoint(int(X) + Turned.Left, 0));
    for (qint64 Y = 0; Y < LH - TH / 3; Y += qint64(TH) + FWMLocationSD2)
        ka::CopyRect(Strip, Strip.BoundsRect(), FWMBmp, QPoint(0, int(Y) + Turned.Top));
}
