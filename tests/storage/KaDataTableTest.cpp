/*
 * Exercises TDataTable, TRow and TCell through their public calls: the "#props#row|row" text form
 * and its per-column encoding, cell conversions, row ids and the current row, change notifications
 * and how they are suppressed, batches with rollback, borrowed rows, and the query and derivation
 * helpers. Most tests build a table from text with Init or AddItem, act on it, then compare
 * ToString, MakeStrings columns or the Ids list against literal expectations. Notification tests
 * attach a TRecorder to OnDataChanged before acting, so the order of recorded modes is the order
 * in which the table emitted them.
 */
#include "storage/KaDataTable.h"

#include <gtest/gtest.h>

using CM = TDataTableChangeMode;
using namespace Qt::StringLiterals;

namespace {

// Wraps fromUtf16 so that literals holding escapes and control characters can be compared as
// QString.
QString S(const char16_t* s)
{
    return QString::fromUtf16(s);
}

// Every table-level notification, in order.
struct TRecorder {
    // One recorded call: the mode, the row and cell pointers as passed (compared only by address),
    // and two ints whose meaning depends on the mode, e.g. the old and new index for cmRowMove.
    struct Event {
        CM mode;
        TRow* row;
        TCell* cell;
        int d1, d2;
    };
    std::vector<Event> events;
    // Replaces any earlier OnDataChanged handler; the lambda captures this, so the recorder must
    // outlive every event the table can still emit.
    void Attach(TDataTable& t)
    {
        t.OnDataChanged = [this](TDataTable*, CM m, TRow* r, TCell* c, int d1, int d2) {
            events.push_back({m, r, c, d1, d2});
        };
    }
    // Reduces the log to modes so a whole sequence can be checked in one EXPECT_EQ.
    std::vector<CM> Modes() const
    {
        std::vector<CM> m;
        for (const auto& e : events)
            m.push_back(e.mode);
        return m;
    }
};

// Row ids in current row order; ids travel with their rows, so this shows where each row went
// after a move or sort.
std::vector<int> Ids(const TDataTable& t)
{
    std::vector<int> ids;
    for (int i = 0; i < t.ItemCount(); ++i)
        ids.push_back(t.Items(i)->Id());
    return ids;
}

QStringList Column(const TDataTable& t, int col)
{
    return t.MakeStrings(col);
}

} // namespace

// --- text form ---------------------------------------------------------------

TEST(TextForm, WritesPropertyPartAndRows)
{
    // IOMode 0 is the compact form: property cells between two '#' marks, then rows joined by '|'
    // and cells by ','.
    TDataTable t;
    t.SetIOMode(0);
    t.SetPropCount(2);
    t.Props(0).SetText(u"A"_s);
    t.Props(1).SetValue(7);
    t.AddItem(u"1,x"_s);
    t.AddItem(u"2,y"_s);
    EXPECT_EQ(t.ToString(true), u"#A,7#1,x|2,y"_s);

    // IOMode 1 adds CR LF after the property part and before each row separator, giving one row
    // per line.
    t.SetIOMode(1);
    EXPECT_EQ(t.ToString(true), u"#A,7#\r\n1,x\r\n|2,y"_s);
}

TEST(TextForm, RoundTripKeepsSeparatorsAndControlsInEncodedColumns)
{
    // Column 1 is encoded, column 2 keeps line breaks, column 0 is plain.
    TDataTable t(QString(), MakeColumnSet({1, 2}));
    t.SetIOMode(0);
    // Column 2 is both encoded and in the reserve-LF set, so its CR LF survives while its
    // separators are still escaped.
    t.SetReserveLFSet(MakeColumnSet({2}));
    TRow* r = t.AddItem(u"plain,,"_s);
    r->Items(1).SetText(S(u"a,b|c#d\tx\ny\u0001z"));
    r->Items(2).SetText(S(u"line1\r\nline2,|"));

    // Stored form: ',' becomes U+001A, '|' becomes U+001B, '#' is kept, and tab, LF and U+0001
    // each become a space; Text() reverses only the two separator substitutions, so the controls
    // stay spaces.
    EXPECT_EQ(r->Items(1).StoredText(), S(u"a\u001Ab\u001Bc#d x y z"));
    EXPECT_EQ(r->Items(1).Text(), S(u"a,b|c#d x y z"));

    // Reading back needs the same convert set; equal ToString output shows the round trip is
    // exact.
    TDataTable back(QString(), MakeColumnSet({1, 2}));
    back.Init(t.ToString(true));
    ASSERT_EQ(back.ItemCount(), 1);
    ASSERT_EQ(back.Items(0)->ItemCount(), 3);
    EXPECT_EQ(back.Items(0)->Items(0).Text(), u"plain"_s);
    EXPECT_EQ(back.Items(0)->Items(1).Text(), S(u"a,b|c#d x y z"));
    EXPECT_EQ(back.Items(0)->Items(2).Text(), S(u"line1\r\nline2,|"));
    EXPECT_EQ(back.ToString(true), t.ToString(true));
}

