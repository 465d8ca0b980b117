/*
 * Moves a lowercase letter at the X server the way a layout switch would: the keycodes now giving
 * it are emptied, and the highest keycode whose keysyms are all zero gets the letter in lower and
 * upper case. Each request waits for the server's answer. Success also needs a fresh lookup to
 * find the letter on that one keycode alone.
 */
#pragma once
// Moves the key that produces a letter to a keycode that produced nothing,
// as a change of keyboard layout would; true when the server took it.

#include "platform/XcbKeyboard.h"

#include <algorithm>

inline bool MoveLetterKey(xcb_connection_t* C, char Letter)
{
    // The capital comes out right only for lowercase input: 'f' (0x66) - 'a' + 'A' is 0x46, which
    // is 'F'.
    const xcb_keysym_t lower = xcb_keysym_t(Letter), upper = xcb_keysym_t(Letter - 'a' + 'A');
    const auto old = ka::KeycodesOf(C, std::span(&lower, 1));
    const xcb_setup_t* setup = xcb_get_setup(C);
    const xcb_keysym_t none[2] = {0, 0}, moved[2] = {lower, upper};
    for (int code = setup->max_keycode; code > setup->min_keycode && !old.empty(); --code) {
        const ka::TXcbReply<xcb_get_keyboard_mapping_reply_t> mapping(
            xcb_get_keyboard_mapping_reply(C, xcb_get_keyboard_mapping(C, xcb_keycode_t(code), 1), nullptr),
            &std::free);
        if (!mapping)
            return false;
        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int length = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
        if (std::any_of(syms, syms + length, [](xcb_keysym_t s) { return s != 0; }))
            continue;
        // The old keycodes are emptied before the new one is filled, so the last lookup can demand
        // exactly one keycode.
        for (const xcb_keycode_t from : old)
            if (xcb_generic_error_t* e = xcb_request_check(C, xcb_change_keyboard_mapping_checked(C, 1, from, 2, none))) {
                std::free(e);
                return false;
            }
        xcb_generic_error_t* e =
            xcb_request_check(C, xcb_change_keyboard_mapping_checked(C, 1, xcb_keycode_t(code), 2, moved));
        const bool taken = !e;
        std::free(e);
        return taken && ka::KeycodesOf(C, std::span(&lower, 1)) == std::vector<xcb_keycode_t>{xcb_keycode_t(code)};
    }
    return false;
}
