/*
 * Provides hot keys through the desktop portal's GlobalShortcuts D-Bus interface. Each name gets
 * an id from its place in FNames. Register and Unregister only edit the FTriggers map and ask for
 * a rebind. That rebind runs once from the event loop however many changes came before it: it
 * closes any open session, opens a new one and binds every registered trigger there. Activated
 * maps a press in the current session from its shortcut name back to the id and calls OnPressed.
 */
#include "platform/PortalHotkeys.h"

#include "platform/PortalRequest.h"

#include <QtCore/QTimer>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusMetaType>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusVariant>

using namespace Qt::StringLiterals;

namespace {

// One shortcut as BindShortcuts takes it: (sa{sv}).
struct TPortalShortcut {
    QString Id;
    QVariantMap Options;
};

// Writes a string and a string-to-variant map inside one D-Bus structure, which is the (sa{sv})
// shape BindShortcuts takes; the reading operator mirrors it for the type registration.
QDBusArgument& operator<<(QDBusArgument& Argument, const TPortalShortcut& Shortcut)
{
    Argument.beginStructure();
    Argument << Shortcut.Id << Shortcut.Options;
    Argument.endStructure();
    return Argument;
}

const QDBusArgument& operator>>(const QDBusArgument& Argument, TPortalShortcut& Shortcut)
{
    Argument.beginStructure();
    Argument >> Shortcut.Id >> Shortcut.Options;
    Argument.endStructure();
    return Argument;
}

} // namespace

// Lets QVariant carry the shortcut list that Bind passes as a call argument.
Q_DECLARE_METATYPE(TPortalShortcut)

