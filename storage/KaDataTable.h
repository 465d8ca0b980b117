#pragma once
// The data table: the one structure behind every list, setting, preset,
// catalogue, object list and undo snapshot of the program.
//
// A TDataTable holds TRows of TCells; every cell holds text (numbers and
// Booleans as decimal text, true = "-1"). A table also has a property row
// for table-wide values. Tables convert to and from a one-line text form:
//
//   #prop0,prop1#cell,cell|cell,cell
//
// which is also the body of their files. Columns listed in a table's
// convert set are encoded so that free text survives that form: "," is
// stored as character 26 and "|" as character 27.
//
// Ownership: a table owns its property row and every row it adds; a row
// owns its cells (kept by value, so a TCell reference stays valid only
// until cells are added to or removed from its row). Rows listed with
// RefItem are borrowed and never freed by the listing table. Data slots are
// non-owning pointers; IData is a shared owner.
//
// Every mutating operation runs inside its own BeginUpdate/EndUpdate, so
// nested work emits one notification: the outermost one.
//
// Errors are exceptions: std::out_of_range for an index outside the list,
// EConvertError for a cell read as a number that is not one.

#include <QtCore/QString>
#include <QtCore/QStringList>

#include "common/KaErrors.h"
#include "common/KaFileWrite.h"

#include <bitset>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

class TCell;
class TRow;
class TDataTable;
class TDataTables;

// Column sets: the convert and line-break sets cover columns 0..103.
inline constexpr int MaxEncodedColumn = 103;
using TColumnSet = std::bitset<MaxEncodedColumn + 1>;
using TByteSet = std::bitset<256>;

TColumnSet MakeColumnSet(std::initializer_list<int> columns);
TByteSet MakeByteSet(std::initializer_list<int> values);

// Character codes that stand for "," and "|" inside encoded cells.
inline constexpr char16_t EncodedComma = 26;
inline constexpr char16_t EncodedBar = 27;

// True when a file image starts and ends with a matching verify code.
bool HasValidVerifyCode(const QByteArray& FileImage);

// Larger files are not tables of ours; reading them would only exhaust memory.
inline constexpr qint64 MaxTableFileSize = qint64(512) << 20;

// What Load found: no file, a table file it read, or a file that is there
// but is no table file (unreadable, empty, a wrong verify code, a body that
// does not decipher into UTF-8 text).
enum class TTableFileState { tsMissing, tsRead, tsDamaged };

// Free text for tables without a convert set: "," <-> 26, "|" <-> 27.
QString EscapeText(const QString& S);
QString UnescapeText(const QString& S);

// Ordinals are part of the program's behaviour (passed to handlers, kept in
// batch logs): append, never reorder.
enum class TDataTableChangeMode {
    cmNoTrigger,
    cmLoad,
    cmSort,
    cmDirect,
    cmPropChange,
    cmCellAdd,
    cmCellEdit,
    cmCellDeleted,
    cmCellMove,
    cmRowInit,
    cmRowClear,
    cmRowAdd,
    cmRowBatchAdd,
    cmRowDeleted,
    cmRowBatchDeleted,
    cmRowMove,
    cmTableInit,
    cmTableClear,
    cmTableAdd,
    cmTableDeleted,
    cmTableMove,
    cmTablesInit,
    cmTablesClear,
};

enum class TSortMode { smText, smValueInc, smValueDec, smCustom };

using TRowDataChangeEvent = std::function<void(TRow* Sender, TDataTableChangeMode ChangeMode, TCell* ACell)>;
using TDataTableDataChangeEvent = std::function<void(TDataTable* Sender, TDataTableChangeMode ChangeMode, TRow* ARow,
                                                     TCell* ACell, int Data1, int Data2)>;
using TDataTablesDataChangeEvent = std::function<void(TDataTables* Sender, TDataTableChangeMode ChangeMode, int TCount,
                                                      TDataTable* ADataTable, int Index)>;
// The deleting events inform; they cannot veto (IsDelete is always true).
using TRowDeletingEvent = std::function<void(bool IsDelete, TDataTable* Sender, TRow* ARow, int Index)>;
using TRowIndexChangeEvent = std::function<void(TDataTable* Sender, int NewIndex)>;
using TTableDeletingEvent = std::function<void(bool IsDelete, TDataTables* Sender, TDataTable* ADataTable, int Index)>;
// Custom row order for TDataTable::Sort: negative, zero or positive.
using TRowCompare = std::function<int(const TRow* A, const TRow* B)>;