TEST(TextForm, PlainColumnsStoreTextAsGiven)
{
    TDataTable t;
    TRow* r = t.AddItem(u"x"_s);
    // Without a convert set a separator is stored unchanged and would split the cell on writing;
    // EscapeText and UnescapeText carry such text through instead.
    r->Items(0).SetText(u"a,b"_s);
    EXPECT_EQ(r->Items(0).StoredText(), u"a,b"_s);
    // EscapeText is how free text lives in tables without a convert set.
    r->Items(0).SetText(EscapeText(u"a,b|c"_s));
    TDataTable back;
    back.Init(t.ToString(true));
    ASSERT_EQ(back.Items(0)->ItemCount(), 1);
    EXPECT_EQ(UnescapeText(back.Items(0)->Items(0).Text()), u"a,b|c"_s);
}

TEST(TextForm, EncodingStopsAtNulAndLineBreaksFollowIOModeBit0)
{
    // Column 0 is encoded. Text after a NUL is dropped and the LF becomes a space, so "ab\ncd\0ef"
    // reads back as "ab cd".
    TDataTable t(QString(), MakeColumnSet({0}));
    TRow* r = t.AddItem(u"x"_s);
    r->Items(0).SetText(S(u"ab\ncd") + QChar(0) + u"ef"_s);
    EXPECT_EQ(r->Items(0).Text(), u"ab cd"_s);
    // After SetIOMode(3) the same encoded column keeps its LF.
    t.SetIOMode(3);
    r->Items(0).SetText(S(u"ab\ncd"));
    EXPECT_EQ(r->Items(0).Text(), S(u"ab\ncd"));
}

TEST(TextForm, ParsingEdgeCases)
{
    TDataTable t;
    // An empty string still gives one row of one empty cell, not an empty table.
    t.Init(QString());
    ASSERT_EQ(t.ItemCount(), 1);
    EXPECT_EQ(t.Items(0)->ItemCount(), 1);
    EXPECT_EQ(t.Items(0)->Items(0).Text(), QString());

    // That one-empty-cell table writes as its property part and reads back without rows.
    t.SetIOMode(0);
    const QString written = t.ToString(true);
    // The property row has ten empty cells, hence nine commas; Props(10) throws in
    // IndexErrorsAreExceptions for the same reason.
    EXPECT_EQ(written, u"#,,,,,,,,,#"_s);
    // Nothing follows the closing '#', so reading it back gives zero rows: the one-empty-cell
    // table does not survive the round trip.
    t.Init(written);
    EXPECT_EQ(t.ItemCount(), 0);

    // One property cell "p", which Name() reads.
    t.Init(u"#p#"_s);
    EXPECT_EQ(t.ItemCount(), 0);
    EXPECT_EQ(t.PropCount(), 1);
    EXPECT_EQ(t.Name(), u"p"_s);

    // No leading "#", or no closing one: the property row stays.
    t.Init(u"a,b|c"_s);
    EXPECT_EQ(t.Name(), u"p"_s);
    EXPECT_EQ(Column(t, 0), (QStringList{u"a"_s, u"c"_s}));
    t.Init(u"#a,b|c"_s);
    EXPECT_EQ(t.Name(), u"p"_s);
    // Here the leading '#' has no closing partner, so it stays as text in the first cell of the
    // first row.
    EXPECT_EQ(Column(t, 0), (QStringList{u"#a"_s, u"c"_s}));

    // Empty pieces are rows; a trailing separator gives a trailing empty row.
    t.Init(u"#q#a||b|"_s);
    // "a||b|" splits at every '|': a, empty, b, empty, which makes four rows.
    EXPECT_EQ(t.ItemCount(), 4);
    EXPECT_EQ(Column(t, 0), (QStringList{u"a"_s, QString(), u"b"_s, QString()}));
}

TEST(TextForm, RowInitSplitsEveryPiece)
{
    TRow r;
    // Every comma splits, so the trailing one adds an empty third cell and ToString gives the same
    // text back.
    r.Init(u"a,b,"_s, u',');
    EXPECT_EQ(r.ItemCount(), 3);
    EXPECT_EQ(r.ToString(), u"a,b,"_s);
    // Empty text gives one empty cell, as it does for tables.
    r.Init(QString(), u',');
    EXPECT_EQ(r.ItemCount(), 1);

    TRow empty;
    // Copying from a default row also leaves exactly one empty cell.
    r.CopyFrom(empty);
    EXPECT_EQ(r.ItemCount(), 1);
    EXPECT_EQ(r.Items(0).Text(), QString());

    r.Init(u"a;b;c;d"_s, u';');
    // The two numbers after the separator act as an exclusive end and a start: (3, 1) takes cells
    // 1 and 2, giving "b/c"; (1, 1) is an empty range and gives an empty string.
    EXPECT_EQ(r.ToString(true, u'/', 3, 1), u"b/c"_s);
    EXPECT_EQ(r.ToString(true, u'/', 1, 1), QString());
}

