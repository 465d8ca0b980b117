#pragma once
// What a capture takes. The values are stored as hot-key and menu tags.

#include <QtCore/QString>

enum class TSnapMode {
    smRect = 0,         // a rectangle dragged by the user
    smPolygon = 1,      // a polygon clicked by the user
    smFixRect = 2,      // a rectangle of a fixed size
    smWindow = 3,       // the window under the mouse
    smActiveWindow = 4, // the active window
    smMenu = 5,         // the open pop-up menus
    smFullScreen = 6,   // the whole screen
    smPickColor = 7,    // the colour under the mouse
    smText = 8,         // a rectangle dragged by the user, whose text is read
};

// The overlay's hint texts, by their place in the information panel.
struct TSnapTexts {
    QString Size, Color, Coord, Start, OK, MultiClick, ArrowKey;
};
