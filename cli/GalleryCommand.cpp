/*
 * Runs the gallery verbs add, list, export and restore. RunGalleryCommand parses the words into a
 * TGalleryArgs and checks that the verb and its operands fit together. It then takes the folder
 * from --gallery, or else from the editor's shared settings. Restore works on that folder's backup
 * files directly, while the other verbs build a TGalleryCatalog on the folder and pass it to Add,
 * List or Export. Results go to out as tab-separated lines and failures go to err; a thrown
 * std::exception also becomes a failure.
 */
#include "cli/GalleryCommand.h"

#include "settings/Global.h"
#include "cli/CommandOutput.h"
#include "cli/PictureRefusal.h"
#include "gallery/GalleryBackup.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryTexts.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

// Category is set whenever --category appears, even with an empty value, so callers test the
// optional itself.
struct TGalleryArgs {
    QString Verb;
    QStringList Operands;
    std::optional<QString> Category;
    QString Folder;
};

// Returns nullopt only when --category or --gallery is the last word; a repeated option keeps its
// last value. Example: add a.png --category Trees b.png gives Operands a.png and b.png.
std::optional<TGalleryArgs> ParseArgs(const QStringList& args)
{
    TGalleryArgs parsed;
    parsed.Verb = args.value(0);
    for (int i = 1; i < args.size(); ++i) {
        if (args[i] == u"--category" || args[i] == u"--gallery") {
            if (i + 1 >= args.size())
                return std::nullopt;
            if (args[i] == u"--category")
                parsed.Category = args[i + 1];
            else
                parsed.Folder = args[i + 1];
            ++i;
        } else {
            parsed.Operands << args[i];
        }
    }
    return parsed;
}

// The folder the editor's gallery uses, as the shared table keeps it.
QString ConfiguredFolder()
{
    // Globals are set up before the cell holding the gallery folder is read; an empty result means
    // no folder is configured.
    InitGlobals(u"QuilletFre"_s, QString());
    return GetShareCell(AppKey, ShareCellGallery);
}

// A name that is not found writes the failure to err and returns the negative id, which callers
// turn into FailureCode.
int CategoryOf(const TGalleryCatalog& Catalog, const TGalleryArgs& Args, QTextStream& err)
{
    if (!Args.Category)
        return Catalog.CurrentCategory();
    const int id = Catalog.FindCategory(*Args.Category);
    if (id < 0)
        cli::Fail(err, u"the gallery has no category \"%1\""_s.arg(*Args.Category));
    return id;
}

// A refused file does not stop the loop; the result is the code of the last refusal, or 0 when
// every file was stored.
int Add(TGalleryCatalog& Catalog, const TGalleryArgs& Args, QTextStream& out, QTextStream& err)
{
    const int id = CategoryOf(Catalog, Args, err);
    if (id < 0)
        return cli::FailureCode;
    int code = 0;
    // Each line goes out as soon as its picture is stored, so that a script
    // reading along knows what was added even when a later file fails.
    for (const QString& file : Args.Operands) {
        const TAddedPicture added = Catalog.AddPicture(file, id);
        if (added.FileNumber > 0)
            out << added.FileNumber << '\t' << added.StoredFile << Qt::endl;
        else
            code = cli::Fail(err, cli::PictureRefusal(file, added.Refusal));
        err.flush();
    }
    return code;
}

// Without --category this prints one line per tree node: id, picture count and path joined by " >>
// ". With it, one line per picture: number, stored name, size such as 640x480, byte size and name.
int List(TGalleryCatalog& Catalog, const TGalleryArgs& Args, QTextStream& out, QTextStream& err)
{
    if (!Args.Category) {
        for (const TCategoryNode& node : Catalog.Tree())
            out << node.Id << '\t' << Catalog.Items(node.Id).ItemCount() << '\t'
                << Catalog.CategoryPath(node.Id, u" >> "_s) << '\n';
        return 0;
    }
    const int id = CategoryOf(Catalog, Args, err);
    if (id < 0)
        return cli::FailureCode;
    const TDataTable& items = Catalog.Items(id);
    for (int i = 0; i < items.ItemCount(); ++i) {
        const TRow& row = *items.Items(i);
        out << CellNumber(row, ItemNumber) << '\t' << CellText(row, ItemStoredName) << '\t'
            << CellNumber(row, ItemWidth) << 'x' << CellNumber(row, ItemHeight) << '\t' << CellNumber(row, ItemSize)
            << '\t' << CellText(row, ItemName) << '\n';
    }
    return 0;
}

