/*
 * Keeps the open pictures as rows of a data table, each row carrying a TParkedPicture as its
 * attached data. Load drops and resets rows read from disk. InsertEntry adds rows at the top. The
 * current picture is the row whose current cell is set. Parked attaches the data on first use to
 * any row that lacks it.
 */
#include "editor/PictureFilesList.h"

#include "objects/RowCells.h"
#include "objects/ShapeType.h"

#include <QtCore/QFileInfo>

TPictureFilesList::TPictureFilesList() : FTable(QString(), MakeColumnSet({of::FileCell}))
{
    FTable.SetIsAddVerifyCode(true);
}

void TPictureFilesList::Load(const QString& FileName)
{
    FTable.Load(FileName);
    // Walks backwards so that removing row r does not shift the rows still to be checked.
    for (int r = FTable.ItemCount() - 1; r >= 0; --r) {
        TRow& Entry = Row(r);
        // Short rows are padded to CellCount before any cell below is read.
        ka::EnsureCellCount(Entry, of::CellCount);
        const QFileInfo File(Entry.Items(of::FileCell).Text());
        // A generated name is no path; a relative one would depend on the
        // folder the program was started in.
        if (ka::ReadBoolCell(Entry, of::NewCell, true) || !File.isAbsolute() || !File.isFile()) {
            FTable.RemoveItemByIndex(r);
            continue;
        }
        // The per-session state is cleared so that the row starts unchanged, unzoomed and not
        // current.
        Entry.Items(of::ChangedCell).SetAsBool(false);
        Entry.Items(of::ZoomCell).SetText(QString());
        Entry.Items(of::AntialiasingCell).SetAsBool(false);
        Entry.Items(of::CurrentCell).SetAsBool(false);
        AttachParked(Entry);
    }
}

void TPictureFilesList::Save()
{
    FTable.SaveAs(FTable.FileName());
}

void TPictureFilesList::AttachParked(TRow& Row)
{
    Row.SetIData(std::make_shared<TParkedPicture>());
}

TParkedPicture& TPictureFilesList::Parked(int Index) const
{
    TRow& Entry = Row(Index);
    // A row that came without data gets a fresh, empty one here.
    if (!Entry.IData())
        AttachParked(Entry);
    return *static_cast<TParkedPicture*>(Entry.IData().get());
}

QString TPictureFilesList::FileName(int Index) const
{
    return Row(Index).Items(of::FileCell).Text();
}

bool TPictureFilesList::IsNew(int Index) const
{
    return ka::ReadBoolCell(Row(Index), of::NewCell, false);
}

int TPictureFilesList::IndexOf(const QString& Name) const
{
    for (int i = 0; i < Count(); ++i)
        if (FileName(i) == Name)
            return i;
    return -1;
}

int TPictureFilesList::CurrentIndex() const
{
    // The first marked row wins if several are marked.
    for (int i = 0; i < Count(); ++i)
        if (ka::ReadBoolCell(Row(i), of::CurrentCell, false))
            return i;
    return -1;
}

void TPictureFilesList::SetCurrent(int Index)
{
    for (int i = 0; i < Count(); ++i)
        if (ka::ReadBoolCell(Row(i), of::CurrentCell, false) != (i == Index))
            Row(i).Items(of::CurrentCell).SetAsBool(i == Index);
}

void TPictureFilesList::InsertEntry(const QString& Name, bool IsNew, QSize NewSize)
{
    auto Entry = std::make_unique<TRow>();
    for (int i = 0; i < of::CellCount; ++i)
        Entry->AddItem(QString());
    // Inserting at row 0 puts the newest entry first and shifts every existing index up by one.
    TRow& Added = *FTable.InsertItem(0, std::move(Entry));
    Added.Items(of::FileCell).SetText(Name);
    if (IsNew) {
        Added.Items(of::NewCell).SetAsBool(true);
        Added.Items(of::WidthCell).SetValue(NewSize.width());
        Added.Items(of::HeightCell).SetValue(NewSize.height());
    }
    // New entries start with the arrow tool.
    Added.Items(of::ToolCell).SetValue(int(TShapeType::shArrow));
    AttachParked(Added);
}

void TPictureFilesList::Remove(int Index)
{
    FTable.RemoveItemByIndex(Index);
}

void TPictureFilesList::Move(int From, int To)
{
    FTable.MoveItem(From, To);
}

QString TPictureFilesList::NewPictureName(const QString& Base, int LanguageIndex) const
{
    const QString Prefix = LanguageIndex == 0 ? Base : Base + u' ';
    // Counts up until a name is unused, e.g. Base "Picture" in language 1 gives "Picture 1", or
    // "Picture 3" when 1 and 2 are taken; language 0 gives "Picture1".
    for (int n = 1;; ++n)
        if (const QString Name = Prefix + QString::number(n); IndexOf(Name) < 0)
            return Name;
}
