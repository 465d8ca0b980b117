/*
 * Implements the capture command, which grabs the full desktop, the active window or a rectangle
 * given by four numbers. Capture reads the mode and reports how many words it consumed;
 * RunCaptureCommand treats the one optional word after those as the output file. Without an output
 * file, the picture is encoded as PNG and handed to the clipboard. Otherwise the file's extension
 * picks the format and the picture is saved.
 */
#include "cli/CaptureCommand.h"

#include "cli/CommandOutput.h"
#include "cli/PictureOutput.h"

#include "capture/CaptureGeometry.h"
#include "capture/ScreenCaptures.h"
#include "platform/ClipboardHolder.h"
#include "platform/ScreenGrab.h"
#include "raster/KaImageFiles.h"

#include <QtCore/QBuffer>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

int CaptureUsage(QTextStream& err)
{
    err << "usage: quillet-cli capture full [OUT]\n"
           "       quillet-cli capture window [OUT]\n"
           "       quillet-cli capture rect X Y WIDTH HEIGHT [OUT]\n"
           "OUT's extension gives the format; without OUT the picture goes to the clipboard.\n";
    return cli::UsageCode;
}

struct TCaptured {
    ka::TScreenGrab Grab;
    // 1 for full and window, 5 for rect and its four numbers; OUT is the word at this index.
    qsizetype Used = 1; // arguments taken
};

// The picture the command names; nullopt when the arguments do not say.
std::optional<TCaptured> Capture(const QStringList& Args)
{
    TCaptured Result;
    // Safe because RunCaptureCommand refuses empty arguments before calling.
    const QString& What = Args[0];
    if (What == u"full") {
        Result.Grab = ka::GrabDesktop(false);
    } else if (What == u"window") {
        Result.Grab = CaptureActiveWindow(false);
    } else if (What == u"rect" && Args.size() >= 5) {
        Result.Used = 5;
        qint64 Values[4];
        for (int i = 0; i < 4; ++i) {
            bool Ok = false;
            // A non-numeric word makes the arguments unreadable, which the caller reports as a
            // usage error.
            Values[i] = Args[i + 1].toLongLong(&Ok);
            if (!Ok)
                return std::nullopt;
        }
        const std::optional<QRect> Rect = RectOfNumbers(Values[0], Values[1], Values[2], Values[3]);
        // The size is checked before the range, so a zero width gets this message even though
        // RectOfNumbers also refuses it. The failure text is kept in Grab with a null image and
        // reported later.
        if (Values[2] < 1 || Values[3] < 1)
            Result.Grab.Failure = u"the rectangle's width and height must be at least 1"_s;
        else if (!Rect)
            Result.Grab.Failure = u"the rectangle's numbers must lie within -%1 and %1"_s.arg(MaxCaptureCoordinate);
        else
            Result.Grab = ka::GrabScreenArea(*Rect, false);
    } else {
        return std::nullopt;
    }
    return Result;
}

} // namespace

int RunCaptureCommand(const QStringList& Args, QTextStream& err)
{
    if (Args.isEmpty())
        return CaptureUsage(err);
    const std::optional<TCaptured> Captured = Capture(Args);
    // For example, "rect 0 0 10 10 a.png" has 6 words and Used 5, so it is accepted; a seventh
    // word is refused.
    if (!Captured || Args.size() > Captured->Used + 1)
        return CaptureUsage(err);
    const QString Out = Args.size() > Captured->Used ? Args[Captured->Used] : QString();
    const TImageFormat Format = Out.isEmpty() ? TImageFormat::ifPng : ka::ImageFormatOf(Out);
    // An unwritable extension is refused before any grab failure is reported.
    if (!Out.isEmpty() && !ka::IsWritableFormat(Format))
        return cli::RefuseOutputFormat(Out, err);
    if (Captured->Grab.Image.isNull())
        return cli::Fail(err, Captured->Grab.Failure);
    const QImage& Picture = Captured->Grab.Image;
    if (Out.isEmpty()) {
        QByteArray Png;
        QBuffer Buffer(&Png);
        Buffer.open(QIODevice::WriteOnly);
        if (!Picture.save(&Buffer, "PNG"))
            return cli::Fail(err, u"the picture could not be encoded"_s);
        if (const QString Why = ka::HoldClipboardPng(Png); !Why.isEmpty())
            return cli::Fail(err, Why);
        return 0;
    }
    // Screen pixels are opaque: no alpha channel in the file.
    const int Option = Format == TImageFormat::ifJpg ? 9 : Format == TImageFormat::ifBmp ? 24 : 0;
    return cli::SavePicture(TBitmap32::FromImage(Picture), Out, Format, Option, err);
}
