#pragma once
// The notice shown when closing the window keeps the program running in the
// notification area, until the user ticks that it need not come again.

#include <QtWidgets/QDialog>

class QCheckBox;

class TfrmRemindConfirm : public QDialog {
    Q_OBJECT
public:
    explicit TfrmRemindConfirm(QWidget* Parent);
    bool NotAgain() const;

    // Shows the notice unless the user asked not to see it again, and keeps
    // the answer in the configuration.
    static void RemindIfWanted(QWidget* Parent);

private:
    QCheckBox* chkNotRemind = nullptr;
};
