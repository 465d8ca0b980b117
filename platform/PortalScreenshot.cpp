#include "platform/PortalScreenshot.h"

#include "platform/PortalRequest.h"

#include <QtCore/QUrl>
#include <QtDBus/QDBusConnection>
#include <QtGui/QImageReader>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

// Seconds the portal may take: without a dialog it answers at once, with
// one it waits for the user.
constexpr int ShotTimeoutMs = 10000;
constexpr int PickTimeoutMs = 5 * 60 * 1000;

} // namespace

TScreenGrab PortalScreenshot(bool Interactive)
{
    TScreenGrab Result;
    const TPortalReply Reply =
        CallPortal(QDBusConnection::sessionBus(), u"org.freedesktop.portal.Screenshot"_s, u"Screenshot"_s,
                   {QString()}, {{u"interactive"_s, Interactive}, {u"modal"_s, Interactive}},
                   Interactive ? PickTimeoutMs : ShotTimeoutMs);
    if (!Reply.Answered) {
        Result.Failure = Reply.Failure;
        return Result;
    }
    if (Reply.Response != 0) {
        Result.Failure = Reply.Response == 1 ? u"the screenshot was cancelled"_s
                                             : u"the desktop portal could not take the screenshot"_s;
        return Result;
    }
    const QUrl Uri(Reply.Results.value(u"uri"_s).toString());
    if (!Uri.isLocalFile()) {
        Result.Failure = u"the desktop portal gave no screenshot file"_s;
        return Result;
    }
    // The portal leaves the picture where the desktop keeps screenshots;
    // it stays there, as a screenshot the user took.
    QImageReader Reader(Uri.toLocalFile());
    Result.Image = Reader.read().convertToFormat(QImage::Format_RGB32);
    if (Result.Image.isNull())
        Result.Failure = u"the portal's screenshot could not be read: %1"_s.arg(Reader.errorString());
    return Result;
}

} // namespace ka