using TDTArray = std::vector<TDataTable*>;

// ---------------------------------------------------------------------------

class TCell {
public:
    explicit TCell(TRow* AOwner = nullptr) : FParent(AOwner) {}

    TRow* Parent() const { return FParent; }

    // Decoded text; writing encodes it for encoded columns.
    QString Text() const;
    void SetText(const QString& Value);

    // Integer of the stored form; 0 for an empty cell.
    int Value() const;
    void SetValue(int Value);

    // "-1"/"0" when written; reads numbers (non-zero is true), "True", "False".
    bool AsBool() const;
    void SetAsBool(bool Value);

    // Value and AsBool for cells read from files: empty where those throw.
    std::optional<int> TryValue() const;
    std::optional<bool> TryAsBool() const;

    // Position in the row, -1 for a free cell.
    int GetIndex() const;

    // The stored form as it appears in the text form and in files.
    const QString& StoredText() const { return FText; }

private:
    friend class TRow;
    friend class TDataTable;

    bool IsEncoded() const;
    void Store(QString Stored); // notifies unless unchanged

    TRow* FParent = nullptr;
    QString FText;
};

// ---------------------------------------------------------------------------

class TRow {
public:
    explicit TRow(TDataTable* AOwner = nullptr);
    ~TRow();
    TRow(const TRow&) = delete;
    TRow& operator=(const TRow&) = delete;

    TDataTable* Parent() const { return FParent; }
    TDataTable* RefParent() const { return FRefParent; }
    int Id() const { return FId; }
    bool IsProp() const { return FIsProp; }

    int ItemCount() const { return int(FItems.size()); }
    TCell& Items(int Index);
    const TCell& Items(int Index) const;

    int Tag() const { return FTag; }
    void SetTag(int v) { FTag = v; }
    void* Data() const { return FData[0]; }
    void SetData(void* p) { FData[0] = p; }
    void* Data2() const { return FData[1]; }
    void SetData2(void* p) { FData[1] = p; }
    void* Data3() const { return FData[2]; }
    void SetData3(void* p) { FData[2] = p; }
    void* Data4() const { return FData[3]; }
    void SetData4(void* p) { FData[3] = p; }
    void* Data5() const { return FData[4]; }
    void SetData5(void* p) { FData[4] = p; }
    const std::shared_ptr<void>& IData() const { return FIData; }
    void SetIData(std::shared_ptr<void> p) { FIData = std::move(p); }

    bool DataChanged() const { return FDataChanged; }
    void SetDataChanged(bool v) { FDataChanged = v; }

    // Position in the referencing table if any, else in the owning table, else -1.
    int GetIndex() const;

    void Init(const QStringList& Values);              // through Text (encoded)
    void Init(std::initializer_list<int> Values);
    void Init(const std::vector<int>& Values);
    void Init(const QString& sInit, QChar sSplitChar); // pieces are stored forms
    void Clear();

    TCell& AddItem(const QString& Value);
    TCell& AddItemByText(const QString& Value) { return AddItem(Value); }
    TCell& AddItem(int Value);
    TCell& InsertItem(int Index, int Value);
    TCell& InsertItem(int Index, const QString& Value);
    void MoveItem(int SrcIndex, int DestIndex);
    void RemoveItemByIndex(int Index);
    int RemoveItemByValue(int Value);
    int RemoveItemByText(const QString& Value);
    void RemoveRepeated();

    int IndexOf(int Value) const;
    int IndexOfText(const QString& Value) const; // ignoring case

    void CopyFrom(const TRow& ARow);   // stored forms
    void AppendFrom(const TRow& ARow); // texts, re-encoded for this row

    QString ToString(bool IsSave = true, QChar sSplitChar = u',', int Count = -1, int StartIndex = 0) const;
    void Sort(TSortMode Mode);

    void BeginUpdate();
    void EndUpdate(TDataTableChangeMode ChangeMode, TCell* ACell = nullptr);

    TRowDataChangeEvent OnDataChanged;

private:
    friend class TCell;
    friend class TDataTable;
    friend class TDataTables;

    TDataTable* NotifiedTable() const { return FRefParent ? FRefParent : FParent; }
    void EndUpdateSilently() { --FUpdateCount; }
    void Changed(TDataTableChangeMode ChangeMode, TCell* ACell);
    bool IsEncodedColumn(int Col) const;
    QString EncodeAt(int Col, const QString& Value) const; // the stored form of Value in column Col
    TCell& InsertCell(int Index, QString Stored);
    void ReplaceStored(std::vector<TCell>&& Cells);