// --- cells -------------------------------------------------------------------

TEST(Cells, ValuesAndBooleans)
{
    TDataTable t;
    // Cells: empty, "12", " -3" with a leading space, "True", "false", "x", and a value beyond int
    // range.
    TRow* r = t.AddItem(u",12, -3,True,false,x,99999999999"_s);
    // An empty cell reads as 0 and false instead of throwing.
    EXPECT_EQ(r->Items(0).Value(), 0);
    EXPECT_FALSE(r->Items(0).AsBool());
    EXPECT_EQ(r->Items(1).Value(), 12);
    EXPECT_TRUE(r->Items(1).AsBool());
    EXPECT_EQ(r->Items(2).Value(), -3);
    EXPECT_TRUE(r->Items(3).AsBool());
    EXPECT_FALSE(r->Items(4).AsBool());
    // Value() throws EConvertError on "True", AsBool on "x", and Value on 99999999999, which
    // overflows int instead of wrapping.
    EXPECT_THROW(r->Items(3).Value(), EConvertError);
    EXPECT_THROW(r->Items(5).AsBool(), EConvertError);
    EXPECT_THROW(r->Items(6).Value(), EConvertError);

    // The checked forms read the same and give nothing where those throw.
    const struct {
        int Cell;
        std::optional<int> Value;
        std::optional<bool> Bool;
    } Checked[] = {
        {0, 0, false}, {1, 12, true}, {2, -3, true}, {3, {}, true}, {4, {}, false}, {5, {}, {}}, {6, {}, {}},
    };
    // The checked forms return an empty optional exactly where the throwing forms throw; numbers
    // read as booleans, 0 as false and 12 or -3 as true.
    for (const auto& C : Checked) {
        EXPECT_EQ(r->Items(C.Cell).TryValue(), C.Value) << "cell " << C.Cell;
        EXPECT_EQ(r->Items(C.Cell).TryAsBool(), C.Bool) << "cell " << C.Cell;
    }

    // true is stored as "-1", not "1".
    r->Items(0).SetAsBool(true);
    EXPECT_EQ(r->Items(0).StoredText(), u"-1"_s);
    // INT_MIN is spelled -2147483647 - 1 because the literal 2147483648 is not an int; it must
    // round-trip through the text.
    r->Items(0).SetValue(-2147483647 - 1);
    EXPECT_EQ(r->Items(0).Value(), -2147483647 - 1);
}

TEST(Cells, IndexErrorsAreExceptions)
{
    TDataTable t;
    t.AddItem(u"a,b"_s);
    // Index accessors throw std::out_of_range for negative or too-large indices, on tables, rows
    // and the property row alike.
    EXPECT_THROW(t.Items(1), std::out_of_range);
    EXPECT_THROW(t.Items(-1), std::out_of_range);
    EXPECT_THROW(t.Items(0)->Items(2), std::out_of_range);
    EXPECT_THROW(t.Props(10), std::out_of_range);
    // MoveItem checks both indices; with one row, target 1 is already out of range.
    EXPECT_THROW(t.MoveItem(0, 1), std::out_of_range);
    // The clamping ones stay quiet.
    t.RemoveItemByIndex(5);
    // SetColIndex turns an index past the row's two cells into -1 and keeps a valid one.
    t.SetColIndex(9);
    EXPECT_EQ(t.ColIndex(), -1);
    t.SetColIndex(1);
    EXPECT_EQ(t.ColIndex(), 1);
    // InitData with a start row past the end changes nothing and adds no row.
    t.InitData({u"z"_s}, 4);
    EXPECT_EQ(t.ItemCount(), 1);
}

