#pragma once
// Whether a picture file may serve as a gradient's texture, from its
// header alone: a texture is drawn over and over, so a large one is asked
// about and a very large one refused before any pixel is decoded.

#include <QtCore/QString>

enum class TTextureCheck { Ok, Ask, TooLarge, Empty, Unreadable };

constexpr qint64 TextureAskPixels = 600'000;
constexpr qint64 TextureMaxPixels = 2'000'000;

TTextureCheck CheckTextureFile(const QString& FileName);
