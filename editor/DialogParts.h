#pragma once
// Pieces the small parameter dialogs share: the OK and Cancel row, and a
// button that shows and picks a table colour (0x00BBGGRR).

#include <QtCore/QString>

#include <optional>

class QBoxLayout;
class QDialog;
class QPushButton;
class QWidget;

namespace ka {

// Adds a stretch, OK (the default button, accepting) and Cancel (rejecting)
// to Row.
void AddOkCancel(QDialog& Dialog, QBoxLayout& Row, QPushButton*& Ok, QPushButton*& Cancel);
// The style sheet that paints a button in the table colour.
QString TableColorStyle(int TableColor);
// The colour dialog started at TableColor; none when cancelled.
std::optional<int> ChooseTableColor(QWidget* Parent, int TableColor);

} // namespace ka
