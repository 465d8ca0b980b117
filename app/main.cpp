#include "app/Global.h"
#include "editor/ImageEditorForm.h"

#include <QtWidgets/QApplication>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Quillet"));
    QApplication::setApplicationDisplayName(AppTitle);

    TfrmImageEditor editor;
    editor.show();
    return QApplication::exec();
}
