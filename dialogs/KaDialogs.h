#pragma once
// Small standard dialogs every window uses.

#include <QtCore/QString>

class QWidget;

namespace ka {

// A modal information box with an OK button over the active window, titled
// Caption or, when that is empty, the application title.
void ShowInfo(const QString& Text, const QString& Caption = {});

// Lets the user pick a local folder; its path without a trailing "/" (but
// "/" itself), or empty when the user cancelled.
QString BrowseFolder(QWidget* Owner, const QString& Title);

} // namespace ka
