// The fuzz targets' main where libFuzzer is not available (g++ builds):
// every file named on the command line (or found in a named folder) is
// run as it is and through a fixed set of mutations, the same on every
// run: truncations, byte flips, dictionary tokens written over the start
// of table cells, and new values in the length fields that the readers
// walk back from the end. "-dict=FILE" names a dictionary in libFuzzer's
// format, so that both mains take the same arguments; "-mutations=N" makes
// N byte flips and N / 2 tokens per seed instead of 1000 and 500.

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QtEndian>

#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv);
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size);

using namespace Qt::StringLiterals;

namespace {

int Runs = 0;
int Mutations = 1000;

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

void ByteFlips(const QByteArray& Bytes, std::minstd_rand& Random)
{
    if (Bytes.isEmpty())
        return;
    for (int i = 0; i < Mutations; ++i) {
        QByteArray Mutated = Bytes;
        const int Flips = 1 + int(Random() % 3);
        for (int f = 0; f < Flips; ++f)
            Mutated[qsizetype(Random() % std::uint32_t(Bytes.size()))] ^= char(1 << (Random() % 8));
        Run(Mutated);
    }
}

// A token written over the bytes after a separator keeps every length
// right, so the reader gets as far as the cell.
void TokensOverCells(const QByteArray& Bytes, const QList<QByteArray>& Tokens, std::minstd_rand& Random)
{
    QList<qsizetype> CellStarts;
    for (qsizetype i = 0; i < Bytes.size(); ++i)
        if (Bytes[i] == ',' || Bytes[i] == '#' || Bytes[i] == '|')
            CellStarts << i + 1;
    if (CellStarts.isEmpty() || Tokens.isEmpty())
        return;
    for (int i = 0; i < Mutations / 2; ++i) {
        QByteArray Mutated = Bytes;
        const qsizetype At = CellStarts[qsizetype(Random() % std::uint32_t(CellStarts.size()))];
        const QByteArray& Token = Tokens[qsizetype(Random() % std::uint32_t(Tokens.size()))];
        const qsizetype Length = qMin(Token.size(), Mutated.size() - At);
        Mutated.replace(At, Length, Token.first(Length));
        Run(Mutated);
    }
}

// The length fields from the end: behind no trailer, a 4-byte end mark or
// a 7-byte trailer, and the length in front of the text the first one
// measures.
QList<qsizetype> LengthFields(const QByteArray& Bytes)
{
    QList<qsizetype> Fields;
    for (const qsizetype Trailer : {4, 0, 7}) {
        const qsizetype Last = Bytes.size() - Trailer - 4;
        if (Last < 0)
            continue;
        Fields << Last;
        const qsizetype Before = Last - 4 - qFromLittleEndian<std::int32_t>(Bytes.constData() + Last);
        if (Before >= 0 && Before < Last)
            Fields << Before;
    }
    return Fields;
}

void LengthFieldEdits(const QByteArray& Bytes)
{
    for (const qsizetype Field : LengthFields(Bytes)) {
        const qint64 Old = qFromLittleEndian<std::int32_t>(Bytes.constData() + Field);
        const qint64 Size = Bytes.size();
        for (const qint64 Value : {qint64(0), qint64(1), qint64(-1), Old - 1, Old + 1, Old * 2, Size, Size + 1,
                                   qint64(Field), qint64(Field) + 1, qint64(std::numeric_limits<std::int32_t>::max()),
                                   qint64(std::numeric_limits<std::int32_t>::min())}) {
            QByteArray Mutated = Bytes;
            qToLittleEndian(std::int32_t(Value), Mutated.data() + Field);
            Run(Mutated);
        }
    }
}

// The quoted values of a libFuzzer dictionary, with \xNN and \\ escapes.
QList<QByteArray> ReadDictionary(const QString& FileName, bool& Ok)
{
    QFile File(FileName);
    Ok = File.open(QIODevice::ReadOnly);
    QList<QByteArray> Tokens;
    static const QRegularExpression Entry(uR"re(^\s*[\w@]*\s*=?\s*"(.*)"\s*$)re"_s);
    while (Ok && !File.atEnd()) {
        const QRegularExpressionMatch Match = Entry.match(QString::fromUtf8(File.readLine()));
        if (!Match.hasMatch())
            continue;
        const QByteArray Quoted = Match.captured(1).toLatin1();
        QByteArray Token;
        for (qsizetype i = 0; i < Quoted.size(); ++i) {
            if (Quoted[i] == '\\' && i + 3 < Quoted.size() && Quoted[i + 1] == 'x') {
                Token += char(Quoted.mid(i + 2, 2).toInt(nullptr, 16));
                i += 3;
            } else if (Quoted[i] == '\\' && i + 1 < Quoted.size()) {
                Token += Quoted[++i];
            } else {
                Token += Quoted[i];
            }
        }
        Tokens << Token;
    }
    return Tokens;
}

} // namespace

int main(int argc, char* argv[])
{
    LLVMFuzzerInitialize(&argc, &argv);
    QList<QByteArray> Tokens;
    QStringList Inputs;
    for (int i = 1; i < argc; ++i) {
        const QString Arg = QString::fromLocal8Bit(argv[i]);
        if (Arg.startsWith(u"-mutations="_s)) {
            Mutations = Arg.mid(11).toInt();
            continue;
        }
        if (!Arg.startsWith(u"-dict="_s)) {
            Inputs << Arg;
            continue;
        }
        bool Ok = false;
        Tokens << ReadDictionary(Arg.mid(6), Ok);
        if (!Ok) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(Arg.mid(6)));
            return 1;
        }
    }
    std::minstd_rand Random(1);
    for (const QString& Input : Inputs) {
        QDirIterator Files(Input, QDir::Files, QDirIterator::Subdirectories);
        QStringList Names;
        while (Files.hasNext())
            Names << Files.next();
        if (Names.isEmpty())
            Names << Input;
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
            ByteFlips(Bytes, Random);
            TokensOverCells(Bytes, Tokens, Random);
            LengthFieldEdits(Bytes);
        }
    }
    if (Runs == 0) {
        std::fprintf(stderr, "usage: %s [-dict=FILE] FILE-OR-FOLDER...\n", argv[0]);
        return 2;
    }
    std::printf("%d inputs read or refused\n", Runs);
    return 0;
}
