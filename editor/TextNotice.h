#pragma once
// The small notice after text was copied: it shows the text, lets the user
// mend what the recogniser misread and copy it again; Esc closes it. It
// deletes itself when it closes.

#include <QtWidgets/QFrame>

class QPlainTextEdit;

class TTextNotice : public QFrame {
    Q_OBJECT
public:
    // Shows Text near the bottom-right corner of the screen under the pointer.
    explicit TTextNotice(const QString& Text);

    QString Text() const;
    // Puts the (edited) text on the clipboard and closes (Ctrl+Enter).
    void CopyAgain();
    // Esc.
    void Close();

private:
    QPlainTextEdit* FEdit = nullptr;
};

// Puts Text on the clipboard and shows it in a notice (replacing one that
// is still open).
void ShowCopiedText(const QString& Text);
