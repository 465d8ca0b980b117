// The kinds of secrets found in a line of text, and what is left alone.

#include "text/SecretFinder.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;
using ka::TSecretKind;

namespace {

// "kind:text" for every span found.
QStringList Found(const QString& Text, const ka::TSecretSearch& Search = {})
{
    QStringList Out;
    // Each span is a start and a length into Text, so the text shown is exactly the matched slice.
    for (const ka::TSecretSpan& Span : ka::FindSecretSpans(Text, Search))
        Out << ka::SecretKindName(Span.Kind) + u':' + Text.mid(Span.Start, Span.Length);
    return Out;
}

} // namespace

TEST(SecretFinder, FindsEveryKindAndLeavesOrdinaryTextAlone)
{
    // Expected lists the spans in the order found; an empty list means nothing may be reported.
    const struct {
        QString Text;
        QStringList Expected;
    } Cases[] = {
        {u"mail alice.smith@example.com now"_s, {u"email:alice.smith@example.com"_s}},
        {u"邮箱 zhang.wei@example.cn 联系"_s, {u"email:zhang.wei@example.cn"_s}},
        {u"call +1 415 555 0132 today"_s, {u"phone:+1 415 555 0132"_s}},
        {u"call (020) 7946 0018"_s, {u"phone:(020) 7946 0018"_s}},
        {u"电话 13812345678 服务"_s, {u"phone:13812345678"_s}},
        {u"电话13812345678全天"_s, {u"phone:13812345678"_s}},
        {u"card 4111 1111 1111 1111 ok"_s, {u"card:4111 1111 1111 1111"_s}},
        {u"card 4111-1111-1111-1111"_s, {u"card:4111-1111-1111-1111"_s}},
        // Fails the Luhn check: a long number, not a card.
        {u"ref 4111111111111112"_s, {u"digits:4111111111111112"_s}},
        {u"server 192.168.10.24."_s, {u"ip:192.168.10.24"_s}},
        {u"via 2001:db8:85a3::8a2e:370:7334 now"_s, {u"ip:2001:db8:85a3::8a2e:370:7334"_s}},
        {u"loopback ::1 and fe80::1"_s, {u"ip:::1"_s, u"ip:fe80::1"_s}},
        {u"mapped ::ffff:10.0.0.1"_s, {u"ip:::ffff:10.0.0.1"_s}},
        {u"account 20931847562 closed"_s, {u"digits:20931847562"_s}},
        {u"open https://example.com/reset?token=Ab3dE5fG7hJ9kL2mN4pQ soon"_s,
         {u"token:https://example.com/reset?token=Ab3dE5fG7hJ9kL2mN4pQ"_s}},
        {u"api.example.com/v1?user=bob&key=0123456789abcdefXYZ"_s,
         {u"token:api.example.com/v1?user=bob&key=0123456789abcdefXYZ"_s}},
        // Ordinary text: times, dates, versions, short numbers, short query values.
        {u"at 12:30:45 on 2024-01-15, version 2.7.1, 3 warnings"_s, {}},
        {u"see https://example.com/search?q=cats&page=2"_s, {}},
        {u"out of 1234567 people"_s, {}},
        {u"256.1.1.1 is no address"_s, {}},
    };
    // Each failure prints the case's text to show which case broke.
    for (const auto& Case : Cases)
        EXPECT_EQ(Found(Case.Text), Case.Expected) << Case.Text.toStdString();
}

TEST(SecretFinder, KindsCanBeLeftOutAndUserWordsAreFoundInAnyCase)
{
    ka::TSecretSearch OnlyWords;
    // Kinds is a bit mask indexed by TSecretKind; setting only the Word bit turns off every other
    // kind, so the e-mail address in the text is not reported.
    OnlyWords.Kinds = 1u << int(TSecretKind::Word);
    // The blank entry finds nothing, and matching ignores case while the reported text keeps the
    // line's own case.
    OnlyWords.Words = {u"Project Falcon"_s, u"  "_s, u"机密"_s};
    EXPECT_EQ(Found(u"the project falcon plan (机密) to bob@example.com"_s, OnlyWords),
              (QStringList{u"word:project falcon"_s, u"word:机密"_s}));

    ka::TSecretSearch NoEmail;
    // Clearing one bit from the default mask keeps the other kinds, so the IP address is still
    // found.
    NoEmail.Kinds &= ~(1u << int(TSecretKind::Email));
    EXPECT_EQ(Found(u"bob@example.com 10.1.2.3"_s, NoEmail), QStringList{u"ip:10.1.2.3"_s});
}

TEST(SecretFinder, BoxesCoverTheSecretsPartOfItsWords)
{
    ka::TReadText Read;
    ka::TTextLine Line;
    // The first word is 200 pixels wide for 20 characters, which is 10 pixels per character.
    Line.Words = {{u"Mail:bob@example.com"_s, QRect(0, 0, 200, 14), 90},
                  {u"and"_s, QRect(210, 0, 30, 14), 90},
                  {u"4111"_s, QRect(250, 0, 40, 14), 90},
                  {u"1111"_s, QRect(300, 0, 40, 14), 90},
                  {u"1111"_s, QRect(350, 0, 40, 14), 90},
                  {u"1111"_s, QRect(400, 0, 40, 14), 90}};
    Read.Lines.push_back(Line);
    const std::vector<ka::TFoundSecret> Found = ka::FindSecrets(Read, {});
    ASSERT_EQ(Found.size(), 2u);
    EXPECT_EQ(Found[0].Kind, TSecretKind::Email);
    // The address starts at character 5, which is x 50 at 10 pixels per character; the box starts
    // at 40, one character earlier.
    EXPECT_EQ(Found[0].Text, u"bob@example.com"_s);
    // "Mail:" (5 of 20 characters) stays readable but for one character.
    EXPECT_EQ(Found[0].Box, QRect(QPoint(40, 0), QPoint(199, 13)));
    EXPECT_EQ(Found[1].Kind, TSecretKind::Card);
    // The card number spans four words, so its box runs from the first word's left edge at 250 to
    // the last word's right edge at 439 (400 + 40 - 1), taking in the gaps between them.
    EXPECT_EQ(Found[1].Box, QRect(QPoint(250, 0), QPoint(439, 13)));
}

TEST(SecretFinder, MaskKeepsTheLastTwoCharacters)
{
    // Eighteen characters become sixteen stars followed by the last two.
    EXPECT_EQ(ka::MaskSecret(u"secret@example.com"_s), u"****************om"_s);
    // A text of two characters or fewer comes back unchanged, and an empty text stays empty.
    EXPECT_EQ(ka::MaskSecret(u"ab"_s), u"ab"_s);
    EXPECT_EQ(ka::MaskSecret(QString()), QString());
}
