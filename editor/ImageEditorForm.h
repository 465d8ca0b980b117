#pragma once
// The main window of the editor.

#include <QtWidgets/QMainWindow>

class TfrmImageEditor : public QMainWindow {
    Q_OBJECT
public:
    explicit TfrmImageEditor(QWidget* parent = nullptr);
};
