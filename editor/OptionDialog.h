#pragma once
// TfrmOption, the options dialog: what the editor opens at start, what the
// mouse wheel does over the picture, the JPG options question, fitting
// opened pictures to the window, the capture hot keys and the capture
// options the tray menu offers too (output, gallery format, cursor) with the
// delay before a capture. The start choice and the capture page act at once;
// the rest is written to the configuration when the dialog closes, however
// it closes.

#include <QtWidgets/QDialog>

#include <functional>
#include <optional>
#include <vector>

class QCheckBox;
class QComboBox;
class QSpinBox;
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
        // Whether the gallery outputs can be chosen.
        std::function<bool()> GalleryExists;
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
    // One per capture kind with a hot key, in the order of CaptureKinds().
    std::vector<QCheckBox*> chkHotKey;
    std::vector<QLineEdit*> editHotKey;
    QComboBox* cmbCaptureOutput = nullptr;
    QComboBox* cmbCaptureFormat = nullptr;
    QCheckBox* chkCaptureCursor = nullptr;
    QSpinBox* spnCaptureDelay = nullptr;

protected:
    bool eventFilter(QObject* Watched, QEvent* Event) override;

private:
    QWidget* CreateStartTab();
    QWidget* CreateGeneralTab();
    QWidget* CreateCaptureTab();
    QWidget* CreateCaptureOptions(QWidget* Parent);
    // The capture commands from Row on; the next free row.
    int AddCaptureCommands(QWidget* Page, class QGridLayout* Grid, int Row);
    void ShowSettings();
    void StartChoiceChanged();
    void SelectDefaultImage();
    void HotkeySwitched(int Index, bool Checked);
    void HotkeyTyped(int Index, QChar Typed);

    THotkeys& FHotkeys;
    std::vector<int> FHotkeyRows; // the hot-key row of each chkHotKey
    THost FHost;
    bool FPending = false; // while the controls are filled, changes are not acted on
};
