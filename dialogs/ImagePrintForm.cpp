/*
 * A dialog that prints one bitmap: printer, size, orientation, position, margins and copies beside
 * a page preview. Each change recomputes the layout with ComputePrintLayout and redraws the
 * preview. The position, size and fit choices go at once into cells 0, 1 and 2 of the
 * configuration table's fifth row; the margins are stored when the dialog closes. FLoaded keeps
 * handlers quiet while the constructor fills the controls, and FPending keeps programmatic updates
 * from feeding back. FPrinting turns OK into an abort button during a job.
 */
#include "dialogs/ImagePrintForm.h"

#include "dialogs/KaDialogs.h"
#include "dialogs/PrintSettingsCells.h"
#include "dialogs/PrintTexts.h"
#include "dialogs/PrinterChoice.h"

#include "settings/ErrorText.h"
#include "settings/Global.h"
#include "print/PrintJob.h"
#include "print/PrintPreview.h"

#include <QtGui/QCloseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QComboBox>
#include <QtWidgets/QDoubleSpinBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QToolButton>

namespace {

// The page preview is scaled into this box, and the shadow sits ShadowOffset pixels lower and to
// the right.
const QSize PreviewBox(263, 373);
constexpr int ShadowOffset = 5;

TRow* PrintRow()
{
    // Item 4 is the fifth row. Without a table, or with four rows or fewer, nothing is read or
    // stored.
    return ConfigDT && ConfigDT->ItemCount() > 4 ? ConfigDT->Items(4) : nullptr;
}

void StoreCell(int Cell, int Value)
{
    if (TRow* Row = PrintRow()) {
        // The row is padded with empty cells until Cell exists: a row of one item gets two more
        // before cell 2 is set.
        while (Row->ItemCount() <= Cell)
            Row->AddItem(QString());
        Row->Items(Cell).SetValue(Value);
    }
}

QDoubleSpinBox* CentimetreEdit(QWidget* Parent)
{
    auto* Edit = new QDoubleSpinBox(Parent);
    // The 0.01 minimum keeps a margin or a custom size from being zero.
    Edit->setRange(0.01, 999);
    Edit->setSingleStep(0.01);
    Edit->setDecimals(2);
    return Edit;
}

double ScreenDpi()
{
    const QScreen* Screen = QGuiApplication::primaryScreen();
    // Without a primary screen, 96 dpi is assumed.
    return Screen ? Screen->logicalDotsPerInchX() : 96.0;
}

} // namespace

TfrmImagePrint::TfrmImagePrint(TBitmap32 Picture, std::unique_ptr<TPrinterChoice> Printer, QWidget* Parent)
    : QDialog(Parent), FBitmap(std::move(Picture)), FPrinter(std::move(Printer))
{
    setWindowTitle(LangText(tx::PrintTitle));
    CreateControls();
    // Without the print row, the TPrintSettings defaults are used.
    const TPrintSettings Stored = PrintRow() ? ReadPrintSettings(*PrintRow()) : TPrintSettings();
    FPosition = Stored.Position;
    seMarginTop->setValue(Stored.MarginTopCm);
    seMarginBottom->setValue(Stored.MarginBottomCm);
    seMarginLeft->setValue(Stored.MarginLeftCm);
    seMarginRight->setValue(Stored.MarginRightCm);
    FSizeRadios->button(int(Stored.SizeMode))->setChecked(true);
    FFitRadios->button(int(Stored.FitMode))->setChecked(true);
    ShowPrinterState();
    // The copy count comes from the printer, not the stored row.
    seCopies->setValue(FPrinter->Copies());
    UpdateSizeControls();
    UpdatePositionShapes();
    // The custom size starts as the picture's size on this screen.
    const double Dpi = ScreenDpi();
    // Pixels become centimetres: 960 pixels at 96 dpi is 10 inches, or 25.4 cm. FLoaded is still
    // false, so the ratio handler does not react yet.
    seCustomWidth->setValue(FBitmap.Width() / Dpi * 2.54);
    seCustomHeight->setValue(FBitmap.Height() / Dpi * 2.54);
    // From the pixels: the edits' two decimals would bend the proportions.
    FOriginalRatio = FBitmap.Height() > 0 ? double(FBitmap.Width()) / FBitmap.Height() : 1;
    SetPreviewPage();
    ShowPage(0);
    // Set last. The handlers triggered while the controls were filled returned early; only from
    // now on do they store cells, redraw and change the printer.
    FLoaded = true;
}

