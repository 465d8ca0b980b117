/*
 * Tests session detection from environment variables, the desktop grab's report when there is no
 * display, cutting an area out of a desktop grab, finding the focused window in a sway layout tree
 * given as JSON, and the trigger text sent to the shortcut portal. TSessionEnvironment sets
 * WAYLAND_DISPLAY, XDG_SESSION_TYPE and DISPLAY for one case and restores them when it leaves
 * scope.
 */
#include "platform/DisplaySession.h"
#include "platform/PortalHotkeys.h"
#include "platform/ScreenGrab.h"
#include "platform/SwayIpc.h"

#include <gtest/gtest.h>

#include <optional>

using namespace Qt::StringLiterals;

namespace {

// Sets the session's variables for one case and puts the old ones back.
class TSessionEnvironment {
public:
    // Each variable's old state is saved before it is changed; a null value unsets the variable.
    TSessionEnvironment(const char* Wayland, const char* SessionType, const char* Display)
    {
        Set("WAYLAND_DISPLAY", Wayland);
        Set("XDG_SESSION_TYPE", SessionType);
        Set("DISPLAY", Display);
    }
    ~TSessionEnvironment()
    {
        // Every saved variable is put back, and those that were unset before are unset again.
        for (const auto& [Name, Value] : FKept)
            Value ? qputenv(Name, *Value) : qunsetenv(Name);
    }

private:
    void Set(const char* Name, const char* Value)
    {
        // qgetenv alone cannot tell an unset variable from an empty one, so whether it was set is
        // kept separately.
        FKept.push_back({Name, qEnvironmentVariableIsSet(Name) ? std::optional(qgetenv(Name)) : std::nullopt});
        Value ? qputenv(Name, Value) : qunsetenv(Name);
    }
    std::vector<std::pair<const char*, std::optional<QByteArray>>> FKept;
};

} // namespace

TEST(DisplaySession, WaylandWinsOverXWaylandAndTheSessionTypeCounts)
{
    using enum ka::TDisplaySession;
    struct TCase {
        const char *Wayland, *SessionType, *Display;
        ka::TDisplaySession Expected;
    };
    // As the table shows, a non-empty WAYLAND_DISPLAY means Wayland even beside an X display, the
    // session type wayland counts with a capital W too, x11 or a non-empty DISPLAY means X11, and
    // empty strings count as absent.
    const TCase Cases[] = {
        {"wayland-0", nullptr, nullptr, dsWayland},
        {"wayland-0", "wayland", ":0", dsWayland}, // XWayland beside it
        {nullptr, "wayland", ":0", dsWayland},
        {nullptr, "Wayland", nullptr, dsWayland},
        {nullptr, "x11", ":0", dsX11},
        {nullptr, nullptr, ":1", dsX11},
        {"", "tty", "", dsNone},
        {nullptr, nullptr, nullptr, dsNone},
    };
    for (const TCase& C : Cases) {
        // Declared inside the loop, so each case's variables are restored before the next case
        // sets its own.
        const TSessionEnvironment Environment(C.Wayland, C.SessionType, C.Display);
        EXPECT_EQ(ka::CurrentDisplaySession(), C.Expected)
            << (C.Wayland ? C.Wayland : "-") << " " << (C.SessionType ? C.SessionType : "-") << " "
            << (C.Display ? C.Display : "-");
    }
}

TEST(DisplaySession, WithoutAnyDisplayTheGrabSaysSo)
{
    const TSessionEnvironment Environment(nullptr, nullptr, nullptr);
    const ka::TScreenGrab Grab = ka::GrabDesktop(false);
    EXPECT_TRUE(Grab.Image.isNull());
    EXPECT_TRUE(Grab.Failure.contains(u"no display"_s)) << Grab.Failure.toStdString();
}

