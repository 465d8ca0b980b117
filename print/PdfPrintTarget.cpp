/*
 * Draws pages through a QPainter on a QPdfWriter whose device is a staged file. BeginDocument
 * builds these three in that order. EndDocument ends painting, commits the file, then drops all
 * three. Abort, which the destructor also runs, drops them without committing. NewPage and
 * DrawImage use the writer and painter, so they need BeginDocument first.
 */
#include "print/PdfPrintTarget.h"

#include "common/KaErrors.h"
#include "common/KaStagedFile.h"

#include <QtGui/QPainter>
#include <QtGui/QPdfWriter>

TPdfPrintTarget::TPdfPrintTarget(const QString& FileName, const QPageSize& Size, QPageLayout::Orientation Orientation,
                                 int Dpi)
    : FFileName(FileName), FLayout(Size, Orientation, QMarginsF()), FDpi(Dpi)
{
}

TPdfPrintTarget::~TPdfPrintTarget()
{
    Abort();
}

TPrintPage TPdfPrintTarget::Page() const
{
    // The printable offset is zero and the page size is the full sheet, since the layout has no
    // margins.
    return {FDpi, FLayout.fullRectPixels(FDpi).size(), QPoint(0, 0)};
}

void TPdfPrintTarget::BeginDocument()
{
    FFile = std::make_unique<ka::TStagedFile>(FFileName, ka::TWriteTarget::wtUserFile);
    FWriter = std::make_unique<QPdfWriter>(&FFile->Device());
    FWriter->setResolution(FDpi);
    FWriter->setPageLayout(FLayout);
    FPainter = std::make_unique<QPainter>();
    if (!FPainter->begin(FWriter.get()))
        throw EInOutError(QStringLiteral("\"%1\": the PDF could not be started").arg(FFileName).toStdString());
}

void TPdfPrintTarget::NewPage()
{
    if (!FWriter->newPage())
        throw EInOutError(QStringLiteral("\"%1\": no new page").arg(FFileName).toStdString());
}

void TPdfPrintTarget::DrawImage(const QRect& Target, const QImage& Image)
{
    FPainter->setRenderHint(QPainter::SmoothPixmapTransform);
    FPainter->drawImage(Target, Image);
}

void TPdfPrintTarget::EndDocument()
{
    // The painter is ended before Commit so the PDF is finished on the device before the file is
    // committed; the objects are then reset painter first, which is the reverse of the order they
    // were built.
    FPainter->end();
    FFile->Commit();
    FPainter.reset();
    FWriter.reset();
    FFile.reset();
}

void TPdfPrintTarget::Abort()
{
    // There is no Commit here. After EndDocument all three pointers are already null, so the
    // destructor's call to Abort does nothing.
    if (FPainter && FPainter->isActive())
        FPainter->end();
    FPainter.reset();
    FWriter.reset();
    FFile.reset();
}
