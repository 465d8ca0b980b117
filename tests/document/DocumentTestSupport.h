#pragma once
// Small pictures and documents made in the tests.

#include "document/ImageDraw.h"

#include <algorithm>

namespace test {

// A new, opaque white picture.
inline TDocumentSource NewPicture(int Width, int Height)
{
    TDocumentSource Source;
    Source.Width = Width;
    Source.Height = Height;
    return Source;
}

// Every pixel different: (X, Y) is opaque with red X and green Y.
inline TBitmap32 Gradient(int Width, int Height)
{
    TBitmap32 Bmp(Width, Height);
    for (int Y = 0; Y < Height; ++Y)
        for (int X = 0; X < Width; ++X)
            Bmp.SetPixel(X, Y, ka::Color32(std::uint8_t(X), std::uint8_t(Y), 77));
    return Bmp;
}

inline bool SamePixels(const TBitmap32& A, const TBitmap32& B)
{
    return A.Width() == B.Width() && A.Height() == B.Height()
        && std::equal(A.Bits(), A.Bits() + qsizetype(A.Width()) * A.Height(), B.Bits());
}

inline bool AllPixelsAre(const TBitmap32& Bmp, TColor32 Color)
{
    return std::all_of(Bmp.Bits(), Bmp.Bits() + qsizetype(Bmp.Width()) * Bmp.Height(),
                       [Color](TColor32 C) { return C == Color; });
}

} // namespace test
