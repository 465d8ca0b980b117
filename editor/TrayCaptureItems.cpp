/*
 * Adds the tray menu's capture options on top of the capture settings: two radio submenus whose
 * items store their position in a settings cell, and a check item for the pointer. Items are
 * created once and refreshed from the settings each time their menu is about to show, so texts,
 * enabled states and checks follow the language and any change made elsewhere.
 */
#include "editor/TrayCaptureItems.h"

#include "editor/CaptureSettings.h"
#include "editor/CaptureTexts.h"

#include "objects/RowCells.h"
#include "settings/LangBinding.h"
#include "storage/KaDataTable.h"

#include <QtGui/QActionGroup>
#include <QtWidgets/QMenu>

namespace {

// A submenu of radio items, one per choice of Cell, storing the chosen
// item's position in Cell; Enable says which choices can be taken.
void ChoiceMenu(QMenu& Parent, TTextId Title, int Cell, std::function<bool(int Choice)> Enable)
{
    auto* Sub = Parent.addMenu(QString());
    BindText(Sub->menuAction(), "text", Title);
    auto* Group = new QActionGroup(Sub);
    // The number of items is fixed here; the captions read at each showing are indexed alike, so
    // they must keep that count.
    const int Count = int(CaptureChoices(Cell).size());
    for (int i = 0; i < Count; ++i) {
        QAction* Item = Sub->addAction(QString());
        Item->setCheckable(true);
        Item->setActionGroup(Group);
        // The stored value is the item's position, 0 for the first choice.
        QObject::connect(Item, &QAction::triggered, Sub, [Cell, i] { CaptureSettings().Items(Cell).SetValue(i); });
    }
    QObject::connect(Sub, &QMenu::aboutToShow, Sub, [Sub, Cell, Enable] {
        const QStringList Captions = CaptureChoices(Cell);
        const QList<QAction*> Items = Sub->actions();
        for (int i = 0; i < Items.size(); ++i) {
            Items[i]->setText(Captions[i]);
            Items[i]->setEnabled(Enable(i));
        }
        // Checking the stored choice unchecks the others through the exclusive action group.
        Items[CaptureChoice(Cell)]->setChecked(true);
    });
}

} // namespace

void AddTrayCaptureOptions(QMenu& Menu, std::function<bool()> GalleryExists)
{
    ChoiceMenu(Menu, tx::TrayCaptureFormat, CaptureFormatCell, [](int) { return true; });
    // Gallery outputs can be taken only while a gallery exists; every other output stays enabled.
    ChoiceMenu(Menu, tx::TrayCaptureOutput, CaptureOutputCell,
               [GalleryExists](int Output) { return !IsGalleryOutput(Output) || GalleryExists(); });
    auto* Cursor = Menu.addAction(QString());
    BindText(Cursor, "text", tx::TrayCaptureCursor);
    Cursor->setCheckable(true);
    QObject::connect(Cursor, &QAction::triggered, &Menu,
                     [](bool On) { CaptureSettings().Items(CaptureCursorCell).SetAsBool(On); });
    // Read each time the whole tray menu opens, with false when the cell holds no value.
    QObject::connect(&Menu, &QMenu::aboutToShow, Cursor,
                     [Cursor] { Cursor->setChecked(ka::ReadBoolCell(CaptureSettings(), CaptureCursorCell, false)); });
}
