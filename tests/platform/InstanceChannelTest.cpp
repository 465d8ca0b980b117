#include "platform/InstanceChannel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalSocket>

#include <gtest/gtest.h>

#include <cstring>
#include <future>

#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
using ka::TInstanceChannel;
using ka::TInstanceMessage;
using ka::TInstanceMessageData;

namespace {

class Channel : public testing::Test {
protected:
    void SetUp() override
    {
        name = TInstanceChannel::NameFor(dir.path());
        server = std::make_unique<TInstanceChannel>(name);
        ASSERT_TRUE(server->Listen());
        QObject::connect(server.get(), &TInstanceChannel::MessageReceived,
                         [this](const TInstanceMessageData& m) { received.push_back(m); });
    }
    // The sender blocks until answered, so it runs beside our event loop.
    template <typename F> auto WhileServing(F send)
    {
        auto result = std::async(std::launch::async, send);
        const QDeadlineTimer deadline(5000);
        while (result.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return result.get();
    }
    QTemporaryDir dir;
    QString name;
    std::unique_ptr<TInstanceChannel> server;
    std::vector<TInstanceMessageData> received;
};

} // namespace

TEST_F(Channel, DeliversMessagesAndAnswers)
{
    const QString path = u"/pictures/\u4e2d\u6587 shot.png"_s;
    EXPECT_TRUE(WhileServing([&] { return TInstanceChannel::Send(name, {TInstanceMessage::HandOver, 2, path}); }));
    EXPECT_TRUE(WhileServing([&] { return TInstanceChannel::Send(name, {TInstanceMessage::BringToFront, 1, {}}); }));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].Msg, TInstanceMessage::HandOver);
    EXPECT_EQ(received[0].WParam, 2);
    EXPECT_EQ(received[0].Text, path);
    EXPECT_EQ(received[1].Msg, TInstanceMessage::BringToFront);
}

TEST_F(Channel, NobodyListeningOrForeignDataIsRefused)
{
    QTemporaryDir other;
    EXPECT_FALSE(TInstanceChannel::Send(TInstanceChannel::NameFor(other.path()), {}, 500));
    EXPECT_NE(TInstanceChannel::NameFor(other.path()), name);

    // Bytes that are not our frame, and a frame announcing an oversized
    // text, are dropped without an answer.
    const QByteArray frames[] = {
        QByteArray(40, 'x'),
        QByteArray::fromHex("514C5431" "0000040A" "0000000000000001" "7FFFFFFF"),
    };
    for (const QByteArray& frame : frames) {
        const bool answered = WhileServing([&] {
            QLocalSocket s;
            s.connectToServer(name);
            if (!s.waitForConnected(1000))
                return true;
            s.write(frame);
            s.waitForBytesWritten(1000);
            return s.waitForReadyRead(500);
        });
        EXPECT_FALSE(answered);
    }
    EXPECT_TRUE(received.empty());
}

// Frames that arrive together are each answered and delivered; the second
// used to wait for bytes that never came.
TEST_F(Channel, FramesArrivingTogetherAreAllDelivered)
{
    const QByteArray frames = ka::EncodeInstanceFrame({TInstanceMessage::HandOver, 3, u"/a.png"_s})
                              + ka::EncodeInstanceFrame({TInstanceMessage::BringToFront, 1, {}});
    const QByteArray answers = WhileServing([&] {
        QLocalSocket s;
        s.connectToServer(name);
        QByteArray got;
        if (!s.waitForConnected(1000))
            return got;
        s.write(frames);
        while (got.size() < 2 && s.waitForReadyRead(1000))
            got += s.readAll();
        return got;
    });
    EXPECT_EQ(answers, "kk");
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].Text, u"/a.png"_s);
    EXPECT_EQ(received[1].Msg, TInstanceMessage::BringToFront);
}

namespace {

// Environment values for the length of a scope.
class TEnv {
public:
    TEnv(const char* Name, const QByteArray& Value) : FName(Name), FOld(qgetenv(Name)), FHad(qEnvironmentVariableIsSet(Name))
    {
        if (Value.isNull())
            qunsetenv(Name);
        else
            qputenv(Name, Value);
    }
    ~TEnv() { FHad ? void(qputenv(FName, FOld)) : void(qunsetenv(FName)); }

private:
    const char* FName;
    QByteArray FOld;
    bool FHad;
};

mode_t ModeOf(const QString& Path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(Path).constData(), &info) == 0 ? info.st_mode : 0;
}

