/*
 * Shows recognised text in a small frameless, always-on-top tool window near the bottom-right
 * corner of the screen under the pointer, where the user can edit it and put it on the clipboard
 * again. ShowCopiedText copies the text first, then closes any notice that is still open and opens
 * a fresh one. It tracks the open notice through a static QPointer, which turns null once that
 * notice deletes itself. Esc, Ctrl+Enter and the Copy Again button all end in close(), so every
 * way out deletes the window through WA_DeleteOnClose.
 */
#include "editor/TextNotice.h"

#include "editor/TextTexts.h"

#include "platform/Clipboard.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QCursor>
#include <QtGui/QGuiApplication>
#include <QtGui/QScreen>
#include <QtGui/QShortcut>
#include <QtWidgets/QBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>
#include <QtWidgets/QPushButton>

namespace {

constexpr int NoticeWidth = 380;
constexpr int NoticeHeight = 200;
constexpr int ScreenMargin = 24;

} // namespace

TTextNotice::TTextNotice(const QString& Text)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint)
{
    setObjectName(QStringLiteral("TextNotice"));
    // Every way out of the notice ends in close(); with this attribute the notice is deleted then,
    // which also turns ShowCopiedText's QPointer null.
    setAttribute(Qt::WA_DeleteOnClose);
    setFrameShape(QFrame::StyledPanel);
    setWindowTitle(LangText(tx::TextCopiedTitle));
    auto* Column = new QVBoxLayout(this);
    auto* Title = new QLabel(LangText(tx::TextCopiedTitle), this);
    QFont Bold = Title->font();
    Bold.setBold(true);
    Title->setFont(Bold);
    Column->addWidget(Title);
    FEdit = new QPlainTextEdit(Text, this);
    FEdit->setObjectName(QStringLiteral("editText"));
    Column->addWidget(FEdit, 1);
    auto* Row = new QHBoxLayout;
    auto* Hint = new QLabel(LangText(tx::TextNoticeHint), this);
    Hint->setWordWrap(true);
    Row->addWidget(Hint, 1);
    auto* Copy = new QPushButton(LangText(tx::TextCopyAgain), this);
    Copy->setObjectName(QStringLiteral("btnCopyAgain"));
    connect(Copy, &QPushButton::clicked, this, &TTextNotice::CopyAgain);
    Row->addWidget(Copy);
    Column->addLayout(Row);
    // Keys for the whole notice, the text box included, which would take
    // Ctrl+Enter as a line break.
    const auto Key = [this](QKeySequence Keys, void (TTextNotice::*Action)()) {
        auto* Shortcut = new QShortcut(Keys, this);
        // With this context the keys work while the focus is in the text box, a child of the
        // notice, but not in any other window.
        Shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        connect(Shortcut, &QShortcut::activated, this, Action);
    };
    Key(QKeySequence(Qt::Key_Escape), &TTextNotice::Close);
    // Both the main Return key and the keypad Enter key copy, so each needs its own shortcut.
    Key(QKeySequence(Qt::CTRL | Qt::Key_Return), &TTextNotice::CopyAgain);
    Key(QKeySequence(Qt::CTRL | Qt::Key_Enter), &TTextNotice::CopyAgain);
    FEdit->setFocus();
    resize(NoticeWidth, NoticeHeight);
    // Uses the screen under the pointer, or the primary screen when the pointer is on none; if
    // neither exists, the notice keeps its default position.
    QScreen* Screen = QGuiApplication::screenAt(QCursor::pos());
    if (!Screen)
        Screen = QGuiApplication::primaryScreen();
    if (Screen) {
        const QRect Area = Screen->availableGeometry();
        // Worked example: with an available area whose right edge is 1919 and bottom is 1039, the
        // top-left lands at (1919 - 380 - 24, 1039 - 200 - 24) = (1515, 815).
        move(Area.right() - NoticeWidth - ScreenMargin, Area.bottom() - NoticeHeight - ScreenMargin);
    }
}

QString TTextNotice::Text() const
{
    return FEdit->toPlainText();
}

void TTextNotice::Close()
{
    close();
}

void TTextNotice::CopyAgain()
{
    // Text() reads the edit box, so any correction the user typed is what gets copied.
    ka::CopyTextToClipboard(Text());
    close();
}

void ShowCopiedText(const QString& Text)
{
    static QPointer<TTextNotice> Shown;
    ka::CopyTextToClipboard(Text);
    if (Shown)
        Shown->close();
    // A window of its own: the main window may be hidden in the tray or
    // minimised while a capture runs. It closes (and so deletes itself)
    // at the latest when the program ends.
    Shown = new TTextNotice(Text);
    // Shown is the context object, so this connection is dropped when the notice is deleted before
    // the program quits.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, Shown, &QWidget::close);
    Shown->show();
    Shown->raise();
    // Raising and activating the notice puts it in front and asks for the keyboard focus, so Esc
    // and Ctrl+Enter can work without a click first.
    Shown->activateWindow();
}
