#pragma once
// The drawing program's shared pieces: every package's pictures are drawn by
// one function, registered in main.cpp, and written into the output folder
// with SavePicture. Drawings are deterministic: no clock, and any noise
// comes from a generator with a fixed seed, so every run writes the same
// bytes.

#include <QtCore/QDir>
#include <QtGui/QImage>

#include <cstdint>

namespace media {

// Writes Picture into Folder as Name (format from its extension); throws
// std::runtime_error when it cannot.
void SavePicture(const QImage& Picture, const QDir& Folder, const QString& Name);

// A transparent ARGB picture of the given size.
QImage NewPicture(int Width, int Height);

// A small fixed-seed generator (xorshift), the same sequence on every machine.
class TNoise {
public:
    explicit TNoise(std::uint32_t Seed) : FState(Seed ? Seed : 1u) {}
    std::uint32_t Next();
    double Unit(); // 0 <= x < 1
private:
    std::uint32_t FState;
};

} // namespace media
