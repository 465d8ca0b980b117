#pragma once
// Secrets in a document: found in the working picture and in the pictures
// of its image stickers, and covered where they are, so that the picture
// file and the document file both lose them. Reading runs on copies, off
// the user-interface thread; covering runs on the document.

#include "raster/Redaction.h"
#include "text/SecretFinder.h"
#include "text/TextLanguage.h"
#include "text/TextLines.h"

#include <atomic>
#include <vector>

class TImageDraw;

namespace ka {

// A picture of the document to read.
struct TTextSource {
    int StickerRow = -1; // the sticker's row in the object table; -1: the working picture
    TBitmap32 Pixels;
    QRect Shown; // where the pixels show on the picture
};

// Copies of the working picture and of every sticker's picture.
std::vector<TTextSource> TextSources(const TImageDraw& Doc);

// A source with the text read in it.
struct TReadSource {
    TTextSource Source;
    TReadText Read;
};

// Reads every source. Cancelled: as for RecognizeText; the sources read so
// far come back, the last one marked Cancelled.
std::vector<TReadSource> ReadTextSources(std::vector<TTextSource> Sources, TTextLanguage Language,
                                         const std::atomic_bool* Cancelled = nullptr);
// Whether the reading was cancelled before it was done.
bool ReadingCancelled(const std::vector<TReadSource>& Read);

struct TDocumentSecret {
    TFoundSecret Found; // its box in the source's own pixels
    int StickerRow = -1;
    QRect Shown;        // its box on the picture
};

// The secrets in what was read, source by source.
std::vector<TDocumentSecret> FindDocumentSecrets(const std::vector<TReadSource>& Read, const TSecretSearch& Search);

// Covers every secret with Params, a little beyond its box so that no
// anti-aliased edge of a letter is left: the working picture through
// Redact, stickers through RedactSticker. False when nothing was covered.
bool RedactSecrets(TImageDraw& Doc, const std::vector<TDocumentSecret>& Secrets, const TRedactParams& Params);

// How far a cover reaches beyond a secret's box, in pixels.
inline constexpr int SecretCoverMargin = 2;

} // namespace ka
