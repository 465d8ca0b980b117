// Shared main of the test programs: no test reads or writes the real user
// folders, and nothing needs a display (the offscreen platform).

#include <QtCore/QDir>
#include <QtCore/QTemporaryDir>
#ifdef QUILLET_TEST_WIDGETS
#include <QtWidgets/QApplication>
using TTestApplication = QApplication;
#else
#include <QtGui/QGuiApplication>
using TTestApplication = QGuiApplication;
#endif

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    QTemporaryDir home;
    if (!home.isValid())
        return 2;
    QDir().mkpath(home.filePath(QStringLiteral("home")));
    qputenv("HOME", home.filePath(QStringLiteral("home")).toUtf8());
    qputenv("XDG_DATA_HOME", home.filePath(QStringLiteral("data")).toUtf8());
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toUtf8());
    qputenv("XDG_CACHE_HOME", home.filePath(QStringLiteral("cache")).toUtf8());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    TTestApplication app(argc, argv); // clipboard, fonts and QPainter text need one
    testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
