/*
 * Keeps tables of text cells at three levels: TDataTables owns TDataTable objects, each table
 * holds TRow objects, and each row holds TCell values, with a property row at the table and
 * table-set levels. Cells keep their stored form, and columns in a table's convert set turn ','
 * and '|' into code characters so the text forms ("#props#row|row", cells split by ',', and
 * "{props}table&table" for a set) can be split again. Edits are bracketed by BeginUpdate/EndUpdate
 * counters so nested edits report once, and a report climbs from row to table to table set. During
 * a batch, a row's first change lets its table snapshot the row so BatchRollback can restore it.
 */
#include "storage/KaDataTable.h"

#include "common/KaFileWrite.h"
#include "common/KaOutsideFile.h"

#include <algorithm>
#include <optional>
#include <unordered_map>
#include <unordered_set>

using CM = TDataTableChangeMode;

namespace {

// The message names the kind of list and the bad index, for example "row index out of range: 7".
[[noreturn]] void ThrowIndex(const char* what, int index)
{
    throw std::out_of_range(std::string(what) + " index out of range: " + std::to_string(index));
}

// The valid range is 0..count-1, so on an empty list every index throws.
void CheckIndex(const char* what, int index, int count)
{
    if (index < 0 || index >= count)
        ThrowIndex(what, index);
}

// Decimal integer as the program writes it; leading blanks and a sign allowed.
bool ParseInt(QStringView s, int& out)
{
    // Leading blanks are skipped and one sign may follow; anything after the digits, trailing
    // blanks included, fails the parse.
    qsizetype i = 0;
    const qsizetype n = s.size();
    while (i < n && s[i] == u' ')
        ++i;
    bool negative = false;
    if (i < n && (s[i] == u'-' || s[i] == u'+'))
        negative = s[i++] == u'-';
    // A sign or blanks with no digits after them is not a number.
    if (i == n)
        return false;
    long long v = 0;
    for (; i < n; ++i) {
        const char16_t c = s[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        v = v * 10 + (c - u'0');
        // Stopping once the magnitude passes 2^31 keeps long digit strings from overflowing. It
        // still lets 2147483648 through so that "-2147483648" can parse.
        if (v > 2147483648LL)
            return false;
    }
    if (negative)
        v = -v;
    // After the sign is applied, "2147483648" is rejected here, while "-2147483648" and " +7"
    // (giving 7) pass.
    if (v > 2147483647LL)
        return false;
    out = int(v);
    return true;
}

// An empty cell reads as 0. Any text ParseInt rejects gives nullopt.
std::optional<int> CheckedCellValue(const QString& stored)
{
    if (stored.isEmpty())
        return 0;
    int v = 0;
    if (!ParseInt(stored, v))
        return std::nullopt;
    return v;
}

// An empty cell is false and any integer is true when nonzero, so the "-1" written by SetAsBool
// reads back as true. Otherwise only "True" or "False" in any case is accepted.
std::optional<bool> CheckedCellBool(const QString& stored)
{
    if (stored.isEmpty())
        return false;
    int v = 0;
    if (ParseInt(stored, v))
        return v != 0;
    if (stored.compare(u"True", Qt::CaseInsensitive) == 0)
        return true;
    if (stored.compare(u"False", Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

// The throwing form used by Value(). The EConvertError message quotes the stored text.
int CellValue(const QString& stored)
{
    if (const std::optional<int> v = CheckedCellValue(stored))
        return *v;
    throw EConvertError("'" + stored.toStdString() + "' is not a valid integer value");
}

bool CellBool(const QString& stored)
{
    if (const std::optional<bool> v = CheckedCellBool(stored))
        return *v;
    throw EConvertError("'" + stored.toStdString() + "' is not a valid boolean value");
}

// Scanning first lets Decode return its input without making a copy when no code character is
// present.
bool HasCodes(const QString& s)
{
    for (QChar c : s)
        if (c.unicode() == EncodedComma || c.unicode() == EncodedBar)
            return true;
    return false;
}

// Undoes only the comma and bar codes. The spaces that EncodeAt puts in place of control
// characters stay spaces.
QString Decode(const QString& stored)
{
    if (!HasCodes(stored))
        return stored;
    QString s = stored;
    for (QChar& c : s) {
        if (c.unicode() == EncodedComma)
            c = u',';
        else if (c.unicode() == EncodedBar)
            c = u'|';
    }
    return s;
}

// ASCII-only case folding, the order of text sorts.
int CompareAsciiNoCase(const QString& a, const QString& b)
{
    // Only a-z are folded to upper case, so '_' (95) sorts after every letter: "aB" comes before
    // "a_". When one string is a prefix of the other, the shorter one comes first.
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x >= u'a' && x <= u'z')
            x -= 32;
        if (y >= u'a' && y <= u'z')
            y -= 32;
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool SameTextNoCase(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The stored forms of cells joined by one separator; length computed first
// so the result is written once.
qsizetype JoinedLength(const std::vector<TCell>& cells, size_t from, size_t to)
{
    // The count is one separator between each pair of cells plus the cell lengths. For "ab", ""
    // and "c" that is 2 + 3 = 5, the length of "ab,,c".
    if (from >= to)
        return 0;
    qsizetype n = qsizetype(to - from - 1);
    for (size_t i = from; i < to; ++i)
        n += cells[i].StoredText().size();
    return n;
}

// Writes into a buffer that the caller sized with JoinedLength over the same range, and returns
// the end pointer so calls can be chained.
QChar* WriteJoined(QChar* out, const std::vector<TCell>& cells, size_t from, size_t to, QChar sep)
{
    for (size_t i = from; i < to; ++i) {
        if (i != from)
            *out++ = sep;
        const QString& s = cells[i].StoredText();
        std::copy_n(s.constData(), s.size(), out);
        out += s.size();
    }
    return out;
}

} // namespace

TColumnSet MakeColumnSet(std::initializer_list<int> columns)
{
    TColumnSet s;
    for (int c : columns)
        s.set(size_t(c));
    return s;
}

TByteSet MakeByteSet(std::initializer_list<int> values)
{
    TByteSet s;
    for (int v : values)
        s.set(size_t(v));
    return s;
}

// Replaces every ',' and '|' regardless of column, and leaves control characters alone, unlike
// EncodeAt.
QString EscapeText(const QString& S)
{
    QString s = S;
    for (QChar& c : s) {
        if (c == u',')
            c = QChar(EncodedComma);
        else if (c == u'|')
            c = QChar(EncodedBar);
    }
    return s;
}

QString UnescapeText(const QString& S)
{
    return Decode(S);
}

// ===========================================================================
// TCell

int TCell::GetIndex() const
{
    // The index is worked out from the cell's address within its parent's cell vector. It is only
    // meaningful while the cell lives inside that vector; a cell outside it gets -1.
    if (!FParent || FParent->FItems.empty())
        return -1;
    const auto self = reinterpret_cast<std::uintptr_t>(this);
    const auto first = reinterpret_cast<std::uintptr_t>(FParent->FItems.data());
    if (self < first)
        return -1;
    const auto index = (self - first) / sizeof(TCell);
    return index < FParent->FItems.size() ? int(index) : -1;
}

bool TCell::IsEncoded() const
{
    return FParent && FParent->IsEncodedColumn(GetIndex());
}

QString TCell::Text() const
{
    // Only cells in encoded columns are decoded. Other cells return their stored text unchanged.
    return IsEncoded() ? Decode(FText) : FText;
}

void TCell::Store(QString Stored)
{
    // Writing an equal value neither notifies nor takes a batch snapshot.
    if (Stored == FText)
        return;
    // A cell without a row is just assigned, with no events.
    if (!FParent) {
        FText = std::move(Stored);
        return;
    }
    // BeginUpdate runs before the assignment so the table can snapshot the old cells for a batch.
    // EndUpdate then reports cmCellEdit with this cell.
    TRow* row = FParent;
    row->BeginUpdate();
    FText = std::move(Stored);
    row->EndUpdate(CM::cmCellEdit, this);
}

void TCell::SetText(const QString& Value)
{
    // The text is encoded for this cell's own column. The integer and bool setters store decimal
    // text directly and skip encoding.
    Store(FParent ? FParent->EncodeAt(GetIndex(), Value) : Value);
}

int TCell::Value() const
{
    return CellValue(FText);
}

std::optional<int> TCell::TryValue() const
{
    return CheckedCellValue(FText);
}

void TCell::SetValue(int Value)
{
    Store(QString::number(Value));
}

bool TCell::AsBool() const
{
    return CellBool(FText);
}

std::optional<bool> TCell::TryAsBool() const
{
    return CheckedCellBool(FText);
}

void TCell::SetAsBool(bool Value)
{
    // true is stored as "-1" and false as "0", and both read back through CellBool.
    Store(Value ? QStringLiteral("-1") : QStringLiteral("0"));
}

// ===========================================================================
// TRow

TRow::TRow(TDataTable* AOwner) : FParent(AOwner) {}

TRow::~TRow() = default;

TCell& TRow::Items(int Index)
{
    // Throws std::out_of_range instead of reading past the cells.
    CheckIndex("cell", Index, ItemCount());
    return FItems[size_t(Index)];
}

const TCell& TRow::Items(int Index) const
{
    CheckIndex("cell", Index, ItemCount());
    return FItems[size_t(Index)];
}

int TRow::GetIndex() const
{
    // A linear pointer search in the table that NotifiedTable returns. Gives -1 when there is no
    // such table or this row is not listed in it.
    if (const TDataTable* t = NotifiedTable()) {
        const auto& rows = t->FItems;
        const auto it = std::find(rows.begin(), rows.end(), this);
        return it == rows.end() ? -1 : int(it - rows.begin());
    }
    return -1;
}

bool TRow::IsEncodedColumn(int Col) const
{
    // Needs a parent table. Columns above MaxEncodedColumn are never encoded, and that includes
    // the table's property row, whose FParent is the table.
    return FParent && Col >= 0 && Col <= MaxEncodedColumn && FParent->FConvertSet.test(size_t(Col));
}

QString TRow::EncodeAt(int Col, const QString& Value) const
{
    if (!IsEncodedColumn(Col))
        return Value;
    // Tab, LF and CR survive when bit 0 of the table's IOMode is set or the column is in
    // FReserveLFSet; otherwise they become spaces.
    const bool keepBreaks = (FParent->FIOMode & 1) || FParent->FReserveLFSet.test(size_t(Col));
    QString s;
    s.reserve(Value.size());
    for (QChar c : Value) {
        const char16_t u = c.unicode();
        // Input is cut at the first NUL. Without kept breaks, "a,b\tc" becomes "a", comma code, "b
        // c".
        if (u == 0)
            break;
        if (u == u',')
            s.append(QChar(EncodedComma));
        else if (u == u'|')
            s.append(QChar(EncodedBar));
        else if (u == 9 || u == 10 || u == 13)
            s.append(keepBreaks ? c : QChar(u' '));
        else if (u < 32)
            s.append(QChar(u' '));
        else
            s.append(c);
    }
    return s;
}

void TRow::BeginUpdate()
{
    // Only the outermost BeginUpdate asks the table to snapshot this row, and it does so before
    // any change is made.
    if (FUpdateCount == 0)
        if (TDataTable* t = NotifiedTable())
            t->RowChanging(this);
    ++FUpdateCount;
}

void TRow::EndUpdate(TDataTableChangeMode ChangeMode, TCell* ACell)
{
    // Changed fires only when the counter returns to zero, so every BeginUpdate needs a matching
    // EndUpdate.
    if (--FUpdateCount == 0)
        Changed(ChangeMode, ACell);
}

// Order matters: the row is flagged first, then its own callback runs, then the table is told.
void TRow::Changed(TDataTableChangeMode ChangeMode, TCell* ACell)
{
    FDataChanged = true;
    if (OnDataChanged)
        OnDataChanged(this, ChangeMode, ACell);
    if (TDataTable* t = NotifiedTable())
        t->Changed(ChangeMode, this, ACell, -1, -1);
}

void TRow::ReplaceStored(std::vector<TCell>&& Cells)
{
    // Cells that were moved or copied in may still point at another row or at none. Resetting the
    // pointers makes GetIndex, IsEncoded and Store work for this row.
    FItems = std::move(Cells);
    for (TCell& c : FItems)
        c.FParent = this;
}

void TRow::Init(const QStringList& Values)
{
    BeginUpdate();
    FItems.clear();
    FItems.reserve(size_t(Values.size()));
    // Since C++17 the right side of an assignment is evaluated first, so ItemCount() here is the
    // index the new cell will get.
    for (const QString& v : Values)
        FItems.emplace_back(this).FText = EncodeAt(ItemCount(), v);
    EndUpdate(CM::cmRowInit);
}

void TRow::Init(std::initializer_list<int> Values)
{
    Init(std::vector<int>(Values));
}

// Numbers are stored as decimal text and never pass through EncodeAt.
void TRow::Init(const std::vector<int>& Values)
{
    BeginUpdate();
    FItems.clear();
    FItems.reserve(Values.size());
    for (int v : Values) {
        FItems.emplace_back(this);
        FItems.back().FText = QString::number(v);
    }
    EndUpdate(CM::cmRowInit);
}

void TRow::Init(const QString& sInit, QChar sSplitChar)
{
    // The cells are built before BeginUpdate so the batch snapshot still sees the old cells. The
    // empty string gives one empty cell, "a,,b" gives three cells, and text is stored as given,
    // code characters included.
    std::vector<TCell> cells;
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = sInit.indexOf(sSplitChar, start);
        cells.emplace_back(this);
        cells.back().FText = sInit.mid(start, at < 0 ? -1 : at - start);
        if (at < 0)
            break;
        start = at + 1;
    }
    BeginUpdate();
    ReplaceStored(std::move(cells));
    EndUpdate(CM::cmRowInit);
}

void TRow::Clear()
{
    // Clearing an already empty row reports nothing.
    if (FItems.empty())
        return;
    BeginUpdate();
    FItems.clear();
    EndUpdate(CM::cmRowClear);
}

TCell& TRow::InsertCell(int Index, QString Stored)
{
    // Index may equal the count, which appends. The returned reference holds only until this row's
    // cell vector next changes size.
    if (Index < 0 || Index > ItemCount())
        ThrowIndex("cell", Index);
    BeginUpdate();
    auto it = FItems.emplace(FItems.begin() + Index, this);
    it->FText = std::move(Stored);
    TCell& cell = *it;
    EndUpdate(CM::cmCellAdd, &cell);
    return cell;
}

TCell& TRow::AddItem(const QString& Value)
{
    // The value is encoded for the index of the new last cell.
    return InsertCell(ItemCount(), EncodeAt(ItemCount(), Value));
}

TCell& TRow::AddItem(int Value)
{
    return InsertCell(ItemCount(), QString::number(Value));
}

TCell& TRow::InsertItem(int Index, int Value)
{
    return InsertCell(Index, QString::number(Value));
}

TCell& TRow::InsertItem(int Index, const QString& Value)
{
    return InsertCell(Index, EncodeAt(Index, Value));
}

void TRow::MoveItem(int SrcIndex, int DestIndex)
{
    if (SrcIndex == DestIndex)
        return;
    CheckIndex("cell", SrcIndex, ItemCount());
    CheckIndex("cell", DestIndex, ItemCount());
    BeginUpdate();
    auto first = FItems.begin();
    // On [a,b,c,d], moving 1 to 3 gives [a,c,d,b] and moving 3 to 1 gives [a,d,b,c]. The report
    // carries the moved cell at its new place.
    if (SrcIndex < DestIndex)
        std::rotate(first + SrcIndex, first + SrcIndex + 1, first + DestIndex + 1);
    else
        std::rotate(first + DestIndex, first + SrcIndex, first + SrcIndex + 1);
    EndUpdate(CM::cmCellMove, &FItems[size_t(DestIndex)]);
}

void TRow::RemoveItemByIndex(int Index)
{
    CheckIndex("cell", Index, ItemCount());
    BeginUpdate();
    // The report carries no cell, because the removed cell no longer exists.
    FItems.erase(FItems.begin() + Index);
    EndUpdate(CM::cmCellDeleted);
}

int TRow::RemoveItemByValue(int Value)
{
    // Returns the removed index, or -1 when no cell matches.
    const int i = IndexOf(Value);
    if (i >= 0)
        RemoveItemByIndex(i);
    return i;
}

int TRow::RemoveItemByText(const QString& Value)
{
    const int i = IndexOfText(Value);
    if (i >= 0)
        RemoveItemByIndex(i);
    return i;
}

void TRow::RemoveRepeated()
{
    // Duplicates are found by exact stored text, so ["a","A","a"] loses only the last cell. The
    // first occurrence stays.
    std::vector<size_t> repeated;
    std::unordered_set<QString> seen;
    for (size_t i = 0; i < FItems.size(); ++i)
        if (!seen.insert(FItems[i].FText).second)
            repeated.push_back(i);
    if (repeated.empty())
        return;
    BeginUpdate();
    // Erasing from the highest index keeps the lower recorded indexes valid, and the whole removal
    // is reported once.
    for (auto it = repeated.rbegin(); it != repeated.rend(); ++it)
        FItems.erase(FItems.begin() + qsizetype(*it));
    EndUpdate(CM::cmCellDeleted);
}

int TRow::IndexOf(int Value) const
{
    // Reads each cell as an integer, so a non-integer cell met before a match throws
    // EConvertError.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Value() == Value)
            return int(i);
    return -1;
}

int TRow::IndexOfText(const QString& Value) const
{
    // Compares the decoded text without regard to case.
    for (size_t i = 0; i < FItems.size(); ++i)
        if (SameTextNoCase(FItems[i].Text(), Value))
            return int(i);
    return -1;
}

void TRow::CopyFrom(const TRow& ARow)
{
    if (&ARow == this)
        return;
    // The copy keeps at least one cell, so copying an empty row gives one empty cell. Stored text
    // is copied without re-encoding.
    std::vector<TCell> cells(std::max<size_t>(ARow.FItems.size(), 1), TCell(this));
    for (size_t i = 0; i < ARow.FItems.size(); ++i)
        cells[i].FText = ARow.FItems[i].FText;
    BeginUpdate();
    ReplaceStored(std::move(cells));
    EndUpdate(CM::cmRowInit);
}

void TRow::AppendFrom(const TRow& ARow)
{
    const int count = ARow.ItemCount(); // ARow may be this row
    if (count == 0)
        return;
    BeginUpdate();
    for (int i = 0; i < count; ++i) {
        // The text is copied out before emplace_back, which may reallocate the vector that ARow
        // reads from when ARow is this row. It is decoded here and re-encoded for the destination
        // column.
        const QString text = ARow.FItems[size_t(i)].Text();
        FItems.emplace_back(this).FText = EncodeAt(ItemCount(), text);
    }
    EndUpdate(CM::cmRowInit);
}

QString TRow::ToString(bool IsSave, QChar sSplitChar, int Count, int StartIndex) const
{
    // Count is used as the exclusive end position, not as a number of cells: with StartIndex 2 and
    // Count 4, cells 2 and 3 are joined.
    const int end = Count < 0 ? ItemCount() : Count;
    if (end - 1 < StartIndex)
        return {};
    CheckIndex("cell", StartIndex, ItemCount());
    CheckIndex("cell", end - 1, ItemCount());
    // The display form joins decoded texts. The save form joins stored texts, with codes kept,
    // into a single allocation.
    if (!IsSave) {
        QStringList texts;
        for (int i = StartIndex; i < end; ++i)
            texts.append(FItems[size_t(i)].Text());
        return texts.join(sSplitChar);
    }
    QString s(JoinedLength(FItems, size_t(StartIndex), size_t(end)), Qt::Uninitialized);
    WriteJoined(s.data(), FItems, size_t(StartIndex), size_t(end), sSplitChar);
    return s;
}

void TRow::Sort(TSortMode Mode)
{
    if (FItems.empty())
        return;
    // smCustom keeps the current order but still reports cmSort.
    if (Mode != TSortMode::smCustom) {
        // Keys first: a conversion error leaves the row untouched.
        std::vector<std::pair<int, size_t>> keys;
        // Integer keys are only read for the value modes.
        if (Mode != TSortMode::smText) {
            keys.reserve(FItems.size());
            for (size_t i = 0; i < FItems.size(); ++i)
                keys.emplace_back(FItems[i].Value(), i);
        }
        std::vector<size_t> order(FItems.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        if (Mode == TSortMode::smText) {
            std::vector<QString> texts;
            texts.reserve(FItems.size());
            for (const TCell& c : FItems)
                texts.push_back(c.Text());
            // A stable sort keeps cells that compare equal in their old relative order.
            std::stable_sort(order.begin(), order.end(),
                             [&](size_t a, size_t b) { return CompareAsciiNoCase(texts[a], texts[b]) < 0; });
        } else {
            const bool inc = Mode == TSortMode::smValueInc;
            std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
                return inc ? keys[a].first < keys[b].first : keys[a].first > keys[b].first;
            });
        }
        // The update starts only after every key has been read, so a conversion failure neither
        // notifies nor snapshots.
        BeginUpdate();
        std::vector<TCell> sorted;
        sorted.reserve(FItems.size());
        // Cells are moved into their new order and then re-parented through ReplaceStored.
        for (size_t i : order)
            sorted.push_back(std::move(FItems[i]));
        ReplaceStored(std::move(sorted));
    } else {
        BeginUpdate();
    }
    EndUpdate(CM::cmSort);
}

// ===========================================================================
// TDataTable

struct TDataTable::TBatch {
    // Log records structural edits in the order they happen, and rollback replays them backwards.
    // SavedRows holds each row's first snapshot of the batch, keyed by row id.
    enum Kind { Added = 0, Removed = 1, Moved = 3 };
    struct Entry {
        Kind kind;
        int a; // added/removed index, or the old index of a move
        int b; // removed id, or the new index of a move
    };
    std::vector<Entry> Log;
    std::unordered_map<int, std::unique_ptr<TRow>> SavedRows; // by row id
};

TDataTable::TDataTable(QString AKey, TColumnSet AConvertSet)
    : FPropertyRow(std::make_unique<TRow>(this)), FKey(std::move(AKey)), FConvertSet(AConvertSet)
{
    // The property row gets id 0, and FIsProp keeps it out of batch snapshots. It starts with ten
    // empty cells.
    FPropertyRow->FId = 0;
    FPropertyRow->FIsProp = true;
    FPropertyRow->FItems.assign(10, TCell(FPropertyRow.get()));
}

TDataTable::~TDataTable()
{
    FreeRows();
}

void TDataTable::FreeRows()
{
    // Rows this table owns are deleted. Rows it only references are unlinked, and any other row is
    // left alone.
    for (TRow* row : FItems) {
        if (row->FParent == this)
            delete row; // owned: created or taken over by this table
        else if (row->FRefParent == this)
            row->FRefParent = nullptr;
    }
    FItems.clear();
}

TRow* TDataTable::Items(int Index) const
{
    CheckIndex("row", Index, ItemCount());
    return FItems[size_t(Index)];
}

TCell& TDataTable::Props(int Index)
{
    return FPropertyRow->Items(Index);
}

const TCell& TDataTable::Props(int Index) const
{
    return FPropertyRow->Items(Index);
}

void TDataTable::EndUpdate(TDataTableChangeMode ChangeMode, TRow* ARow, TCell* ACell, int Data1, int Data2)
{
    // Reports only when the outermost EndUpdate brings the counter back to zero.
    if (--FUpdateCount == 0)
        Changed(ChangeMode, ARow, ACell, Data1, Data2);
}

void TDataTable::Changed(TDataTableChangeMode ChangeMode, TRow* ARow, TCell* ACell, int Data1, int Data2)
{
    // Reports raised by inner edits while an update is open are dropped, so the outer EndUpdate
    // reports once.
    if (FUpdateCount != 0)
        return;
    FDataChanged = true;
    // Reports from the property row are relabelled cmPropChange whatever kind they came in as.
    if (ARow && ARow == FPropertyRow.get())
        ChangeMode = CM::cmPropChange;
    if (!FPreventEvent && OnDataChanged)
        OnDataChanged(this, ChangeMode, ARow, ACell, Data1, Data2);
    // Passes the report on to the owning table set as a change of one table, with this table's
    // index.
    if (FParent)
        FParent->Changed(ChangeMode, 1, this, FParent->IndexOfTable(this));
}

void TDataTable::RowChanging(TRow* ARow)
{
    // Snapshots are taken only while a batch is open, and never for the property row.
    if (!FBatch || ARow->FIsProp)
        return;
    auto& saved = FBatch->SavedRows[ARow->FId];
    // Only the first change of a row is kept, so rollback restores the row's content from before
    // its first edit in the batch.
    if (saved)
        return;
    saved = std::make_unique<TRow>();
    // The snapshot is a standalone row whose copied cells are re-parented to it, so it does not
    // depend on the live row.
    saved->FItems = ARow->FItems;
    for (TCell& c : saved->FItems)
        c.FParent = saved.get();
    saved->FId = ARow->FId;
}

TRow* TDataTable::Adopt(int Index, std::unique_ptr<TRow> ARow, int Id)
{
    // Takes ownership and inserts the row with no report and no batch log entry. The current-row
    // mark is cleared so an adopted row never arrives marked.
    TRow* row = ARow.release();
    row->FParent = this;
    row->FId = Id;
    row->FIsIndex = false;
    FItems.insert(FItems.begin() + Index, row);
    return row;
}

TRow* TDataTable::InsertRow(int Index, std::unique_ptr<TRow> ARow, int Id)
{
    if (Index < 0 || Index > ItemCount())
        ThrowIndex("row", Index);
    BeginUpdate();
    TRow* row = Adopt(Index, std::move(ARow), Id);
    // The insert index is logged so that rollback can remove the row again.
    if (FBatch)
        FBatch->Log.push_back({TBatch::Added, Index, 0});
    MarkRowIndexStale();
    EndUpdate(CM::cmRowAdd, row);
    return row;
}

TRow* TDataTable::AddItem(std::unique_ptr<TRow> ARow)
{
    // Each new row gets the next id from FNextRowId.
    return InsertRow(ItemCount(), std::move(ARow), FNextRowId++);
}

TRow* TDataTable::AddItemCopy(const TRow& ARow)
{
    return InsertItemCopy(ItemCount(), ARow);
}

TRow* TDataTable::AddItem(const QString& sRow)
{
    // The text is split at commas and stored as given, without encoding.
    auto row = std::make_unique<TRow>();
    row->Init(sRow, u',');
    return AddItem(std::move(row));
}

TRow* TDataTable::InsertItem(int Index, std::unique_ptr<TRow> ARow)
{
    return InsertRow(Index, std::move(ARow), FNextRowId++);
}

TRow* TDataTable::InsertItemCopy(int Index, const TRow& ARow)
{
    auto row = std::make_unique<TRow>();
    row->CopyFrom(ARow);
    return InsertItem(Index, std::move(row));
}

void TDataTable::AddEmptyItem(int Count)
{
    if (Count <= 0)
        return;
    // The outer update turns the per-row reports into one cmRowBatchAdd, though each row is still
    // logged in an open batch.
    BeginUpdate();
    for (int i = 0; i < Count; ++i)
        AddItem(std::make_unique<TRow>());
    EndUpdate(CM::cmRowBatchAdd);
}

void TDataTable::RefItem(TRow* ARow)
{
    // The row is listed but not owned, gets no new id, is not logged and is not reported.
    ARow->FRefParent = this;
    FItems.push_back(ARow);
    MarkRowIndexStale();
}

void TDataTable::MoveItem(int Index, int ToIndex)
{
    if (Index == ToIndex)
        return;
    CheckIndex("row", Index, ItemCount());
    CheckIndex("row", ToIndex, ItemCount());
    BeginUpdate();
    TRow* row = FItems[size_t(Index)];
    // On [a,b,c], moving 0 to 2 gives [b,c,a] and moving 2 to 0 gives [c,a,b].
    FItems.erase(FItems.begin() + Index);
    FItems.insert(FItems.begin() + ToIndex, row);
    if (FBatch)
        FBatch->Log.push_back({TBatch::Moved, Index, ToIndex});
    MarkRowIndexStale();
    EndUpdate(CM::cmRowMove, row, nullptr, Index, ToIndex);
}

void TDataTable::RemoveAt(int Index)
{
    // Callers must pass a valid index. OnRowDeleting runs before the row is changed in any way.
    TRow* row = FItems[size_t(Index)];
    if (OnRowDeleting)
        OnRowDeleting(true, this, row, Index);
    BeginUpdate();
    // Snapshotting before the delete lets rollback put the row's content back.
    RowChanging(row);
    // The id and the current-row mark are read while the row still exists, because it may be freed
    // below.
    const int id = row->FId;
    const bool wasCurrent = row->FIsIndex;
    FItems.erase(FItems.begin() + Index);
    if (row->FParent == this)
        delete row;
    else if (row->FRefParent == this)
        row->FRefParent = nullptr;
    if (FBatch)
        FBatch->Log.push_back({TBatch::Removed, Index, id});
    // Data1 carries the old index and Data2 the row id.
    EndUpdate(CM::cmRowDeleted, nullptr, nullptr, Index, id);
    // Removing the current row clears the row index and fires OnRowIndexChanged with -1. Removing
    // any other row only flags the index for recomputation.
    if (wasCurrent) {
        FRowIndex = -1;
        FRowIndexChanged = false;
        if (OnRowIndexChanged)
            OnRowIndexChanged(this, -1);
    } else {
        MarkRowIndexStale();
    }
}

void TDataTable::RemoveItemByIndex(int Index)
{
    if (Index >= 0 && Index < ItemCount())
        RemoveAt(Index);
}

int TDataTable::RemoveItemByValue(int Value)
{
    // Looks only at column 0.
    const int i = IndexOfValue(0, Value);
    if (i >= 0)
        RemoveAt(i);
    return i;
}

int TDataTable::RemoveItemByText(int ColIndex, const QString& Text)
{
    const int i = IndexOfText(ColIndex, Text);
    if (i >= 0)
        RemoveAt(i);
    return i;
}

void TDataTable::RemoveRepeated()
{
    // All values are read before anything is removed, so a non-integer cell in column 0 throws
    // with the table unchanged. Rows are then removed from the highest index down.
    std::vector<int> repeated;
    std::unordered_set<int> seen;
    for (int i = 0; i < ItemCount(); ++i)
        if (!seen.insert(CellAt(i, 0).Value()).second)
            repeated.push_back(i);
    if (repeated.empty())
        return;
    BeginUpdate();
    for (auto it = repeated.rbegin(); it != repeated.rend(); ++it)
        RemoveAt(*it);
    EndUpdate(CM::cmRowBatchDeleted);
}

void TDataTable::ClearRowIndex()
{
    // OnRowIndexChanged fires only when there was a current row.
    const bool had = RowIndex() >= 0;
    FRowIndex = -1;
    FRowIndexChanged = false;
    if (had && OnRowIndexChanged)
        OnRowIndexChanged(this, -1);
}

void TDataTable::Clear()
{
    // Row ids restart at 1 only when there were rows to clear. The property row is left untouched.
    if (!FItems.empty()) {
        BeginUpdate();
        FreeRows();
        FNextRowId = 1;
        EndUpdate(CM::cmTableClear);
        ClearRowIndex(); // FreeRows took the marked row with it
    }
    FInitIndex = 0;
}

void TDataTable::Empty()
{
    // Like Clear, but silent: no update, no report and no row-index event.
    FreeRows();
    FNextRowId = 1;
    FRowIndex = -1;
    FRowIndexChanged = false;
    FInitIndex = 0;
}

int TDataTable::RowIndex() const
{
    // The current row is stored as a mark on the row itself, so moves and sorts only flag a stale
    // index. The next read finds the first marked row.
    if (FRowIndexChanged) {
        FRowIndex = -1;
        for (size_t i = 0; i < FItems.size(); ++i)
            if (FItems[i]->FIsIndex) {
                FRowIndex = int(i);
                break;
            }
        FRowIndexChanged = false;
    }
    return FRowIndex;
}

void TDataTable::SetRowIndex(int Value)
{
    // A value outside 0..count-1 clears the mark and leaves -1. The event fires whenever the value
    // differs from the current index, even when the result is -1.
    const int current = RowIndex();
    if (Value == current)
        return;
    if (current >= 0)
        FItems[size_t(current)]->FIsIndex = false;
    if (Value >= 0 && Value < ItemCount()) {
        FItems[size_t(Value)]->FIsIndex = true;
        FRowIndex = Value;
    } else {
        FRowIndex = -1;
    }
    if (OnRowIndexChanged)
        OnRowIndexChanged(this, FRowIndex);
}

void TDataTable::SetColIndex(int Value)
{
    // The column is checked only against the cell count of the first row. An empty table gives -1.
    FColIndex = (!FItems.empty() && Value >= 0 && Value < FItems[0]->ItemCount()) ? Value : -1;
}

void TDataTable::SetDataChanged(bool Value)
{
    // true reports cmDirect through Changed. false clears the flags of the table, its property row
    // and every row, without any report.
    if (Value) {
        FDataChanged = true;
        Changed(CM::cmDirect, nullptr, nullptr, -1, -1);
        return;
    }
    FDataChanged = false;
    FPropertyRow->FDataChanged = false;
    for (TRow* row : FItems)
        row->FDataChanged = false;
}

void TDataTable::SetPropCount(int Count)
{
    // Replaces every property cell with Count empty cells; a negative count gives none.
    FPropertyRow->Init(QStringList(qsizetype(std::max(Count, 0)), QString()));
}

void TDataTable::EnsurePropCount(int Count)
{
    // Only ever grows the property row, because AddPropCount ignores counts that are not positive.
    AddPropCount(Count - PropCount());
}

void TDataTable::AddPropCount(int Count)
{
    if (Count <= 0)
        return;
    FPropertyRow->BeginUpdate();
    for (int i = 0; i < Count; ++i)
        FPropertyRow->FItems.emplace_back(FPropertyRow.get());
    FPropertyRow->EndUpdate(CM::cmCellAdd);
}

void TDataTable::Init(int RowCount, int ColCount)
{
    // A zero count does nothing at all, not even a Clear.
    if (RowCount == 0 || ColCount == 0)
        return;
    BeginUpdate();
    Clear();
    // ColCount-1 commas give ColCount empty cells, for example ",," gives 3 cells. Rows are
    // adopted unlogged, and the nested Clear is covered by the single cmTableInit report.
    const QString row(qsizetype(std::max(ColCount - 1, 0)), u',');
    for (int i = 0; i < RowCount; ++i) {
        auto r = std::make_unique<TRow>();
        r->Init(row, u',');
        Adopt(ItemCount(), std::move(r), FNextRowId++);
    }
    EndUpdate(CM::cmTableInit);
}

// Rows of the text form from Start on: split at "|", cells at ",". The
// hot path of every load, so it scans once and allocates one string per cell.
void TDataTable::ParseRows(const QString& sInit, qsizetype Start)
{
    // Each '|' ends a row and each ',' ends a cell. Cells keep their stored text.
    const QChar* p = sInit.constData() + Start;
    const QChar* const end = sInit.constData() + sInit.size();
    size_t cellHint = 1;
    for (;;) {
        auto row = std::make_unique<TRow>();
        row->FItems.reserve(cellHint);
        const QChar* cellStart = p;
        for (;; ++p) {
            if (p == end || *p == u',' || *p == u'|') {
                TCell& cell = row->FItems.emplace_back(row.get());
                cell.FText = QString(cellStart, p - cellStart);
                // At the end of the input or at '|' the row is complete. "a,b|c" gives rows [a,b]
                // and [c], and a trailing '|' adds a row of one empty cell.
                if (p == end || *p == u'|')
                    break;
                cellStart = p + 1;
            }
        }
        // The next row reserves as many cells as this one had.
        cellHint = row->FItems.size();
        Adopt(ItemCount(), std::move(row), FNextRowId++);
        if (p == end)
            break;
        ++p;
    }
}

void TDataTable::Init(const QString& sInit)
{
    BeginUpdate();
    Clear();
    // Empty text still yields one row of one empty cell.
    if (sInit.isEmpty()) {
        ParseRows(sInit, 0); // one row of one empty cell
    } else {
        qsizetype start = 0;
        // Text between a leading '#' and the next '#' becomes the property row, stored as given.
        // Without a closing '#' the whole text is parsed as rows, leading '#' included.
        if (sInit.front() == u'#') {
            const qsizetype close = sInit.indexOf(u'#', 1);
            if (close > 0) {
                FPropertyRow->Init(sInit.mid(1, close - 1), u',');
                start = close + 1;
            }
        }
        // Text that ends right after the header, such as "#x#", gives no rows. Text without a
        // header leaves the property row unchanged, because Clear does not touch it.
        if (start < sInit.size()) {
            ParseRows(sInit, start);
        }
    }
    EndUpdate(CM::cmTableInit);
}

void TDataTable::InitData(const QStringList& Values)
{
    // Fills the row at the FInitIndex cursor through SetText, so values are encoded and reported.
    // Values beyond the row's cell count are ignored, and a cursor past the last row throws.
    TRow* row = Items(FInitIndex);
    const int n = std::min(int(Values.size()), row->ItemCount());
    for (int i = 0; i < n; ++i)
        row->Items(i).SetText(Values[i]);
    ++FInitIndex;
}

void TDataTable::InitData(const QStringList& Values, int RowIndex)
{
    // Silently ignores a row index that is out of range, and leaves the cursor unchanged.
    if (RowIndex < 0 || RowIndex >= ItemCount())
        return;
    TRow* row = FItems[size_t(RowIndex)];
    const int n = std::min(int(Values.size()), row->ItemCount());
    for (int i = 0; i < n; ++i)
        row->Items(i).SetText(Values[i]);
}

void TDataTable::CopyFrom(const TDataTable& ADataTable, bool IncludeProp, int MaxCount)
{
    if (&ADataTable == this)
        return;
    // The rows' stored texts are copied. The key and the convert set are not, so the copies are
    // encoded for the source's columns.
    BeginUpdate();
    Clear();
    if (IncludeProp)
        FPropertyRow->CopyFrom(*ADataTable.FPropertyRow);
    // A MaxCount of zero or less copies every row.
    const int count = MaxCount <= 0 ? ADataTable.ItemCount() : std::min(MaxCount, ADataTable.ItemCount());
    FItems.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
        auto row = std::make_unique<TRow>();
        row->CopyFrom(*ADataTable.FItems[size_t(i)]);
        Adopt(ItemCount(), std::move(row), FNextRowId++);
    }
    EndUpdate(CM::cmTableInit);
}

void TDataTable::AppendFrom(const TDataTable& ADataTable, int MaxCount)
{
    // Each row goes through AddItemCopy, so it gets a fresh id and is logged in an open batch; the
    // batch of adds is reported once.
    const int count = MaxCount <= 0 ? ADataTable.ItemCount() : std::min(MaxCount, ADataTable.ItemCount());
    if (count == 0)
        return;
    BeginUpdate();
    for (int i = 0; i < count; ++i)
        AddItemCopy(*ADataTable.FItems[size_t(i)]);
    EndUpdate(CM::cmRowBatchAdd);
}

// --- searches -------------------------------------------------------------

template <typename Pred> int TDataTable::FindIndex(Pred p) const
{
    // Returns the first matching row from the top, or -1 when none matches.
    for (int i = 0; i < ItemCount(); ++i)
        if (p(*FItems[size_t(i)]))
            return i;
    return -1;
}

int TDataTable::IndexOfId(int Id) const
{
    return FindIndex([Id](const TRow& r) { return r.FId == Id; });
}

int TDataTable::IndexOfValue(int ColIndex, int Value) const
{
    // A row shorter than ColIndex throws std::out_of_range and a non-integer cell throws
    // EConvertError, whichever comes first in the scan.
    return FindIndex([&](const TRow& r) { return r.Items(ColIndex).Value() == Value; });
}

int TDataTable::IndexOfText(int ColIndex, const QString& Text) const
{
    return FindIndex([&](const TRow& r) { return SameTextNoCase(r.Items(ColIndex).Text(), Text); });
}

int TDataTable::IndexOfText(int ColIndex1, const QString& Text1, int ColIndex2, const QString& Text2) const
{
    return FindIndex([&](const TRow& r) {
        return SameTextNoCase(r.Items(ColIndex1).Text(), Text1) && SameTextNoCase(r.Items(ColIndex2).Text(), Text2);
    });
}

// nullptr when no row matches.
TRow* TDataTable::GetRow(int ColIndex, int Value) const
{
    const int i = IndexOfValue(ColIndex, Value);
    return i < 0 ? nullptr : FItems[size_t(i)];
}

TRow* TDataTable::GetRow(int ColIndex1, int Value1, int ColIndex2, int Value2) const
{
    const int i = FindIndex([&](const TRow& r) {
        return r.Items(ColIndex1).Value() == Value1 && r.Items(ColIndex2).Value() == Value2;
    });
    return i < 0 ? nullptr : FItems[size_t(i)];
}

int TDataTable::GetRowCount(int ColIndex, int Value) const
{
    int n = 0;
    // Each match adds the bool converted to 1.
    for (const TRow* r : FItems)
        n += r->Items(ColIndex).Value() == Value;
    return n;
}

int TDataTable::GetRowCount(int ColIndex1, int Value1, int ColIndex2, int Value2) const
{
    int n = 0;
    for (const TRow* r : FItems)
        n += r->Items(ColIndex1).Value() == Value1 && r->Items(ColIndex2).Value() == Value2;
    return n;
}

bool TDataTable::RowIsExist(const TRow& Row, const QString& IndexStr) const
{
    if (FItems.empty())
        return false;
    std::vector<int> columns;
    // IndexStr lists column numbers separated by commas; blanks are trimmed, so "0, 2" means
    // columns 0 and 2, and a non-number throws. Empty means every column of the first row.
    if (IndexStr.isEmpty()) {
        for (int c = 0; c < FItems[0]->ItemCount(); ++c)
            columns.push_back(c);
    } else {
        for (const QString& part : IndexStr.split(u','))
            columns.push_back(CellValue(part.trimmed()));
    }
    return FindIndex([&](const TRow& r) {
               // Rows must have the same cell count and equal decoded text in the chosen columns,
               // ignoring case.
               if (r.ItemCount() != Row.ItemCount())
                   return false;
               for (int c : columns)
                   if (!SameTextNoCase(r.Items(c).Text(), Row.Items(c).Text()))
                       return false;
               return true;
           }) >= 0;
}

bool TDataTable::SameOf(const TDataTable& ADataTable, const TColumnSet& ColIndexes, int CompareMode) const
{
    if (ItemCount() != ADataTable.ItemCount())
        return false;
    if (FItems.empty())
        return true;
    // Mode 0 compares integers and mode 1 exact stored text; any other mode gives false. Two empty
    // tables are equal before the mode is checked.
    if (CompareMode != 0 && CompareMode != 1)
        return false;
    std::vector<int> columns;
    if (ColIndexes.none()) {
        for (int c = 0; c < FItems[0]->ItemCount(); ++c)
            columns.push_back(c);
    } else {
        for (int c = 0; c <= MaxEncodedColumn; ++c)
            if (ColIndexes.test(size_t(c)))
                columns.push_back(c);
    }
    for (size_t i = 0; i < FItems.size(); ++i) {
        const TRow& a = *FItems[i];
        const TRow& b = *ADataTable.FItems[i];
        if (a.ItemCount() != b.ItemCount())
            return false;
        for (int c : columns) {
            const bool same = CompareMode == 0 ? a.Items(c).Value() == b.Items(c).Value()
                                               : a.Items(c).FText == b.Items(c).FText;
            if (!same)
                return false;
        }
    }
    return true;
}

// --- derived tables -------------------------------------------------------

std::unique_ptr<TDataTable> TDataTable::MakeDT(const TByteSet& ColSet, int FromRow, int ToRow) const
{
    // ToRow -1 means the last row. The new table has no key or convert set, and the chosen columns
    // are copied as stored text in ascending column order.
    const int last = ToRow == -1 ? ItemCount() - 1 : ToRow;
    auto dt = std::make_unique<TDataTable>();
    for (int i = FromRow; i <= last; ++i) {
        const TRow* src = Items(i);
        auto row = std::make_unique<TRow>();
        for (size_t c = 0; c < ColSet.size(); ++c)
            if (ColSet.test(c))
                row->FItems.emplace_back(row.get()).FText = src->Items(int(c)).FText;
        dt->Adopt(dt->ItemCount(), std::move(row), dt->FNextRowId++);
    }
    return dt;
}

std::unique_ptr<TDataTable> TDataTable::MakeDT(int ColIndex, int Value, int& SrcIndexColIndex) const
{
    return MakeDT(ColIndex, Value, -1, 0, SrcIndexColIndex);
}

// A second condition with ColIndex2 < 0 is no condition.
std::unique_ptr<TDataTable> TDataTable::MakeDT(int ColIndex, int Value, int ColIndex2, int Value2,
                                               int& SrcIndexColIndex) const
{
    // The convert set is carried over so that copied cells decode the same way.
    auto dt = std::make_unique<TDataTable>(QString(), FConvertSet);
    SrcIndexColIndex = -1;
    for (int i = 0; i < ItemCount(); ++i) {
        const TRow& src = *FItems[size_t(i)];
        if (src.Items(ColIndex).Value() != Value || (ColIndex2 >= 0 && src.Items(ColIndex2).Value() != Value2))
            continue;
        auto row = std::make_unique<TRow>();
        std::vector<TCell> cells = src.FItems;
        // The source row's index is appended as an extra cell, so matching rows 2 and 5 of a
        // 3-column table give 4-cell rows ending in "2" and "5".
        cells.emplace_back().FText = QString::number(i);
        row->ReplaceStored(std::move(cells));
        dt->Adopt(dt->ItemCount(), std::move(row), dt->FNextRowId++);
        // Set to the cell count of the source's first row, which is the index of the extra column
        // when all rows have that length. Stays -1 when no row matched.
        SrcIndexColIndex = FItems[0]->ItemCount();
    }
    return dt;
}

void TDataTable::PickDT(const TDataTable& DT, int ToColIndex)
{
    // Needs the same row count and a target column present in the first row; otherwise nothing
    // happens.
    if (FItems.empty() || ItemCount() != DT.ItemCount() || ToColIndex < 0 || FItems[0]->ItemCount() <= ToColIndex)
        return;
    for (size_t i = 0; i < FItems.size(); ++i) {
        TRow& row = *FItems[i];
        const TRow& src = *DT.FItems[i];
        // The first cell of each DT row is copied by position directly into FText, with no report
        // and no batch snapshot.
        if (row.ItemCount() > ToColIndex && src.ItemCount() > 0)
            row.FItems[size_t(ToColIndex)].FText = src.FItems[0].FText;
    }
}

std::unique_ptr<TRow> TDataTable::MakeRow(int ColIndex) const
{
    auto row = std::make_unique<TRow>();
    row->FItems.reserve(FItems.size());
    // Column ColIndex of every row, as stored text, in row order.
    for (const TRow* r : FItems)
        row->FItems.emplace_back(row.get()).FText = r->Items(ColIndex).FText;
    return row;
}

std::unique_ptr<TRow> TDataTable::MakeIndexRow(int ColIndex, int Value) const
{
    auto row = std::make_unique<TRow>();
    // Indexes of the matching rows as decimal text.
    for (int i = 0; i < ItemCount(); ++i)
        if (CellAt(i, ColIndex).Value() == Value)
            row->FItems.emplace_back(row.get()).FText = QString::number(i);
    return row;
}

QStringList TDataTable::MakeStrings(int ColIndex) const
{
    QStringList list;
    list.reserve(qsizetype(FItems.size()));
    // Decoded texts of one column, one entry per row.
    for (const TRow* r : FItems)
        list.append(r->Items(ColIndex).Text());
    return list;
}

QStringList TDataTable::MakeStrings(int ColIndex, int VIndex, int V) const
{
    QStringList list;
    for (const TRow* r : FItems)
        if (r->Items(VIndex).Value() == V)
            list.append(r->Items(ColIndex).Text());
    return list;
}

TByteSet TDataTable::GetColValueSet(int ColIndex, int Value, int SetColIndex) const
{
    TByteSet set;
    for (const TRow* r : FItems)
        if (r->Items(ColIndex).Value() == Value) {
            const int v = r->Items(SetColIndex).Value();
            // Values outside 0..255 cannot be placed in the set and are skipped.
            if (v >= 0 && v <= 255)
                set.set(size_t(v));
        }
    return set;
}

TByteSet TDataTable::GetRowSet(int ColIndex, const TByteSet& ColSet) const
{
    TByteSet set;
    // Only the first 256 rows can be marked. Bit i is set for row i when its value is in ColSet.
    for (int i = 0; i < std::min(ItemCount(), 256); ++i) {
        const int v = CellAt(i, ColIndex).Value();
        if (v >= 0 && v <= 255 && ColSet.test(size_t(v)))
            set.set(size_t(i));
    }
    return set;
}

int TDataTable::SumBy(int ColIndex, int MinRowIndex, int MaxRowIndex) const
{
    const int last = ItemCount() - 1;
    // A MaxRowIndex above the last row or below -1 is replaced by the last index.
    if (MaxRowIndex < -1 || MaxRowIndex > last)
        MaxRowIndex = last;
    int sum = 0;
    for (int i = MinRowIndex; i <= MaxRowIndex; ++i)
        sum += Items(i)->Items(ColIndex).Value();
    return sum;
}

// --- text form and sorting ---------------------------------------------------

QString TDataTable::ToString(bool IsSave) const
{
    // Bit 0 of IOMode adds CR LF after the header and before each '|'. The display form joins
    // decoded texts, while the save form writes stored texts in one allocation.
    const bool lineBreaks = FIOMode & 1;
    const QString rowSep = lineBreaks ? QStringLiteral("\r\n|") : QStringLiteral("|");
    if (!IsSave) {
        QStringList rows;
        rows.reserve(qsizetype(FItems.size()));
        for (const TRow* r : FItems)
            rows.append(r->ToString(false));
        return u'#' + FPropertyRow->ToString(false) + u'#' + (lineBreaks ? QStringLiteral("\r\n") : QString()) +
               rows.join(rowSep);
    }
    const auto& props = FPropertyRow->FItems;
    // For props ["x",""] and rows [a,b] and [c] without breaks: 2 for the '#' pair, plus 2, plus 3
    // and 1, plus 1 separator, making 9, the length of "#x,#a,b|c".
    qsizetype length = 2 + JoinedLength(props, 0, props.size()) + (lineBreaks ? 2 : 0);
    for (const TRow* r : FItems)
        length += JoinedLength(r->FItems, 0, r->FItems.size());
    if (!FItems.empty())
        length += qsizetype(FItems.size() - 1) * rowSep.size();

    QString s(length, Qt::Uninitialized);
    QChar* out = s.data();
    *out++ = u'#';
    out = WriteJoined(out, props, 0, props.size(), u',');
    *out++ = u'#';
    if (lineBreaks) {
        *out++ = u'\r';
        *out++ = u'\n';
    }
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i != 0)
            out = std::copy_n(rowSep.constData(), rowSep.size(), out);
        out = WriteJoined(out, FItems[i]->FItems, 0, FItems[i]->FItems.size(), u',');
    }
    return s;
}

