// Smoothing the staircase edges at the alias corners of a cut: near each
// corner the hole and the content bitmaps share the edge pixels with
// complementary alphas, so that hole and content laid together give the
// picture back.
//
// Selected and unselected are read from the region, not from the hole's
// alpha, and every alpha written is scaled by the picture's own alpha
// there: a transparent part of the picture stays transparent.

#include "objects/ImageSelection.h"

#include "raster/PixelMath.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <optional>
#include <unordered_map>

namespace {

// The neighbour bits of NeighbourMask.
constexpr int nbLeft = 1, nbUp = 2, nbRight = 4, nbDown = 8;

// How the runs of one kind of corner are scanned (see the corner table).
struct TCornerScan {
    int Mask;
    int HStep; // +1 right, -1 left
    std::array<int, 2> HMasks;
    std::array<int, 2> HoFMasks;
    int VStep; // +1 down, -1 up
    std::array<int, 2> VMasks;
    std::array<int, 2> VoFMasks;
    int HTurn;
    int VTurn;
};

constexpr std::array<TCornerScan, 4> CornerScans{{
    {3, +1, {2, 6}, {8, 12}, +1, {1, 9}, {4, 12}, 2, 1},  // top-left
    {6, -1, {2, 3}, {8, 9}, +1, {4, 12}, {1, 9}, 2, 4},   // top-right
    {9, +1, {8, 12}, {2, 6}, -1, {1, 3}, {4, 6}, 8, 1},   // bottom-left
    {12, -1, {8, 9}, {2, 3}, -1, {4, 6}, {1, 3}, 8, 4},   // bottom-right
}};

bool OneOf(int Mask, const std::array<int, 2>& Allowed)
{
    return Mask == Allowed[0] || Mask == Allowed[1];
}

// The pending changes of one pixel; unset parts keep the bitmaps' values.
struct TEdit {
    std::optional<std::uint32_t> A;  // hole alpha
    std::optional<std::uint32_t> Bf; // content alpha
    std::optional<TColor32> CZ;
    std::optional<TColor32> CF;
};

class TEdgeSmoother {
public:
    TEdgeSmoother(TBitmap32& Z, TBitmap32& F, const TPixelRegion& Region, QPoint Origin)
        : FZ(Z), FF(F), FRegion(Region), FOrigin(Origin)
    {
    }

    void Corner(QPoint P);
    void WriteBack();
    void FillNotch(QPoint P);

private:
    bool Inside(QPoint P) const { return P.x() >= 0 && P.y() >= 0 && P.x() < FZ.Width() && P.y() < FZ.Height(); }
    bool Selected(QPoint P) const { return FRegion.Contains(P.x() + FOrigin.x(), P.y() + FOrigin.y()); }
    // Bits of the existing neighbours that are selected (or not).
    int NeighbourMask(QPoint P, bool OfSelected) const;
    // The picture's alpha at P: kept by the content where selected, else by the hole.
    std::uint32_t SourceAlpha(QPoint P) const
    {
        return ka::AlphaOf(Selected(P) ? FF.Pixel(P.x(), P.y()) : FZ.Pixel(P.x(), P.y()));
    }
    std::uint32_t CurrentA(QPoint P) const;
    // Coverage v of the hole, 255 - v of the content, scaled by the picture's alpha.
    void Share(QPoint P, int v);
    qsizetype Key(QPoint P) const { return qsizetype(P.y()) * FZ.Width() + P.x(); }
    // Pixels from Start on by Step while Fits holds, at most Limit of them.
    template <typename TFits>
    std::vector<QPoint> Scan(QPoint Start, QPoint Step, size_t Limit, TFits Fits, int* LastMask) const;
    void Smooth(const std::vector<QPoint>& Run, const std::vector<QPoint>& Outside, int Turn, int LastMask,
                TColor32 Beside, TColor32 CornerColour);

