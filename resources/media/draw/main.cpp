// quillet-media-draw PACKAGE OUTDIR: draws the pictures of one media package
// into OUTDIR, beside the package's committed table.txt.

#include "MediaDraw.h"
#include "MediaPackages.h"

#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <exception>
#include <map>

namespace {

using TDrawFunction = void (*)(const QDir&);

const std::map<QString, TDrawFunction>& Packages()
{
    // The package names as given on the command line. The map keeps them sorted, so Usage lists
    // them alphabetically.
    static const std::map<QString, TDrawFunction> packages = {
        {QStringLiteral("effects"), media::DrawEffects},         {QStringLiteral("patterns"), media::DrawPatterns},
        {QStringLiteral("brushes"), media::DrawBrushes},         {QStringLiteral("shadows"), media::DrawShadows},
        {QStringLiteral("reflections"), media::DrawReflections}, {QStringLiteral("textures"), media::DrawTextures},
        {QStringLiteral("frame0"), media::DrawPadFrames},
        {QStringLiteral("frame1"), media::DrawBandFrames},
        {QStringLiteral("frame2"), media::DrawPatternFrames},
        {QStringLiteral("frame3"), media::DrawEdgeFrames},
        {QStringLiteral("cliparts"), media::DrawCliparts},
    };
    return packages;
}

int Usage()
{
    QTextStream err(stderr);
    err << "usage: quillet-media-draw PACKAGE OUTDIR\nPACKAGE:";
    for (const auto& [name, draw] : Packages())
        err << ' ' << name;
    err << '\n';
    // Exit code 2 marks a wrong command line, while a failed drawing gives 1.
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Fonts need a GUI application; no display is wanted at build time.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    // Exactly two arguments must follow the program name, and the first must be a known package;
    // anything else prints the usage.
    if (args.size() != 3 || !Packages().contains(args[1]))
        return Usage();
    const QDir out(args[2]);
    // A missing output folder is created together with any missing parents, and a failure stops
    // before anything is drawn.
    if (!out.exists() && !QDir().mkpath(args[2])) {
        std::fprintf(stderr, "quillet-media-draw: cannot create %s\n", qPrintable(args[2]));
        return 1;
    }
    try {
        // Any std::exception from the drawing, such as a failed save or an unknown tile name, is
        // printed and gives exit code 1.
        Packages().at(args[1])(out);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "quillet-media-draw: %s\n", e.what());
        return 1;
    }
    return 0;
}
