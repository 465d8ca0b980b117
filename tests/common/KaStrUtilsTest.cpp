#include "common/KaStrUtils.h"

#include <QtCore/QLocale>

#include <gtest/gtest.h>

TEST(KaStrUtils, FloatsAreWrittenWithPointWhateverTheLocale)
{
    QLocale::setDefault(QLocale(QLocale::German));
    EXPECT_EQ(ka::FloatToCellText(0.82), QStringLiteral("0.82"));
    EXPECT_EQ(ka::FloatToCellText(-1.5), QStringLiteral("-1.5"));
    EXPECT_EQ(ka::FloatToCellText(3), QStringLiteral("3"));
    QLocale::setDefault(QLocale::c());
    for (double v : {0.1, 1.0 / 3.0, 1e-7, 123456.789, -0.0})
        EXPECT_EQ(ka::CellTextToFloat(ka::FloatToCellText(v)), v);
}

TEST(KaStrUtils, FloatsAreReadWithPointOrComma)
{
    const struct {
        const char16_t* text;
        std::optional<double> value;
    } cases[] = {
        {u"0.5", 0.5}, {u"0,5", 0.5}, {u" 2.25 ", 2.25}, {u"-3", -3.0}, {u"+4", 4.0}, {u"1e3", 1000.0},
        {u"", std::nullopt}, {u"abc", std::nullopt}, {u"1.5x", std::nullopt}, {u"1,5,5", std::nullopt},
        {u"\u0661", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ka::CellTextToFloat(QString::fromUtf16(c.text)), c.value) << QString::fromUtf16(c.text).toStdString();
    EXPECT_EQ(ka::CellTextToFloatDef(QStringLiteral("x"), 7.5), 7.5);
}
