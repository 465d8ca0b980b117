#pragma once
// Writing a picture the way the editor saves it, with the error line of the
// command line when that fails.

#include "raster/KaImageFiles.h"

#include <QtCore/QString>
#include <QtCore/QTextStream>

namespace cli {

// As the editor saves: BMP keeps the picture's own depth (32 bits when it
// has alpha), PNG its alpha, JPEG uses quality level 9.
int DefaultSaveOption(TImageFormat Format, const TLoadedImage& Picture);

// Saves Bitmap; 0, or the failure code after telling why.
int SavePicture(const TBitmap32& Bitmap, const QString& FileName, TImageFormat Format, int Option, QTextStream& err);

// Saves a picture a command made from Source: it keeps alpha (PNG, 32-bit
// BMP) exactly when it has transparent pixels, since turns, fades and torn
// edges make opaque pictures transparent and the reverse also happens.
int SaveMadePicture(const TBitmap32& Bitmap, TLoadedImage Source, const QString& FileName, TImageFormat Format,
                    QTextStream& err);

// The failure line for an output name of no format the program writes.
int RefuseOutputFormat(const QString& FileName, QTextStream& err);

} // namespace cli
