/*
 * Helpers the small dialogs share: a button row wired to accept and reject, and conversion between
 * table colours and what Qt widgets show. Both colour helpers go through TableColorToColor32 and
 * Color32ToTableColor, and only red, green and blue are passed between them.
 */
#include "editor/DialogParts.h"

#include "settings/LangText.h"
#include "common/Color32.h"

#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QColorDialog>
#include <QtWidgets/QDialog>
#include <QtWidgets/QPushButton>

using namespace Qt::StringLiterals;

namespace ka {

// Ok and Cancel are returned through the references and are parented to Dialog, not to Row.
void AddOkCancel(QDialog& Dialog, QBoxLayout& Row, QPushButton*& Ok, QPushButton*& Cancel)
{
    Row.addStretch();
    Ok = new QPushButton(LangText(1, 47), &Dialog);
    Ok->setDefault(true);
    Cancel = new QPushButton(LangText(1, 48), &Dialog);
    Row.addWidget(Ok);
    Row.addWidget(Cancel);
    QObject::connect(Ok, &QPushButton::clicked, &Dialog, &QDialog::accept);
    QObject::connect(Cancel, &QPushButton::clicked, &Dialog, &QDialog::reject);
}

QString TableColorStyle(int TableColor)
{
    const TColor32 C = TableColorToColor32(TableColor);
    return u"background-color: rgb(%1, %2, %3)"_s.arg(RedOf(C)).arg(GreenOf(C)).arg(BlueOf(C));
}

std::optional<int> ChooseTableColor(QWidget* Parent, int TableColor)
{
    const TColor32 C = TableColorToColor32(TableColor);
    // An invalid colour from getColor means the dialog was cancelled.
    const QColor Chosen = QColorDialog::getColor(QColor(RedOf(C), GreenOf(C), BlueOf(C)), Parent);
    if (!Chosen.isValid())
        return std::nullopt;
    // Built from red, green and blue alone, as this call of Color32 takes them.
    return Color32ToTableColor(Color32(std::uint8_t(Chosen.red()), std::uint8_t(Chosen.green()), std::uint8_t(Chosen.blue())));
}

} // namespace ka
