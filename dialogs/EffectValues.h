#pragma once
// The values the custom shadow and reflection dialogs edit, as an object
// keeps them (the dialogs show the opacity in per cent), read from and
// written to an object or a tool's row of the default properties.

#include <QtCore/QString>

class TImgShape;
class TRow;

struct TShadowValues {
    int Mode = -1;  // -1 none, 0 custom, above a preset's number
    int Color = 0;  // table colour 0x00BBGGRR
    int Opacity = 128;
    int Angle = 45;
    int Distance = 5;
    int BlurSize = 3;
    int ZoomPercent = 0;

    static TShadowValues Of(const TImgShape& Shape);
    static TShadowValues Of(const TRow& ToolRow);
    void ApplyTo(TImgShape& Shape) const;
    void StoreIn(TRow& ToolRow) const;
};

struct TReflectValues {
    int Mode = -1;
    int Opacity = 128;
    int Distance = 0;
    int BlurSize = 0;
    int HeightPercent = 50;

    static TReflectValues Of(const TImgShape& Shape);
    static TReflectValues Of(const TRow& ToolRow);
    void ApplyTo(TImgShape& Shape) const;
    void StoreIn(TRow& ToolRow) const;
};

// Column Col of a tool's or preset's row := Text, the row grown as needed.
void SetRowCell(TRow& Row, int Col, const QString& Text);

// Opacity 0..255 as the per cent shown, and back.
int OpacityToPercent(int Opacity);
int PercentToOpacity(int Percent);

// The angle the dial shows for a pointer at (Dx, Dy) from its centre, y
// growing downwards: 0 to the right, 90 straight below, 270 straight above.
int DialAngle(double Dx, double Dy);
