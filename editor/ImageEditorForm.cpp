#include "editor/ImageEditorForm.h"

#include "app/Global.h"
#include "app/HandOver.h"
#include "platform/InstanceChannel.h"

#include <QtCore/QDir>

using namespace Qt::StringLiterals;

TfrmImageEditor::TfrmImageEditor(QWidget* parent) : QMainWindow(parent)
{
    resize(1024, 720);
    CreateTables();
    SetPictureCaption(tr("Untitled"));
    RegisterMainWindow();
}

TfrmImageEditor::~TfrmImageEditor()
{
    SaveTables();
}

void TfrmImageEditor::CreateTables()
{
    ApplyConfigDefaults(*ConfigDT, AppDir, QDir::homePath() + u'/');
    FPresets = CreatePresetTables(DataDir, LanguageDefaults());
    FCatalogues = CreateCatalogues(AppDir + u"Media/"_s);
}

// Settings and the tables the user can change are written back on the way
// out, each only when it changed. A failure must not lose the others.
void TfrmImageEditor::SaveTables() noexcept
{
    const auto save = [](const char* what, auto&& write) {
        try {
            write();
        } catch (const std::exception& e) {
            qWarning("quillet: cannot save the %s: %s", what, e.what());
        }
    };
    save("configuration", [] { ConfigDT->Save(false); });
    save("tool settings", [this] { SavePresetTables(FPresets); });
}

// "<picture> - <program title>": a second start recognises us by the part
// after the picture's name.
void TfrmImageEditor::SetPictureCaption(const QString& PictureName)
{
    setWindowTitle(PictureName + u' ' + TitleSuffix());
}

// Last step of creation: listen for later starts and sibling programs, and
// leave our window id where they look for it.
void TfrmImageEditor::RegisterMainWindow()
{
    FInstanceChannel = new ka::TInstanceChannel(InstanceChannelName(), this);
    connect(FInstanceChannel, &ka::TInstanceChannel::MessageReceived, this,
            &TfrmImageEditor::HandleInstanceMessage);
    if (!FInstanceChannel->Listen())
        qWarning("quillet: cannot listen for other starts of the program");

    MainHandle = winId();
    if (AppShareRow && AppShareRow->ItemCount() > ShareCellGallery)
        GalleryDir = AppShareRow->Items(ShareCellGallery).Text();
    SetShareCell(AppKey, ShareCellHandle, QString::number(MainHandle));
}

void TfrmImageEditor::HandleInstanceMessage(const ka::TInstanceMessageData& Message)
{
    switch (Message.Msg) {
    case ka::TInstanceMessage::BringToFront:
        BringToFront();
        break;
    case ka::TInstanceMessage::HandOver:
        // Opening pictures arrives with file handling; until then a valid
        // hand-over only brings the window forward and remembers its caller.
        if (IsAcceptableHandOverPath(Message.Text)) {
            if (const auto id = ParseCallerId(Message.WParam))
                FCalledAppId = id;
            BringToFront();
        }
        break;
    case ka::TInstanceMessage::Refresh:
        break;
    }
}

void TfrmImageEditor::BringToFront()
{
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}
