/*
 * Holds a Wayland connection of its own and a live list of announced globals. The registry
 * listener appends entries to FGlobals and removes them: one roundtrip in the constructor fills
 * the list, and later dispatches keep it current. Bind and BindFirst create objects from those
 * entries. DispatchUntil runs the connection's event loop against a deadline for callers that wait
 * on flags of their own.
 */
#include "platform/WaylandClient.h"

#include <QtCore/QDeadlineTimer>

#include <wayland-client.h>

#include <poll.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace ka {

namespace {

void AddGlobal(void* Data, wl_registry*, std::uint32_t Name, const char* Interface, std::uint32_t Version)
{
    static_cast<std::vector<TWaylandGlobal>*>(Data)->push_back({Name, QByteArray(Interface), Version});
}

void RemoveGlobal(void* Data, wl_registry*, std::uint32_t Name)
{
    // A removed global drops every entry with its name.
    std::erase_if(*static_cast<std::vector<TWaylandGlobal>*>(Data),
                  [Name](const TWaylandGlobal& G) { return G.Name == Name; });
}

const wl_registry_listener RegistryListener{AddGlobal, RemoveGlobal};

} // namespace

TWaylandClient::TWaylandClient()
{
    FDisplay = wl_display_connect(nullptr);
    if (!FDisplay)
        return;
    FRegistry = wl_display_get_registry(FDisplay);
    wl_registry_add_listener(FRegistry, &RegistryListener, &FGlobals);
    // The roundtrip makes the compositor announce all current globals before the constructor
    // returns; when it fails, the object tests false.
    if (wl_display_roundtrip(FDisplay) < 0) {
        wl_registry_destroy(FRegistry);
        wl_display_disconnect(FDisplay);
        FRegistry = nullptr;
        FDisplay = nullptr;
    }
}

TWaylandClient::~TWaylandClient()
{
    if (FRegistry)
        wl_registry_destroy(FRegistry);
    if (FDisplay)
        wl_display_disconnect(FDisplay);
}

std::vector<TWaylandGlobal> TWaylandClient::Globals(const char* Interface) const
{
    std::vector<TWaylandGlobal> Result;
    for (const TWaylandGlobal& G : FGlobals)
        if (G.Interface == Interface)
            Result.push_back(G);
    return Result;
}

void* TWaylandClient::Bind(const TWaylandGlobal& Global, const wl_interface& Interface,
                           std::uint32_t MaxVersion) const
{
    // Never binds above the version the compositor announced: a version 4 global asked for at most
    // 3 is bound at 3.
    return wl_registry_bind(FRegistry, Global.Name, &Interface, std::min(Global.Version, MaxVersion));
}

void* TWaylandClient::BindFirst(const wl_interface& Interface, std::uint32_t MaxVersion) const
{
    const std::vector<TWaylandGlobal> Found = Globals(Interface.name);
    return Found.empty() ? nullptr : Bind(Found.front(), Interface, MaxVersion);
}

bool TWaylandClient::DispatchUntil(const std::function<bool()>& Done, int TimeoutMs)
{
    const QDeadlineTimer Deadline(TimeoutMs);
    // Events already queued are handled first; the loop reads from the socket only while Done
    // stays false.
    while (!Done()) {
        if (wl_display_dispatch_pending(FDisplay) < 0)
            return false;
        if (Done())
            return true;
        // prepare_read fails while events are queued, so those are dispatched until reading may
        // start; from there every path ends in read_events or cancel_read.
        while (wl_display_prepare_read(FDisplay) != 0)
            if (wl_display_dispatch_pending(FDisplay) < 0)
                return false;
        // Requests are sent before the wait, or the compositor could not answer them; EAGAIN only
        // means the socket took less than all.
        if (wl_display_flush(FDisplay) < 0 && errno != EAGAIN) {
            wl_display_cancel_read(FDisplay);
            return false;
        }
        pollfd Fd{wl_display_get_fd(FDisplay), POLLIN, 0};
        // The remaining deadline, never negative, bounds each wait; a timeout or a poll error
        // gives false.
        const int Ready = poll(&Fd, 1, int(std::max<qint64>(Deadline.remainingTime(), 0)));
        if (Ready <= 0) {
            wl_display_cancel_read(FDisplay);
            return false;
        }
        if (wl_display_read_events(FDisplay) < 0)
            return false;
    }
    return true;
}

} // namespace ka
