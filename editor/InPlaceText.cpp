/*
 * Lets the user type straight into a text object on the picture view. Begin finds the object by
 * shape id, remembers its text and puts the caret at the clicked letter. KeyPress and InputMethod
 * turn keys and input-method events into caret moves or Replace calls. Replace never changes the
 * object: it emits TextEdited with the whole new text. Refresh runs after each change and on every
 * pan or zoom; it ends typing if the object is gone, clamps the caret and moves the overlay. The
 * caret counts positions in Text(), where every line break is a single "\n".
 */
#include "editor/InPlaceText.h"

#include "editor/PictureView.h"

#include "document/ImageDraw.h"
#include "objects/ImageText.h"
#include "objects/ShapeRows.h"

#include <QtCore/QTimer>
#include <QtGui/QFontMetricsF>
#include <QtGui/QGuiApplication>
#include <QtGui/QInputMethod>
#include <QtGui/QKeyEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

// The caret's blink is toggled each half second.
constexpr int BlinkMs = 500;

// "\r\n" must go first: replacing lone "\r" first would turn one "\r\n" break into "\n\n", two
// line breaks.
QString WithNewlines(QString Text)
{
    Text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return Text;
}

// One character back or forward, a surrogate pair as one.
qsizetype PreviousPosition(const QString& Text, qsizetype At)
{
    if (At <= 0)
        return 0;
    // Example: in "a" followed by one surrogate pair (size 3), the previous position from 3 is 1,
    // not 2.
    return At >= 2 && Text[At - 1].isLowSurrogate() && Text[At - 2].isHighSurrogate() ? At - 2 : At - 1;
}

qsizetype NextPosition(const QString& Text, qsizetype At)
{
    // Past the end the position stays at the end; in the same three-unit text, the next position
    // from 1 is 3.
    if (At >= Text.size())
        return Text.size();
    return At + 1 < Text.size() && Text[At].isHighSurrogate() && Text[At + 1].isLowSurrogate() ? At + 2 : At + 1;
}

// Typed text that goes into the letters: no control characters.
bool Typeable(const QString& Text)
{
    // An empty string, such as the text of a bare modifier key, is not typeable. A string with any
    // non-printing character, a tab or line break included, is rejected whole.
    return !Text.isEmpty() && std::all_of(Text.begin(), Text.end(), [](QChar C) { return C.isPrint(); });
}

} // namespace

// Draws the caret over the picture; it never takes the mouse.
class TInPlaceText::TCaretOverlay : public QWidget {
public:
    // Without a system background, only what paintEvent draws covers the picture; the overlay
    // stays hidden until the first Show.
    explicit TCaretOverlay(QWidget* Parent) : QWidget(Parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        hide();
    }
    // The caret, and what an input method is composing there (shown
    // beside it, underlined, until it is committed) at a letter height.
    void Show(const QLineF& Line, bool Visible, const QString& Composing = {}, qreal LetterHeight = 0)
    {
        // The overlay is sized again on each Show, so it follows any resizing of the viewport.
        setGeometry(parentWidget()->rect());
        FLine = Line;
        FVisible = Visible;
        FComposing = Composing;
        FLetterHeight = LetterHeight;
        show();
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter P(this);
        P.setRenderHint(QPainter::Antialiasing);
        // While an input method composes, its box replaces the caret. The box starts at the
        // caret's first point, is 4 pixels wider than the text, and uses a font of at least 8
        // pixels.
        if (!FComposing.isEmpty()) {
            QFont Font = font();
            Font.setPixelSize(std::max(8, int(FLetterHeight)));
            Font.setUnderline(true);
            P.setFont(Font);
            const QFontMetricsF Metrics(Font);
            const QRectF Box(FLine.p1(), QSizeF(Metrics.horizontalAdvance(FComposing) + 4, Metrics.height()));
            P.fillRect(Box, QColor(255, 255, 255, 230));
            P.setPen(Qt::black);
            P.drawText(Box, Qt::AlignLeft | Qt::AlignVCenter, FComposing);
            return;
        }
        // In the "off" half of a blink nothing is drawn.
        if (!FVisible)
            return;
        // Dark with a light edge: seen on any picture.
        P.setPen(QPen(QColor(255, 255, 255, 200), 3));
        P.drawLine(FLine);
        P.setPen(QPen(Qt::black, 1.5));
        P.drawLine(FLine);
    }

private:
    QLineF FLine;
    bool FVisible = true;
    QString FComposing;
    qreal FLetterHeight = 0;
};

