#pragma once
// TfrmJpgOption: the quality of a JPEG save, with the file size the
// picture would have, estimated a moment after the dialog shows and after
// each change of the quality.

#include "editor/PictureFilesHost.h"

#include <QtCore/QTimer>
#include <QtWidgets/QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

class TfrmJpgOption : public QDialog {
    Q_OBJECT
public:
    static constexpr int EstimateDelayMs = 200;

    // Quality 1..10 to start with.
    TfrmJpgOption(const TImageDraw& Document, int Quality, QWidget* Parent = nullptr);

    TJpgChoice Choice() const;
    // The estimate for the chosen quality, now.
    void EstimateSize();

    QComboBox* cbQuality = nullptr;
    QLabel* lblSize = nullptr;
    QCheckBox* chkSameOnNext = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;
    QTimer Timer1;

protected:
    void showEvent(QShowEvent* Event) override;

private:
    const TImageDraw& FDocument;
};
