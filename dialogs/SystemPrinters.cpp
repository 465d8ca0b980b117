/*
 * Implements the printer choice over Qt's QPrinter. The system printers are listed once at
 * construction, and one index past them means output to a PDF file. Each change of printer
 * replaces the QPrinter and carries over orientation and copy count. A job runs BeginDocument,
 * then DrawImage calls separated by NewPage, then EndDocument, all through one QPainter that
 * exists only during the job; Abort, which the destructor also calls, ends a job left running.
 */
#include "dialogs/SystemPrinters.h"

#include "dialogs/PrintTexts.h"

#include "common/KaErrors.h"

#include <QtCore/QDir>
#include <QtGui/QPainter>
#include <QtPrintSupport/QPageSetupDialog>
#include <QtPrintSupport/QPrinter>
#include <QtPrintSupport/QPrinterInfo>
#include <QtWidgets/QFileDialog>

TSystemPrinters::TSystemPrinters() : FSystemNames(QPrinterInfo::availablePrinterNames())
{
    // indexOf gives -1 when the default is not listed, which becomes entry 0. With no system
    // printers, 0 is the PDF entry.
    FIndex = std::max<int>(0, FSystemNames.indexOf(QPrinterInfo::defaultPrinterName()));
    // Creates the first QPrinter; FPrinter is still null here, so it starts in portrait with one
    // copy.
    SetPrinterIndex(FIndex);
}

TSystemPrinters::~TSystemPrinters()
{
    Abort();
}

QStringList TSystemPrinters::PrinterNames() const
{
    return FSystemNames + QStringList{LangText(tx::PrintToPdf)};
}

void TSystemPrinters::SetPrinterIndex(int Index)
{
    const bool WasLandscape = FPrinter && Landscape();
    const int WasCopies = FPrinter ? Copies() : 1;
    // The number of system printers selects PDF, and values outside 0..count are clamped, e.g. -1
    // gives 0.
    FIndex = std::clamp<int>(Index, 0, int(FSystemNames.size()));
    // A fresh QPrinter loses the setup dialog's changes and any PDF file name of the one before.
    FPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (PdfChosen()) {
        FPrinter->setOutputFormat(QPrinter::PdfFormat);
        FPrinter->setPageSize(QPageSize(QPageSize::A4));
    } else {
        FPrinter->setPrinterName(FSystemNames[FIndex]);
    }
    FPrinter->setPageOrientation(WasLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    FPrinter->setCopyCount(WasCopies);
}

bool TSystemPrinters::Landscape() const
{
    return FPrinter->pageLayout().orientation() == QPageLayout::Landscape;
}

void TSystemPrinters::SetLandscape(bool Landscape)
{
    FPrinter->setPageOrientation(Landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

int TSystemPrinters::Copies() const
{
    return FPrinter->copyCount();
}

void TSystemPrinters::SetCopies(int Copies)
{
    FPrinter->setCopyCount(Copies);
}

bool TSystemPrinters::RunSetup(QWidget* Parent)
{
    QPageSetupDialog Dialog(FPrinter.get(), Parent);
    return Dialog.exec() == QDialog::Accepted;
}

bool TSystemPrinters::PrepareJob(QWidget* Parent)
{
    if (!PdfChosen())
        return true;
    // Offers the last chosen file again, or the home folder the first time.
    const QString Start = FPrinter->outputFileName().isEmpty() ? QDir::homePath() : FPrinter->outputFileName();
    const QString Name = QFileDialog::getSaveFileName(Parent, LangText(tx::PrintSavePdfAs), Start, QStringLiteral("PDF (*.pdf)"));
    if (Name.isEmpty())
        return false;
    // Appends .pdf unless the name already ends with it in any letter case, e.g. "scan" becomes
    // "scan.pdf".
    FPrinter->setOutputFileName(Name.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive) ? Name : Name + QStringLiteral(".pdf"));
    return true;
}

TPrintPage TSystemPrinters::Page() const
{
    const int Dpi = FPrinter->resolution();
    const QPageLayout Layout = FPrinter->pageLayout();
    // The page in device pixels at the printer's resolution: the full paper size and the top-left
    // of its printable area.
    return {Dpi, Layout.fullRectPixels(Dpi).size(), Layout.paintRectPixels(Dpi).topLeft()};
}

void TSystemPrinters::BeginDocument()
{
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(FPrinter.get())) {
        // A painter that failed to begin is not kept, so Abort finds none to end.
        FPainter.reset();
        throw EInOutError(QStringLiteral("the printer \"%1\" cannot start a document").arg(FPrinter->printerName()).toStdString());
    }
}

void TSystemPrinters::NewPage()
{
    if (!FPrinter->newPage())
        throw EInOutError("the printer refused a new page");
}

void TSystemPrinters::DrawImage(const QRect& Target, const QImage& Image)
{
    FPainter->setRenderHint(QPainter::SmoothPixmapTransform);
    FPainter->drawImage(Target, Image);
}

void TSystemPrinters::EndDocument()
{
    const bool Ok = FPainter->end();
    // The painter is dropped before any throw, so no job stays open after a failure.
    FPainter.reset();
    if (!Ok || FPrinter->printerState() == QPrinter::Error)
        throw EInOutError("the printer reported an error");
}

void TSystemPrinters::Abort()
{
    // Only a job that has begun is cancelled: the printer is aborted first, then the painter is
    // ended.
    if (FPainter && FPainter->isActive()) {
        FPrinter->abort();
        FPainter->end();
    }
    FPainter.reset();
}
