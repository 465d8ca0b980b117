#pragma once
// The printers the print dialog offers and the one chosen, with the
// settings that belong to the printer (orientation, copies). The system's
// printers and a PDF file stand behind it; tests use a fake.

#include "print/PrintTarget.h"

#include <QtCore/QStringList>

class QWidget;

class TPrinterChoice : public TPrintTarget {
public:
    virtual QStringList PrinterNames() const = 0;
    virtual int PrinterIndex() const = 0;
    virtual void SetPrinterIndex(int Index) = 0;
    virtual bool Landscape() const = 0;
    virtual void SetLandscape(bool Landscape) = 0;
    virtual int Copies() const = 0;
    virtual void SetCopies(int Copies) = 0;
    // The platform's setup dialog for the chosen printer; true when confirmed.
    virtual bool RunSetup(QWidget* Parent) = 0;
    // Asks what the chosen printer needs before a job (a PDF its file name);
    // false when the user cancelled.
    virtual bool PrepareJob(QWidget* Parent) = 0;
};
