#include "platform/KeyState.h"

#include <QtCore/QByteArray>
#include <QtCore/QtGlobal>

#include <xcb/xcb.h>

#include <cstdlib>
#include <initializer_list>
#include <memory>
#include <mutex>

namespace ka {

namespace {

// Key symbols of the left and right keys (X11/keysymdef.h).
constexpr xcb_keysym_t SymShiftL = 0xffe1, SymShiftR = 0xffe2;
constexpr xcb_keysym_t SymControlL = 0xffe3, SymControlR = 0xffe4;
constexpr xcb_keysym_t SymAltL = 0xffe9, SymAltR = 0xffea;

struct TConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};

template <typename T> using TReply = std::unique_ptr<T, decltype(&std::free)>;

// The keyboard of the X display named by DISPLAY. One connection serves all
// questions: the editor asks on every click, and a connection per question
// would also crowd the server's queue of new clients. The connection
// follows DISPLAY and is made anew after the server went away.
class TKeyboard {
public:
    // True when a key that produces one of the symbols is down.
    bool AnyKeyDown(std::initializer_list<xcb_keysym_t> Symbols)
    {
        const std::lock_guard lock(FMutex);
        xcb_connection_t* c = Connection();
        if (!c)
            return false;
        // Keycodes are looked up afresh each time because the layout may
        // have changed. Both requests leave before either reply is awaited.
        const xcb_setup_t* setup = xcb_get_setup(c);
        const xcb_keycode_t first = setup->min_keycode;
        const int count = setup->max_keycode - setup->min_keycode + 1;
        const auto mappingCookie = xcb_get_keyboard_mapping(c, first, uint8_t(count));
        const auto keymapCookie = xcb_query_keymap(c);
        const TReply<xcb_get_keyboard_mapping_reply_t> mapping(
            xcb_get_keyboard_mapping_reply(c, mappingCookie, nullptr), &std::free);
        const TReply<xcb_query_keymap_reply_t> keymap(xcb_query_keymap_reply(c, keymapCookie, nullptr), &std::free);
        if (!mapping || !keymap || mapping->keysyms_per_keycode == 0)
            return false;

        const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
        const int perKey = mapping->keysyms_per_keycode;
        const int symCount = xcb_get_keyboard_mapping_keysyms_length(mapping.get());
        for (int i = 0; i < count && (i + 1) * perKey <= symCount; ++i) {
            const int keycode = first + i;
            if ((keymap->keys[keycode / 8] & (1 << (keycode % 8))) == 0)
                continue;
            for (int s = 0; s < perKey; ++s)
                for (xcb_keysym_t wanted : Symbols)
                    if (syms[i * perKey + s] == wanted)
                        return true;
        }
        return false;
    }

private:
    xcb_connection_t* Connection()
    {
        const QByteArray display = qgetenv("DISPLAY");
        if (display.isEmpty())
            return nullptr;
        if (!FConnection || display != FDisplay || xcb_connection_has_error(FConnection.get())) {
            FConnection.reset(xcb_connect(display.constData(), nullptr));
            FDisplay = display;
        }
        return xcb_connection_has_error(FConnection.get()) ? nullptr : FConnection.get();
    }

    std::mutex FMutex;
    std::unique_ptr<xcb_connection_t, TConnectionCloser> FConnection;
    QByteArray FDisplay;
};

bool AnyKeyDown(std::initializer_list<xcb_keysym_t> Symbols)
{
    static TKeyboard keyboard;
    return keyboard.AnyKeyDown(Symbols);
}

} // namespace

bool CtrlDown()
{
    return AnyKeyDown({SymControlL, SymControlR});
}

bool ShiftDown()
{
    return AnyKeyDown({SymShiftL, SymShiftR});
}

bool AltDown()
{
    return AnyKeyDown({SymAltL, SymAltR});
}

} // namespace ka
