#pragma once
// A page of a print layout drawn small: the sheet in white, the margins as
// dashed lines and the picture's slice where the printer will put it.

#include "print/PrintLayout.h"

#include <QtGui/QImage>

class TBitmap32;

// The preview page's size: the sheet's proportions fitted into Box.
QSize PreviewPageSize(const TPrintPage& Page, QSize Box);

// Page PageIndex of Layout at Size (an empty layout shows the margins only).
QImage DrawPrintPreview(const TBitmap32& Picture, const TPrintPage& Page, const TPrintLayout& Layout, int PageIndex,
                        QSize Size);
