#include "platform/InstanceChannel.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QSocketNotifier>
#include <QtNetwork/QLocalSocket>

#include <cerrno>
#include <cstring>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace ka {

namespace {

constexpr char Ack = 'k';
// Out of descriptors or memory: the server waits this long and tries again.
constexpr int AcceptRetryMs = 200;

bool PeerIsThisUser(int Descriptor)
{
    ucred cred{};
    socklen_t len = sizeof cred;
    if (getsockopt(Descriptor, SOL_SOCKET, SO_PEERCRED, &cred, &len) != 0)
        return false;
    return cred.uid == getuid();
}

// A real folder (no link) of this user that nobody else may enter.
bool IsPrivateFolder(const QByteArray& Path)
{
    struct stat info {};
    return ::lstat(Path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
           (info.st_mode & 077) == 0;
}

// Where the socket may live: a folder in which nobody else can put a
// socket of the same name first, or listen in our place.
QString PrivateSocketFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && IsPrivateFolder(QFile::encodeName(runtime)))
        return runtime;
    const QString own = QDir::tempPath() + QStringLiteral("/quillet-%1").arg(getuid());
    const QByteArray path = QFile::encodeName(own);
    ::mkdir(path.constData(), 0700);
    struct stat info {};
    // Our own folder that others may enter (made under another umask) is
    // closed; anything else under that name is not used.
    if (::lstat(path.constData(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == getuid() &&
        (info.st_mode & 077) != 0)
        ::chmod(path.constData(), 0700);
    return IsPrivateFolder(path) ? own : QString();
}

bool FitsSocketAddress(const QByteArray& Path)
{
    return !Path.isEmpty() && size_t(Path.size()) < sizeof(sockaddr_un::sun_path);
}

} // namespace

TInstanceChannel::TInstanceChannel(QString ChannelName, QObject* parent, int IdleMs)
    : QObject(parent), FName(std::move(ChannelName)), FIdleMs(IdleMs)
{
    FRetry.setSingleShot(true);
    connect(&FRetry, &QTimer::timeout, this, [this] {
        FNotifier->setEnabled(true);
        Accept();
    });
}

TInstanceChannel::~TInstanceChannel()
{
    if (FListener < 0)
        return;
    FNotifier.reset();
    ::close(FListener);
    // Only our own socket goes: another instance may have taken the name.
    const QByteArray path = QFile::encodeName(FName);
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_ino == FSocketInode)
        ::unlink(path.constData());
}

QString TInstanceChannel::NameFor(const QString& Folder)
{
    const QString dir = PrivateSocketFolder();
    if (dir.isEmpty())
        return {};
    const QByteArray hash =
        QCryptographicHash::hash(QDir::cleanPath(Folder).toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    const QString name = dir + QStringLiteral("/quillet-") + QString::fromLatin1(hash);
    return FitsSocketAddress(QFile::encodeName(name)) ? name : QString();
}

bool TInstanceChannel::Listen()
{
    const QByteArray path = QFile::encodeName(FName);
    if (FListener >= 0 || !FitsSocketAddress(path))
        return false;
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A socket left by an instance that ended without cleaning up would
    // block the name; only a socket is removed there.
    struct stat info {};
    if (::lstat(path.constData(), &info) == 0 && S_ISSOCK(info.st_mode))
        ::unlink(path.constData());
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0 ||
        ::chmod(path.constData(), 0600) != 0 || ::listen(fd, 64) != 0 || ::lstat(path.constData(), &info) != 0) {
        ::close(fd);
        return false;
    }
    FListener = fd;
    FSocketInode = info.st_ino;
    FNotifier = std::make_unique<QSocketNotifier>(fd, QSocketNotifier::Read);
    connect(FNotifier.get(), &QSocketNotifier::activated, this, &TInstanceChannel::Accept);
    return true;
}

// Takes every waiting connection while there is room. A failing accept
// (out of descriptors) leaves the server listening: it tries again soon.
void TInstanceChannel::Accept()
{
    while (FOpen < MaxConnections) {
        const int fd = ::accept4(FListener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
        if (fd >= 0) {
            Adopt(fd);
            continue;
        }
        if (errno == EINTR || errno == ECONNABORTED)
            continue;
        if (errno != EAGAIN && errno != EWOULDBLOCK) {
            PauseAccepting();
            FRetry.start(AcceptRetryMs);
        }
        return;
    }
    // Full: the others wait in the queue until a connection ends.
    PauseAccepting();
}

void TInstanceChannel::PauseAccepting()
{
    FNotifier->setEnabled(false);
}

void TInstanceChannel::ConnectionEnded()
{
    --FOpen;
    if (!FNotifier->isEnabled() && !FRetry.isActive()) {
        FNotifier->setEnabled(true);
        Accept();
    }
}

void TInstanceChannel::Adopt(int Descriptor)
{
    if (!PeerIsThisUser(Descriptor)) {
        ::close(Descriptor);
        return;
    }
    auto* socket = new QLocalSocket(this);
    if (!socket->setSocketDescriptor(Descriptor)) {
        ::close(Descriptor);
        delete socket;
        return;
    }
    ++FOpen;
    connect(socket, &QObject::destroyed, this, &TInstanceChannel::ConnectionEnded);
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // A peer that says nothing, or never leaves, loses its place.
    QTimer::singleShot(FIdleMs, socket, [socket] {
        socket->abort();
        socket->deleteLater();
    });
    connect(socket, &QLocalSocket::readyRead, this, [this, socket] { Read(socket); });
    Read(socket);
}

// Every whole frame received so far is answered, then delivered from the
// event loop: a receiver may show a message and run an event loop in which
// the peer leaves and its socket is deleted, which must not happen while
// the socket is still inside its own signal.
void TInstanceChannel::Read(QLocalSocket* socket)
{
    while (true) {
        TInstanceMessageData data;
        qsizetype used = 0;
        switch (DecodeInstanceFrame(socket->peek(MaxInstanceFrameBytes), data, used)) {
        case TInstanceFrameRead::NeedMore:
            return; // the rest has not arrived yet
        case TInstanceFrameRead::Refused:
            socket->abort();
            socket->deleteLater();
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
    const QByteArray frame = EncodeInstanceFrame(Message);
    if (ChannelName.isEmpty() || frame.isEmpty())
        return false;
    QLocalSocket socket;
    socket.connectToServer(ChannelName);
    if (!socket.waitForConnected(TimeoutMs))
        return false;
    // A picture's path goes to no other user's process.
    if (!PeerIsThisUser(int(socket.socketDescriptor())))
        return false;
    socket.write(frame);
    if (!socket.waitForBytesWritten(TimeoutMs) || !socket.waitForReadyRead(TimeoutMs))
        return false;
    char answer = 0;
    return socket.read(&answer, 1) == 1 && answer == Ack;
}

} // namespace ka
