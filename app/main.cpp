#include "app/Global.h"
#include "editor/ImageEditorForm.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

#include <cstdio>

int main(int argc, char* argv[])
{
    // The application object opens the display connection but no window, so
    // a second start still ends without showing anything.
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("quillet"));
    try {
        InitGlobals(QStringLiteral("QuilletFre"), QString());
        if (ActivateRunningInstance(TitleSuffix()))
            return 0;
        TfrmImageEditor editor;
        editor.showMaximized();
        editor.OpenFirstPicture(QApplication::arguments().mid(1));
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillet: %s\n", e.what());
        QMessageBox::critical(nullptr, AppTitle, QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
