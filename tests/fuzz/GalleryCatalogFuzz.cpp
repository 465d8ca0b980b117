// Fuzz target of the gallery catalogue: any text, up to its first line
// break the catalogue and after it the item table of the first categories,
// opens as a gallery whose tree, names, paths and pictures can be walked
// and changed, or is refused as damaged. A stored picture is only ever looked for inside the
// gallery's picture folder, and deleting a category removes nothing
// outside the gallery folder.

#include "FuzzSupport.h"

#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryLayout.h"
#include "gallery/GalleryTableFiles.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstddef>
#include <cstdint>

using namespace Qt::StringLiterals;

namespace {

constexpr int ItemTablesWritten = 5;

// Root holds the gallery folder and a file beside it that must survive.
struct TFixture {
    QTemporaryDir Root;
    QString Gallery = Root.filePath(u"gallery"_s) + u'/';
    QString Sentinel = Root.filePath(u"keep.png"_s);
    QStringList Names = {u"Captures"_s, u"Photos"_s, u"Work"_s, u"Other"_s, u"Clip art"_s};
};

TFixture& Fixture()
{
    static TFixture Instance;
    return Instance;
}

bool WriteTable(const QString& FileName, const TDataTable& Kind, const QString& Text)
{
    const QByteArray Bytes = Kind.SaveToStream(Text);
    QFile File(FileName);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

bool MakeGallery(const TFixture& F, const QString& CatalogText, const QString& ItemsText)
{
    QDir(F.Gallery).removeRecursively();
    if (!QDir().mkpath(gallery::FilesFolder(F.Gallery))
        || !WriteTable(gallery::CatalogFile(F.Gallery), *gallery::NewCatalogTable(), CatalogText))
        return false;
    for (int Id = 0; Id < ItemTablesWritten; ++Id)
        if (!WriteTable(gallery::ItemTableFile(F.Gallery, Id), *gallery::NewItemTable(), ItemsText))
            return false;
    return true;
}

void Walk(TGalleryCatalog& Catalog, const TFixture& F)
{
    const QString Files = gallery::FilesFolder(F.Gallery);
    for (const TCategoryNode& Node : Catalog.Tree()) {
        (void)Catalog.CategoryPath(Node.Id, u"/"_s);
        if (!Catalog.IsWithin(Node.Id, Catalog.RootOf(Node.Id)))
            fuzz::Fault("a category is not below its own root");
        (void)Catalog.Children(Node.Id);
        const TDataTable& Items = Catalog.Items(Node.Id);
        for (int i = 0; i < Items.ItemCount(); ++i) {
            const QString Stored = Catalog.StoredFilePath(*Items.Items(i));
            if (!Stored.isEmpty() && !QDir::cleanPath(Stored).startsWith(QDir::cleanPath(Files) + u'/'))
                fuzz::Fault("a stored picture lies outside the picture folder");
        }
    }
}

void Change(TGalleryCatalog& Catalog)
{
    const std::vector<TCategoryNode> Tree = Catalog.Tree();
    if (Tree.empty())
        return;
    const int First = Tree.front().Id, Last = Tree.back().Id;
    const int Made = Catalog.CreateCategory(First, u"new"_s, true);
    Catalog.MoveCategory(Last, Made, TCategoryDrop::cdAfter);
    Catalog.SortPictures(First, gallery::ItemName, false);
    for (const TCategoryNode& Node : Catalog.Tree())
        if (Catalog.CanDeleteCategory(Node.Id)) {
            Catalog.DeleteCategory(Node.Id);
            break;
        }
    Catalog.SaveViewState();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartGuiApplication();
    QFile Sentinel(Fixture().Sentinel);
    if (!Sentinel.open(QIODevice::WriteOnly))
        fuzz::Fault("cannot write the file beside the gallery");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QString Text = QString::fromUtf8(fuzz::Input(Data, Size));
    const qsizetype Break = Text.indexOf(u'\n');
    TFixture& F = Fixture();
    if (!MakeGallery(F, Text.left(Break), Break < 0 ? QString() : Text.mid(Break + 1)))
        return 0;
    fuzz::CrashOnEscape("gallery catalogue", [&] {
        // A table whose rows the gallery never writes is kept aside and
        // reported: an answer, not an escape.
        try {
            TGalleryCatalog Catalog(F.Gallery, F.Names);
            Walk(Catalog, F);
            Change(Catalog);
            Walk(Catalog, F);
        } catch (const gallery::EGalleryTableDamaged&) {
        }
    });
    if (!QFile::exists(F.Sentinel))
        fuzz::Fault("the gallery removed a file outside its folder");
    return 0;
}
