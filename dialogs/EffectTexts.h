/*
 * Names the language-table entries of the shadow, reflection and gradient dialogs as TTextId
 * pairs, which callers turn into shown text through LangText. The stop editor uses EffectColor,
 * EffectOpacity and GradientDeletePoint this way, and the gradient editor uses the Gradient
 * entries for its title, group boxes, name label, buttons and menu.
 */
#pragma once
// Where the custom effect dialogs' texts live in the language table.

#include "settings/LangText.h"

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
inline constexpr TTextId CustomGradientTitle{2, 50};
inline constexpr TTextId GradientEditorTitle{1, 360};
inline constexpr TTextId GradientName{1, 364};
inline constexpr TTextId MenuGradientEditor{1, 10058};
inline constexpr TTextId GradientLinear{2, 52};
inline constexpr TTextId GradientRadial{2, 53};
inline constexpr TTextId GradientElliptic{2, 54};
inline constexpr TTextId GradientEdging{2, 55};
inline constexpr TTextId GradientHatch{2, 56};
inline constexpr TTextId GradientTexture{2, 57};
inline constexpr TTextId GradientGamma{2, 59};
inline constexpr TTextId TextureMissing{2, 61};
inline constexpr TTextId TextureNotChosen{2, 62};
// Title of the gradient editor's group box around the preset grid.
inline constexpr TTextId GradientPresets{1, 361};
inline constexpr TTextId GradientNew{1, 362};
// Shared by the stop editor's button that removes a stop and the gradient editor's context-menu
// action that removes a preset.
inline constexpr TTextId GradientDeletePoint{1, 363};
inline constexpr TTextId GradientEditor{1, 365};
inline constexpr TTextId GradientForeColor{1, 369};
inline constexpr TTextId GradientBackColor{1, 370};
inline constexpr TTextId TextureTooLarge{1, 382};
inline constexpr TTextId TextureLarge{1, 383};
inline constexpr TTextId PictureUnreadable{1, 156};
inline constexpr TTextId PictureEmpty{1, 395};

} // namespace tx
