#pragma once
// Keeping a picture on the clipboard after the command line ends, on X11
// and on Wayland compositors with the wlroots data-control protocol.

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

namespace ka {

// Takes the clipboard with Png (offered as image/png) and serves it from a
// background process until another program takes the clipboard over, the
// way a copy from a closed program stays pasteable. Returns an empty text
// when the clipboard holds the picture, else why not.
QString HoldClipboardPng(const QByteArray& Png);

// Puts a capture on the clipboard from a program whose windows may all be
// hidden (the tray, a global key): a Wayland compositor takes a clipboard
// offer only right after input to one of its windows, so there a holder
// process keeps the picture where the compositor has data-control; else the
// application's own clipboard takes it.
void CopyCaptureToClipboard(const QImage& Image);

} // namespace ka
