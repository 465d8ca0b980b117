// The fuzz target's main where libFuzzer is not available (g++ builds):
// every file named on the command line (or found in a named folder) is
// run as it is and through a fixed set of mutations, the same on every
// run: truncations, byte flips, and new values in the length cells that
// the reader walks back from the end.

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QtEndian>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

namespace {

int Runs = 0;

void Run(const QByteArray& Bytes)
{
    LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(Bytes.constData()), std::size_t(Bytes.size()));
    ++Runs;
}

void Truncations(const QByteArray& Bytes)
{
    for (qsizetype Cut = 1; Cut <= 16 && Cut <= Bytes.size(); ++Cut)
        Run(Bytes.chopped(Cut));
    for (const qsizetype Keep : {qsizetype(0), Bytes.size() / 4, Bytes.size() / 2})
        Run(Bytes.first(Keep));
    for (const qsizetype Drop : {qsizetype(1), qsizetype(4), Bytes.size() / 2})
        Run(Bytes.sliced(qMin(Drop, Bytes.size())));
}

void ByteFlips(const QByteArray& Bytes, unsigned Seed)
{
    if (Bytes.isEmpty())
        return;
    std::minstd_rand Random(Seed);
    for (int i = 0; i < 2000; ++i) {
        QByteArray Mutated = Bytes;
        const int Flips = 1 + int(Random() % 3);
        for (int f = 0; f < Flips; ++f)
            Mutated[qsizetype(Random() % std::uint32_t(Bytes.size()))] ^= char(1 << (Random() % 8));
        Run(Mutated);
    }
}

// The length cells front to back from the end: with and without the end
// mark of a file, the file-information length, then the object-table
// length in front of that text.
QList<qsizetype> LengthCells(const QByteArray& Bytes)
{
    QList<qsizetype> Cells;
    for (const qsizetype Trailer : {4, 0}) {
        const qsizetype Info = Bytes.size() - Trailer - 4;
        if (Info < 0)
            continue;
        Cells << Info;
        const qsizetype Table = Info - 4 - qFromLittleEndian<std::int32_t>(Bytes.constData() + Info);
        if (Table >= 0 && Table < Info)
            Cells << Table;
    }
    return Cells;
}

void LengthCellEdits(const QByteArray& Bytes)
{
    for (const qsizetype Cell : LengthCells(Bytes)) {
        const qint64 Old = qFromLittleEndian<std::int32_t>(Bytes.constData() + Cell);
        const qint64 Size = Bytes.size();
        for (const qint64 Value : {qint64(0), qint64(1), qint64(-1), Old - 1, Old + 1, Old * 2, Size, Size + 1,
                                   qint64(Cell), qint64(Cell) + 1, qint64(std::numeric_limits<std::int32_t>::max()),
                                   qint64(std::numeric_limits<std::int32_t>::min())}) {
            QByteArray Mutated = Bytes;
            qToLittleEndian(std::int32_t(Value), Mutated.data() + Cell);
            Run(Mutated);
        }
    }
}

} // namespace

int main(int argc, char* argv[])
{
    unsigned Seed = 1;
    for (int i = 1; i < argc; ++i) {
        const QString Arg = QString::fromLocal8Bit(argv[i]);
        QDirIterator Files(Arg, QDir::Files, QDirIterator::Subdirectories);
        QStringList Names;
        while (Files.hasNext())
            Names << Files.next();
        if (Names.isEmpty())
            Names << Arg;
        Names.sort();
        for (const QString& Name : Names) {
            QFile In(Name);
            if (!In.open(QIODevice::ReadOnly)) {
                std::fprintf(stderr, "cannot read %s\n", qPrintable(Name));
                return 1;
            }
            const QByteArray Bytes = In.readAll();
            Run(Bytes);
            Truncations(Bytes);
            ByteFlips(Bytes, Seed++);
            LengthCellEdits(Bytes);
        }
    }
    if (Runs == 0) {
        std::fprintf(stderr, "usage: fuzz_document_reader FILE-OR-FOLDER...\n");
        return 2;
    }
    std::printf("%d inputs read or refused\n", Runs);
    return 0;
}
