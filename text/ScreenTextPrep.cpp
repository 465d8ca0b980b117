#include "text/ScreenTextPrep.h"

#include "raster/Resample.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace ka {

namespace {

// Tiles tell the grey between dark and light, and the ground, of their part
// of the screen.
constexpr int TileSize = 32;
// Lines are enlarged to about this height (ascender to descender).
constexpr double TargetLineHeight = 40;
constexpr double MaxUpscale = 4;
// Keeps the enlarged picture within reach of the recogniser's memory.
constexpr double MaxPreparedPixels = 24e6;
// White around the text: the recogniser misses letters touching the edge.
constexpr int PreparedMargin = 12;
// A tile whose greys spread less than this holds no text.
constexpr int InkContrast = 48;

std::uint8_t Luma(TColor32 C)
{
    const int A = int(C >> 24), R = int((C >> 16) & 0xFF), G = int((C >> 8) & 0xFF), B = int(C & 0xFF);
    const int L = (77 * R + 150 * G + 29 * B) >> 8;
    // Transparent parts read as white paper.
    return std::uint8_t((L * A + 255 * (255 - A)) / 255);
}

// What a tile of the screen says about its part: the grey between its
// darkest and lightest pixels, and its ground (the most common grey).
struct TTile {
    float Middle = 128;
    float Ground = 255;
};

TTile JudgeTile(const std::vector<std::uint8_t>& L, int Width, const QRect& Tile)
{
    std::array<int, 256> Histogram{};
    for (int Y = Tile.top(); Y <= Tile.bottom(); ++Y)
        for (int X = Tile.left(); X <= Tile.right(); ++X)
            ++Histogram[L[std::size_t(Y) * Width + X]];
    const int Count = Tile.width() * Tile.height();
    // The grey below which Share of the tile's pixels lie.
    const auto Percentile = [&](int Share) {
        int Grey = 0;
        for (int Seen = 0; Grey < 255; ++Grey)
            if ((Seen += Histogram[Grey]) * 100 >= Count * Share)
                break;
        return Grey;
    };
    const int Darkest = Percentile(2), Ground = Percentile(50), Lightest = Percentile(98);
    // A flat tile has no text: its own darkness decides its side.
    const float Middle = Lightest - Darkest < InkContrast ? 128.f : (Darkest + Lightest) / 2.f;
    return {Middle, float(Ground)};
}

// Bilinear weights between tile centres along one axis.
struct TAxisWeight {
    int I0, I1;
    float W1;
};
std::vector<TAxisWeight> AxisWeights(int Length, int Tiles)
{
    std::vector<TAxisWeight> Weights(static_cast<std::size_t>(Length));
    for (int P = 0; P < Length; ++P) {
        const float T = std::clamp((P + 0.5f) / TileSize - 0.5f, 0.f, float(Tiles - 1));
        const int I0 = int(T);
        const int I1 = std::min(I0 + 1, Tiles - 1);
        Weights[std::size_t(P)] = {I0, I1, T - float(I0)};
    }
    return Weights;
}

// Tile values interpolated between the tiles' centres.
class TTileField {
public:
    TTileField(const std::vector<std::uint8_t>& L, int Width, int Height)
        : FTilesX((Width + TileSize - 1) / TileSize), FWX(AxisWeights(Width, FTilesX)),
          FWY(AxisWeights(Height, (Height + TileSize - 1) / TileSize))
    {
        const int TilesY = (Height + TileSize - 1) / TileSize;
        for (int TY = 0; TY < TilesY; ++TY)
            for (int TX = 0; TX < FTilesX; ++TX)
                FTiles.push_back(JudgeTile(L, Width, QRect(TX * TileSize, TY * TileSize, TileSize, TileSize)
                                                         .intersected(QRect(0, 0, Width, Height))));
    }
    float At(int X, int Y, float TTile::*Field) const
    {
        const TAxisWeight &H = FWX[std::size_t(X)], &V = FWY[std::size_t(Y)];
        const auto Tile = [&](int TX, int TY) { return FTiles[std::size_t(TY) * FTilesX + TX].*Field; };
        const float Top = Tile(H.I0, V.I0) * (1 - H.W1) + Tile(H.I1, V.I0) * H.W1;
        const float Bottom = Tile(H.I0, V.I1) * (1 - H.W1) + Tile(H.I1, V.I1) * H.W1;
        return Top * (1 - V.W1) + Bottom * V.W1;
    }

private:
    int FTilesX;
    std::vector<TAxisWeight> FWX, FWY;
    std::vector<TTile> FTiles;
};

// Whether most pixels around a pixel are on the dark side, from a summed-
// area table. A dark ground is mostly dark around each of its pixels, the
// light text on it too; text on a light ground is not, nor is the light
// ground beside a dark area.
class TDarkShare {
public:
    TDarkShare(const std::vector<bool>& Dark, int Width, int Height)
        : FWidth(Width), FHeight(Height), FSums(std::size_t(Width + 1) * (Height + 1), 0)
    {
        for (int Y = 0; Y < Height; ++Y)
            for (int X = 0; X < Width; ++X)
                FSums[Index(X + 1, Y + 1)] = Dark[std::size_t(Y) * Width + X] + FSums[Index(X, Y + 1)]
                                            + FSums[Index(X + 1, Y)] - FSums[Index(X, Y)];
    }
    bool MostlyDark(int X, int Y) const
    {
        // 21 x 21: wider than the strokes of any screen letter, narrower
        // than a title bar.
        constexpr int Reach = 10;
        const int L = std::max(0, X - Reach), T = std::max(0, Y - Reach);
        const int R = std::min(FWidth, X + Reach + 1), B = std::min(FHeight, Y + Reach + 1);
        const int Dark = FSums[Index(R, B)] - FSums[Index(L, B)] - FSums[Index(R, T)] + FSums[Index(L, T)];
        return 2 * Dark > (R - L) * (B - T);
    }

private:
    std::size_t Index(int X, int Y) const { return std::size_t(Y) * (FWidth + 1) + X; }
    int FWidth, FHeight;
    std::vector<int> FSums;
};

// L turned dark-on-light where the ground is dark, and stretched so that
// the ground is white.
void NormaliseGround(std::vector<std::uint8_t>& L, int Width, int Height)
{
    const TTileField Tiles(L, Width, Height);
    std::vector<bool> Dark(L.size());
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Dark[std::size_t(Y) * Width + X] = L[std::size_t(Y) * Width + X] < Tiles.At(X, Y, &TTile::Middle);
    const TDarkShare Share(Dark, Width, Height);
    // Turned over: what is mostly dark around, and the dark pixels joined to
    // it (the edges of a dark area, where the window reaches out of it).
    std::vector<bool> Inverted(L.size());
    std::vector<int> Todo;
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            if (Share.MostlyDark(X, Y)) {
                Inverted[std::size_t(Y) * Width + X] = true;
                if (Dark[std::size_t(Y) * Width + X])
                    Todo.push_back(Y * Width + X);
            }
    while (!Todo.empty()) {
        const int At = Todo.back();
        Todo.pop_back();
        const int X = At % Width, Y = At / Width;
        for (const auto [NX, NY] : {std::pair{X - 1, Y}, std::pair{X + 1, Y}, std::pair{X, Y - 1}, std::pair{X, Y + 1}}) {
            const std::size_t Next = std::size_t(NY) * Width + NX;
            if (NX >= 0 && NY >= 0 && NX < Width && NY < Height && Dark[Next] && !Inverted[Next]) {
                Inverted[Next] = true;
                Todo.push_back(int(Next));
            }
        }
    }
    for (int Y = 0; Y < Height; ++Y) {
        std::uint8_t* Row = L.data() + std::size_t(Y) * Width;
        for (int X = 0; X < Width; ++X) {
            const float Ground = Tiles.At(X, Y, &TTile::Ground);
            const int Value = Inverted[std::size_t(Y) * Width + X] ? 255 - Row[X] : Row[X];
            // The ground as it shows after turning over: the lighter of the
            // tile's ground and its opposite.
            const float Light = std::max(64.f, std::max(Ground, 255 - Ground));
            Row[X] = std::uint8_t(std::min(255.f, Value * 255.f / Light));
        }
    }
}

} // namespace

