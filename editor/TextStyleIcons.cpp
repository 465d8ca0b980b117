#include "editor/TextStyleIcons.h"

#include "objects/ImageText.h"

#include <numeric>

namespace {

constexpr int IconWidth = 48;
constexpr int IconHeight = 36;
// Table colours (0x00BBGGRR) of the previews: a dark outline on light yellow.
constexpr int PreviewOutline = 0x404040;
constexpr int PreviewFill = 0xC0FFFF;
constexpr int PreviewBackground = 0xFFFFFF;

} // namespace

std::vector<int> TextStyleOrder(TShapeType Kind)
{
    if (Kind == TShapeType::shText)
        return {0, 1, 4, 5, 2, 3};
    std::vector<int> Styles(TImgText::CalloutStyleTotal);
    std::iota(Styles.begin(), Styles.end(), 0);
    return Styles;
}

QIcon TextStyleIcon(TShapeType Kind, int Style)
{
    TBitmap32 Bitmap(IconWidth, IconHeight);
    TImgText Preview(nullptr, 0, &Bitmap);
    Preview.SetShapeType(Kind);
    Preview.SetCreating(false);
    // Tails and bubbles reach below and left of the box: it leaves room for them.
    Preview.SetSRect({12, 3, IconWidth - 4, IconHeight - 12});
    Preview.CalcCenterPoint();
    Preview.SetStyleId(Style);
    Preview.InitPoints(true);
    Preview.CalcPoints(true);
    Preview.SetIsOutline(true);
    Preview.SetIsFill(true);
    Preview.SetOutWidth(1);
    Preview.SetColor(PreviewOutline);
    Preview.SetFillColor(PreviewFill);
    Preview.SetOpacity(255);
    Preview.StartDraw(PreviewBackground);
    return QIcon(QPixmap::fromImage(Bitmap.ToImage()));
}
