/*
 * Implements pack create, extract and list. RunPackCommand dispatches on the first word and the
 * word count. Create builds a table of the files to store and hands it to PackFiles; extract and
 * list read the pack with no key. Report turns a result into 0, or into 1 with the error on err; a
 * malformed command returns 2.
 */
#include "cli/PackCommand.h"

#include "storage/KaDataTable.h"
#include "storage/KaPackFile.h"

using namespace Qt::StringLiterals;

namespace {

int Report(const ka::TPackResult& result, QTextStream& err)
{
    if (result.Ok())
        return 0;
    err << "quillet-cli: " << result.Error << '\n';
    return 1;
}

// The program's own packs: no key, no extra text; each file relative to the
// base folder, its folder part in cell 0 and its name in cell 1.
int Create(const QString& packName, const QString& baseFolder, const QStringList& files, QTextStream& err)
{
    TDataTable list;
    for (const QString& file : files) {
        // Backslashes become slashes so either separator splits. Example: sub\a.png gives folder
        // sub/ and name a.png; a.png alone gives an empty folder, because lastIndexOf returns -1.
        const QString path = QString(file).replace(u'\\', u'/');
        const qsizetype slash = path.lastIndexOf(u'/');
        list.AddItem(std::make_unique<TRow>())
            ->Init({path.left(slash + 1), path.mid(slash + 1), u"0"_s, u"0"_s, u"0"_s, u"0"_s});
    }
    return Report(ka::PackFiles(packName, baseFolder, QString(), QString(), list, ka::TWriteTarget::wtUserFile), err);
}

int List(const QString& packName, QTextStream& out, QTextStream& err)
{
    std::vector<ka::TPackEntry> entries;
    if (const int code = Report(ka::ReadPackDirectory(packName, QString(), entries), err); code != 0)
        return code;
    for (const ka::TPackEntry& e : entries)
        out << e.Size << '\t' << e.RelativePath << '\n';
    return 0;
}

} // namespace

int RunPackCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    const QString verb = args.value(0);
    if (verb == u"create" && args.size() >= 4)
        return Create(args[1], args[2], args.mid(3), err);
    if (verb == u"extract" && args.size() == 3)
        return Report(ka::UnpackFiles(args[1], args[2], QString()), err);
    if (verb == u"list" && args.size() == 2)
        return List(args[1], out, err);
    err << "usage: quillet-cli pack create OUT.pack BASEFOLDER FILE...\n"
           "       quillet-cli pack extract IN.pack DESTFOLDER\n"
           "       quillet-cli pack list IN.pack\n";
    return 2;
}
