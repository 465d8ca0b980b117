#pragma once
// A gallery in a temporary folder and small pictures to put in it.

#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryLayout.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

#include <gtest/gtest.h>

inline const QStringList TestCategoryNames{QStringLiteral("Mine"), QStringLiteral("Captures"),
                                           QStringLiteral("Photos"), QStringLiteral("Walls"),
                                           QStringLiteral("Kept")};

class GalleryTest : public testing::Test {
protected:
    // The gallery folder, with a trailing "/".
    QString Folder() const { return FRoot.path() + QStringLiteral("/gallery/"); }
    // A folder for source files outside the gallery.
    QString Source(const QString& Name) const { return FRoot.path() + u'/' + Name; }

    std::unique_ptr<TGalleryCatalog> Open(const TGalleryClock& Clock = SystemClock()) const
    {
        return std::make_unique<TGalleryCatalog>(Folder(), TestCategoryNames, Clock);
    }

    // A Width x Height picture written in the format Qt picks by the name's
    // extension (Format overrides it; Qt writes no GIF, the program does).
    QString Picture(const QString& Name, int Width = 4, int Height = 3, const char* Format = nullptr) const
    {
        QImage image(Width, Height, QImage::Format_ARGB32);
        image.fill(qRgba(200, 40, 40, 255));
        const QString path = Source(Name);
        if (Format && QByteArray(Format) == "GIF") {
            bool alpha = false;
            int bits = 0;
            ka::SaveBitmap32(ka::Image32FromDecoded(image, alpha, bits), path, TImageFormat::ifGif, 0,
                             ka::TWriteTarget::wtUserFile);
        } else {
            EXPECT_TRUE(image.save(path, Format)) << path.toStdString();
        }
        return path;
    }

    static QByteArray Bytes(const QString& Path)
    {
        QFile file(Path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    static void Write(const QString& Path, const QByteArray& Bytes)
    {
        QDir().mkpath(QFileInfo(Path).path());
        QFile file(Path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(Bytes);
    }

    QTemporaryDir FRoot;
};