TEST(Cells, RowOperations)
{
    TDataTable t(QString(), MakeColumnSet({1}));
    // Only column 1 is encoded; the other cells are stored as given.
    TRow* r = t.AddItem(u"b,x,A,b,a"_s);
    EXPECT_EQ(r->Items(2).GetIndex(), 2);
    // IndexOfText ignores case, so "a" first matches "A" at index 2.
    EXPECT_EQ(r->IndexOfText(u"a"_s), 2);
    // RemoveRepeated compares exactly: it drops the second "b" but keeps both "A" and "a".
    r->RemoveRepeated();
    EXPECT_EQ(r->ToString(), u"b,x,A,a"_s);
    // The cell is taken out and reinserted at the target index, so 0 to 3 moves "b" to the end and
    // 3 to 0 brings it back.
    r->MoveItem(0, 3);
    EXPECT_EQ(r->ToString(), u"x,A,a,b"_s);
    r->MoveItem(3, 0);
    EXPECT_EQ(r->ToString(), u"b,x,A,a"_s);
    r->Sort(TSortMode::smText);
    EXPECT_EQ(r->ToString(), u"A,a,b,x"_s); // ASCII folding, stable

    // Inserting at column 1 encodes, because column 1 is in the convert set.
    r->InsertItem(1, u"p,q"_s);
    EXPECT_EQ(r->Items(1).StoredText(), S(u"p\u001Aq"));
    // RemoveItemByText matches the decoded text regardless of case and returns how many cells it
    // removed.
    EXPECT_EQ(r->RemoveItemByText(u"P,Q"_s), 1);

    TRow nums;
    nums.Init({5, -1, 12});
    nums.Sort(TSortMode::smValueInc);
    EXPECT_EQ(nums.ToString(), u"-1,5,12"_s);
    nums.Sort(TSortMode::smValueDec);
    EXPECT_EQ(nums.ToString(), u"12,5,-1"_s);
    EXPECT_EQ(nums.RemoveItemByValue(5), 1);
    // Removing 5 from 12,5,-1 leaves 12,-1, so -1 is at index 1.
    EXPECT_EQ(nums.IndexOf(-1), 1);

    // AppendFrom re-encodes texts for the receiving table.
    TRow free;
    // Split on ',' only, so "a|b" stays one cell; a row outside any table has no convert set.
    free.Init(u"1,a|b"_s, u',');
    TRow* target = t.AddItem(u"0"_s);
    // Appended cells land at indices 1 and 2; column 2 is not encoded in this table, so "a|b" is
    // stored unchanged.
    target->AppendFrom(free);
    EXPECT_EQ(target->Items(1).StoredText(), S(u"1"));
    EXPECT_EQ(target->Items(2).StoredText(), S(u"a|b"));
    // Init from a list encodes per column too: the same "a|b" in column 1 is stored with U+001B.
    target->Init(QStringList{u"k"_s, u"a|b"_s});
    EXPECT_EQ(target->Items(1).StoredText(), S(u"a\u001Bb"));
}

// --- ids and the current row ---------------------------------------------------

TEST(RowIds, AreStableAcrossAddInsertMoveSortAndResetByClear)
{
    TDataTable t;
    t.AddItem(u"30"_s);
    t.AddItem(u"10"_s);
    // The inserted row is the third one created, so it gets id 3 although it sits first.
    t.InsertItem(0, std::make_unique<TRow>());
    t.Items(0)->Init({20});
    EXPECT_EQ(Ids(t), (std::vector<int>{3, 1, 2}));
    // The move gives 30,10,20 with ids 1,2,3; sorting by value then gives 10(2), 20(3), 30(1).
    t.MoveItem(0, 2);
    EXPECT_EQ(Ids(t), (std::vector<int>{1, 2, 3}));
    t.Sort(TSortMode::smValueInc);
    EXPECT_EQ(Column(t, 0), (QStringList{u"10"_s, u"20"_s, u"30"_s}));
    EXPECT_EQ(Ids(t), (std::vector<int>{2, 3, 1}));
    // Ids are not reused: after id 2 is removed, the next new row gets 4.
    t.RemoveItemByIndex(0);
    t.AddItem(u"40"_s);
    EXPECT_EQ(Ids(t), (std::vector<int>{3, 1, 4}));
    EXPECT_EQ(t.IndexOfId(4), 2);
    // Clear resets the id counter, so the next row is 1 again; the property row has id 0.
    t.Clear();
    t.AddItem(u"x"_s);
    EXPECT_EQ(Ids(t), (std::vector<int>{1}));
    EXPECT_EQ(t.PropertyRow()->Id(), 0);
}

TEST(RowIds, CurrentRowFollowsItsRow)
{
    TDataTable t;
    for (const char16_t* v : {u"3", u"1", u"2"})
        t.AddItem(QString::fromUtf16(v));
    std::vector<int> seen;
    t.OnRowIndexChanged = [&](TDataTable*, int i) { seen.push_back(i); };

    t.SetRowIndex(0); // the row "3"
    t.SetRowIndex(0); // unchanged: no event
    // The shifts caused by this insert, the sort and the removal of another row raise no event, as
    // the final list of seen indices shows.
    t.InsertItem(0, std::make_unique<TRow>())->Init({0});
    EXPECT_EQ(t.RowIndex(), 1);
    // Sorting by value gives 0,1,2,3, so row "3" is now last, at index 3.
    t.Sort(TSortMode::smValueInc);
    EXPECT_EQ(t.RowIndex(), 3);
    t.RemoveItemByIndex(0);
    EXPECT_EQ(t.RowIndex(), 2);
    // Removing the current row itself sets the index to -1 and does report it.
    t.RemoveItemByIndex(2);
    EXPECT_EQ(t.RowIndex(), -1);
    t.SetRowIndex(7); // out of range: stored as -1, still reported
    // Events so far: 0 from the first set, -1 from the removal, and -1 from the out-of-range set
    // even though the index was already -1.
    EXPECT_EQ(seen, (std::vector<int>{0, -1, -1}));
    t.SetRowIndex(1);
    // Clear resets the current row and reports -1.
    t.Clear();
    EXPECT_EQ(t.RowIndex(), -1);
    EXPECT_EQ(seen, (std::vector<int>{0, -1, -1, 1, -1}));
}

// --- change notification ---------------------------------------------------------

