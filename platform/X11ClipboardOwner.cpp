#include "platform/X11ClipboardOwner.h"

#include "platform/XcbConnection.h"

#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

#include <csignal>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

struct TAtoms {
    xcb_atom_t Clipboard, Targets, Png;
};

void Reply(xcb_connection_t* C, const xcb_selection_request_event_t& Request, xcb_atom_t Property)
{
    xcb_selection_notify_event_t Notify{};
    Notify.response_type = XCB_SELECTION_NOTIFY;
    Notify.time = Request.time;
    Notify.requestor = Request.requestor;
    Notify.selection = Request.selection;
    Notify.target = Request.target;
    Notify.property = Property;
    xcb_send_event(C, 0, Request.requestor, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&Notify));
    xcb_flush(C);
}

// Answers requests for the picture until the clipboard goes to another owner.
void Serve(xcb_connection_t* C, const TAtoms& A, const QByteArray& Png)
{
    // A reply has to fit into one request; larger pictures are refused
    // before serving starts.
    while (xcb_generic_event_t* Event = xcb_wait_for_event(C)) {
        const std::uint8_t Type = Event->response_type & 0x7f;
        if (Type == XCB_SELECTION_CLEAR) {
            std::free(Event);
            return;
        }
        if (Type == XCB_SELECTION_REQUEST) {
            const auto& Request = *reinterpret_cast<xcb_selection_request_event_t*>(Event);
            // Old clients name no property: the target is the property then.
            const xcb_atom_t Property = Request.property == XCB_ATOM_NONE ? Request.target : Request.property;
            if (Request.target == A.Targets) {
                const xcb_atom_t Offered[] = {A.Targets, A.Png};
                xcb_change_property(C, XCB_PROP_MODE_REPLACE, Request.requestor, Property, XCB_ATOM_ATOM, 32, 2,
                                    Offered);
                Reply(C, Request, Property);
            } else if (Request.target == A.Png) {
                xcb_change_property(C, XCB_PROP_MODE_REPLACE, Request.requestor, Property, A.Png, 8,
                                    std::uint32_t(Png.size()), Png.constData());
                Reply(C, Request, Property);
            } else {
                Reply(C, Request, XCB_ATOM_NONE);
            }
        }
        std::free(Event);
    }
}

// Detached from the caller's terminal and from every descriptor it handed
// down (the pipe a script reads to its end, a lock, a log), so that nothing
// waits for the clipboard to change; only the X connection Keep stays.
void DetachFromCaller(int Keep)
{
    setsid();
    std::signal(SIGHUP, SIG_IGN);
    if (const int Null = open("/dev/null", O_RDWR); Null >= 0) {
        dup2(Null, STDIN_FILENO);
        dup2(Null, STDOUT_FILENO);
        dup2(Null, STDERR_FILENO);
        if (Null > STDERR_FILENO && Null != Keep)
            close(Null);
    }
    constexpr unsigned First = STDERR_FILENO + 1;
    if (Keep > int(First))
        close_range(First, unsigned(Keep) - 1, 0);
    close_range(Keep >= int(First) ? unsigned(Keep) + 1 : First, ~0U, 0);
}

} // namespace

QString X11HoldClipboardPng(const QByteArray& Png)
{
    TXcbDisplay D = OpenXcbDisplay();
    if (!D)
        return u"no X display to hold the clipboard"_s;
    xcb_connection_t* C = D.Connection.get();
    // Bytes a single request may carry, less its header.
    const std::size_t MaxBytes = std::size_t(xcb_get_maximum_request_length(C)) * 4 - 64;
    if (std::size_t(Png.size()) > MaxBytes)
        return u"the picture is too large for the clipboard (%1 bytes, at most %2)"_s.arg(Png.size()).arg(MaxBytes);
    const TAtoms A{XcbAtom(C, "CLIPBOARD"), XcbAtom(C, "TARGETS"), XcbAtom(C, "image/png")};
    const xcb_window_t Owner = xcb_generate_id(C);
    xcb_create_window(C, XCB_COPY_FROM_PARENT, Owner, D.Screen->root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_set_selection_owner(C, Owner, A.Clipboard, XCB_CURRENT_TIME);
    TXcbReply<xcb_get_selection_owner_reply_t> Check(
        xcb_get_selection_owner_reply(C, xcb_get_selection_owner(C, A.Clipboard), nullptr), &std::free);
    if (!Check || Check->owner != Owner)
        return u"the X server did not hand over the clipboard"_s;
    const pid_t Child = fork();
    if (Child < 0)
        return u"no process could be started to hold the clipboard"_s;
    if (Child > 0) {
        // The child owns the connection now: closing it here would end the ownership.
        (void)D.Connection.release();
        return {};
    }
    DetachFromCaller(xcb_get_file_descriptor(C));
    Serve(C, A, Png);
    _exit(0);
}

} // namespace ka
