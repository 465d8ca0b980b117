#pragma once
// The ratios a crop frame can be held to: an index chosen in the editor,
// its label, and the width / height it fixes. -1 is free (no label), 0 the
// picture's own ratio, 1..9 the fixed ratios of the menu.

#include <QtCore/QSize>
#include <QtCore/QString>

#include <optional>

namespace ka {

inline constexpr float FreeCropRate = -1;
inline constexpr int FirstCropRatioIndex = -1;
inline constexpr int LastCropRatioIndex = 9;

// "W:H", "1:1", ... "16:10"; empty for -1 and any index not in the table.
QString CropRatioLabel(int Index);
// The width / height that Index fixes on a picture of the given size;
// FreeCropRate for -1 (and for the picture's ratio of an empty picture);
// nothing for an index not in the table, which leaves the ratio as it is.
std::optional<float> CropRatioRate(int Index, int PictureWidth, int PictureHeight);
// The row a frame dragged from (X1, Y1) towards row Y2 ends on, so that it
// has round((|X2 - X1| + 1) / Rate) rows from row Y1, downwards when Y2 is
// below Y1, else upwards; Y2 as it is for a free ratio.
int CropDragEndRow(int X1, int Y1, int X2, int Y2, float Rate);

// A crop frame of Size brought to Rate when one is chosen: a wide ratio
// keeps the width, a tall one (or 1) the height; a free ratio keeps both.
QSize CropFrameSize(QSize Size, float Rate);

} // namespace ka
