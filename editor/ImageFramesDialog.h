#pragma once
// The frame dialog: up to three value rows with their colours and, for the
// band frames, a texture for the outline. Every change previews through the
// given callback; OK keeps the values in the frame settings row.

#include "editor/FrameDialogSpec.h"

#include <QtWidgets/QDialog>

#include <array>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QSlider;
class QToolButton;
class TRow;

class TImageFramesDialog : public QDialog {
public:
    // Preview gets the values and the texture file (empty when the outline
    // is drawn in its colour).
    using TPreview = std::function<void(const ka::TFrameDialogValues&, const QString&)>;
    // Settings is the configuration's frame settings row (may be null).
    // Start, when given, replaces the kept values (the pattern frames keep
    // theirs in their own table).
    TImageFramesDialog(const ka::TFrameDialogSpec& Spec, TRow* Settings, TPreview Preview, QWidget* Parent = nullptr,
                       std::optional<ka::TFrameDialogValues> Start = std::nullopt);

    ka::TFrameDialogValues Values() const { return FValues; }
    // The texture file the preview uses: empty unless the texture option is
    // on and the file exists.
    QString TextureFile() const;
    // Sets a row's value as the slider does when released.
    void SetValue(int Row, int Value);
    void SetTexture(bool On, const QString& FileName);
    // Sets a row's shaded edge as its box and width list do.
    void SetStereo(int Row, bool On, int Width);

    void accept() override;

private:
    void BuildRow(class QGridLayout& Grid, int Row);
    void BuildStereo(QGridLayout& Grid, int Row);
    void BuildTextureRow(QGridLayout& Grid, int Row);
    void ShowValue(int Row);
    void ShowTextureState();
    void ChooseTexture();
    void RunPreview();

    ka::TFrameDialogSpec FSpec;
    TRow* FSettings;
    TPreview FPreview;
    ka::TFrameDialogValues FValues;
    std::array<QSlider*, 3> FSliders{};
    std::array<QLabel*, 3> FValueLabels{};
    std::array<QToolButton*, 3> FColorButtons{};
    std::array<QCheckBox*, 3> FStereoBoxes{};
    std::array<QComboBox*, 3> FStereoWidths{};
    QCheckBox* chkOption1 = nullptr;
    QLineEdit* editFile = nullptr;
    QToolButton* btnFile = nullptr;
    QLabel* lblTextureMissing = nullptr;
};
