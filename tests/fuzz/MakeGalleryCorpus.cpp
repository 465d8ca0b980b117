// make_gallery_corpus DIR: the seeds of the gallery catalogue's fuzzing: a
// new gallery's catalogue, and one with a category inside another and two
// pictures, each as the catalogue's text, a line break and the text of the
// item table of its first filled category.

#include "CorpusSupport.h"

#include "common/KaErrors.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryLayout.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

using namespace Qt::StringLiterals;

namespace {

QByteArray Seed(const QString& Folder, int Category)
{
    const auto Catalog = gallery::NewCatalogTable();
    Catalog->Load(gallery::CatalogFile(Folder));
    const auto Items = gallery::NewItemTable();
    Items->Load(gallery::ItemTableFile(Folder, Category));
    return (Catalog->ToString(true) + u'\n' + Items->ToString(true)).toUtf8();
}

fuzz::TSeeds Seeds()
{
    QTemporaryDir Work;
    const QStringList Names = {u"Captures"_s, u"Photos"_s, u"Work"_s, u"Other"_s, u"Clip art"_s};
    const QString Fresh = gallery::WithSlash(Work.filePath(u"fresh"_s));
    TGalleryCatalog{Fresh, Names};

    const QString Filled = gallery::WithSlash(Work.filePath(u"filled"_s));
    TGalleryCatalog Catalog(Filled, Names);
    const QString Picture = Work.filePath(u"a.png"_s);
    QImage Image(3, 2, QImage::Format_ARGB32);
    Image.fill(qRgba(10, 200, 30, 128));
    if (!Image.save(Picture, "PNG"))
        throw EInOutError("cannot write a picture");
    const int Category = Catalog.CurrentCategory();
    Catalog.AddPicture(Picture, Category);
    Catalog.AddPicture(Picture, Category);
    Catalog.CreateCategory(Category, u"Inside"_s, true);
    return {{u"fresh"_s, Seed(Fresh, 0)}, {u"filled"_s, Seed(Filled, Category)}};
}

} // namespace

int main(int argc, char* argv[])
{
    return fuzz::CorpusMain(argc, argv, Seeds);
}
