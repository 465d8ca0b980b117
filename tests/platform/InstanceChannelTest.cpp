#include "platform/InstanceChannel.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QLocalSocket>

#include <gtest/gtest.h>

#include <future>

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
