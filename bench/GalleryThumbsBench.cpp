// How long the gallery's thumbnail reader takes to show every picture of a
// folder, handed the whole list as the window does: the pictures'
// thumbnails at the smallest grid size, through the thumbnail cache in
// CACHE (empty: cold; filled by an earlier run: warm).
// Usage: bench_gallery_thumbs FOLDER CACHE   (prints seconds and count)

#include "gallery/GalleryThumbnail.h"
#include "gallery/ReadImageThread.h"
#include "gallery/ThumbnailCache.h"

#include <QtCore/QDir>
#include <QtCore/QElapsedTimer>
#include <QtGui/QGuiApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: bench_gallery_thumbs FOLDER CACHE\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    const QStringList names = folder.entryList({QStringLiteral("*.jpg"), QStringLiteral("*.png")}, QDir::Files,
                                               QDir::Name);
    const TThumbnailCache cache(QString::fromLocal8Bit(argv[2]));

    std::vector<TThumbJob> jobs;
    for (int i = 0; i < names.size(); ++i)
        jobs.push_back({folder.filePath(names[i]), {60, 45}, 0, i + 1});
    int shown = 0, errors = 0;
    QElapsedTimer clock;
    TReadImageThread reader([&cache](const TThumbJob& Job) { return MakeGalleryThumbnail(Job, cache); });
    QObject::connect(&reader, &TReadImageThread::Done, &app, [&](const TThumbResult& Result) {
        errors += Result.Error ? 1 : 0;
        if (++shown == names.size())
            QCoreApplication::quit();
    });
    clock.start();
    reader.Post(std::move(jobs));
    if (!names.isEmpty())
        QGuiApplication::exec();
    std::printf("%.2f s for %lld pictures (%d unreadable)\n", clock.elapsed() / 1000.0, qlonglong(names.size()),
                errors);
    return 0;
}
