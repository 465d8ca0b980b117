// The background patterns of the new-picture dialog: one seamless tile per
// row of the package's table.txt, drawn by the name of the picture it names.

#include "MediaDraw.h"
#include "MediaPackages.h"
#include "Tiles.h"

#include <QtCore/QFileInfo>

namespace media {

void DrawPatterns(const QDir& Out)
{
    constexpr int Size = 128;
    for (const QString& picture : PicturesOfTable(Out))
        SavePicture(DrawTile(QFileInfo(picture).completeBaseName(), Size), Out, picture);
}

} // namespace media
