/*
 * Builds the tables the tools start from and brings them, and the configuration table, up to date
 * through numbered version steps. Tables with a file are loaded through TableFile; only when
 * loading leaves no rows do the builders add the built-in rows, and the version steps then run on
 * loaded and built tables alike. The other tables are rebuilt at every call from literal rows or
 * code and are never saved. Rows are appended empty with a fixed cell count and filled by column
 * through SetCells, while upgrade steps go through SetIfPresent so that short rows are skipped.
 * SavePresetTables writes only the four tables with a file.
 */
#include "storage/KaPresets.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <exception>
#include <initializer_list>
#include <utility>

using namespace Qt::StringLiterals;

namespace {

using TCellValues = std::initializer_list<std::pair<int, QString>>;

// Decimal text of an integer, e.g. N(255) gives "255"; every numeric cell is written through it.
QString N(int v)
{
    return QString::number(v);
}

// Sets the pairs in list order, so a column listed twice keeps its last text. Nothing here tests
// the column against the row's cell count, so callers only pass columns below it, unlike
// SetIfPresent.
void SetCells(TRow& Row, TCellValues Cells)
{
    for (const auto& [col, text] : Cells)
        Row.Items(col).SetText(text);
}

// Appends a row of Count empty cells and sets the given ones. The cells are
// written once the row belongs to the table, so they are encoded for it.
TRow& AddRow(TDataTable& T, int Count, TCellValues Cells = {})
{
    TRow& row = *T.AddItem(std::make_unique<TRow>());
    row.Init(QStringList(Count));
    SetCells(row, Cells);
    return row;
}

// Version cell of a table; a damaged cell counts as version 0.
int VersionOf(const TCell& Cell)
{
    bool ok = false;
    const int v = Cell.StoredText().toInt(&ok);
    // E.g. an empty or non-numeric cell gives 0, so every upgrade step of that table runs.
    return ok ? v : 0;
}

// Loads FileName into a new unnamed table with the verify code switched on; ConvertSet goes to the
// table's constructor. Callers read an ItemCount of 0 after loading as the signal to add the
// built-in rows.
std::unique_ptr<TDataTable> TableFile(const QString& FileName, TColumnSet ConvertSet = {})
{
    auto t = std::make_unique<TDataTable>(QString(), ConvertSet);
    t->SetIsAddVerifyCode(true);
    t->Load(FileName);
    return t;
}

// Columns 10 to 19 as a bitset. The gradient tables take it as their convert set, and
// AddGradientRows writes the names into columns 10 and 12 of this range.
const TColumnSet NameColumns = [] {
    TColumnSet s;
    for (int c = 10; c <= 19; ++c)
        s.set(size_t(c));
    return s;
}();

// --- default property table ---------------------------------------------------

enum TPropKind { Plain70, Shape100 };

const QString Red = N(255);
// Boolean cells hold -1 for true and 0 for false.
const QString True = QStringLiteral("-1");
const QString False = QStringLiteral("0");
// A three-stop gradient shared by the tool defaults and the upgrade: colours, opacities and
// positions as '/'-separated lists of equal length.
const QString GradientColors = QStringLiteral("26367/65535/26367");
const QString GradientOpacities = QStringLiteral("100/100/100");
const QString GradientPositions = QStringLiteral("0/0.5/1");

// Cells every tool row has: 19 = 0, 24 = 0, 27 to 31 = -1.
void SetToolBase(TRow& Row)
{
    SetCells(Row, {{19, False}, {24, False}, {27, True}, {28, True}, {29, True}, {30, True}, {31, True}});
}

// Shadow, reflection and gradient defaults of the tools with effects.
void SetEffectCells(TRow& Row)
{
    SetCells(Row, {{70, N(45)}, {71, N(4)}, {72, N(0)}, {73, N(3)}, {74, N(0)}, {75, N(175)},
                   {80, N(0)}, {81, N(0)}, {82, N(0)}, {83, N(0)}, {84, N(0)}, {85, N(175)}, {86, N(66)},
                   {90, GradientColors}, {91, GradientOpacities}, {92, GradientPositions},
                   {95, N(0)}, {96, N(45)}, {99, N(0)}});
}

// Free text goes into cells of a table without convert set escaped, so a
// comma in a language's font name or default text cannot shift the cells.
void SetTextCells(TRow& Row, const TLanguageDefaults& Language)
{
    SetCells(Row, {{40, EscapeText(Language.FontName)}, {41, N(24)}, {42, Red}, {46, N(1)}, {47, N(1)},
                   {50, N(16711680)}, {54, EscapeText(Language.Text)}, {55, N(0)}, {56, N(1)}});
}

TRow& AddToolRow(TDataTable& T, TPropKind Kind, TCellValues Cells = {})
{
    // Plain70 rows get 70 cells and Shape100 rows 100. The effect cells reach column 99, so only
    // Shape100 rows receive them. The order is base cells, then the caller's cells, then the
    // effects, so a later set wins on a shared column.
    TRow& row = AddRow(T, Kind == Plain70 ? 70 : 100);
    SetToolBase(row);
    SetCells(row, Cells);
    if (Kind == Shape100)
        SetEffectCells(row);
    return row;
}

void AddShapeRow(TDataTable& T, int LineWidth)
{
    // LineWidth goes to column 18, e.g. 3 for shLines and 2 for the other shapes.
    AddToolRow(T, Shape100, {{14, Red}, {16, Red}, {18, N(LineWidth)}, {20, True}});
}

void AddBrushRow(TDataTable& T)
{
    AddToolRow(T, Plain70, {{15, Red}, {16, Red}, {18, N(35)}, {20, False}, {21, True}, {40, N(100)}});
}

void AddGradientFillToolRow(TDataTable& T)
{
    AddToolRow(T, Plain70, {{16, Red}, {21, True}});
}

// Rows 0 to 21, one per tool ordinal (shNone .. shCloneStamp).
void AddBuiltInToolRows(TDataTable& T, const TLanguageDefaults& Language)
{
    // Rows are positional: row i is read as tool ordinal i, so inserting or reordering a call here
    // shifts every later tool. Tools added later are appended by an upgrade step instead.
    AddToolRow(T, Plain70);                                                  // 0 shNone
    AddToolRow(T, Plain70);                                                  // 1 shCrop
    AddShapeRow(T, 2);                                                       // 2 shArrow
    AddShapeRow(T, 2);                                                       // 3 shRectangle
    AddShapeRow(T, 3);                                                       // 4 shLines
    AddShapeRow(T, 2);                                                       // 5 shLine
    AddToolRow(T, Plain70);                                                  // 6 shZoom
    AddToolRow(T, Plain70, {{18, N(5)}});                                    // 7 shEraser
    AddToolRow(T, Shape100, {{16, Red}});                                    // 8 shSmall
    // SetTextCells runs on the row AddToolRow returns, after the tool's own cells and effects, so
    // its font and text cells are the final ones.
    SetTextCells(AddToolRow(T, Shape100, {{16, Red}, {17, N(0)}, {18, N(3)}}), Language); // 9 shText
    AddShapeRow(T, 2);                                                       // 10 shPolygon
    AddToolRow(T, Plain70, {{15, Red}, {21, True}});                         // 11 shFill
    AddToolRow(T, Plain70, {{15, N(4259839)}, {16, Red}, {21, True}});       // 12 shHLRect
    SetTextCells(AddToolRow(T, Shape100, {{14, N(901312)}, {15, N(8454143)}, {16, Red}, {18, N(2)}, {20, True},
                                          {21, True}}),
                 Language);                                                  // 13 shCallout
    AddToolRow(T, Plain70, {{16, Red}});                                     // 14 shSelection
    AddShapeRow(T, 2);                                                       // 15 shEllipse
    AddToolRow(T, Shape100, {{14, Red}, {15, N(901312)}, {16, Red}, {18, N(2)}, {20, True}, {21, False}}); // 16 shFreeShape
    AddToolRow(T, Plain70, {{15, Red}, {16, Red}, {18, N(5)}, {21, True}});  // 17 shPencil
    AddBrushRow(T);                                                          // 18 shBrush
    AddToolRow(T, Plain70);                                                  // 19 shHand
    AddToolRow(T, Plain70);                                                  // 20 shRuler
    AddBrushRow(T);                                                          // 21 shCloneStamp
}

// Rows too short for a step (a damaged file) are left alone rather than
// stopping the start.
void SetIfPresent(TDataTable& T, int Row, TCellValues Cells)
{
    if (Row >= T.ItemCount())
        return;
    TRow& r = *T.Items(Row);
    // Each column is checked on its own, so on a short row only the cells that exist are set.
    for (const auto& [col, text] : Cells)
        if (col < r.ItemCount())
            r.Items(col).SetText(text);
}

void ForEachEffectRow(TDataTable& T, TCellValues Cells)
{
    // Rows with more than 70 cells are the 100-cell Shape100 rows. The 70-cell rows are passed
    // over, e.g. column 98 is never set on the eraser's row.
    for (int i = 0; i < T.ItemCount(); ++i)
        if (T.Items(i)->ItemCount() > 70)
            SetIfPresent(T, i, Cells);
}

void UpgradePropDT(TDataTable& T)
{
    // The version sits in property 9. A newly built table starts at 10, so it runs both steps, 10
    // to 12 to 13; a file at 12 runs only the second step, and one at 13 runs none. The cell is
    // read again after each SetValue.
    TCell& version = T.Props(PresetVersionProp);
    if (VersionOf(version) < 12) {
        ForEachEffectRow(T, {{98, N(15)}}); // edging width
        for (int row : {9, 13}) // text gradient of the text and callout tools
            SetIfPresent(T, row, {{59, True}, {60, GradientColors}, {61, GradientOpacities},
                                  {62, GradientPositions}, {64, N(45)}, {65, N(15)}});
        version.SetValue(12);
    }
    if (VersionOf(version) < 13) {
        // Appended after the existing rows, which puts it at row 22 behind the 22 built-in rows.
        // As a Plain70 row it is skipped by the ForEachEffectRow call that follows.
        AddGradientFillToolRow(T); // 22 shGradientFill
        ForEachEffectRow(T, {{87, N(3)}, {88, Red}, {89, N(65535)}}); // hatch mode and colours
        version.SetValue(13);
    }
}

std::unique_ptr<TDataTable> CreatePropDT(const QString& DataDir, const TLanguageDefaults& Language)
{
    auto t = TableFile(DataDir + QStringLiteral("Property1.db"));
    // Only an empty table gets the built-in rows, stamped version 10; UpgradePropDT then brings
    // it, like a loaded table, to 13.
    if (t->ItemCount() == 0) {
        AddBuiltInToolRows(*t, Language);
        t->Props(PresetVersionProp).SetValue(10);
    }
    UpgradePropDT(*t);
    return t;
}

// --- presets without a file -----------------------------------------------------------

std::unique_ptr<TDataTable> TableOfRows(std::initializer_list<const char*> Rows)
{
    // Each literal is a whole row in the table's text form, with commas between the cells, so ",,"
    // is an empty cell.
    auto t = std::make_unique<TDataTable>();
    for (const char* row : Rows)
        t->AddItem(QString::fromLatin1(row));
    return t;
}

std::unique_ptr<TDataTable> CreateShadowDT()
{
    // Six rows of ten cells, the first four differing only in their first cell.
    return TableOfRows({"45,4,0,3,0,175,,,,", "135,4,0,3,0,175,,,,", "225,4,0,3,0,175,,,,",
                        "315,4,0,3,0,175,,,,", "45,0,3,10,0,200,,,,", "45,0,8,20,0,255,,,,"});
}

std::unique_ptr<TDataTable> CreateReflectDT()
{
    return TableOfRows({"0,0,0,0,0,175,50,,,", "0,0,0,0,0,175,60,,,", "0,0,0,0,0,175,75,,,",
                        "0,0,0,0,0,175,90,,,", "0,0,0,2,0,175,60,,,", "0,0,0,2,0,175,75,,,"});
}

std::unique_ptr<TDataTable> CreateObjGradientDT()
{
    // Nine rows with the colour, opacity and position lists in cells 0 to 2, each row's lists of
    // equal length, e.g. two stops in the first row.
    return TableOfRows({
        "3355443/16777215,100/100,0/1,,,0,45,,15,0",
        "52479/10092543/16777164,100/100/100,0/0.5/1,,,0,45,,15,0",
        "10079487/16776960/10079487,100/50/100,0/0.5/1,,,0,45,,15,0",
        "10962245/16764057,100/100,0/0.802,,,1,45,,15,0",
        "52479/10092543/16777215,100/100/100,0/0.652/1,,,1,45,,15,0",
        "16542462/65535,80/40,0/1,,,1,0,,15,0",
        "6723891/13434828,100/100,0.155/1,,,2,45,,15,0",
        "39423/10092543,100/100,0.261/1,,,2,45,,15,0",
        "16558444/10079487,100/62,0.312/1,,,2,45,,15,0",
    });
}

struct TGradientRow {
    const char* Colors;
    const char* Opacities;
    const char* Positions;
    // The names default to empty; the custom gradients use that default.
    const char16_t* Chinese = u"";
    const char16_t* English = u"";
};

// Twenty cells: 1 colours, 2 opacities, 3 positions, 10 and 12 the names.
void AddGradientRows(TDataTable& T, std::initializer_list<TGradientRow> Rows)
{
    // Each row gets twenty empty cells before the five texts are set, so columns 10 and 12 exist
    // for the names.
    for (const TGradientRow& g : Rows)
        AddRow(T, 20, {{1, QString::fromLatin1(g.Colors)},
                       {2, QString::fromLatin1(g.Opacities)},
                       {3, QString::fromLatin1(g.Positions)},
                       {10, QString::fromUtf16(g.Chinese)},
                       {12, QString::fromUtf16(g.English)}});
}

std::unique_ptr<TDataTable> CreateCustomGradientDT(const QString& DataDir)
{
    auto t = TableFile(DataDir + QStringLiteral("GradientObj.db"), NameColumns);
    // Ten unnamed rows, added only when the file gave none.
    if (t->ItemCount() == 0)
        AddGradientRows(*t, {
            {"3355443/16777215", "100/100", "0/1"},
            {"52479/10092543/16777164", "100/100/100", "0/0.5/1"},
            {"10079487/16776960/10079487", "100/50/100", "0/0.5/1"},
            {"10962245/16764057", "100/100", "0/0.802"},
            {"52479/10092543/16777215", "100/100/100", "0/0.652/1"},
            {"16542462/65535", "80/40", "0/1"},
            {"6723891/13434828", "100/100", "0.155/1"},
            {"39423/10092543", "100/100", "0.261/1"},
            {"26367/65535/26367", "100/100/100", "0/0.5/1"},
            {"16558444/10079487", "100/62", "0.312/1"},
        });
    return t;
}

std::unique_ptr<TDataTable> CreateGradientDT(const QString& DataDir)
{
    auto t = TableFile(DataDir + QStringLiteral("Gradient.db"), NameColumns);
    // A loaded table is returned unchanged: Gradient.db has no upgrade steps.
    if (t->ItemCount() != 0)
        return t;
    t->Props(1).SetValue(0); // chosen gradient
    t->Props(2).SetValue(0); // gradient-fill mode
    t->Props(PresetVersionProp).SetValue(10);
    // Fourteen "ForeColor" entries joined by '/', one for each of the 14 opacities and positions
    // of the stripes row.
    const QString stripes = QStringList(14, QStringLiteral("ForeColor")).join(u'/');
    // Kept in a named local because TGradientRow holds only a pointer, which must stay valid until
    // AddGradientRows has copied it.
    const QByteArray stripesLatin1 = stripes.toLatin1();
    AddGradientRows(*t, {
        {"ForeColor/BackColor", "100/100", "0/1", u"前景到背景", u"Foreground to Background"},
        {"ForeColor/BackColor", "100/0", "0/1", u"前景到透明", u"Foreground to Transparent"},
        {"0/16777215", "100/100", "0/1", u"黑色到白色", u"Black to White"},
        {"8388736/26367", "100/100", "0/1", u"紫色到橙色", u"Purple to Orange"},
        {"16711680/255/65535", "100/100/100", "0/0.5/1", u"蓝色，红色，黄色", u"Blue,Red,Yellow"},
        {"16711680/65535/16711680", "100/100/100", "0.15/0.5/0.85", u"蓝色，黄色，蓝色", u"Blue,Yellow,Blue"},
        {"26367/65535/26367", "100/100/100", "0/0.5/1", u"橙色，黄色，橙色", u"Orange,Yellow,Orange"},
        {"16711935/32768/26367", "100/100/100", "0/0.5/1", u"紫色，绿色，橙色", u"Purple,Green,Orange"},
        {"65535/16711935/26367/16711680", "100/100/100/100", "0/0.33/0.66/1", u"黄色，紫色，橙色，蓝色",
         u"Yellow,Purple,Orange,Blue"},
        {"255/16711935/16711680/16776960/65280/65535/255", "100/100/100/100/100/100/100",
         "0/0.16/0.34/0.52/0.69/0.85/1", u"色谱", u"Spectrum"},
        {"255/255/255/65535/65280/16776960/16711680/16711935/16711935/16711935", "0/79/100/100/100/100/100/100/80/0",
         "0/0.07/0.12/0.27/0.42/0.58/0.74/0.88/0.93/1", u"透明彩虹", u"Transparent Rainbow"},
        {stripesLatin1.constData(), "100/0/0/100/100/0/0/100/100/0/0/100/100/0",
         "0.128/0.128/0.253/0.253/0.383/0.383/0.503/0.503/0.633/0.633/0.764/0.764/0.883/0.886", u"透明条纹",
         u"Transparent Stripes"},
    });
    return t;
}

// --- style presets --------------------------------------------------------------------

// S: the cells every style shares.
void SetStyleBase(TRow& Row)
{
    SetCells(Row, {{14, Red}, {16, Red}, {17, N(0)}, {18, N(2)}, {19, N(0)}, {21, True}});
}

void SetTextStyle(TRow& Row)
{
    // An empty column 21 replaces the True that SetStyleBase wrote there; the callout styles set
    // it again.
    SetCells(Row, {{20, True}, {21, QString()}, {24, N(0)}, {27, True}, {28, True}, {29, True}, {30, True},
                   {31, True}, {40, QStringLiteral("Tahoma")}, {41, N(18)}, {42, Red}, {46, N(1)}, {47, N(1)},
                   {54, QStringLiteral("Ab")}});
}

// Values of one callout style, picked by the row's position within the callout rows.
struct TCalloutStyle {
    int Outline, Fill, LineWidth;
    bool HasText;
};

std::unique_ptr<TDataTable> CreateStyleDT()
{
    auto t = std::make_unique<TDataTable>();
    // Adds one row per id: cell 0 holds its position within the tool (0, 1, ...), cell 1 the tool
    // ordinal, cell 2 the id. The ids are listed in display order, e.g. rectangle ids 0, 1, 3, 6,
    // 4 get positions 0 to 4. The cell count must exceed every column the shared cells and finish
    // touch. finish runs last, so it can override the shared cells.
    const auto add = [&](int tool, std::initializer_list<int> ids, int cells, auto finish) {
        int position = 0;
        for (int id : ids) {
            TRow& row = AddRow(*t, cells, {{0, N(position)}, {1, N(tool)}, {2, N(id)}});
            SetStyleBase(row);
            finish(row, position);
            ++position;
        }
    };
    const auto col25 = [](TRow& r, int) { r.Items(25).SetValue(0); };
    const auto col26 = [](TRow& r, int) { r.Items(26).SetValue(0); };
    const TCalloutStyle callouts[] = {{901312, 8454143, 1, true},    {5734655, 11467515, 2, true},
                                      {14470546, 16777215, 2, true}, {8767365, 16777215, 2, true},
                                      {617699, 6750207, 2, false}};

    add(1, {0, 1}, 26, col25);                                         // shCrop
    add(2, {0, 1, 2, 3, 4, 5}, 26, col25);                             // shArrow
    add(3, {0, 1, 3, 6, 4}, 32, col26);                                // shRectangle
    add(4, {0, 1, 2, 3}, 31, [](TRow& r, int) { r.Items(18).SetValue(5); }); // shLines
    add(5, {0, 1, 2, 3, 4, 5}, 26, col25);                             // shLine
    add(9, {0, 1, 4, 5, 2, 3}, 57, [](TRow& r, int) { SetTextStyle(r); }); // shText
    add(10, {0, 5, 1, 8, 9, 2, 3, 10, 11, 12, 6, 4, 7, 13, 14}, 32, col26); // shPolygon
    add(13, {0, 1, 2, 4, 3}, 57, [&](TRow& r, int position) {          // shCallout
        // The five callout ids give positions 0 to 4, one for each entry of callouts; adding an id
        // needs an entry here too.
        const TCalloutStyle& c = callouts[position];
        SetTextStyle(r);
        // Column 21 is set true again after SetTextStyle cleared it; the fifth style gets an empty
        // text.
        SetCells(r, {{21, True}, {14, N(c.Outline)}, {15, N(c.Fill)}, {18, N(c.LineWidth)},
                     {54, c.HasText ? QStringLiteral("Ab") : QString()}});
    });
    add(15, {0, 1, 2, 3}, 32, col26);                                  // shEllipse
    return t;
}

// --- selection settings -------------------------------------------------------------

std::unique_ptr<TDataTable> CreateSelectionDT(const QString& DataDir)
{
    auto t = TableFile(DataDir + QStringLiteral("Selection.db"));
    if (t->ItemCount() == 0) {
        // A new table is built here; rows 1 to 4 get anti-aliasing on in cell 0, and the version
        // starts at 10.
        t->Init(12, 20);
        t->Props(PresetVersionProp).SetValue(10);
        for (int row = 1; row <= 4; ++row)
            t->Items(row)->Items(0).SetAsBool(true); // anti-aliasing
    }
    TCell& version = t->Props(PresetVersionProp);
    if (VersionOf(version) < 11) {
        // A new table stamped 10 also runs this step.
        SetIfPresent(*t, 5, {{2, True}}); // the magic wand picks continuous areas
        version.SetValue(11);
    }
    return t;
}

// --- configuration defaults -----------------------------------------------------------

void SetConfigCells(TDataTable& Config, int Row, TCellValues Cells)
{
    SetIfPresent(Config, Row, Cells);
}

// The sample picture is copied once into the user's folder and opened at
// the first start.
void InstallSamplePicture(TDataTable& Config, const QString& AppDir, const QString& HomeDir)
{
    // Nothing happens when the program's sample is missing.
    const QString source = AppDir + QStringLiteral("Media/Sample.jpg");
    if (!QFile::exists(source))
        return;
    const QString folder = HomeDir + QStringLiteral("Torvane/");
    QDir().mkpath(folder);
    const QString copy = folder + QStringLiteral("Sample2.jpg");
    // The copy is made only when Sample2.jpg is absent, so an existing file is kept.
    if (!QFile::exists(copy))
        QFile::copy(source, copy);
    // Checked again so that a failed mkpath or copy leaves the configuration unchanged.
    if (!QFile::exists(copy))
        return;
    // The path is escaped because it is free text that may hold a comma.
    SetConfigCells(Config, 1, {{31, EscapeText(copy)}, {33, EscapeText(copy)}, {30, True}});
}

} // namespace

