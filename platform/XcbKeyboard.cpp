/*
 * Turns keysyms into keycodes, and those keycodes into a modifier bit, by asking the server for
 * its current mappings. ModifierMaskOf builds on KeycodesOf. Each call sends fresh requests, and
 * every reply is freed by TXcbReply.
 */
#include "platform/XcbKeyboard.h"

#include <algorithm>

namespace ka {

std::vector<xcb_keycode_t> KeycodesOf(xcb_connection_t* C, std::span<const xcb_keysym_t> Symbols)
{
    const xcb_setup_t* setup = xcb_get_setup(C);
    const xcb_keycode_t first = setup->min_keycode;
    // Every keycode from the minimum to the maximum is asked for in one request; for example,
    // 8..255 gives a count of 248.
    const int count = setup->max_keycode - setup->min_keycode + 1;
    const TXcbReply<xcb_get_keyboard_mapping_reply_t> mapping(
        xcb_get_keyboard_mapping_reply(C, xcb_get_keyboard_mapping(C, first, uint8_t(count)), nullptr), &std::free);
    std::vector<xcb_keycode_t> keycodes;
    if (!mapping || mapping->keysyms_per_keycode == 0)
        return keycodes;
    const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
    const int perKey = mapping->keysyms_per_keycode;
    const int symCount = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
    // The second bound stops at the last whole row the reply holds, so a short reply is never read
    // past its keysyms.
    for (int i = 0; i < count && (i + 1) * perKey <= symCount; ++i) {
        const xcb_keysym_t* row = syms + i * perKey;
        // A keycode is kept when any column of its row equals any wanted symbol; each keycode is
        // pushed at most once, in rising order.
        if (std::any_of(row, row + perKey,
                        [&](xcb_keysym_t s) { return std::find(Symbols.begin(), Symbols.end(), s) != Symbols.end(); }))
            keycodes.push_back(xcb_keycode_t(first + i));
    }
    return keycodes;
}

std::uint16_t ModifierMaskOf(xcb_connection_t* C, xcb_keysym_t Symbol)
{
    const std::vector<xcb_keycode_t> wanted = KeycodesOf(C, std::span(&Symbol, 1));
    const TXcbReply<xcb_get_modifier_mapping_reply_t> mapping(
        xcb_get_modifier_mapping_reply(C, xcb_get_modifier_mapping(C), nullptr), &std::free);
    if (!mapping || wanted.empty())
        return 0;
    const xcb_keycode_t* codes = xcb_get_modifier_mapping_keycodes(mapping.get());
    const int perModifier = mapping->keycodes_per_modifier;
    // The modifier map has 8 rows (Shift, Lock, Control, Mod1 to Mod5), each perModifier keycodes
    // wide, and unused slots hold 0. The first row holding a wanted keycode wins: a match in row 3
    // gives 1 << 3 = 8.
    for (int modifier = 0; modifier < 8; ++modifier)
        for (int k = 0; k < perModifier; ++k)
            if (const xcb_keycode_t code = codes[modifier * perModifier + k];
                code != 0 && std::find(wanted.begin(), wanted.end(), code) != wanted.end())
                return std::uint16_t(1u << modifier);
    return 0;
}

} // namespace ka