QRect TPreparedText::ToPicture(const QRect& Prepared) const
{
    // Outward: the box in the picture covers all of the prepared box.
    const auto Low = [this](int V) { return int(std::floor((V - Margin) / Scale)); };
    const auto High = [this](int V) { return int(std::ceil((V - Margin) / Scale)); };
    return QRect(QPoint(Low(Prepared.left()), Low(Prepared.top())),
                 QPoint(High(Prepared.right() + 1) - 1, High(Prepared.bottom() + 1) - 1))
        .translated(Origin);
}

double TextUpscale(const std::vector<std::uint8_t>& Gray, int Width, int Height)
{
    // Bands of rows holding ink, looked at in vertical strips so that
    // columns of text side by side do not merge their lines.
    constexpr int StripWidth = 256;
    std::vector<int> Bands;
    for (int X0 = 0; X0 < Width; X0 += StripWidth) {
        const int X1 = std::min(Width, X0 + StripWidth);
        int Run = 0;
        for (int Y = 0; Y <= Height; ++Y) {
            bool Ink = false;
            if (Y < Height) {
                const std::uint8_t* Row = Gray.data() + std::size_t(Y) * Width;
                for (int X = X0; X < X1 && !Ink; ++X)
                    Ink = Row[X] < 128;
            }
            if (Ink) {
                ++Run;
            } else {
                if (Run >= 5)
                    Bands.push_back(Run);
                Run = 0;
            }
        }
    }
    if (Bands.empty())
        return 2;
    std::nth_element(Bands.begin(), Bands.begin() + std::ptrdiff_t(Bands.size() / 2), Bands.end());
    const double Line = Bands[Bands.size() / 2];
    return std::clamp(TargetLineHeight / Line, 1.0, MaxUpscale);
}

