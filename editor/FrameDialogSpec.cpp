/*
 * Describes the frame dialog for each kind and mode, and turns the kept dot-joined string into the
 * three value and colour pairs and back. Both directions walk the same interleaved order through
 * Slot. ReadFrameValues falls back to Defaults number by number and then clamps. WriteFrameValues
 * writes as many numbers as Defaults holds.
 */
#include "editor/FrameDialogSpec.h"

#include "editor/FrameTexts.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace ka {

namespace {

TFrameRowSpec Row(TTextId Label, bool HasColor = true, bool Percent = false)
{
    // Every row starts with a maximum of 100; the band outline lowers it afterwards.
    return {Label, HasColor, Percent, 100};
}

// Number I of the sequence value 1, colour 1, value 2, ...: values at even
// places, colours at odd ones.
int* Slot(TFrameDialogValues& V, int I)
{
    return I % 2 == 0 ? &V.Value[I / 2] : &V.Color[I / 2];
}

} // namespace

std::optional<TFrameDialogSpec> FrameDialogSpec(int Kind, int Mode)
{
    TFrameDialogSpec S;
    if (Kind == fkPad) {
        // Pad mode 1 keeps its values in cell 0, mode 10 in cell 9.
        S.SettingsCell = Mode - 1;
        switch (Mode) {
        case 1:
            S.Rows = {Row(tx::FrameOuterBorder)};
            S.Defaults = QStringLiteral("10.13421619");
            break;
        case 2:
            S.Rows = {Row(tx::FrameOuterBorder), Row(tx::FrameMiddleBorder), Row(tx::FrameInnerBorder)};
            S.Defaults = QStringLiteral("10.13421619.5.16777164.1.16737843");
            break;
        case 3:
        case 9:
        case 10:
        case 4:
            S.Rows = {Row(tx::FrameOuterBorder), Row(tx::FrameInnerBorder),
                      Row(Mode == 4 ? tx::FrameCutCorners : tx::FrameRoundCorners, false, true)};
            S.Defaults = Mode == 3   ? QStringLiteral("1.16711680.10.13421619.20")
                         : Mode == 4 ? QStringLiteral("1.16711680.10.13421619.15")
                                     : QStringLiteral("1.16711680.20.13421619.50");
            break;
        case 5:
            S.Rows = {Row(tx::FrameBorder), Row(tx::FrameBottom)};
            S.Defaults = QStringLiteral("5.13421619.50.13421619");
            break;
        case 6:
            S.Rows = {Row(tx::FrameBorder), Row(tx::FrameSides), Row(tx::FrameBottom)};
            S.Defaults = QStringLiteral("15.13421619.5.13421619.50.13421619");
            break;
        case 7:
        case 8:
            S.Rows = {Row(tx::FrameOuterBorder), Row(tx::FrameInnerBorder, true, true)};
            S.Defaults = QStringLiteral("1.16711680.0.13421619");
            break;
        // Pad modes outside 1 to 10 get no dialog.
        default:
            return std::nullopt;
        }
        return S;
    }
    if (Kind == fkBand && Mode >= 1 && Mode <= 16) {
        // Band mode 1 keeps its values in cell 20, mode 16 in cell 35.
        S.SettingsCell = Mode + 19;
        S.HasTexture = true;
        TFrameRowSpec Outline = Row(tx::FrameOutline);
        Outline.Max = 50;
        S.Rows = {Outline};
        const bool Rounded = Mode == 1 || Mode == 5 || Mode == 6 || Mode == 15 || Mode == 16;
        // Modes 11 and 12 keep only the outline row.
        if (Mode != 11 && Mode != 12)
            S.Rows.push_back(Row(Rounded ? tx::FrameRoundCorners : Mode == 2 ? tx::FrameCutCorners : tx::FrameShapeSize,
                                 false, true));
        // Three numbers for every band mode; for modes 11 and 12 the third still fills Value[1],
        // which is then clamped to 0..100 because no row limits it.
        S.Defaults = Rounded || Mode == 2 ? QStringLiteral("5.65535.50") : QStringLiteral("5.65535.0");
        return S;
    }
    if (Kind == fkPattern) {
        // The rows run from the outer layer (2) to the inner one (0); the
        // middle one is the pattern itself, which has no colour.
        TFrameRowSpec Outer = Row(tx::FrameOuterBorder), Inner = Row(tx::FrameInnerBorder);
        Outer.HasStereo = Inner.HasStereo = true;
        // Pattern frames set no Defaults and keep SettingsCell at -1.
        S.Rows = {Outer, Row(tx::FrameMiddleBorder, false), Inner};
        return S;
    }
    if (Kind == fkEdge) {
        S.Rows = {Row(tx::FrameOpacity, true, true)};
        S.Defaults = QStringLiteral("100.16777215");
        return S;
    }
    return std::nullopt;
}

TFrameDialogValues ReadFrameValues(const QString& Stored, const TFrameDialogSpec& Spec)
{
    const QStringList Defaults = Spec.Defaults.split(u'.');
    const QStringList Parts = Stored.split(u'.');
    TFrameDialogValues V;
    // Reads as many numbers as the defaults have, at most six; stored numbers beyond that are
    // ignored.
    for (int i = 0; i < Defaults.size() && i < 6; ++i) {
        bool Ok = false;
        // A missing or non-numeric part takes the default at its place; for example, "7" read
        // against "5.65535.50" gives Value[0] 7, Color[0] 65535 and Value[1] 50.
        int N = i < Parts.size() ? Parts[i].trimmed().toInt(&Ok) : 0;
        if (!Ok)
            N = Defaults[i].toInt();
        *Slot(V, i) = N;
    }
    for (std::size_t r = 0; r < 3; ++r) {
        // Values of rows the frame lacks are limited to 0..100.
        V.Value[r] = std::clamp(V.Value[r], 0, r < Spec.Rows.size() ? Spec.Rows[r].Max : 100);
        // Keeps the low 24 bits, so -1 becomes 0xFFFFFF.
        V.Color[r] &= 0xFFFFFF;
    }
    return V;
}

QString WriteFrameValues(const TFrameDialogValues& Values, const TFrameDialogSpec& Spec)
{
    QStringList Parts;
    // A copy because Slot needs a non-const object.
    TFrameDialogValues V = Values;
    // The number of dots plus one is the number of defaults; for example, "100.16777215" writes
    // two numbers.
    for (int i = 0; i < int(Spec.Defaults.count(u'.')) + 1 && i < 6; ++i)
        Parts << QString::number(*Slot(V, i));
    return Parts.join(u'.');
}

} // namespace ka
