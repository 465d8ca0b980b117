#include "gallery/GalleryWatcher.h"

#include "gallery/GalleryCatalog.h"

namespace {

// A change writes two or three files one after the other.
constexpr int SettleMs = 100;

} // namespace

TGalleryWatcher::TGalleryWatcher(TGalleryCatalog& Catalog, QObject* Parent) : QObject(Parent), FCatalog(Catalog)
{
    FSettle.setSingleShot(true);
    FSettle.setInterval(SettleMs);
    connect(&FSettle, &QTimer::timeout, this, &TGalleryWatcher::TakeIn);
    connect(&FWatcher, &QFileSystemWatcher::directoryChanged, &FSettle, qOverload<>(&QTimer::start));
    if (!FWatcher.addPath(Catalog.Folder()))
        qWarning("quillet: the gallery folder cannot be watched; changes made elsewhere show when it reopens");
}

void TGalleryWatcher::TakeIn()
{
    // Reading a table another program is writing can fail like any file;
    // the next change brings another look.
    try {
        if (FCatalog.Refresh())
            Q_EMIT Changed();
    } catch (const std::exception& e) {
        qWarning("quillet: %s", e.what());
    }
}
