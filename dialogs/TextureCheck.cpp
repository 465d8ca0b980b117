/*
 * Classifies a picture file for use as a texture from its header's status and pixel count, without
 * decoding any pixels.
 */
#include "dialogs/TextureCheck.h"

#include "raster/KaImageFiles.h"

TTextureCheck CheckTextureFile(const QString& FileName)
{
    const TLoadedImage Header = ka::ReadImageHeader(FileName);
    // Counts in 64 bits so that large sides cannot overflow int, e.g. 50,000 × 50,000.
    const qint64 Pixels = qint64(Header.Size.width()) * Header.Size.height();
    // Size is tested before status, so an oversized picture counts as too large, not unreadable.
    if (Header.Status == TImageLoadStatus::lsTooLarge || Pixels > TextureMaxPixels)
        return TTextureCheck::TooLarge;
    if (Header.Status != TImageLoadStatus::lsOk)
        return TTextureCheck::Unreadable;
    if (Header.Size.isEmpty())
        return TTextureCheck::Empty;
    return Pixels > TextureAskPixels ? TTextureCheck::Ask : TTextureCheck::Ok;
}
