#pragma once
// The system's global hot keys as the hot-key table sees them: a named id
// per hot key and one key combination registered under that id. The X11
// stand-in is TX11Hotkeys; tests give a service of their own.

#include <QtCore/QString>

#include <cstdint>
#include <functional>

namespace ka {

// Modifier bits of a hot key.
inline constexpr int HotkeyAlt = 1;
inline constexpr int HotkeyCtrl = 2;
inline constexpr int HotkeyShift = 4;
inline constexpr int HotkeyWin = 8;

class THotkeyService {
public:
    virtual ~THotkeyService() = default;
    // The id kept under Name, made when missing; 0 when none can be had.
    virtual std::uint32_t FindOrAddAtom(const QString& Name) = 0;
    // Registers Modifiers + Key (an upper-case letter, a digit, "[", "\" or
    // "]" by its character code) under Id. False when the system refuses,
    // for example because another program holds the combination.
    virtual bool Register(std::uint32_t Id, int Modifiers, int Key) = 0;
    virtual void Unregister(std::uint32_t Id) = 0;
    // False where the desktop offers no global keys at all: the user binds
    // the capture commands in the desktop's own keyboard settings then.
    virtual bool Available() const { return true; }

    // Called with the id of a registered hot key when it is pressed (once
    // per press: held keys do not repeat).
    std::function<void(std::uint32_t Id)> OnPressed;
};

} // namespace ka
