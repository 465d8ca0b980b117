#include "platform/InstanceChannel.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QPointer>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace ka {

namespace {

constexpr char Ack = 'k';

// Only processes of this user may talk to us; the socket's permissions say
// the same, this is the second lock.
bool PeerIsThisUser(const QLocalSocket& socket)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(int(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == getuid();
}

} // namespace

TInstanceChannel::TInstanceChannel(QString ChannelName, QObject* parent)
    : QObject(parent), FName(std::move(ChannelName))
{
}

TInstanceChannel::~TInstanceChannel() = default;

QString TInstanceChannel::NameFor(const QString& Folder)
{
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(Folder).toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    QString dir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (dir.isEmpty() || !QDir(dir).exists())
        dir = QDir::tempPath();
    return dir + QStringLiteral("/quillet-%1-%2").arg(getuid()).arg(QString::fromLatin1(hash));
}

bool TInstanceChannel::Listen()
{
    FServer = std::make_unique<QLocalServer>();
    FServer->setSocketOptions(QLocalServer::UserAccessOption);
    // A socket left by a crashed instance would block the name.
    QLocalServer::removeServer(FName);
    if (!FServer->listen(FName))
        return false;
    connect(FServer.get(), &QLocalServer::newConnection, this, &TInstanceChannel::Accept);
    return true;
}

void TInstanceChannel::Accept()
{
    while (QLocalSocket* socket = FServer->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        if (!PeerIsThisUser(*socket)) {
            socket->abort();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
        Read(socket);
    }
}

// Every whole frame received so far is answered, then delivered from the
// event loop: a receiver may show a message and run an event loop in which
// the peer leaves and its socket is deleted, which must not happen while
// the socket is still inside its own signal.
void TInstanceChannel::Read(QLocalSocket* socket)
{
    const QPointer<QLocalSocket> alive(socket);
    while (alive) {
        TInstanceMessageData data;
        qsizetype used = 0;
        switch (DecodeInstanceFrame(socket->peek(MaxInstanceFrameBytes), data, used)) {
        case TInstanceFrameRead::NeedMore:
            return; // the rest has not arrived yet
        case TInstanceFrameRead::Refused:
            socket->abort();
            return;
        case TInstanceFrameRead::Message:
            break;
        }
        socket->skip(used);
        socket->write(&Ack, 1);
        socket->flush();
        QMetaObject::invokeMethod(
            this, [this, data] { Q_EMIT MessageReceived(data); }, Qt::QueuedConnection);
    }
}

bool TInstanceChannel::Send(const QString& ChannelName, const TInstanceMessageData& Message, int TimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(ChannelName);
    if (!socket.waitForConnected(TimeoutMs))
        return false;
    const QByteArray frame = EncodeInstanceFrame(Message);
    if (frame.isEmpty())
        return false;
    socket.write(frame);
    if (!socket.waitForBytesWritten(TimeoutMs) || !socket.waitForReadyRead(TimeoutMs))
        return false;
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == Ack;
}

} // namespace ka
