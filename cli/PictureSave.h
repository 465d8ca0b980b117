#pragma once
// Writing a picture the way the editor saves it, for the commands that
// make pictures.

#include "raster/KaImageFiles.h"

#include <QtCore/QString>
#include <QtCore/QTextStream>

namespace cli {

// As the editor saves: BMP keeps the picture's own depth, PNG its alpha,
// JPEG uses quality level 9.
int DefaultOption(TImageFormat Format, const TLoadedImage& Picture);

// Writes Bitmap; 0, or the failure's exit code after its error line.
int SavePicture(const TBitmap32& Bitmap, const QString& FileName, TImageFormat Format, int Option, QTextStream& err);

} // namespace cli
