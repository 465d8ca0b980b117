// The right-hand pane of effect and frame previews: made with the window,
// fed with the current picture; a click on a preview applies its effect or
// opens its frame.

#include "editor/ImageEditorForm.h"

#include "editor/FrameDialogSpec.h"
#include "editor/FrameTexts.h"
#include "editor/PreviewPane.h"

#include "settings/Global.h"
#include "settings/LangBinding.h"
#include "common/Color32.h"
#include "objects/RowCells.h"
#include "document/ImageDraw.h"
#include "raster/Frames.h"
#include "raster/KaImageFiles.h"
#include "storage/KaDataTable.h"

#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QStatusBar>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

namespace {

// Frame previews are a little lower than the effects'.
constexpr int FrameThumbHeight = 71;
// The edge frames' previews: the dialog's first colour at full strength.
constexpr TColor32 EdgePreviewColor = 0xFFFFFFFF;
// The configuration cell of row 1 that keeps whether the pane is shown, and
// the catalogue's property cell that keeps its tab last shown.
constexpr int PaneShownCell = 46;
constexpr int ShownTabProp = 8;

TRow* ConfigRow1()
{
    return ConfigDT && ConfigDT->ItemCount() > 1 ? ConfigDT->Items(1) : nullptr;
}

// A frame drawn on the picture's thumbnail with the dialog's first values,
// fitted to the box.
TPreviewPane::TEntry BuiltInFrame(int Kind, int Mode)
{
    const ka::TFrameDialogValues V = ka::ReadFrameValues(QString(), *ka::FrameDialogSpec(Kind, Mode));
    const auto Color = [&V](int Row) { return ka::TableColorToColor32(V.Color[Row]); };
    TPreviewPane::TEntry E;
    E.Item.Tab = Kind;
    E.Item.Id = Mode;
    if (Kind == ka::fkPad) {
        const ka::TPadValues Pad{V.Value[0], V.Value[1], V.Value[2], Color(0), Color(1), Color(2)};
        E.Item.Job.Render = [Mode, Pad](const TBitmap32& Thumb) {
            TBitmap32 Fitted;
            ka::FitBitmap(ka::PadFrame(Thumb, Mode, Pad).Picture, Fitted, TPreviewPane::ThumbWidth, FrameThumbHeight);
            return Fitted;
        };
    } else {
        ka::TBandValues Band;
        Band.Width = V.Value[0];
        Band.Color = Color(0);
        Band.Shape = V.Value[1];
        E.Item.Job.Render = [Mode, Band](const TBitmap32& Thumb) {
            TBitmap32 Fitted;
            ka::FitBitmap(ka::BandFrame(Thumb, Mode, Band).Picture, Fitted, TPreviewPane::ThumbWidth, FrameThumbHeight);
            return Fitted;
        };
    }
    return E;
}

int ShownTabOf(const TDataTable& Catalogue)
{
    return Catalogue.PropCount() > ShownTabProp ? Catalogue.Props(ShownTabProp).TryValue().value_or(0) : 0;
}

} // namespace

QWidget* TfrmImageEditor::CreatePreviewPane(QWidget* Parent)
{
    auto* Side = new QWidget(Parent);
    Side->setObjectName(QStringLiteral("PreviewPane"));
    FPaneSide = Side;
    auto* Column = new QVBoxLayout(Side);
    Column->setContentsMargins(0, 0, 0, 0);
    Column->setSpacing(2);
    auto* Switch = new QHBoxLayout;
    auto* Group = new QButtonGroup(Side);
    for (const bool Frames : {false, true}) {
        auto* Button = new QToolButton(Side);
        Button->setCheckable(true);
        Button->setChecked(!Frames);
        Button->setAutoRaise(true);
        BindText(Button, "text", Frames ? tx::PaneFrames : tx::PaneEffects);
        Group->addButton(Button);
        Switch->addWidget(Button);
        connect(Button, &QToolButton::clicked, this, [this, Frames] {
            Guarded([&] {
                if (Frames != FPaneShowsFrames) {
                    FPaneShowsFrames = Frames;
                    RefreshPaneItems();
                }
            });
        });
    }
    Switch->addStretch();
    Column->addLayout(Switch);
    FPreviewPane = new TPreviewPane(Side);
    Column->addWidget(FPreviewPane, 1);
    RefreshPaneItems();
    WhenLanguageChanges(FPreviewPane, [this] { Guarded([this] { RefreshPaneItems(); }); });
    connect(FPreviewPane, &TPreviewPane::ItemClicked, this, [this](int Index) { Guarded([&] { ApplyPreviewItem(Index); }); });
    connect(FPreviewPane, &TPreviewPane::ShownTabChanged, this, [this](int Tab) {
        TDataTable* Catalogue = FPaneShowsFrames ? FCatalogues.FrameDT.get() : FCatalogues.EffectDT.get();
        if (Catalogue)
            Catalogue->Props(ShownTabProp).SetValue(Tab);
    });
    const TRow* Config = ConfigRow1();
    Side->setVisible(!Config || ka::ReadBoolCell(*Config, PaneShownCell, true));
    return Side;
}

