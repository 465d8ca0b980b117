#include "cli/CaptureCommand.h"

#include "cli/CommandOutput.h"
#include "cli/PictureOutput.h"

#include "capture/ScreenCaptures.h"
#include "platform/X11ClipboardOwner.h"
#include "platform/X11ScreenGrab.h"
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
    QImage Image;
    QString Failure;   // why Image is null
    qsizetype Used = 1; // arguments taken
};

// The picture the command names; nullopt when the arguments do not say.
std::optional<TCaptured> Capture(const QStringList& Args)
{
    TCaptured Result;
    const QString& What = Args[0];
    if (What == u"full") {
        Result.Image = CaptureFullScreen(false);
    } else if (What == u"window") {
        const std::optional<QRect> Window = ActiveWindowRect();
        if (!Window)
            Result.Failure = u"there is no active window to capture"_s;
        else
            Result.Image = ka::GrabScreenRect(*Window, false);
    } else if (What == u"rect" && Args.size() >= 5) {
        Result.Used = 5;
        int Values[4];
        for (int i = 0; i < 4; ++i) {
            bool Ok = false;
            Values[i] = Args[i + 1].toInt(&Ok);
            if (!Ok)
                return std::nullopt;
        }
        if (Values[2] < 1 || Values[3] < 1)
            Result.Failure = u"the rectangle's width and height must be at least 1"_s;
        else
            Result.Image = ka::GrabScreenRect(QRect(Values[0], Values[1], Values[2], Values[3]), false);
    } else {
        return std::nullopt;
    }
    if (Result.Image.isNull() && Result.Failure.isEmpty())
        Result.Failure = qEnvironmentVariableIsEmpty("DISPLAY") ? u"no X display (DISPLAY is not set)"_s
                         : ka::X11ScreenSize().isEmpty() ? u"the X display cannot be opened"_s
                                                         : u"nothing of the screen could be read there"_s;
    return Result;
}

} // namespace

int RunCaptureCommand(const QStringList& Args, QTextStream& err)
{
    if (Args.isEmpty())
        return CaptureUsage(err);
    const std::optional<TCaptured> Captured = Capture(Args);
    if (!Captured || Args.size() > Captured->Used + 1)
        return CaptureUsage(err);
    const QString Out = Args.size() > Captured->Used ? Args[Captured->Used] : QString();
    const TImageFormat Format = Out.isEmpty() ? TImageFormat::ifPng : ka::ImageFormatOf(Out);
    if (!Out.isEmpty() && !ka::IsWritableFormat(Format))
        return cli::RefuseOutputFormat(Out, err);
    if (Captured->Image.isNull())
        return cli::Fail(err, Captured->Failure);
    const QImage& Picture = Captured->Image;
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
