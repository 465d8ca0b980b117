// The main menu's settings entries, the language switch, the colour
// schemes, the options dialog, the capture hot keys and the tray.

#include "editor/ImageEditorForm.h"

#include "editor/EditorTexts.h"
#include "editor/OptionDialog.h"
#include "editor/SettingsTexts.h"
#include "editor/SkinLook.h"
#include "editor/TrayIcon.h"

#include "settings/Global.h"
#include "settings/Hotkeys.h"
#include "capture/KaImageSnap.h"
#include "gallery/GalleryLayout.h"
#include "settings/LangBinding.h"
#include "settings/Skins.h"
#include "objects/RowCells.h"
#include "platform/X11Hotkeys.h"

#include <QtCore/QFileInfo>
#include <QtCore/QUrl>
#include <QtGui/QDesktopServices>
#include <QtGui/QActionGroup>
#include <QtGui/QWindow>
#include <QtWidgets/QLabel>
#include <QtWidgets/QMenu>
#include <QtWidgets/QMessageBox>

using namespace Qt::StringLiterals;

namespace {

constexpr int OpenFolderCell = 40; // of row 1: the last folder of the open dialogs

// The pages for help and for the program's home: settings of row 1 (the
// addresses below until changed), since where they live may change.
constexpr int HelpPageCell = 36;
constexpr int HomePageCell = 37;
const QString HelpPage = u"https://torvane.example/quillet/faq"_s;
const QString HomePage = u"https://torvane.example/quillet/"_s;

bool GalleryExists()
{
    return !GalleryDir.isEmpty() && QFileInfo::exists(gallery::CatalogFile(GalleryDir));
}

struct TLanguageItem {
    TTextId Text;
    int Index;
};
constexpr TLanguageItem LanguageItems[] = {{tx::MenuChinese, 0}, {tx::MenuEnglish, 2}};

} // namespace

void TfrmImageEditor::CreateSettings()
{
    FHotkeyService = ka::CreateApplicationHotkeys();
    FHotkeys = std::make_unique<THotkeys>(DataDir + u"Hotkey.db"_s, *FHotkeyService);
    FHotkeys->OnCapture = [this](int Row) { Guarded([&] { HotkeyCapture(Row); }); };
    FHotkeys->InitHotkeys(CaptureHotkeyDefaults);

    FTray = std::make_unique<TTrayIcon>(
        *FHotkeys,
        TTrayIcon::TCommands{[this](TCaptureKind Kind) { Guarded([&] { TrayCapture(Kind); }); },
                             [this] { return isVisible(); }, [this] { ToggleMainWindow(); },
                             [this] { Guarded([this] { TrayCloseCommand(); }); }, GalleryExists},
        nullptr);
    FSnap = std::make_unique<TKaImageSnap>();

    WhenLanguageChanges(this, [this] { SetPictureCaption(FPictureCaption); });
    // A scheme file that is gone or cannot be used leaves the built-in look
    // for this run; the stored choice stays for when the file is back.
    if (!ApplySkin(StoredSkinIndex(AppDir)))
        ApplySkin(DawnSkin);
}

void TfrmImageEditor::DoneSettings() noexcept
{
    try {
        FHotkeys->DoneHotkeys();
    } catch (const std::exception& e) {
        qWarning("quillet: cannot save the hot keys: %s", e.what());
    }
}

