#pragma once
// What the frame packages' drawings share: the small landscape every frame
// preview is drawn around, the fitting into the pane's box, and the rows of
// the table each package writes beside its pictures.

#include "raster/Bitmap32.h"

#include <QtCore/QDir>
#include <QtCore/QStringList>
#include <QtGui/QImage>

namespace media {

// A landscape of Width x Height: sky, sun, hills and a lake.
TBitmap32 SampleLandscape(int Width, int Height);

// Src fitted into the pane's box, smoothly.
QImage FittedToBox(const TBitmap32& Src, int BoxWidth, int BoxHeight);

// One row of a frame package (cell 1 the category, 2 and 4 the captions, 5
// the frame's id, 14 the picture or folder the row's block is made from).
QString FrameRow(int Category, const QString& Chinese, const QString& English, int Mode, const QString& Picture);

// Writes Rows as Folder's table.txt, so a frame's caption, id and picture
// are written down in one place; throws std::runtime_error when it cannot.
void WriteTable(const QDir& Folder, const QStringList& Rows);

} // namespace media
