#pragma once
// A connection of its own to the X display for one-off questions.

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

namespace ka {

template <typename T> using TXcbReply = std::unique_ptr<T, decltype(&std::free)>;

struct TXcbCloser {
    void operator()(xcb_connection_t* C) const { xcb_disconnect(C); }
};
using TXcbConnection = std::unique_ptr<xcb_connection_t, TXcbCloser>;

// A connection to $DISPLAY with its first screen; a null connection when
// there is no display.
struct TXcbDisplay {
    TXcbConnection Connection;
    xcb_screen_t* Screen = nullptr;
    explicit operator bool() const { return Connection && Screen; }
};
TXcbDisplay OpenXcbDisplay();

xcb_atom_t XcbAtom(xcb_connection_t* C, const char* Name);

} // namespace ka