void TfrmImageEditor::AddSettingsMenuItems(QMenu& Menu)
{
    QMenu* Language = Menu.addMenu(QString());
    BindText(Language->menuAction(), "text", tx::MenuLanguage);
    auto* Languages = new QActionGroup(Language);
    for (const TLanguageItem& Item : LanguageItems) {
        QAction* Action = Language->addAction(QString());
        BindText(Action, "text", Item.Text);
        Action->setCheckable(true);
        Action->setData(Item.Index);
        Languages->addAction(Action);
    }
    connect(Language, &QMenu::aboutToShow, this, [Languages] {
        for (QAction* Action : Languages->actions())
            Action->setChecked(Action->data().toInt() == LangIndex);
    });
    connect(Languages, &QActionGroup::triggered, this, [this](QAction* Action) {
        Guarded([&] {
            if (Action->data().toInt() != LangIndex)
                ApplyLanguage(Action->data().toInt());
        });
    });

    BindText(Menu.addAction(QString(), this, [this] { Guarded([&] { OptionsCommand(); }); }), "text",
             tx::MenuSettings);
    BindText(Menu.addAction(QString(), this, [this] { Guarded([&] { OpenWebPage(HelpPageCell, HelpPage); }); }),
             "text", tx::MenuHelp);

    QMenu* Skins = Menu.addMenu(QString());
    BindText(Skins->menuAction(), "text", tx::MenuSkin);
    for (int i = 0; i < SkinCount; ++i) {
        QAction* Action = Skins->addAction(QString());
        BindText(Action, "text", SkinSchemes[i].Title);
        Action->setCheckable(true);
        Action->setData(i);
        connect(Action, &QAction::triggered, this, [this, i] {
            Guarded([&] {
                if (i != CurrentSkinIndex() && ApplySkin(i))
                    StoreSkinChoice(i);
            });
        });
    }
    connect(Skins, &QMenu::aboutToShow, this, [Skins] {
        for (QAction* Action : Skins->actions()) {
            Action->setEnabled(SkinAvailable(AppDir, Action->data().toInt()));
            Action->setChecked(Action->data().toInt() == CurrentSkinIndex());
        }
    });

    BindText(Menu.addAction(QString(), this, [this] { Guarded([&] { OpenWebPage(HomePageCell, HomePage); }); }),
             "text", tx::MenuWebsite);
    BindText(Menu.addAction(QString(), this, [this] { Inform(AppTitle + u' ' + AppVersion); }), "text",
             tx::MenuAbout);
}

// Names outside the table are ignored; a scheme whose file cannot be read,
// or that sets sizes beyond the bounds, is not applied and the user is told.
bool TfrmImageEditor::ApplySkin(int Index)
{
    if (Index < 0 || Index >= SkinCount)
        return false;
    const QString File = SkinFileName(AppDir, Index);
    const std::optional<TSkinLook> Look = Index == DawnSkin ? DawnSkinLook() : LoadSkinFile(File);
    if (!Look || !Look->Oversized.isEmpty()) {
        const QString Why = Look ? LangText(tx::SkinRefused).arg(File, Look->Oversized)
                                 : LangText(tx::SkinUnreadable).arg(File);
        qWarning("quillet: %s", qUtf8Printable(Why));
        if (isVisible())
            Inform(Why);
        return false;
    }
    for (const QString& Problem : Look->Problems)
        qWarning("quillet: %s: %s", qUtf8Printable(File), qUtf8Printable(Problem));
    ApplySkinLook(*Look);
    SetCurrentSkin(Index);
    ApplySkinColors();
    return true;
}

void TfrmImageEditor::OpenWebPage(int Cell, const QString& Default)
{
    TRow& Settings = *ConfigDT->Items(1);
    if (ka::ReadTextCell(Settings, Cell).isEmpty())
        Settings.Items(Cell).SetText(EscapeText(Default));
    const QString Address = UnescapeText(ka::ReadTextCell(Settings, Cell));
    // The setting may hold anything: only a web address is opened, never
    // a file or a program.
    const QUrl Url(Address, QUrl::StrictMode);
    const bool Web = Url.isValid() && (Url.scheme() == u"https" || Url.scheme() == u"http");
    if (!Web || !QDesktopServices::openUrl(Url))
        Inform(LangText(tx::NoBrowser).arg(Address));
}

void TfrmImageEditor::OptionsCommand()
{
    TfrmOption Dialog(*FHotkeys,
                      {[this] { return ChooseOpenFile(UnescapeText(ka::ReadTextCell(*ConfigDT->Items(1), OpenFolderCell))); },
                       [this](const QString& Text) { Inform(Text); }, GalleryExists},
                      this);
    Dialog.exec();
}

// A capture hot key starts its capture; presses that arrive meanwhile are
// not queued up as more captures.
void TfrmImageEditor::HotkeyCapture(int Row)
{
    const TCaptureKindRow* Kind = CaptureKindOfHotkeyRow(Row);
    if (!Kind)
        return;
    // The hot keys act everywhere, in the editor too; there its own command
    // on the same keys (Ctrl+Shift+S saves under another name) comes first.
    // Being active lags behind minimising, being shown on the screen does not.
    if (isActiveWindow() && !isMinimized() && windowHandle() && windowHandle()->isExposed()) {
        const QKeySequence Keys = HotkeySequence(*FHotkeys, Row);
        for (QAction* Action : findChildren<QAction*>())
            if (Action->shortcut() == Keys && Action->isEnabled()) {
                Action->trigger();
                return;
            }
    }
    CaptureScreen(Kind->Kind);
}

void TfrmImageEditor::ToggleMainWindow()
{
    if (isVisible() && !isMinimized())
        hide();
    else
        BringToFront();
}
