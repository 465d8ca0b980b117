#pragma once
// Cursors over the whole program while a file command runs.

#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>

// Shape over every window while it lives; the previous cursor comes back.
class TOverrideCursor {
public:
    explicit TOverrideCursor(Qt::CursorShape Shape) { QGuiApplication::setOverrideCursor(Shape); }
    ~TOverrideCursor() { QGuiApplication::restoreOverrideCursor(); }
    TOverrideCursor(const TOverrideCursor&) = delete;
    TOverrideCursor& operator=(const TOverrideCursor&) = delete;
};

// The hourglass while a picture is built or written.
class TPictureFilesBusyCursor : public TOverrideCursor {
public:
    TPictureFilesBusyCursor() : TOverrideCursor(Qt::WaitCursor) {}
};
