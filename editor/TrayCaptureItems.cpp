#include "editor/TrayCaptureItems.h"

#include "editor/CaptureSettings.h"
#include "editor/CaptureTexts.h"

#include "objects/RowCells.h"
#include "settings/Global.h"
#include "settings/Hotkeys.h"
#include "settings/LangBinding.h"

#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>

namespace {

// A submenu of radio items storing the chosen item's position in Cell,
// placed in Parent before Before.
QMenu* ChoiceMenu(QMenu& Parent, QAction* Before, TTextId Title, int Cell,
                  const std::vector<std::function<void(QAction&)>>& Items)
{
    auto* Sub = new QMenu(&Parent);
    Parent.insertMenu(Before, Sub);
    BindText(Sub->menuAction(), "text", Title);
    auto* Group = new QActionGroup(Sub);
    for (std::size_t i = 0; i < Items.size(); ++i) {
        QAction* Item = Sub->addAction(QString());
        Item->setCheckable(true);
        Item->setActionGroup(Group);
        Items[i](*Item);
        QObject::connect(Item, &QAction::triggered, Sub, [Cell, i] { CaptureSettings().Items(Cell).SetValue(int(i)); });
    }
    QObject::connect(Sub, &QMenu::aboutToShow, Sub, [Sub, Cell, Count = int(Items.size())] {
        const int Chosen = ka::ReadChoiceCell(CaptureSettings(), Cell, 0, 0, Count - 1);
        Sub->actions()[Chosen]->setChecked(true);
    });
    return Sub;
}

std::function<void(QAction&)> Literal(const char* Text)
{
    return [Text](QAction& Item) { Item.setText(QString::fromLatin1(Text)); };
}
std::function<void(QAction&)> Bound(TTextId Id)
{
    return [Id](QAction& Item) { BindText(&Item, "text", Id); };
}

} // namespace

TSnapMode CaptureModeOfHotkeyRow(int Row)
{
    switch (Row) {
    case HotkeyRowMenu:
        return TSnapMode::smMenu;
    case HotkeyRowActiveWindow:
        return TSnapMode::smActiveWindow;
    case HotkeyRowFullScreen:
        return TSnapMode::smFullScreen;
    case HotkeyRowText:
        return TSnapMode::smText;
    default:
        return TSnapMode::smRect;
    }
}

void AddTrayCaptureItems(QMenu& Menu, QObject* Owner, std::function<void(TSnapMode)> Capture,
                         std::function<bool()> GalleryExists)
{
    const QList<QAction*> Existing = Menu.actions();
    auto* Polygon = new QAction(&Menu);
    BindText(Polygon, "text", tx::TrayCapturePolygon);
    QObject::connect(Polygon, &QAction::triggered, Owner, [Capture] { Capture(TSnapMode::smPolygon); });
    Menu.insertAction(Existing.size() > 1 ? Existing[1] : nullptr, Polygon);

    // The options go after the captures, before the separator.
    QAction* Separator = nullptr;
    for (QAction* Item : Menu.actions())
        if (Item->isSeparator()) {
            Separator = Item;
            break;
        }
    Menu.insertSeparator(Separator);
    ChoiceMenu(Menu, Separator, tx::TrayCaptureFormat, CaptureFormatCell,
               {Literal("JPG"), Literal("PNG"), Literal("GIF"), Literal("BMP")});
    QMenu* Output = ChoiceMenu(Menu, Separator, tx::TrayCaptureOutput, CaptureOutputCell,
                               {Bound(tx::TrayOutputEditor), Bound(tx::TrayOutputClipboard),
                                Bound(tx::TrayOutputGallery), Bound(tx::TrayOutputGalleryEdit)});
    QObject::connect(Output, &QMenu::aboutToShow, Output, [Output, GalleryExists] {
        const bool Gallery = GalleryExists();
        Output->actions()[2]->setEnabled(Gallery);
        Output->actions()[3]->setEnabled(Gallery);
    });
    auto* Cursor = new QAction(&Menu);
    BindText(Cursor, "text", tx::TrayCaptureCursor);
    Cursor->setCheckable(true);
    Menu.insertAction(Separator, Cursor);
    QObject::connect(Cursor, &QAction::triggered, Owner,
                     [](bool On) { CaptureSettings().Items(CaptureCursorCell).SetAsBool(On); });
    QObject::connect(&Menu, &QMenu::aboutToShow, Cursor,
                     [Cursor] { Cursor->setChecked(ka::ReadBoolCell(CaptureSettings(), CaptureCursorCell, false)); });
}
