#include "cli/GalleryCommand.h"

#include "settings/Global.h"
#include "cli/CommandOutput.h"
#include "cli/PictureRefusal.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryTexts.h"

#include <optional>

using namespace Qt::StringLiterals;
using namespace gallery;

namespace {

struct TGalleryArgs {
    QString Verb;
    QStringList Operands;
    std::optional<QString> Category;
    QString Folder;
};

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
    InitGlobals(u"QuilletFre"_s, QString());
    return GetShareCell(AppKey, ShareCellGallery);
}

int CategoryOf(const TGalleryCatalog& Catalog, const TGalleryArgs& Args, QTextStream& err)
{
    if (!Args.Category)
        return Catalog.CurrentCategory();
    const int id = Catalog.FindCategory(*Args.Category);
    if (id < 0)
        cli::Fail(err, u"the gallery has no category \"%1\""_s.arg(*Args.Category));
    return id;
}

int Add(TGalleryCatalog& Catalog, const TGalleryArgs& Args, QTextStream& out, QTextStream& err)
{
    const int id = CategoryOf(Catalog, Args, err);
    if (id < 0)
        return cli::FailureCode;
    int code = 0;
    for (const QString& file : Args.Operands) {
        const TAddedPicture added = Catalog.AddPicture(file, id);
        if (added.FileNumber > 0)
            out << added.FileNumber << '\t' << added.StoredFile << '\n';
        else
            code = cli::Fail(err, cli::PictureRefusal(file, added.Refusal));
    }
    return code;
}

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

int Export(TGalleryCatalog& Catalog, const TGalleryArgs& Args, QTextStream& out, QTextStream& err)
{
    bool isNumber = false;
    const int n = Args.Operands[0].toInt(&isNumber);
    if (!isNumber || n <= 0)
        return cli::Fail(err, u"\"%1\" is not a picture number"_s.arg(Args.Operands[0]), cli::UsageCode);
    out << Catalog.ExportPicture(n, Args.Operands[1]) << '\n';
    return 0;
}

int GalleryUsage(QTextStream& err)
{
    err << "usage: quillet-cli gallery add FILE... [--category NAME] [--gallery DIR]\n"
           "       quillet-cli gallery list [--category NAME] [--gallery DIR]\n"
           "       quillet-cli gallery export N DEST [--gallery DIR]\n"
           "The gallery is the editor's unless --gallery names another folder; pictures are\n"
           "added to the category last shown in the gallery unless --category names one.\n";
    return cli::UsageCode;
}

} // namespace

int RunGalleryCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const auto parsed = ParseArgs(args);
    if (!parsed)
        return GalleryUsage(err);
    const bool wellFormed = (parsed->Verb == u"add" && !parsed->Operands.isEmpty()) ||
                            (parsed->Verb == u"list" && parsed->Operands.isEmpty()) ||
                            (parsed->Verb == u"export" && parsed->Operands.size() == 2 && !parsed->Category);
    if (!wellFormed)
        return GalleryUsage(err);
    try {
        const QString folder = parsed->Folder.isEmpty() ? ConfiguredFolder() : parsed->Folder;
        if (folder.isEmpty())
            return cli::Fail(err, u"no gallery folder is set: choose one in the editor, or pass --gallery DIR"_s);
        TGalleryCatalog catalog(folder, DefaultCategoryNames());
        if (parsed->Verb == u"add")
            return Add(catalog, *parsed, out, err);
        if (parsed->Verb == u"list")
            return List(catalog, *parsed, out, err);
        return Export(catalog, *parsed, out, err);
    } catch (const std::exception& e) {
        return cli::Fail(err, QString::fromStdString(e.what()));
    }
}
