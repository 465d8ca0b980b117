#pragma once
// The pictures of the drop-down lists: shadows and reflections from their
// packages, brush tips from the brush package, and the fill gradients
// drawn by a rectangle wearing each preset.

#include <QtGui/QIcon>

#include <vector>

class TDataTable;

struct TListThumbs {
    std::vector<QIcon> Shadow;   // a picture per list entry ("none", the presets, "custom")
    std::vector<QIcon> Reflect;  // the same
    std::vector<QIcon> Gradient; // preset m's picture at m - 1
    std::vector<QIcon> Brush;    // a picture per row of the brush table
};

namespace thumbs {

inline constexpr int GradientWidth = 40;
inline constexpr int GradientHeight = 28;

// The rows' pictures (Data2 for the shadow and reflection lists, Data for
// the brushes); a row without one gets an empty icon, so places stay.
std::vector<QIcon> PackagePictures(const TDataTable* Table, bool SecondPicture);
std::vector<QIcon> GradientPictures(const TDataTable* ObjGradientDT);

} // namespace thumbs