void TDataTable::Sort(TSortMode Mode, const TRowCompare& CompareByCustom)
{
    if (FItems.empty())
        return;
    // Value modes sort by column 0. All keys are read first, so a non-integer cell throws before
    // anything moves, and equal keys keep their order.
    if (Mode == TSortMode::smValueInc || Mode == TSortMode::smValueDec) {
        std::vector<std::pair<int, TRow*>> keyed;
        keyed.reserve(FItems.size());
        for (TRow* r : FItems)
            keyed.emplace_back(r->Items(0).Value(), r);
        const bool inc = Mode == TSortMode::smValueInc;
        std::stable_sort(keyed.begin(), keyed.end(),
                         [inc](const auto& a, const auto& b) { return inc ? a.first < b.first : a.first > b.first; });
        for (size_t i = 0; i < keyed.size(); ++i)
            FItems[i] = keyed[i].second;
    } else if (Mode == TSortMode::smCustom && CompareByCustom) {
        // The comparator returns a negative number when a belongs before b. smText, or smCustom
        // without a comparator, leaves the order as it is.
        std::stable_sort(FItems.begin(), FItems.end(),
                         [&](const TRow* a, const TRow* b) { return CompareByCustom(a, b) < 0; });
    }
    // Rows carry their current-row mark with them, so the index is only flagged stale before
    // cmSort is reported.
    BeginUpdate();
    MarkRowIndexStale();
    EndUpdate(CM::cmSort);
}

