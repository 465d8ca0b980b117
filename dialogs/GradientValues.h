#pragma once
// The fill gradient of an object as the custom gradient dialog edits it,
// read from and written to an object or a tool's row of the default
// properties.

#include <QtCore/QString>

class TImgShape;
class TRow;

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
