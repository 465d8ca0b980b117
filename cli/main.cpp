// quillet-cli: the command line over the editor's libraries.

#include "cli/PackCommand.h"
#include "cli/TableCommand.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTextStream>

namespace {

int Usage(QTextStream& out, int code)
{
    out << "usage: quillet-cli <command> [arguments]\n"
           "\n"
           "commands:\n"
           "  table dump FILE [--verify]            print a table file's text form\n"
           "  table write FILE [--verify] < TEXT    write a table file from its text form\n"
           "  pack create OUT.pack BASE FILE...     pack files given relative to folder BASE\n"
           "  pack extract IN.pack DEST             unpack every file of a pack below folder DEST\n"
           "  pack list IN.pack                     print the size and path of every packed file\n"
           "  version                               print the program's version\n"
           "  help                                  print this text\n"
           "\n"
           "--verify: the file carries a verify code (the tables of the data folder do).\n";
    return code;
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty())
        return Usage(err, 2);
    const QString& command = args.front();
    if (command == u"version") {
        out << "quillet-cli " << QUILLET_VERSION << '\n';
        return 0;
    }
    if (command == u"table")
        return RunTableCommand(args.mid(1), out, err);
    if (command == u"pack")
        return RunPackCommand(args.mid(1), out, err);
    if (command == u"help" || command == u"--help" || command == u"-h")
        return Usage(out, 0);
    err << "quillet-cli: unknown command \"" << command << "\"\n";
    return Usage(err, 2);
}
