// The gallery window: layout, the shown category, thumbnails and status.

#include "gallery/ImageGalleryForm.h"

#include "settings/ErrorText.h"
#include "settings/Global.h"
#include "common/KaStrUtils.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryCliparts.h"
#include "gallery/GalleryGridView.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GallerySettings.h"
#include "gallery/GalleryTableFiles.h"
#include "gallery/GalleryTexts.h"
#include "gallery/GalleryWatcher.h"
#include "gallery/ReadImageThread.h"
#include "gallery/ThumbnailCache.h"

#include <QtCore/QDateTime>
#include <QtCore/QFileInfo>
#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QSlider>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QToolTip>
#include <QtWidgets/QTreeWidget>
#include <QtWidgets/QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

// The category panel's width stays within these.
constexpr int MinPanelWidth = 101;
constexpr int MaxPanelWidth = 349;
// Longest name the rename box accepts.
constexpr int MaxPictureName = 50;
// Opening gives up after keeping this many damaged tables aside at once.
constexpr int MaxDamagedTables = 1000;

// The damage message, filled with the damaged table and where it was put aside.
QString DamageText(const EGalleryTableDamaged& Damage)
{
    return LangText(gtx::TableDamaged).arg(Damage.Table(), Damage.Aside());
}
// How long a notice (a picture copied) stays in the status line.
constexpr int NoticeMilliseconds = 3000;

} // namespace

// The catalogue opens in the initializer and may throw. The layout is built before the watcher and
// reader are connected, because their slots use the widgets. SetThumbSize refreshes and posts
// thumbnail jobs before the tree exists. ShowCategory then selects the saved category.
TfrmImageGallery::TfrmImageGallery(const QString& Folder, std::unique_ptr<TThumbnailCache> Cache, QWidget* Parent)
    : QWidget(Parent, Qt::Window)
    , FCatalog(OpenCatalog(Folder))
    , FCache(std::move(Cache))
{
    setWindowTitle(LangText(gtx::MyGallery));
    resize(900, 600);
    CreateLayout();
    FWatcher = new TGalleryWatcher(*FCatalog, this);
    // Another program changed the tables: the tree is rebuilt and the current category
    // redisplayed.
    connect(FWatcher, &TGalleryWatcher::Changed, this, [this] {
        Guarded([this] {
            RefreshTree();
            ShowCategory(-1, false);
        });
    });
    FReadImageThread = std::make_unique<TReadImageThread>(
        [cache = FCache.get()](const TThumbJob& Job) { return MakeGalleryThumbnail(Job, *cache); });
    connect(FReadImageThread.get(), &TReadImageThread::Done, this,
            [this](const TThumbResult& Result) { Guarded([&] { ThumbDone(Result); }); });

    SetThumbSize(Setting(SettingThumbSize, MinThumbSize));
    RefreshTree();
    ShowCategory(FCatalog->CurrentCategory(), true);
    // A new gallery takes in the clip-art set once, when the window is up;
    // the last category filled is shown.
    if (FCatalog->IsFirstRun())
        QTimer::singleShot(0, this, [this] {
            Guarded([this] {
                // A count above zero means clip art was added, so the tree and category are shown
                // again.
                if (gallery::ImportCliparts(*FCatalog, DataDir) > 0) {
                    RefreshTree();
                    ShowCategory(FCatalog->CurrentCategory(), true);
                }
            });
        });
}

// Stop runs in the destructor body, before any member is destroyed.
TfrmImageGallery::~TfrmImageGallery()
{
    // The reader ends before the cache and tables it reads go.
    FReadImageThread->Stop();
}

// Errors while saving are shown, but the window closes anyway.
void TfrmImageGallery::closeEvent(QCloseEvent* Event)
{
    Guarded([this] {
        CommitRename();
        SetSetting(SettingPanelWidth, tvType->width());
        FCatalog->SaveViewState();
    });
    Event->accept();
}

// Each EGalleryTableDamaged adds one message and the catalogue is built again. Attempts 0 to 1000
// are caught, so damage on attempt 1001 (the 1002nd damaged table) is rethrown. Messages are shown
// only after the constructor returns.
std::unique_ptr<TGalleryCatalog> TfrmImageGallery::OpenCatalog(const QString& Folder)
{
    // Each damaged table is kept aside as it is met; then the gallery opens
    // with what is left, and a backup can be restored from the window.
    QStringList damaged;
    for (int attempt = 0;; ++attempt) {
        try {
            auto catalog = std::make_unique<TGalleryCatalog>(Folder, DefaultCategoryNames());
            if (!damaged.isEmpty())
                QTimer::singleShot(0, this, [this, damaged] {
                    QMessageBox::warning(this, AppTitle, damaged.join(u"\n\n"_s));
                });
            return catalog;
        } catch (const EGalleryTableDamaged& e) {
            if (attempt > MaxDamagedTables)
                throw;
            damaged << DamageText(e);
        }
    }
}