    TDataTable* FParent = nullptr;
    TDataTable* FRefParent = nullptr;
    std::vector<TCell> FItems;
    int FId = -1;
    int FTag = 0;
    bool FIsProp = false;
    bool FIsIndex = false;
    bool FDataChanged = false;
    int FUpdateCount = 0;
    void* FData[5] = {};
    std::shared_ptr<void> FIData;
};

// ---------------------------------------------------------------------------

class TDataTable {
public:
    explicit TDataTable(QString AKey = {}, TColumnSet AConvertSet = {});
    ~TDataTable();
    TDataTable(const TDataTable&) = delete;
    TDataTable& operator=(const TDataTable&) = delete;

    // --- properties
    TDataTables* Parent() const { return FParent; }
    int ItemCount() const { return int(FItems.size()); }
    TRow* Items(int Index) const;
    TCell& Props(int Index);
    const TCell& Props(int Index) const;
    int PropCount() const { return FPropertyRow->ItemCount(); }
    TRow* PropertyRow() const { return FPropertyRow.get(); }
    QString Name() const { return Props(0).Text(); }
    void SetName(const QString& v) { Props(0).SetText(v); }
    int Value() const { return Props(1).Value(); }
    void SetValue(int v) { Props(1).SetValue(v); }

    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& v) { FFileName = v; }
    const QString& Key() const { return FKey; }
    void SetKey(const QString& v) { FKey = v; }
    const QString& KeyCustom() const { return FKeyCustom; }
    void SetKeyCustom(const QString& v) { FKeyCustom = v; }
    int IOMode() const { return FIOMode; }
    void SetIOMode(int v) { FIOMode = v; }
    bool IsAddVerifyCode() const { return FIsAddVerifyCode; }
    void SetIsAddVerifyCode(bool v) { FIsAddVerifyCode = v; }
    // Whose file a save writes: the program's own (settings, lists,
    // catalogues: a link at the name is replaced) unless set otherwise.
    ka::TWriteTarget WriteTarget() const { return FWriteTarget; }
    void SetWriteTarget(ka::TWriteTarget v) { FWriteTarget = v; }
    const TColumnSet& ConvertSet() const { return FConvertSet; }
    void SetConvertSet(const TColumnSet& s) { FConvertSet = s; }
    const TColumnSet& ReserveLFSet() const { return FReserveLFSet; }
    void SetReserveLFSet(const TColumnSet& s) { FReserveLFSet = s; }

    int Tag() const { return FTag; }
    void SetTag(int v) { FTag = v; }
    void* Data() const { return FData[0]; }
    void SetData(void* p) { FData[0] = p; }
    void* Data2() const { return FData[1]; }
    void SetData2(void* p) { FData[1] = p; }
    void* Data3() const { return FData[2]; }
    void SetData3(void* p) { FData[2] = p; }

    int RowIndex() const;
    void SetRowIndex(int Value);
    int ColIndex() const { return FColIndex; }
    void SetColIndex(int Value);

    bool DataChanged() const { return FDataChanged; }
    void SetDataChanged(bool Value);
    bool InBatch() const { return FBatch != nullptr; }
    bool PreventEvent() const { return FPreventEvent; }
    void SetPreventEvent(bool v) { FPreventEvent = v; }

    // --- property row
    // Replaces the property row by Count empty cells: only for a new table.
    void SetPropCount(int Count);
    void AddPropCount(int Count);
    // Pads the property row with empty cells up to Count; what it holds stays.
    void EnsurePropCount(int Count);

    // --- filling
    void Init(int RowCount, int ColCount);
    void Init(const QString& sInit);
    void InitData(const QStringList& Values);
    void InitData(const QStringList& Values, int RowIndex);

    TRow* AddItem(std::unique_ptr<TRow> ARow); // takes the row over
    TRow* AddItemCopy(const TRow& ARow);
    TRow* AddItem(const QString& sRow);
    void AddEmptyItem(int Count);
    TRow* InsertItem(int Index, std::unique_ptr<TRow> ARow);
    TRow* InsertItemCopy(int Index, const TRow& ARow);
    void RefItem(TRow* ARow); // lists a row of another table, borrowed
    void MoveItem(int Index, int ToIndex);
    void RemoveItemByIndex(int Index);
    int RemoveItemByValue(int Value);
    int RemoveItemByText(int ColIndex, const QString& Text);
    void RemoveRepeated();
    void Clear();
    void Empty(); // forgets borrowed rows without freeing or notifying

    void CopyFrom(const TDataTable& ADataTable, bool IncludeProp = true, int MaxCount = 0);
    void AppendFrom(const TDataTable& ADataTable, int MaxCount = 0);

    // --- searches: linear, first match wins, -1 / nullptr when none
    int IndexOfId(int Id) const;
    int IndexOfValue(int ColIndex, int Value) const;
    int IndexOfText(int ColIndex, const QString& Text) const;
    int IndexOfText(int ColIndex1, const QString& Text1, int ColIndex2, const QString& Text2) const;
    TRow* GetRow(int ColIndex, int Value) const;
    TRow* GetRow(int ColIndex1, int Value1, int ColIndex2, int Value2) const;
    int GetRowCount(int ColIndex, int Value) const;
    int GetRowCount(int ColIndex1, int Value1, int ColIndex2, int Value2) const;
    bool RowIsExist(const TRow& Row, const QString& IndexStr) const;
    bool SameOf(const TDataTable& ADataTable, const TColumnSet& ColIndexes, int CompareMode) const;

    // --- derived tables and rows, owned by the caller
    std::unique_ptr<TDataTable> MakeDT(const TByteSet& ColSet, int FromRow, int ToRow) const;
    std::unique_ptr<TDataTable> MakeDT(int ColIndex, int Value, int& SrcIndexColIndex) const;
    std::unique_ptr<TDataTable> MakeDT(int ColIndex, int Value, int ColIndex2, int Value2,
                                       int& SrcIndexColIndex) const;
    void PickDT(const TDataTable& DT, int ToColIndex);
    std::unique_ptr<TRow> MakeRow(int ColIndex) const;
    std::unique_ptr<TRow> MakeIndexRow(int ColIndex, int Value) const;
    QStringList MakeStrings(int ColIndex) const;
    QStringList MakeStrings(int ColIndex, int VIndex, int V) const;
    TByteSet GetColValueSet(int ColIndex, int Value, int SetColIndex) const;
    TByteSet GetRowSet(int ColIndex, const TByteSet& ColSet) const;
    int SumBy(int ColIndex, int MinRowIndex, int MaxRowIndex) const;

    // --- text form
    QString ToString(bool IsSave = true) const;
    void Sort(TSortMode Mode, const TRowCompare& CompareByCustom = {});

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate(TDataTableChangeMode ChangeMode, TRow* ARow = nullptr, TCell* ACell = nullptr, int Data1 = -1,
                   int Data2 = -1);

    // --- files: the text form in UTF-8, enciphered per IOMode (bit 1: the
    // bytes as an encrypted stream; bit 2: the text as an encrypted string;
    // bit 0: line-oriented text), optionally framed by a verify code.
    // A missing, empty or damaged file loads as a table without rows; then
    // the auto-create counts apply (see Init(RowCount, ColCount)).
    TTableFileState Load(const QString& sFileName, int AutoCreateRowCount = 0, int AutoCreateCellCount = 0);
    // Parses a complete file image; with a verify code that does not match,
    // the table is left as it was. False when the image is no table file
    // (see TTableFileState::tsDamaged).
    bool LoadFromStream(const QByteArray& Stream);
    // Writes FileName when set and IsAs or DataChanged. The new file is
    // written beside the old one and renamed over it, so a failed save
    // leaves the previous file whole; failures throw EInOutError.
    void Save(bool IsAs = false);
    void SaveAs(const QString& sFileName);
    // The file image of the text S (normally ToString(true)).
    QByteArray SaveToStream(const QString& S) const;
    // Loads a file with this table's key, convert set and IOMode, then AppendFrom.
    void AppendFromFile(const QString& sFileName, int MaxCount = 0);

    // --- batches: every row change between BatchStart and BatchRollback is undone
    void BatchStart();
    void BatchCommit();
    void BatchRollback();

    TDataTableDataChangeEvent OnDataChanged;
    TRowDeletingEvent OnRowDeleting;
    TRowIndexChangeEvent OnRowIndexChanged;

