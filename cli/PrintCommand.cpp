/*
 * Runs the print command. It parses the picture and PDF names and the slice and margin options,
 * then composes the picture with its objects. The result is printed onto A4 portrait pages of a
 * PDF target at PdfDpi dots per inch, through the editor's print settings and layout computation.
 * A layout error ends the run, and so does a write error; on success the page count goes to out.
 */
#include "cli/PrintCommand.h"

#include "cli/CommandOutput.h"
#include "cli/DocumentCommands.h"

#include "common/KaErrors.h"
#include "print/PdfPrintTarget.h"
#include "print/PrintJob.h"
#include "raster/Bitmap32.h"

#include <cmath>

using namespace Qt::StringLiterals;

namespace {

using cli::Fail;
using cli::UsageCode;

constexpr int PdfDpi = 300;

int PrintUsage(QTextStream& err)
{
    err << "usage: quillet-cli print PICTURE OUT.pdf [--slices N] [--margins MM]\n";
    return UsageCode;
}

} // namespace

int RunPrintCommand(const QStringList& Args, QTextStream& out, QTextStream& err)
{
    QStringList Files;
    int Slices = 0;
    std::optional<double> MarginMm;
    for (int i = 0; i < Args.size(); ++i) {
        const QString& A = Args[i];
        // Both options take the next word as their value; when it is missing, the run stops with
        // the usage text instead of reading past the end.
        if (A == u"--slices" || A == u"--margins") {
            if (i + 1 >= Args.size())
                return PrintUsage(err);
            bool Ok = false;
            const QString& V = Args[++i];
            if (A == u"--slices") {
                Slices = V.toInt(&Ok);
                if (!Ok || Slices < 1 || Slices > 1000)
                    return Fail(err, u"--slices wants a whole number from 1 to 1000"_s, UsageCode);
            } else {
                MarginMm = V.toDouble(&Ok);
                if (!Ok || !std::isfinite(*MarginMm) || *MarginMm < 0)
                    return Fail(err, u"--margins wants a number of millimetres, 0 or more"_s, UsageCode);
            }
        } else if (A.startsWith(u"--")) {
            return PrintUsage(err);
        } else {
            Files << A;
        }
    }
    // Exactly one picture and one output are required; any other count of plain words gives the
    // usage text.
    if (Files.size() != 2)
        return PrintUsage(err);
    // The name is checked before the picture is composed, so a wrong name costs no work.
    if (!Files[1].endsWith(u".pdf"_s, Qt::CaseInsensitive))
        return Fail(err, u"the output \"%1\" must end in .pdf"_s.arg(Files[1]), UsageCode);

    TBitmap32 Picture;
    if (const QString Error = ComposePicture(Files[0], Picture); !Error.isEmpty())
        return Fail(err, Error);
    TPdfPrintTarget Pdf(Files[1], QPageSize(QPageSize::A4), QPageLayout::Portrait, PdfDpi);
    const QSize ImageSize(Picture.Width(), Picture.Height());
    TPrintSettings Settings;
    Settings.SizeMode = TPrintSizeMode::Original;
    if (MarginMm)
        Settings.MarginTopCm = Settings.MarginBottomCm = Settings.MarginLeftCm = Settings.MarginRightCm = *MarginMm / 10;
    // With slices, the height is solved so the picture fits in at most that many pages, and the
    // width keeps the picture's shape: with a height of 20 cm, an 800 x 400 picture gets 20 * 800
    // / 400 = 40 cm.
    if (Slices > 0) {
        Settings.SizeMode = TPrintSizeMode::Custom;
        Settings.CustomHeightCm = HeightCmForSlices(ImageSize, Pdf.Page(), Settings, Slices);
        Settings.CustomWidthCm = Settings.CustomHeightCm * ImageSize.width() / ImageSize.height();
    }
    const TPrintLayout Layout = ComputePrintLayout(ImageSize, Pdf.Page(), Settings);
    if (!Layout.Error.isEmpty())
        return Fail(err, Layout.Error);
    try {
        PrintPicture(Pdf, Picture, Layout);
    } catch (const EInOutError& e) {
        return Fail(err, QString::fromUtf8(e.what()));
    }
    // Only a successful print writes to out; every failure goes to err.
    out << "pages " << Layout.PageCount() << '\n';
    return 0;
}
