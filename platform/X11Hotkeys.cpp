#include "platform/X11Hotkeys.h"

#include "platform/DisplaySession.h"
#include "platform/PortalHotkeys.h"

#include "platform/XcbKeyboard.h"

#include <QtCore/QAbstractNativeEventFilter>
#include <QtCore/QCoreApplication>
#include <QtGui/QGuiApplication>
#include <QtGui/qguiapplication_platform.h>


#include <algorithm>
#include <cstring>

namespace ka {

namespace {

constexpr xcb_keysym_t SymNumLock = 0xff7f;
constexpr xcb_keysym_t SymAltL = 0xffe9, SymSuperL = 0xffeb;
constexpr std::uint8_t XkbNewKeyboardNotify = 0, XkbMapNotify = 1;

// Letters are found by their lower-case symbol, the key's first; digits and
// brackets are their own symbols.
xcb_keysym_t SymbolOfKey(int Key)
{
    return Key >= 'A' && Key <= 'Z' ? xcb_keysym_t(Key - 'A' + 'a') : xcb_keysym_t(Key);
}

bool IsHotkeyKey(int Key)
{
    return (Key >= '0' && Key <= '9') || (Key >= 'A' && Key <= ']');
}

} // namespace

TX11Hotkeys::TX11Hotkeys(xcb_connection_t* Connection) : FConnection(Connection)
{
    if (!FConnection || xcb_connection_has_error(FConnection))
        return;
    FRoot = xcb_setup_roots_iterator(xcb_get_setup(FConnection)).data->root;
    static const char xkbName[] = "XKEYBOARD";
    const TXcbReply<xcb_query_extension_reply_t> xkb(
        xcb_query_extension_reply(FConnection, xcb_query_extension(FConnection, sizeof xkbName - 1, xkbName), nullptr),
        &std::free);
    if (xkb && xkb->present)
        FXkbFirstEvent = xkb->first_event;
    ReadModifierMasks();
}

TX11Hotkeys::~TX11Hotkeys()
{
    for (const auto& [id, grab] : FGrabs)
        Ungrab(grab);
    if (FRoot)
        xcb_flush(FConnection);
}

void TX11Hotkeys::ReadModifierMasks()
{
    FNumLock = ModifierMaskOf(FConnection, SymNumLock);
    FAlt = ModifierMaskOf(FConnection, SymAltL);
    FSuper = ModifierMaskOf(FConnection, SymSuperL);
    // Servers without those keys in the modifier map use the usual bits.
    if (!FAlt)
        FAlt = XCB_MOD_MASK_1;
    if (!FSuper)
        FSuper = XCB_MOD_MASK_4;
}

std::uint16_t TX11Hotkeys::MaskOf(int Modifiers) const
{
    std::uint16_t mask = 0;
    if (Modifiers & HotkeyAlt)
        mask |= FAlt;
    if (Modifiers & HotkeyCtrl)
        mask |= XCB_MOD_MASK_CONTROL;
    if (Modifiers & HotkeyShift)
        mask |= XCB_MOD_MASK_SHIFT;
    if (Modifiers & HotkeyWin)
        mask |= FSuper;
    return mask;
}

std::uint32_t TX11Hotkeys::FindOrAddAtom(const QString& Name)
{
    if (!FRoot)
        return 0;
    const QByteArray name = Name.toUtf8();
    const TXcbReply<xcb_intern_atom_reply_t> reply(
        xcb_intern_atom_reply(FConnection, xcb_intern_atom(FConnection, 0, uint16_t(name.size()), name.constData()),
                              nullptr),
        &std::free);
    return reply ? reply->atom : 0;
}

bool TX11Hotkeys::Register(std::uint32_t Id, int Modifiers, int Key)
{
    if (!FRoot || Id == 0 || !IsHotkeyKey(Key))
        return false;
    Unregister(Id);
    TGrab grab{Modifiers, Key, 0, {}};
    if (!Grab(grab))
        return false;
    FGrabs.emplace(Id, std::move(grab));
    return true;
}

void TX11Hotkeys::Unregister(std::uint32_t Id)
{
    const auto it = FGrabs.find(Id);
    if (it == FGrabs.end())
        return;
    Ungrab(it->second);
    xcb_flush(FConnection);
    FGrabs.erase(it);
}

// One grab per keycode and per state of Caps Lock and Num Lock; the server
// answers every one, and a single refusal undoes the others.
bool TX11Hotkeys::Grab(TGrab& G)
{
    const xcb_keysym_t symbol = SymbolOfKey(G.Key);
    const std::vector<xcb_keycode_t> keycodes = KeycodesOf(FConnection, std::span(&symbol, 1));
    G.Mask = MaskOf(G.Modifiers);
    G.Keycodes.assign(keycodes.begin(), keycodes.end());
    if (G.Keycodes.empty())
        return false;
    const std::uint16_t locks[] = {0, XCB_MOD_MASK_LOCK, FNumLock, std::uint16_t(XCB_MOD_MASK_LOCK | FNumLock)};
    std::vector<xcb_void_cookie_t> cookies;
    for (const std::uint8_t keycode : G.Keycodes)
        for (const std::uint16_t lock : locks)
            cookies.push_back(xcb_grab_key_checked(FConnection, 1, FRoot, std::uint16_t(G.Mask | lock), keycode,
                                                   XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    bool refused = false;
    for (const xcb_void_cookie_t cookie : cookies)
        if (xcb_generic_error_t* error = xcb_request_check(FConnection, cookie)) {
            refused = true;
            std::free(error);
        }
    if (refused) {
        Ungrab(G);
        xcb_flush(FConnection);
    }
    return !refused;
}

// Ungrabbing with any modifiers would also end grabs of the same key with
// other modifiers that this program holds, so each variant goes alone.
void TX11Hotkeys::Ungrab(const TGrab& G)
{
    const std::uint16_t locks[] = {0, XCB_MOD_MASK_LOCK, FNumLock, std::uint16_t(XCB_MOD_MASK_LOCK | FNumLock)};
    for (const std::uint8_t keycode : G.Keycodes)
        for (const std::uint16_t lock : locks)
            xcb_ungrab_key(FConnection, keycode, FRoot, std::uint16_t(G.Mask | lock));
}

void TX11Hotkeys::RegrabAll()
{
    for (auto& [id, grab] : FGrabs)
        Ungrab(grab);
    ReadModifierMasks();
    for (auto& [id, grab] : FGrabs)
        if (!Grab(grab))
            qWarning("quillet: a hot key could not be taken again after the keyboard layout changed");
    xcb_flush(FConnection);
}

bool TX11Hotkeys::HandleEvent(const xcb_generic_event_t* Event)
{
    if (!FRoot || !Event)
        return false;
    const std::uint8_t type = Event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        const auto* mapping = reinterpret_cast<const xcb_mapping_notify_event_t*>(Event);
        if (mapping->request != XCB_MAPPING_POINTER && !FGrabs.empty())
            RegrabAll();
        return false;
    }
    if (FXkbFirstEvent && type == FXkbFirstEvent) {
        // The keyboard extension's events carry their kind in the second byte.
        const std::uint8_t xkbType = reinterpret_cast<const std::uint8_t*>(Event)[1];
        if ((xkbType == XkbNewKeyboardNotify || xkbType == XkbMapNotify) && !FGrabs.empty())
            RegrabAll();
        return false;
    }
    if (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE)
        return false;
    const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(Event);
    // The held key may be released into one of our windows that took the
    // keyboard meanwhile (the capture overlay): it is no longer held then.
    if (type == XCB_KEY_RELEASE && key->event != FRoot && key->detail == FDownKeycode)
        FDownKeycode = 0;
    if (key->event != FRoot)
        return false;
    const std::uint16_t relevant = XCB_MOD_MASK_SHIFT | XCB_MOD_MASK_CONTROL | FAlt | FSuper;
    const auto hit = std::find_if(FGrabs.begin(), FGrabs.end(), [&](const auto& entry) {
        const TGrab& g = entry.second;
        return (key->state & relevant) == g.Mask &&
               std::find(g.Keycodes.begin(), g.Keycodes.end(), key->detail) != g.Keycodes.end();
    });
    if (type == XCB_KEY_RELEASE) {
        if (key->detail == FDownKeycode) {
            FDownKeycode = 0;
            FReleaseKeycode = key->detail;
            FReleaseTime = key->time;
        }
        return hit != FGrabs.end();
    }
    if (hit == FGrabs.end())
        return false;
    // A held key repeats: as further presses, or as release and press at
    // the same moment when the server's repeat is not detectable.
    const bool repeat = key->detail == FDownKeycode || (key->detail == FReleaseKeycode && key->time == FReleaseTime);
    FDownKeycode = key->detail;
    if (!repeat && OnPressed)
        OnPressed(hit->first);
    return true;
}

namespace {

class TRefusingHotkeys : public THotkeyService {
public:
    std::uint32_t FindOrAddAtom(const QString&) override { return 0; }
    bool Register(std::uint32_t, int, int) override { return false; }
    void Unregister(std::uint32_t) override {}
    bool Available() const override { return false; }
};

class TApplicationHotkeys : public TX11Hotkeys, public QAbstractNativeEventFilter {
public:
    explicit TApplicationHotkeys(xcb_connection_t* Connection) : TX11Hotkeys(Connection)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~TApplicationHotkeys() override
    {
        if (QCoreApplication::instance())
            QCoreApplication::instance()->removeNativeEventFilter(this);
    }
    bool nativeEventFilter(const QByteArray& EventType, void* Message, qintptr*) override
    {
        return EventType == "xcb_generic_event_t" && HandleEvent(static_cast<const xcb_generic_event_t*>(Message));
    }
};

} // namespace

std::unique_ptr<THotkeyService> CreateApplicationHotkeys()
{
    // On Wayland the desktop owns the keys: its portal binds them where it
    // can. Grabs through XWayland would only see keys typed into X windows.
    if (CurrentDisplaySession() == TDisplaySession::dsWayland)
        if (std::unique_ptr<TPortalHotkeys> Portal = TPortalHotkeys::Create(QDBusConnection::sessionBus()))
            return Portal;
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11 || !x11->connection())
        return std::make_unique<TRefusingHotkeys>();
    return std::make_unique<TApplicationHotkeys>(x11->connection());
}

} // namespace ka
