/*
 * Builds the icons of list entries. Package lists get one icon per table row, taken from the row's
 * stored picture. Gradients get one icon per preset, drawn by a temporary rectangle shape onto a
 * small bitmap.
 */
#include "editor/ListThumbs.h"

#include "common/Color32.h"
#include "objects/ImgShape.h"
#include "objects/ShapeFactory.h"
#include "raster/Bitmap32.h"
#include "raster/KaPackages.h"
#include "storage/KaDataTable.h"

#include <QtGui/QPixmap>

namespace thumbs {

std::vector<QIcon> PackagePictures(const TDataTable* Table, bool SecondPicture)
{
    std::vector<QIcon> Icons;
    if (!Table)
        return Icons;
    for (int i = 0; i < Table->ItemCount(); ++i) {
        const TRowPictures* Pictures = RowPictures(*Table->Items(i));
        const TBitmap32* Picture = Pictures ? (SecondPicture ? &Pictures->Data2 : &Pictures->Data) : nullptr;
        // A row without a picture, or with an empty one, still gets an icon (an empty one), so
        // icon indexes match row indexes.
        Icons.push_back(Picture && !Picture->Empty() ? QIcon(QPixmap::fromImage(Picture->ToImage())) : QIcon());
    }
    return Icons;
}

std::vector<QIcon> GradientPictures(const TDataTable* ObjGradientDT)
{
    std::vector<QIcon> Icons;
    if (!ObjGradientDT)
        return Icons;
    // Modes run from 1 to the row count, so preset m's icon lands at index m - 1.
    for (int Mode = 1; Mode <= ObjGradientDT->ItemCount(); ++Mode) {
        TBitmap32 Bitmap(GradientWidth, GradientHeight);
        // The icon starts white, then a grey-outlined, fully opaque rectangle is drawn on it.
        Bitmap.Clear(ka::TableColorToColor32(0xFFFFFF));
        const std::unique_ptr<TImgShape> Box = ka::CreateShapeOfType(TShapeType::shRectangle, nullptr, 0, &Bitmap);
        Box->SetCreating(false);
        // The rectangle is set 1 pixel in from each edge of the bitmap.
        Box->SetSRect({1, 1, GradientWidth - 1, GradientHeight - 1});
        Box->CalcCenterPoint();
        Box->InitPoints(true);
        Box->CalcPoints(true);
        Box->SetIsOutline(true);
        Box->SetColor(0x808080);
        Box->SetOutWidth(1);
        Box->SetIsFill(true);
        Box->SetOpacity(255);
        Box->SetGradientMode(Mode);
        // The gradient mode is set first; the presets from the gradient table are then applied for
        // it.
        Box->ApplyEffectPresets(nullptr, nullptr, ObjGradientDT);
        Box->Draw(&Bitmap);
        Icons.push_back(QIcon(QPixmap::fromImage(Bitmap.ToImage())));
    }
    return Icons;
}

} // namespace thumbs
