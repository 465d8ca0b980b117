#include "platform/InstanceChannel.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QtEndian>
#include <QtCore/QDir>
#include <QtNetwork/QLocalServer>
#include <QtNetwork/QLocalSocket>

#include <sys/socket.h>
#include <unistd.h>

namespace ka {

namespace {

constexpr quint32 Magic = 0x514C5431; // "QLT1"
constexpr int HeaderBytes = 20;
constexpr quint32 MaxTextBytes = 32 * 1024;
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

// Frame: magic, message number, WParam, text length (all big-endian), then
// the text in UTF-8. Lengths are checked before anything is allocated.
void TInstanceChannel::Read(QLocalSocket* socket)
{
    if (socket->bytesAvailable() < HeaderBytes)
        return;
    const QByteArray header = socket->peek(HeaderBytes);
    const auto* h = reinterpret_cast<const uchar*>(header.constData());
    const quint32 textBytes = qFromBigEndian<quint32>(h + 16);
    if (qFromBigEndian<quint32>(h) != Magic || textBytes > MaxTextBytes) {
        socket->abort();
        return;
    }
    if (socket->bytesAvailable() < HeaderBytes + qint64(textBytes))
        return; // the rest has not arrived yet
    socket->skip(HeaderBytes);
    TInstanceMessageData data;
    data.Msg = TInstanceMessage(qFromBigEndian<qint32>(h + 4));
    data.WParam = qFromBigEndian<qint64>(h + 8);
    data.Text = QString::fromUtf8(socket->read(textBytes));
    socket->write(&Ack, 1);
    socket->flush();
    Q_EMIT MessageReceived(data);
}

bool TInstanceChannel::Send(const QString& ChannelName, const TInstanceMessageData& Message, int TimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(ChannelName);
    if (!socket.waitForConnected(TimeoutMs))
        return false;
    const QByteArray text = Message.Text.toUtf8();
    if (text.size() > qsizetype(MaxTextBytes))
        return false;
    uchar header[HeaderBytes];
    qToBigEndian(Magic, header);
    qToBigEndian(qint32(Message.Msg), header + 4);
    qToBigEndian(Message.WParam, header + 8);
    qToBigEndian(quint32(text.size()), header + 16);
    socket.write(reinterpret_cast<const char*>(header), HeaderBytes);
    socket.write(text);
    if (!socket.waitForBytesWritten(TimeoutMs) || !socket.waitForReadyRead(TimeoutMs))
        return false;
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == Ack;
}

} // namespace ka
