#pragma once
// Global hot keys on X11: a hot key is a passive key grab on the root
// window, made for every state of Caps Lock and Num Lock so that they do
// not get in the way, and its id is the X atom of its name. A grab that
// another client already holds is refused by the server, so a combination
// another program owns fails to register. When the keyboard mapping
// changes, every hot key is grabbed again on its new keycodes.

#include "platform/HotkeyService.h"

#include <xcb/xcb.h>

#include <map>
#include <memory>
#include <vector>

namespace ka {

class TX11Hotkeys : public THotkeyService {
public:
    // Works on Connection, which must outlive it and whose events are fed
    // to HandleEvent.
    explicit TX11Hotkeys(xcb_connection_t* Connection);
    ~TX11Hotkeys() override;

    std::uint32_t FindOrAddAtom(const QString& Name) override;
    bool Register(std::uint32_t Id, int Modifiers, int Key) override;
    void Unregister(std::uint32_t Id) override;

    // True when the event was a hot key's press or release, which nobody
    // else wants; keyboard mapping changes are looked at and passed on.
    bool HandleEvent(const xcb_generic_event_t* Event);

private:
    struct TGrab {
        int Modifiers;
        int Key;
        std::uint16_t Mask;
        std::vector<std::uint8_t> Keycodes;
    };
    bool Grab(TGrab& G);
    void Ungrab(const TGrab& G);
    void RegrabAll();
    std::uint16_t MaskOf(int Modifiers) const;
    void ReadModifierMasks();

    xcb_connection_t* FConnection;
    std::uint32_t FRoot = 0;
    std::uint8_t FXkbFirstEvent = 0; // 0 without the keyboard extension
    std::uint16_t FNumLock = 0, FAlt = 0, FSuper = 0;
    std::map<std::uint32_t, TGrab> FGrabs;
    std::uint8_t FDownKeycode = 0;   // the hot key held down; its repeats are not presses
    std::uint32_t FReleaseTime = 0;  // of the last release, to tell repeats without detectable repeat
    std::uint8_t FReleaseKeycode = 0;
};

// The program's global hot keys: on a Wayland desktop the portal's
// GlobalShortcuts where the desktop has it; else those of the running
// application's X connection, fed from its event loop; else a service that
// refuses every key (Available() false).
std::unique_ptr<THotkeyService> CreateApplicationHotkeys();

} // namespace ka
