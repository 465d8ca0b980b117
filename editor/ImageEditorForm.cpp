#include "editor/ImageEditorForm.h"

#include "editor/EditorTexts.h"
#include "editor/InPlaceText.h"
#include "editor/PictureView.h"
#include "editor/PinWindow.h"
#include "editor/TrayIcon.h"

#include "capture/CountdownWindow.h"
#include "capture/KaImageSnap.h"
#include "settings/ErrorText.h"
#include "settings/Global.h"
#include "settings/HandOver.h"
#include "settings/Hotkeys.h"
#include "document/ImageDraw.h"
#include "platform/InstanceChannel.h"

#include <QtCore/QDir>
#include <QtCore/QMimeData>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QDragEnterEvent>
#include <QtGui/QDropEvent>
#include <QtGui/QInputMethodEvent>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>

using namespace Qt::StringLiterals;

namespace {

constexpr int AutoScrollMs = 100;
constexpr int AntsMs = 100;
constexpr int ZoomCountMs = 300;

} // namespace

TfrmImageEditor::TfrmImageEditor(QWidget* Parent) : QMainWindow(Parent)
{
    setObjectName(u"frmImageEditor"_s);
    resize(1280, 800);
    setAcceptDrops(true);
    CreateTables();
    CreateLayout();
    FFiles = std::make_unique<TPictureFiles>(static_cast<TPictureFilesHost&>(*this), DataDir + u"OpenFile.db"_s);
    CreateOpenFileStrip();

    FAutoScroll = new QTimer(this);
    FAutoScroll->setInterval(AutoScrollMs);
    connect(FAutoScroll, &QTimer::timeout, this, [this] { Guarded([this] { AutoScrollTick(); }); });
    FAnts = new QTimer(this);
    FAnts->setInterval(AntsMs);
    connect(FAnts, &QTimer::timeout, this, [this] { Guarded([this] { AntTick(); }); });
    FAnts->start();
    FZoomCount = new QTimer(this);
    FZoomCount->setSingleShot(true);
    FZoomCount->setInterval(ZoomCountMs);

    SetPictureCaption(LangText(1, 1));
    CreateSettings();
    RegisterMainWindow();
    // The key listener: every key of the window, before any control sees it.
    qApp->installEventFilter(this);
}

TfrmImageEditor::~TfrmImageEditor()
{
    // The child widgets outlive this class's members: closing the window
    // moves the focus, and a panel's signal would reach a half-destroyed
    // window (the text box's focus-out commits its text).
    for (QObject* Child : findChildren<QObject*>())
        Child->disconnect(this);
    // The strip outlives the open pictures (a child widget): it hears no more of them.
    FFiles->OnListChanged = nullptr;
    // The view lets go of the document before the files free it.
    FView->SetDocument(nullptr);
    try {
        FFiles->SaveList();
    } catch (const std::exception& e) {
        qWarning("quillet: cannot save the list of open pictures: %s", e.what());
    }
    DoneSettings();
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

void TfrmImageEditor::Guarded(const std::function<void()>& Command)
{
    try {
        Command();
    } catch (const std::exception& e) {
        qWarning("quillet: %s", e.what());
        QMessageBox::warning(this, AppTitle, LangText(tx::MsgCommandFailed) + u"\n\n"_s + ErrorText(e));
    }
    UpdateCommandState();
}

void TfrmImageEditor::OpenFirstPicture(const QStringList& Arguments)
{
    Guarded([&] { FFiles->FirstPicture(Arguments); });
}

// "<picture> - <program title>": a second start recognises us by the part
// after the picture's name. "[*]" becomes "*" while the picture has unsaved
// changes.
void TfrmImageEditor::SetPictureCaption(const QString& PictureName)
{
    FPictureCaption = PictureName;
    setWindowTitle(PictureName + u"[*] "_s + TitleSuffix());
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
    // Without it later starts open editors of their own; this one works on.
    try {
        SetShareCell(AppKey, ShareCellHandle, QString::number(MainHandle));
    } catch (const EInOutError& e) {
        qWarning("quillet: cannot leave the window id for later starts: %s", e.what());
    }
}

void TfrmImageEditor::HandleInstanceMessage(const ka::TInstanceMessageData& Message)
{
    switch (Message.Msg) {
    case ka::TInstanceMessage::BringToFront:
        BringToFront();
        break;
    case ka::TInstanceMessage::HandOver:
        if (FFiles->OpenHandedOver(Message.Text, ParseCallerId(Message.WParam)))
            BringToFront();
        break;
    case ka::TInstanceMessage::Refresh:
        break;
    case ka::TInstanceMessage::ShowGallery:
        BringToFront();
        ShowGalleryCommand();
        break;
    case ka::TInstanceMessage::StartCapture:
        StartCapture(Message.Text);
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

bool TfrmImageEditor::eventFilter(QObject* Watched, QEvent* Event)
{
    const bool OnView = Watched == FView || Watched == FView->viewport();
    if (OnView && FInPlace && FInPlace->Active()) {
        // Input methods (Chinese typing) hand their text to the caret.
        if (Event->type() == QEvent::InputMethod) {
            Guarded([&] { FInPlace->InputMethod(*static_cast<QInputMethodEvent*>(Event)); });
            return true;
        }
        if (Event->type() == QEvent::InputMethodQuery) {
            auto* Query = static_cast<QInputMethodQueryEvent*>(Event);
            for (int Bit = 0; Bit < 32; ++Bit)
                if (const auto One = Qt::InputMethodQuery(1u << Bit); Query->queries() & One)
                    Query->setValue(One, FInPlace->InputMethodQuery(One));
            Query->accept();
            return true;
        }
    }
    if (WindowKeyEvent(Watched, Event) || PaneWheelEvent(Watched, Event))
        return true;
    return QMainWindow::eventFilter(Watched, Event);
}

void TfrmImageEditor::dragEnterEvent(QDragEnterEvent* Event)
{
    if (Event->mimeData()->hasUrls())
        Event->acceptProposedAction();
}

void TfrmImageEditor::dropEvent(QDropEvent* Event)
{
    const QList<QUrl> Urls = Event->mimeData()->urls();
    Guarded([&] { FFiles->OpenDroppedFiles(Urls); });
}
