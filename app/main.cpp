#include "settings/Global.h"
#include "settings/HandOver.h"
#include "settings/LangText.h"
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
        QString Refused;
        const QStringList Args = CommandLineArguments(argc, argv, Refused);
        if (!Refused.isEmpty())
            QMessageBox::information(&editor, AppTitle, LangText(0, 9800).arg(Refused));
        editor.OpenFirstPicture(Args);
        return QApplication::exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillet: %s\n", e.what());
        QMessageBox::critical(nullptr, AppTitle, QString::fromLocal8Bit(e.what()));
        return 1;
    }
}
