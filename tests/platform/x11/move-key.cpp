// move-key LETTER: moves the key of a letter to a keycode that produced
// nothing, as a change of keyboard layout would, on the display of DISPLAY.

#include "tests/platform/x11/MoveKey.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    if (argc != 2 || std::strlen(argv[1]) != 1 || argv[1][0] < 'a' || argv[1][0] > 'z') {
        std::fprintf(stderr, "usage: move-key LETTER (a to z)\n");
        return 2;
    }
    xcb_connection_t* c = xcb_connect(nullptr, nullptr);
    const bool moved = !xcb_connection_has_error(c) && MoveLetterKey(c, argv[1][0]);
    xcb_disconnect(c);
    if (!moved)
        std::fprintf(stderr, "move-key: the server did not take the new mapping\n");
    return moved ? 0 : 1;
}
