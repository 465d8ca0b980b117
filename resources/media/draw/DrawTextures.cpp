// The fill textures offered by the gradient and frame dialogs' file
// pickers (the program's Texture folder).

#include "MediaDraw.h"
#include "MediaPackages.h"
#include "Tiles.h"

namespace media {

void DrawTextures(const QDir& Out)
{
    constexpr int Size = 256;
    for (const char* name : {"wood", "marble", "metal", "stone", "canvas", "linen", "denim", "paper", "cork", "bricks"}) {
        const QString tile = QString::fromLatin1(name);
        SavePicture(DrawTile(tile, Size), Out, tile + QStringLiteral(".jpg"));
    }
}

} // namespace media