// --- batches -----------------------------------------------------------------

void TDataTable::BatchStart()
{
    // A second call keeps the open batch and its log.
    if (!FBatch)
        FBatch = std::make_unique<TBatch>();
}

void TDataTable::BatchCommit()
{
    // Drops the log and the snapshots, so the edits stay and can no longer be undone.
    FBatch.reset();
}

void TDataTable::BatchRollback()
{
    if (!FBatch)
        return;
    // Because the batch is closed, the undo steps also take no snapshots. Each step is reported on
    // its own.
    const std::unique_ptr<TBatch> batch = std::move(FBatch); // closed: the undo is not logged
    for (auto it = batch->Log.rbegin(); it != batch->Log.rend(); ++it) {
        switch (it->kind) {
        case TBatch::Added:
            // An added row is removed again at its logged index; an index out of range is ignored.
            RemoveItemByIndex(it->a);
            break;
        case TBatch::Removed: {
            auto saved = batch->SavedRows.find(it->b);
            // The snapshot taken at removal, or at the row's first edit, goes back in at the old
            // index with its old id. It is then taken out of the map so the content pass below
            // skips it.
            if (saved != batch->SavedRows.end() && it->a <= ItemCount()) {
                InsertRow(it->a, std::move(saved->second), it->b);
                batch->SavedRows.erase(saved);
            }
            break;
        }
        case TBatch::Moved:
            // Moves are undone from the new index back to the old one, if both indexes still
            // exist.
            if (it->b < ItemCount() && it->a < ItemCount())
                MoveItem(it->b, it->a);
            break;
        }
    }
    // Rows that were edited but are still present get their snapshot content back. Rows already
    // removed by the undo are no longer found by id and are skipped.
    for (auto& [id, saved] : batch->SavedRows) {
        const int i = IndexOfId(id);
        if (i >= 0)
            FItems[size_t(i)]->CopyFrom(*saved);
    }
}

