#pragma once
// Finding what should not be shared in read text: e-mail addresses, phone
// numbers, payment card numbers (Luhn-checked), IPv4 and IPv6 addresses,
// long runs of digits, web addresses carrying a token or key, and words the
// user names.

#include "text/TextLines.h"

#include <QtCore/QStringList>

#include <optional>
#include <vector>

namespace ka {

// The order is the order of the finder's passes and of the dialog's groups.
enum class TSecretKind { Token, Email, Ip, Card, Phone, Digits, Word };
inline constexpr int SecretKindCount = 7;

// "token", "email", "ip", "card", "phone", "digits", "word".
QString SecretKindName(TSecretKind Kind);
std::optional<TSecretKind> ParseSecretKind(const QString& Name);

struct TSecretSearch {
    // Bit (1 << kind) for each kind looked for.
    unsigned Kinds = (1u << SecretKindCount) - 1;
    // Words looked for anywhere in the text, whatever their case.
    QStringList Words;

    bool Wants(TSecretKind Kind) const { return Kinds & (1u << int(Kind)); }
};

// A secret in a text: Length characters from Start.
struct TSecretSpan {
    TSecretKind Kind;
    qsizetype Start;
    qsizetype Length;
};

// The secrets of one line of text, in the order of the text. A span found
// by one kind is not found again by a later one (a card number is no phone
// number); user words are looked for everywhere.
std::vector<TSecretSpan> FindSecretSpans(const QString& Text, const TSecretSearch& Search);

struct TFoundSecret {
    TSecretKind Kind;
    QString Text;
    // What covers it in the picture: the part of its words it takes.
    QRect Box;
};

std::vector<TFoundSecret> FindSecrets(const TReadText& Read, const TSecretSearch& Search);

// Text with all but its last two characters masked, for showing what was
// found without showing it.
QString MaskSecret(const QString& Text);

// The Luhn check of a payment card number (digits only).
bool PassesLuhn(QStringView Digits);

} // namespace ka
