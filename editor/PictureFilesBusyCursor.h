#pragma once
// The hourglass while a picture is built or written.

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

class TPictureFilesBusyCursor {
public:
    TPictureFilesBusyCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~TPictureFilesBusyCursor() { QGuiApplication::restoreOverrideCursor(); }
    TPictureFilesBusyCursor(const TPictureFilesBusyCursor&) = delete;
    TPictureFilesBusyCursor& operator=(const TPictureFilesBusyCursor&) = delete;
};
