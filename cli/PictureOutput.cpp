/*
 * Saves pictures the way the editor does and turns a failed write into the command line's error
 * line and exit code. SaveMadePicture scans the made bitmap for transparent pixels and records
 * that on its own copy of Source. DefaultSaveOption then picks the format's option from it, and
 * SavePicture writes the file through ka::SaveBitmap32, catching EInOutError. RefuseOutputFormat
 * covers output names of no writable format.
 */
#include "cli/PictureOutput.h"

#include "cli/CommandOutput.h"
#include "common/KaErrors.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace cli {

int DefaultSaveOption(TImageFormat Format, const TLoadedImage& Picture)
{
    // What the option means depends on Format: bits per pixel for BMP, -1 or 0 for PNG, quality
    // for JPEG; any other format gets 0.
    switch (Format) {
    case TImageFormat::ifBmp:
        // Only 32 bits keep alpha, which palette files (GIF, small PNGs) carry too.
        if (Picture.HasAlpha)
            return 32;
        // Without alpha a known depth is kept, so an 8-bit picture stays 8 bits; a depth of 0 or
        // less falls back to 24.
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
        ka::SaveBitmap32(Bitmap, FileName, Format, Option, ka::TWriteTarget::wtUserFile);
    } catch (const EInOutError& e) {
        return Fail(err, QString::fromUtf8(e.what()));
    }
    return 0;
}

int SaveMadePicture(const TBitmap32& Bitmap, TLoadedImage Source, const QString& FileName, TImageFormat Format,
                    QTextStream& err)
{
    const TColor32* bits = Bitmap.Bits();
    // Source is taken by value, so setting HasAlpha and BitsPerPixel changes only this call's
    // description.
    Source.HasAlpha = std::any_of(bits, bits + qsizetype(Bitmap.Width()) * Bitmap.Height(),
                                  [](TColor32 C) { return ka::AlphaOf(C) != 0xFF; });
    if (Source.HasAlpha)
        Source.BitsPerPixel = 32;
    return SavePicture(Bitmap, FileName, Format, DefaultSaveOption(Format, Source), err);
}

int RefuseOutputFormat(const QString& FileName, QTextStream& err)
{
    // Returns the usage code, since the mistake lies in the command line rather than in the
    // picture.
    return Fail(err, u"unknown output format \"%1\": the name must end in .bmp, .png, .jpg or .gif"_s.arg(FileName),
                UsageCode);
}

} // namespace cli
