/*
 * Converts between the language choices, their command-line names and their recognition data
 * names, and turns a data name into the package that carries it. The missing-data error keeps that
 * package name for callers and names it in its message.
 */
#include "text/TextLanguage.h"

using namespace Qt::StringLiterals;

namespace ka {

std::optional<TTextLanguage> ParseTextLanguage(const QString& Name)
{
    if (Name == u"en")
        return TTextLanguage::English;
    if (Name == u"zh")
        return TTextLanguage::Chinese;
    // Both orders parse to Both, but TextLanguageName writes only "en+zh", so a round trip turns
    // "zh+en" into "en+zh".
    if (Name == u"en+zh" || Name == u"zh+en")
        return TTextLanguage::Both;
    return std::nullopt;
}

QString TextLanguageName(TTextLanguage Language)
{
    switch (Language) {
    case TTextLanguage::English: return u"en"_s;
    case TTextLanguage::Chinese: return u"zh"_s;
    case TTextLanguage::Both: return u"en+zh"_s;
    }
    // Reached only for a value outside the enum; the caller gets an empty string.
    return {};
}

TTextLanguage DefaultTextLanguage(bool ChineseUser)
{
    return ChineseUser ? TTextLanguage::Both : TTextLanguage::English;
}

QString TextDataNames(TTextLanguage Language)
{
    switch (Language) {
    case TTextLanguage::English: return u"eng"_s;
    case TTextLanguage::Chinese: return u"chi_sim"_s;
    case TTextLanguage::Both: return u"eng+chi_sim"_s;
    }
    return {};
}

QString TextDataPackage(const QString& DataName)
{
    // Underscores become hyphens on a copy, so DataName is untouched: "chi_sim" gives
    // "tesseract-ocr-chi-sim".
    return u"tesseract-ocr-"_s + QString(DataName).replace(u'_', u'-');
}

ETextDataMissing::ETextDataMissing(const QString& Package)
    : std::runtime_error(u"the text recognition data is not installed: install the package %1"_s.arg(Package)
                             .toStdString())
    , FPackage(Package)
{
}

} // namespace ka
