#pragma once
// The crop sizes the user saved, most recent first, as the configuration
// keeps them: one text of whole numbers joined by "." holding first all
// widths, then all heights ("120.320.120.240" is 120 x 320 and 120 x 240).

#include <QtCore/QSize>
#include <QtCore/QString>

#include <vector>

namespace ka {

inline constexpr int MaxCropSizes = 8;

// The sizes in Text; items that are not positive whole numbers end the list
// there, and at most MaxCropSizes are taken.
std::vector<QSize> ParseCropSizes(const QString& Text);
QString CropSizesText(const std::vector<QSize>& Sizes);
// Size becomes the first entry: moved up when it is listed, else added,
// the oldest dropped beyond MaxCropSizes.
void RememberCropSize(std::vector<QSize>& Sizes, QSize Size);

} // namespace ka
