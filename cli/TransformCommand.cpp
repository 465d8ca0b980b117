/*
 * Runs the transform command. The output format and every option pair are checked before the
 * picture is read. Rotate, flip, resize and canvas then apply in the order given to one bitmap,
 * and each result replaces it. The last result is saved through SaveMadePicture, so alpha follows
 * the pixels it ends with. A refused step names its option, its value and the reason, and nothing
 * is written.
 */
#include "cli/TransformCommand.h"

#include "cli/CommandOutput.h"
#include "cli/PictureRefusal.h"
#include "cli/PictureOutput.h"
#include "platform/Memory.h"
#include "raster/GeometryTransforms.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QSize>

#include <algorithm>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using cli::Fail;
using cli::UsageCode;

int TransformUsage(QTextStream& err)
{
    err << "usage: quillet-cli transform IN OUT [--rotate DEG] [--flip h|v] [--resize WxH] [--canvas WxH]...\n"
           "  the operations run in the order given; DEG turns counter-clockwise (negative: clockwise)\n";
    return UsageCode;
}

// "WxH" with both sides positive.
std::optional<QSize> ParseSize(const QString& Text)
{
    // Up to nine digits a side keeps toInt within int; "0x5" matches but is refused below because
    // its width is 0.
    static const QRegularExpression Pattern(u"^([0-9]{1,9})[xX]([0-9]{1,9})$"_s);
    const QRegularExpressionMatch M = Pattern.match(Text);
    if (!M.hasMatch())
        return std::nullopt;
    const QSize Size(M.captured(1).toInt(), M.captured(2).toInt());
    return Size.width() > 0 && Size.height() > 0 ? std::optional(Size) : std::nullopt;
}

QString RefusalText(ka::TGeometryRefusal Why, qint64 PixelLimit)
{
    switch (Why) {
    case ka::TGeometryRefusal::grEmpty:
        return u"the result would have no pixels"_s;
    case ka::TGeometryRefusal::grTooLarge:
        return u"the result would have more than %1 pixels"_s.arg(PixelLimit);
    default:
        return u"the operation folds or flattens the picture"_s;
    }
}

} // namespace

int RunTransformCommand(const QStringList& Args, QTextStream& err)
{
    // Args are IN, OUT and then option and value pairs, so the count must be even and at least 2.
    if (Args.size() < 2 || Args.size() % 2 != 0)
        return TransformUsage(err);
    const QString &in = Args[0], &out = Args[1];
    const TImageFormat format = ka::ImageFormatOf(out);
    if (!ka::IsWritableFormat(format))
        return cli::RefuseOutputFormat(out, err);
    // Every option is checked before the picture is read.
    for (qsizetype i = 2; i < Args.size(); i += 2) {
        const QString &option = Args[i], &value = Args[i + 1];
        bool ok = true;
        // Here --rotate only has to be a number; the value is parsed again when the turn is made.
        if (option == u"--rotate")
            value.toDouble(&ok);
        else if (option == u"--flip")
            ok = value == u"h" || value == u"v";
        else if (option == u"--resize" || option == u"--canvas")
            ok = ParseSize(value).has_value();
        else
            return TransformUsage(err);
        if (!ok)
            return Fail(err, u"%1: \"%2\" is not a valid value"_s.arg(option, value), UsageCode);
    }
    TLoadedImage picture = ka::ReadImageFile(in);
    if (picture.Status != TImageLoadStatus::lsOk)
        return Fail(err, cli::PictureRefusal(in, picture));
    TBitmap32 bitmap = std::move(picture.Bitmap);
    // New canvas as a new document of this picture has it.
    const TColor32 canvas = picture.HasAlpha ? 0x00FFFFFF : 0xFFFFFFFF;
    for (qsizetype i = 2; i < Args.size(); i += 2) {
        const QString &option = Args[i], &value = Args[i + 1];
        ka::TGeometryResult result;
        // Turns add corners to a picture that opened fine: they may pass the
        // limit of pictures the program opens, up to what memory holds.
        qint64 limit = ka::MaxImagePixels;
        if (option == u"--rotate") {
            // The limit from available memory is also the number the refusal text quotes.
            limit = ka::GeometryPixelLimit(ka::AvailableMemory());
            result = ka::RotatedBitmap(bitmap, value.toDouble(), limit);
        } else if (option == u"--flip") {
            // "h" gives 0 and "v" gives 1; a flip cannot be refused, so it skips the result check.
            ka::FlipBitmap(bitmap, value == u"h" ? 0 : 1);
            continue;
        } else {
            // ParseSize accepted this value in the first pass, so the optional holds a size.
            const QSize size = *ParseSize(value);
            // --canvas centres the current picture on the new size and fills the rest with the
            // canvas colour.
            result = option == u"--resize"
                         ? ka::ResizedBitmap(bitmap, size.width(), size.height())
                         : ka::CanvasBitmap(bitmap, size.width(), size.height(),
                                            ka::CentredOffset(bitmap.BoundsRect().size(), size), canvas);
        }
        if (!result.Ok())
            return Fail(err, u"%1 %2: %3"_s.arg(option, value, RefusalText(result.Refusal, limit)));
        // Each step works on the previous step's result.
        bitmap = std::move(result.Bitmap);
    }
    // The bitmap of picture has already been moved out; only its other fields still describe the
    // source.
    return cli::SaveMadePicture(bitmap, std::move(picture), out, format, err);
}
