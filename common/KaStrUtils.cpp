/*
 * Converts numbers to and from cell text without the locale, draws random ASCII text from the
 * system's generator, pads text, compares dotted version strings and turns byte counts into
 * readable sizes. The functions share no state; CellTextToFloatDef only supplies a default for
 * CellTextToFloat.
 */
#include "common/KaStrUtils.h"

#include "common/KaErrors.h"
#include "common/KaMath.h"

#include <QtCore/QLocale>
#include <QtCore/QRandomGenerator>
#include <QtCore/QStringList>

#include <algorithm>
#include <charconv>
#include <string>

namespace ka {

QString FloatToCellText(double v)
{
    // The shortest round-trip text of any double is well under 32 characters, so to_chars always
    // has room here.
    char buf[32];
    // Shortest round-trip form; std::to_chars never uses the locale.
    const auto res = std::to_chars(buf, buf + sizeof buf, v);
    return QString::fromLatin1(buf, int(res.ptr - buf));
}

std::optional<double> CellTextToFloat(const QString& s)
{
    const QString t = s.trimmed();
    // Overlong texts are refused before anything is copied.
    if (t.isEmpty() || t.size() > 64)
        return std::nullopt;
    std::string ascii;
    ascii.reserve(size_t(t.size()));
    for (QChar c : t) {
        const char16_t u = c.unicode();
        // Any non-ASCII character gives nullopt rather than being narrowed to a wrong byte.
        if (u >= 0x80)
            return std::nullopt;
        // "1,5" becomes "1.5" and reads 1.5; "1,234.5" becomes "1.234.5", which fails the end
        // check below.
        ascii.push_back(u == u',' ? '.' : char(u));
    }
    const char* first = ascii.data();
    // from_chars takes no leading "+", so it is skipped: "+2.5" reads 2.5.
    if (*first == '+')
        ++first;
    double v = 0;
    const auto res = std::from_chars(first, ascii.data() + ascii.size(), v);
    // The whole text must be read: "1.5x" stops early and gives nullopt, and "1e999" fails with an
    // out-of-range error.
    if (res.ec != std::errc() || res.ptr != ascii.data() + ascii.size())
        return std::nullopt;
    return v;
}

double CellTextToFloatDef(const QString& s, double def)
{
    return CellTextToFloat(s).value_or(def);
}

QString RandomText(int Count, int Kinds)
{
    constexpr int allKinds = rkDigits | rkCapitals | rkSmall;
    // No known kind would leave nothing to draw from and never end.
    if ((Kinds & allKinds) == 0)
        Kinds = allKinds;
    const auto wanted = [Kinds](char16_t c) {
        return ((Kinds & rkDigits) && c >= u'0' && c <= u'9') || ((Kinds & rkCapitals) && c >= u'A' && c <= u'Z') ||
               ((Kinds & rkSmall) && c >= u'a' && c <= u'z');
    };
    QString text;
    // A negative Count reserves nothing and skips the loop, giving empty text.
    text.reserve(std::max(Count, 0));
    // Drawing from the whole range "0".."z" and dropping the rest keeps every
    // wanted character equally likely.
    while (text.size() < Count) {
        // bounded gives 0..74, so c runs over the 75 characters "0".."z", including the
        // punctuation between the digits and the letters. With only rkDigits, 10 of 75 are kept,
        // about 7.5 draws per character.
        const auto c = char16_t(u'0' + QRandomGenerator::system()->bounded(u'z' - u'0' + 1));
        if (wanted(c))
            text.append(QChar(c));
    }
    return text;
}

QString PadText(const QString& Text, int Width, QChar PadChar, bool PadLeft)
{
    // PadText("abcdef", 4, ...) gives "abcd"; a negative Width gives empty text.
    if (Text.size() >= Width)
        return Text.left(std::max(Width, 0));
    // PadText("7", 3, '0', true) gives "007".
    const QString pad(Width - Text.size(), PadChar);
    return PadLeft ? pad + Text : Text + pad;
}

QString CompareVersions(const QString& A, const QString& B)
{
    if (A.isEmpty() || B.isEmpty())
        return {};
    const auto number = [](const QString& part) {
        bool ok = false;
        const qlonglong v = part.trimmed().toLongLong(&ok);
        if (!ok)
            throw EConvertError("'" + part.toStdString() + "' is not a version number");
        return v;
    };
    // split keeps empty parts, so "1..2" throws once its empty middle part is compared.
    const QStringList a = A.split(u'.');
    const QStringList b = B.split(u'.');
    for (qsizetype i = 0; i < a.size(); ++i) {
        // A still has parts after all of B's matched: "1.2.0" against "1.2" gives ">".
        if (i >= b.size())
            return QStringLiteral(">");
        const qlonglong va = number(a[i]), vb = number(b[i]);
        if (va != vb)
            return va > vb ? QStringLiteral(">") : QStringLiteral("<");
    }
    // Only B can be longer here: "1.2" against "1.2.0" gives "<".
    return a.size() == b.size() ? QStringLiteral("=") : QStringLiteral("<");
}

QString SizeText(std::int64_t Bytes)
{
    constexpr std::int64_t KB = 1024, MB = KB * 1024, GB = MB * 1024;
    if (Bytes < KB)
        return QString::number(Bytes) + QStringLiteral(" Bytes");
    if (Bytes < MB)
        return QString::number(RoundToInt64(double(Bytes) / KB)) + QStringLiteral(" KB");
    const bool inGB = Bytes >= GB;
    const double value = double(Bytes) / (inGB ? GB : MB);
    const QString unit = inGB ? QStringLiteral(" GB") : QStringLiteral(" MB");
    if (value > 100)
        return QString::number(RoundToInt64(value)) + unit;
    // Whole numbers without group separators, as for the other units; only
    // the decimal point follows the user's locale.
    const std::int64_t tenths = RoundToInt64(value * 10);
    QString text = QString::number(tenths / 10);
    if (tenths % 10 != 0)
        text += QLocale().decimalPoint() + QString::number(tenths % 10);
    return text + unit;
}

} // namespace ka
