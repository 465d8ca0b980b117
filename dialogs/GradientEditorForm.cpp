/*
 * Edits the gradient presets held in a TDataTable: each row holds one preset's stops and its name,
 * and property ChosenProp holds the index of the preset the tool uses. The preset being edited
 * lives in the stop editor and the name field until StoreCurrent writes it back to its row. That
 * happens before switching presets, when a row is added, and on accept. FillPresets rebuilds the
 * whole grid from the rows and frames FCurrent twice, so it runs after every change of the current
 * index or of the row set.
 */
#include "dialogs/GradientEditorForm.h"

#include "dialogs/EffectDialogParts.h"
#include "dialogs/EffectTexts.h"
#include "dialogs/EffectValues.h"
#include "dialogs/GradientStopEditor.h"

#include "settings/Global.h"
#include "objects/RowCells.h"
#include "storage/KaDataTable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QMenu>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int ChosenProp = 1;
constexpr int RowCells = 20;


} // namespace

TfrmGradientEditor::TfrmGradientEditor(TDataTable& Gradients, unsigned ForeColor, unsigned BackColor, QWidget* Parent)
    : QDialog(Parent), FGradients(Gradients)
{
    setWindowTitle(LangText(tx::GradientEditorTitle));
    auto* Column = new QVBoxLayout(this);
    auto* Presets = new QGroupBox(LangText(tx::GradientPresets), this);
    auto* PresetRow = new QHBoxLayout(Presets);
    FPresetList = CreatePresetGrid(Presets, 120);
    auto* New = new QPushButton(LangText(tx::GradientNew), Presets);
    PresetRow->addWidget(FPresetList, 1);
    PresetRow->addWidget(New, 0, Qt::AlignTop);
    Column->addWidget(Presets);

    auto* NameRow = new QHBoxLayout;
    editName = new QLineEdit(this);
    editName->setMaxLength(50);
    NameRow->addWidget(new QLabel(LangText(tx::GradientName), this));
    NameRow->addWidget(editName, 1);
    Column->addLayout(NameRow);

    auto* Editor = new QGroupBox(LangText(tx::GradientEditor), this);
    auto* EditorColumn = new QVBoxLayout(Editor);
    FStops = new TGradientStopEditor(Editor);
    FStops->Strip()->ForeColor = ForeColor;
    FStops->Strip()->BackColor = BackColor;
    EditorColumn->addWidget(FStops);
    auto* Words = new QHBoxLayout;
    rdoForeColor = new QCheckBox(LangText(tx::GradientForeColor), Editor);
    rdoBackColor = new QCheckBox(LangText(tx::GradientBackColor), Editor);
    Words->addWidget(rdoForeColor);
    Words->addWidget(rdoBackColor);
    Words->addStretch();
    EditorColumn->addLayout(Words);
    Column->addWidget(Editor);
    AddOkCancel(*this, *Column);

    // Keeps the stored index in range: 7 with three presets becomes 2. Text that is not a number
    // reads as 0, and an empty table also gives 0.
    FCurrent = std::clamp(FGradients.Props(ChosenProp).Text().toInt(), 0, std::max(0, FGradients.ItemCount() - 1));
    // An empty table gets one row, so there is always a preset to load.
    if (FGradients.ItemCount() == 0)
        NewPreset();
    FillPresets();
    Load(FCurrent);

    connect(FPresetList, &QListWidget::itemPressed, this,
            [this](QListWidgetItem* Item) { PressPreset(FPresetList->row(Item)); });
    connect(New, &QPushButton::clicked, this, &TfrmGradientEditor::NewPreset);
    connect(FPresetList, &QListWidget::customContextMenuRequested, this, [this](QPoint At) {
        QMenu Menu(this);
        Menu.addAction(LangText(tx::GradientNew), this, &TfrmGradientEditor::NewPreset);
        QAction* Delete = Menu.addAction(LangText(tx::GradientDeletePoint), this, &TfrmGradientEditor::DeleteCurrent);
        // Disabled when only one preset is left, matching DeleteCurrent's own guard.
        Delete->setEnabled(FGradients.ItemCount() > 1);
        Menu.exec(FPresetList->viewport()->mapToGlobal(At));
    });
    // Keeps the two check boxes in step with the selected stop and with every edit.
    connect(FStops->Strip(), &TGradientStrip::SelectionChanged, this, &TfrmGradientEditor::ShowColorWords);
    connect(FStops, &TGradientStopEditor::Changed, this, &TfrmGradientEditor::ShowColorWords);
    // Checking a word makes the stop that colour; unchecking keeps the colour it showed.
    for (QCheckBox* Box : {rdoForeColor, rdoBackColor})
        connect(Box, &QCheckBox::clicked, this, [this, Box](bool Checked) {
            TGradientStrip& Strip = *FStops->Strip();
            const bool Fore = Box == rdoForeColor;
            const unsigned Shown = Fore ? Strip.ForeColor : Strip.BackColor;
            const QString Word = Fore ? QStringLiteral("ForeColor") : QStringLiteral("BackColor");
            // Turns the shown 0xAARRGGBB into a table colour by dropping alpha and swapping red
            // and blue: 0xFF112233 becomes 0x332211.
            const int Table = int(((Shown & 0xFF) << 16) | (Shown & 0xFF00) | ((Shown >> 16) & 0xFF));
            Strip.List.SetColor(Strip.Selected, Checked ? Word : QString::number(Table));
            // Refresh emits Changed, which re-runs ShowColorWords, so checking one box unchecks
            // the other.
            FStops->Refresh();
        });
}

