#include "gallery/GalleryFolderDialog.h"

#include "dialogs/KaDialogs.h"
#include "gallery/GalleryCliparts.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryTexts.h"

#include <QtCore/QDir>
#include <QtCore/QStandardPaths>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// A folder named after the gallery in the user's pictures folder (or home
// folder, when there is none).
QString ProposedFolder()
{
    QString base = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QDir::homePath();
    return gallery::WithSlash(base) + LangText(gtx::MyGallery) + u'/';
}

} // namespace

TfrmInitGalleryDir::TfrmInitGalleryDir(const QString& DataDir, const QString& AppDir, QWidget* Parent)
    : QDialog(Parent), FClipartsDir(gallery::ClipartsFolder(DataDir))
{
    setWindowTitle(LangText(gtx::MyGallery));
    editPath = new QLineEdit(this);
    editPath->setReadOnly(true);
    editPath->setMinimumWidth(360);
    btnSelectPath = new QPushButton(LangText(gtx::Change), this);
    btnOk = new QPushButton(LangText(gtx::Ok), this);
    btnCancel = new QPushButton(LangText(gtx::Cancel), this);
    btnOk->setDefault(true);

    auto* pathRow = new QHBoxLayout;
    pathRow->addWidget(editPath, 1);
    pathRow->addWidget(btnSelectPath);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(LangText(gtx::SetGalleryFolder, true), this));
    layout->addLayout(pathRow);
    layout->addLayout(buttons);

    connect(btnSelectPath, &QPushButton::clicked, this, &TfrmInitGalleryDir::btnSelectPathClick);
    connect(btnOk, &QPushButton::clicked, this, &TfrmInitGalleryDir::btnOkClick);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

    // The clip-art set is ready before the first gallery is made; a pack
    // that is damaged or refused leaves the gallery without it.
    if (const ka::TPackResult unpacked = gallery::UnpackCliparts(AppDir, DataDir, ClipartCategoryNames());
        !unpacked.Ok())
        qWarning("quillet: %s", qUtf8Printable(unpacked.Error));
    SetPath(ProposedFolder());
}

void TfrmInitGalleryDir::SetPath(const QString& Path)
{
    editPath->setText(gallery::WithSlash(Path));
}

void TfrmInitGalleryDir::btnSelectPathClick()
{
    if (const QString chosen = ka::BrowseFolder(this, LangText(gtx::ChooseFolder, true)); !chosen.isEmpty())
        SetPath(chosen);
}

void TfrmInitGalleryDir::btnOkClick()
{
    const QString path = editPath->text();
    if (path.isEmpty()) {
        ka::ShowInfo(LangText(gtx::SetGalleryFolder) + u'.');
        return;
    }
    // Made now rather than when the gallery first opens, so that a folder
    // that cannot be made is chosen again here.
    if (!QDir().mkpath(path) || !QFileInfo(path).isWritable()) {
        ka::ShowInfo(LangText(gtx::FolderNotWritable) + QStringLiteral("\n\"") + path + u'"');
        return;
    }
    FGalleryFolder = path;
    accept();
}
