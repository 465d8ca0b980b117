#pragma once
// Shared by the programs that write the fuzz targets' seeds: each is
// called with the folder to write into and makes its seeds with the
// program's own code.

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtGui/QGuiApplication>

#include <cstdio>
#include <exception>
#include <utility>
#include <vector>

namespace fuzz {

using TSeeds = std::vector<std::pair<QString, QByteArray>>;

// main() of a seed writer: "NAME DIR" writes every seed MakeSeeds returns
// into DIR. A GUI application is running (texts need its fonts) and
// MakeSeeds may throw to report a failure.
template <typename F>
int CorpusMain(int argc, char* argv[], F&& MakeSeeds)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s DIR\n", argv[0]);
        return 2;
    }
    QGuiApplication App(argc, argv);
    const QDir Dir(QString::fromLocal8Bit(argv[1]));
    if (!Dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "%s: cannot make %s\n", argv[0], argv[1]);
        return 1;
    }
    try {
        for (const auto& [Name, Bytes] : MakeSeeds()) {
            QFile Out(Dir.filePath(Name));
            if (!Out.open(QIODevice::WriteOnly) || Out.write(Bytes) != Bytes.size()) {
                std::fprintf(stderr, "%s: cannot write %s\n", argv[0], qPrintable(Name));
                return 1;
            }
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", argv[0], e.what());
        return 1;
    }
    return 0;
}

} // namespace fuzz
