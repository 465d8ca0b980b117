#pragma once
// What the saving child of the killed-save tests writes, shared by the
// child and the tests that check it.

#include "raster/Bitmap32.h"

#include <QtCore/QString>

namespace killed {

inline const QString TableFile = QStringLiteral("t.db");
inline constexpr int TableRows = 4000;

inline const QString PictureFile = QStringLiteral("p.png");
inline constexpr int PictureWidth = 900;
inline constexpr int PictureHeight = 700;

inline const QString GalleryFolder = QStringLiteral("gallery/");

// A version in an opaque colour, and back; -1 for a colour of no version.
inline TColor32 VersionColor(int Version)
{
    return ka::Color32(std::uint8_t(Version), std::uint8_t(Version >> 8), std::uint8_t(Version >> 16));
}
inline int VersionOfColor(TColor32 Color)
{
    if (ka::AlphaOf(Color) != 255)
        return -1;
    return int(ka::RedOf(Color)) | int(ka::GreenOf(Color)) << 8 | int(ka::BlueOf(Color)) << 16;
}

inline QString CategoryName(int Version)
{
    return QStringLiteral("v%1").arg(Version);
}

} // namespace killed
