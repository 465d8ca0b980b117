/*
 * Picks the editor's default save option for a format and writes a bitmap, turning a write error
 * into the failure line and its exit code.
 */
#include "cli/PictureSave.h"

#include "cli/CommandOutput.h"
#include "common/KaErrors.h"

namespace cli {

int DefaultOption(TImageFormat Format, const TLoadedImage& Picture)
{
    switch (Format) {
    case TImageFormat::ifBmp:
        // A known depth is kept as is; a depth of 0 or less falls back to 24 bits.
        return Picture.BitsPerPixel > 0 ? Picture.BitsPerPixel : 24;
    case TImageFormat::ifPng:
        return Picture.HasAlpha ? -1 : 0;
    case TImageFormat::ifJpg:
        return 9;
    default:
        return 0;
    }
}

int SavePicture(const TBitmap32& Bitmap, const QString& FileName, TImageFormat Format, int Option, QTextStream& err)
{
    try {
        ka::SaveBitmap32(Bitmap, FileName, Format, Option);
    } catch (const EInOutError& e) {
        return Fail(err, QString::fromUtf8(e.what()));
    }
    return 0;
}

} // namespace cli
