#pragma once
// Keeping a picture on the X clipboard after the command line ends.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace ka {

// HoldClipboardPng (platform/ClipboardHolder.h) on an X display.
QString X11HoldClipboardPng(const QByteArray& Png);

} // namespace ka
