/*
 * Reads and writes the capture choices in one configuration row, reached through CaptureSettings.
 * Every accessor calls CaptureSettings first, so the row is grown before any cell is touched.
 * Reads go through helpers given a fallback of 0 and a range, so a missing or damaged value comes
 * back inside that range.
 */
#include "editor/CaptureSettings.h"

#include "editor/CaptureTexts.h"

#include "objects/RowCells.h"
#include "settings/Global.h"

TRow& CaptureSettings()
{
    constexpr int CaptureRow = 7;
    TRow& Row = *ConfigDT->Items(CaptureRow);
    // CaptureLastRegionCell + 4 covers cells up to 24, the region's last cell; every other cell
    // used here lies below it.
    ka::EnsureCellCount(Row, CaptureLastRegionCell + 4);
    return Row;
}

QStringList CaptureChoices(int Cell)
{
    if (Cell == CaptureFormatCell)
        return {QStringLiteral("JPG"), QStringLiteral("PNG"), QStringLiteral("GIF"), QStringLiteral("BMP")};
    return {LangText(tx::TrayOutputEditor), LangText(tx::TrayOutputClipboard), LangText(tx::TrayOutputGallery),
            LangText(tx::TrayOutputGalleryEdit), LangText(tx::TrayOutputPin)};
}

int CaptureChoice(int Cell)
{
    // The upper bound is one less than the number of captions, e.g. 3 for the four formats, so the
    // value never indexes past CaptureChoices.
    return ka::ReadChoiceCell(CaptureSettings(), Cell, 0, 0, int(CaptureChoices(Cell).size()) - 1);
}

bool IsGalleryOutput(int Output)
{
    return Output == coGallery || Output == coGalleryEdit;
}

int CaptureDelay()
{
    return ka::ReadClampedCell(CaptureSettings(), CaptureDelayCell, 0, 0, MaxCaptureDelay);
}

std::optional<QRect> LastCaptureRegion()
{
    const TRow& Row = CaptureSettings();
    // Width and height are limited to 0..65536. A zero width or height makes the rectangle empty,
    // and it is then reported as none; this is also the case for cells still at their fallback of
    // 0.
    const QRect Region(ka::ReadIntCell(Row, CaptureLastRegionCell, 0), ka::ReadIntCell(Row, CaptureLastRegionCell + 1, 0),
                       ka::ReadClampedCell(Row, CaptureLastRegionCell + 2, 0, 0, 1 << 16),
                       ka::ReadClampedCell(Row, CaptureLastRegionCell + 3, 0, 0, 1 << 16));
    if (Region.isEmpty())
        return std::nullopt;
    return Region;
}

void SetLastCaptureRegion(const QRect& Region)
{
    TRow& Row = CaptureSettings();
    // Stored in the same left, top, width, height order that LastCaptureRegion reads back.
    const int Values[] = {Region.x(), Region.y(), Region.width(), Region.height()};
    for (int i = 0; i < 4; ++i)
        Row.Items(CaptureLastRegionCell + i).SetValue(Values[i]);
}