TEST(ScreenGrab, AreaIsCutFromTheDesktopAtItsOrigin)
{
    ka::TScreenGrab Desktop;
    Desktop.Image = QImage(40, 30, QImage::Format_RGB32);
    Desktop.Image.fill(Qt::red);
    // The blue pixel at image (15, 12) is desktop point (5, 12), because the image starts at x =
    // -10.
    Desktop.Image.setPixel(15, 12, qRgb(0, 0, 255));
    Desktop.Origin = QPoint(-10, 0); // an output left of the primary one
    // The 100-wide area is clipped at the desktop's right edge, x = 30, leaving 30 - 5 = 25
    // columns; the blue pixel lands at the cut's (0, 0).
    const ka::TScreenGrab Cut = ka::CutScreenArea(Desktop, QRect(5, 12, 100, 4));
    EXPECT_EQ(Cut.Origin, QPoint(5, 12));
    EXPECT_EQ(Cut.Image.size(), QSize(25, 4));
    EXPECT_EQ(Cut.Image.pixel(0, 0), qRgb(0, 0, 255));
    // An area wholly outside the desktop gives a null image and a failure message.
    const ka::TScreenGrab Outside = ka::CutScreenArea(Desktop, QRect(100, 0, 5, 5));
    EXPECT_TRUE(Outside.Image.isNull());
    EXPECT_FALSE(Outside.Failure.isEmpty());
}

TEST(SwayIpc, FocusedWindowIsFoundAmongTiledAndFloatingOnes)
{
    const QByteArray Tiled = R"({"type":"root","nodes":[{"type":"output","nodes":[{"type":"workspace",
        "nodes":[{"type":"con","focused":false,"rect":{"x":0,"y":0,"width":320,"height":480},"nodes":[]},
                 {"type":"con","focused":true,"rect":{"x":320,"y":0,"width":320,"height":480},"nodes":[]}],
        "floating_nodes":[]}]}]})";
    // Of two tiled windows, the one marked focused gives its rect.
    EXPECT_EQ(ka::FocusedWindowInTree(Tiled), QRect(320, 0, 320, 480));
    const QByteArray Floating = R"({"type":"root","nodes":[{"type":"workspace","nodes":[],"floating_nodes":[
        {"type":"floating_con","focused":true,"rect":{"x":10,"y":20,"width":30,"height":40},"nodes":[]}]}]})";
    EXPECT_EQ(ka::FocusedWindowInTree(Floating), QRect(10, 20, 30, 40));
}

TEST(SwayIpc, NoWindowFocusedOrNoTreeGivesNothing)
{
    // An empty workspace has the focus: it is not a window.
    const QByteArray Workspace = R"({"type":"root","nodes":[{"type":"workspace","focused":true,
        "rect":{"x":0,"y":0,"width":640,"height":480},"nodes":[],"floating_nodes":[]}]})";
    EXPECT_FALSE(ka::FocusedWindowInTree(Workspace));
    EXPECT_FALSE(ka::FocusedWindowInTree("not json"));
    // A focused node of zero width is not taken as a window.
    EXPECT_FALSE(ka::FocusedWindowInTree(R"({"type":"con","focused":true,"rect":{"width":0,"height":5}})"));
    // A tree nested past any real desktop is not walked to its end.
    QByteArray Deep = R"({"type":"con","focused":true,"rect":{"x":0,"y":0,"width":5,"height":5}})";
    // Wraps the focused node in 200 levels of containers.
    for (int i = 0; i < 200; ++i)
        Deep = R"({"type":"con","nodes":[)" + Deep + "]}";
    EXPECT_FALSE(ka::FocusedWindowInTree(Deep));
}

TEST(PortalHotkeys, TriggersAreWrittenTheWayThePortalReadsThem)
{
    // Modifiers are written in capitals in the order CTRL, SHIFT, ALT, LOGO, the Win flag becomes
    // LOGO, and a letter key is lower-cased.
    EXPECT_EQ(ka::PortalTrigger(ka::HotkeyCtrl | ka::HotkeyShift, 'S'), u"CTRL+SHIFT+s"_s);
    EXPECT_EQ(ka::PortalTrigger(ka::HotkeyAlt | ka::HotkeyWin, '5'), u"ALT+LOGO+5"_s);
}