// ===========================================================================
// TDataTables

TDataTables::TDataTables() : FPropertyRow(std::make_unique<TRow>())
{
    // This property row has no parent table, so it never encodes columns.
    FPropertyRow->FId = 0;
    FPropertyRow->FIsProp = true;
    FPropertyRow->FItems.assign(10, TCell(FPropertyRow.get()));
}

TDataTables::~TDataTables() = default;

TDataTable* TDataTables::Items(int Index) const
{
    CheckIndex("table", Index, ItemCount());
    return FItems[size_t(Index)].get();
}

int TDataTables::IndexOfTable(const TDataTable* T) const
{
    for (size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].get() == T)
            return int(i);
    return -1;
}

void TDataTables::EndUpdate(TDataTableChangeMode ChangeMode, int TCount, TDataTable* ADataTable, int TIndex)
{
    if (--FUpdateCount == 0)
        Changed(ChangeMode, TCount, ADataTable, TIndex);
}

void TDataTables::Changed(TDataTableChangeMode ChangeMode, int TCount, TDataTable* ADataTable, int Index)
{
    if (FUpdateCount != 0)
        return;
    // Besides direct edits, this also receives the reports forwarded by member tables, which makes
    // the set dirty.
    FDataChanged = true;
    if (OnDataChanged)
        OnDataChanged(this, ChangeMode, TCount, ADataTable, Index);
}

