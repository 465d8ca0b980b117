#pragma once
// What a print job needs from a printer: its page, and pages to draw on.
// The system's printers, PDF files and the tests' fake printer stand behind it.

#include "print/PrintLayout.h"

class QImage;

class TPrintTarget {
public:
    virtual ~TPrintTarget() = default;
    virtual TPrintPage Page() const = 0;
    // Each throws EInOutError when the printer refuses.
    virtual void BeginDocument() = 0;
    virtual void NewPage() = 0;
    // Image scaled smoothly into Target, in dots of the printable area (the
    // printer scales, so a page holds the picture's own pixels).
    virtual void DrawImage(const QRect& Target, const QImage& Image) = 0;
    virtual void EndDocument() = 0;
    // Drops the document begun; what was sent is discarded where the
    // printer allows.
    virtual void Abort() = 0;
};