TEST(Notification, EachOperationEmitsOnceWithItsArguments)
{
    TDataTable t;
    TRecorder rec;
    rec.Attach(t);

    TRow* a = t.AddItem(u"1,a"_s);
    TRow* b = t.AddItem(u"2,b"_s);
    // Read before deletion: the cmRowDeleted event carries the id, not the row.
    const int bId = b->Id();
    // Moves b from index 1 to 0; the event gives row b with d1 = 1 and d2 = 0.
    t.MoveItem(1, 0);
    TCell* edited = &a->Items(1);
    edited->SetText(u"z"_s);
    t.Props(3).SetText(u"name"_s);
    // Index 0 now holds b. The delete event has a null row, d1 as the removed index and d2 as the
    // removed row's id.
    t.RemoveItemByIndex(0);
    // Init replaces all rows with one cmTableInit instead of separate deletes and adds.
    t.Init(u"#p#1|2|3"_s);
    t.Sort(TSortMode::smText);
    t.Clear();
    t.Clear(); // already empty: nothing

    ASSERT_EQ(rec.Modes(), (std::vector<CM>{CM::cmRowAdd, CM::cmRowAdd, CM::cmRowMove, CM::cmCellEdit,
                                            CM::cmPropChange, CM::cmRowDeleted, CM::cmTableInit, CM::cmSort,
                                            CM::cmTableClear}));
    EXPECT_EQ(rec.events[0].row, a);
    EXPECT_EQ(rec.events[2].row, b);
    EXPECT_EQ(rec.events[2].d1, 1);
    EXPECT_EQ(rec.events[2].d2, 0);
    EXPECT_EQ(rec.events[3].row, a);
    EXPECT_EQ(rec.events[3].cell, edited);
    EXPECT_EQ(rec.events[5].row, nullptr);
    EXPECT_EQ(rec.events[5].d1, 0);
    EXPECT_EQ(rec.events[5].d2, bId);
}

TEST(Notification, NoChangeNoNotification)
{
    TDataTable t(QString(), MakeColumnSet({0}));
    TRow* r = t.AddItem(u"x"_s);
    // This setup edit is undone by SetDataChanged(false), which also clears the row's own flag.
    r->Items(0).SetText(u"a,b"_s);
    t.SetDataChanged(false);
    EXPECT_FALSE(r->DataChanged());
    TRecorder rec;
    rec.Attach(t);
    int rowEvents = 0;
    r->OnDataChanged = [&](TRow*, CM, TCell*) { ++rowEvents; };

    r->Items(0).SetText(u"a,b"_s); // same encoded text
    // SetValue(0) replaces the encoded "a,b" with "0", and the next SetText restores it; these are
    // the only two real edits, each emitted once on the row and once on the table.
    r->Items(0).SetValue(0);
    r->Items(0).SetText(u"a,b"_s);
    // No-op moves, Init with zero rows, appending an empty table and adding zero empty rows emit
    // nothing and leave one row.
    t.MoveItem(0, 0);
    r->MoveItem(0, 0);
    t.Init(0, 5);
    t.AppendFrom(TDataTable());
    t.AddEmptyItem(0);
    EXPECT_EQ(rowEvents, 2);
    EXPECT_EQ(rec.events.size(), 2u);
    r->Items(0).SetValue(5);
    // The flag and the log are reset so the two dedup calls are checked on their own.
    t.SetDataChanged(false);
    rec.events.clear();
    t.RemoveRepeated(); // one row: nothing repeated
    r->RemoveRepeated();
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(t.DataChanged());
    EXPECT_EQ(t.ItemCount(), 1);

    // ...and the objects still notify afterwards.
    r->Items(0).SetText(u"c"_s);
    t.AddItem(u"y"_s);
    EXPECT_EQ(rec.Modes(), (std::vector<CM>{CM::cmCellEdit, CM::cmRowAdd}));
    EXPECT_TRUE(t.DataChanged());
}

TEST(Notification, UpdatesNestAndOnlyTheCounterDecides)
{
    TDataTable t;
    TRecorder rec;
    rec.Attach(t);
    // BeginUpdate suppresses notifications until the matching EndUpdate; per the test name, a
    // nesting counter decides this, not the kind of change.
    t.BeginUpdate();
    t.AddItem(u"1"_s);
    t.AddItem(u"2"_s);
    t.Items(0)->Items(0).SetText(u"3"_s);
    EXPECT_TRUE(rec.events.empty());
    EXPECT_FALSE(t.DataChanged()); // a suppressed change does not even mark
    // EndUpdate emits exactly one event with the mode it is given, even cmNoTrigger.
    t.EndUpdate(CM::cmNoTrigger);
    EXPECT_EQ(rec.Modes(), (std::vector<CM>{CM::cmNoTrigger}));

    TRow* r = t.Items(0);
    // A row's own update bracket reports to the table once, with the mode passed to EndUpdate.
    r->BeginUpdate();
    r->AddItem(u"a"_s);
    r->AddItem(u"b"_s);
    r->EndUpdate(CM::cmRowInit);
    EXPECT_EQ(rec.Modes(), (std::vector<CM>{CM::cmNoTrigger, CM::cmRowInit}));

    // SetPreventEvent differs from BeginUpdate: the change is still marked, and only the event is
    // dropped.
    t.SetPreventEvent(true);
    t.AddItem(u"4"_s);
    EXPECT_EQ(rec.events.size(), 2u);
    EXPECT_TRUE(t.DataChanged());
    t.SetPreventEvent(false);
    // Setting the flag directly emits cmDirect.
    t.SetDataChanged(true);
    EXPECT_EQ(rec.events.back().mode, CM::cmDirect);
}