TDataTable* TDataTables::Attach(int Index, std::unique_ptr<TDataTable> ADataTable)
{
    // Sets the table's parent so its reports reach this set. Attaching does not report anything by
    // itself.
    if (Index < 0 || Index > ItemCount())
        ThrowIndex("table", Index);
    ADataTable->FParent = this;
    return FItems.insert(FItems.begin() + Index, std::move(ADataTable))->get();
}

TDataTable* TDataTables::AddItem(std::unique_ptr<TDataTable> ADataTable)
{
    return InsertItem(ItemCount(), std::move(ADataTable));
}

TDataTable* TDataTables::AddItemCopy(const TDataTable& ADataTable)
{
    // Copies rows only: no properties, key or convert set.
    auto copy = std::make_unique<TDataTable>();
    copy->CopyFrom(ADataTable, false);
    return AddItem(std::move(copy));
}

void TDataTables::AddEmptyItem(int Count)
{
    if (Count <= 0)
        return;
    BeginUpdate();
    for (int i = 0; i < Count; ++i)
        Attach(ItemCount(), std::make_unique<TDataTable>());
    // One report covers all the new tables, with the count and no table pointer.
    EndUpdate(CM::cmTableAdd, Count);
}

TDataTable* TDataTables::InsertItem(int Index, std::unique_ptr<TDataTable> ADataTable)
{
    BeginUpdate();
    TDataTable* t = Attach(Index, std::move(ADataTable));
    EndUpdate(CM::cmTableAdd, 1, t, Index);
    return t;
}

