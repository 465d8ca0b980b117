#pragma once
// The whole-picture effects by name, with their parameters: range, default
// and the TEffectParams field each one fills. RunEffect keeps every value
// within its range; the command line lists and checks them from here.

#include "raster/EffectMode.h"

#include <span>

namespace ka {

struct TEffectParams;

enum class TEffectField { Value, Value2, Value3, Value4, Color, BlendMode, Direction, Option };

struct TEffectParam {
    const char* Label;
    int Min;
    int Max;
    int Default;
    TEffectField Field;
};

struct TEffectInfo {
    TEffectMode Mode;
    const char* Name; // lower case, words joined by "-"
    std::span<const TEffectParam> Params;
};

// Every effect RunEffect runs, in mode order.
std::span<const TEffectInfo> EffectCatalogue();
// The entry of Mode or Name; null when there is none.
const TEffectInfo* FindEffect(TEffectMode Mode);
const TEffectInfo* FindEffect(const char* Name);

// The field's value in Params, and setting it (colours are 0xRRGGBB, the
// option 0 or 1).
int FieldValue(const TEffectParams& Params, TEffectField Field);
void SetFieldValue(TEffectParams& Params, TEffectField Field, int Value);

} // namespace ka
