#include "editor/ImageEditorForm.h"

#include "app/Global.h"

TfrmImageEditor::TfrmImageEditor(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(AppTitle);
    resize(1024, 720);
}
