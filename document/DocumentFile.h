#pragma once
// The document file beside a picture (the picture path followed by ".qlda")
// and the in-memory document stream that parks an open picture. Both hold,
// front to back: the original-image block, the working-picture block, one
// block per image sticker (in row order, always zlib-compressed; cell 44 of
// the sticker's row holds its size), the selection block, the object-table text and its length, the file-
// information text and its length; all integers 32-bit little-endian, so
// the blocks are found from the end. The file compresses the picture blocks
// with zlib, enciphers the file information and ends with DocumentMagic;
// the stream keeps plain bitmap streams, plain text and no magic.
// Older files are read too: without the magic they end with the object-
// table text and its length, and DT's property cells carry the file
// information; up to version 10 there is no original-image block.
//
// A document file is outside input: every length and block size is checked
// against the bytes before it is used, expansion is capped at the picture
// limit, and anything that does not fit is refused with
// EDocumentFileError.

#include "raster/Bitmap32.h"
#include "storage/KaDataTable.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <cstdint>
#include <stdexcept>
#include <vector>

namespace ka {

enum class TDocumentLayout { File, Stream };

// The last four bytes of a document file.
inline constexpr std::int32_t DocumentMagic = 999999999;
// The format version written into cell 0 of FileDT row 0.
inline constexpr int DocumentVersion = 17;

// Property cells of DT that describe the blocks in front of its text.
inline constexpr int SrcBmpSizeCell = 2;
inline constexpr int OriBmpSizeCell = 3;
inline constexpr int OriFileNameCell = 4;
inline constexpr int SelectionSizeCell = 47;
// Cell of a sticker's row that holds the size of its picture block.
inline constexpr int StickerSizeColumn = 44;
inline constexpr int DocumentPropCount = 50;

inline constexpr int FileInfoRows = 5;
inline constexpr int FileInfoCells = 20;
inline constexpr int FileVersionCell = 0;
// Cells of FileDT row 0 that the saving of pictures reads and writes.
inline constexpr int FileBitsPerPixelCell = 9;
inline constexpr int FileJpegQualityCell = 10;    // "1" .. "10"
inline constexpr int FileJpegSameNextCell = 11;   // reuse the JPEG options without asking
inline constexpr int FileBmpBitsCell = 12;

// A document file or stream that cannot be read; what() says why.
class EDocumentFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The tables a document file carries.
struct TDocumentTables {
    TDataTable& DT;
    TDataTable& FileDT;
    TDataTable& SelectionDT;
};

// The pictures a document file carries.
struct TDocumentPictures {
    TBitmap32 OriBmp;
    // The original picture file's bytes when they are kept in place of
    // OriBmp's pixels (DT cell OriFileNameCell names the file); else empty.
    QByteArray OriFileBytes;
    TBitmap32 SrcBmp;
    // One picture per sticker row of DT, in row order; an empty one where
    // the sticker's block was refused (damaged, or its size did not fit).
    std::vector<TBitmap32> StickerImages;
};

// The document in Layout. The size cells of DT are set first, so DT's
// text describes the blocks in front of it. FileDT is written as it is.
// StickerImages holds the picture of each sticker row of DT, in row order.
QByteArray WriteDocument(const TDocumentTables& Tables, const TBitmap32& OriBmp, const QByteArray& OriFileBytes,
                         const TBitmap32& SrcBmp, const std::vector<TBitmap32>& StickerImages,
                         TDocumentLayout Layout);

// Fills the tables from Bytes and returns the pictures; throws
// EDocumentFileError for anything damaged. Afterwards FileDT row 0 has at
// least FileInfoCells cells and DT at least DocumentPropCount property cells.
TDocumentPictures ReadDocument(const QByteArray& Bytes, const TDocumentTables& Tables, TDocumentLayout Layout);

// The document file to read beside PictureFile, or empty when there is
// none. An older document file ("<picture>.raro", or the picture's path
// without its extension followed by ".raro") is first renamed to
// "<picture>.qlda". An existing ".qlda" is never overwritten: it is taken
// and the older file left alone. An older file that cannot be renamed is
// read where it is.
QString FindDocumentFile(const QString& PictureFile);

// Moves a document file out of the way without deleting it, so that the
// next save of its picture writes a new one: "a.png.qlda" becomes
// "a.png.qlda.old", or ".old-2", ".old-3" ... when that is taken; an
// existing file is never replaced. Returns the new name; throws
// EInOutError when the file cannot be renamed.
QString SetDocumentFileAside(const QString& DocumentFile);
// The name SetDocumentFileAside would give DocumentFile now.
QString DocumentFileAsideName(const QString& DocumentFile);

} // namespace ka
