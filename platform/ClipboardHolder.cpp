/*
 * Chooses between the Wayland data-control holder and the X11 clipboard owner by session type, and
 * routes captures through the holder where it can.
 */
#include "platform/ClipboardHolder.h"

#include "platform/Clipboard.h"
#include "platform/DisplaySession.h"
#include "platform/WlrDataControl.h"
#include "platform/X11ClipboardOwner.h"

#include <QtCore/QBuffer>

namespace ka {

QString HoldClipboardPng(const QByteArray& Png)
{
    if (CurrentDisplaySession() == TDisplaySession::dsWayland)
        return WlrHoldClipboardPng(Png);
    return X11HoldClipboardPng(Png);
}

void CopyCaptureToClipboard(const QImage& Image)
{
    if (CurrentDisplaySession() == TDisplaySession::dsWayland && WlrDataControlOffered()) {
        QByteArray Png;
        QBuffer Buffer(&Png);
        Buffer.open(QIODevice::WriteOnly);
        // An empty reply means the holder took the clipboard; a failed PNG encode or a holder
        // error falls through to the application clipboard.
        if (Image.save(&Buffer, "PNG") && WlrHoldClipboardPng(Png).isEmpty())
            return;
    }
    CopyImageToClipboard(Image);
}

} // namespace ka