void TDataTables::MoveItem(int Index, int ToIndex)
{
    if (Index == ToIndex)
        return;
    CheckIndex("table", Index, ItemCount());
    CheckIndex("table", ToIndex, ItemCount());
    BeginUpdate();
    auto t = std::move(FItems[size_t(Index)]);
    FItems.erase(FItems.begin() + Index);
    TDataTable* moved = FItems.insert(FItems.begin() + ToIndex, std::move(t))->get();
    EndUpdate(CM::cmTableMove, 1, moved, ToIndex);
}

int TDataTables::RemoveItem(TDataTable* Item, int Index)
{
    // A negative Index means "find Item". Returns -1 when neither the index nor the table is
    // found.
    if (Index < 0)
        Index = Item ? IndexOfTable(Item) : -1;
    if (Index < 0)
        return -1;
    CheckIndex("table", Index, ItemCount());
    if (OnTableDeleting)
        OnTableDeleting(true, this, FItems[size_t(Index)].get(), Index);
    BeginUpdate();
    // Erasing the owning pointer destroys the table; OnTableDeleting was the last chance to use
    // it.
    FItems.erase(FItems.begin() + Index);
    EndUpdate(CM::cmTableDeleted, 1, nullptr, Index);
    return Index;
}

void TDataTables::RemoveItemByIndex(int Index)
{
    if (Index >= 0 && Index < ItemCount())
        RemoveItem(nullptr, Index);
}