namespace ka {

namespace {

const QString Interface = u"org.freedesktop.portal.GlobalShortcuts"_s;
constexpr int SessionTimeoutMs = 5000;
// Binding may wait for the user to confirm the keys in a desktop dialog.
constexpr int BindTimeoutMs = 2 * 60 * 1000;

} // namespace

QString PortalTrigger(int Modifiers, int Key)
{
    QString Trigger;
    if (Modifiers & HotkeyCtrl)
        Trigger += u"CTRL+"_s;
    if (Modifiers & HotkeyAlt)
        Trigger += u"ALT+"_s;
    if (Modifiers & HotkeyShift)
        Trigger += u"SHIFT+"_s;
    if (Modifiers & HotkeyWin)
        Trigger += u"LOGO+"_s;
    // Example: HotkeyCtrl | HotkeyShift with Key 83 gives "CTRL+SHIFT+s". Modifiers always come
    // out in the order CTRL, ALT, SHIFT, LOGO, and the key is lowered.
    return Trigger + QChar(Key).toLower();
}

std::unique_ptr<TPortalHotkeys> TPortalHotkeys::Create(const QDBusConnection& Bus)
{
    if (!Bus.isConnected())
        return nullptr;
    QDBusMessage Ask = QDBusMessage::createMethodCall(QLatin1String(PortalService), QLatin1String(PortalPath),
                                                      u"org.freedesktop.DBus.Properties"_s, u"Get"_s);
    Ask.setArguments({Interface, u"version"_s});
    // Only the fact that the property read is answered matters, and the version value is not
    // examined. An error reply, such as when no portal offers the interface, yields nullptr.
    const QDBusMessage Answer = QDBusConnection(Bus).call(Ask, QDBus::Block, SessionTimeoutMs);
    if (Answer.type() != QDBusMessage::ReplyMessage)
        return nullptr;
    return std::unique_ptr<TPortalHotkeys>(new TPortalHotkeys(Bus));
}

TPortalHotkeys::TPortalHotkeys(const QDBusConnection& Bus) : FBus(Bus)
{
    // Both the struct and its list must be registered before Bind marshals the list.
    qDBusRegisterMetaType<TPortalShortcut>();
    qDBusRegisterMetaType<QList<TPortalShortcut>>();
    // The slot takes the whole message so that Activated can read the arguments by position.
    if (!FBus.connect(QLatin1String(PortalService), QLatin1String(PortalPath), Interface, u"Activated"_s, this,
                      SLOT(Activated(QDBusMessage))))
        qWarning("quillet: the global shortcuts' presses cannot be received");
}

TPortalHotkeys::~TPortalHotkeys()
{
    CloseSession();
}

std::uint32_t TPortalHotkeys::FindOrAddAtom(const QString& Name)
{
    qsizetype At = FNames.indexOf(Name);
    if (At < 0) {
        FNames << Name;
        At = FNames.size() - 1;
    }
    // Ids start at 1, so 0 never names a shortcut: the first name gets 1, and a repeated name gets
    // back its earlier id.
    return std::uint32_t(At + 1);
}

bool TPortalHotkeys::Register(std::uint32_t Id, int Modifiers, int Key)
{
    // Only ids handed out by FindOrAddAtom are accepted. Registering an id again replaces its
    // trigger.
    if (Id < 1 || Id > std::uint32_t(FNames.size()))
        return false;
    FTriggers[Id] = PortalTrigger(Modifiers, Key);
    ScheduleBind();
    return true;
}

void TPortalHotkeys::Unregister(std::uint32_t Id)
{
    if (FTriggers.erase(Id) > 0)
        ScheduleBind();
}

void TPortalHotkeys::ScheduleBind()
{
    // Several changes made within one event share a single Bind.
    if (FBindPending)
        return;
    FBindPending = true;
    QTimer::singleShot(0, this, [this] {
        FBindPending = false;
        Bind();
    });
}

void TPortalHotkeys::CloseSession()
{
    if (FSession.isEmpty())
        return;
    // Close is sent without waiting for a reply, and FSession is cleared at once, so Activated
    // ignores any later press from the old session.
    FBus.call(QDBusMessage::createMethodCall(QLatin1String(PortalService), FSession,
                                             u"org.freedesktop.portal.Session"_s, u"Close"_s),
              QDBus::NoBlock);
    FSession.clear();
}

void TPortalHotkeys::Bind()
{
    // A session binds its shortcuts once: a changed set needs a new session.
    CloseSession();
    // With no triggers left, the old session stays closed and nothing is bound.
    if (FTriggers.empty())
        return;
    const TPortalReply Created =
        CallPortal(FBus, Interface, u"CreateSession"_s, {},
                   {{u"session_handle_token"_s, u"quillet%1"_s.arg(quintptr(this))}}, SessionTimeoutMs);
    const QVariant Handle = Created.Results.value(u"session_handle"_s);
    // The handle may arrive as an object path or as plain text; either way it ends up as a path
    // string.
    FSession = Handle.canConvert<QDBusObjectPath>() && Handle.userType() == qMetaTypeId<QDBusObjectPath>()
                   ? Handle.value<QDBusObjectPath>().path()
                   : Handle.toString();
    if (!Created.Answered || Created.Response != 0 || FSession.isEmpty()) {
        qWarning("quillet: the desktop portal opened no session for global shortcuts");
        FSession.clear();
        return;
    }
    QList<TPortalShortcut> Shortcuts;
    // Each shortcut is sent under its name, also uses that name as its description, and offers the
    // trigger only as a preference.
    for (const auto& [Id, Trigger] : FTriggers)
        Shortcuts.push_back({FNames[qsizetype(Id) - 1],
                             {{u"description"_s, FNames[qsizetype(Id) - 1]}, {u"preferred_trigger"_s, Trigger}}});
    const TPortalReply Bound = CallPortal(
        FBus, Interface, u"BindShortcuts"_s,
        {QVariant::fromValue(QDBusObjectPath(FSession)), QVariant::fromValue(Shortcuts), QString()}, {},
        BindTimeoutMs);
    if (!Bound.Answered || Bound.Response != 0)
        qWarning("quillet: the desktop did not bind the global shortcuts");
}

void TPortalHotkeys::Activated(const QDBusMessage& Signal)
{
    const QVariantList Args = Signal.arguments();
    if (Args.size() < 2)
        return;
    // Only presses of our own session's shortcuts count.
    if (FSession.isEmpty() || Args[0].value<QDBusObjectPath>().path() != FSession)
        return;
    const QString Shortcut = Args[1].toString();
    const qsizetype At = FNames.indexOf(Shortcut);
    // A press of a name whose id has since been unregistered is dropped.
    if (At >= 0 && FTriggers.contains(std::uint32_t(At + 1)) && OnPressed)
        OnPressed(std::uint32_t(At + 1));
}

} // namespace ka
