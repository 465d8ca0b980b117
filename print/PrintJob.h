#pragma once
// Prints a picture page by page along a layout.

#include "print/PrintLayout.h"

#include <QtGui/QImage>

#include <functional>

class TBitmap32;
class TPrintTarget;

enum class TPrintResult { Printed, Aborted };

// Before each page Progress(page index, page count) is told; when it returns
// false the job is aborted and the rest left out. The picture is printed on
// white (printers have no transparency). Throws EInOutError when the target
// fails; the target's document is then aborted.
TPrintResult PrintPicture(TPrintTarget& Target, const TBitmap32& Picture, const TPrintLayout& Layout,
                          const std::function<bool(int Page, int Count)>& Progress = {});

// The picture rows of one page's slice as printed: on white, opaque.
QImage PrintedSlice(const TBitmap32& Picture, const TPrintSlice& Slice);
