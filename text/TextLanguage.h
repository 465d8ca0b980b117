#pragma once
// The languages text is read in, their names on the command line and the
// Debian packages that carry their recognition data.

#include <QtCore/QString>

#include <optional>
#include <stdexcept>

namespace ka {

enum class TTextLanguage { English, Chinese, Both };

// "en", "zh" or "en+zh" (also "zh+en"); nullopt for anything else.
std::optional<TTextLanguage> ParseTextLanguage(const QString& Name);
QString TextLanguageName(TTextLanguage Language);

// The language a user of the program reads: Chinese users also meet English
// on their screens, so they get both.
TTextLanguage DefaultTextLanguage(bool ChineseUser);

// The recognition data names ("eng", "chi_sim", "eng+chi_sim").
QString TextDataNames(TTextLanguage Language);

// The recognition data of a language is not installed; the message names
// the package that brings it.
class ETextDataMissing : public std::runtime_error {
public:
    explicit ETextDataMissing(const QString& Package);
    const QString& Package() const { return FPackage; }

private:
    QString FPackage;
};

// The Debian package holding one data name's file.
QString TextDataPackage(const QString& DataName);

} // namespace ka
