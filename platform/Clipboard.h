#pragma once
// The system clipboard for pictures and files. Both need a QGuiApplication;
// without one (the command line) they see an empty clipboard and change
// nothing.

#include <QtCore/QSize>
#include <QtCore/QStringList>
#include <QtGui/QImage>

#include <optional>

class QMimeData;

namespace ka {

// The picture on the clipboard: our own, or one another program offers as
// PNG, BMP, JPEG, GIF or TIFF; a null image when it holds none.
QImage ClipboardImage();
// The picture Data offers in one of those types, read only by the decoder
// of the type it is offered as; a null image for none.
QImage OfferedPicture(const QMimeData& Data);
// The size of the picture on the clipboard; nullopt when it holds none.
std::optional<QSize> ClipboardBitmapSize();

// Replaces the clipboard's content with the files Names as copied files,
// the form file managers paste and programs accept as dropped files:
// text/uri-list and the desktop's copied-files list ("copy", then one file
// URL per line). Relative names are taken from the current folder.
void CopyFilesToClipboard(const QStringList& Names);

// Replaces the clipboard's content with a picture, or with a text.
void CopyImageToClipboard(const QImage& Image);
void CopyTextToClipboard(const QString& Text);

} // namespace ka
