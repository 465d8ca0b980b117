/*
 * Names each text of the print dialog by a pair of numbers for the language table. The dialog's
 * own texts share one first number and run in sequence by the second, and the PDF, save, margin,
 * command and failure texts share another.
 */
#pragma once
// Where the print dialog's texts live in the language table.

#include "settings/LangText.h"

namespace tx {

inline constexpr TTextId PrintTitle{4, 0};
inline constexpr TTextId PrintPrinter{4, 1};
inline constexpr TTextId PrintPrinterSetup{4, 2};
inline constexpr TTextId PrintImageSize{4, 3};
inline constexpr TTextId PrintSizeOriginal{4, 4};
inline constexpr TTextId PrintSizeAuto{4, 5};
inline constexpr TTextId PrintFitToPage{4, 6};
inline constexpr TTextId PrintFitToWidth{4, 7};
inline constexpr TTextId PrintFitToHeight{4, 8};
inline constexpr TTextId PrintSizeCustom{4, 9};
inline constexpr TTextId PrintWidth{4, 10};
inline constexpr TTextId PrintHeight{4, 11};
inline constexpr TTextId PrintPreserveRatio{4, 12}; // the same text as the image size dialog's
inline constexpr TTextId PrintOrientation{4, 13};
inline constexpr TTextId PrintPortrait{4, 14};
inline constexpr TTextId PrintLandscape{4, 15};
inline constexpr TTextId PrintPosition{4, 16};
inline constexpr TTextId PrintMargins{4, 17};
inline constexpr TTextId PrintMarginTop{4, 18};
inline constexpr TTextId PrintMarginBottom{4, 19};
inline constexpr TTextId PrintMarginLeft{4, 20};
inline constexpr TTextId PrintMarginRight{4, 21};
inline constexpr TTextId PrintCopiesGroup{4, 22};
inline constexpr TTextId PrintCopies{4, 23};
inline constexpr TTextId PrintPages{4, 24};
inline constexpr TTextId PrintOk{4, 25};
inline constexpr TTextId PrintCancel{4, 26};
inline constexpr TTextId PrintBusy{4, 27};
inline constexpr TTextId PrintPageOf{4, 28};
// The name TSystemPrinters appends after the system printers as the PDF entry.
inline constexpr TTextId PrintToPdf{1, 10050};
// The title of the file dialog that PrepareJob opens when the PDF entry is chosen.
inline constexpr TTextId PrintSavePdfAs{1, 10051};
inline constexpr TTextId PrintMarginsTooWide{1, 10052};
inline constexpr TTextId PrintCommand{1, 10053};
inline constexpr TTextId PrintFailed{1, 10054};

} // namespace tx
