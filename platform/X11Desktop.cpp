/*
 * Answers questions about the X desktop's windows by reading the window tree and the root's and
 * clients' window-manager properties over an xcb connection that each public function opens for
 * itself. ViewableTopWindows lists the root's direct children top-most first, each with its
 * rectangle in root coordinates. X11PopupWindows keeps only the override-redirect ones from that
 * list, and X11WindowAt takes the first one that contains a point. X11ActiveWindowFrame widens the
 * active window's rectangle by its frame extents. X11Docks turns each managed client's strut into
 * strips along the screen edges. A failed connection or reply gives an empty list or nullopt
 * rather than an error.
 */
#include "platform/X11Desktop.h"

#include "platform/XcbConnection.h"

#include <QtCore/QList>

namespace ka {

namespace {

// A property of 32-bit items (CARDINAL, WINDOW, ATOM); empty when missing.
QList<std::uint32_t> ReadWords(xcb_connection_t* C, xcb_window_t W, xcb_atom_t Property, xcb_atom_t Type)
{
    // A property whose atom was not found yields nothing, and no request is sent for it.
    if (Property == XCB_ATOM_NONE)
        return {};
    // The length is counted in 4-byte units, so at most 4096 items are read. A property of another
    // type comes back without a value, which gives an empty list.
    TXcbReply<xcb_get_property_reply_t> R(
        xcb_get_property_reply(C, xcb_get_property(C, 0, W, Property, Type, 0, 4096), nullptr), &std::free);
    // A missing property has format 0, and 8- or 16-bit items cannot be read as words.
    if (!R || R->format != 32)
        return {};
    const auto* Words = static_cast<const std::uint32_t*>(xcb_get_property_value(R.get()));
    // The value length is in bytes, so it is divided by four to count the items.
    return QList<std::uint32_t>(Words, Words + xcb_get_property_value_length(R.get()) / 4);
}

// W's rectangle (border included) in root coordinates.
std::optional<QRect> RootRect(xcb_connection_t* C, xcb_window_t Root, xcb_window_t W)
{
    // The geometry gives the size and the border width. The translation gives where the inside
    // corner of W lies in root coordinates.
    TXcbReply<xcb_get_geometry_reply_t> G(xcb_get_geometry_reply(C, xcb_get_geometry(C, W), nullptr), &std::free);
    TXcbReply<xcb_translate_coordinates_reply_t> T(
        xcb_translate_coordinates_reply(C, xcb_translate_coordinates(C, W, Root, 0, 0), nullptr), &std::free);
    if (!G || !T)
        return std::nullopt;
    const int Border = G->border_width;
    // For example, an inside corner at (100,50), a size of 640x480 and a border of 2 give
    // QRect(98,48,644,484).
    return QRect(T->dst_x - Border, T->dst_y - Border, G->width + 2 * Border, G->height + 2 * Border);
}


// A direct child of the root with its root rectangle. Its override-redirect flag marks windows the
// window manager does not manage.
struct TTopWindow {
    xcb_window_t Id;
    bool OverrideRedirect;
    QRect Rect;
};

// The mapped windows directly below the root, the top-most first.
std::vector<TTopWindow> ViewableTopWindows(const TXcbDisplay& D)
{
    std::vector<TTopWindow> Found;
    xcb_connection_t* C = D.Connection.get();
    TXcbReply<xcb_query_tree_reply_t> Tree(xcb_query_tree_reply(C, xcb_query_tree(C, D.Screen->root), nullptr),
                                           &std::free);
    if (!Tree)
        return Found;
    const xcb_window_t* Children = xcb_query_tree_children(Tree.get());
    // The tree lists the children bottom-most first.
    for (int i = xcb_query_tree_children_length(Tree.get()) - 1; i >= 0; --i) {
        TXcbReply<xcb_get_window_attributes_reply_t> A(
            xcb_get_window_attributes_reply(C, xcb_get_window_attributes(C, Children[i]), nullptr), &std::free);
        // Unmapped, unviewable and input-only windows are skipped.
        if (!A || A->map_state != XCB_MAP_STATE_VIEWABLE || A->_class != XCB_WINDOW_CLASS_INPUT_OUTPUT)
            continue;
        // A window whose geometry or translation request fails is left out.
        if (const std::optional<QRect> R = RootRect(C, D.Screen->root, Children[i]))
            Found.push_back({Children[i], A->override_redirect != 0, *R});
    }
    return Found;
}

} // namespace

// The top-most-first order of ViewableTopWindows is kept.
std::vector<QRect> X11PopupWindows()
{
    std::vector<QRect> Found;
    const TXcbDisplay D = OpenXcbDisplay();
    if (!D)
        return Found;
    for (const TTopWindow& W : ViewableTopWindows(D))
        if (W.OverrideRedirect)
            Found.push_back(W.Rect);
    return Found;
}

std::optional<QRect> X11ActiveWindowFrame()
{
    const TXcbDisplay D = OpenXcbDisplay();
    if (!D)
        return std::nullopt;
    xcb_connection_t* C = D.Connection.get();
    const xcb_window_t Root = D.Screen->root;
    const QList<std::uint32_t> Active = ReadWords(C, Root, XcbAtom(C, "_NET_ACTIVE_WINDOW"), XCB_ATOM_WINDOW);
    // No active window, or the root itself, means that nothing is active.
    if (Active.isEmpty() || Active[0] == XCB_WINDOW_NONE || Active[0] == Root)
        return std::nullopt;
    const xcb_window_t W = Active[0];
    const QList<std::uint32_t> Types = ReadWords(C, W, XcbAtom(C, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM);
    // A desktop-type window does not count as the active window.
    if (Types.contains(XcbAtom(C, "_NET_WM_WINDOW_TYPE_DESKTOP")))
        return std::nullopt;
    std::optional<QRect> R = RootRect(C, Root, W);
    if (!R)
        return std::nullopt;
    // left, right, top, bottom
    const QList<std::uint32_t> Frame = ReadWords(C, W, XcbAtom(C, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
    // Frame extents with fewer than four items are ignored. For example, extents 1,1,30,1 turn
    // (100,100,800,600) into (99,70,802,631).
    if (Frame.size() >= 4)
        R->adjust(-int(Frame[0]), -int(Frame[2]), int(Frame[1]), int(Frame[3]));
    return R;
}

std::vector<TDock> X11Docks()
{
    std::vector<TDock> Docks;
    const TXcbDisplay D = OpenXcbDisplay();
    if (!D)
        return Docks;
    xcb_connection_t* C = D.Connection.get();
    // Strips are measured from the root screen's pixel size.
    const int W = D.Screen->width_in_pixels, H = D.Screen->height_in_pixels;
    const xcb_atom_t Partial = XcbAtom(C, "_NET_WM_STRUT_PARTIAL"), Plain = XcbAtom(C, "_NET_WM_STRUT");
    for (const std::uint32_t Client :
         ReadWords(C, D.Screen->root, XcbAtom(C, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
        // left, right, top, bottom, then each edge's start and end.
        QList<std::uint32_t> S = ReadWords(C, Client, Partial, XCB_ATOM_CARDINAL);
        if (S.size() < 12) {
            // A client without a full partial strut falls back to the older four-item strut.
            S = ReadWords(C, Client, Plain, XCB_ATOM_CARDINAL);
            if (S.size() < 4)
                continue;
            S.resize(4);
            // Each edge of a plain strut spans the whole side. With H 1080, the left strip runs
            // from 0 to 1079.
            S << 0 << std::uint32_t(H - 1) << 0 << std::uint32_t(H - 1) << 0 << std::uint32_t(W - 1) << 0
              << std::uint32_t(W - 1);
        }
        // Start and end are both inclusive, so 0 to 1079 is 1080 pixels.
        const auto Span = [&](int Start, int End) { return int(S[End]) - int(S[Start]) + 1; };
        // For example, a left strut of 48 from 0 to 1079 gives QRect(0,0,48,1080).
        if (S[0] > 0)
            Docks.push_back({TScreenEdge::seLeft, QRect(0, int(S[4]), int(S[0]), Span(4, 5))});
        if (S[1] > 0)
            Docks.push_back({TScreenEdge::seRight, QRect(W - int(S[1]), int(S[6]), int(S[1]), Span(6, 7))});
        if (S[2] > 0)
            Docks.push_back({TScreenEdge::seTop, QRect(int(S[8]), 0, Span(8, 9), int(S[2]))});
        if (S[3] > 0)
            Docks.push_back({TScreenEdge::seBottom, QRect(int(S[10]), H - int(S[3]), Span(10, 11), int(S[3]))});
    }
    return Docks;
}

} // namespace ka

namespace ka {

// Only direct children of the root are checked, top-most first, so the first hit is the window on
// top at Point.
std::optional<QRect> X11WindowAt(QPoint Point, std::uint32_t Exclude)
{
    const TXcbDisplay D = OpenXcbDisplay();
    if (!D)
        return std::nullopt;
    for (const TTopWindow& W : ViewableTopWindows(D))
        if (W.Id != Exclude && W.Rect.contains(Point))
            return W.Rect;
    return std::nullopt;
}

} // namespace ka
