/*
 * Runs the table command. dump reads a table file under a size bound, checks its verify code when
 * asked, loads it into a data table and prints its text form. write reads that text form from
 * standard input under the same bound and saves it as a table file. RunTableCommand removes
 * --verify wherever it appears, so the two words left must be the action and the file.
 */
#include "cli/TableCommand.h"

#include "common/KaOutsideFile.h"
#include "storage/KaDataTable.h"

#include <QtCore/QFile>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace {

// Program tables: enciphered body, empty key; --verify for the tables of
// the data folder, which also carry the verify code.
std::unique_ptr<TDataTable> MakeTable(bool verify)
{
    auto t = std::make_unique<TDataTable>();
    // The same flag serves reading and writing, so a dump with --verify expects a file that a
    // write with --verify made.
    t->SetIsAddVerifyCode(verify);
    return t;
}

int Dump(const QString& path, bool verify, QTextStream& out, QTextStream& err)
{
    ka::TOutsideFileStatus status = ka::TOutsideFileStatus::fsOk;
    const std::optional<QByteArray> read = ka::ReadOutsideFile(path, MaxTableFileSize, &status);
    if (!read) {
        err << "quillet-cli: cannot read \"" << path << "\": it " << ka::OutsideFileProblem(status) << '\n';
        return 1;
    }
    const QByteArray& image = *read;
    // The check runs before loading, so a file without the code is refused with its own message
    // instead of being loaded.
    if (verify && !HasValidVerifyCode(image)) {
        err << "quillet-cli: \"" << path << "\" has no valid verify code (damaged, or not written with --verify)\n";
        return 1;
    }
    const auto t = MakeTable(verify);
    t->LoadFromStream(image);
    out << t->ToString(true) << '\n';
    return 0;
}

int Write(const QString& path, bool verify, QTextStream& err)
{
    QFile in;
    // When standard input cannot be opened as a file, the command fails with code 1 and prints
    // nothing.
    if (!in.open(stdin, QIODevice::ReadOnly))
        return 1;
    const std::optional<QByteArray> input = ka::ReadBounded(in, MaxTableFileSize);
    if (!input) {
        err << "quillet-cli: the text on standard input is larger than a table file may be, or cannot be read\n";
        return 1;
    }
    QString text = QString::fromUtf8(*input);
    // Trailing line ends are dropped, so the "\n" that dump adds, or a "\r\n", does not become
    // part of the table.
    while (text.endsWith(u'\n') || text.endsWith(u'\r'))
        text.chop(1);
    const auto t = MakeTable(verify);
    t->Init(text);
    t->SetWriteTarget(ka::TWriteTarget::wtUserFile);
    try {
        t->SaveAs(path);
    } catch (const EInOutError& e) {
        err << "quillet-cli: " << e.what() << '\n';
        return 1;
    }
    return 0;
}

} // namespace

int RunTableCommand(const QStringList& args, QTextStream& out, QTextStream& err)
{
    // --verify may stand anywhere, and every copy of it is removed, so rest holds only the action
    // and the file.
    const bool verify = args.contains(u"--verify"_s);
    QStringList rest = args;
    rest.removeAll(u"--verify"_s);
    if (rest.size() != 2 || (rest[0] != u"dump" && rest[0] != u"write")) {
        err << "usage: quillet-cli table dump FILE [--verify]\n"
               "       quillet-cli table write FILE [--verify] < text\n";
        // Usage errors exit with 2, read and write errors with 1.
        return 2;
    }
    return rest[0] == u"dump" ? Dump(rest[1], verify, out, err) : Write(rest[1], verify, err);
}
