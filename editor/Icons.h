#pragma once
// The editor's icon set and tool cursors, drawn as SVG and embedded under
// ":/icons/". A value without a picture gives a null icon (the button then
// shows its caption) or the arrow cursor.

#include "objects/ShapeType.h"

#include <QtGui/QCursor>
#include <QtGui/QIcon>

enum class TCommandIcon {
    New,
    Open,
    Save,
    SaveAs,
    Undo,
    Redo,
    Restore,
    Copy,
    Paste,
    Rotate,
    More,
    ZoomIn,
    ZoomOut,
    FitToWindow,
    ActualSize,
    Menu,
    ClosePicture,
    Delete,
    Gallery,
};

QIcon ToolIcon(TShapeType Tool);
QIcon SelectionIcon(int Kind); // the selection kinds of the selection panel
QIcon MagicIcon(int Tag);      // the magic-tool buttons' tags (their effect)
QIcon CommandIcon(TCommandIcon Command);

// The cursor registered under a cursor number of the editor (zoom 10,
// pencil 11, fill 12, hand 14, rotate 20, selection cross 30 plain, 31 add,
// 32 subtract).
QCursor ToolCursor(int CursorNumber);
