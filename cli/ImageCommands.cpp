#include "cli/ImageCommands.h"

#include "cli/CommandOutput.h"
#include "cli/PictureOutput.h"
#include "cli/PictureRefusal.h"
#include "raster/KaImageFiles.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using cli::Fail;
using cli::FailureCode;
using cli::UsageCode;

int ImageUsage(QTextStream& err)
{
    err << "usage: quillet-cli convert IN OUT [--option N]\n"
           "       quillet-cli thumb IN OUT WIDTH HEIGHT [--exact]\n";
    return UsageCode;
}

std::optional<int> ToInt(const QString& Text)
{
    bool ok = false;
    const int v = Text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

int Convert(QStringList Args, QTextStream& err)
{
    std::optional<int> option;
    if (const qsizetype at = Args.indexOf(u"--option"_s); at >= 0) {
        option = at + 1 < Args.size() ? ToInt(Args[at + 1]) : std::nullopt;
        if (!option)
            return ImageUsage(err);
        Args.remove(at, 2);
    }
    if (Args.size() != 2)
        return ImageUsage(err);
    const QString &in = Args[0], &out = Args[1];
    const TImageFormat format = ka::ImageFormatOf(out);
    if (!ka::IsWritableFormat(format))
        return cli::RefuseOutputFormat(out, err);
    const TLoadedImage picture = ka::ReadImageFile(in);
    if (picture.Status != TImageLoadStatus::lsOk)
        return Fail(err, cli::PictureRefusal(in, picture));
    return cli::SavePicture(picture.Bitmap, out, format, option.value_or(cli::DefaultSaveOption(format, picture)), err);
}

int Thumb(QStringList Args, QTextStream& err)
{
    const bool exact = Args.removeAll(u"--exact"_s) > 0;
    if (Args.size() != 4)
        return ImageUsage(err);
    const QString &in = Args[0], &out = Args[1];
    const std::optional<int> boxWidth = ToInt(Args[2]), boxHeight = ToInt(Args[3]);
    if (!boxWidth || !boxHeight || *boxWidth < 1 || *boxHeight < 1 ||
        qint64(*boxWidth) * *boxHeight > ka::MaxImagePixels)
        return Fail(err, u"WIDTH and HEIGHT must be positive, with at most %1 pixels together"_s.arg(ka::MaxImagePixels),
                    UsageCode);
    TBitmap32 thumb;
    int width = 0, height = 0;
    if (!ka::LoadThumbnail(in, thumb, *boxWidth, *boxHeight, exact, width, height)) {
        // The header tells why; a header that reads well means damaged pixels.
        TLoadedImage why = ka::ReadImageHeader(in);
        if (why.Status == TImageLoadStatus::lsOk)
            why.Status = TImageLoadStatus::lsUnreadable;
        return Fail(err, cli::PictureRefusal(in, why));
    }
    return cli::SavePicture(thumb, out, TImageFormat::ifPng, -1, err);
}

} // namespace

int RunImageCommand(const QString& Command, const QStringList& Args, QTextStream& err)
{
    return Command == u"convert" ? Convert(Args, err) : Thumb(Args, err);
}
