/*
 * Names the language-table ids, each a section and an index, that the frame dialog and the preview
 * pane look their texts up by; changing a number changes the text everywhere that name is used.
 */
#pragma once
// Where the texts of the frame dialog and the preview pane's switch live in
// the language table.

#include "dialogs/EffectTexts.h"
#include "settings/LangText.h"

namespace tx {

// The frame dialog's own labels sit in section 5, from the title at index 0.
inline constexpr TTextId FrameTitle{5, 0};
inline constexpr TTextId FrameOuterBorder{5, 1};
inline constexpr TTextId FrameMiddleBorder{5, 2};
inline constexpr TTextId FrameInnerBorder{5, 3};
inline constexpr TTextId FrameRoundCorners{5, 4};
inline constexpr TTextId FrameCutCorners{5, 5};
inline constexpr TTextId FrameBorder{5, 6};
inline constexpr TTextId FrameSides{5, 7};
inline constexpr TTextId FrameBottom{5, 8};
inline constexpr TTextId FrameOpacity{5, 9};
inline constexpr TTextId FrameStereo{5, 10};
inline constexpr TTextId FrameOutline{5, 11};
inline constexpr TTextId FrameShapeSize{5, 12};
inline constexpr TTextId FrameTextureNeeded{5, 14};
// The same section and index as WatermarkUnreadable, so both names show one text.
inline constexpr TTextId TextureEmpty{1, 395};
// The texture option and the pane names follow one another at 10250 to 10252 in section 1.
inline constexpr TTextId FrameTextureOption{1, 10250};
inline constexpr TTextId PaneEffects{1, 10251};
inline constexpr TTextId PaneFrames{1, 10252};
inline constexpr TTextId PaneShow{1, 10650};

} // namespace tx