TfrmImagePrint::~TfrmImagePrint() = default;

void TfrmImagePrint::Guarded(const std::function<void()>& Action)
{
    try {
        // Only errors derived from std::exception are caught and shown. Anything else propagates.
        Action();
    } catch (const std::exception& e) {
        ka::ShowInfo(LangText(tx::PrintFailed) + u' ' + ErrorText(e));
    }
}

void TfrmImagePrint::CreateControls()
{
    auto* Grid = new QGridLayout(this);
    Grid->addWidget(CreatePrinterGroup(), 0, 0, 1, 2);
    Grid->addWidget(CreateSizeGroup(), 1, 0, 1, 2);
    Grid->addWidget(CreateOrientationGroup(), 2, 0);
    Grid->addWidget(CreatePositionGroup(), 2, 1);
    Grid->addWidget(CreateMarginGroup(), 3, 0);
    Grid->addWidget(CreateCopiesGroup(), 3, 1);
    Grid->addWidget(CreatePreview(), 0, 2, 4, 1);

    lblError = new QLabel(LangText(tx::PrintMarginsTooWide), this);
    lblError->setStyleSheet(QStringLiteral("color: #c00000"));
    lblError->setWordWrap(true);
    lblError->hide();
    lblMsg = new QLabel(LangText(tx::PrintBusy), this);
    lblMsg->hide();
    btnOk = new QPushButton(LangText(tx::PrintOk), this);
    btnOk->setToolTip(LangText(tx::PrintOk));
    btnOk->setDefault(true);
    btnCancel = new QPushButton(LangText(tx::PrintCancel), this);
    auto* Buttons = new QHBoxLayout;
    Buttons->addWidget(lblError, 1);
    Buttons->addWidget(lblMsg, 1);
    Buttons->addStretch();
    Buttons->addWidget(btnOk);
    Buttons->addWidget(btnCancel);
    Grid->addLayout(Buttons, 4, 0, 1, 3);
    // During a job, Print sees FPrinting and treats this same press as an abort request.
    connect(btnOk, &QPushButton::clicked, this, [this] { Guarded([this] { Print(); }); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

QWidget* TfrmImagePrint::CreatePrinterGroup()
{
    auto* Box = new QGroupBox(LangText(tx::PrintPrinter), this);
    auto* Row = new QHBoxLayout(Box);
    cbPrinter = new QComboBox(Box);
    cbPrinter->addItems(FPrinter->PrinterNames());
    auto* Setup = new QPushButton(LangText(tx::PrintPrinterSetup), Box);
    Row->addWidget(cbPrinter, 1);
    Row->addWidget(Setup);
    // ShowPrinterState sets FPending while it selects the printer's index, so that selection does
    // not call SetPrinterIndex again.
    connect(cbPrinter, &QComboBox::currentIndexChanged, this, [this](int Index) {
        if (!FLoaded || FPending)
            return;
        Guarded([&] {
            FPrinter->SetPrinterIndex(Index);
            PrinterChanged();
        });
    });
    connect(Setup, &QPushButton::clicked, this, [this] {
        Guarded([this] {
            // The controls and preview are refreshed only when the setup reports true.
            if (FPrinter->RunSetup(this))
                PrinterChanged();
        });
    });
    return Box;
}

QWidget* TfrmImagePrint::CreateSizeGroup()
{
    auto* Box = new QGroupBox(LangText(tx::PrintImageSize), this);
    auto* Grid = new QGridLayout(Box);
    FSizeRadios = new QButtonGroup(Box);
    FFitRadios = new QButtonGroup(Box);
    const auto Radio = [Box](QButtonGroup* Group, TTextId Text, int Tag) {
        auto* R = new QRadioButton(LangText(Text), Box);
        Group->addButton(R, Tag);
        return R;
    };
    Grid->addWidget(Radio(FSizeRadios, tx::PrintSizeOriginal, 0), 0, 0);
    Grid->addWidget(Radio(FSizeRadios, tx::PrintSizeAuto, 1), 1, 0);
    Grid->addWidget(Radio(FFitRadios, tx::PrintFitToPage, 0), 1, 1);
    Grid->addWidget(Radio(FFitRadios, tx::PrintFitToWidth, 1), 1, 2);
    Grid->addWidget(Radio(FFitRadios, tx::PrintFitToHeight, 2), 1, 3);
    Grid->addWidget(Radio(FSizeRadios, tx::PrintSizeCustom, 2), 2, 0);
    lblWidth = new QLabel(LangText(tx::PrintWidth), Box);
    lblHeight = new QLabel(LangText(tx::PrintHeight), Box);
    seCustomWidth = CentimetreEdit(Box);
    seCustomHeight = CentimetreEdit(Box);
    chkPreserveRatio = new QCheckBox(LangText(tx::PrintPreserveRatio), Box);
    chkPreserveRatio->setChecked(true);
    auto* Custom = new QHBoxLayout;
    Custom->addWidget(lblWidth);
    Custom->addWidget(seCustomWidth);
    Custom->addWidget(lblHeight);
    Custom->addWidget(seCustomHeight);
    Custom->addWidget(chkPreserveRatio);
    Grid->addLayout(Custom, 3, 0, 1, 4);
    // idClicked fires only on user clicks, so the constructor's setChecked stores nothing. The
    // size mode goes to cell 1, and the fit mode below goes to cell 2.
    connect(FSizeRadios, &QButtonGroup::idClicked, this, [this](int Tag) {
        Guarded([&] {
            UpdateSizeControls();
            StoreCell(1, Tag);
            if (FLoaded)
                ShowPage(0);
        });
    });
    connect(FFitRadios, &QButtonGroup::idClicked, this, [this](int Tag) {
        Guarded([&] {
            StoreCell(2, Tag);
            if (FLoaded)
                ShowPage(0);
        });
    });
    connect(seCustomWidth, &QDoubleSpinBox::valueChanged, this, [this] { CustomSizeChanged(true); });
    connect(seCustomHeight, &QDoubleSpinBox::valueChanged, this, [this] { CustomSizeChanged(false); });
    return Box;
}

QWidget* TfrmImagePrint::CreateOrientationGroup()
{
    auto* Box = new QGroupBox(LangText(tx::PrintOrientation), this);
    auto* Column = new QVBoxLayout(Box);
    rdoPortrait = new QRadioButton(LangText(tx::PrintPortrait), Box);
    rdoLandscape = new QRadioButton(LangText(tx::PrintLandscape), Box);
    Column->addWidget(rdoPortrait);
    Column->addWidget(rdoLandscape);
    // toggled fires on both checking and unchecking, so a click on Portrait arrives here with
    // Landscape false.
    connect(rdoLandscape, &QRadioButton::toggled, this, [this](bool Landscape) {
        if (!FLoaded || FPending)
            return;
        Guarded([&] {
            FPrinter->SetLandscape(Landscape);
            SetPreviewPage();
            ShowPage(0);
        });
    });
    return Box;
}

QWidget* TfrmImagePrint::CreatePositionGroup()
{
    auto* Box = new QGroupBox(LangText(tx::PrintPosition), this);
    auto* Grid = new QGridLayout(Box);
    Grid->setSpacing(4);
    // The nine squares form a 3 x 3 grid: Tag 5 is row 1, column 2. The tag is the position stored
    // in cell 0.
    for (int Tag = 0; Tag < 9; ++Tag) {
        auto* Square = new QToolButton(Box);
        Square->setFixedSize(18, 18);
        FPositionSquares[Tag] = Square;
        Grid->addWidget(Square, Tag / 3, Tag % 3);
        connect(Square, &QToolButton::clicked, this, [this, Tag] {
            Guarded([&] {
                FPosition = Tag;
                StoreCell(0, Tag);
                UpdatePositionShapes();
                DrawPrintPreview();
            });
        });
    }
    return Box;
}

QWidget* TfrmImagePrint::CreateMarginGroup()
{
    auto* Box = new QGroupBox(LangText(tx::PrintMargins), this);
    auto* Grid = new QGridLayout(Box);
    const auto Margin = [this, Box, Grid](TTextId Text, int Row, int Column) {
        QDoubleSpinBox* Edit = CentimetreEdit(Box);
        Grid->addWidget(new QLabel(LangText(Text), Box), Row, Column);
        Grid->addWidget(Edit, Row, Column + 1);
        // A margin change only redraws the preview. done stores the margins.
        connect(Edit, &QDoubleSpinBox::valueChanged, this, [this] {
            if (FLoaded)
                Guarded([this] { DrawPrintPreview(); });
        });
        return Edit;
    };
    seMarginTop = Margin(tx::PrintMarginTop, 0, 0);
    seMarginBottom = Margin(tx::PrintMarginBottom, 0, 2);
    seMarginLeft = Margin(tx::PrintMarginLeft, 1, 0);
    seMarginRight = Margin(tx::PrintMarginRight, 1, 2);
    return Box;
}

QWidget* TfrmImagePrint::CreateCopiesGroup()
{
    auto* Box = new QGroupBox(LangText(tx::PrintCopiesGroup), this);
    auto* Row = new QHBoxLayout(Box);
    seCopies = new QSpinBox(Box);
    seCopies->setRange(1, 999);
    Row->addWidget(new QLabel(LangText(tx::PrintCopies), Box));
    Row->addWidget(seCopies, 1);
    connect(seCopies, &QSpinBox::valueChanged, this, [this](int Copies) {
        if (FLoaded)
            Guarded([&] { FPrinter->SetCopies(Copies); });
    });
    return Box;
}

QWidget* TfrmImagePrint::CreatePreview()
{
    auto* Panel = new QWidget(this);
    auto* Column = new QVBoxLayout(Panel);
    auto* Area = new QWidget(Panel);
    Area->setFixedSize(PreviewBox + QSize(ShadowOffset, ShadowOffset));
    FShadow = new QWidget(Area);
    FShadow->setStyleSheet(QStringLiteral("background: #808080"));
    lblPreview = new QLabel(Area);
    Column->addWidget(Area);
    auto* Pages = new QHBoxLayout;
    sbPageLeft = new QToolButton(Panel);
    sbPageLeft->setArrowType(Qt::LeftArrow);
    sbPageRight = new QToolButton(Panel);
    sbPageRight->setArrowType(Qt::RightArrow);
    lblPageInfo = new QLabel(Panel);
    Pages->addStretch();
    Pages->addWidget(new QLabel(LangText(tx::PrintPages), Panel));
    Pages->addWidget(lblPageInfo);
    Pages->addWidget(sbPageLeft);
    Pages->addWidget(sbPageRight);
    Pages->addStretch();
    Column->addLayout(Pages);
    Column->addStretch();
    connect(sbPageLeft, &QToolButton::clicked, this, [this] { Guarded([this] { ShowPage(FPageIndex - 1); }); });
    connect(sbPageRight, &QToolButton::clicked, this, [this] { Guarded([this] { ShowPage(FPageIndex + 1); }); });
    return Panel;
}

TPrintSettings TfrmImagePrint::Settings() const
{
    TPrintSettings S;
    S.Position = FPosition;
    // checkedId is -1 when no button is checked, and max turns that into mode 0.
    S.SizeMode = TPrintSizeMode(std::max(0, FSizeRadios->checkedId()));
    S.FitMode = TPrintFitMode(std::max(0, FFitRadios->checkedId()));
    S.MarginTopCm = seMarginTop->value();
    S.MarginBottomCm = seMarginBottom->value();
    S.MarginLeftCm = seMarginLeft->value();
    S.MarginRightCm = seMarginRight->value();
    S.CustomWidthCm = seCustomWidth->value();
    S.CustomHeightCm = seCustomHeight->value();
    S.ScreenDpi = ScreenDpi();
    return S;
}

void TfrmImagePrint::SetPreviewPage()
{
    FPage = FPrinter->Page();
    const QSize Size = PreviewPageSize(FPage, PreviewBox);
    // The page is centred in the box: a page 200 pixels wide starts at x 31, since (263 - 200) / 2
    // = 31.
    const QPoint At((PreviewBox.width() - Size.width()) / 2, (PreviewBox.height() - Size.height()) / 2);
    lblPreview->setGeometry(QRect(At, Size));
    FShadow->setGeometry(QRect(At + QPoint(ShadowOffset, ShadowOffset), Size));
}

void TfrmImagePrint::ShowPage(int Index)
{
    FPageIndex = Index;
    DrawPrintPreview();
}

void TfrmImagePrint::DrawPrintPreview()
{
    FLayout = ComputePrintLayout(QSize(FBitmap.Width(), FBitmap.Height()), FPage, Settings());
    const bool Refused = !FLayout.Error.isEmpty();
    lblError->setVisible(Refused);
    // During a job, OK stays enabled as the abort button even if the layout is refused.
    btnOk->setEnabled(!Refused || FPrinting);
    // The layout can choose a different position square than FPosition. The one it chose is stored
    // and highlighted, so the grid matches the preview.
    if (!Refused && FLayout.Position != FPosition) {
        FPosition = FLayout.Position;
        StoreCell(0, FPosition);
        UpdatePositionShapes();
    }
    // The lower rows of the grid only where the picture fits one page.
    for (int Tag = 3; Tag < 9; ++Tag)
        FPositionSquares[Tag]->setVisible(FLayout.PageCount() <= 1);
    // The page index is kept within the layout's pages. With no pages it is 0, the info reads 0/0,
    // and both arrows are disabled.
    FPageIndex = std::clamp(FPageIndex, 0, std::max(0, FLayout.PageCount() - 1));
    lblPreview->setPixmap(QPixmap::fromImage(
        ::DrawPrintPreview(FBitmap, FPage, FLayout, FPageIndex, lblPreview->size())));
    lblPageInfo->setText(QStringLiteral("%1/%2").arg(FLayout.PageCount() ? FPageIndex + 1 : 0).arg(FLayout.PageCount()));
    sbPageLeft->setEnabled(FPageIndex > 0);
    sbPageRight->setEnabled(FPageIndex < FLayout.PageCount() - 1);
}

void TfrmImagePrint::UpdatePositionShapes()
{
    for (int Tag = 0; Tag < 9; ++Tag)
        FPositionSquares[Tag]->setStyleSheet(
            Tag == FPosition ? QStringLiteral("QToolButton { background: aqua; border: 1px solid gray }")
                             : QStringLiteral("QToolButton { background: white; border: 1px solid gray }"
                                              " QToolButton:hover { background: yellow }"));
}

void TfrmImagePrint::UpdateSizeControls()
{
    const int Mode = FSizeRadios->checkedId();
    for (QAbstractButton* Fit : FFitRadios->buttons())
        Fit->setEnabled(Mode == int(TPrintSizeMode::Automatic));
    const bool Custom = Mode == int(TPrintSizeMode::Custom);
    for (QWidget* W : {static_cast<QWidget*>(seCustomWidth), static_cast<QWidget*>(seCustomHeight),
                       static_cast<QWidget*>(chkPreserveRatio), static_cast<QWidget*>(lblWidth),
                       static_cast<QWidget*>(lblHeight)})
        W->setEnabled(Custom);
}

void TfrmImagePrint::ShowPrinterState()
{
    // While the controls are synced to the printer, FPending stops their change handlers from
    // writing back to it.
    FPending = true;
    cbPrinter->setCurrentIndex(FPrinter->PrinterIndex());
    (FPrinter->Landscape() ? rdoLandscape : rdoPortrait)->setChecked(true);
    FPending = false;
}

void TfrmImagePrint::PrinterChanged()
{
    ShowPrinterState();
    SetPreviewPage();
    ShowPage(0);
}

void TfrmImagePrint::CustomSizeChanged(bool WidthChanged)
{
    if (!FLoaded || FPending)
        return;
    Guarded([&] {
        // The ratio comes from pixels: for a 400 x 200 picture, a width of 10 cm sets the height
        // to 5 cm. FPending stops the height edit's handler from then recomputing the width.
        if (chkPreserveRatio->isChecked() && FOriginalRatio > 0) {
            FPending = true;
            if (WidthChanged)
                seCustomHeight->setValue(seCustomWidth->value() / FOriginalRatio);
            else
                seCustomWidth->setValue(seCustomHeight->value() * FOriginalRatio);
            FPending = false;
        }
        ShowPage(0);
    });
}

void TfrmImagePrint::Print()
{
    // A second OK press during a job only sets the abort flag, which the progress callback reads
    // on its next page.
    if (FPrinting) {
        FAbortAsked = true;
        return;
    }
    DrawPrintPreview();
    // The preview is redrawn first so FLayout matches the controls. A refused layout or a declined
    // PrepareJob prints nothing.
    if (!FLayout.Error.isEmpty() || !FPrinter->PrepareJob(this))
        return;
    FPrinting = true;
    FAbortAsked = false;
    btnCancel->hide();
    // During the job, OK shows Cancel's text. Its tooltip still holds OK's text, and Idle restores
    // that.
    btnOk->setText(btnCancel->text());
    lblMsg->setText(LangText(tx::PrintBusy));
    lblMsg->show();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto Idle = [this] {
        QApplication::restoreOverrideCursor();
        lblMsg->hide();
        btnCancel->show();
        btnOk->setText(btnOk->toolTip());
        FPrinting = false;
    };
    try {
        // processEvents lets the abort press and repaints through between pages. The callback
        // returns false once an abort was asked.
        PrintPicture(*FPrinter, FBitmap, FLayout, [this](int Page, int Count) {
            lblMsg->setText(LangText(tx::PrintPageOf) + QStringLiteral("     %1 / %2").arg(Page + 1).arg(Count));
            QCoreApplication::processEvents();
            return !FAbortAsked;
        });
    } catch (...) {
        // On any exception the dialog is restored before the error is rethrown to Guarded.
        Idle();
        throw;
    }
    Idle();
}

void TfrmImagePrint::done(int Result)
{
    // accept, reject and Escape all pass through done, so nothing closes the dialog during a job.
    // Otherwise the margins are stored first.
    if (FPrinting)
        return;
    // The margins are kept however the dialog closes.
    if (TRow* Row = PrintRow())
        StorePrintMargins(*Row, Settings());
    QDialog::done(Result);
}

void TfrmImagePrint::closeEvent(QCloseEvent* Event)
{
    // Closing the window is also ignored while printing.
    if (FPrinting)
        Event->ignore();
    else
        QDialog::closeEvent(Event);
}