void TDataTables::Clear()
{
    if (FItems.empty())
        return;
    BeginUpdate();
    // Clearing an empty set reports nothing.
    FItems.clear();
    EndUpdate(CM::cmTablesClear);
}

void TDataTables::CopyFrom(const TDataTables& ADataTables, int MaxCount)
{
    if (&ADataTables == this)
        return;
    BeginUpdate();
    Clear();
    const int count = MaxCount <= 0 ? ADataTables.ItemCount() : std::min(MaxCount, ADataTables.ItemCount());
    for (int i = 0; i < count; ++i) {
        const TDataTable& src = *ADataTables.FItems[size_t(i)];
        // Unlike AddItemCopy, this keeps each table's key, convert set, IOMode and property row.
        auto copy = std::make_unique<TDataTable>(src.Key(), src.ConvertSet());
        copy->SetIOMode(src.IOMode());
        copy->CopyFrom(src, true);
        Attach(ItemCount(), std::move(copy));
    }
    EndUpdate(CM::cmTablesInit);
}

void TDataTables::Assign(const TDataTables& Source)
{
    if (&Source == this)
        return;
    // The nested update folds CopyFrom's report into this single cmTablesInit. The set's property
    // row and tag are also copied.
    BeginUpdate();
    CopyFrom(Source);
    FPropertyRow->CopyFrom(*Source.FPropertyRow);
    FTag = Source.FTag;
    EndUpdate(CM::cmTablesInit);
}