int TfrmGradientEditor::NameCell() const
{
    // The name column moves with LangIndex, counted from 10.
    return LangIndex + 10;
}

void TfrmGradientEditor::FillPresets()
{
    FPresetList->clear();
    // Icons come from the rows and not from the editor, so edits to the current preset show in its
    // icon only once they are stored.
    for (int i = 0; i < FGradients.ItemCount(); ++i) {
        const TRow& Row = *FGradients.Items(i);
        const TGradientStopList L = TGradientStopList::FromPresetRow(Row);
        auto* Item = new QListWidgetItem(
            GradientIcon(L, FStops->Strip()->ForeColor, FStops->Strip()->BackColor, i == FCurrent), QString());
        Item->setToolTip(ka::ReadTextCell(Row, NameCell()));
        FPresetList->addItem(Item);
    }
    FPresetList->setCurrentRow(FCurrent);
}

void TfrmGradientEditor::Load(int Index)
{
    // An index out of range changes nothing, not even FCurrent.
    if (Index < 0 || Index >= FGradients.ItemCount())
        return;
    FCurrent = Index;
    const TRow& Row = *FGradients.Items(Index);
    FStops->SetStops(TGradientStopList::FromPresetRow(Row));
    editName->setText(ka::ReadTextCell(Row, NameCell()));
    ShowColorWords();
}

void TfrmGradientEditor::StoreCurrent()
{
    if (FCurrent < 0 || FCurrent >= FGradients.ItemCount())
        return;
    TRow& Row = *FGradients.Items(FCurrent);
    FStops->Stops().StoreInPresetRow(Row);
    // SetRowCell grows the row when the name column lies beyond its cells.
    SetRowCell(Row, NameCell(), editName->text());
}

void TfrmGradientEditor::PressPreset(int Index)
{
    // Pressing the current preset does nothing, so its edits are neither stored nor reloaded.
    if (Index < 0 || Index >= FGradients.ItemCount() || Index == FCurrent)
        return;
    // Storing comes before loading, or the edits to the preset being left would be overwritten.
    // Refilling comes last, so the frame moves and the stored edits appear in the icon.
    StoreCurrent();
    Load(Index);
    FillPresets();
}

void TfrmGradientEditor::NewPreset()
{
    auto Row = std::make_unique<TRow>();
    for (int i = 0; i < RowCells; ++i)
        Row->AddItem(QString());
    FGradients.AddItem(std::move(Row));
    FCurrent = FGradients.ItemCount() - 1;
    // The new row receives the stops and name the editor shows, and the editor keeps showing them,
    // now as the new preset's.
    StoreCurrent();
    if (FPresetList) {
        FillPresets();
        FPresetList->scrollToBottom();
    }
}

void TfrmGradientEditor::DeleteCurrent()
{
    if (FGradients.ItemCount() <= 1)
        return;
    FGradients.RemoveItemByIndex(FCurrent);
    // Deleting the last of three presets (index 2) loads index 1. Load replaces the editor's
    // content without storing it first.
    Load(std::min(FCurrent, FGradients.ItemCount() - 1));
    FillPresets();
}

void TfrmGradientEditor::ShowColorWords()
{
    const TGradientStrip& Strip = *FStops->Strip();
    const QString& Color = Strip.List.Color(std::clamp(Strip.Selected, 0, Strip.List.Count() - 1));
    rdoForeColor->setChecked(Color == u"ForeColor");
    rdoBackColor->setChecked(Color == u"BackColor");
}

void TfrmGradientEditor::accept()
{
    // The current preset is stored before its index is written, so the tool gets the edited
    // version.
    StoreCurrent();
    FGradients.Props(ChosenProp).SetValue(FCurrent);
    QDialog::accept();
}
