/*
 * Tests the gradient preset editor on a two-row table. Edits to a preset are written back to its
 * row as soon as another preset is pressed, so they stay even when the dialog is then cancelled.
 * Only OK sets the table's property 1 to the current preset. The colour buttons turn the selected
 * stop into a reference to the fore or back colour and back again. New and delete never leave the
 * table with fewer than one preset.
 */
#include "dialogs/GradientEditorForm.h"
#include "dialogs/GradientStopEditor.h"

#include "settings/Global.h"
#include "storage/KaDataTable.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QLineEdit>

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Two presets; the names in the column of the current language.
std::unique_ptr<TDataTable> TwoPresets()
{
    // Each list string starts with a comma, so splitting on commas gives an empty first cell:
    // colours land in column 1, opacities in 2 and positions in 3. No name column is filled.
    auto T = std::make_unique<TDataTable>();
    T->SetPropCount(3);
    for (const QString& Lists : {u",255/65280,100/100,0/1"_s, u",1/2/3,100/50/100,0/0.5/1"_s}) {
        auto Row = std::make_unique<TRow>();
        for (const QString& Cell : Lists.split(u','))
            Row->AddItem(Cell);
        T->AddItem(std::move(Row));
    }
    return T;
}

QString Cell(const TDataTable& T, int Row, int Col)
{
    // Returns an empty string for a column past the row's end, so a test can read cells that
    // TwoPresets never filled.
    return Col < T.Items(Row)->ItemCount() ? T.Items(Row)->Items(Col).Text() : QString();
}

} // namespace

TEST(GradientEditorForm, SwitchingKeepsTheEditsLeftBehindEvenAfterCancel)
{
    auto Gradients = TwoPresets();
    TfrmGradientEditor Dialog(*Gradients, 0xFF000000, 0xFFFFFFFF);
    EXPECT_EQ(Dialog.Current(), 0);
    Dialog.editName->setText(u"Sunset"_s);
    TGradientStrip& Strip = *Dialog.FStops->Strip();
    // Adds a stop of colour 7 at 0.5. Pressing preset 1 then writes it into row 0 between the two
    // ends, giving "255/7/65280" and positions "0/0.5/1".
    Strip.List.Add(u"7"_s, 0.5);
    Dialog.PressPreset(1);
    EXPECT_EQ(Dialog.FStops->Stops().Count(), 3);
    Dialog.reject();
    EXPECT_EQ(Cell(*Gradients, 0, 1), u"255/7/65280"_s);
    EXPECT_EQ(Cell(*Gradients, 0, 3), u"0/0.5/1"_s);
    EXPECT_EQ(Cell(*Gradients, 0, LangIndex + 10), u"Sunset"_s);
    EXPECT_EQ(Gradients->Props(1).Text(), QString()); // the tool's choice stays
}

TEST(GradientEditorForm, OkMakesTheEditedPresetTheToolsOne)
{
    auto Gradients = TwoPresets();
    TfrmGradientEditor Dialog(*Gradients, 0xFF000000, 0xFFFFFFFF);
    Dialog.PressPreset(1);
    // The selected stop stands for the fore colour from now on.
    Dialog.rdoForeColor->click();
    EXPECT_EQ(Dialog.FStops->Stops().Color(0), u"ForeColor"_s);
    Dialog.rdoForeColor->click();
    // The second click turns the reference back into a plain colour: the fore colour 0xFF000000
    // given to the dialog, stored as "0".
    EXPECT_EQ(Dialog.FStops->Stops().Color(0), u"0"_s); // black, as it showed
    Dialog.rdoBackColor->click();
    Dialog.accept();
    // Accepting makes the current preset, 1, the tool's choice. The back-colour reference set just
    // before is written into column 1.
    EXPECT_EQ(Gradients->Props(1).Value(), 1);
    EXPECT_EQ(Cell(*Gradients, 1, 1), u"BackColor/2/3"_s);
}

TEST(GradientEditorForm, NewAndDeleteKeepOnePresetAtLeast)
{
    auto Gradients = TwoPresets();
    TfrmGradientEditor Dialog(*Gradients, 0xFF000000, 0xFFFFFFFF);
    Dialog.NewPreset();
    EXPECT_EQ(Gradients->ItemCount(), 3);
    EXPECT_EQ(Dialog.Current(), 2);
    // The new row copies the stops being edited, which are preset 0's. Two deletes remove it and
    // one more. The third delete is refused because one preset must remain.
    EXPECT_EQ(Cell(*Gradients, 2, 1), u"255/65280"_s); // the stops being edited
    Dialog.DeleteCurrent();
    Dialog.DeleteCurrent();
    EXPECT_EQ(Gradients->ItemCount(), 1);
    EXPECT_EQ(Dialog.Current(), 0);
    Dialog.DeleteCurrent();
    EXPECT_EQ(Gradients->ItemCount(), 1);
}