    TBitmap32& FZ;
    TBitmap32& FF;
    const TPixelRegion& FRegion;
    QPoint FOrigin;
    std::unordered_map<qsizetype, TEdit> FEdits;
};

int TEdgeSmoother::NeighbourMask(QPoint P, bool OfSelected) const
{
    int Mask = 0;
    const std::pair<QPoint, int> Neighbours[] = {
        {{-1, 0}, nbLeft}, {{0, -1}, nbUp}, {{1, 0}, nbRight}, {{0, 1}, nbDown}};
    for (const auto& [Step, Bit] : Neighbours)
        if (const QPoint N = P + Step; Inside(N) && Selected(N) == OfSelected)
            Mask |= Bit;
    return Mask;
}

std::uint32_t TEdgeSmoother::CurrentA(QPoint P) const
{
    if (const auto It = FEdits.find(Key(P)); It != FEdits.end() && It->second.A)
        return *It->second.A;
    return ka::AlphaOf(FZ.Pixel(P.x(), P.y()));
}

void TEdgeSmoother::Share(QPoint P, int v)
{
    const std::uint32_t Alpha = SourceAlpha(P);
    const std::uint32_t Cover = std::uint32_t(std::clamp(v, 0, 255));
    TEdit& E = FEdits[Key(P)];
    E.A = ka::Div255(Cover * Alpha);
    E.Bf = ka::Div255((255 - Cover) * Alpha);
}

template <typename TFits>
std::vector<QPoint> TEdgeSmoother::Scan(QPoint Start, QPoint Step, size_t Limit, TFits Fits, int* LastMask) const
{
    std::vector<QPoint> Run;
    for (QPoint P = Start; Run.size() < Limit && Inside(P); P += Step) {
        const std::optional<int> Mask = Fits(P);
        if (!Mask)
            break;
        Run.push_back(P);
        if (LastMask)
            *LastMask = *Mask;
    }
    return Run;
}

void TEdgeSmoother::Smooth(const std::vector<QPoint>& Run, const std::vector<QPoint>& Outside, int Turn,
                           int LastMask, TColor32 Beside, TColor32 CornerColour)
{
    int j = int(Run.size());
    if (j == 1)
        j = 2;
    else if ((j == 2 || j == 3) && LastMask == Turn)
        j = 4;
    const int Steps = j / 2 + int(Outside.size());
    const int s = 275 / (Steps + 1);
    int v = 255;
    for (auto It = Outside.rbegin(); It != Outside.rend(); ++It) {
        v -= s;
        Share(*It, v);
        FEdits[Key(*It)].CF = CornerColour;
    }
    for (int i = 0; i < j / 2 && i < int(Run.size()); ++i) {
        v = std::max(0, v - s);
        Share(Run[size_t(i)], v);
        FEdits[Key(Run[size_t(i)])].CZ = Beside;
    }
}

void TEdgeSmoother::Corner(QPoint P)
{
    if (!Inside(P) || !Selected(P) || CurrentA(P) != 0)
        return;
    const int Mask = NeighbourMask(P, false);
    const auto Scan_ = std::ranges::find(CornerScans, Mask, &TCornerScan::Mask);
    if (Scan_ == CornerScans.end())
        return;
    const TCornerScan& C = *Scan_;
    const auto InRun = [this](const std::array<int, 2>& Masks) {
        return [this, Masks](QPoint Q) -> std::optional<int> {
            const int M = NeighbourMask(Q, false);
            if (!Selected(Q) || !OneOf(M, Masks))
                return std::nullopt;
            return M;
        };
    };
    const auto OutRun = [this](const std::array<int, 2>& Masks) {
        return [this, Masks](QPoint Q) -> std::optional<int> {
            if (Selected(Q) || !OneOf(NeighbourMask(Q, true), Masks))
                return std::nullopt;
            return 0;
        };
    };
    const QPoint HStep(C.HStep, 0), VStep(0, C.VStep);
    int LastH = Mask, LastV = Mask;
    std::vector<QPoint> H{P};
    for (const QPoint& Q : Scan(P + HStep, HStep, size_t(-1), InRun(C.HMasks), &LastH))
        H.push_back(Q);
    const std::vector<QPoint> Ho = Scan(P - HStep, -HStep, H.size() / 4 + 1, OutRun(C.HoFMasks), nullptr);
    std::vector<QPoint> V{P};
    for (const QPoint& Q : Scan(P + VStep, VStep, size_t(-1), InRun(C.VMasks), &LastV))
        V.push_back(Q);
    const std::vector<QPoint> Vo = Scan(P - VStep, -VStep, V.size() / 4 + 1, OutRun(C.VoFMasks), nullptr);

    const TColor32 CornerColour = FF.Pixel(P.x(), P.y());
    const QPoint HBeside = P - HStep, VBeside = P - VStep;
    const bool HorzOnly = H.size() > 1 && V.size() == 1;
    const bool VertOnly = H.size() == 1 && V.size() > 1;
    if (!VertOnly)
        Smooth(H, Ho, C.HTurn, LastH, FZ.Pixel(HBeside.x(), HBeside.y()), CornerColour);
    if (!HorzOnly)
        Smooth(V, Vo, C.VTurn, LastV, FZ.Pixel(VBeside.x(), VBeside.y()), CornerColour);
}

void TEdgeSmoother::WriteBack()
{
    for (const auto& [Key, E] : FEdits) {
        TColor32& Z = FZ.Bits()[Key];
        TColor32& F = FF.Bits()[Key];
        if (E.CZ)
            Z = *E.CZ;
        if (E.A)
            Z = (Z & 0x00FFFFFF) | (*E.A << 24);
        if (E.CF)
            F = *E.CF;
        if (E.Bf)
            F = (F & 0x00FFFFFF) | (*E.Bf << 24);
    }
    FEdits.clear();
}

void TEdgeSmoother::FillNotch(QPoint P)
{
    if (!Inside(P) || !Selected(P) || ka::AlphaOf(FZ.Pixel(P.x(), P.y())) != 0)
        return;
    std::uint32_t MinAlpha = 255, Count = 0, R = 0, G = 0, B = 0;
    for (const QPoint Step : {QPoint(-1, 0), QPoint(0, -1), QPoint(1, 0), QPoint(0, 1)}) {
        const QPoint N = P + Step;
        if (!Inside(N))
            continue;
        const TColor32 C = FZ.Pixel(N.x(), N.y());
        if (ka::AlphaOf(C) == 0)
            continue;
        ++Count;
        MinAlpha = std::min<std::uint32_t>(MinAlpha, ka::AlphaOf(C));
        R += ka::RedOf(C);
        G += ka::GreenOf(C);
        B += ka::BlueOf(C);
    }
    if (Count != 3)
        return;
    const std::uint32_t Alpha = ka::Div255(MinAlpha / 2 * ka::AlphaOf(FF.Pixel(P.x(), P.y())));
    FZ.SetPixel(P.x(), P.y(), ka::PackColor(Alpha, R / 3, G / 3, B / 3));
}

} // namespace

void TImgSelection::AntiAliasing(int DX, int DY)
{
    if (StyleId() == ka::skNodeLasso)
        UpdateAliasPoints(FRegion, TRegionMode::rmUnion, FNodeAntialiasing);
    if (FTempBmpZ.Empty() || FTempBmpF.Width() != FTempBmpZ.Width() || FTempBmpF.Height() != FTempBmpZ.Height())
        return;
    std::vector<QPoint> Work;
    for (const TPoint& P : FAliasPoints) {
        const QPoint Q(P.x() - DX, P.y() - DY);
        if (Q.x() >= 0 && Q.y() >= 0 && Q.x() < FTempBmpZ.Width() && Q.y() < FTempBmpZ.Height())
            Work.push_back(Q);
    }
    if (Work.empty())
        return;
    TEdgeSmoother Smoother(FTempBmpZ, FTempBmpF, FRegion, QPoint(DX, DY));
    for (const QPoint& P : Work)
        Smoother.Corner(P);
    Smoother.WriteBack();
    for (const QPoint& P : Work)
        Smoother.FillNotch(P);
}
