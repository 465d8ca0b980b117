/*
 * Runs the ocr and redact commands. Both read the words after their files with ParseOptions into a
 * TTextOptions, which starts from the system language's text language and the solid style. ocr
 * reads a picture file and prints the recognised text, either as plain text or as one word a line
 * with its box. redact opens a picture with its document, finds secrets in the text read from its
 * sources, covers them and saves, then lists each covered box with its text masked. RunTextCommand
 * turns a missing text-data exception from either command into a failure line.
 */
#include "cli/TextCommands.h"

#include "cli/CommandOutput.h"
#include "cli/OpenedPicture.h"
#include "cli/PictureRefusal.h"
#include "common/KaErrors.h"
#include "raster/KaImageFiles.h"
#include "text/DocumentSecrets.h"
#include "text/TextRecognition.h"

#include <QtCore/QLocale>

using namespace Qt::StringLiterals;

namespace {

using cli::Fail;
using cli::UsageCode;

int Usage(QTextStream& err)
{
    err << "usage: quillet-cli ocr PICTURE [--rect X Y W H] [--lang en|zh|en+zh] [--boxes]\n"
           "       quillet-cli redact IN OUT [--kinds email,phone,card,ip,digits,token] [--words W,...]\n"
           "                          [--style solid|mosaic] [--lang en|zh|en+zh]\n";
    return UsageCode;
}

// The options after the files; a bad one gives an error line.
struct TTextOptions {
    std::optional<QRect> Rect;
    // A Chinese system locale gets the Chinese default; any other locale gets the other default.
    ka::TTextLanguage Language = ka::DefaultTextLanguage(QLocale::system().language() == QLocale::Chinese);
    bool Boxes = false;
    ka::TSecretSearch Search;
    ka::TRedactStyle Style = ka::TRedactStyle::Solid;
};

// Reads options from From onward and returns the first error text, or an empty string when all of
// them are good. An option of the other command counts as unknown.
QString ParseOptions(const QStringList& Args, qsizetype From, bool ForRedact, TTextOptions& Options)
{
    for (qsizetype i = From; i < Args.size(); ++i) {
        const QString& Name = Args[i];
        // Value(n) gives the word n places on, or an empty string past the end, so an option that
        // lacks its value never reads outside Args.
        const auto Value = [&](qsizetype Offset = 1) { return i + Offset < Args.size() ? Args[i + Offset] : QString(); };
        if (Name == u"--lang") {
            const auto Language = ka::ParseTextLanguage(Value());
            if (!Language)
                return u"--lang takes en, zh or en+zh"_s;
            Options.Language = *Language;
            ++i;
        } else if (!ForRedact && Name == u"--boxes") {
            Options.Boxes = true;
        } else if (!ForRedact && Name == u"--rect") {
            int Numbers[4];
            // Each of the four words after --rect must parse, so "--rect 10 20 30" fails because
            // the fourth is empty.
            for (int k = 0; k < 4; ++k) {
                bool Ok = false;
                Numbers[k] = Value(k + 1).toInt(&Ok);
                if (!Ok)
                    return u"--rect takes four whole numbers: X Y WIDTH HEIGHT"_s;
            }
            if (Numbers[2] <= 0 || Numbers[3] <= 0)
                return u"--rect needs a positive width and height"_s;
            Options.Rect = QRect(Numbers[0], Numbers[1], Numbers[2], Numbers[3]);
            // Skips the four values; the loop's own step then moves past the option.
            i += 4;
        } else if (ForRedact && Name == u"--kinds") {
            // Naming kinds replaces the whole set with Word plus the named kinds, so words given
            // with --words are still searched for.
            Options.Search.Kinds = 1u << int(ka::TSecretKind::Word);
            for (const QString& Kind : Value().split(u',', Qt::SkipEmptyParts)) {
                const auto Parsed = ka::ParseSecretKind(Kind.trimmed());
                // "word" is refused as a kind, because words come only from --words.
                if (!Parsed || *Parsed == ka::TSecretKind::Word)
                    return u"unknown kind \"%1\": the kinds are email, phone, card, ip, digits and token"_s.arg(Kind);
                Options.Search.Kinds |= 1u << int(*Parsed);
            }
            ++i;
        } else if (ForRedact && Name == u"--words") {
            // Empty pieces are dropped, so "a,,b" gives two words; a later --words replaces an
            // earlier one.
            Options.Search.Words = Value().split(u',', Qt::SkipEmptyParts);
            ++i;
        } else if (ForRedact && Name == u"--style") {
            if (Value() == u"solid")
                Options.Style = ka::TRedactStyle::Solid;
            else if (Value() == u"mosaic")
                Options.Style = ka::TRedactStyle::Mosaic;
            else
                return u"--style takes solid or mosaic"_s;
            ++i;
        } else {
            return u"unknown option \"%1\""_s.arg(Name);
        }
    }
    return {};
}

QString BoxText(const QRect& Box)
{
    return u"%1\t%2\t%3\t%4"_s.arg(Box.x()).arg(Box.y()).arg(Box.width()).arg(Box.height());
}

int Ocr(const QStringList& Args, QTextStream& out, QTextStream& err)
{
    if (Args.isEmpty())
        return Usage(err);
    TTextOptions Options;
    if (const QString Error = ParseOptions(Args, 1, false, Options); !Error.isEmpty())
        return Fail(err, Error, UsageCode);
    const TLoadedImage Loaded = ka::ReadImageFile(Args[0]);
    if (Loaded.Status != TImageLoadStatus::lsOk)
        return Fail(err, cli::PictureRefusal(Args[0], Loaded));
    // Without --rect the whole picture is read; a rectangle that lies only partly inside the
    // picture is still accepted.
    const QRect Region = Options.Rect.value_or(Loaded.Bitmap.BoundsRect());
    if (!Region.intersects(Loaded.Bitmap.BoundsRect()))
        return Fail(err, u"the rectangle lies outside the picture (%1 x %2)"_s.arg(Loaded.Bitmap.Width())
                             .arg(Loaded.Bitmap.Height()),
                    UsageCode);
    const ka::TReadText Read = ka::RecognizeText(Loaded.Bitmap, Region, Options.Language);
    if (!Options.Boxes) {
        // Empty text prints nothing, not even a blank line.
        if (const QString Text = Read.Text(); !Text.isEmpty())
            out << Text << '\n';
        return 0;
    }
    // One word a line: line number, box, confidence, word.
    for (std::size_t Line = 0; Line < Read.Lines.size(); ++Line)
        for (const ka::TTextWord& Word : Read.Lines[Line].Words)
            out << Line + 1 << '\t' << BoxText(Word.Box) << '\t' << int(Word.Confidence) << '\t' << Word.Text << '\n';
    return 0;
}

int Redact(const QStringList& Args, QTextStream& out, QTextStream& err)
{
    if (Args.size() < 2)
        return Usage(err);
    const QString &In = Args[0], &Out = Args[1];
    TTextOptions Options;
    if (const QString Error = ParseOptions(Args, 2, true, Options); !Error.isEmpty())
        return Fail(err, Error, UsageCode);
    // The output format is checked before the input is opened, so a wrong name costs no reading.
    if (!ka::IsWritableFormat(ka::ImageFormatOf(Out)))
        return Fail(err, u"unknown output format \"%1\": the name must end in .bmp, .png, .jpg or .gif"_s.arg(Out),
                    UsageCode);
    cli::TOpenedPicture Opened;
    if (const QString Error = cli::OpenPicture(In, Opened); !Error.isEmpty())
        return Fail(err, Error);
    TImageDraw& Doc = *Opened.Doc;
    const std::vector<ka::TDocumentSecret> Secrets =
        ka::FindDocumentSecrets(ka::ReadTextSources(ka::TextSources(Doc), Options.Language), Options.Search);
    ka::RedactSecrets(Doc, Secrets, {Options.Style, 0xFF000000u, ka::MinRedactBlock});
    // The redacted picture, with its document only when it came with one.
    Doc.SetNotSaveDataFile(!Opened.HasDocument);
    try {
        Doc.SaveAs(Out);
    } catch (const EInOutError& e) {
        return Fail(err, QString::fromUtf8(e.what()));
    }
    // The boxes are listed only after the save succeeded; a failed save prints none.
    for (const ka::TDocumentSecret& Secret : Secrets)
        out << ka::SecretKindName(Secret.Found.Kind) << '\t' << BoxText(Secret.Shown) << '\t'
            << ka::MaskSecret(Secret.Found.Text) << '\n';
    return 0;
}

} // namespace

int RunTextCommand(const QString& Command, const QStringList& Args, QTextStream& out, QTextStream& err)
{
    try {
        // Any command other than "ocr" runs redact; main calls this only for these two.
        return Command == u"ocr" ? Ocr(Args, out, err) : Redact(Args, out, err);
    } catch (const ka::ETextDataMissing& e) {
        return Fail(err, QString::fromUtf8(e.what()));
    }
}
