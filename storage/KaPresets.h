#pragma once
// The ready-made tables every tool starts from: tool defaults, shadow,
// reflection and gradient presets, gradients, style presets, selection
// settings, the built-in effect rows and the frame catalogue's head, and
// the versioned defaults of the configuration table.
//
// Tables with a file are loaded first; only an empty one gets the built-in
// rows. Version steps then run on both.

#include "storage/KaDataTable.h"

#include <memory>

// Texts of the current language that end up in tool defaults.
struct TLanguageDefaults {
    QString FontName; // default font of the text and callout tools
    QString Text;     // default text of a new text object
};

struct TPresetTables {
    std::unique_ptr<TDataTable> PropDT;           // Property1.db: one property row per tool
    std::unique_ptr<TDataTable> ShadowDT;         // built at every start
    std::unique_ptr<TDataTable> ReflectDT;        // built at every start
    std::unique_ptr<TDataTable> ObjGradientDT;    // built at every start
    std::unique_ptr<TDataTable> CustomGradientDT; // GradientObj.db
    std::unique_ptr<TDataTable> GradientDT;       // Gradient.db
    std::unique_ptr<TDataTable> StyleDT;          // built at every start
    std::unique_ptr<TDataTable> SelectionDT;      // Selection.db
};

// Version cell of the tables that have one.
inline constexpr int PresetVersionProp = 9;
inline constexpr int PropDTVersion = 13;
inline constexpr int SelectionDTVersion = 11;
// Version of the configuration defaults (property 0 of the configuration).
inline constexpr int ConfigDefaultsVersion = 10;

TPresetTables CreatePresetTables(const QString& DataDir, const TLanguageDefaults& Language);

// Writes the tables with a file that changed since they were loaded; throws
// the first EInOutError after trying all of them.
void SavePresetTables(const TPresetTables& Tables);

// Brings the configuration's defaults up to date step by step. HomeDir is
// where the sample picture is copied to (into "Torvane/Sample2.jpg"),
// AppDir where it comes from ("Media/Sample.jpg"); both end with "/".
void ApplyConfigDefaults(TDataTable& ConfigDT, const QString& AppDir, const QString& HomeDir);

// The effect catalogue without its package: four categories, 24 effects.
std::unique_ptr<TDataTable> CreateBuiltInEffectCatalogue();
// The frame catalogue before any category is loaded: four category names.
std::unique_ptr<TDataTable> CreateFrameCatalogue();