TPreparedText PrepareScreenText(const TBitmap32& Picture, const QRect& Region)
{
    TPreparedText Prepared;
    const QRect Area = Region.intersected(Picture.BoundsRect());
    if (Area.isEmpty())
        return Prepared;
    const int W = Area.width(), H = Area.height();
    std::vector<std::uint8_t> L(std::size_t(W) * H);
    for (int Y = 0; Y < H; ++Y) {
        const TColor32* Src = Picture.ScanLine(Area.top() + Y) + Area.left();
        std::uint8_t* Dst = L.data() + std::size_t(Y) * W;
        for (int X = 0; X < W; ++X)
            Dst[X] = Luma(Src[X]);
    }
    NormaliseGround(L, W, H);

    double Scale = TextUpscale(L, W, H);
    Scale = std::max(1.0, std::min(Scale, std::sqrt(MaxPreparedPixels / (double(W) * H))));
    const int SW = std::max(1, int(W * Scale)), SH = std::max(1, int(H * Scale));
    TBitmap32 Small(W, H);
    for (int Y = 0; Y < H; ++Y) {
        TColor32* Row = Small.ScanLine(Y);
        const std::uint8_t* Src = L.data() + std::size_t(Y) * W;
        for (int X = 0; X < W; ++X)
            Row[X] = 0xFF000000u | (TColor32(Src[X]) << 16) | (TColor32(Src[X]) << 8) | Src[X];
    }
    TBitmap32 Large;
    if (SW == W && SH == H)
        Large = Small;
    else
        StretchBitmap(Small, Large, SW, SH, TResampler::Linear);

    Prepared.Margin = PreparedMargin;
    Prepared.Width = SW + 2 * PreparedMargin;
    Prepared.Height = SH + 2 * PreparedMargin;
    Prepared.Scale = double(SW) / W;
    Prepared.Origin = Area.topLeft();
    Prepared.Gray.assign(std::size_t(Prepared.Width) * Prepared.Height, 255);
    for (int Y = 0; Y < SH; ++Y) {
        const TColor32* Src = Large.ScanLine(Y);
        std::uint8_t* Dst = Prepared.Gray.data() + std::size_t(Y + PreparedMargin) * Prepared.Width + PreparedMargin;
        for (int X = 0; X < SW; ++X)
            Dst[X] = std::uint8_t(Src[X] & 0xFF);
    }
    return Prepared;
}

} // namespace ka
