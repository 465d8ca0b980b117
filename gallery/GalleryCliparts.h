#pragma once
// The clip-art set that fills a new gallery: delivered as the pack
// Media/Cliparts.dat in the program folder, unpacked once into the data
// folder as Media/Cliparts/, with a list (DIRovez.db) of its subfolders and
// the category each becomes.

#include "storage/KaPackFile.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

class TGalleryCatalog;

namespace gallery {

QString ClipartsFolder(const QString& DataDir);

// When the clip-art folder does not exist yet: creates it, unpacks the
// program's pack into DataDir and writes a default list (subfolders "0",
// "1" and "2" named by DefaultNames) when the pack brought none. The pack
// is outside input: one that would write anything outside the clip-art
// folder is refused and nothing of it is written.
[[nodiscard]] ka::TPackResult UnpackCliparts(const QString& AppDir, const QString& DataDir,
                                             const QStringList& DefaultNames);

// The first-run import: one category per list row, below the first
// top-level category, holding the pictures of its subfolder. Files that are
// not pictures are passed over. Returns the number of pictures added.
int ImportCliparts(TGalleryCatalog& Catalog, const QString& DataDir);

} // namespace gallery
