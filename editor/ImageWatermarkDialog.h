#pragma once
// TfrmImageWatermark: the watermark's picture, transparent colour, opacity,
// angle and placement (one copy at a corner or the centre with margins in
// per cent, or tiled with gaps in pixels). Every change is reported at once
// so the picture shows it; margins, gaps and the placement kind are stored
// as soon as they are edited, the rest on OK.
//
// Stored in ConfigDT row 3: cell 0 enabled, 2 placement kind (0 one copy,
// 1 tiled), 3 location (0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right, 4 centre), 4 and 5 margins, 6 and 7 gaps, 8 angle
// (0 to 359), 9 opacity (0 to 255), 11 the picture file (escaped), 12 use a
// transparent colour, 13 that colour (a table colour).

#include <QtCore/QString>
#include <QtWidgets/QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class TRow;

struct TWatermarkSettings {
    bool Enabled = false;
    QString FileName;
    int LocationType = 0;
    int Location = 0;
    int ED1 = 0, ED2 = 0; // margins in per cent
    int SD1 = 0, SD2 = 0; // gaps in pixels
    int Angle = 0;        // -90 to 90 in the dialog
    int Opacity = 77;
    bool UseTC = false;
    int TC = 0xFFFFFF; // a table colour
};

// The settings of a configuration row, kept within the dialog's ranges
// whatever the row holds.
TWatermarkSettings ReadWatermarkSettings(const TRow& Row);

class TfrmImageWatermark : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImageWatermark(TRow& Settings, QWidget* Parent = nullptr);
    ~TfrmImageWatermark() override;

    TWatermarkSettings Current() const;
    // Takes a picture file after checking it; false (with a message) when
    // it is unreadable or too large for a watermark.
    bool TakePicture(const QString& FileName);

    // Shows a message while the dialog stays; an information box unless replaced.
    std::function<void(const QString&)> OnMessage;

    QCheckBox* chkEnable = nullptr;
    QLineEdit* editFile = nullptr;
    QPushButton* btnBrowse = nullptr;
    QCheckBox* chkUseTC = nullptr;
    QPushButton* btnTC = nullptr;
    QSlider* sliderOpacity = nullptr;
    QLabel* lblOpacity = nullptr;
    QSlider* sliderAngle = nullptr;
    QLabel* lblAngle = nullptr;
    QRadioButton* rbSingle = nullptr;
    QRadioButton* rbTiled = nullptr;
    QComboBox* cbLocation = nullptr;
    QSpinBox* editED1 = nullptr;
    QSpinBox* editED2 = nullptr;
    QSpinBox* editSD1 = nullptr;
    QSpinBox* editSD2 = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;

Q_SIGNALS:
    void SettingsChanged(const TWatermarkSettings& Settings);

public Q_SLOTS:
    void accept() override;

private:
    void BuildControls();
    void Load(const TWatermarkSettings& S);
    void Changed();
    void StorePlacement();
    void ShowLabels();

    TRow& FSettings;
    int FTC = 0xFFFFFF;
    bool FLoading = false;
};
