#include "platform/KeyState.h"

#include <QtCore/QDeadlineTimer>
#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtCore/QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Sets DISPLAY for the test's duration and restores it afterwards.
class TDisplayOverride {
public:
    explicit TDisplayOverride(const QByteArray& display) : FOld(qgetenv("DISPLAY")), FHadOld(qEnvironmentVariableIsSet("DISPLAY"))
    {
        if (display.isEmpty())
            qunsetenv("DISPLAY");
        else
            qputenv("DISPLAY", display);
    }
    ~TDisplayOverride()
    {
        if (FHadOld)
            qputenv("DISPLAY", FOld);
        else
            qunsetenv("DISPLAY");
    }

private:
    QByteArray FOld;
    bool FHadOld;
};

// A private X server for the test; tells its display number on stdout.
class TXvfb {
public:
    bool Start()
    {
        // Its log is not read, and an unread pipe could fill and stall it.
        FServer.setStandardErrorFile(QProcess::nullDevice());
        // -noreset: the server would otherwise reset, releasing every key,
        // whenever its last client left, such as xdotool after a key press.
        FServer.start(u"Xvfb"_s, {u"-displayfd"_s, u"1"_s, u"-nolisten"_s, u"tcp"_s, u"-noreset"_s});
        if (!FServer.waitForStarted(10000))
            return false;
        while (!FServer.canReadLine())
            if (!FServer.waitForReadyRead(10000))
                return false;
        FDisplay = ':' + FServer.readLine().trimmed();
        return FDisplay.size() > 1;
    }
    ~TXvfb()
    {
        FServer.terminate();
        FServer.waitForFinished(5000);
    }
    QByteArray Display() const { return FDisplay; }

private:
    QProcess FServer;
    QByteArray FDisplay;
};

bool Xdotool(const QString& action, const QString& key)
{
    return QProcess::execute(u"xdotool"_s, {action, key}) == 0;
}

bool AnyModifierDown()
{
    return ka::CtrlDown() || ka::ShiftDown() || ka::AltDown();
}

// Polls until Condition holds; false when it never did.
template <typename F> bool Eventually(F Condition)
{
    const QDeadlineTimer deadline(10000);
    while (!Condition()) {
        if (deadline.hasExpired())
            return false;
        QThread::msleep(10);
    }
    return true;
}

} // namespace

TEST(KeyState, NothingIsDownWithoutADisplay)
{
    TDisplayOverride none({});
    EXPECT_FALSE(ka::CtrlDown());
    EXPECT_FALSE(ka::ShiftDown());
    EXPECT_FALSE(ka::AltDown());
}

TEST(KeyState, SeesTheLeftAndRightKeysOfARealServer)
{
    if (QStandardPaths::findExecutable(u"Xvfb"_s).isEmpty() || QStandardPaths::findExecutable(u"xdotool"_s).isEmpty())
        GTEST_SKIP() << "needs Xvfb and xdotool";
    TXvfb server;
    ASSERT_TRUE(server.Start());
    TDisplayOverride display(server.Display());

    // Keycodes of Xvfb's default keymap: by symbol name xdotool would press
    // the left key together with the right one.
    const struct {
        QString key;
        bool ctrl, shift, alt;
    } cases[] = {
        {u"37"_s, true, false, false},  // left Ctrl
        {u"105"_s, true, false, false}, // right Ctrl
        {u"50"_s, false, true, false},  // left Shift
        {u"62"_s, false, true, false},  // right Shift
        {u"64"_s, false, false, true},  // left Alt
        {u"108"_s, false, false, true}, // right Alt
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Xdotool(u"keydown"_s, c.key));
        ASSERT_TRUE(Eventually(AnyModifierDown)) << c.key.toStdString();
        EXPECT_EQ(ka::CtrlDown(), c.ctrl) << c.key.toStdString();
        EXPECT_EQ(ka::ShiftDown(), c.shift) << c.key.toStdString();
        EXPECT_EQ(ka::AltDown(), c.alt) << c.key.toStdString();
        ASSERT_TRUE(Xdotool(u"keyup"_s, c.key));
        EXPECT_TRUE(Eventually([] { return !AnyModifierDown(); })) << c.key.toStdString();
    }
}