// The overlay is a child of the viewport, so it shares the viewport's coordinates. Panning or
// zooming the view moves the caret through Refresh.
TInPlaceText::TInPlaceText(TPictureView* View)
    : QObject(View), FView(View), FOverlay(new TCaretOverlay(View->viewport())), FBlink(new QTimer(this))
{
    FBlink->setInterval(BlinkMs);
    connect(FBlink, &QTimer::timeout, this, [this] {
        FCaretShown = !FCaretShown;
        // Letter height is the font size times the view's scale; for example, font 20 at scale 1.5
        // gives 30 pixels.
        if (const TImgText* T = Object())
            FOverlay->Show(CaretInView(), FCaretShown, FComposing, T->Attributes().FontSize * FView->Scale());
    });
    connect(View, &TPictureView::OffsetsChanged, this, &TInPlaceText::Refresh);
    connect(View, &TPictureView::ZoomChanged, this, &TInPlaceText::Refresh);
}

TInPlaceText::~TInPlaceText() = default;

// The object is looked up by shape id on every call, so no pointer is held that undo or deletion
// could leave dangling. The result is null when typing is not active, the id is not in the
// document, or the shape is not a TImgText.
TImgText* TInPlaceText::Object() const
{
    if (!FDocument)
        return nullptr;
    const int Index = FDocument->IndexOfShapeId(FShapeId);
    return Index < 0 ? nullptr : dynamic_cast<TImgText*>(ka::ShapeOf(*FDocument->DT().Items(Index)));
}

QString TInPlaceText::Text() const
{
    const TImgText* T = Object();
    return T ? WithNewlines(T->Attributes().Text) : QString();
}

void TInPlaceText::Begin(TImageDraw& Doc, int ShapeId, QPointF PicturePoint)
{
    FDocument = &Doc;
    FShapeId = ShapeId;
    const TImgText* T = Object();
    // An id that names no text object leaves typing inactive.
    if (!T) {
        FDocument = nullptr;
        FShapeId = -1;
        return;
    }
    // FBefore keeps the object's raw text, line breaks as stored. End compares it with the raw
    // text, not the one from Text().
    FBefore = T->Attributes().Text;
    FCaret = T->CaretPositionAt(PicturePoint);
    // Input-method events reach the view only while this attribute is set.
    FView->setAttribute(Qt::WA_InputMethodEnabled, true);
    FBlink->start();
    Refresh();
}

bool TInPlaceText::End()
{
    if (!Active())
        return false;
    // Changed must be computed before FDocument is cleared, because Object() needs the document.
    const TImgText* T = Object();
    const bool Changed = T && T->Attributes().Text != FBefore;
    FDocument = nullptr;
    FShapeId = -1;
    FComposing.clear();
    FBlink->stop();
    FOverlay->hide();
    FView->setAttribute(Qt::WA_InputMethodEnabled, false);
    // Resetting the input method drops any composition still pending.
    QGuiApplication::inputMethod()->reset();
    return Changed;
}

void TInPlaceText::Refresh()
{
    if (!Active())
        return;
    if (!Object()) {
        // The object went (undone, deleted): nothing left to type into.
        End();
        return;
    }
    // The text may have shrunk by other means (undo, the text panel), so the caret is clamped into
    // it. Restarting the timer keeps the caret visible right after each move.
    FCaret = std::clamp<qsizetype>(FCaret, 0, Text().size());
    FCaretShown = true;
    FBlink->start();
    const TImgText* T = Object();
    FOverlay->Show(CaretInView(), true, FComposing, T->Attributes().FontSize * FView->Scale());
    // The input method is told the new caret rectangle, text and position.
    QGuiApplication::inputMethod()->update(Qt::ImCursorRectangle | Qt::ImSurroundingText | Qt::ImCursorPosition);
}

QLineF TInPlaceText::CaretInView() const
{
    const TImgText* T = Object();
    if (!T)
        return {};
    const ka::TViewPlacement Place = FView->Placement();
    // Drawing coordinates have pixel centres on whole numbers.
    const auto ToView = [&Place](QPointF P) { return QPointF(Place.Offset) + (P + QPointF(0.5, 0.5)) * Place.Scale; };
    const QLineF Line = T->CaretLine(FCaret);
    return {ToView(Line.p1()), ToView(Line.p2())};
}

void TInPlaceText::MoveCaret(qsizetype Position)
{
    FCaret = std::clamp<qsizetype>(Position, 0, Text().size());
    Refresh();
}

void TInPlaceText::Replace(qsizetype From, qsizetype Length, const QString& With)
{
    QString T = Text();
    // Out-of-range arguments are clamped. With text "abc", From 5 and Length 1 become From 3 and
    // Length 0, an append. The caret goes after the inserted text.
    From = std::clamp<qsizetype>(From, 0, T.size());
    Length = std::clamp<qsizetype>(Length, 0, T.size() - From);
    T.replace(From, Length, With);
    FCaret = From + With.size();
    Q_EMIT TextEdited(T);
    Refresh();
}

