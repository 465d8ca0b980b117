#include "platform/ClipboardHolder.h"

#include "platform/DisplaySession.h"
#include "platform/WlrDataControl.h"
#include "platform/X11ClipboardOwner.h"

namespace ka {

QString HoldClipboardPng(const QByteArray& Png)
{
    if (CurrentDisplaySession() == TDisplaySession::dsWayland)
        return WlrHoldClipboardPng(Png);
    return X11HoldClipboardPng(Png);
}

} // namespace ka
