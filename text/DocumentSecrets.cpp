/*
 * Collects the pictures of a document, reads the text in them, finds secrets and covers them. The
 * pictures are the working picture and the picture of each image sticker that is not empty.
 * TextSources copies the pixels, and ReadTextSources recognises them one source at a time,
 * stopping after the first cancelled read. FindDocumentSecrets maps each secret's box onto the
 * picture, and RedactSecrets merges the boxes of each source into one region and covers it.
 * Covering works in each source's own pixels; only Shown is in picture coordinates.
 */
#include "text/DocumentSecrets.h"

#include "document/ImageDraw.h"
#include "objects/ImageSmall.h"
#include "objects/ShapeGeometry.h"
#include "objects/ShapeRows.h"
#include "raster/PixelRegion.h"
#include "text/TextRecognition.h"

#include <map>

namespace ka {

namespace {

// A box of a sticker's picture where it shows, stretched over SRect.
QRect ShownOnPicture(const TTextSource& Source, const QRect& Box)
{
    // The working picture (row -1) maps one to one; the empty check also avoids dividing by a zero
    // width or height.
    if (Source.StickerRow < 0 || Source.Pixels.Empty())
        return Box;
    // These are scales from the sticker's pixels to where it shows; for example, pixels 200 wide
    // shown 100 wide give SX 0.5.
    const double SX = double(Source.Shown.width()) / Source.Pixels.Width();
    const double SY = double(Source.Shown.height()) / Source.Pixels.Height();
    // Left and top round down while right and bottom edges round up, so the result covers the
    // whole scaled box: with SX 0.5, pixels 3..6 become 1..3 after the Shown offset.
    return QRect(QPoint(Source.Shown.left() + int(Box.left() * SX), Source.Shown.top() + int(Box.top() * SY)),
                 QPoint(Source.Shown.left() + int((Box.right() + 1) * SX + 0.999) - 1,
                        Source.Shown.top() + int((Box.bottom() + 1) * SY + 0.999) - 1));
}

} // namespace

std::vector<TTextSource> TextSources(const TImageDraw& Doc)
{
    std::vector<TTextSource> Sources;
    // The working picture comes first, with row -1 and shown over its own bounds.
    Sources.push_back({-1, Doc.SrcBmp(), Doc.SrcBmp().BoundsRect()});
    // Only rows whose shape casts to TImgSmall count; normalized keeps a sticker with a reversed
    // SRect from giving a negative box.
    for (int Row = 0; Row < Doc.DT().ItemCount(); ++Row)
        if (const auto* Sticker = dynamic_cast<const TImgSmall*>(ShapeOf(*Doc.DT().Items(Row))))
            if (!Sticker->SrcBmp().Empty())
                Sources.push_back({Row, Sticker->SrcBmp(), ToQRect(Sticker->SRect()).normalized()});
    return Sources;
}

std::vector<TReadSource> ReadTextSources(std::vector<TTextSource> Sources, TTextLanguage Language,
                                         const std::atomic_bool* Cancelled)
{
    std::vector<TReadSource> Read;
    for (TTextSource& Source : Sources) {
        TReadText Text = RecognizeText(Source.Pixels, Source.Pixels.BoundsRect(), Language, Cancelled);
        // Read before the move, because Text is moved into the result next.
        const bool Stop = Text.Cancelled;
        Read.push_back({std::move(Source), std::move(Text)});
        if (Stop)
            break;
    }
    return Read;
}

bool ReadingCancelled(const std::vector<TReadSource>& Read)
{
    // Only the last entry can be marked, since ReadTextSources stops right after a cancelled read.
    return !Read.empty() && Read.back().Read.Cancelled;
}

std::vector<TDocumentSecret> FindDocumentSecrets(const std::vector<TReadSource>& Read, const TSecretSearch& Search)
{
    std::vector<TDocumentSecret> Secrets;
    for (const auto& [Source, Text] : Read)
        for (TFoundSecret& Found : FindSecrets(Text, Search)) {
            const QRect Shown = ShownOnPicture(Source, Found.Box);
            Secrets.push_back({std::move(Found), Source.StickerRow, Shown});
        }
    return Secrets;
}

bool RedactSecrets(TImageDraw& Doc, const std::vector<TDocumentSecret>& Secrets, const TRedactParams& Params)
{
    // The std::map keys put the working picture (-1) first and then the stickers by ascending row;
    // every box of one source joins a single region.
    std::map<int, std::vector<QRect>> BoxesBySource;
    for (const TDocumentSecret& Secret : Secrets)
        BoxesBySource[Secret.StickerRow].push_back(
            Secret.Found.Box.adjusted(-SecretCoverMargin, -SecretCoverMargin, SecretCoverMargin, SecretCoverMargin));
    bool Covered = false;
    for (const auto& [Row, Boxes] : BoxesBySource) {
        const TPixelRegion Area = TPixelRegion::FromRects(Boxes);
        // The |= keeps covering every source even after an earlier one has already reported true.
        Covered |= Row < 0 ? Doc.Redact(Area, Params) : Doc.RedactSticker(Row, Area, Params);
    }
    return Covered;
}

} // namespace ka
