// Gives a headless compositor's seat a pointer: a wlroots virtual pointer
// that lives until the program is ended, so that "swaymsg seat - cursor"
// moves and clicks reach the windows. Prints "ready" once it exists.

#include "wlr-virtual-pointer-unstable-v1-client.h"

#include <wayland-client.h>

#include <cstdio>
#include <cstring>

namespace {

struct TGlobals {
    wl_seat* Seat = nullptr;
    zwlr_virtual_pointer_manager_v1* Manager = nullptr;
};

void Add(void* Data, wl_registry* Registry, uint32_t Name, const char* Interface, uint32_t)
{
    auto& G = *static_cast<TGlobals*>(Data);
    if (std::strcmp(Interface, wl_seat_interface.name) == 0 && !G.Seat)
        G.Seat = static_cast<wl_seat*>(wl_registry_bind(Registry, Name, &wl_seat_interface, 1));
    else if (std::strcmp(Interface, zwlr_virtual_pointer_manager_v1_interface.name) == 0)
        G.Manager = static_cast<zwlr_virtual_pointer_manager_v1*>(
            wl_registry_bind(Registry, Name, &zwlr_virtual_pointer_manager_v1_interface, 1));
}
void Remove(void*, wl_registry*, uint32_t) {}
const wl_registry_listener Listener{Add, Remove};

} // namespace

int main()
{
    wl_display* Display = wl_display_connect(nullptr);
    if (!Display) {
        std::fputs("virtual-pointer: no Wayland compositor\n", stderr);
        return 1;
    }
    TGlobals G;
    wl_registry_add_listener(wl_display_get_registry(Display), &Listener, &G);
    wl_display_roundtrip(Display);
    if (!G.Seat || !G.Manager) {
        std::fputs("virtual-pointer: the compositor offers no virtual pointer\n", stderr);
        return 1;
    }
    zwlr_virtual_pointer_manager_v1_create_virtual_pointer(G.Manager, G.Seat);
    wl_display_roundtrip(Display);
    std::puts("ready");
    std::fflush(stdout);
    while (wl_display_dispatch(Display) != -1) {
    }
    return 0;
}
