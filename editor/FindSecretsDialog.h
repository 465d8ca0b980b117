#pragma once
// "Find Secrets to Redact": what was found in the picture and its stickers,
// grouped by kind with a tick box each, the user's own words to look for,
// and the cover to use. The found boxes show on the picture while the
// dialog is open.

#include "raster/Redaction.h"
#include "text/DocumentSecrets.h"

#include <QtWidgets/QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class TPictureView;
class TSecretMarks;

class TfrmFindSecrets : public QDialog {
    Q_OBJECT
public:
    TfrmFindSecrets(std::vector<ka::TReadSource> Read, const QStringList& Words, TPictureView& View, QWidget* Parent);
    ~TfrmFindSecrets() override;

    // The secrets whose boxes are ticked.
    std::vector<ka::TDocumentSecret> Ticked() const;
    ka::TRedactStyle Style() const;
    QStringList Words() const;

    // One group per kind found, one tick box per secret.
    QTreeWidget* treeFound = nullptr;
    QLabel* lblNothing = nullptr;
    QLineEdit* editWords = nullptr;
    QRadioButton* rdoSolid = nullptr;
    QRadioButton* rdoMosaic = nullptr;
    QPushButton* btnOk = nullptr;

private:
    // Finds again with the words as typed and lists what was found, ticked.
    void Find();
    void ShowMarks();

    std::vector<ka::TReadSource> FRead;
    std::vector<ka::TDocumentSecret> FSecrets;
    std::unique_ptr<TSecretMarks> FMarks;
};