TEST(Notification, BatchOperationsEmitOnlyWhenTheyChangedSomething)
{
    TDataTable t;
    TRecorder rec;
    rec.Attach(t);
    TDataTable src;
    src.Init(u"#p#5|6"_s);
    // Two rows arrive as a single cmRowBatchAdd.
    t.AppendFrom(src);
    t.AppendFrom(t, 1); // from itself: one copy of its first row
    t.RemoveRepeated(); // "5" twice
    EXPECT_EQ(Column(t, 0), (QStringList{u"5"_s, u"6"_s}));
    // Adds two rows with no cells, again as one batch event; the four recorded events match the
    // four calls in order.
    t.AddEmptyItem(2);
    EXPECT_EQ(rec.Modes(), (std::vector<CM>{CM::cmRowBatchAdd, CM::cmRowBatchAdd, CM::cmRowBatchDeleted,
                                            CM::cmRowBatchAdd}));
    EXPECT_EQ(t.ItemCount(), 4);
    EXPECT_EQ(t.Items(3)->ItemCount(), 0);
}

// --- batches ---------------------------------------------------------------------

TEST(Batch, RollbackRestoresRowsAndIds)
{
    TDataTable t;
    t.Init(u"#p#1,a|2,b|3,c"_s);
    const QString before = t.ToString();
    const std::vector<int> idsBefore = Ids(t);

    // Changes: add id 4, insert id 5 at the top, remove "2,b", edit "3,c", move the new row to the
    // end, and edit "1,a".
    t.BatchStart();
    EXPECT_TRUE(t.InBatch());
    t.AddItem(u"4,d"_s);
    t.InsertItem(0, std::make_unique<TRow>());
    t.RemoveItemByIndex(2); // the row "2,b"
    t.Items(2)->Items(1).SetText(u"edited"_s);
    t.MoveItem(0, 3);
    t.Items(0)->Items(1).SetText(u"A"_s);
    t.Props(0).SetText(u"kept"_s);
    // The id counter is not rolled back: ids 4 and 5 were used, so the next row gets 6.
    t.BatchRollback();

    EXPECT_FALSE(t.InBatch());
    EXPECT_EQ(t.ToString(), QString(before).replace(u"#p#"_s, u"#kept#"_s)); // the property row is not undone
    // Ids 1, 2 and 3 return in their old order, including the removed row "2,b".
    EXPECT_EQ(Ids(t), idsBefore);
    // New rows still get fresh ids after the rollback.
    EXPECT_EQ(t.AddItem(u"x"_s)->Id(), 6);
}

TEST(Batch, CommitKeepsTheChanges)
{
    TDataTable t;
    // No leading '#', so both pieces are rows.
    t.Init(u"1|2"_s);
    t.BatchStart();
    t.RemoveItemByIndex(0);
    // Commit ends the batch, so the later rollback has nothing to undo.
    t.BatchCommit();
    t.BatchRollback(); // no batch open: nothing
    EXPECT_EQ(Column(t, 0), QStringList{u"2"_s});
}

// --- ownership -------------------------------------------------------------------

TEST(Ownership, BorrowedRowsAreNeverFreedByTheListingTable)
{
    TDataTable owner;
    owner.Init(u"1,a|2,b"_s);
    {
        TDataTable view;
        // RefItem lists owner's row without taking it: the row records the view as RefParent, and
        // GetIndex reports its place in the view.
        view.RefItem(owner.Items(1));
        EXPECT_EQ(owner.Items(1)->RefParent(), &view);
        EXPECT_EQ(owner.Items(1)->GetIndex(), 0); // index in the listing table
        TRecorder rec;
        rec.Attach(view);
        // An edit made through the owner's row is reported on the listing view's handler.
        owner.Items(1)->Items(1).SetText(u"B"_s);
        EXPECT_EQ(rec.Modes(), std::vector<CM>{CM::cmCellEdit});
        view.Clear(); // frees nothing of owner's
    }
    ASSERT_EQ(owner.ItemCount(), 2);
    // Destroying the view clears the row's RefParent, and the row keeps its edited data.
    EXPECT_EQ(owner.Items(1)->RefParent(), nullptr);
    EXPECT_EQ(owner.Items(1)->ToString(), u"2,B"_s);

    TDataTable view;
    view.RefItem(owner.Items(0));
    // Empty drops the listed rows from the view only; afterwards the row reports its index in the
    // owner again.
    view.Empty();
    EXPECT_EQ(view.ItemCount(), 0);
    EXPECT_EQ(owner.Items(0)->GetIndex(), 0);
}

