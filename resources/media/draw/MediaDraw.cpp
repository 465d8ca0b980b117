/*
 * Writes pictures in a format chosen by the file name, reads the picture names back out of a
 * package's table.txt, and makes blank transparent canvases for the drawings.
 */
#include "MediaDraw.h"

#include <QtCore/QFile>

#include <stdexcept>

namespace media {

void SavePicture(const QImage& Picture, const QDir& Folder, const QString& Name)
{
    const QString path = Folder.filePath(Name);
    const bool jpeg = Name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive);
    // No format is passed, so it comes from the extension; JPEG files are saved at quality 92 and
    // any other format gets -1, Qt's default.
    if (!Picture.save(path, nullptr, jpeg ? 92 : -1))
        throw std::runtime_error("cannot write " + path.toStdString());
}

QStringList PicturesOfTable(const QDir& Folder)
{
    QFile file(Folder.filePath(QStringLiteral("table.txt")));
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("no table.txt in " + Folder.path().toStdString());
    QString text = QString::fromUtf8(file.readAll());
    // Line breaks are dropped, so a table wrapped over several lines reads as one run of rows.
    text.remove(u'\r').remove(u'\n');
    // A leading "#" opens a header that runs to the next "#", and the rows begin after it. With no
    // closing "#", indexOf gives -1 and rowsStart becomes 0.
    const qsizetype rowsStart = text.startsWith(u'#') ? text.indexOf(u'#', 1) + 1 : 0;
    QStringList pictures;
    for (const QString& row : text.mid(rowsStart).split(u'|')) {
        const QStringList cells = row.split(u',');
        // A row with 14 cells or fewer, or with an empty cell 14, names no picture and is skipped.
        if (cells.size() > 14 && !cells[14].isEmpty())
            pictures.append(cells[14]);
    }
    return pictures;
}

QImage NewPicture(int Width, int Height)
{
    QImage picture(Width, Height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

} // namespace media
