#pragma once
// Texts of text recognition: Copy Text, the text capture's notice and the
// dialog that finds secrets to redact.

#include "settings/LangText.h"

namespace tx {

inline constexpr TTextId EditCopyText{1, 14000};
inline constexpr TTextId EditFindSecrets{1, 14001};
inline constexpr TTextId ReadingText{1, 14002};
inline constexpr TTextId NoTextFound{1, 14003};
inline constexpr TTextId TextDataMissing{1, 14004}; // %1 the package
inline constexpr TTextId FindSecretsTitle{1, 14005};
// The dialog's groups, in the order of ka::TSecretKind.
inline constexpr TTextId SecretKindFirst{1, 14006};
inline constexpr TTextId SecretWordsLabel{1, 14013};
inline constexpr TTextId SecretCoverLabel{1, 14014};
inline constexpr TTextId NoSecretsFound{1, 14015};
inline constexpr TTextId TextCopiedTitle{1, 14016};
inline constexpr TTextId TextCopyAgain{1, 14017};
inline constexpr TTextId CaptureText{1, 14018};
inline constexpr TTextId SecretInSticker{1, 14019};
inline constexpr TTextId TextNoticeHint{1, 14020};

} // namespace tx
