#pragma once
// Reading the text of a picture. The recogniser of each language is loaded
// once, on first use, and kept for the life of the process; one reading
// runs at a time per language. Safe to call from any thread.

#include "raster/Bitmap32.h"
#include "text/TextLanguage.h"
#include "text/TextLines.h"

#include <atomic>

namespace ka {

// The text of Region of Picture (clipped to it). Cancelled is polled while
// the recogniser works; when it turns true the result comes back early,
// marked Cancelled. Throws ETextDataMissing when the language's data is
// not installed.
TReadText RecognizeText(const TBitmap32& Picture, const QRect& Region, TTextLanguage Language,
                        const std::atomic_bool* Cancelled = nullptr);

} // namespace ka
