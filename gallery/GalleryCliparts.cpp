/*
 * Unpacks the clip-art pack that ships with the program into the data folder and turns its
 * subfolders into gallery categories. UnpackCliparts runs once, while the clip-art folder is
 * missing: it checks every pack entry before writing any, then writes a default subfolder list if
 * the pack left none. ImportCliparts then reads that list and adds one category per plain
 * subfolder name under the first top-level category. It imports nothing while the catalogue has no
 * top-level category.
 */
#include "gallery/GalleryCliparts.h"

#include "common/KaErrors.h"
#include "common/KaFileUtils.h"
#include "gallery/GalleryCatalog.h"
#include "gallery/GalleryLayout.h"
#include "storage/KaDataTable.h"

#include <QtCore/QDir>
#include <QtCore/QFileInfo>

using namespace Qt::StringLiterals;

namespace gallery {

namespace {

// Every pack entry must start with this relative prefix, so nothing lands outside the clip-art
// folder.
const QString ClipartsPrefix = u"Media/Cliparts/"_s;

QString ListFile(const QString& DataDir)
{
    return ClipartsFolder(DataDir) + u"DIRovez.db"_s;
}

// A subfolder named by the list: one plain name, never a way out.
bool IsPlainFolderName(const QString& Name)
{
    // Rejects names that could climb out of the clip-art folder or reach into a nested path.
    return !Name.isEmpty() && Name != u"."_s && Name != u".."_s && !Name.contains(u'/') && !Name.contains(u'\\');
}

} // namespace

QString ClipartsFolder(const QString& DataDir)
{
    return WithSlash(DataDir) + ClipartsPrefix;
}

ka::TPackResult UnpackCliparts(const QString& AppDir, const QString& DataDir, const QStringList& DefaultNames)
{
    const QString folder = ClipartsFolder(DataDir);
    // An existing folder means the pack was unpacked before, and nothing is done again.
    if (QFileInfo(folder).isDir())
        return {};
    if (!QDir().mkpath(folder))
        return {u"cannot create the clip-art folder \"%1\""_s.arg(folder)};
    ka::TPackResult result;
    const QString pack = WithSlash(AppDir) + u"Media/Cliparts.dat"_s;
    if (QFileInfo::exists(pack)) {
        std::vector<ka::TPackEntry> entries;
        result = ka::ReadPackDirectory(pack, QString(), entries);
        // Only the first offending entry is reported, and UnpackFiles runs only when every entry
        // passed.
        for (const ka::TPackEntry& entry : entries)
            if (result.Ok() && !entry.RelativePath.startsWith(ClipartsPrefix))
                result = {u"the clip-art pack holds \"%1\", outside the clip-art folder; nothing of it was unpacked"_s
                              .arg(entry.RelativePath)};
        if (result.Ok())
            result = ka::UnpackFiles(pack, WithSlash(DataDir), QString());
    }
    TDataTable list;
    list.Load(ListFile(DataDir));
    // A list brought by the pack is kept as it is; defaults are written only when none was loaded.
    if (list.ItemCount() > 0)
        return result;
    // Subfolders "0", "1" and "2"; QStringList::value gives an empty name when DefaultNames is
    // shorter.
    for (int i = 0; i < 3; ++i)
        list.AddItem(std::make_unique<TRow>())
            ->Init(QStringList{QString::number(i), DefaultNames.value(i), {}, {}, {}, {}, {}, {}, {}, {}});
    try {
        list.SaveAs(ListFile(DataDir));
    } catch (const EInOutError& e) {
        // A failed save replaces any unpack result with its message.
        return {QString::fromStdString(e.what())};
    }
    return result;
}

int ImportCliparts(TGalleryCatalog& Catalog, const QString& DataDir)
{
    TDataTable list;
    list.Load(ListFile(DataDir));
    const std::vector<int> top = Catalog.Children(-1);
    if (top.empty())
        return 0;
    int added = 0;
    for (int i = 0; i < list.ItemCount(); ++i) {
        const TRow& row = *list.Items(i);
        const QString subfolder = CellText(row, 0);
        if (!IsPlainFolderName(subfolder))
            continue;
        // Each listed row makes a new category, even if one of that name exists, and it becomes
        // current before its pictures are added.
        const int id = Catalog.CreateCategory(top.front(), CellText(row, 1), true);
        Catalog.SetCurrentCategory(id);
        const QString folder = ClipartsFolder(DataDir) + subfolder;
        // A folder that cannot be listed adds nothing; only results with a positive FileNumber are
        // counted.
        for (const QString& file : ka::ListFiles(folder, u"*"_s, true).value_or(QStringList()))
            if (Catalog.AddPicture(file, id).FileNumber > 0)
                ++added;
    }
    return added;
}

} // namespace gallery
