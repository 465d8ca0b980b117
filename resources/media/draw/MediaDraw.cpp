#include "MediaDraw.h"

#include <stdexcept>

namespace media {

void SavePicture(const QImage& Picture, const QDir& Folder, const QString& Name)
{
    const QString path = Folder.filePath(Name);
    const bool jpeg = Name.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive);
    if (!Picture.save(path, nullptr, jpeg ? 92 : -1))
        throw std::runtime_error("cannot write " + path.toStdString());
}

QImage NewPicture(int Width, int Height)
{
    QImage picture(Width, Height, QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    return picture;
}

std::uint32_t TNoise::Next()
{
    FState ^= FState << 13;
    FState ^= FState >> 17;
    FState ^= FState << 5;
    return FState;
}

double TNoise::Unit()
{
    return Next() / 4294967296.0;
}

} // namespace media
