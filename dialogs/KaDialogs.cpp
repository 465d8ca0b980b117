/*
 * Thin wrappers over Qt's standard message box and folder picker that serve as the program's
 * common information and folder dialogs.
 */
#include "dialogs/KaDialogs.h"

#include "settings/Global.h"

#include <QtWidgets/QApplication>
#include <QtWidgets/QFileDialog>
#include <QtWidgets/QMessageBox>

namespace ka {

void ShowInfo(const QString& Text, const QString& Caption)
{
    // activeWindow is null when no window of the application is active, and the box then opens
    // without a parent.
    QMessageBox::information(QApplication::activeWindow(), Caption.isEmpty() ? AppTitle : Caption, Text);
}

QString BrowseFolder(QWidget* Owner, const QString& Title)
{
    // getExistingDirectory offers only local folders: no network places.
    return QFileDialog::getExistingDirectory(Owner, Title, QString(), QFileDialog::ShowDirsOnly);
}

} // namespace ka
