#pragma once
// The dialog that asks where the gallery lives, shown when the gallery is
// opened while no gallery folder is set. Creating it also unpacks the
// program's clip-art set into the data folder, once.

#include <QtWidgets/QDialog>

class QLineEdit;
class QPushButton;

class TfrmInitGalleryDir : public QDialog {
    Q_OBJECT
public:
    TfrmInitGalleryDir(const QString& DataDir, const QString& AppDir, QWidget* Parent = nullptr);

    // The chosen folder with a trailing "/", once the dialog was accepted.
    QString GalleryFolder() const { return FGalleryFolder; }
    // Puts Path in the path box, as choosing it with "Change..." does.
    void SetPath(const QString& Path);

private:
    void btnSelectPathClick();
    void btnOkClick();

    QString FClipartsDir;
    QString FGalleryFolder;
    QLineEdit* editPath = nullptr;
    QPushButton* btnSelectPath = nullptr;
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
};
