#pragma once
// The gallery's lock: the editor, a capture and quillet-cli may change one
// gallery at the same time. Whoever reads, changes and writes its tables
// holds this lock for that while, so no two pictures get one number and no
// row written by another holder is lost.
//
// The lock is the system's file lock (flock) on Catalog.lock: it goes with
// the process that holds it, so a holder that dies never leaves the gallery
// locked. The file stays; only a regular file is ever opened as the lock.

#include <QtCore/QString>

class TGalleryLock {
public:
    // Waits up to TimeoutMs for the lock of the gallery in Folder (with a
    // trailing "/"); throws EInOutError saying why it cannot be had.
    explicit TGalleryLock(const QString& Folder, int TimeoutMs = 30'000);
    ~TGalleryLock();
    TGalleryLock(const TGalleryLock&) = delete;
    TGalleryLock& operator=(const TGalleryLock&) = delete;

private:
    int FHandle = -1;
};
