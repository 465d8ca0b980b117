#pragma once
// Object rows of documents written by older versions, brought to the
// current cell layout when the document is read. Rows come from a file:
// a row too short for a step is left as it is rather than read or written
// beyond its end.

class QString;
class TDataTable;
class TRow;

namespace ka {

// The oldest layout that needs no moving of cells.
inline constexpr int FirstEffectsVersion = 15;
// The first layout with the text effect cells.
inline constexpr int FirstTextEffectsVersion = 16;
// Callout points were stored relative to the object's box before this.
inline constexpr int FirstPicturePointsVersion = 13;

// Cells 25 to 42 move to 40 to 57, line styles come from the old arrow
// cells, centres and effect defaults are added. Rows below 43 cells are
// left alone.
void MigrateRowToVersion15(TRow& Row);
// Texts and callouts get the text effect defaults. Rows below 66 cells are
// left alone.
void MigrateRowToVersion16(TRow& Row);

// The effect cells 70..99 of an object made without a row of its own (an
// older row, a pasted picture), as one row text.
const QString& DefaultEffectCells();

// Every row of DT migrated from Version (steps for versions 1 to 14, then
// below 16, in that order); returns the version the rows have
// now (Version itself when it is already current).
int MigrateShapeRows(TDataTable& DT, int Version);

// The cells objects work out again after loading, reset on every row of a
// document read from a file or stream whatever its version.
void ResetDerivedCells(TDataTable& DT);

} // namespace ka
