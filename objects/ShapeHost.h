#pragma once
// What an object needs of the document it lives in. The document library
// sits above this one, so the document implements this interface and the
// objects never include it. Style previews have no host.

#include "raster/Bitmap32.h"

#include <QtCore/QPoint>

class TRow;

class TShapeHost {
public:
    virtual ~TShapeHost() = default;

    // The composition bitmap: where objects paint when given no target.
    virtual TBitmap32& Bitmap() = 0;
    // Picture position to view position: round(x Scale) plus the offsets.
    virtual QPoint ViewPoint(int X, int Y) const = 0;

    // Handle glyphs, owned by the document.
    virtual const TBitmap32& CtrBmpY() const = 0;  // 7x7 yellow square
    virtual const TBitmap32& CtrBmpY2() const = 0; // 7x7 yellow disc
    virtual const TBitmap32& CtrBmpG2() const = 0; // 7x7 green disc
    virtual const TBitmap32& CtrBmpW2() const = 0; // 7x7 white disc
    virtual const TBitmap32& CtrBmpAH() const = 0; // 15x7 horizontal arrow
    virtual const TBitmap32& CtrBmpAV() const = 0; // 7x15 vertical arrow

    // The ids of the selected objects, in selection order.
    virtual TRow& SelectedIds() = 0;
    // Shift is held: a sticker's corner drag keeps its ratio.
    virtual bool PressSht() const = 0;
    // The width / height a crop frame is held to, -1 when free, and the
    // index of the ratio the user chose (-2 before any choice).
    virtual float CropFixedRate() const { return -1; }
    virtual int CropRateIndex() const { return -2; }
    // Ctrl is held: a free shape's node joins the selection, and a tangent
    // drag turns the node's other tangent along.
    virtual bool PressCtl() const { return false; }
    // An object's handles changed kind (its ControlMode); marks the document changed.
    virtual void ShapeStateChanged() = 0;
    // The document's language: 0 (Chinese) paints letters unhinted.
    virtual int LanguageIndex() const = 0;
};