QString TDataTables::ToString() const
{
    QStringList tables;
    tables.reserve(qsizetype(FItems.size()));
    for (const auto& t : FItems)
        tables.append(t->ToString(false));
    // Tables are written in their display form, with decoded texts, joined by '&' after the
    // "{props}" header.
    return u'{' + FPropertyRow->ToString(false) + u'}' + tables.join(u'&');
}

void TDataTables::Init(const QString& sInit)
{
    BeginUpdate();
    Clear();
    qsizetype start = 0;
    // Text from position 1 up to the first '}' found after position 0 becomes the property row.
    // "{p}a,b&c" gives props [p] and two tables, one with row [a,b] and one with row [c]. "{p}"
    // alone gives no tables.
    const qsizetype close = sInit.indexOf(u'}', 1);
    if (close > 0) {
        FPropertyRow->Init(sInit.mid(1, close - 1), u',');
        start = close + 1;
    }
    if (start < sInit.size()) {
        for (const QString& piece : sInit.mid(start).split(u'&')) {
            auto t = std::make_unique<TDataTable>();
            // IOMode is set to 0 before parsing, so the table's own text form drops line breaks
            // when written out.
            t->SetIOMode(0);
            t->Init(piece);
            Attach(ItemCount(), std::move(t));
        }
    }
    EndUpdate(CM::cmTablesInit);
}

void TDataTables::LoadFromBytes(const QByteArray& Bytes, int Mode)
{
    // Mode 1 removes every CR LF pair in the whole text, including any that were kept inside
    // cells.
    QString text = QString::fromUtf8(Bytes);
    if (Mode == 1)
        text.remove(QStringLiteral("\r\n"));
    BeginUpdate();
    Init(text);
    EndUpdate(CM::cmLoad);
    // The data was just loaded, so the load's own reports must not leave the set marked as
    // changed.
    FDataChanged = false;
    FPropertyRow->FDataChanged = false;
}

void TDataTables::Load(const QString& sFileName, int Mode)
{
    // The name is recorded before reading. A failed or empty read leaves the set with no tables.
    FFileName = sFileName;
    // The bound of a single table file holds for the set as well.
    LoadFromBytes(ka::ReadOutsideFile(sFileName, MaxTableFileSize).value_or(QByteArray()), Mode);
}

void TDataTables::Save(const QString& sFileName)
{
    // The write is skipped unless the set or its property row is flagged; table edits reach the
    // set's flag through Changed. After writing, both flags are cleared and the name is recorded.
    if (!FDataChanged && !FPropertyRow->FDataChanged)
        return;
    ka::WriteFileAtomically(sFileName, ToString().toUtf8(), ka::TWriteTarget::wtOwnFile);
    FFileName = sFileName;
    FDataChanged = false;
    FPropertyRow->FDataChanged = false;
}
