#pragma once
// Where a new document comes from. The document takes the first source that
// applies, in this order:
//
//   1. a parked in-memory document of an open picture (DocumentStream);
//   2. a picture file with a document file beside it;
//   3. a picture file without one: its decoded pixels in Picture;
//   4. a picture from the clipboard (FromClipboard): Picture;
//   5. a new picture of Width x Height: the canvas pattern tiled over it,
//      else transparent white when CanvasTransparent, else CanvasColor.
//
// Sources 1 and 2 are read as the document stream and the document file
// (document/DocumentFile.h); a damaged one throws ka::EDocumentFileError.
//
// The editor refuses pictures that are empty or above the pixel limit
// before it builds a document (ka::MaxImagePixels).

#include "raster/Bitmap32.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

struct TDocumentSource {
    // The parked document of an open picture; empty for none.
    QByteArray DocumentStream;
    // The picture file; empty for a new or pasted picture.
    QString ImageFile;
    // The decoded picture file, or the pasted picture.
    TBitmap32 Picture;
    bool FromClipboard = false;

    // A new picture; sizes below 1 are taken as 1.
    int Width = 0;
    int Height = 0;
    // A table colour (0x00BBGGRR).
    int CanvasColor = 0xFFFFFF;
    // Also the transparency of a picture file's canvas (from its decoder).
    bool CanvasTransparent = false;
    // Empty for none.
    TBitmap32 CanvasPattern;

    // Language of the user interface (0 Chinese, 2 English).
    int LangIndex = 0;
    // Of the picture file; -1 when unknown.
    int BitsPerPixel = -1;
};
