#pragma once
// Tells the gallery window when another holder (quillet-cli, a capture, a
// restore) has changed the gallery: every change replaces a table file of
// the gallery folder by renaming, which the folder watch sees. Changes made
// through the watched catalogue itself are not reported.

#include <QtCore/QFileSystemWatcher>
#include <QtCore/QObject>
#include <QtCore/QTimer>

class TGalleryCatalog;

class TGalleryWatcher : public QObject {
    Q_OBJECT
public:
    explicit TGalleryWatcher(TGalleryCatalog& Catalog, QObject* Parent = nullptr);

Q_SIGNALS:
    // The catalogue has taken in tables written elsewhere: redraw.
    void Changed();

private:
    void TakeIn();

    TGalleryCatalog& FCatalog;
    QFileSystemWatcher FWatcher;
    QTimer FSettle; // one look after a burst of renames
};