// Damaged tables get their own message, and other std::exception errors a generic one plus the
// error text. Exceptions of other types propagate.
void TfrmImageGallery::Guarded(const std::function<void()>& Command)
{
    try {
        Command();
    } catch (const EGalleryTableDamaged& e) {
        qWarning("quillet: gallery: %s", e.what());
        QMessageBox::warning(this, AppTitle, DamageText(e));
    } catch (const std::exception& e) {
        qWarning("quillet: gallery: %s", e.what());
        QMessageBox::warning(this, AppTitle, LangText(gtx::CommandFailed) + u"\n\n"_s + ErrorText(e));
    }
}

void TfrmImageGallery::CreateLayout()
{
    tvType = new QTreeWidget(this);
    tvType->setHeaderHidden(true);
    tvType->setContextMenuPolicy(Qt::CustomContextMenu);
    FGrid = new TGalleryGridView(this);
    // A child of the grid's viewport, so StartRename can use box coordinates directly.
    editName = new QLineEdit(FGrid->viewport());
    editName->setMaxLength(MaxPictureName);
    editName->hide();
    lblMsg = new QLabel(this);
    lblMsg->setObjectName(u"lblMsg"_s);
    lblMsg->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FNoticeTimer = new QTimer(this);
    FNoticeTimer->setSingleShot(true);
    FNoticeTimer->setInterval(NoticeMilliseconds);
    connect(FNoticeTimer, &QTimer::timeout, this, [this] { Guarded([this] { UpdateStatus(); }); });

    FSplitter = new QSplitter(Qt::Horizontal, this);
    FSplitter->addWidget(tvType);
    FSplitter->addWidget(FGrid);
    FSplitter->setStretchFactor(1, 1);
    tvType->setMinimumWidth(MinPanelWidth);
    tvType->setMaximumWidth(MaxPanelWidth);
    // The saved width is clamped to the panel limits; a saved 400 opens at 349.
    FSplitter->setSizes({std::clamp(Setting(SettingPanelWidth, 180), MinPanelWidth, MaxPanelWidth), 700});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(CreateHeaderBar());
    layout->addWidget(FSplitter, 1);
    layout->addWidget(lblMsg);

    // Tree items keep their category id in Qt::UserRole. Changes while FPending is set are
    // ignored, so rebuilding the tree does not switch categories.
    connect(tvType, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* Item) {
        if (FPending || !Item)
            return;
        Guarded([&] { ShowCategory(Item->data(0, Qt::UserRole).toInt(), true); });
    });
    connect(tvType, &QTreeWidget::customContextMenuRequested, this,
            [this](QPoint Pos) { Guarded([&] { TreeMenu(Pos); }); });
    connect(tvType, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* Item) {
        if (!FPending)
            FCatalog->SetExpanded(Item->data(0, Qt::UserRole).toInt(), true);
    });
    connect(tvType, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* Item) {
        if (!FPending)
            FCatalog->SetExpanded(Item->data(0, Qt::UserRole).toInt(), false);
    });
    connect(editName, &QLineEdit::editingFinished, this, [this] { Guarded([this] { CommitRename(); }); });
    ConnectGrid();
}