void TfrmImageEditor::CreatePaneToggle()
{
    sbShowRight = new QToolButton(this);
    sbShowRight->setObjectName(QStringLiteral("sbShowRight"));
    sbShowRight->setCheckable(true);
    sbShowRight->setAutoRaise(true);
    sbShowRight->setChecked(!FPaneSide->isHidden());
    BindText(sbShowRight, "text", tx::PaneShow);
    BindText(sbShowRight, "toolTip", tx::PaneShow);
    statusBar()->addPermanentWidget(sbShowRight);
    connect(sbShowRight, &QToolButton::toggled, this, [this](bool Shown) { Guarded([&] { ShowPreviewPane(Shown); }); });
}

void TfrmImageEditor::ShowPreviewPane(bool Shown)
{
    if (TRow* Config = ConfigRow1()) {
        ka::EnsureCellCount(*Config, PaneShownCell + 1);
        Config->Items(PaneShownCell).SetAsBool(Shown);
        ConfigDT->SetDataChanged(true);
    }
    if (sbShowRight && sbShowRight->isChecked() != Shown)
        sbShowRight->setChecked(Shown); // comes back here through the button
    FPaneSide->setVisible(Shown);
    // A hidden pane makes no previews; shown again, it catches up.
    if (Shown) {
        RefreshPaneItems();
        RefreshPanePicture();
    }
}

void TfrmImageEditor::RefreshPaneItems()
{
    const int CaptionColumn = LangIndex + 2;
    if (!FPaneShowsFrames) {
        const TDataTable* Catalogue = FCatalogues.EffectDT.get();
        if (Catalogue)
            FPreviewPane->SetItems(CatalogueEntries(*Catalogue, CaptionColumn, true),
                                   CatalogueTabs(*Catalogue, LangIndex), CatalogueShowsCaptions(*Catalogue),
                                   TPreviewPane::ThumbWidth, ShownTabOf(*Catalogue));
        return;
    }
    // The frame lists are read when first shown; a missing file is tried
    // again next time.
    const QString MediaDir = AppDir + QStringLiteral("Media/");
    for (int Kind = ka::fkPad; Kind <= ka::fkEdge; ++Kind)
        LoadFrameCategory(FCatalogues, MediaDir, Kind);
    std::vector<TPreviewPane::TEntry> Entries;
    QStringList Tabs;
    int Shown = 0;
    if (const TDataTable* Catalogue = FCatalogues.FrameDT.get()) {
        Entries = CatalogueEntries(*Catalogue, CaptionColumn, false);
        Tabs = CatalogueTabs(*Catalogue, LangIndex);
        Shown = ShownTabOf(*Catalogue);
    }
    // An edge frame's own picture is a grey mask: its preview is the frame
    // on the current picture.
    for (TPreviewPane::TEntry& E : Entries)
        if (E.Item.Tab == ka::fkEdge && !E.Item.Job.Picture.Empty()) {
            E.Item.Job.FromPicture = true;
            E.Item.Job.Render = [Mask = E.Item.Job.Picture](const TBitmap32& Thumb) {
                TBitmap32 Fitted;
                ka::FitBitmap(ka::EdgeFrame(Thumb, Mask, 100, EdgePreviewColor), Fitted, TPreviewPane::ThumbWidth,
                              FrameThumbHeight);
                return Fitted;
            };
        }
    // Pad and band frames need no picture of their own: without their
    // package they are drawn from the current picture.
    for (const int Kind : {ka::fkPad, ka::fkBand}) {
        const bool Listed = std::any_of(Entries.begin(), Entries.end(), [Kind](const auto& E) { return E.Item.Tab == Kind; });
        for (int Mode = 1; !Listed && ka::FrameDialogSpec(Kind, Mode); ++Mode)
            Entries.push_back(BuiltInFrame(Kind, Mode));
    }
    std::stable_sort(Entries.begin(), Entries.end(), [](const auto& A, const auto& B) { return A.Item.Tab < B.Item.Tab; });
    FPreviewPane->SetItems(std::move(Entries), Tabs, true, FrameThumbHeight, Shown);
    RefreshPanePicture();
}

void TfrmImageEditor::RefreshPanePicture()
{
    if (!FPreviewPane || FPaneSide->isHidden())
        return;
    TImageDraw* Doc = Document();
    FPreviewPane->SetPicture(Doc ? Doc->MakeThumbOfOriBmp(TPreviewPane::ThumbWidth, TPreviewPane::ThumbWidth)
                                 : TBitmap32());
}

void TfrmImageEditor::ApplyPreviewItem(int Index)
{
    const TPreviewQueue& Queue = FPreviewPane->Queue();
    if (Index < 0 || Index >= Queue.Count())
        return;
    const TPreviewQueue::TItem& Item = Queue.Item(Index);
    if (FPaneShowsFrames)
        LaunchFrame(Item.Tab, Item.Id, {Item.Job.Picture, Item.Pattern.get()});
    else
        LaunchEffect(TEffectMode(Item.Id));
}
