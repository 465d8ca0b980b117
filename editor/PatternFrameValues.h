#pragma once
// The pattern frame in the frame dialog: its three rows show the frame's
// layers from the outside in (layer 2, 1, 0), read from and written into
// the frame's own table, which keeps them for the rest of the run.

#include "editor/FrameDialogSpec.h"

class TDataTable;

namespace ka {

// Row r's width is the top width of layer 2 - r; the outer and the inner
// row also show their layer's colour and shaded edge.
TFrameDialogValues PatternDialogValues(const TDataTable& Table);

// A row whose value differs from its layer's top width sets all four widths
// of the layer; colours and shaded edges go to the outer and inner layer.
// Layers the table does not have are passed over.
void StorePatternDialogValues(TDataTable& Table, const TFrameDialogValues& Values);

} // namespace ka
