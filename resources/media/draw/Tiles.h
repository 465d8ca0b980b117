#pragma once
// Seamless square tiles, shared by the background patterns (Pattern.dat)
// and the fill textures (the Texture folder): each tiles without a seam.

#include <QtGui/QImage>

namespace media {

// An opaque Size x Size tile, drawn by name ("wood", "checker", ...);
// throws std::out_of_range for a name it does not know.
QImage DrawTile(const QString& Name, int Size);

} // namespace media
