// quillet-cli: the command line over the editor's libraries.

#include "cli/CaptureCommand.h"
#include "cli/DocumentCommands.h"
#include "cli/GalleryCommand.h"
#include "cli/ImageCommands.h"
#include "cli/EffectCommand.h"
#include "cli/PackCommand.h"
#include "cli/PackageCommand.h"
#include "cli/PrintCommand.h"
#include "cli/TableCommand.h"
#include "cli/TextCommands.h"
#include "cli/TransformCommand.h"

#include "cli/CommandOutput.h"
#include "cli/PrivateFolder.h"
#include "common/KaFileUtils.h"
#include "platform/WlrDataControl.h"

#include <QtCore/QFile>

#include <cstring>
#include <QtCore/QTextStream>
#include <QtGui/QGuiApplication>

using namespace Qt::StringLiterals;

namespace {

// Prints the full command list to the stream it is given and returns code. Help sends it to out
// with 0, while a missing or unknown command sends it to err with 2.
int CommandsUsage(QTextStream& out, int code)
{
    out << "usage: quillet-cli <command> [arguments]\n"
           "\n"
           "commands:\n"
           "  table dump FILE [--verify]            print a table file's text form\n"
           "  table write FILE [--verify] < TEXT    write a table file from its text form\n"
           "  pack create OUT.pack BASE FILE...     pack files given relative to folder BASE\n"
           "  pack extract IN.pack DEST             unpack every file of a pack below folder DEST\n"
           "  pack list IN.pack                     print the size and path of every packed file\n"
           "  package build DIR OUT.dat --kind K    build a media package (see: package help)\n"
           "  package list FILE.dat --kind K        print a media package's rows and picture sizes\n"
           "  convert IN OUT [--option N]           convert a picture; the format follows OUT's extension\n"
           "                                        (N: BMP bits per pixel, PNG -1 for alpha, JPEG quality 1-10)\n"
           "  thumb IN OUT WIDTH HEIGHT [--exact]   write a thumbnail fitted into WIDTH x HEIGHT as PNG\n"
           "  convert|thumb IN... --out DIR [--name PATTERN] ...\n"
           "                                        many pictures into folder DIR on all cores; PATTERN names\n"
           "                                        each output, {name} the input's name (default {name}.png)\n"
           "  effect NAME [VALUE...] IN OUT         apply an effect or filter to a picture (see: effect list)\n"
           "  transform IN OUT [--rotate DEG] [--flip h|v] [--resize WxH] [--canvas WxH]...\n"
           "                                        turn, mirror, resample or recanvas a picture, in the\n"
           "                                        order given\n"
           "  render PICTURE OUT                    draw a picture with the objects of its document; OUT's\n"
           "                                        extension gives the format\n"
           "  info PICTURE                          print a picture's size, document version and objects\n"
           "  print PICTURE OUT.pdf [--slices N] [--margins MM]\n"
           "                                        print a picture with its objects into a PDF of A4 pages,\n"
           "                                        at its size on a 96 dpi screen or cut into at most N pages\n"
           "  gallery add FILE... [--category NAME] add pictures to the gallery (--gallery DIR: another one)\n"
           "  gallery list [--category NAME]        print the categories, or the pictures of one\n"
           "  gallery export N DEST                 copy picture number N out of the gallery\n"
           "  gallery restore [--list | DATE]       list the gallery's kept backups, or restore one\n"
           "  capture full|window [OUT]             capture the screen or the active window to OUT (its\n"
           "                                        extension gives the format) or to the clipboard\n"
           "  capture rect X Y W H [OUT]            capture a rectangle of the screen the same way\n"
           "  ocr PICTURE [--rect X Y W H] [--lang en|zh|en+zh] [--boxes]\n"
           "                                        print the text of a picture (or of a rectangle of it); with\n"
           "                                        --boxes one word a line: line, x, y, width, height,\n"
           "                                        confidence and the word, tab-separated\n"
           "  redact IN OUT [--kinds K,...] [--words W,...] [--style solid|mosaic] [--lang L]\n"
           "                                        cover the e-mail addresses, phone, card and long numbers,\n"
           "                                        IP addresses, addresses with tokens and the given words\n"
           "                                        read in a picture (and its stickers); prints one line per\n"
           "                                        covered box: kind, box and the text masked\n"
           "  version                               print the program's version\n"
           "  help                                  print this text\n"
           "\n"
           "--verify: the file carries a verify code (the tables of the data folder do).\n";
    return code;
}

} // namespace

