/*
 * Implements convert and thumb, each for one picture or for a batch written into a folder. Options
 * are removed from the word list first; the remaining words are the inputs, the output and, for
 * thumb, the box size. A single picture goes straight to ConvertOne or ThumbOne. A batch passes
 * the same function as the job to cli::RunBatch, which names each output from the pattern.
 */
#include "cli/ImageCommands.h"

#include "cli/CommandArgs.h"
#include "cli/CommandOutput.h"
#include "cli/PictureBatch.h"
#include "cli/PictureOutput.h"
#include "cli/PictureRefusal.h"
#include "raster/KaImageFiles.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace {

using cli::Fail;
using cli::TakeOption;
using cli::FailureCode;
using cli::UsageCode;

int ImageUsage(QTextStream& err)
{
    err << "usage: quillet-cli convert IN OUT [--option N]\n"
           "       quillet-cli convert IN... --out DIR [--name PATTERN] [--option N]\n"
           "       quillet-cli thumb IN OUT WIDTH HEIGHT [--exact]\n"
           "       quillet-cli thumb IN... --out DIR WIDTH HEIGHT [--name PATTERN] [--exact]\n"
           "  PATTERN: the output file name, {name} standing for the input's name without\n"
           "  its extension; its extension gives the format (default {name}.png)\n";
    return UsageCode;
}

// Example: "9" gives 9; "9x" or "" gives none.
std::optional<int> ToInt(const QString& Text)
{
    bool ok = false;
    const int v = Text.toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// Where a batch writes: --out DIR and --name PATTERN.
struct TBatchOptions {
    std::optional<QString> Folder, Pattern;
};

// Removes --out and --name with their values from Args. This fails when TakeOption rejects either
// option, or when --name comes without --out, because a pattern only names batch outputs.
bool TakeBatchOptions(QStringList& Args, TBatchOptions& Options)
{
    return TakeOption(Args, u"--out"_s, Options.Folder) && TakeOption(Args, u"--name"_s, Options.Pattern) &&
           (Options.Folder || !Options.Pattern);
}

// The format is checked from Out's name before In is read, so an unwritable name fails without
// decoding. Without --option, DefaultSaveOption picks the value for the format and picture.
int ConvertOne(const QString& In, const QString& Out, std::optional<int> Option, QTextStream& err)
{
    const TImageFormat format = ka::ImageFormatOf(Out);
    if (!ka::IsWritableFormat(format))
        return cli::RefuseOutputFormat(Out, err);
    const TLoadedImage picture = ka::ReadImageFile(In);
    if (picture.Status != TImageLoadStatus::lsOk)
        return Fail(err, cli::PictureRefusal(In, picture));
    return cli::SavePicture(picture.Bitmap, Out, format, Option.value_or(cli::DefaultSaveOption(format, picture)), err);
}

int Convert(QStringList Args, QTextStream& err)
{
    std::optional<QString> optionText;
    TBatchOptions batch;
    if (!TakeOption(Args, u"--option"_s, optionText) || !TakeBatchOptions(Args, batch))
        return ImageUsage(err);
    std::optional<int> option;
    // A --option that is not an integer is a usage error; the assignment keeps the parsed value.
    if (optionText && !(option = ToInt(*optionText)))
        return ImageUsage(err);
    if (batch.Folder)
        return cli::RunBatch(Args, *batch.Folder, batch.Pattern.value_or(cli::DefaultBatchPattern),
                             [&](const QString& In, const QString& Out, QTextStream& Err) {
                                 return ConvertOne(In, Out, option, Err);
                             }, err);
    if (Args.size() != 2)
        return ImageUsage(err);
    return ConvertOne(Args[0], Args[1], option, err);
}

int ThumbOne(const QString& In, const QString& Out, QSize Box, bool Exact, QTextStream& err)
{
    TBitmap32 thumb;
    int width = 0, height = 0;
    if (!ka::LoadThumbnail(In, thumb, Box.width(), Box.height(), Exact, width, height)) {
        // The header tells why; a header that reads well means damaged pixels.
        TLoadedImage why = ka::ReadImageHeader(In);
        if (why.Status == TImageLoadStatus::lsOk)
            why.Status = TImageLoadStatus::lsUnreadable;
        return Fail(err, cli::PictureRefusal(In, why));
    }
    // JPEG thumbnails are saved with option 9 and every other format with -1.
    const TImageFormat format = ka::ImageFormatOf(Out);
    // A name of no format the program writes still gets PNG, as it always did.
    return cli::SavePicture(thumb, Out, ka::IsWritableFormat(format) ? format : TImageFormat::ifPng,
                            format == TImageFormat::ifJpg ? 9 : -1, err);
}

int Thumb(QStringList Args, QTextStream& err)
{
    // --exact may stand anywhere and more than once; all copies are removed.
    const bool exact = Args.removeAll(u"--exact"_s) > 0;
    TBatchOptions batch;
    if (!TakeBatchOptions(Args, batch))
        return ImageUsage(err);
    // The batch form needs at least one input plus WIDTH and HEIGHT; the single form needs exactly
    // IN OUT WIDTH HEIGHT.
    if (batch.Folder ? Args.size() < 3 : Args.size() != 4)
        return ImageUsage(err);
    const std::optional<int> boxWidth = ToInt(Args[Args.size() - 2]), boxHeight = ToInt(Args.back());
    // The product is taken in 64 bits, so a box such as 100000 by 100000 is compared without int
    // overflow.
    if (!boxWidth || !boxHeight || *boxWidth < 1 || *boxHeight < 1 ||
        qint64(*boxWidth) * *boxHeight > ka::MaxImagePixels)
        return Fail(err, u"WIDTH and HEIGHT must be positive, with at most %1 pixels together"_s.arg(ka::MaxImagePixels),
                    UsageCode);
    const QSize box(*boxWidth, *boxHeight);
    // Drops WIDTH and HEIGHT, leaving only the inputs, plus the output in the single form.
    Args.resize(Args.size() - 2);
    if (batch.Folder)
        return cli::RunBatch(Args, *batch.Folder, batch.Pattern.value_or(cli::DefaultBatchPattern),
                             [&](const QString& In, const QString& Out, QTextStream& Err) {
                                 return ThumbOne(In, Out, box, exact, Err);
                             }, err);
    return ThumbOne(Args[0], Args[1], box, exact, err);
}

} // namespace

int RunImageCommand(const QString& Command, const QStringList& Args, QTextStream& err)
{
    // Any command other than convert runs as thumb.
    return Command == u"convert" ? Convert(Args, err) : Thumb(Args, err);
}
