/*
 * Shows a popup grid of checkable buttons, one per entry, and reports the value of the entry
 * clicked. Open rebuilds the grid each time, places it under the button (above it or shifted
 * sideways near the screen's edges), holds the button down and starts FFoldBack over the owner and
 * the popup. FoldedBack hides the popup, and hideEvent stops the watch and releases the button.
 * FButtons and FValues are parallel vectors with the same indexes.
 */
#include "editor/ThumbPicker.h"

#include <QtGui/QScreen>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QToolButton>

#include <algorithm>

TThumbPicker::TThumbPicker(QWidget* Owner)
    : QFrame(Owner, Qt::Popup), FOwner(Owner), FGrid(new QGridLayout(this))
{
    setFrameShape(QFrame::StyledPanel);
    FGrid->setContentsMargins(3, 3, 3, 3);
    FGrid->setSpacing(2);
    connect(&FFoldBack, &TFoldBack::FoldedBack, this, &QWidget::hide);
}

void TThumbPicker::Clear()
{
    // Later: the entry being clicked may be the one that asked for a refill.
    for (QToolButton* B : FButtons) {
        FGrid->removeWidget(B);
        B->hide();
        B->deleteLater();
    }
    FButtons.clear();
    FValues.clear();
}

QToolButton* TThumbPicker::EntryOfValue(int Value) const
{
    const auto At = std::find(FValues.begin(), FValues.end(), Value);
    return At == FValues.end() ? nullptr : FButtons[size_t(At - FValues.begin())];
}

void TThumbPicker::Open(QToolButton* Button, const std::vector<TThumbEntry>& Entries, int Marked, int Columns,
                        QSize IconSize)
{
    Clear();
    FButton = Button;
    // At least one column, so the divisions by Columns below never divide by zero.
    Columns = std::max(Columns, 1);
    int Place = 0;
    for (const TThumbEntry& E : Entries) {
        auto* B = new QToolButton(this);
        B->setAutoRaise(true);
        B->setCheckable(true);
        B->setChecked(E.Value == Marked);
        B->setToolTip(E.Tip);
        if (E.Caption.isEmpty()) {
            B->setIcon(E.Icon);
            B->setIconSize(IconSize);
        } else {
            B->setText(E.Caption);
        }
        const int Value = E.Value;
        connect(B, &QToolButton::clicked, this, [this, Value] {
            // The popup hides before Chosen is sent.
            hide();
            Q_EMIT Chosen(Value);
        });
        FButtons.push_back(B);
        FValues.push_back(Value);
        // A text entry takes a row of its own, under the thumbnails.
        if (!E.Caption.isEmpty()) {
            // Rounds Place up to the start of the next row: with 4 columns and 6 thumbnails
            // placed, (6 + 3) / 4 * 4 = 8, so the text entry takes row 2 across all 4 columns and
            // the next entry starts at 12.
            Place = (Place + Columns - 1) / Columns * Columns;
            FGrid->addWidget(B, Place / Columns, 0, 1, Columns);
            Place += Columns;
        } else {
            FGrid->addWidget(B, Place / Columns, Place % Columns);
            ++Place;
        }
    }
    adjustSize();
    if (Button) {
        Button->setDown(true);
        QPoint At = Button->mapToGlobal(QPoint(0, Button->height()));
        // Kept on the screen: opened upwards or leftwards near its edges.
        if (const QScreen* Screen = Button->screen()) {
            const QRect Room = Screen->availableGeometry();
            // If the popup would overhang the bottom, it opens above the button instead, with its
            // bottom at the button's top.
            if (At.y() + height() > Room.bottom())
                At.setY(Button->mapToGlobal(QPoint(0, 0)).y() - height());
            // The max keeps the upper bound from falling below the left edge when the popup is
            // wider than the area, because std::clamp needs its low bound not above its high one.
            At.setX(std::clamp(At.x(), Room.left(), std::max(Room.left(), Room.right() - width())));
        }
        move(At);
    }
    show();
    FFoldBack.Start({FOwner, this});
}

void TThumbPicker::hideEvent(QHideEvent* Event)
{
    FFoldBack.Stop();
    if (FButton)
        FButton->setDown(false);
    QFrame::hideEvent(Event);
}