// The steps run in a fixed order: the clipboard holder, the environment for Qt, the Qt
// application, the argument check, and then the choice of command by its first word.
int main(int argc, char* argv[])
{
    // When the clipboard-holder switch is the only argument, the process runs the clipboard holder
    // and exits with its code, before any environment change or Qt application.
    if (argc == 2 && std::strcmp(argv[1], ka::ClipboardHolderSwitch) == 0)
        return ka::RunClipboardHolder();
    // A GUI application without a display: pictures with text (metafiles)
    // need Qt's fonts, which only a GUI application has. The offscreen
    // platform wants a runtime folder; without one it gets the command
    // line's own, which outlives a killed run without piling up.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Set only when the environment has none. When PrivateFolder cannot give a usable folder, the
    // variable stays unset and Qt goes on without it.
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"))
        if (const QString runtime = cli::PrivateFolder(); !runtime.isEmpty())
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // Created after the variables are set, because Qt picks its platform while the application is
    // made.
    QGuiApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    // An argument that is not valid UTF-8 cannot be kept as it is: a file
    // would be read or written under another name.
    for (int i = 1; i < argc; ++i)
        if (!ka::KeepsFileNameBytes(QByteArray(argv[i])))
            return cli::Fail(err, u"argument %1 is not valid UTF-8; a file name must be valid UTF-8 to be used"_s.arg(i));
    // Arguments are taken from Qt only after every one has passed the byte check; mid(1) drops the
    // program name.
    const QStringList args = QGuiApplication::arguments().mid(1);
    // With no command, the list goes to err with exit code 2, as it does for an unknown command.
    if (args.isEmpty())
        return CommandsUsage(err, 2);
    const QString& command = args.front();
    if (command == u"version") {
        // Any words after "version" are ignored.
        out << "quillet-cli " << QUILLET_VERSION << '\n';
        return 0;
    }
    // Each command gets the words after its name. The pairs convert and thumb, render and info,
    // and ocr and redact also receive the name, since one function serves each pair.
    if (command == u"table")
        return RunTableCommand(args.mid(1), out, err);
    if (command == u"package")
        return RunPackageCommand(args.mid(1), out, err);
    if (command == u"pack")
        return RunPackCommand(args.mid(1), out, err);
    // convert, thumb, transform and capture receive no out stream; they report only through err
    // and the exit code.
    if (command == u"convert" || command == u"thumb")
        return RunImageCommand(command, args.mid(1), err);
    if (command == u"effect")
        return RunEffectCommand(args.mid(1), out, err);
    if (command == u"transform")
        return RunTransformCommand(args.mid(1), err);
    if (command == u"render" || command == u"info")
        return RunDocumentCommand(command, args.mid(1), out, err);
    if (command == u"print")
        return RunPrintCommand(args.mid(1), out, err);
    if (command == u"gallery")
        return RunGalleryCommand(args.mid(1), out, err);
    if (command == u"capture")
        return RunCaptureCommand(args.mid(1), err);
    if (command == u"ocr" || command == u"redact")
        return RunTextCommand(command, args.mid(1), out, err);
    // Help, --help and -h print the list to standard output and succeed with 0.
    if (command == u"help" || command == u"--help" || command == u"-h")
        return CommandsUsage(out, 0);
    // An unknown command is named on err before the full list, and the run exits with 2.
    err << "quillet-cli: unknown command \"" << command << "\"\n";
    return CommandsUsage(err, 2);
}
