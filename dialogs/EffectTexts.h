#pragma once
// Where the custom effect dialogs' texts live in the language table.

#include "app/LangText.h"

namespace tx {

inline constexpr TTextId EffectColor{2, 31};
inline constexpr TTextId EffectOpacity{2, 32};
inline constexpr TTextId EffectAngle{2, 33};
inline constexpr TTextId EffectDistance{2, 34};
inline constexpr TTextId EffectBlur{2, 35};
inline constexpr TTextId EffectEnlarge{2, 36};
inline constexpr TTextId CustomReflectTitle{2, 38};
inline constexpr TTextId EffectHeight{2, 39};
inline constexpr TTextId EffectEnabled{2, 45};
inline constexpr TTextId CustomShadowTitle{2, 46};
inline constexpr TTextId DialogOk{1, 47};
inline constexpr TTextId DialogCancel{1, 48};
inline constexpr TTextId MenuCustomShadow{1, 10055};
inline constexpr TTextId MenuCustomReflection{1, 10056};
inline constexpr TTextId MenuCustomGradient{1, 10057};

} // namespace tx