TEST(Ownership, DataSlotsAndIData)
{
    auto shared = std::make_shared<int>(5);
    {
        TDataTable t;
        TRow* r = t.AddItem(u"x"_s);
        int local = 0;
        r->SetData(&local);
        r->SetData5(&local);
        // SetIData shares ownership: the use count is 2 while the row lives and falls back to 1
        // once the table is destroyed.
        r->SetIData(shared);
        EXPECT_EQ(shared.use_count(), 2);
        EXPECT_EQ(r->Data(), &local);
    }
    EXPECT_EQ(shared.use_count(), 1);
}

// --- queries ---------------------------------------------------------------------

class Queries : public testing::Test {
protected:
    // id-ish, category, text
    void SetUp() override { t.Init(u"#cat#10,1,Apple|20,2,pear|30,1,Plum|40,3,apple"_s); }
    // Column 2, the text, is encoded; the four rows have categories 1, 2, 1 and 3.
    TDataTable t{QString(), MakeColumnSet({2})};
};

TEST_F(Queries, Searches)
{
    // IndexOfValue(column, value) gives the first matching row, or -1 when there is none.
    EXPECT_EQ(t.IndexOfValue(1, 1), 0);
    EXPECT_EQ(t.IndexOfValue(1, 9), -1);
    // Text search ignores case.
    EXPECT_EQ(t.IndexOfText(2, u"APPLE"_s), 0);
    // Both column/value pairs must match: category 3 with "apple" is row 3, not row 0.
    EXPECT_EQ(t.IndexOfText(1, u"3"_s, 2, u"apple"_s), 3);
    EXPECT_EQ(t.GetRow(0, 30), t.Items(2));
    // Category 1 with 30 in column 0 is row 2; category 2 with 30 matches no row and gives
    // nullptr.
    EXPECT_EQ(t.GetRow(1, 1, 0, 30), t.Items(2));
    EXPECT_EQ(t.GetRow(1, 2, 0, 30), nullptr);
    EXPECT_EQ(t.GetRowCount(1, 1), 2);
    EXPECT_EQ(t.GetRowCount(1, 1, 0, 10), 1);
    // Removal by value and by text each return the number of rows removed; "PLUM" removes "Plum"
    // because case is ignored.
    EXPECT_EQ(t.RemoveItemByValue(20), 1);
    EXPECT_EQ(t.RemoveItemByText(2, u"PLUM"_s), 1);
    EXPECT_EQ(Column(t, 2), (QStringList{u"Apple"_s, u"apple"_s}));
}

TEST_F(Queries, SumByBounds)
{
    // Column 0 holds 10, 20, 30, 40. An end of -1 sums nothing, -2 sums every row (100), rows 1..2
    // are inclusive (20+30 = 50), and an end of 99 stops at the last row (30+40 = 70).
    EXPECT_EQ(t.SumBy(0, 0, -1), 0);
    EXPECT_EQ(t.SumBy(0, 0, -2), 100);
    EXPECT_EQ(t.SumBy(0, 1, 2), 50);
    EXPECT_EQ(t.SumBy(0, 2, 99), 70);
}

TEST_F(Queries, DerivedTables)
{
    int srcCol = 0;
    // MakeDT copies the category-1 rows and appends each row's source index as a new column;
    // srcCol receives that column's index, 3.
    auto dt = t.MakeDT(1, 1, srcCol);
    EXPECT_EQ(srcCol, 3);
    EXPECT_EQ(dt->ToString().section(u'#', 2), u"10,1,Apple,0|30,1,Plum,2"_s);
    dt = t.MakeDT(1, 1, 0, 30, srcCol);
    EXPECT_EQ(dt->ItemCount(), 1);
    // No match gives an empty table, and srcCol becomes -1.
    dt = t.MakeDT(1, 7, srcCol);
    EXPECT_EQ(srcCol, -1);
    EXPECT_EQ(dt->ItemCount(), 0);

    // A column set keeps columns 0 and 2 in column order, from row 1 to the end (-1).
    dt = t.MakeDT(MakeByteSet({2, 0}), 1, -1);
    EXPECT_EQ(dt->ToString().section(u'#', 2), u"20,pear|30,Plum|40,apple"_s);

    // MakeIndexRow lists the indices of the category-1 rows; MakeRow turns column 0 into one row.
    EXPECT_EQ(t.MakeIndexRow(1, 1)->ToString(), u"0,2"_s);
    EXPECT_EQ(t.MakeRow(0)->ToString(), u"10,20,30,40"_s);
    EXPECT_EQ(t.MakeStrings(2, 1, 1), (QStringList{u"Apple"_s, u"Plum"_s}));
    // Column 0 values of the category-1 rows give {10, 30}; GetRowSet gives the rows whose
    // category is 1 or 3.
    EXPECT_EQ(t.GetColValueSet(1, 1, 0), MakeByteSet({10, 30}));
    EXPECT_EQ(t.GetRowSet(1, MakeByteSet({1, 3})), MakeByteSet({0, 2, 3}));

    TDataTable picked;
    picked.Init(u"a,,|b,,|c,,|d,,"_s);
    TDataTable source;
    source.Init(u"w|x|y|z"_s);
    // PickDT writes the source's column, row by row, into column 2 of this table.
    picked.PickDT(source, 2);
    EXPECT_EQ(picked.ToString().section(u'#', 2), u"a,,w|b,,x|c,,y|d,,z"_s);
    picked.PickDT(source, 3); // no such column: nothing
    EXPECT_EQ(picked.Items(0)->ItemCount(), 3);
}

