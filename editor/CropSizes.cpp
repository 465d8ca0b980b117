/*
 * Converts the saved crop sizes between the configuration's text and a list, and keeps the list
 * most recent first. Parsing pairs item i with item i plus half the count, so the widths half and
 * the heights half must be written in the same order, as CropSizesText writes them.
 */
#include "editor/CropSizes.h"

#include <QtCore/QStringList>

#include <algorithm>

namespace ka {

namespace {

// Sizes past any picture the program opens are taken as damage.
constexpr int MaxSide = 1'000'000;

} // namespace

std::vector<QSize> ParseCropSizes(const QString& Text)
{
    const QStringList Items = Text.split(u'.');
    // An odd count drops the last item: "120.320.7" gives half = 1, so the result is only 120 x
    // 320. An empty text splits into one empty item and yields no sizes.
    const qsizetype Count = std::min<qsizetype>(Items.size() / 2, MaxCropSizes);
    std::vector<QSize> Sizes;
    for (qsizetype i = 0; i < Count; ++i) {
        bool WidthOk = false, HeightOk = false;
        const int W = Items[i].toInt(&WidthOk);
        const int H = Items[i + Items.size() / 2].toInt(&HeightOk);
        if (!WidthOk || !HeightOk || W < 1 || H < 1 || W > MaxSide || H > MaxSide)
            break;
        Sizes.emplace_back(W, H);
    }
    return Sizes;
}

QString CropSizesText(const std::vector<QSize>& Sizes)
{
    QStringList Items;
    for (const QSize& S : Sizes)
        Items << QString::number(S.width());
    for (const QSize& S : Sizes)
        Items << QString::number(S.height());
    return Items.join(u'.');
}

void RememberCropSize(std::vector<QSize>& Sizes, QSize Size)
{
    // Any equal entry is removed first, so the size appears only once after the insertion.
    std::erase(Sizes, Size);
    Sizes.insert(Sizes.begin(), Size);
    if (Sizes.size() > size_t(MaxCropSizes))
        Sizes.resize(size_t(MaxCropSizes));
}

} // namespace ka
