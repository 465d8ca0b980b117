#pragma once
// The dialogs of the saved region selections: saving asks for a name (a
// new one typed, or a saved one picked to replace it), loading picks one
// of the saved names, the first preselected.

#include <QtCore/QStringList>
#include <QtWidgets/QDialog>

#include <optional>

class QComboBox;
class QPushButton;

class TfrmSelectionName : public QDialog {
    Q_OBJECT
public:
    // Saving: Editable, the name may be new.
    TfrmSelectionName(const QStringList& Names, bool Editable, QWidget* Parent = nullptr);
    // The chosen name, without surrounding blanks.
    QString Name() const;
    QComboBox* cbName = nullptr;

private:
    QPushButton* FOk = nullptr;
};

// Runs the dialog; none when cancelled or no name was given.
std::optional<QString> ChooseSelectionName(QWidget& Parent, const QStringList& Names, bool Editable);
