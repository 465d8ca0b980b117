/*
 * Finds secrets in recognised text and gives each one a box. A fixed list of patterns runs over
 * each line's joined text, and each character can belong to the first accepted match only. Because
 * the patterns run in list order, earlier kinds win overlaps: addresses carrying tokens, e-mail,
 * IPv6 then IPv4, card numbers passing the Luhn check, phone numbers, and long runs of digits. The
 * user's own words are added afterwards without checking which characters are taken, so they may
 * overlap other spans. Each span is then mapped back to a box built from the parts of the words
 * that hold it.
 */
#include "text/SecretFinder.h"

#include <QtCore/QRegularExpression>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

// This table is indexed by the value of TSecretKind, so SecretKindName and ParseSecretKind depend
// on its order matching the enum.
constexpr const char16_t* KindNames[SecretKindCount] = {u"token", u"email", u"ip", u"card", u"phone", u"digits",
                                                        u"word"};

// Drops every character that QChar::isDigit rejects, so spaces, dashes, dots and brackets between
// digits fall away.
QString DigitsOf(QStringView Text)
{
    QString Digits;
    for (QChar C : Text)
        if (C.isDigit())
            Digits += C;
    return Digits;
}

// A web address with a query value of 16 characters or more.
bool CarriesToken(QStringView Url)
{
    // Needs a parameter name after ?, & or #, then = and a value of at least 16 characters
    // containing no &, # or whitespace.
    static const QRegularExpression Value(u"[?&#][^=&\\s]+=([^&#\\s]{16,})"_s);
    return Value.match(Url).hasMatch();
}

bool IsIpv6(QStringView Text)
{
    QStringView Body = Text;
    int Groups = 0;
    // A dotted IPv4 tail stands for two groups.
    if (const qsizetype Dot = Body.indexOf(u'.'); Dot >= 0) {
        const qsizetype Colon = Body.lastIndexOf(u':');
        static const QRegularExpression V4(u"^(?:(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)\\.){3}"
                                           "(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)$"_s);
        // The IPv4 tail must follow the last colon and be a valid dotted quad; a dot before any
        // colon fails.
        if (Colon < 0 || Colon > Dot || !V4.match(Body.mid(Colon + 1)).hasMatch())
            return false;
        Groups = 2;
        Body = Body.left(Colon + 1);
        if (!Body.endsWith(u"::"))
            Body.chop(1);
    }
    const qsizetype Gap = Body.indexOf(u"::");
    // Searching again from Gap + 1 rejects a second "::" and also ":::".
    if (Gap >= 0 && Body.indexOf(u"::", Gap + 1) >= 0)
        return false;
    const auto CountGroups = [](QStringView Part, int& Count) {
        // An empty side of "::" adds no groups.
        if (Part.isEmpty())
            return true;
        for (QStringView Group : Part.split(u':')) {
            if (Group.isEmpty() || Group.size() > 4)
                return false;
            for (QChar C : Group)
                if (!C.isDigit() && !(C.toLower() >= u'a' && C.toLower() <= u'f'))
                    return false;
            ++Count;
        }
        return true;
    };
    // Without "::" there must be exactly eight groups; with it, at most seven, since "::" stands
    // for at least one group.
    if (Gap < 0)
        return CountGroups(Body, Groups) && Groups == 8;
    return CountGroups(Body.left(Gap), Groups) && CountGroups(Body.mid(Gap + 2), Groups) && Groups <= 7;
}

bool IsPhone(QStringView Match)
{
    const QString Digits = DigitsOf(Match);
    // Counts digits only, from 7 to 15, so separators do not count towards the length.
    if (Digits.size() < 7 || Digits.size() > 15)
        return false;
    // Dates and times have the shape of a number with separators.
    static const QRegularExpression Date(u"^\\d{4}[-./]\\d{1,2}[-./]\\d{1,2}$|^\\d{1,2}[-./]\\d{1,2}[-./]\\d{2,4}$"_s);
    if (Date.match(Match).hasMatch())
        return false;
    // A leading plus or a bracketed area code is taken as a phone number once the digit count and
    // date checks pass.
    if (Match.startsWith(u'+') || Match.contains(u'('))
        return true;
    // A plain run of digits is a phone number only as a Chinese mobile
    // number; other runs are left to the long-digit kind.
    if (Digits.size() == Match.size()) {
        static const QRegularExpression Mobile(u"^1[3-9]\\d{9}$"_s);
        return Mobile.match(Match).hasMatch();
    }
    // What remains has separators between its digit groups and is not shaped like a date, as in
    // "010-1234 5678".
    return true;
}