// The first operand must be a positive integer, so 0, -3 or 12a are usage errors.
int Export(TGalleryCatalog& Catalog, const TGalleryArgs& Args, QTextStream& out, QTextStream& err)
{
    bool isNumber = false;
    const int n = Args.Operands[0].toInt(&isNumber);
    if (!isNumber || n <= 0)
        return cli::Fail(err, u"\"%1\" is not a picture number"_s.arg(Args.Operands[0]), cli::UsageCode);
    out << Catalog.ExportPicture(n, Args.Operands[1]) << '\n';
    return 0;
}

// restore --list: one line per kept backup, newest first; restore DATE (or
// no operand: the newest) puts that backup's tables in place.
int Restore(const QString& Folder, const TGalleryArgs& Args, QTextStream& out, QTextStream& err)
{
    const std::vector<TBackupGeneration> backups = ListBackups(Folder);
    if (Args.Operands.value(0) == u"--list") {
        for (const TBackupGeneration& backup : backups)
            out << backup.Date.toString(Qt::ISODate) << '\t' << backup.Categories << '\t' << backup.Pictures << '\t'
                << backup.FileName << '\n';
        return 0;
    }
    // With no operand, asked stays invalid and the newest backup is chosen below; text that is not
    // an ISO date is a usage error.
    const QDate asked = Args.Operands.isEmpty() ? QDate() : QDate::fromString(Args.Operands[0], Qt::ISODate);
    if (!Args.Operands.isEmpty() && !asked.isValid())
        return cli::Fail(err, u"\"%1\" is not a date (YYYY-MM-DD)"_s.arg(Args.Operands[0]), cli::UsageCode);
    if (backups.empty())
        return cli::Fail(err, u"the gallery \"%1\" has no backup"_s.arg(Folder));
    // A date matches only a backup of exactly that day.
    const QDate date = asked.isValid() ? asked : backups.front().Date;
    const auto chosen = std::find_if(backups.begin(), backups.end(), [&](const auto& b) { return b.Date == date; });
    if (chosen == backups.end())
        return cli::Fail(err, u"the gallery has no backup of %1 (see: gallery restore --list)"_s.arg(
                                  date.toString(Qt::ISODate)));
    if (const ka::TPackResult restored = RestoreBackup(Folder, chosen->FileName); !restored.Ok())
        return cli::Fail(err, restored.Error);
    // The restored backup is printed in the same form as a --list line.
    out << chosen->Date.toString(Qt::ISODate) << '\t' << chosen->Categories << '\t' << chosen->Pictures << '\t'
        << chosen->FileName << '\n';
    return 0;
}

int GalleryUsage(QTextStream& err)
{
    err << "usage: quillet-cli gallery add FILE... [--category NAME] [--gallery DIR]\n"
           "       quillet-cli gallery list [--category NAME] [--gallery DIR]\n"
           "       quillet-cli gallery export N DEST [--gallery DIR]\n"
           "       quillet-cli gallery restore [--list | DATE] [--gallery DIR]\n"
           "The gallery is the editor's unless --gallery names another folder; pictures are\n"
           "added to the category last shown in the gallery unless --category names one.\n"
           "restore --list prints the kept backups (date, categories, pictures, file); restore\n"
           "DATE puts the tables of that backup in place, restore alone those of the newest.\n";
    return cli::UsageCode;
}

} // namespace

int RunGalleryCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const auto parsed = ParseArgs(args);
    if (!parsed)
        return GalleryUsage(err);
    // Add needs at least one file, list takes none, export takes exactly two and restore at most
    // one; export and restore refuse --category.
    const bool wellFormed = (parsed->Verb == u"add" && !parsed->Operands.isEmpty()) ||
                            (parsed->Verb == u"list" && parsed->Operands.isEmpty()) ||
                            (parsed->Verb == u"export" && parsed->Operands.size() == 2 && !parsed->Category) ||
                            (parsed->Verb == u"restore" && parsed->Operands.size() <= 1 && !parsed->Category);
    if (!wellFormed)
        return GalleryUsage(err);
    try {
        const QString folder = parsed->Folder.isEmpty() ? ConfiguredFolder() : parsed->Folder;
        if (folder.isEmpty())
            return cli::Fail(err, u"no gallery folder is set: choose one in the editor, or pass --gallery DIR"_s);
        // A restore works on the files alone: the tables it replaces may be
        // the damaged ones.
        if (parsed->Verb == u"restore")
            return Restore(folder, *parsed, out, err);
        TGalleryCatalog catalog(folder, DefaultCategoryNames());
        if (parsed->Verb == u"add")
            return Add(catalog, *parsed, out, err);
        if (parsed->Verb == u"list")
            return List(catalog, *parsed, out, err);
        // Export is the only verb left after the checks above.
        return Export(catalog, *parsed, out, err);
    } catch (const std::exception& e) {
        // Exceptions from the folder lookup, the catalog or the restore become an ordinary failure
        // carrying their message.
        return cli::Fail(err, QString::fromStdString(e.what()));
    }
}
