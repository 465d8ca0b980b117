#pragma once
// The lists of the effects pane and of the frame, shadow, reflection and
// brush pickers, read from the packages in the program's Media folder.

#include "storage/KaDataTable.h"

#include <array>
#include <memory>

struct TCatalogues {
    std::unique_ptr<TDataTable> EffectDT;       // the package's rows, or the built-in ones
    std::unique_ptr<TDataTable> FrameDT;        // rows appended category by category
    std::unique_ptr<TDataTable> ShadowThumbDT;  // entries of the shadow list
    std::unique_ptr<TDataTable> ReflectThumbDT; // entries of the reflection list
    std::unique_ptr<TDataTable> BrushDT;        // brush tips (empty: the built-in round ones)
    std::array<bool, 4> FrameLoaded{};          // a frame category is read once per run
};

// MediaDir ends with "/".
TCatalogues CreateCatalogues(const QString& MediaDir);

// Appends the rows of frame category 0..3 from "frame<k>.dat", once; category
// 0 always comes first. A missing file loads nothing and is tried again later.
void LoadFrameCategory(TCatalogues& Catalogues, const QString& MediaDir, int Category);
