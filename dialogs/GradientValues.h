#pragma once
// The fill gradient of an object as the custom gradient dialog edits it,
// read from and written to an object or a tool's row of the default
// properties.

#include <QtCore/QString>

class TImgShape;
class TRow;

// What the custom gradient dialog fills: an object's inside, an arrow or
// line (no radial, elliptic or edging fills), or a text's letters (linear,
// elliptic and texture only).
enum class TGradientTarget { Object, ArrowOrLine, Text };

enum class TGradientKind { Linear = 0, Radial = 1, Elliptic = 2, Edging = 3, Hatch = 4, Texture = 5 };

struct TGradientValues {
    int Mode = -1; // -1 none, 0 custom, above a preset's number
    QString Colors = QStringLiteral("0/16777215");
    QString Opacities = QStringLiteral("100/100");
    QString Positions = QStringLiteral("0/1");
    TGradientKind Kind = TGradientKind::Linear;
    int Angle = 0;
    int EdgingWidth = 10;
    QString TextureFile;
    int HatchStyle = 0;
    int HatchForeColor = 0;
    int HatchBackColor = 0xFFFFFF;
    bool Gamma = false;

    static TGradientValues Of(const TImgShape& Shape);
    static TGradientValues Of(const TRow& ToolRow);
    void ApplyTo(TImgShape& Shape) const;
    void StoreIn(TRow& ToolRow) const;
};

// The gradient of a text's letters: the same values, kept in the text's
// own fields and its row's columns 59 to 67. Hatch settings do not apply.
struct TTextGradientValues : TGradientValues {
    TTextGradientValues() = default;
    TTextGradientValues(const TGradientValues& Values) : TGradientValues(Values) {}

    // Shapes other than texts give the defaults and take nothing.
    static TTextGradientValues Of(const TImgShape& Shape);
    static TTextGradientValues Of(const TRow& ToolRow);
    // Preset row of the object gradient presets (colours, opacities,
    // positions in cells 0 to 2, fill 5, angle 6, texture 7, edging 8,
    // gamma 9) as the letters' gradient under Mode.
    static TTextGradientValues OfPreset(const TRow& Preset, int Mode);
    void ApplyTo(TImgShape& Shape) const;
    void StoreIn(TRow& ToolRow) const;
};
