/*
 * Declares the QPrinter-based printer choice. FSystemNames is read once; FIndex picks one of them
 * or, one past the end, the PDF file; FPrinter holds that entry's settings; and FPainter exists
 * only while a document is open.
 */
#pragma once
// The system's printers through Qt's print support (CUPS on Linux), and as
// the last entry printing into a PDF file.

#include "dialogs/PrinterChoice.h"

#include <memory>

// Forward declarations suffice because both types are held only through unique_ptr, and the
// destructor is defined in the source file.
class QPainter;
class QPrinter;

class TSystemPrinters : public TPrinterChoice {
public:
    TSystemPrinters();
    ~TSystemPrinters() override;

    QStringList PrinterNames() const override;
    int PrinterIndex() const override { return FIndex; }
    void SetPrinterIndex(int Index) override;
    bool Landscape() const override;
    void SetLandscape(bool Landscape) override;
    int Copies() const override;
    void SetCopies(int Copies) override;
    bool RunSetup(QWidget* Parent) override;
    bool PrepareJob(QWidget* Parent) override;

    TPrintPage Page() const override;
    void BeginDocument() override;
    void NewPage() override;
    void DrawImage(const QRect& Target, const QImage& Image) override;
    void EndDocument() override;
    void Abort() override;

private:
    // SetPrinterIndex keeps FIndex within 0 to FSystemNames.size(), so the top value is the PDF
    // entry.
    bool PdfChosen() const { return FIndex == FSystemNames.size(); }

    QStringList FSystemNames;
    int FIndex = 0;
    std::unique_ptr<QPrinter> FPrinter;
    std::unique_ptr<QPainter> FPainter;
};
