#pragma once
// The texts of the property panels, the colour drop-downs, the rulers and
// the measuring ruler's read-out (section 1).

#include "settings/LangText.h"

namespace tx {

inline constexpr TTextId PanelNoColor{1, 10300};     // the grid's "no colour" cell
inline constexpr TTextId PanelMoreColors{1, 10301};  // opens the colour dialog
inline constexpr TTextId PanelPickScreen{1, 10302};  // a colour from the screen
inline constexpr TTextId PanelOutline{1, 10303};     // clColor's caption
inline constexpr TTextId PanelFill{1, 10304};        // clFillColor's caption
inline constexpr TTextId PanelShadow{1, 10305};
inline constexpr TTextId PanelReflection{1, 10306};
inline constexpr TTextId PanelGradient{1, 10307};
inline constexpr TTextId PanelNone{1, 10308};        // first entry of the shadow and reflection lists
inline constexpr TTextId PanelNoGradient{1, 10309};  // "无渐变"
inline constexpr TTextId PanelCustom{1, 10310};      // "Custom..."
inline constexpr TTextId PanelPenSolid{1, 10311};    // pen styles 0..4
inline constexpr TTextId PanelPenDash{1, 10312};
inline constexpr TTextId PanelPenDot{1, 10313};
inline constexpr TTextId PanelPenDashDot{1, 10314};
inline constexpr TTextId PanelPenDashDotDot{1, 10315};
inline constexpr TTextId PanelThinner{1, 10316};     // the width pages
inline constexpr TTextId PanelThicker{1, 10317};
inline constexpr TTextId PanelLetterGradient{1, 10318};
inline constexpr TTextId PanelRulerClear{1, 10319};  // btnRulerClear
inline constexpr TTextId PanelPresetNumber{1, 10320}; // "%1": a preset's place in its list
inline constexpr TTextId PanelBrushHard{1, 10322};   // the built-in brush tips
inline constexpr TTextId PanelBrushSoft{1, 10323};
inline constexpr TTextId PanelBrushFlow{1, 10324};
inline constexpr TTextId PanelTolerance{1, 10325};
inline constexpr TTextId PanelBrushTip{1, 10326};
inline constexpr TTextId PanelLetterOutline{1, 10327};      // outlined letters
inline constexpr TTextId PanelLetterOutlineOnly{1, 10328};  // letters drawn as outlines only
inline constexpr TTextId PanelLetterOutlineColor{1, 10329};
inline constexpr TTextId PanelLetterOutlineWidth{1, 10330};
// The style panel's paging, the arrow heads and the brush list.
inline constexpr TTextId StylePageUp{1, 10800};
inline constexpr TTextId StylePageDown{1, 10801};
inline constexpr TTextId StyleShowAll{1, 10802};
inline constexpr TTextId PanelArrowTriangle{1, 10803}; // arrow heads 0..2
inline constexpr TTextId PanelArrowSweptBack{1, 10804};
inline constexpr TTextId PanelArrowChevron{1, 10805};
inline constexpr TTextId PanelBrushNumber{1, 10806};   // "%1": a brush's place in its list

// The selection options, the feather dialog and the gradient tool's panel.
inline constexpr TTextId PanelFeatherCaption{1, 10850};
inline constexpr TTextId PanelFeatherRadius{1, 10851};
inline constexpr TTextId PanelFeatherButton{1, 10852}; // "%1": the radius
inline constexpr TTextId PanelAntialiasing{1, 10853};
inline constexpr TTextId PanelContiguous{1, 10854};
inline constexpr TTextId PanelGradientReflected{1, 10855};
inline constexpr TTextId PanelGradientDiamond{1, 10856};
inline constexpr TTextId PanelGradientList{1, 10857};

} // namespace tx
