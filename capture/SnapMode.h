#pragma once
// What a capture takes. The values are stored as hot-key and menu tags.

#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QImage>

enum class TSnapMode {
    smRect = 0,         // a rectangle dragged by the user
    smPolygon = 1,      // a polygon clicked by the user
    smFixRect = 2,      // a rectangle of a fixed size
    smWindow = 3,       // the window under the mouse
    smActiveWindow = 4, // the active window
    smMenu = 5,         // the open pop-up menus
    smFullScreen = 6,   // the whole screen
    smPickColor = 7,    // the colour under the mouse
};

// The overlay's hint texts, by their place in the information panel.
// Adjust is shown while a dragged rectangle can still be moved and resized.
struct TSnapTexts {
    QString Size, Color, Coord, Start, OK, MultiClick, ArrowKey, Adjust;
};

// What the user chose on the frozen screen: its pixels and where they lie
// (the polygon's bounding box), in the frozen picture's pixels.
struct TSnapResult {
    QImage Image;
    QRect Area;
};
