#pragma once
// Packages: the read-only files beside the program that carry the pictures
// of the effect, frame, brush, shadow, reflection and pattern lists.
//
// A package is read from both ends: the picture blocks of its rows from
// byte 0, then the table's text form (UTF-8), then the text's byte length
// (32-bit little-endian) in the last 4 bytes, or, in frame packages, 11
// bytes before the end followed by 7 unread bytes. Which rows carry blocks,
// which size cells give their lengths, how each block is coded and where its
// picture goes depends on the kind of package (KaPackages.cpp, one table for
// reading and writing).
//
// Packages are outside input: every size is checked against the file, a
// damaged package stops loading and keeps the rows read before the damage,
// and an empty picture or a zero brush divisor counts as damage.

#include "raster/Bitmap32.h"
#include "storage/KaDataTable.h"

#include <QtCore/QString>

#include <memory>

enum class TPackageKind {
    pkEffects,       // Effects.dat
    pkPatterns,      // Pattern.dat
    pkBrushes,       // Brush.dat
    pkShadows,       // Shadow.dat
    pkReflections,   // Reflection.dat
    pkFrames,        // frame0.dat, frame1.dat: pads and bands
    pkFramePatterns, // frame2.dat: each row a nested package of pattern pieces
    pkFrameEdges,    // frame3.dat
    pkNested,        // inside frame2.dat blocks
};

// The pictures a package row carries, owned by the row (its IData). Those
// shown in lists with blending come with the dmBlend draw mode.
struct TRowPictures {
    TBitmap32 Data;
    TBitmap32 Data2;
    TBitmap32 Data3;
    std::shared_ptr<TDataTable> Nested; // frame patterns: the pieces, each row with its Data
};

// The pictures of a row filled by a package loader, or nullptr.
const TRowPictures* RowPictures(const TRow& Row);

struct TPackageLoad {
    bool Exists = false; // the file was there and its table was read
    QString Error;       // what stopped the loading; empty when all was read
};

// Reads the package into Table (replacing its rows and property row). A
// missing file leaves Table as it was.
TPackageLoad LoadPackage(TDataTable& Table, const QString& FileName, TPackageKind Kind);

// The same for a package's bytes held in memory.
TPackageLoad LoadPackageData(TDataTable& Table, const QByteArray& Package, TPackageKind Kind);

// A nested package held in memory; Preview receives its preview picture.
TPackageLoad LoadNestedPackage(TDataTable& Table, const QByteArray& Package, TBitmap32& Preview);

inline bool LoadEffectPackage(TDataTable& T, const QString& F) { return LoadPackage(T, F, TPackageKind::pkEffects).Exists; }
inline bool LoadPatternPackage(TDataTable& T, const QString& F) { return LoadPackage(T, F, TPackageKind::pkPatterns).Exists; }
inline bool LoadBrushPackage(TDataTable& T, const QString& F) { return LoadPackage(T, F, TPackageKind::pkBrushes).Exists; }
inline bool LoadShadowPackage(TDataTable& T, const QString& F) { return LoadPackage(T, F, TPackageKind::pkShadows).Exists; }
inline bool LoadReflectionPackage(TDataTable& T, const QString& F) { return LoadPackage(T, F, TPackageKind::pkReflections).Exists; }
inline bool LoadFramePackage(TDataTable& T, const QString& F) { return LoadPackage(T, F, TPackageKind::pkFrames).Exists; }
inline bool LoadFramePatternPackage(TDataTable& T, const QString& F) { return LoadPackage(T, F, TPackageKind::pkFramePatterns).Exists; }
inline bool LoadFrameEdgePackage(TDataTable& T, const QString& F) { return LoadPackage(T, F, TPackageKind::pkFrameEdges).Exists; }

// The kind of the frame package of a category 0..3.
TPackageKind FramePackageKind(int Category);

// --- writing (the program's own packages are built with quillet-cli) ---------

// Builds a package from a folder: "table.txt" holds the table's text form
// (line breaks in it are dropped, so rows may stand one per line);
// a row that carries pictures names its first picture file in cell 14 and
// may have a second one named like the first with "-2" before the
// extension. For frame patterns, cell 14 names a sub-folder laid out the
// same way (rows with cell 1 false name their piece in cell 14; an optional
// "preview.jpg" is the preview). Size cells are filled in. Throws
// EInOutError naming what is missing or unreadable.
QByteArray BuildPackage(const QString& Folder, TPackageKind Kind);