TPresetTables CreatePresetTables(const QString& DataDir, const TLanguageDefaults& Language)
{
    TPresetTables t;
    t.PropDT = CreatePropDT(DataDir, Language);
    t.ShadowDT = CreateShadowDT();
    t.ReflectDT = CreateReflectDT();
    t.ObjGradientDT = CreateObjGradientDT();
    t.CustomGradientDT = CreateCustomGradientDT(DataDir);
    t.GradientDT = CreateGradientDT(DataDir);
    t.StyleDT = CreateStyleDT();
    t.SelectionDT = CreateSelectionDT(DataDir);
    return t;
}

void SavePresetTables(const TPresetTables& Tables)
{
    // Every table gets its chance even when an earlier one cannot be written.
    std::exception_ptr firstError;
    // Only these four tables have a file; the tables rebuilt at every start are not saved. Null
    // pointers are skipped.
    for (TDataTable* t : {Tables.PropDT.get(), Tables.SelectionDT.get(), Tables.GradientDT.get(),
                          Tables.CustomGradientDT.get()}) {
        try {
            if (t)
                t->Save(false);
        } catch (const EInOutError&) {
            if (!firstError)
                firstError = std::current_exception();
        }
    }
    if (firstError)
        std::rethrow_exception(firstError);
}

void ApplyConfigDefaults(TDataTable& ConfigDT, const QString& AppDir, const QString& HomeDir)
{
    // Property 0 holds the defaults version. step runs its change only when the stored version is
    // below its number and then records that number, so each step runs once per configuration and
    // the steps must stay in ascending order. E.g. a configuration at 5 runs steps 7, 8, 9 and 10.
    TCell& version = ConfigDT.Props(0);
    const auto step = [&](int number, auto apply) {
        if (VersionOf(version) < number) {
            apply();
            version.SetValue(number);
        }
    };
    step(1, [&] {
        SetConfigCells(ConfigDT, 1, {{0, N(600)}, {1, N(400)}, {2, N(16777215)}, {13, QStringLiteral("120.320.120.240")},
                                     {12, True}, {20, True}, {35, N(0)}, {23, Red}, {24, N(65535)}, {47, True}});
        // Called only in step 1, so the sample is installed at most once per configuration.
        InstallSamplePicture(ConfigDT, AppDir, HomeDir);
        SetConfigCells(ConfigDT, 3, {{3, N(3)}, {4, N(10)}, {5, N(10)}, {6, N(50)}, {7, N(50)}, {9, N(127)},
                                     {13, N(16777215)}});
        SetConfigCells(ConfigDT, 4, {{1, N(1)}, {3, QStringLiteral("0.81")}, {4, QStringLiteral("0.81")},
                                     {5, QStringLiteral("0.76")}, {6, QStringLiteral("0.76")}});
        SetConfigCells(ConfigDT, 2, {{4, N(30)}, {3, N(3)}, {2, N(1)}, {1, N(3)}, {10, N(10)}, {11, N(60)},
                                     {14, N(20)}, {13, N(80)}, {12, N(60)}, {15, N(60)}, {16, Red}, {17, N(10)},
                                     {18, N(65535)}, {19, N(20)}, {20, N(80)}, {21, N(50)}, {22, N(80)}, {23, N(50)}});
        SetConfigCells(ConfigDT, 6, {{2, N(110)}, {4, True}, {6, N(180)}});
    });
    step(2, [&] { SetConfigCells(ConfigDT, 1, {{22, N(1)}}); });
    step(4, [&] { SetConfigCells(ConfigDT, 1, {{10, N(-100000)}}); });
    step(5, [&] {
        const QString corners = QStringLiteral("8.140.140.8.8.8.140.140");
        SetConfigCells(ConfigDT, 2, {{25, N(120)}, {26, N(12)}, {27, N(9)}, {28, N(12)}, {29, N(1)}, {30, N(15)},
                                     {31, N(15)}, {32, corners}, {33, corners}, {34, corners}});
    });
    step(7, [&] {
        SetConfigCells(ConfigDT, 1, {{46, True}});
        SetConfigCells(ConfigDT, 2, {{35, N(80)}, {36, N(50)}, {8, N(12)}, {9, N(50)}, {41, N(1)}, {42, N(60)},
                                     {37, N(50)}, {38, N(60)}, {39, N(50)}, {40, N(60)}});
    });
    // Step 8 stored a text for web requests that this program does not make.
    step(8, [] {});
    step(9, [&] { SetConfigCells(ConfigDT, 2, {{43, N(50)}, {44, N(60)}}); });
    // Brings every configuration, including a new one, to ConfigDefaultsVersion even when the last
    // step changes nothing.
    step(ConfigDefaultsVersion, [] {});
    // Outside the steps, so this cell is reset at every call.
    SetConfigCells(ConfigDT, 1, {{3, N(0)}}); // new pictures start with the colour background
}

