#pragma once
// TfrmOption, the options dialog: what the editor opens at start, what the
// mouse wheel does over the picture, the JPG options question, fitting
// opened pictures to the window, and the four capture hot keys. The start
// choice and the hot keys act at once; the rest is written to the
// configuration when the dialog closes, however it closes.

#include <QtWidgets/QDialog>

#include <functional>
#include <optional>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class THotkeys;

class TfrmOption : public QDialog {
    Q_OBJECT
public:
    struct THost {
        // A picture file the user chooses with the editor's open dialog.
        std::function<std::optional<QString>()> ChoosePicture;
        std::function<void(const QString& Text)> Inform;
    };
    TfrmOption(THotkeys& Hotkeys, THost Host, QWidget* Parent = nullptr);

    void done(int Result) override;

    QTabWidget* Tabs = nullptr;
    QRadioButton* rdoCreateNewImage = nullptr;
    QRadioButton* rdoOpenLastImage = nullptr;
    QRadioButton* rdoOpenDefaultImage = nullptr;
    QLineEdit* editDefaultImagePath = nullptr;
    QPushButton* btnSelectDefaultImage = nullptr;
    QRadioButton* rdoAutoSelect = nullptr;
    QRadioButton* rdoScrollingImage = nullptr;
    QRadioButton* rdoScalingImage = nullptr;
    QCheckBox* chkNotUseJpgOption = nullptr;
    QCheckBox* chkAutoFitWindow = nullptr;
    // Rows 5 to 8 of the hot-key table, in that order.
    QCheckBox* chkHotKey[4] = {};
    QLineEdit* editHotKey[4] = {};

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget* CreateStartTab();
    QWidget* CreateGeneralTab();
    QWidget* CreateCaptureTab();
    // The capture commands from Row on; the next free row.
    int AddCaptureCommands(QWidget* Page, class QGridLayout* Grid, int Row);
    void ShowSettings();
    void StartChoiceChanged();
    void SelectDefaultImage();
    void HotkeySwitched(int Index, bool Checked);
    void HotkeyTyped(int Index, QChar Typed);

    THotkeys& FHotkeys;
    THost FHost;
    bool FPending = false; // while the controls are filled, changes are not acted on
};