private:
    friend class TCell;
    friend class TRow;
    friend class TDataTables;
    struct TBatch;

    void EndUpdateSilently() { --FUpdateCount; }
    // A change reported by a row of this table or by the table itself.
    void Changed(TDataTableChangeMode ChangeMode, TRow* ARow, TCell* ACell, int Data1, int Data2);
    void RowChanging(TRow* ARow); // before a row's first change: saved for the batch
    TRow* Adopt(int Index, std::unique_ptr<TRow> ARow, int Id); // silent
    TRow* InsertRow(int Index, std::unique_ptr<TRow> ARow, int Id);
    void RemoveAt(int Index);
    void FreeRows();
    void ParseRows(const QString& sInit, qsizetype Start);
    void MarkRowIndexStale() { FRowIndexChanged = true; }
    void ClearRowIndex();
    QString StringKey() const;
    const TCell& CellAt(int RowIndex, int ColIndex) const { return FItems.at(size_t(RowIndex))->Items(ColIndex); }
    template <typename Pred> int FindIndex(Pred p) const;

    TDataTables* FParent = nullptr;
    void* FData[3] = {};
    std::vector<TRow*> FItems; // rows whose FParent is this table are owned
    QString FFileName;
    int FNextRowId = 1;
    int FTag = 0;
    std::unique_ptr<TRow> FPropertyRow;
    int FUpdateCount = 0;
    bool FDataChanged = false;
    mutable bool FRowIndexChanged = false;
    mutable int FRowIndex = -1;
    int FColIndex = -1;
    int FIOMode = 2;
    QString FKey;
    QString FKeyCustom;
    bool FIsAddVerifyCode = false;
    ka::TWriteTarget FWriteTarget = ka::TWriteTarget::wtOwnFile;
    TColumnSet FConvertSet;
    TColumnSet FReserveLFSet;
    int FInitIndex = 0;
    std::unique_ptr<TBatch> FBatch;
    bool FPreventEvent = false;
};

