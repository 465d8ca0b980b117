/*
 * Checks that texts bound by id to an object property follow ApplyLanguage, that a bound object
 * may be destroyed before the next switch, and that each switch updates AppTitle and stores its
 * index for the next start.
 */
#include "settings/Global.h"
#include "settings/LangBinding.h"

#include <QtCore/QVariant>

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

TEST(LangBinding, BoundTextsFollowTheLanguageForAsLongAsTheirObjectLives)
{
    InitGlobals(u"QuilletFre"_s, QString());
    ApplyLanguage(2);
    QObject caption;
    auto gone = std::make_unique<QObject>();
    BindText(&caption, "text", {1, 1});
    BindText(gone.get(), "text", {1, 237}, true);
    int composed = 0;
    WhenLanguageChanges(&caption, [&] { ++composed; });
    EXPECT_EQ(caption.property("text").toString(), u"Untitled"_s);
    EXPECT_EQ(gone->property("text").toString(), u"Feather:"_s);
    gone.reset();

    ApplyLanguage(0);
    EXPECT_EQ(caption.property("text").toString(), u"未命名"_s);
    EXPECT_EQ(AppTitle, u"Torvane Quillet 免费版"_s);
    EXPECT_EQ(StoredLanguageIndex(), 0); // the next start keeps it
    ApplyLanguage(2);
    EXPECT_EQ(caption.property("text").toString(), u"Untitled"_s);
    EXPECT_EQ(StoredLanguageIndex(), 2);
    // Two switches ran after registration and the count is 2, so WhenLanguageChanges does not call
    // the function when it is registered.
    EXPECT_EQ(composed, 2);
}
