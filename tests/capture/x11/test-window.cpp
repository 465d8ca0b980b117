// test-window X Y W H RRGGBB [--popup] [--dock-bottom] [--title T]:
// a window of one colour for the capture tests. --popup maps it
// override-redirect (as menus are); --dock-bottom makes it a panel that
// reserves its height at the screen's bottom. Prints the window id once it
// is shown and stays until killed.

#include "platform/XcbConnection.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <unistd.h>

using namespace ka;

int main(int argc, char* argv[])
{
    if (argc < 6)
        return 2;
    const int X = std::atoi(argv[1]), Y = std::atoi(argv[2]), W = std::atoi(argv[3]), H = std::atoi(argv[4]);
    const std::uint32_t Colour = std::uint32_t(std::strtoul(argv[5], nullptr, 16));
    bool Popup = false, Dock = false;
    std::string Title = "test-window";
    for (int i = 6; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--popup"))
            Popup = true;
        else if (!std::strcmp(argv[i], "--dock-bottom"))
            Dock = true;
        else if (!std::strcmp(argv[i], "--title") && i + 1 < argc)
            Title = argv[++i];
    }
    TXcbDisplay D = OpenXcbDisplay();
    if (!D)
        return 1;
    xcb_connection_t* C = D.Connection.get();
    const xcb_window_t Win = xcb_generate_id(C);
    const std::uint32_t Values[] = {Colour, Popup ? 1u : 0u, XCB_EVENT_MASK_EXPOSURE};
    xcb_create_window(C, XCB_COPY_FROM_PARENT, Win, D.Screen->root, int16_t(X), int16_t(Y), uint16_t(W),
                      uint16_t(H), 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, D.Screen->root_visual,
                      XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT | XCB_CW_EVENT_MASK, Values);
    xcb_change_property(C, XCB_PROP_MODE_REPLACE, Win, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                        uint32_t(Title.size()), Title.data());
    // The window manager places windows where it likes unless told.
    const std::uint32_t Hints[18] = {1u | 2u | 4u | 8u, std::uint32_t(X), std::uint32_t(Y), std::uint32_t(W),
                                     std::uint32_t(H)};
    xcb_change_property(C, XCB_PROP_MODE_REPLACE, Win, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, 32, 18,
                        Hints);
    if (Dock) {
        const xcb_atom_t Type = XcbAtom(C, "_NET_WM_WINDOW_TYPE_DOCK");
        xcb_change_property(C, XCB_PROP_MODE_REPLACE, Win, XcbAtom(C, "_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 32, 1,
                            &Type);
        const std::uint32_t Strut[12] = {0, 0, 0, std::uint32_t(H), 0, 0, 0, 0, 0, 0, std::uint32_t(X),
                                         std::uint32_t(X + W - 1)};
        xcb_change_property(C, XCB_PROP_MODE_REPLACE, Win, XcbAtom(C, "_NET_WM_STRUT_PARTIAL"), XCB_ATOM_CARDINAL,
                            32, 12, Strut);
    }
    xcb_map_window(C, Win);
    xcb_flush(C);
    for (int i = 0; i < 200; ++i) {
        TXcbReply<xcb_get_window_attributes_reply_t> A(
            xcb_get_window_attributes_reply(C, xcb_get_window_attributes(C, Win), nullptr), &std::free);
        if (A && A->map_state == XCB_MAP_STATE_VIEWABLE)
            break;
        usleep(10000);
    }
    std::printf("%u\n", Win);
    std::fflush(stdout);
    while (xcb_generic_event_t* Event = xcb_wait_for_event(C))
        std::free(Event);
    return 0;
}
