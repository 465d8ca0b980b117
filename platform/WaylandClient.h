#pragma once
// A connection of its own to the Wayland compositor for one-off work
// (reading the outputs, holding the clipboard), with the globals the
// compositor announces.

#include <QtCore/QByteArray>

#include <cstdint>
#include <functional>
#include <vector>

struct wl_display;
struct wl_interface;
struct wl_registry;

namespace ka {

struct TWaylandGlobal {
    std::uint32_t Name = 0;
    QByteArray Interface;
    std::uint32_t Version = 0;
};

class TWaylandClient {
public:
    // Connects to $WAYLAND_DISPLAY (the compositor's default socket when
    // unset) and reads the globals; false in a boolean test without one.
    TWaylandClient();
    ~TWaylandClient();
    TWaylandClient(const TWaylandClient&) = delete;
    TWaylandClient& operator=(const TWaylandClient&) = delete;

    explicit operator bool() const { return FDisplay != nullptr; }
    wl_display* Display() const { return FDisplay; }

    // The announced globals of Interface, in announcement order.
    std::vector<TWaylandGlobal> Globals(const char* Interface) const;
    // Binds Global at its version, at most MaxVersion. The caller destroys it.
    void* Bind(const TWaylandGlobal& Global, const wl_interface& Interface, std::uint32_t MaxVersion) const;
    // Binds the first global of Interface; nullptr when there is none.
    void* BindFirst(const wl_interface& Interface, std::uint32_t MaxVersion) const;

    // Handles the compositor's events until Done says so; false when the
    // connection breaks or TimeoutMs pass first.
    bool DispatchUntil(const std::function<bool()>& Done, int TimeoutMs);

private:
    wl_display* FDisplay = nullptr;
    wl_registry* FRegistry = nullptr;
    std::vector<TWaylandGlobal> FGlobals;
};

} // namespace ka
