/*
 * Opens the display named by $DISPLAY and picks out the screen that xcb_connect reports as its
 * default, and interns atoms by name.
 */
#include "platform/XcbConnection.h"

#include <QtCore/QtGlobal>

#include <cstring>

namespace ka {

TXcbDisplay OpenXcbDisplay()
{
    TXcbDisplay Display;
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return Display;
    int ScreenNumber = 0;
    Display.Connection.reset(xcb_connect(nullptr, &ScreenNumber));
    if (!Display.Connection || xcb_connection_has_error(Display.Connection.get())) {
        Display.Connection.reset();
        return Display;
    }
    xcb_screen_iterator_t It = xcb_setup_roots_iterator(xcb_get_setup(Display.Connection.get()));
    // Steps through the roots list to the screen number xcb_connect chose; if the list runs out
    // first, Screen stays null and the display tests false.
    for (int i = 0; It.rem && i < ScreenNumber; ++i)
        xcb_screen_next(&It);
    Display.Screen = It.rem ? It.data : nullptr;
    return Display;
}

xcb_atom_t XcbAtom(xcb_connection_t* C, const char* Name)
{
    // The only_if_exists flag is 0 here, so an unknown name is created on the server instead of
    // answering none.
    TXcbReply<xcb_intern_atom_reply_t> R(
        xcb_intern_atom_reply(C, xcb_intern_atom(C, 0, uint16_t(std::strlen(Name)), Name), nullptr), &std::free);
    return R ? R->atom : xcb_atom_t(XCB_ATOM_NONE);
}

} // namespace ka
