/*
 * Builds and lists package files of the kind named by --kind. RunPackageCommand removes --kind and
 * its value wherever they stand. Build then writes BuildPackage's result to OUT with
 * WriteFileAtomically; list loads the file into a table and prints each row. Failures go to err
 * and return 1; a malformed command prints the usage and returns 2.
 */
#include "cli/PackageCommand.h"

#include "common/KaErrors.h"
#include "common/KaFileWrite.h"
#include "raster/KaPackages.h"

#include <map>

using namespace Qt::StringLiterals;

namespace {

// Maps each --kind word to its package kind; the map is built once, on first use.
const std::map<QString, TPackageKind>& Kinds()
{
    static const std::map<QString, TPackageKind> kinds = {
        {u"effects"_s, TPackageKind::pkEffects},         {u"patterns"_s, TPackageKind::pkPatterns},
        {u"brushes"_s, TPackageKind::pkBrushes},         {u"shadows"_s, TPackageKind::pkShadows},
        {u"reflections"_s, TPackageKind::pkReflections}, {u"frames"_s, TPackageKind::pkFrames},
        {u"frame-patterns"_s, TPackageKind::pkFramePatterns}, {u"frame-edges"_s, TPackageKind::pkFrameEdges},
    };
    return kinds;
}

int PackageUsage(QTextStream& err)
{
    err << "usage: quillet-cli package build DIR OUT.dat --kind KIND\n"
           "       quillet-cli package list FILE.dat --kind KIND\n"
           "KIND: effects, patterns, brushes, shadows, reflections, frames, frame-patterns, frame-edges\n"
           "DIR holds table.txt (the table's text form) and the pictures its rows name in cell 14\n"
           "(a second picture: the same name with \"-2\" before the extension).\n";
    return 2;
}

int Build(const QString& dir, const QString& out, TPackageKind kind, QTextStream& err)
{
    try {
        ka::WriteFileAtomically(out, BuildPackage(dir, kind), ka::TWriteTarget::wtUserFile);
    } catch (const EInOutError& e) {
        err << "quillet-cli: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

int List(const QString& file, TPackageKind kind, QTextStream& out, QTextStream& err)
{
    TDataTable table;
    const TPackageLoad load = LoadPackage(table, file, kind);
    if (!load.Exists) {
        err << "quillet-cli: \"" << file << "\" is not a readable package\n";
        return 1;
    }
    for (int i = 0; i < table.ItemCount(); ++i) {
        const TRowPictures* p = RowPictures(*table.Items(i));
        out << table.Items(i)->ToString(false);
        // After each row's text comes the size of each of its non-empty pictures, for example
        // 64x64.
        if (p)
            for (const TBitmap32* b : {&p->Data, &p->Data2, &p->Data3})
                if (!b->Empty())
                    out << '\t' << b->Width() << 'x' << b->Height();
        out << '\n';
    }
    // Rows that did load are printed first, then the damage is reported and 1 is returned.
    if (!load.Error.isEmpty()) {
        err << "quillet-cli: \"" << file << "\" is damaged: " << load.Error << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int RunPackageCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // Only the first --kind is taken; a second one stays in rest, breaks the word count and leads
    // to the usage message.
    const qsizetype at = args.indexOf(u"--kind"_s);
    if (at < 0 || at + 1 >= args.size() || !Kinds().contains(args[at + 1]))
        return PackageUsage(err);
    const TPackageKind kind = Kinds().at(args[at + 1]);
    QStringList rest = args;
    rest.remove(at, 2);
    if (rest.size() == 3 && rest[0] == u"build")
        return Build(rest[1], rest[2], kind, err);
    if (rest.size() == 2 && rest[0] == u"list")
        return List(rest[1], kind, out, err);
    return PackageUsage(err);
}
