#pragma once
// Questions about the X keyboard shared by the key-state queries and the
// global hot keys, asked of the server's current mapping each time (the
// layout may change while the program runs).

#include "platform/XcbConnection.h"

#include <span>
#include <vector>

namespace ka {

// Keycodes that produce one of Symbols in any column of the mapping.
std::vector<xcb_keycode_t> KeycodesOf(xcb_connection_t* C, std::span<const xcb_keysym_t> Symbols);

// The modifier bit (ShiftMask ... Mod5Mask) a key producing Symbol is
// mapped to; 0 when none is.
std::uint16_t ModifierMaskOf(xcb_connection_t* C, xcb_keysym_t Symbol);

} // namespace ka
