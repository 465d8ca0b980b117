#pragma once
// The patterns the new-picture dialog offers: a few drawn here, so there is
// always a choice, then those of the pattern package when it is installed.

#include "raster/Bitmap32.h"

#include <QtCore/QString>

#include <vector>

struct TPatternChoice {
    QString Name;
    TBitmap32 Picture;
};

// The built-in patterns (checks, stripes, dots, bricks), each a small tile.
std::vector<TPatternChoice> BuiltInPatterns();

// The built-in patterns followed by the pictures of the package PackageFile
// (a missing or damaged package adds what could be read, or nothing).
std::vector<TPatternChoice> NewPicturePatterns(const QString& PackageFile);
