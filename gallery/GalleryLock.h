#pragma once
// The gallery's lock: the editor, a capture and quillet-cli may change one
// gallery at the same time. Whoever reads, changes and writes its tables
// holds this lock for that while, so no two pictures get one number and no
// row written by another holder is lost. A lock left by a process that
// died is taken over, also one it died creating, which names no owner.

#include <QtCore/QLockFile>
#include <QtCore/QString>

class TGalleryLock {
public:
    // Waits up to TimeoutMs for the lock of the gallery in Folder (with a
    // trailing "/"); throws EInOutError when it cannot be had.
    explicit TGalleryLock(const QString& Folder, int TimeoutMs = 30'000);
    ~TGalleryLock() = default;
    TGalleryLock(const TGalleryLock&) = delete;
    TGalleryLock& operator=(const TGalleryLock&) = delete;

private:
    QLockFile FLock;
};