// A raw connection that says nothing; -1 when it cannot be made.
int IdleConnection(const QString& Name)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray path = QFile::encodeName(Name);
    std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd >= 0 && ::connect(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

// Without a private runtime folder the socket lives in a folder of the
// temporary folder that only this user can enter; a name someone else got
// first (a link, another user's folder) is not used.
TEST(ChannelFolder, OnlyAFolderOfThisUserThatNobodyElseCanEnter)
{
    QTemporaryDir tmp, runtime;
    ASSERT_EQ(::chmod(QFile::encodeName(runtime.path()).constData(), 0777), 0);
    const TEnv openRuntime("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    const TEnv ownTmp("TMPDIR", QFile::encodeName(tmp.path()));
    const QString own = tmp.path() + u"/quillet-%1"_s.arg(getuid());

    const QString name = TInstanceChannel::NameFor(u"/data"_s);
    EXPECT_TRUE(name.startsWith(own + u'/')) << qPrintable(name);
    EXPECT_EQ(ModeOf(own) & 0777, 0700u);

    ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0777), 0); // ours, but left open
    EXPECT_EQ(TInstanceChannel::NameFor(u"/data"_s), name);
    EXPECT_EQ(ModeOf(own) & 0777, 0700u);

    ASSERT_TRUE(QDir(own).removeRecursively());
    ASSERT_TRUE(QDir(tmp.path()).mkdir(u"elsewhere"_s));
    ASSERT_TRUE(QFile::link(tmp.path() + u"/elsewhere"_s, own));
    EXPECT_TRUE(TInstanceChannel::NameFor(u"/data"_s).isEmpty());
    TInstanceChannel server(TInstanceChannel::NameFor(u"/data"_s));
    EXPECT_FALSE(server.Listen());

    if (getuid() == 0) {
        ASSERT_TRUE(QFile::remove(own));
        ASSERT_TRUE(QDir(tmp.path()).mkdir(u"quillet-0"_s));
        ASSERT_EQ(::chown(QFile::encodeName(own).constData(), 65534, 65534), 0);
        ASSERT_EQ(::chmod(QFile::encodeName(own).constData(), 0700), 0);
        EXPECT_TRUE(TInstanceChannel::NameFor(u"/data"_s).isEmpty());
    }
}

// A socket another user listens on hears nothing from us, not even that we
// knocked with a picture.
TEST(ChannelPeer, NothingIsSentToAnotherUsersSocket)
{
    if (getuid() != 0)
        GTEST_SKIP() << "needs root to listen as another user";
    QTemporaryDir dir;
    ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0777), 0);
    const QString name = dir.path() + u"/foreign"_s;
    ASSERT_EQ(::seteuid(65534), 0);
    TInstanceChannel foreign(name);
    const bool listening = foreign.Listen();
    ASSERT_EQ(::seteuid(0), 0);
    ASSERT_TRUE(listening);
    std::vector<TInstanceMessageData> received;
    QObject::connect(&foreign, &TInstanceChannel::MessageReceived,
                     [&](const TInstanceMessageData& m) { received.push_back(m); });
    auto sent = std::async(std::launch::async, [&] {
        return TInstanceChannel::Send(name, {TInstanceMessage::HandOver, 0, u"/home/me/secret.png"_s}, 1500);
    });
    while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_FALSE(sent.get());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_TRUE(received.empty());
}

// Connections that say nothing lose their place after a while, and running
// out of descriptors only pauses the server: later starts still get through.
TEST(ChannelLoad, IdleConnectionsAndFailedAcceptsDoNotCloseTheServer)
{
    QTemporaryDir dir;
    const QString name = TInstanceChannel::NameFor(dir.path());
    TInstanceChannel server(name, nullptr, 300);
    ASSERT_TRUE(server.Listen());
    const auto sendWhileServing = [&] {
        auto sent = std::async(std::launch::async, [&] {
            return TInstanceChannel::Send(name, {TInstanceMessage::BringToFront, 1, {}});
        });
        while (sent.wait_for(std::chrono::milliseconds(0)) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        return sent.get();
    };

    // More idle peers than the server keeps at once.
    std::vector<int> idle;
    for (int i = 0; i < 2 * TInstanceChannel::MaxConnections; ++i)
        if (const int fd = IdleConnection(name); fd >= 0)
            idle.push_back(fd);
    EXPECT_GT(idle.size(), size_t(TInstanceChannel::MaxConnections));
    EXPECT_TRUE(sendWhileServing());

    // No descriptor left for accepting: the server waits, then goes on.
    rlimit old{};
    getrlimit(RLIMIT_NOFILE, &old);
    rlimit tight = old;
    tight.rlim_cur = 16; // far below what is open: every accept fails
    for (int i = 0; i < 8; ++i)
        if (const int fd = IdleConnection(name); fd >= 0)
            idle.push_back(fd);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
    const QDeadlineTimer starved(1000);
    while (!starved.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &old), 0);
    for (const int fd : idle)
        ::close(fd);
    EXPECT_TRUE(sendWhileServing());
}
