#pragma once
// The print dialog: printer, orientation and copies, the printed size, the
// position on the page and the margins, with a preview of each page. The
// layout and the job itself are the print folder's; this window only
// gathers the choices and shows the result.

#include "print/PrintLayout.h"

#include "raster/Bitmap32.h"

#include <QtWidgets/QDialog>

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QToolButton;
class TPrinterChoice;

class TfrmImagePrint : public QDialog {
    Q_OBJECT
public:
    // Picture: the composed picture, as printed (transparency prints as paper).
    TfrmImagePrint(TBitmap32 Picture, std::unique_ptr<TPrinterChoice> Printer, QWidget* Parent = nullptr);
    ~TfrmImagePrint() override;

    // While a job runs the dialog stays open: its print button cancels it.
    void done(int Result) override;

    const TPrintLayout& Layout() const { return FLayout; }
    int PageIndex() const { return FPageIndex; }
    bool Printing() const { return FPrinting; }

    // The controls, for tests.
    QDoubleSpinBox* seCustomWidth = nullptr;
    QDoubleSpinBox* seCustomHeight = nullptr;
    QCheckBox* chkPreserveRatio = nullptr;
    QDoubleSpinBox* seMarginTop = nullptr;
    QDoubleSpinBox* seMarginBottom = nullptr;
    QDoubleSpinBox* seMarginLeft = nullptr;
    QDoubleSpinBox* seMarginRight = nullptr;
    QButtonGroup* FSizeRadios = nullptr;
    QButtonGroup* FFitRadios = nullptr;
    QToolButton* FPositionSquares[9] = {};
    QPushButton* btnOk = nullptr;
    QPushButton* btnCancel = nullptr;
    QLabel* lblPreview = nullptr;
    QLabel* lblMsg = nullptr;

protected:
    void closeEvent(QCloseEvent* Event) override;

private:
    void CreateControls();
    QWidget* CreatePrinterGroup();
    QWidget* CreateSizeGroup();
    QWidget* CreateOrientationGroup();
    QWidget* CreatePositionGroup();
    QWidget* CreateMarginGroup();
    QWidget* CreateCopiesGroup();
    QWidget* CreatePreview();
    void Guarded(const std::function<void()>& Action);

    TPrintSettings Settings() const;
    void SetPreviewPage();
    void DrawPrintPreview();
    void ShowPage(int Index);
    void UpdatePositionShapes();
    void UpdateSizeControls();
    void PrinterChanged();
    void CustomSizeChanged(bool WidthChanged);
    void Print();
    void ShowPrinterState();

    TBitmap32 FBitmap;
    std::unique_ptr<TPrinterChoice> FPrinter;
    TPrintPage FPage;
    TPrintLayout FLayout;
    int FPosition = 0;
    double FOriginalRatio = 1;
    int FPageIndex = 0;
    bool FLoaded = false;
    bool FPending = false;
    bool FPrinting = false;
    bool FAbortAsked = false;

    QComboBox* cbPrinter = nullptr;
    QRadioButton* rdoPortrait = nullptr;
    QRadioButton* rdoLandscape = nullptr;
    QSpinBox* seCopies = nullptr;
    QLabel* lblWidth = nullptr;
    QLabel* lblHeight = nullptr;
    QLabel* lblPageInfo = nullptr;
    QLabel* lblError = nullptr;
    QToolButton* sbPageLeft = nullptr;
    QToolButton* sbPageRight = nullptr;
    QWidget* FShadow = nullptr;
};