struct TPattern {
    TSecretKind Kind;
    QRegularExpression Expression;
    bool (*Accept)(QStringView Match);
};

const std::vector<TPattern>& Patterns()
{
    // The list order sets priority in FindSecretSpans, because a later pattern cannot take
    // characters an earlier match already holds; so the card pattern sees a 16-digit run before
    // the phone and digit patterns do.
    static const std::vector<TPattern> All = {
        {TSecretKind::Token, QRegularExpression(u"(?:https?://|www\\.)\\S+|\\S+\\?\\S*=\\S+"_s), &CarriesToken},
        {TSecretKind::Email,
         QRegularExpression(u"[A-Za-z0-9._%+\\-]+ ?@ ?[A-Za-z0-9\\-]+(?:\\.[A-Za-z0-9\\-]+)*\\.[A-Za-z]{2,}"_s),
         nullptr},
        // IPv6 first: its dotted IPv4 tail is part of it.
        {TSecretKind::Ip, QRegularExpression(u"(?<![0-9A-Fa-f:.])[0-9A-Fa-f.:]*:[0-9A-Fa-f.:]*:[0-9A-Fa-f.:]*(?<!\\.)"_s),
         &IsIpv6},
        {TSecretKind::Ip,
         QRegularExpression(u"(?<![\\d.])(?:(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)\\.){3}"
                            "(?:25[0-5]|2[0-4]\\d|1\\d\\d|[1-9]?\\d)(?!\\d)(?!\\.\\d)"_s),
         nullptr},
        {TSecretKind::Card, QRegularExpression(u"(?<!\\d)\\d(?:[ -]?\\d){12,18}(?!\\d)"_s),
         [](QStringView Match) { return PassesLuhn(DigitsOf(Match)); }},
        {TSecretKind::Phone,
         QRegularExpression(u"(?<![A-Za-z0-9_+])(?:\\+\\d{1,3}[ .-]?)?(?:\\(\\d{1,4}\\)[ .-]?)?\\d{2,5}(?:[ .-]?\\d{2,5}){0,4}(?![A-Za-z0-9_])"_s),
         &IsPhone},
        {TSecretKind::Digits, QRegularExpression(u"(?<!\\d)\\d{8,}(?!\\d)"_s), nullptr},
    };
    return All;
}

} // namespace

QString SecretKindName(TSecretKind Kind)
{
    return QString::fromUtf16(KindNames[int(Kind)]);
}

std::optional<TSecretKind> ParseSecretKind(const QString& Name)
{
    for (int i = 0; i < SecretKindCount; ++i)
        if (Name == QStringView(KindNames[i]))
            return TSecretKind(i);
    return std::nullopt;
}

bool PassesLuhn(QStringView Digits)
{
    // Fewer than 12 digits never pass.
    if (Digits.size() < 12)
        return false;
    int Sum = 0;
    bool Double = false;
    // Works from the rightmost digit and doubles every second digit, subtracting 9 when the result
    // is over 9; for example, a doubled 8 adds 7.
    for (qsizetype i = Digits.size() - 1; i >= 0; --i) {
        int D = Digits[i].digitValue();
        // digitValue returns -1 for a non-digit, which rejects the whole input.
        if (D < 0)
            return false;
        if (Double && (D *= 2) > 9)
            D -= 9;
        Sum += D;
        Double = !Double;
    }
    return Sum % 10 == 0;
}

