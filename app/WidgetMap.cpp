/*
 * Builds a text map of what is on screen and writes it to a file for end-to-end scripts.
 * CurrentMap walks every application widget: a menu gives one line per visible entry, a picture
 * view adds a "Picture" line besides its own, and every other visible widget gives one line built
 * by Line from its screen box, names and StateOf. The lines are sorted and joined.
 * StartWidgetMap's timer keeps the last bytes it wrote and rewrites the file only when the map
 * differs.
 */
#include "app/WidgetMap.h"

#include "document/ImageDraw.h"
#include "editor/PictureView.h"

#include <QtCore/QSaveFile>
#include <QtCore/QTimer>
#include <QtGui/QAccessible>
#include <QtGui/QAction>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMenu>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// Fits text into one field, since a tab or newline would split fields or lines; for example
// "&Save\tCtrl+S" comes out as "Save Ctrl+S".
QString Field(QString Text)
{
    Text.remove(u'&'); // mnemonics, as screen readers drop them
    for (QChar& C : Text)
        if (C == u'\t' || C == u'\n')
            C = u' ';
    return Text;
}

QString Line(const QRect& Box, const QString& Object, const QString& Name, const QString& State)
{
    return u"%1 %2 %3 %4\t%5\t%6\t%7\n"_s.arg(Box.x()).arg(Box.y()).arg(Box.width()).arg(Box.height())
        .arg(Field(Object), Field(Name), State);
}

// Disabled is tested first, so a disabled checked button reads "disabled"; checked or unchecked
// applies only to enabled checkable ones.
QString StateOf(bool Enabled, bool Checkable, bool Checked)
{
    if (!Enabled)
        return u"disabled"_s;
    if (!Checkable)
        return u"enabled"_s;
    return Checked ? u"checked"_s : u"unchecked"_s;
}

QString AccessibleName(QWidget* Widget)
{
    if (QAccessibleInterface* Accessible = QAccessible::queryAccessibleInterface(Widget))
        return Accessible->text(QAccessible::Name);
    return Widget->accessibleName();
}

// A menu shows as its entries: its own name is its title, which would
// stand for the button that opens it.
void AddMenuEntries(QStringList& Lines, const QMenu& Menu)
{
    for (QAction* Action : Menu.actions()) {
        if (!Action->isVisible() || Action->isSeparator())
            continue;
        // actionGeometry is in the menu's own coordinates, so only the corner is moved to the
        // screen and the size is kept.
        QRect Box = Menu.actionGeometry(Action);
        Box.moveTopLeft(Menu.mapToGlobal(Box.topLeft()));
        Lines += Line(Box, Action->objectName(), Action->text(),
                      StateOf(Action->isEnabled(), Action->isCheckable(), Action->isChecked()));
    }
}

// The picture shown in the editor's view, as "Picture": scripts place
// their points on it rather than on the screen.
void AddPicture(QStringList& Lines, const TPictureView& View)
{
    const TImageDraw* Document = View.Document();
    if (!Document)
        return;
    // The whole picture's rectangle goes through the view's placement into viewport coordinates,
    // then to the screen.
    QRect Box = View.Placement().ViewRect(QRect(0, 0, Document->Width(), Document->Height()));
    Box.moveTopLeft(View.viewport()->mapToGlobal(Box.topLeft()));
    Lines += Line(Box, u"Picture"_s, QString(), u"enabled"_s);
}

QByteArray CurrentMap()
{
    QStringList Lines;
    const QList<QWidget*> Widgets = QApplication::allWidgets();
    for (QWidget* Widget : Widgets) {
        if (!Widget->isVisible())
            continue;
        // A menu gives only its entries; the continue keeps the menu's own widget line out.
        if (const auto* Menu = qobject_cast<QMenu*>(Widget)) {
            AddMenuEntries(Lines, *Menu);
            continue;
        }
        // No continue follows, so a picture view appears twice: once as "Picture" and once as a
        // plain widget.
        if (const auto* View = qobject_cast<TPictureView*>(Widget))
            AddPicture(Lines, *View);
        const auto* Button = qobject_cast<QAbstractButton*>(Widget);
        Lines += Line(QRect(Widget->mapToGlobal(QPoint(0, 0)), Widget->size()), Widget->objectName(),
                      AccessibleName(Widget),
                      StateOf(Widget->isEnabled(), Button && Button->isCheckable(), Button && Button->isChecked()));
    }
    std::sort(Lines.begin(), Lines.end()); // the same screen gives the same file
    return Lines.join(QString()).toUtf8();
}

} // namespace

void StartWidgetMap(QObject* Parent)
{
    const QString Path = qEnvironmentVariable("QUILLET_WIDGET_MAP");
    if (Path.isEmpty())
        return;
    auto* Timer = new QTimer(Parent);
    Timer->setInterval(100);
    // Written starts empty and is kept between ticks; a map equal to the last written one causes
    // no write, so an empty first map writes nothing.
    QObject::connect(Timer, &QTimer::timeout, Timer, [Path, Written = QByteArray()]() mutable {
        const QByteArray Map = CurrentMap();
        if (Map == Written)
            return;
        QSaveFile File(Path);
        // Written changes only after the whole map is written and committed, so a failed write is
        // tried again on the next tick. QSaveFile swaps the file in on commit, so a reader never
        // sees half a map.
        if (File.open(QIODevice::WriteOnly) && File.write(Map) == Map.size() && File.commit())
            Written = Map;
    });
    Timer->start();
}
