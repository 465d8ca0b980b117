// Stand-ins for two desktop services on a private session bus, for the
// hot-key and tray tests:
// - the portal's GlobalShortcuts: answers CreateSession and BindShortcuts at
//   once, prints "bound" and the shortcuts ("id=trigger") after a binding,
//   and sends Activated for the shortcut a call of org.quillet.test.Press(s)
//   names;
// - a StatusNotifierWatcher with a host: prints "tray" and the item's bus
//   name when a tray icon registers.
// Prints "ready" once it owns both names.

#include <QtCore/QCoreApplication>
#include <QtDBus/QDBusArgument>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusVariant>
#include <QtDBus/QDBusVirtualObject>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Object path of the portal, registered with SubPath so that the request and session paths below
// it reach the same handler.
const QString Root = u"/org/freedesktop/portal/desktop"_s;
const QString Shortcuts = u"org.freedesktop.portal.GlobalShortcuts"_s;
// The watcher has its own path, registered without SubPath.
const QString WatcherPath = u"/StatusNotifierWatcher"_s;
const QString Watcher = u"org.kde.StatusNotifierWatcher"_s;

// Qt reads the watcher's properties through its introspection.
const QString WatcherInterface = uR"(<interface name="org.kde.StatusNotifierWatcher">
  <method name="RegisterStatusNotifierItem"><arg name="service" type="s" direction="in"/></method>
  <method name="RegisterStatusNotifierHost"><arg name="service" type="s" direction="in"/></method>
  <property name="RegisteredStatusNotifierItems" type="as" access="read"/>
  <property name="IsStatusNotifierHostRegistered" type="b" access="read"/>
  <property name="ProtocolVersion" type="i" access="read"/>
  <signal name="StatusNotifierItemRegistered"><arg type="s"/></signal>
</interface>
)"_s;

// One virtual object serves both services: handleMessage chooses by object path, then by member
// name. Every branch sends a reply, so no caller is left waiting for an answer.
class TFakePortal : public QDBusVirtualObject {
public:
    // Only the watcher path has an introspection description; the portal paths return empty text.
    QString introspect(const QString& Path) const override { return Path == WatcherPath ? WatcherInterface : QString(); }

    bool handleMessage(const QDBusMessage& Message, const QDBusConnection& Connection) override
    {
        QDBusConnection Bus(Connection);
        const QString Member = Message.member();
        const QVariantList Args = Message.arguments();
        // Calls to the watcher's path are handled first; everything else goes to the portal below.
        if (Message.path() == WatcherPath) {
            if (Member == u"Introspect")
                Bus.send(Message.createReply(u"<node>"_s + WatcherInterface + u"</node>"_s));
            else if (Member == u"Get" && Args.value(1).toString() == u"IsStatusNotifierHostRegistered")
                Bus.send(Message.createReply(QVariant::fromValue(QDBusVariant(true))));
            else if (Member == u"Get" && Args.value(1).toString() == u"ProtocolVersion")
                Bus.send(Message.createReply(QVariant::fromValue(QDBusVariant(0))));
            else if (Member == u"Get")
                Bus.send(Message.createReply(QVariant::fromValue(QDBusVariant(QStringList()))));
            else {
                // Only an item registration is printed; host registration and other calls are just
                // acknowledged.
                if (Member == u"RegisterStatusNotifierItem") {
                    std::printf("tray %s\n", qPrintable(Args.value(0).toString()));
                    std::fflush(stdout);
                }
                Bus.send(Message.createReply());
            }
        } else if (Member == u"Get") {
            Bus.send(Message.createReply(QVariant::fromValue(QDBusVariant(uint(1)))));
        } else if (Member == u"CreateSession" && Args.size() == 1) {
            // The options carry the session token. The session path joins the caller's name and
            // that token, and FSession keeps it for later Activated signals; each CreateSession
            // replaces the last one.
            const QVariantMap Options = qdbus_cast<QVariantMap>(Args[0]);
            FSession = Root + u"/session/"_s + Sender(Message) + u'/' +
                       Options.value(u"session_handle_token"_s).toString();
            Answer(Bus, Message, Options, {{u"session_handle"_s, QVariant::fromValue(QDBusObjectPath(FSession))}});
        } else if (Member == u"BindShortcuts" && Args.size() == 4) {
            QStringList Ids;
            // Argument 1 holds the shortcuts as an array of (id, options) structures, read one by
            // one; each is printed as id=preferred_trigger.
            const QDBusArgument List = Args[1].value<QDBusArgument>();
            List.beginArray();
            while (!List.atEnd()) {
                QString Id;
                QVariantMap Options;
                List.beginStructure();
                List >> Id >> Options;
                List.endStructure();
                Ids << Id + u'=' + Options.value(u"preferred_trigger"_s).toString();
            }
            List.endArray();
            // Argument 3 holds the request options with the handle token; the Response carries no
            // results.
            Answer(Bus, Message, qdbus_cast<QVariantMap>(Args[3]), {});
            // Printed after the reply and Response were handed to the bus, so a reader that sees
            // bound knows the Response has been sent.
            std::printf("bound %s\n", qPrintable(Ids.join(u' ')));
            std::fflush(stdout);
        } else if (Member == u"Press" && Args.size() == 1) {
            // Activated goes out on the portal root for the latest session, with the id the call
            // named, a timestamp of 0 and empty options.
            QDBusMessage Activated = QDBusMessage::createSignal(Root, Shortcuts, u"Activated"_s);
            Activated << QVariant::fromValue(QDBusObjectPath(FSession)) << Args[0].toString() << qulonglong(0)
                      << QVariantMap();
            Bus.send(Activated);
            Bus.send(Message.createReply());
        } else {
            Bus.send(Message.createReply()); // Session.Close and the like
        }
        return true;
    }

private:
    // Turns a unique bus name such as :1.42 into 1_42 by dropping the colon and replacing dots,
    // the form used in request and session paths.
    static QString Sender(const QDBusMessage& Message)
    {
        return Message.service().mid(1).replace(u'.', u'_');
    }

    // Replies with the request's path and sends its Response at once.
    static void Answer(QDBusConnection& Bus, const QDBusMessage& Message, const QVariantMap& Options,
                       const QVariantMap& Results)
    {
        // Request path is root/request/<sender>/<handle_token>.
        const QString Request =
            Root + u"/request/"_s + Sender(Message) + u'/' + Options.value(u"handle_token"_s).toString();
        Bus.send(Message.createReply(QVariant::fromValue(QDBusObjectPath(Request))));
        // Response code 0 is the portal's success; it follows the reply, so the caller already
        // holds the request path when it arrives.
        QDBusMessage Response = QDBusMessage::createSignal(Request, u"org.freedesktop.portal.Request"_s, u"Response"_s);
        Response << uint(0) << Results;
        Bus.send(Response);
    }

    QString FSession;
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication App(argc, argv);
    QDBusConnection Bus = QDBusConnection::sessionBus();
    TFakePortal Portal;
    // Both objects are registered before the names are claimed, so a call arriving once a name is
    // owned finds its handler; any failure prints the bus error and exits with 1.
    if (!Bus.registerVirtualObject(Root, &Portal, QDBusConnection::SubPath) ||
        !Bus.registerVirtualObject(WatcherPath, &Portal) || !Bus.registerService(u"org.freedesktop.portal.Desktop"_s) ||
        !Bus.registerService(Watcher)) {
        std::fprintf(stderr, "fake portal: %s\n", qPrintable(Bus.lastError().message()));
        return 1;
    }
    // ready is printed only after both names are owned, so a test can start calling once it reads
    // this line.
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}
