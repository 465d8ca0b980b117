/*
 * Maps the editor's values (tools, selection kinds, magic-tool tags, commands and cursor numbers)
 * to embedded SVG resources. Each icon function keeps a static hash from its value to a resource
 * name and resolves it through Lookup. Lookup gives a null QIcon when the value has no entry.
 * ToolCursor reads the file-scope CursorImages table instead. It renders the picture at 32 x 32
 * with the hot spot stored beside the name, and falls back to the arrow cursor for a number it
 * does not know.
 */
#include "editor/Icons.h"

#include "objects/ImageSelection.h"

#include <QtCore/QHash>

namespace {

// Only the path is built here, with no check that the resource exists. For example, "tool-fill"
// becomes ":/icons/tool-fill.svg".
QIcon FromResource(const char* Name)
{
    return QIcon(QStringLiteral(":/icons/") + QLatin1StringView(Name) + QStringLiteral(".svg"));
}

// Shared by the four icon functions. The nullptr default tells a missing key apart from a present
// one, so an unlisted value costs no resource load.
template <typename TKey>
QIcon Lookup(const QHash<TKey, const char*>& Names, TKey Key)
{
    const char* name = Names.value(Key, nullptr);
    return name ? FromResource(name) : QIcon();
}

// HotX and HotY are the cursor's active point, measured in the same 32 x 32 pixmap that ToolCursor
// renders.
struct TCursorImage {
    const char* Name;
    int HotX, HotY; // in the 32 x 32 picture
};

// Keyed by cursor number. The order of entries does not matter, and the numbers have gaps (for
// example 15 to 19 and 40 to 41 are absent), which all fall back to the arrow cursor.
const QHash<int, TCursorImage> CursorImages = {
    {10, {"cursor-zoom", 13, 13}}, // the lens centre
    {11, {"cursor-pencil", 3, 29}}, // the tip
    {12, {"cursor-fill", 5, 29}},   // the drip where the paint lands
    {14, {"cursor-hand", 16, 16}},
    {20, {"cursor-rotate", 16, 16}},
    {30, {"cursor-selectioncross", 16, 16}},
    {31, {"cursor-selectioncross-add", 16, 16}},
    {32, {"cursor-selectioncross-subtract", 16, 16}},
    {13, {"cursor-colorpick", 3, 29}}, // the dropper's tip
    {21, {"cursor-freeshape-addnode", 3, 3}},
    {22, {"cursor-freeshape-addnode-p", 3, 3}},
    // The selection kinds' cursors point with the small cross at the top left.
    {33, {"cursor-selectionlasso", 7, 7}},
    {34, {"cursor-selectionlasso-add", 7, 7}},
    {35, {"cursor-selectionlasso-subtract", 7, 7}},
    {36, {"cursor-selectionpolylasso", 7, 7}},
    {37, {"cursor-selectionpolylasso-add", 7, 7}},
    {38, {"cursor-selectionpolylasso-subtract", 7, 7}},
    {39, {"cursor-selectionnodelasso", 7, 7}},
    {42, {"cursor-selectionwand", 7, 7}},
    {43, {"cursor-selectionwand-add", 7, 7}},
    {44, {"cursor-selectionwand-subtract", 7, 7}},
    {45, {"cursor-selectionmovecut", 16, 16}},
    {46, {"cursor-selectionmove", 16, 16}},
    {47, {"cursor-selectionmovecopy", 16, 16}},
};

} // namespace

QIcon ToolIcon(TShapeType Tool)
{
    using enum TShapeType;
    // Built once, on the first call, and reused afterwards.
    static const QHash<TShapeType, const char*> names = {
        {shArrow, "tool-arrow"},
        {shRectangle, "tool-rectangle"},
        {shEllipse, "tool-ellipse"},
        {shPolygon, "tool-polygon"},
        {shFreeShape, "tool-freeshape"},
        {shLine, "tool-line"},
        {shHLRect, "tool-highlightbox"},
        {shCallout, "tool-callout"},
        {shLines, "tool-polyline"},
        {shText, "tool-text"},
        {shGradientFill, "tool-gradientfill"},
        {shFill, "tool-fill"},
        {shCrop, "tool-crop"},
        {shZoom, "tool-zoom"},
        {shPencil, "tool-pencil"},
        {shBrush, "tool-brush"},
        {shEraser, "tool-eraser"},
        {shHand, "tool-hand"},
        {shRuler, "tool-ruler"},
        {shCloneStamp, "tool-clonestamp"},
    };
    return Lookup(names, Tool);
}

QIcon SelectionIcon(int Kind)
{
    // Kinds absent from this table give a null icon. ka::skRedact sits among the plain integer
    // keys as one more kind.
    static const QHash<int, const char*> names = {
        {0, "selection-rectangle"},
        {1, "selection-ellipse"},
        {2, "selection-polygonlasso"},
        {3, "selection-lasso"},
        {4, "selection-nodelasso"},
        {5, "selection-magicwand"},
        {7, "selection-move"},
        {9, "selection-singlerow"},
        {10, "selection-singlecolumn"},
        {ka::skRedact, "selection-redact"},
    };
    return Lookup(names, Kind);
}

QIcon MagicIcon(int Tag)
{
    // Tags 0 to 13 are all listed; any other tag gives a null icon.
    static const QHash<int, const char*> names = {
        {0, "magic-mosaic"},
        {1, "magic-colorize"},
        {2, "magic-coloring"},
        {3, "magic-bokeh"},
        {4, "magic-highlighter"},
        {5, "magic-zooming"},
        {6, "magic-warping"},
        {7, "magic-twirling"},
        {8, "magic-redeye"},
        {9, "magic-blurring"},
        {10, "magic-colordodge"},
        {11, "magic-colorburn"},
        {12, "magic-sharpening"},
        {13, "magic-saturation"},
    };
    return Lookup(names, Tag);
}

QIcon CommandIcon(TCommandIcon Command)
{
    using enum TCommandIcon;
    // Each of the 19 TCommandIcon enumerators has an entry, so no command gets a null icon from
    // this table.
    static const QHash<TCommandIcon, const char*> names = {
        {New, "command-new"},
        {Open, "command-open"},
        {Save, "command-save"},
        {SaveAs, "command-saveas"},
        {Undo, "command-undo"},
        {Redo, "command-redo"},
        {Restore, "command-restore"},
        {Copy, "command-copy"},
        {Paste, "command-paste"},
        {Rotate, "command-rotate"},
        {More, "command-more"},
        {ZoomIn, "command-zoomin"},
        {ZoomOut, "command-zoomout"},
        {FitToWindow, "command-fittowindow"},
        {ActualSize, "command-actualsize"},
        {Menu, "command-menu"},
        {ClosePicture, "command-closepicture"},
        {Delete, "command-delete"},
        {Gallery, "command-gallery"},
    };
    return Lookup(names, Command);
}

QCursor ToolCursor(int CursorNumber)
{
    // constFind looks the number up without inserting or default-constructing an entry.
    const auto image = CursorImages.constFind(CursorNumber);
    if (image == CursorImages.constEnd())
        return QCursor(Qt::ArrowCursor);
    // The SVG is rendered at 32 by 32 so that the stored hot spot lands on the drawn point. For
    // example, the pencil's 3, 29 is near the bottom left corner.
    return QCursor(FromResource(image->Name).pixmap(32, 32), image->HotX, image->HotY);
}
