/*
 * Calls a desktop portal method and waits for its later Response signal. A local waiter object
 * receives the signal and quits a nested event loop. CallPortal subscribes the waiter before the
 * blocking method call, then runs the loop until the Response arrives or the timeout fires. A
 * scope guard removes the subscription on every return path.
 */
#include "platform/PortalRequest.h"

#include <QtCore/QEventLoop>
#include <QtCore/QObject>
#include <QtCore/QRandomGenerator>
#include <QtCore/QScopeGuard>
#include <QtCore/QTimer>
#include <QtDBus/QDBusMessage>
#include <QtDBus/QDBusObjectPath>
#include <QtDBus/QDBusPendingCall>
#include <QtDBus/QDBusReply>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

// Receives the Response signal of one request.
class TResponseWaiter : public QObject {
    Q_OBJECT
public:
    TPortalReply Reply;
    QEventLoop Loop;

public Q_SLOTS:
    // Stores the code and results and ends the wait; a Response that arrives during the blocking
    // call already sets Answered, so no loop is started.
    void Response(uint Code, const QVariantMap& Results)
    {
        Reply.Answered = true;
        Reply.Response = Code;
        Reply.Results = Results;
        Loop.quit();
    }
};

} // namespace

TPortalReply CallPortal(const QDBusConnection& Bus, const QString& Interface, const QString& Method,
                        QVariantList Args, QVariantMap Options, int TimeoutMs)
{
    TResponseWaiter Waiter;
    if (!Bus.isConnected()) {
        Waiter.Reply.Failure = u"no session bus to reach the desktop portal"_s;
        return Waiter.Reply;
    }
    // The request's object path follows from our bus name and the token,
    // so the answer is listened for before the call can produce it.
    const QString Token = u"quillet%1"_s.arg(QRandomGenerator::global()->generate());
    // Example: the unique bus name ":1.42" becomes "1_42", so the path ends in /request/1_42/
    // followed by the token.
    QString Sender = Bus.baseService().mid(1);
    Sender.replace(u'.', u'_');
    const QString RequestPath = u"/org/freedesktop/portal/desktop/request/%1/%2"_s.arg(Sender, Token);
    QDBusConnection Connection(Bus);
    Connection.connect(QLatin1String(PortalService), RequestPath, u"org.freedesktop.portal.Request"_s,
                       u"Response"_s, &Waiter, SLOT(Response(uint, QVariantMap)));
    const auto Disconnect = qScopeGuard([&] {
        Connection.disconnect(QLatin1String(PortalService), RequestPath, u"org.freedesktop.portal.Request"_s,
                              u"Response"_s, &Waiter, SLOT(Response(uint, QVariantMap)));
    });
    Options.insert(u"handle_token"_s, Token);
    QDBusMessage Call =
        QDBusMessage::createMethodCall(QLatin1String(PortalService), QLatin1String(PortalPath), Interface, Method);
    Args.append(Options);
    Call.setArguments(Args);
    // TimeoutMs bounds the method reply and then, separately, the Response wait, so the whole call
    // can take nearly twice as long.
    const QDBusMessage Answer = Connection.call(Call, QDBus::Block, TimeoutMs);
    if (Answer.type() != QDBusMessage::ReplyMessage) {
        Waiter.Reply.Failure = u"the desktop portal refused %1.%2: %3"_s.arg(Interface, Method, Answer.errorMessage());
        return Waiter.Reply;
    }
    if (!Waiter.Reply.Answered) {
        // The timer only quits the loop; Answered stays false, so Failure is set below.
        QTimer::singleShot(TimeoutMs, &Waiter.Loop, &QEventLoop::quit);
        Waiter.Loop.exec();
    }
    if (!Waiter.Reply.Answered)
        Waiter.Reply.Failure = u"the desktop portal did not answer %1.%2 in time"_s.arg(Interface, Method);
    return Waiter.Reply;
}

} // namespace ka

#include "PortalRequest.moc"
