/*
 * Reads another window's title and class over a short-lived xcb connection of its own. It first
 * asks for the window's attributes to learn whether the window exists, then reads its name and
 * class properties. The connection and every reply are held by unique_ptrs, so each early return
 * closes the connection or frees the reply. The title prefers the UTF-8 _NET_WM_NAME and falls
 * back to the Latin-1 WM_NAME only when the first reads empty.
 */
#include "platform/X11Windows.h"

#include <QtCore/QByteArrayList>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>
#include <memory>

namespace ka {

namespace {

struct TConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using TConnection = std::unique_ptr<xcb_connection_t, TConnectionCloser>;

template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

// The only_if_exists flag is 1, so a name the server has never seen yields XCB_ATOM_NONE rather
// than a new atom, and ReadProperty then answers empty.
xcb_atom_t InternAtom(xcb_connection_t* c, const char* name)
{
    TReply<xcb_intern_atom_reply_t> r(
        xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, uint16_t(strlen(name)), name), nullptr), &std::free);
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// The property as bytes; empty when missing.
QByteArray ReadProperty(xcb_connection_t* c, xcb_window_t w, xcb_atom_t property, xcb_atom_t type)
{
    if (property == XCB_ATOM_NONE)
        return {};
    // Titles longer than 4 KiB are cut; the caller only looks for a short suffix.
    TReply<xcb_get_property_reply_t> r(
        xcb_get_property_reply(c, xcb_get_property(c, 0, w, property, type, 0, 1024), nullptr), &std::free);
    // Only 8-bit data is taken as text; a property that is missing comes back with format 0 and is
    // treated as empty.
    if (!r || r->format != 8)
        return {};
    return QByteArray(static_cast<const char*>(xcb_get_property_value(r.get())),
                      xcb_get_property_value_length(r.get()));
}

} // namespace

std::optional<TWindowInfo> QueryX11Window(std::uint32_t WindowId)
{
    // Window 0 is X's None, and without DISPLAY there is no server to ask.
    if (WindowId == 0 || qEnvironmentVariableIsEmpty("DISPLAY"))
        return std::nullopt;
    TConnection c(xcb_connect(nullptr, nullptr));
    if (!c || xcb_connection_has_error(c.get()))
        return std::nullopt;
    // A null reply means the server knows no such window, which gives nullopt rather than a window
    // with an empty title.
    TReply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(c.get(), xcb_get_window_attributes(c.get(), WindowId), nullptr), &std::free);
    if (!attributes)
        return std::nullopt;

    TWindowInfo info;
    const QByteArray netName = ReadProperty(c.get(), WindowId, InternAtom(c.get(), "_NET_WM_NAME"),
                                            InternAtom(c.get(), "UTF8_STRING"));
    info.Title = netName.isEmpty()
                     ? QString::fromLatin1(ReadProperty(c.get(), WindowId, XCB_ATOM_WM_NAME, XCB_ATOM_STRING))
                     : QString::fromUtf8(netName);
    // WM_CLASS is "instance\0class\0".
    const QList<QByteArray> cls = ReadProperty(c.get(), WindowId, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING).split('\0');
    // For example "xterm\0XTerm\0" splits into "xterm", "XTerm" and "", so cls[1] is the class;
    // with fewer than two parts ClassName stays empty.
    if (cls.size() >= 2)
        info.ClassName = QString::fromLatin1(cls[1]);
    return info;
}

} // namespace ka
