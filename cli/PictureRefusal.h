#pragma once
// The error line for a picture file that gave no pixels.

#include "raster/KaImageFiles.h"

#include <QtCore/QString>

namespace cli {

// Why FileName could not be used: missing, not a regular file, too large,
// of no format the program opens, or damaged (with the format its content has).
QString PictureRefusal(const QString& FileName, const TLoadedImage& Loaded);

} // namespace cli
