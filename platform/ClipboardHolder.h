#pragma once
// Keeping a picture on the clipboard after the command line ends, on X11
// and on Wayland compositors with the wlroots data-control protocol.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace ka {

// Takes the clipboard with Png (offered as image/png) and serves it from a
// background process until another program takes the clipboard over, the
// way a copy from a closed program stays pasteable. Returns an empty text
// when the clipboard holds the picture, else why not.
QString HoldClipboardPng(const QByteArray& Png);

} // namespace ka