TEST_F(Queries, ComparisonsAndCopies)
{
    TRow probe;
    probe.Init(u"99,2,PEAR"_s, u',');
    EXPECT_TRUE(t.RowIsExist(probe, u"2"_s));
    EXPECT_TRUE(t.RowIsExist(probe, u"1,2"_s));
    EXPECT_FALSE(t.RowIsExist(probe, QString()));
    // A table with no rows never finds a match.
    EXPECT_FALSE(TDataTable().RowIsExist(probe, QString()));

    TDataTable copy;
    // true copies the property row too, so Name carries over; the limited copy at the end shows
    // the opposite case.
    copy.CopyFrom(t, true);
    EXPECT_EQ(copy.Name(), u"cat"_s);
    EXPECT_TRUE(copy.SameOf(t, {}, 1));
    EXPECT_TRUE(copy.SameOf(t, MakeColumnSet({0}), 0));
    // Only the letter case of one text cell changes.
    copy.Items(3)->Items(2).SetText(u"APPLE"_s);
    EXPECT_FALSE(copy.SameOf(t, {}, 1));
    // Restricting the comparison to columns 0 and 1 leaves out the edited column 2, so the tables
    // compare equal again.
    EXPECT_TRUE(copy.SameOf(t, MakeColumnSet({0, 1}), 1));
    EXPECT_FALSE(copy.SameOf(t, {}, 2));
    EXPECT_TRUE(TDataTable().SameOf(TDataTable(), {}, 0));

    TDataTable limited;
    // false leaves the property row behind, and 2 limits the copy to two rows.
    limited.CopyFrom(t, false, 2);
    EXPECT_EQ(limited.ItemCount(), 2);
    EXPECT_EQ(limited.Name(), QString());
}

TEST_F(Queries, SortingRowsOfATable)
{
    std::vector<CM> modes;
    t.OnDataChanged = [&](TDataTable*, CM m, TRow*, TCell*, int, int) { modes.push_back(m); };
    const QString before = t.ToString();
    t.Sort(TSortMode::smText); // tables do not sort by text, but still notify
    EXPECT_EQ(t.ToString(), before);
    t.Sort(TSortMode::smValueDec);
    EXPECT_EQ(t.MakeRow(0)->ToString(), u"40,30,20,10"_s);
    // The comparator returns a three-way int as QString::compare does; ties keep their order, so
    // the two apples stay 40 before 10.
    t.Sort(TSortMode::smCustom, [](const TRow* a, const TRow* b) {
        return QString::compare(a->Items(2).Text(), b->Items(2).Text(), Qt::CaseInsensitive);
    });
    EXPECT_EQ(t.MakeRow(0)->ToString(), u"40,10,20,30"_s); // stable for the two apples
    EXPECT_EQ(modes, (std::vector<CM>{CM::cmSort, CM::cmSort, CM::cmSort}));

    t.Items(0)->Items(0).SetText(u"x"_s);
    // Sorting by value throws on the non-number "x", and the rows keep their earlier order.
    EXPECT_THROW(t.Sort(TSortMode::smValueInc), EConvertError);
    EXPECT_EQ(t.MakeStrings(0).front(), u"x"_s); // left as it was
}

TEST(InitData, FillsRowsInTurn)
{
    TDataTable t;
    // Init(rows, cells) makes two rows of three empty cells.
    t.Init(2, 3);
    EXPECT_EQ(t.ToString().section(u'#', 2), u",,|,,"_s);
    // Each InitData call fills the next row from its first cell: "a,b" leaves the third cell
    // empty, and of c, d, e, f only three fit, so f is dropped.
    t.InitData({u"a"_s, u"b"_s});
    t.InitData({u"c"_s, u"d"_s, u"e"_s, u"f"_s});
    // A third call has no row left and throws, unlike InitData with an explicit start row past the
    // end.
    EXPECT_THROW(t.InitData({u"g"_s}), std::out_of_range);
    EXPECT_EQ(t.ToString().section(u'#', 2), u"a,b,|c,d,e"_s);
    // SetPropCount sets the number of property cells, and AddPropCount adds to it.
    t.SetPropCount(3);
    EXPECT_EQ(t.PropCount(), 3);
    t.AddPropCount(2);
    EXPECT_EQ(t.PropCount(), 5);
}