// Edit and Insert start disabled; SelectionChanged enables them.
QWidget* TfrmImageGallery::CreateHeaderBar()
{
    auto* bar = new QWidget(this);
    const auto button = [bar](TTextId Text) {
        auto* b = new QToolButton(bar);
        b->setText(LangText(Text));
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        b->setAutoRaise(true);
        return b;
    };
    sbSortMode = button(gtx::SortMode);
    sbSortMode->setToolTip(LangText(gtx::SortMode));
    sbAdd = button(gtx::Add);
    sbRestore = button(gtx::RestoreBackup);
    sbEdit = button(gtx::Edit);
    sbInsert = button(gtx::Insert);
    sbEdit->setEnabled(false);
    sbInsert->setEnabled(false);
    sliderImageSize = new QSlider(Qt::Horizontal, bar);
    sliderImageSize->setRange(MinThumbSize, MaxThumbSize);
    sliderImageSize->setFixedWidth(140);
    sliderImageSize->setToolTip(LangText(gtx::ThumbnailSize));

    auto* layout = new QHBoxLayout(bar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(sbSortMode);
    layout->addWidget(sliderImageSize);
    layout->addStretch(1);
    layout->addWidget(sbRestore);
    layout->addWidget(sbAdd);
    layout->addWidget(sbEdit);
    layout->addWidget(sbInsert);

    connect(sbSortMode, &QToolButton::clicked, this, [this] { Guarded([this] { SortMenu(); }); });
    connect(sbAdd, &QToolButton::clicked, this, [this] { Guarded([this] { AddCommand(); }); });
    connect(sbRestore, &QToolButton::clicked, this, [this] { Guarded([this] { RestoreCommand(); }); });
    connect(sbEdit, &QToolButton::clicked, this, [this] { Guarded([this] { EditCommand(); }); });
    connect(sbInsert, &QToolButton::clicked, this, [this] { Guarded([this] { InsertCommand(); }); });
    // While dragging, the tooltip shows width by three-quarters height, for example 160 × 120.
    connect(sliderImageSize, &QSlider::sliderMoved, this, [this](int s) {
        const QString tip = LangText(gtx::ThumbnailSize) + u' ' + QString::number(s) + u" × "_s +
                            QString::number(s * 3 / 4);
        QToolTip::showText(sliderImageSize->mapToGlobal(QPoint(0, 35)), tip, sliderImageSize);
    });
    // valueChanged applies the size; SetThumbSize blocks the slider's signals when it moves the
    // slider itself.
    connect(sliderImageSize, &QSlider::valueChanged, this, [this](int s) { Guarded([&] { SetThumbSize(s); }); });
    return bar;
}

void TfrmImageGallery::ConnectGrid()
{
    connect(FGrid, &TGalleryGridView::SelectionChanged, this, [this] { Guarded([this] { SelectionChanged(); }); });
    connect(FGrid, &TGalleryGridView::Reordered, this,
            [this](const std::vector<int>& Order, int Current) { Guarded([&] { Reordered(Order, Current); }); });
    connect(FGrid, &TGalleryGridView::DroppedOutside, this,
            [this](QPoint Global) { Guarded([&] { DropOnTree(Global); }); });
    // A pending rename is committed before any menu. A negative index means a click outside every
    // picture.
    connect(FGrid, &TGalleryGridView::MenuRequested, this, [this](int Index, QPoint Global) {
        Guarded([&] {
            CommitRename();
            if (Index < 0)
                GroupMenu(Global);
            else
                PictureMenu(Index, Global);
        });
    });
    // Activating a picture inserts the selection.
    connect(FGrid, &TGalleryGridView::Activated, this, [this](int) { Guarded([this] { InsertCommand(); }); });
    connect(FGrid, &TGalleryGridView::RenameRequested, this, [this](int Index) { Guarded([&] { StartRename(Index); }); });
}

int TfrmImageGallery::CurrentCategory() const
{
    return FCatalog->CurrentCategory();
}

// An invalid Index keeps the current category. If automatic sorting is on and the table is flagged
// as needing a sort, it is sorted before display.
void TfrmImageGallery::ShowCategory(int Index, bool IsToTop)
{
    CommitRename();
    if (Index >= 0 && FCatalog->IsCategory(Index))
        FCatalog->SetCurrentCategory(Index);
    const int id = CurrentCategory();
    if (!FCatalog->IsCategory(id))
        return;
    if (BoolSetting(SettingSortAuto, false) && FCatalog->Items(id).Props(ItemPropNeedsSort).TryAsBool().value_or(false))
        SortImages();
    if (QTreeWidgetItem* item = ItemOfCategory(id)) {
        // Blocks currentItemChanged, which would otherwise call ShowCategory again.
        const QSignalBlocker block(tvType);
        tvType->setCurrentItem(item);
        setWindowTitle(LangText(gtx::MyGallery) + u" - "_s + FCatalog->CategoryPath(id, u" >> "_s));
    }
    RefreshData(IsToTop);
}

// Builds the grid's list from the table rows, taking thumbnails already cached. The tree item
// shows the count, for example "Flowers(12)", and no count when empty. Missing thumbnails are then
// posted to the reader.
void TfrmImageGallery::RefreshData(bool IsToTop)
{
    const int id = CurrentCategory();
    std::vector<TGridPicture> pictures;
    if (FCatalog->IsCategory(id)) {
        const TDataTable& items = FCatalog->Items(id);
        pictures.reserve(size_t(items.ItemCount()));
        for (int i = 0; i < items.ItemCount(); ++i) {
            const TRow& row = *items.Items(i);
            TGridPicture picture;
            picture.Number = int(CellNumber(row, ItemNumber));
            picture.Name = CellText(row, ItemName);
            if (const TGalleryThumb* thumb = FThumbs.Find(picture.Number)) {
                picture.Thumb = thumb->Image;
                picture.Unreadable = thumb->Unreadable;
            }
            pictures.push_back(std::move(picture));
        }
        if (QTreeWidgetItem* item = ItemOfCategory(id)) {
            const QString name = FCatalog->CategoryName(id);
            item->setText(0, items.ItemCount() > 0 ? name + u'(' + QString::number(items.ItemCount()) + u')' : name);
        }
    }
    FGrid->SetPictures(std::move(pictures), IsToTop);
    // Disabled here; SelectionChanged turns them back on.
    sbEdit->setEnabled(false);
    sbInsert->setEnabled(false);
    DoReadImage();
}

// The size is clamped to the allowed range. The thumbnail box comes from the grid's layout after
// the new size is applied. The value is saved and the grid goes back to the top.
void TfrmImageGallery::SetThumbSize(int Size)
{
    const int s = std::clamp(Size, MinThumbSize, MaxThumbSize);
    if (sliderImageSize->value() != s) {
        const QSignalBlocker block(sliderImageSize);
        sliderImageSize->setValue(s);
    }
    FGrid->SetThumbSize(s);
    FThumbs.SetBox(QSize(FGrid->Grid().ThumbWidth, FGrid->Grid().ThumbHeight));
    SetSetting(SettingThumbSize, s);
    RefreshData(true);
}

void TfrmImageGallery::DoReadImage()
{
    // Only the shown category's missing thumbnails are queued.
    FReadImageThread->Post(FThumbs.MissingJobs(*FCatalog, CurrentCategory()));
}

// Results that Accept refuses, or that belong to a category no longer shown, change nothing on
// screen. When the result is the current picture, the status line is rewritten to show its real
// image size.
void TfrmImageGallery::ThumbDone(const TThumbResult& Result)
{
    if (FThumbs.Accept(Result, *FCatalog) && Result.Job.Category == CurrentCategory()) {
        const TGalleryThumb* thumb = FThumbs.Find(Result.Job.FileNumber);
        FGrid->SetThumbnail(Result.Job.FileNumber, thumb->Image, thumb->Unreadable);
        if (FGrid->Current() >= 0 && FGrid->Pictures()[size_t(FGrid->Current())].Number == Result.Job.FileNumber)
            UpdateStatus();
    }
}

// Dropping the thumbnails lets RefreshData queue them again.
void TfrmImageGallery::WMDoImage()
{
    // Pictures handed to the editor may have changed: read them again.
    for (const int n : std::as_const(FHandedOver))
        FThumbs.Drop(n);
    RefreshData(false);
}

void TfrmImageGallery::SelectionChanged()
{
    // Edit needs exactly one selected picture, Insert at least one.
    const int count = FGrid->SelectedCount();
    sbEdit->setEnabled(count == 1);
    sbInsert->setEnabled(count >= 1);
    UpdateStatus();
}

void TfrmImageGallery::ShowNotice(const QString& Text)
{
    lblMsg->setToolTip(QString());
    lblMsg->setText(Text);
    // The timer restarts on every notice; after 3000 ms UpdateStatus restores the picture's line.
    FNoticeTimer->start();
}

void TfrmImageGallery::UpdateStatus()
{
    // Stopped so a pending notice timeout does not redraw over this line.
    FNoticeTimer->stop();
    const int count = FGrid->SelectedCount();
    lblMsg->setToolTip(QString());
    // With two or more selected, only their count is shown.
    if (count >= 2) {
        lblMsg->setText(LangText(gtx::SelectedBefore) + u' ' + QString::number(count) + u' ' +
                        LangText(gtx::SelectedAfter));
        return;
    }
    const int current = FGrid->Current();
    const TRow* row = current >= 0 ? PictureRow(FGrid->Pictures()[size_t(current)].Number) : nullptr;
    if (!row) {
        lblMsg->clear();
        return;
    }
    const QString file = FCatalog->StoredFilePath(*row);
    const QFileInfo info(file);
    // Uses the table's width and height unless the thumbnail knows the decoded image's size.
    QString size = u"%1×%2"_s.arg(CellNumber(*row, ItemWidth)).arg(CellNumber(*row, ItemHeight));
    if (const TGalleryThumb* thumb = FThumbs.Find(FGrid->Pictures()[size_t(current)].Number);
        thumb && !thumb->ImageSize.isEmpty())
        size = u"%1×%2"_s.arg(thumb->ImageSize.width()).arg(thumb->ImageSize.height());
    const QString modified = QLocale().toString(info.lastModified(), QLocale::ShortFormat);
    // Stored file name in upper case, file size, picture size and the last-modified time in the
    // locale's short format.
    lblMsg->setText(CellText(*row, ItemStoredName).toUpper() + u"  |  "_s + ka::SizeText(info.size()) + u"  |  "_s +
                    size + u"  |  "_s + modified);
    lblMsg->setToolTip(LangText(gtx::PictureHint));
}