std::vector<TSecretSpan> FindSecretSpans(const QString& Text, const TSecretSearch& Search)
{
    std::vector<TSecretSpan> Spans;
    // Marks every character already inside an accepted span.
    std::vector<bool> Taken(std::size_t(Text.size()), false);
    const auto Free = [&](qsizetype Start, qsizetype Length) {
        return std::none_of(Taken.begin() + Start, Taken.begin() + Start + Length, [](bool B) { return B; });
    };
    for (const TPattern& Pattern : Patterns()) {
        if (!Search.Wants(Pattern.Kind))
            continue;
        for (auto It = Pattern.Expression.globalMatch(Text); It.hasNext();) {
            const QRegularExpressionMatch Match = It.next();
            const qsizetype Start = Match.capturedStart(), Length = Match.capturedLength();
            // Skips empty matches, matches overlapping a span from this or an earlier pattern, and
            // matches the Accept check rejects; the iterator still moves on to later matches.
            if (Length == 0 || !Free(Start, Length) || (Pattern.Accept && !Pattern.Accept(Match.capturedView())))
                continue;
            std::fill(Taken.begin() + Start, Taken.begin() + Start + Length, true);
            Spans.push_back({Pattern.Kind, Start, Length});
        }
    }
    if (Search.Wants(TSecretKind::Word))
        for (const QString& Word : Search.Words) {
            const QString Wanted = Word.trimmed();
            if (Wanted.isEmpty())
                continue;
            // Matches ignore case, and each search resumes after the previous hit, so "aa" is
            // found once in "aaa".
            for (qsizetype At = Text.indexOf(Wanted, 0, Qt::CaseInsensitive); At >= 0;
                 At = Text.indexOf(Wanted, At + Wanted.size(), Qt::CaseInsensitive))
                Spans.push_back({TSecretKind::Word, At, Wanted.size()});
        }
    // Sorted by start, with ties broken by kind order.
    std::sort(Spans.begin(), Spans.end(), [](const TSecretSpan& A, const TSecretSpan& B) {
        return A.Start != B.Start ? A.Start < B.Start : int(A.Kind) < int(B.Kind);
    });
    return Spans;
}

namespace {

// The part of Word's box holding its characters [From, To), widened by a
// character on each side since letters differ in width.
QRect PartOfWord(const TTextWord& Word, qsizetype From, qsizetype To)
{
    const qsizetype Count = Word.Text.size();
    // A span covering the whole word takes the word's box unchanged.
    if (From <= 0 && To >= Count)
        return Word.Box;
    // Treats every character as equally wide: a box 100 pixels wide holding 10 characters gives
    // Step 10, so characters [3, 5) span 20 to 60 from the left edge, clipped to the box.
    const double Step = double(Word.Box.width()) / double(Count);
    const int Left = Word.Box.left() + int((From - 1) * Step);
    const int Right = Word.Box.left() + int((To + 1) * Step + 0.999);
    return QRect(QPoint(std::max(Left, Word.Box.left()), Word.Box.top()),
                 QPoint(std::min(Right, Word.Box.right() + 1) - 1, Word.Box.bottom()));
}

} // namespace

std::vector<TFoundSecret> FindSecrets(const TReadText& Read, const TSecretSearch& Search)
{
    std::vector<TFoundSecret> Found;
    std::vector<qsizetype> Starts;
    for (const TTextLine& Line : Read.Lines) {
        // Fills Starts with the position of each word in the joined text, one entry per word.
        const QString Text = Line.Text(&Starts);
        for (const TSecretSpan& Span : FindSecretSpans(Text, Search)) {
            QRect Box;
            // Each word the span overlaps adds its part to Box; a span touching no word leaves Box
            // null.
            for (std::size_t i = 0; i < Line.Words.size(); ++i) {
                const qsizetype WordStart = Starts[i], WordEnd = WordStart + Line.Words[i].Text.size();
                const qsizetype From = std::max(Span.Start, WordStart), To = std::min(Span.Start + Span.Length, WordEnd);
                if (From < To)
                    Box = Box.united(PartOfWord(Line.Words[i], From - WordStart, To - WordStart));
            }
            Found.push_back({Span.Kind, Text.mid(Span.Start, Span.Length), Box});
        }
    }
    return Found;
}

QString MaskSecret(const QString& Text)
{
    // Keeps the last two characters, so "secret" becomes "****et"; text of one character or none
    // comes back unchanged.
    const qsizetype Kept = std::min<qsizetype>(2, Text.size());
    return QString(Text.size() - Kept, u'*') + Text.right(Kept);
}

} // namespace ka
