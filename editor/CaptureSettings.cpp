#include "editor/CaptureSettings.h"

#include "objects/RowCells.h"
#include "settings/Global.h"

TRow& CaptureSettings()
{
    constexpr int CaptureRow = 7;
    TRow& Row = *ConfigDT->Items(CaptureRow);
    ka::EnsureCellCount(Row, CaptureOutputCell + 1);
    return Row;
}
