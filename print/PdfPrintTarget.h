#pragma once
// Prints into a PDF file: one page size for the whole document, the full
// sheet printable. The file appears only when the document ends complete;
// an aborted or failed job leaves an earlier file of that name as it was.
// The file is the user's: a link is followed only to a regular file.

#include "print/PrintTarget.h"

#include <QtGui/QPageLayout>
#include <QtGui/QPageSize>

#include <memory>

namespace ka {
class TStagedFile;
}

class QPainter;
class QPdfWriter;

class TPdfPrintTarget : public TPrintTarget {
public:
    TPdfPrintTarget(const QString& FileName, const QPageSize& Size, QPageLayout::Orientation Orientation, int Dpi);
    ~TPdfPrintTarget() override;

    TPrintPage Page() const override;
    void BeginDocument() override;
    void NewPage() override;
    void DrawImage(const QRect& Target, const QImage& Image) override;
    void EndDocument() override;
    void Abort() override;

private:
    QString FFileName;
    QPageLayout FLayout;
    int FDpi;
    std::unique_ptr<ka::TStagedFile> FFile;
    std::unique_ptr<QPdfWriter> FWriter;
    std::unique_ptr<QPainter> FPainter;
};