bool TInPlaceText::PlaceCaret(QPointF PicturePoint)
{
    TImgText* T = Object();
    // The hit test truncates the point to whole pixels.
    if (!T || !T->PtInShape(int(PicturePoint.x()), int(PicturePoint.y())))
        return false;
    MoveCaret(T->CaretPositionAt(PicturePoint));
    return true;
}

bool TInPlaceText::KeyPress(const QKeyEvent& Event)
{
    const TImgText* T = Object();
    if (!T)
        return false;
    const QString Current = Text();
    const bool Ctrl = Event.modifiers() & Qt::ControlModifier;
    const TTextBlock& Block = T->LaidOutText();
    // Along the lines and across them: vertical text reads down its
    // columns, which follow left to right.
    const bool Vertical = T->Attributes().DirectionVertical;
    // Vertical text swaps the arrow keys: Up and Down move along a column, Left and Right move
    // between columns.
    const int Back = Vertical ? Qt::Key_Up : Qt::Key_Left, Forward = Vertical ? Qt::Key_Down : Qt::Key_Right;
    const int LineBack = Vertical ? Qt::Key_Left : Qt::Key_Up, LineForward = Vertical ? Qt::Key_Right : Qt::Key_Down;
    if (Event.key() == Back || Event.key() == Forward) {
        MoveCaret(Event.key() == Back ? PreviousPosition(Current, FCaret) : NextPosition(Current, FCaret));
        return true;
    }
    if (Event.key() == LineBack || Event.key() == LineForward) {
        // The laid-out block finds the position one line back or forward from the caret.
        MoveCaret(Block.PositionOnLine(FCaret, Event.key() == LineBack ? -1 : 1));
        return true;
    }
    switch (Event.key()) {
    case Qt::Key_Home:
        MoveCaret(Ctrl ? 0 : Block.LineStart(FCaret));
        return true;
    case Qt::Key_End:
        MoveCaret(Ctrl ? Current.size() : Block.LineEnd(FCaret));
        return true;
    case Qt::Key_Backspace:
        // Backspace and Delete are reported as used even at the ends of the text, where they
        // change nothing.
        if (FCaret > 0) {
            const qsizetype From = PreviousPosition(Current, FCaret);
            Replace(From, FCaret - From, QString());
        }
        return true;
    case Qt::Key_Delete:
        if (FCaret < Current.size())
            Replace(FCaret, NextPosition(Current, FCaret) - FCaret, QString());
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Replace(FCaret, 0, QStringLiteral("\n"));
        return true;
    case Qt::Key_Tab:
    // Tab and Backtab are taken and do nothing.
    case Qt::Key_Backtab:
        return true;
    default:
        break;
    }
    // Ctrl, Alt and Meta combinations are not typed; false lets the caller handle them.
    if (Ctrl || (Event.modifiers() & (Qt::AltModifier | Qt::MetaModifier)))
        return false;
    if (!Typeable(Event.text()))
        return false;
    Replace(FCaret, 0, Event.text());
    return true;
}

void TInPlaceText::InputMethod(const QInputMethodEvent& Event)
{
    if (!Object())
        return;
    FComposing = Event.preeditString();
    // A pre-edit update alone only redraws the composing box.
    if (Event.commitString().isEmpty() && Event.replacementLength() == 0) {
        Refresh();
        return;
    }
    // Text the input method composed goes in at the caret, over what it
    // asks to replace around it.
    const qsizetype From = FCaret + Event.replacementStart();
    Replace(From, Event.replacementLength(), Event.commitString());
}

QVariant TInPlaceText::InputMethodQuery(Qt::InputMethodQuery Query) const
{
    switch (Query) {
    case Qt::ImEnabled:
        return Active();
    case Qt::ImCursorRectangle: {
        const QLineF Line = CaretInView();
        // The caret line becomes a rectangle widened by 1 pixel each side, so a vertical caret
        // still has width. The rectangle is then moved from viewport to view coordinates, the
        // widget the query is for.
        const QRectF InViewport = QRectF(Line.p1(), Line.p2()).normalized().adjusted(-1, 0, 1, 0);
        return InViewport.translated(FView->viewport()->mapTo(FView, QPoint(0, 0)));
    }
    case Qt::ImSurroundingText:
        return Text();
    case Qt::ImCursorPosition:
    // The anchor equals the cursor: no selection is ever reported.
    case Qt::ImAnchorPosition:
        return int(FCaret);
    case Qt::ImHints:
        return int(Qt::ImhMultiLine);
    default:
        return {};
    }
}
