#include "platform/KeyState.h"

#include "platform/XcbKeyboard.h"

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

// The keyboard of the X display named by DISPLAY. One connection serves all
// questions: the editor asks on every click, and a connection per question
// would also crowd the server's queue of new clients. The connection
// follows DISPLAY and is made anew after the server went away.
class TKeyboard {
public:
    // True when a key that produces one of the symbols is down.
    bool AnyKeyDown(std::span<const xcb_keysym_t> Symbols)
    {
        const std::lock_guard lock(FMutex);
        xcb_connection_t* c = Connection();
        if (!c)
            return false;
        // Keycodes are looked up afresh each time because the layout may
        // have changed.
        const auto keymapCookie = xcb_query_keymap(c);
        const std::vector<xcb_keycode_t> keycodes = KeycodesOf(c, Symbols);
        const TXcbReply<xcb_query_keymap_reply_t> keymap(xcb_query_keymap_reply(c, keymapCookie, nullptr), &std::free);
        if (!keymap)
            return false;
        for (const xcb_keycode_t keycode : keycodes)
            if (keymap->keys[keycode / 8] & (1 << (keycode % 8)))
                return true;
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
    return keyboard.AnyKeyDown(std::span(Symbols.begin(), Symbols.size()));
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
