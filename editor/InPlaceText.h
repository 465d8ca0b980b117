#pragma once
// Typing into a text box or callout on the picture itself: a caret among
// the object's letters, moved by the arrow keys, Home and End (with Ctrl,
// to the ends of the text) and by clicks in the object; typed text and the
// commit strings of input methods go in at the caret, Backspace and Delete
// take a letter out, Enter starts a new line.
//
// The object's text is the only copy: each change is handed to the window
// (TextEdited), which sends it to the object like the text panel does, and
// whatever changes the text, the caret follows.

#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QString>
#include <QtCore/QVariant>

class QInputMethodEvent;
class QKeyEvent;
class QTimer;
class TImageDraw;
class TImgText;
class TPictureView;

class TInPlaceText : public QObject {
    Q_OBJECT
public:
    explicit TInPlaceText(TPictureView* View);
    ~TInPlaceText() override;

    bool Active() const { return FDocument != nullptr; }
    int ShapeId() const { return FShapeId; }
    // Starts typing into the text or callout ShapeId of Doc, the caret at
    // the letters nearest PicturePoint.
    void Begin(TImageDraw& Doc, int ShapeId, QPointF PicturePoint);
    // Ends typing: true when the text is not what it was at Begin.
    bool End();

    // A key while typing: true when it was used.
    bool KeyPress(const QKeyEvent& Event);
    void InputMethod(const QInputMethodEvent& Event);
    QVariant InputMethodQuery(Qt::InputMethodQuery Query) const;
    // A click: the caret goes to the letters nearest PicturePoint when it
    // lies in the object; false when it does not.
    bool PlaceCaret(QPointF PicturePoint);
    // The text, the object or the view changed: the caret is shown where
    // it now stands.
    void Refresh();

    // The caret, for tests: a position of the text.
    qsizetype Caret() const { return FCaret; }

Q_SIGNALS:
    // The text after a change; the window sends it to the object.
    void TextEdited(const QString& Text);

private:
    class TCaretOverlay;

    TImgText* Object() const;
    // The object's text with each line break as "\n", as the caret counts.
    QString Text() const;
    void Replace(qsizetype From, qsizetype Length, const QString& With);
    void MoveCaret(qsizetype Position);
    // The caret's line in view (viewport) coordinates.
    QLineF CaretInView() const;

    TPictureView* FView;
    TCaretOverlay* FOverlay; // child of the view's viewport
    QTimer* FBlink;
    TImageDraw* FDocument = nullptr;
    int FShapeId = -1;
    QString FBefore;
    qsizetype FCaret = 0;
    bool FCaretShown = true;
    // What an input method is composing, not yet in the text.
    QString FComposing;
};
