#pragma once
// What the pixels of a picture need to be stored without loss: alpha, and
// colour beyond grey. The encoders pick their smallest form from it.

#include "raster/Bitmap32.h"

namespace ka {

struct TPixelSurvey {
    bool Opaque = true; // every alpha is 255
    bool Grey = true;   // red, green and blue are equal in every pixel
};

// With IgnoreAlpha every pixel counts as opaque (alpha is to be dropped).
TPixelSurvey SurveyPixels(const TBitmap32& Bitmap, bool IgnoreAlpha);

} // namespace ka