std::unique_ptr<TDataTable> CreateBuiltInEffectCatalogue()
{
    auto t = std::make_unique<TDataTable>();
    // The category names are dot-separated; an effect's Category (0 to 3) indexes this list.
    t->Props(0).SetText(u"基本.风格.色彩.场景"_s);
    t->Props(2).SetText(QStringLiteral(" Basic.Stylized.Color.Scene"));
    t->Props(9).SetAsBool(true);
    struct TEffect {
        int Category;
        const char16_t* Chinese;
        const char* English;
        int Mode, Value;
        const char* Picture = "";
    };
    const TEffect effects[] = {
        {0, u"补光", "Increase light", 9, 0},   {0, u"减光", "Reduce light", 10, 0},
        {0, u"单色", "Colorize", 8, 60},        {0, u"柔化", "Soften", 7, 3},
        {0, u"模糊", "Blur", 1, 3},             {0, u"锐化", "Sharpen", 2, 1},
        {0, u"增噪", "Add noise", 3, 16},       {0, u"降噪", "Denoising", 4, 5},
        {1, u"LOMO", "LOMO", 12, 0},            {1, u"旧照片", "Old", 14, 0},
        {2, u"冷蓝", "Cold Blue", 18, 100},     {2, u"冷绿", "Cold Green", 19, 100},
        {2, u"暖红", "Warm Red", 20, 100},      {2, u"暖黄", "Warm Yellow", 21, 100},
        {2, u"淡雅", "Elegant", 23, 100},       {2, u"冰冻", "Freeze", 24, 0},
        {2, u"调温", "Attemperation", 25, 0},   {2, u"泛黄", "Yellowing", 22, 100},
        {3, u"日照", "Sunshine", 27, 100, "sunshine.jpg"}, {3, u"阳光", "Sunny", 28, 100, "sunny.jpg"},
        {3, u"水珠", "Droplet", 29, 100, "droplet.jpg"},   {3, u"心形", "Heart", 32, 60, "heart.jpg"},
        {3, u"雪花", "Snow", 30, 100, "snow.jpg"},         {3, u"星空", "Star", 31, 100, "star.jpg"},
    };
    // Seventeen cells per effect; cell 14 holds the picture file, empty for the effects that have
    // none.
    for (const TEffect& e : effects)
        AddRow(*t, 17, {{0, N(0)}, {1, N(e.Category)}, {2, QString::fromUtf16(e.Chinese)},
                        {4, QString::fromLatin1(e.English)}, {5, N(e.Mode)}, {10, N(e.Value)},
                        {14, QString::fromLatin1(e.Picture)}});
    return t;
}

std::unique_ptr<TDataTable> CreateFrameCatalogue()
{
    // Only the category names are set; the catalogue has no rows.
    auto t = std::make_unique<TDataTable>();
    t->Props(0).SetText(u"填充.描边.图案.边饰"_s);
    t->Props(2).SetText(QStringLiteral(" Pad . Band.Pattern. Edge"));
    return t;
}
