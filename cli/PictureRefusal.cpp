/*
 * Builds the single error line for a picture that loaded no pixels. The load status picks the
 * wording first; for the cases left over, the detected format tells an unknown file apart from a
 * damaged one.
 */
#include "cli/PictureRefusal.h"

using namespace Qt::StringLiterals;

namespace cli {

QString PictureRefusal(const QString& FileName, const TLoadedImage& Loaded)
{
    const QSize size = Loaded.Size;
    switch (Loaded.Status) {
    case TImageLoadStatus::lsTooLarge:
        // The pixel count is taken in 64 bits, so sides of 100000 x 100000 print as 10000000000
        // rather than overflowing int.
        return u"\"%1\" is too large: %2 x %3 = %4 pixels, more than %5"_s.arg(FileName)
            .arg(size.width())
            .arg(size.height())
            .arg(qint64(size.width()) * size.height())
            .arg(ka::MaxImagePixels);
    case TImageLoadStatus::lsMissing:
        return u"cannot read \"%1\": it does not exist or cannot be opened"_s.arg(FileName);
    case TImageLoadStatus::lsNotRegular:
        return u"cannot read \"%1\": it is not a regular file (a folder, pipe or device)"_s.arg(FileName);
    case TImageLoadStatus::lsOk:
    // Both fall through: an unreadable file is described by whether its content was recognised as
    // a format.
    case TImageLoadStatus::lsUnreadable:
        break;
    }
    if (Loaded.Format == TImageFormat::ifUnknown)
        return u"cannot read \"%1\": it is not a picture in a format the program opens (BMP, PNG, JPEG, GIF, TIFF, EMF)"_s
            .arg(FileName);
    return u"cannot read \"%1\" as a %2 picture: it is damaged or incomplete"_s.arg(FileName,
                                                                                  ka::FormatName(Loaded.Format));
}

} // namespace cli
