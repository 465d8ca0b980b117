#pragma once
// What the dialog of each catalogue effect offers: its sliders with their
// labels, its extra choices (an option box, a colour, a blend mode, the
// edges), which of them are remembered in the settings, and how the chosen
// values become a run of the effect. Ranges and defaults are the effect
// catalogue's (raster/EffectCatalogue.h).

#include "document/EffectJob.h"
#include "settings/LangText.h"

#include <optional>
#include <vector>

class TRow;

namespace ka {

enum class TEffectDialogKind {
    OneValue,    // one slider (EffectDo)
    Multi,       // several sliders, colour, blend mode (EffectDo2)
    Direction,   // a size and the edges (EffectDoDirection)
    ColorAdjust, // the colour adjustment (ImageAdjust)
};

// Remembered values live in row 2 of the configuration; -1 is not remembered.
inline constexpr int EffectSettingsRow = 2;

struct TEffectSlider {
    TEffectSlider(TTextId ALabel, int AMin, int AMax, int ADefault, int ACell = -1)
        : Label(ALabel), Min(AMin), Max(AMax), Default(ADefault), Cell(ACell)
    {
    }
    TTextId Label;
    int Min = 0;
    int Max = 100;
    int Default = 0;
    int Cell = -1;
    const char* Suffix = ""; // after the value, like "°"
};

struct TEffectDialogSpec {
    TEffectDialogSpec(TEffectMode AMode, TEffectDialogKind AKind) : Mode(AMode), Kind(AKind) {}
    TEffectMode Mode = TEffectMode::emNone;
    TEffectDialogKind Kind = TEffectDialogKind::OneValue;
    std::vector<TEffectSlider> Sliders;
    std::optional<TTextId> Option; // a check box
    bool OptionDefault = false;
    int OptionCell = -1;
    bool HasColor = false;
    TColor32 ColorDefault = 0xFFFFFFFF;
    int ColorCell = -1; // a table colour (0x00BBGGRR)
    bool HasBlendMode = false;
    int BlendModeCell = -1;
    bool HasEdges = false;
    int EdgesDefault = 15; // 1 left, 2 top, 4 right, 8 bottom
    int EdgesCell = -1;
    // The colour adjustment re-runs while a slider is dragged on pictures
    // up to LivePreviewPixels; the others when it is let go.
    bool LiveWhileDragging = false;
};

inline constexpr qint64 LivePreviewPixels = 1'049'088;

// The dialog of Mode; none for the effects without one (grayscale, invert)
// and for the modes outside the catalogue. Free rotation and skew have
// the one-value dialog too.
std::optional<TEffectDialogSpec> EffectDialogSpec(TEffectMode Mode);

struct TEffectDialogValues {
    std::vector<int> Sliders;
    bool Option = false;
    TColor32 Color = 0xFFFFFFFF;
    int BlendMode = 0;
    int Edges = 15;
};

// The values the dialog proposes: remembered ones from Settings (row 2 of
// the configuration; null or damaged cells give the defaults), else the
// defaults. Store writes the remembered ones back.
TEffectDialogValues LoadEffectValues(const TEffectDialogSpec& Spec, const TRow* Settings);
void StoreEffectValues(const TEffectDialogSpec& Spec, const TEffectDialogValues& Values, TRow& Settings);

// The run of the effect the values choose.
TEffectJob EffectJobOf(const TEffectDialogSpec& Spec, const TEffectDialogValues& Values);

} // namespace ka
