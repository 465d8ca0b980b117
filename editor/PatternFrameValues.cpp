/*
 * Reads and writes the frame dialog's three rows against the first three items of the frame's
 * table, row r standing for item 2 - r. Reading clamps what the cells hold into the dialog's
 * ranges, leaving rows of missing layers at their defaults. Writing first makes sure each layer
 * has all its cells, sets the widths only when they changed, and sets colour and shaded edge on
 * every row except the middle one.
 */
#include "editor/PatternFrameValues.h"

#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <algorithm>

namespace ka {

namespace {

// Cells of a layer row.
constexpr int ColorCell = 2;
constexpr int StereoCell = 5;
constexpr int StereoWidthCell = 6;
constexpr int TopCell = 10;    // then left, right and bottom
constexpr int LastCell = 13;

constexpr int RowCount = 3;

TRow* LayerOfRow(const TDataTable& Table, int Row)
{
    // Row 0 is layer 2; with a table of only two items row 0 gets null and is left alone by both
    // functions.
    const int Layer = RowCount - 1 - Row;
    return Layer < Table.ItemCount() ? Table.Items(Layer) : nullptr;
}

// Only the outer and the inner row have a colour and a shaded edge.
bool HasColor(int Row)
{
    return Row != 1;
}

} // namespace

TFrameDialogValues PatternDialogValues(const TDataTable& Table)
{
    TFrameDialogValues V;
    for (int r = 0; r < RowCount; ++r) {
        const TRow* Layer = LayerOfRow(Table, r);
        if (!Layer)
            continue;
        // Only the top width is shown, clamped to 0..100; the other three widths are not read.
        V.Value[r] = std::clamp(ReadIntCell(*Layer, TopCell, 0), 0, 100);
        // Only the low 24 bits of the colour are kept.
        V.Color[r] = ReadIntCell(*Layer, ColorCell, 0) & 0xFFFFFF;
        V.Stereo[r] = ReadBoolCell(*Layer, StereoCell, false);
        V.StereoWidth[r] = std::clamp(ReadIntCell(*Layer, StereoWidthCell, 1), 1, 9);
    }
    return V;
}

void StorePatternDialogValues(TDataTable& Table, const TFrameDialogValues& Values)
{
    for (int r = 0; r < RowCount; ++r) {
        TRow* Layer = LayerOfRow(Table, r);
        if (!Layer)
            continue;
        // The cells up to LastCell must exist before Items(c) is indexed below.
        EnsureCellCount(*Layer, LastCell + 1);
        // Writing only on a change keeps differing left, right and bottom widths when the user
        // left the value alone; a changed value sets cells 10 to 13 alike.
        if (ReadIntCell(*Layer, TopCell, 0) != Values.Value[r])
            for (int c = TopCell; c <= LastCell; ++c)
                Layer->Items(c).SetValue(Values.Value[r]);
        if (!HasColor(r))
            continue;
        Layer->Items(ColorCell).SetValue(Values.Color[r]);
        Layer->Items(StereoCell).SetAsBool(Values.Stereo[r]);
        Layer->Items(StereoWidthCell).SetValue(Values.StereoWidth[r]);
    }
}

} // namespace ka
