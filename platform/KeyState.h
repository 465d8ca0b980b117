#pragma once
// Whether a modifier key is held down at the moment of the call, asked of
// the X server (not taken from the last input event, which may be stale).
// Either the left or the right key counts. False without an X display.

namespace ka {

bool CtrlDown();
bool ShiftDown();
bool AltDown();

} // namespace ka
