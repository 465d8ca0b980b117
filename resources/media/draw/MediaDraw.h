#pragma once
// The drawing program's shared pieces: every package's pictures are drawn by
// one function, registered in main.cpp, and written into the output folder
// with SavePicture. Drawings are deterministic: no clock, and any noise
// comes from a generator with a fixed seed, so every run writes the same
// bytes.

#include <QtCore/QDir>
#include <QtGui/QImage>

namespace media {

// Writes Picture into Folder as Name (format from its extension); throws
// std::runtime_error when it cannot.
void SavePicture(const QImage& Picture, const QDir& Folder, const QString& Name);

// The picture names in cell 14 of the rows of Folder's table.txt, in row
// order; throws std::runtime_error when there is no table.txt.
QStringList PicturesOfTable(const QDir& Folder);

// A transparent ARGB picture of the given size.
QImage NewPicture(int Width, int Height);

} // namespace media
