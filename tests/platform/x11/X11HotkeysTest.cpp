// Global hot keys against a real X server (run on a private Xvfb): real key
// grabs, other clients holding keys, lock keys, held keys and a keyboard
// mapping that changes under the program.

#include "platform/X11Hotkeys.h"
#include "tests/platform/x11/MoveKey.h"
#include "platform/XcbKeyboard.h"
#include "settings/Hotkeys.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryDir>
#include <QtCore/QThread>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

struct TConnectionCloser {
    void operator()(xcb_connection_t* c) const { xcb_disconnect(c); }
};
using TConnection = std::unique_ptr<xcb_connection_t, TConnectionCloser>;

TConnection Connect()
{
    return TConnection(xcb_connect(nullptr, nullptr));
}

void Xdotool(const QStringList& Args)
{
    ASSERT_EQ(QProcess::execute(u"xdotool"_s, Args), 0) << Args.join(u' ').toStdString();
}

class X11Hotkeys : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(qEnvironmentVariableIsEmpty("DISPLAY")) << "run on an X display";
        ASSERT_FALSE(xcb_connection_has_error(ours.get()));
        service = std::make_unique<ka::TX11Hotkeys>(ours.get());
        keys = std::make_unique<THotkeys>(dir.path() + u"/Hotkey.db"_s, *service);
        keys->OnCapture = [this](int Row) { captured.push_back(Row); };
    }
    void TearDown() override
    {
        keys.reset();
        service.reset();
    }
    // Feeds our connection's events to the hot keys until Count captures
    // arrived, then a little longer so that extra ones would be seen.
    void Pump(std::size_t Count)
    {
        xcb_flush(ours.get());
        QElapsedTimer waited;
        waited.start();
        qint64 settleFrom = -1;
        while (waited.elapsed() < 5000 && (settleFrom < 0 || waited.elapsed() - settleFrom < 300)) {
            if (xcb_generic_event_t* e = xcb_poll_for_event(ours.get())) {
                service->HandleEvent(e);
                std::free(e);
                continue;
            }
            if (settleFrom < 0 && captured.size() >= Count)
                settleFrom = waited.elapsed();
            QThread::msleep(10);
        }
    }

    QTemporaryDir dir;
    TConnection ours = Connect();
    std::unique_ptr<ka::TX11Hotkeys> service;
    std::unique_ptr<THotkeys> keys;
    std::vector<int> captured;
};

} // namespace

TEST_F(X11Hotkeys, PressReachesItsCaptureWithAnyLockAndOnceWhileHeld)
{
    keys->InitHotkeys(CaptureHotkeyDefaults);
    for (int row = 5; row <= 8; ++row)
        EXPECT_TRUE(keys->Enabled(row)) << row;

    Xdotool({u"key"_s, u"ctrl+shift+f"_s});
    Pump(1);
    Xdotool({u"key"_s, u"Num_Lock"_s, u"ctrl+shift+s"_s, u"Caps_Lock"_s, u"ctrl+shift+a"_s});
    Pump(3);
    Xdotool({u"key"_s, u"Num_Lock"_s, u"Caps_Lock"_s});
    EXPECT_EQ(captured, (std::vector<int>{8, 5, 7}));

    // Held for a second, the key repeats at the server: one capture.
    captured.clear();
    Xdotool({u"keydown"_s, u"ctrl+shift+m"_s, u"sleep"_s, u"1"_s, u"keyup"_s, u"ctrl+shift+m"_s});
    Pump(1);
    EXPECT_EQ(captured, std::vector<int>{6});

    // Without the modifiers, or switched off: nothing.
    captured.clear();
    keys->SetHotkeyEnabled(8, false);
    Xdotool({u"key"_s, u"ctrl+shift+f"_s, u"ctrl+s"_s});
    Pump(1);
    EXPECT_TRUE(captured.empty());
}

TEST_F(X11Hotkeys, CombinationHeldByAnotherClientLeavesTheRowOff)
{
    TConnection other = Connect();
    const xcb_keysym_t m = 'm';
    const auto keycodes = ka::KeycodesOf(other.get(), std::span(&m, 1));
    ASSERT_FALSE(keycodes.empty());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other.get())).data->root;
    ASSERT_EQ(xcb_request_check(other.get(), xcb_grab_key_checked(other.get(), 1, root,
                                                                  XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT,
                                                                  keycodes[0], XCB_GRAB_MODE_ASYNC,
                                                                  XCB_GRAB_MODE_ASYNC)),
              nullptr);

    keys->InitHotkeys(CaptureHotkeyDefaults);
    EXPECT_FALSE(keys->Enabled(6));
    EXPECT_TRUE(keys->Enabled(5));
    EXPECT_FALSE(keys->SetHotkeyEnabled(6, true));
    // A new key the other client holds: the old key still works.
    EXPECT_EQ(keys->SetHotkeyKey(5, u'm'), THotkeyKeyChange::Refused);
    Xdotool({u"key"_s, u"ctrl+shift+s"_s});
    Pump(1);
    EXPECT_EQ(captured, std::vector<int>{5});

    other.reset(); // its grabs end with it
    EXPECT_TRUE(keys->SetHotkeyEnabled(6, true));
}

TEST_F(X11Hotkeys, KeysAreGrabbedAgainWhenTheMappingChanges)
{
    keys->InitHotkeys(CaptureHotkeyDefaults);
    // Another client puts "f" on a keycode that produced nothing.
    TConnection other = Connect();
    ASSERT_TRUE(MoveLetterKey(other.get(), 'f'));
    Pump(0); // the mapping news arrive

    Xdotool({u"key"_s, u"ctrl+shift+f"_s});
    Pump(1);
    EXPECT_EQ(captured, std::vector<int>{8});
}

// The capture overlay takes the keyboard while a hot key is still held: the
// key's release goes to the overlay's window, and the next press is a new
// press, not a repeat.
TEST_F(X11Hotkeys, ReleaseToAnotherWindowEndsTheHeldKey)
{
    keys->InitHotkeys(CaptureHotkeyDefaults);
    xcb_connection_t* c = ours.get();
    xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t grabber = xcb_generate_id(c);
    const std::uint32_t bypass = 1;
    xcb_create_window(c, XCB_COPY_FROM_PARENT, grabber, screen->root, 0, 0, 10, 10, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      screen->root_visual, XCB_CW_OVERRIDE_REDIRECT, &bypass);
    xcb_map_window(c, grabber);
    xcb_flush(c);
    QThread::msleep(200);

    Xdotool({u"keydown"_s, u"ctrl+shift+s"_s});
    Pump(1);
    ka::TXcbReply<xcb_grab_keyboard_reply_t> grab(
        xcb_grab_keyboard_reply(c,
                                xcb_grab_keyboard(c, 0, grabber, XCB_CURRENT_TIME, XCB_GRAB_MODE_ASYNC,
                                                  XCB_GRAB_MODE_ASYNC),
                                nullptr),
        &std::free);
    ASSERT_TRUE(grab && grab->status == XCB_GRAB_STATUS_SUCCESS);
    Xdotool({u"keyup"_s, u"ctrl+shift+s"_s});
    Pump(1);
    xcb_ungrab_keyboard(c, XCB_CURRENT_TIME);
    xcb_flush(c);
    Xdotool({u"key"_s, u"ctrl+shift+s"_s});
    Pump(2);
    EXPECT_EQ(captured, (std::vector<int>{5, 5}));
}
