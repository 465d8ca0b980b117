/*
 * Keeps the size in whole pixels as the only true value and writes it into two spin boxes in the
 * chosen unit. A side edit converts back to pixels and, when a ratio is kept, recomputes the other
 * side. SetPixels and SetUnit only store a value and redraw the fields. FShowing keeps the spin
 * boxes' own change signals from feeding back while Show writes them.
 */
#include "editor/SizeFields.h"

#include "editor/GeometryTexts.h"

#include "common/KaMath.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QFormLayout>

#include <algorithm>

TSizeFields::TSizeFields(QSize Pixels, TNewPictureUnit Unit, QWidget* Parent)
    : QWidget(Parent), FPixels(Pixels), FUnit(Unit)
{
    auto* Form = new QFormLayout(this);
    Form->setContentsMargins(0, 0, 0, 0);
    editWidth = new QDoubleSpinBox(this);
    editHeight = new QDoubleSpinBox(this);
    cbUnit = new QComboBox(this);
    cbUnit->addItems({LangText(tx::UnitPixels), LangText(tx::UnitInches), LangText(tx::UnitMillimetres)});
    Form->addRow(LangText(tx::SizeWidth), editWidth);
    Form->addRow(LangText(tx::SizeHeight), editHeight);
    Form->addRow(QString(), cbUnit);
    // Show runs before the connections are made, so filling the fields reaches no handler.
    Show();
    connect(editWidth, &QDoubleSpinBox::valueChanged, this, [this] { SideEdited(true); });
    connect(editHeight, &QDoubleSpinBox::valueChanged, this, [this] { SideEdited(false); });
    // The combo index is cast to TNewPictureUnit, so the item order must follow the enum: pixels,
    // inches, millimetres.
    connect(cbUnit, &QComboBox::currentIndexChanged, this, [this](int Index) { SetUnit(TNewPictureUnit(Index)); });
}

void TSizeFields::SetPixels(QSize Pixels)
{
    FPixels = Pixels;
    Show();
}

void TSizeFields::SetUnit(TNewPictureUnit Unit)
{
    FUnit = Unit;
    Show();
}

void TSizeFields::SideEdited(bool Width)
{
    if (FShowing)
        return;
    // The typed value is converted to pixels and never drops below 1.
    const int Edited = std::max(1, NewPicturePixels((Width ? editWidth : editHeight)->value(), FUnit));
    if (Width)
        FPixels.setWidth(Edited);
    else
        FPixels.setHeight(Edited);
    // With ratio 2.0, a width edited to 300 gives height round(300 / 2) = 150, and a height edited
    // to 100 gives width 200. Without a ratio Show is skipped, and the edited field keeps its
    // typed value.
    if (FRatio > 0) {
        // A very flat picture would round its short side to 0.
        if (Width)
            FPixels.setHeight(std::max(1, ka::RoundToInt(Edited / FRatio)));
        else
            FPixels.setWidth(std::max(1, ka::RoundToInt(Edited * FRatio)));
        // Redisplays both fields, so the edited one also shows its value rounded to whole pixels.
        Show();
    }
}

void TSizeFields::Show()
{
    FShowing = true;
    cbUnit->setCurrentIndex(int(FUnit));
    for (QDoubleSpinBox* Edit : {editWidth, editHeight})
        SetSizeUnitRange(*Edit, FUnit);
    editWidth->setValue(ConvertNewPictureUnit(FPixels.width(), TNewPictureUnit::Pixels, FUnit));
    editHeight->setValue(ConvertNewPictureUnit(FPixels.height(), TNewPictureUnit::Pixels, FUnit));
    FShowing = false;
}
