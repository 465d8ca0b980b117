// make_package_corpus DIR: writes a small, valid package of every kind into
// DIR, the seeds of the package reader's fuzzing. The pictures are tiny and
// every kind's optional blocks appear at least once.

#include "CorpusSupport.h"

#include "raster/KaPackages.h"

#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>

using namespace Qt::StringLiterals;

namespace {

void Picture(const QDir& Dir, const QString& Name, QRgb Colour, const char* Format)
{
    QImage Image(2, 2, QImage::Format_ARGB32);
    Image.fill(Colour);
    if (!Image.save(Dir.filePath(Name), Format))
        throw EInOutError("cannot write " + Name.toStdString());
}

void Table(const QDir& Dir, const QString& Text)
{
    QFile File(Dir.filePath(u"table.txt"_s));
    if (!File.open(QIODevice::WriteOnly) || File.write(Text.toUtf8()) < 0)
        throw EInOutError("cannot write a table text");
}

// A package row of 17 cells: caption, brush spacing in cells 8 and 9, the
// picture in cell 14.
QString Row(const QString& Name, const QString& Spacing = u","_s)
{
    return u"0,0,%1,,%1,1,,,%2,,,,,%1,,"_s.arg(Name, Spacing);
}

// The source folder of the seeds: a picture with a second one and one
// without, and a folder of pattern pieces with their preview.
void MakeSources(const QDir& Dir)
{
    Picture(Dir, u"a.png"_s, qRgba(200, 10, 10, 128), "PNG");
    Picture(Dir, u"a-2.png"_s, qRgb(10, 200, 10), "PNG");
    Picture(Dir, u"b.jpg"_s, qRgb(10, 10, 200), "JPG");
    Table(Dir, u"#seed#"_s + Row(u"a.png"_s, u"0,4"_s) + u'|' + Row(u"b.jpg"_s, u"-1,3"_s));
    Dir.mkpath(u"p"_s);
    const QDir Pieces(Dir.filePath(u"p"_s));
    Picture(Pieces, u"corner.png"_s, qRgba(0, 0, 255, 200), "PNG");
    Picture(Pieces, u"preview.jpg"_s, qRgb(9, 9, 9), "JPG");
    Table(Pieces, u"#,,,,,,,,,#c,0,,,,,,,,,,,,,corner.png,,,,,|whole,-1,,,,,,,,,,,,,,,,,,"_s);
    Dir.mkpath(u"patterns"_s);
    const QDir Patterns(Dir.filePath(u"patterns"_s));
    Table(Patterns, u"#p#"_s + Row(u"../p"_s));
}

fuzz::TSeeds Seeds()
{
    QTemporaryDir Work;
    if (!Work.isValid())
        throw EInOutError("cannot make a working folder");
    const QDir Sources(Work.path());
    using enum TPackageKind;
    const struct {
        const char* Name;
        TPackageKind Kind;
        const char* Folder;
    } Kinds[] = {
        {"effects", pkEffects, "."},     {"patterns", pkPatterns, "."},       {"brushes", pkBrushes, "."},
        {"shadows", pkShadows, "."},     {"frames", pkFrames, "."},           {"frame-edges", pkFrameEdges, "."},
        {"frame-patterns", pkFramePatterns, "patterns"}, {"pieces", pkNested, "p"},
    };
    MakeSources(Sources);
    fuzz::TSeeds Seeds;
    for (const auto& Kind : Kinds)
        Seeds.emplace_back(QString::fromLatin1(Kind.Name),
                           BuildPackage(Sources.filePath(QString::fromLatin1(Kind.Folder)), Kind.Kind));
    return Seeds;
}

} // namespace

int main(int argc, char* argv[])
{
    return fuzz::CorpusMain(argc, argv, Seeds);
}