// ---------------------------------------------------------------------------

// A list of tables with one text form: {props}table&table&...
class TDataTables {
public:
    TDataTables();
    ~TDataTables();
    TDataTables(const TDataTables&) = delete;
    TDataTables& operator=(const TDataTables&) = delete;

    int ItemCount() const { return int(FItems.size()); }
    TDataTable* Items(int Index) const;
    TCell& Props(int Index) { return FPropertyRow->Items(Index); }
    TRow* PropertyRow() const { return FPropertyRow.get(); }
    const QString& FileName() const { return FFileName; }
    void SetFileName(const QString& v) { FFileName = v; }
    int Tag() const { return FTag; }
    void SetTag(int v) { FTag = v; }
    bool DataChanged() const { return FDataChanged; }
    void SetDataChanged(bool v) { FDataChanged = v; }

    TDataTable* AddItem(std::unique_ptr<TDataTable> ADataTable);
    TDataTable* AddItemCopy(const TDataTable& ADataTable);
    void AddEmptyItem(int Count);
    TDataTable* InsertItem(int Index, std::unique_ptr<TDataTable> ADataTable);
    void MoveItem(int Index, int ToIndex);
    int RemoveItem(TDataTable* Item, int Index);
    void RemoveItemByIndex(int Index);
    void Clear();

    void CopyFrom(const TDataTables& ADataTables, int MaxCount = 0);
    void Assign(const TDataTables& Source); // tables, property row and tag

    QString ToString() const;
    void Init(const QString& sInit);
    // The file is the UTF-8 text form, not enciphered. Mode 1 removes every
    // CR LF pair before parsing. A missing or unreadable file loads as an
    // empty list.
    void Load(const QString& sFileName, int Mode = 0);
    void LoadFromBytes(const QByteArray& Bytes, int Mode = 0);
    // Writes only when the list or its property row changed, as a file of
    // the program's own; throws EInOutError on a write failure, leaving any
    // previous file intact.
    void Save(const QString& sFileName);

    void BeginUpdate() { ++FUpdateCount; }
    void EndUpdate(TDataTableChangeMode ChangeMode, int TCount = 0, TDataTable* ADataTable = nullptr, int TIndex = -1);

    TDataTablesDataChangeEvent OnDataChanged;
    TTableDeletingEvent OnTableDeleting;

private:
    friend class TDataTable;
    void EndUpdateSilently() { --FUpdateCount; }
    void Changed(TDataTableChangeMode ChangeMode, int TCount, TDataTable* ADataTable, int Index);
    int IndexOfTable(const TDataTable* T) const;
    TDataTable* Attach(int Index, std::unique_ptr<TDataTable> ADataTable);

    std::vector<std::unique_ptr<TDataTable>> FItems;
    QString FFileName;
    int FTag = 0;
    std::unique_ptr<TRow> FPropertyRow;
    bool FDataChanged = false;
    int FUpdateCount = 0;
};
