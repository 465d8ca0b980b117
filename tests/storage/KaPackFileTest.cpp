/*
 * Tests the pack format that ka::PackFiles writes and ka::UnpackFiles and ka::ReadPackDirectory
 * read: zlib blocks from offset 0, then the directory (TDataTable text passed through
 * ka::EncryptStr), its length as a little-endian 32-bit int, and the bytes 10, 20, 2. HandPack and
 * Block build packs without the writer, so the reader's checks can be driven with exact damage.
 * Each test works in a QTemporaryDir, and FilesBelow proves that refused or failed operations
 * leave no stray files.
 */
#include "storage/KaPackFile.h"

#include "storage/KaCrypUtils.h"
#include "storage/KaDataTable.h"

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QTemporaryDir>
#include <QtCore/QtEndian>

#include <gtest/gtest.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace {

// The files of these tests are named by their user.
constexpr auto UserFile = ka::TWriteTarget::wtUserFile;

// An empty property part as every directory text starts with it.
const QString NoProps = u"#,,,,,,,,,#"_s;

// Returns empty bytes when the file cannot be opened, so a missing file compares equal to an empty
// one.
QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Creates the parent folders first; a failing ASSERT returns only from this helper, not from the
// calling test.
void WriteAll(const QString& path, const QByteArray& bytes)
{
    ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A zlib stream (RFC 1950) at the maximum level: qCompress without its size prefix.
QByteArray Block(const QByteArray& data)
{
    return qCompress(data, 9).mid(4);
}

QByteArray Inflate(const QByteArray& block, qint32 size)
{
    // qUncompress needs the big-endian size prefix that Block stripped, so it is rebuilt from the
    // stated original size.
    QByteArray prefixed(4, Qt::Uninitialized);
    qToBigEndian(size, prefixed.data());
    return qUncompress(prefixed + block);
}

// The directory length field is little-endian, unlike the zlib size prefix.
QByteArray LittleEndian32(qint32 v)
{
    QByteArray bytes(4, Qt::Uninitialized);
    qToLittleEndian(v, bytes.data());
    return bytes;
}

// A pack put together byte by byte, independent of the writer.
QByteArray HandPack(const QByteArray& blocks, const QString& directoryText, const QString& key = {})
{
    // Enciphered with EncryptStr's trailing arguments 0, 0 and stored as Latin-1 bytes.
    const QByteArray directory = ka::EncryptStr(directoryText, key, 0, 0).toLatin1();
    // The blocks must appear in directory order with the sizes the directory states, because the
    // reader walks them by summing block sizes.
    return blocks + directory + LittleEndian32(qint32(directory.size())) + QByteArray("\x0a\x14\x02", 3);
}

// Every file below a folder: sorted relative paths joined by "|".
std::string FilesBelow(const QString& folder)
{
    QStringList files;
    // Hidden and system files are included so that nothing left behind by the code under test
    // escapes the check; empty folders are not listed.
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(QDir(folder).relativeFilePath(it.next()));
    files.sort();
    return files.join(u'|').toStdString();
}

class PackFile : public testing::Test {
protected:
    QString Path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
};

// One source file: Folder and Name as they go into the list row, IntoBase as the row's flag, and
// Unpacked as the expected path relative to the base.
struct TSource {
    QString Folder;
    QString Name;
    QByteArray Bytes;
    bool IntoBase = false;
    QString Unpacked; // where it lands below the base folder
};

// Random bytes barely compress, so the block stays close to the size of the data.
QByteArray RandomBytes(qsizetype count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    for (char& c : bytes)
        c = char(QRandomGenerator::global()->bounded(256));
    return bytes;
}

} // namespace

TEST_F(PackFile, RoundTripKeepsEveryFileAndTheLayout)
{
    QByteArray allBytes;
    // allBytes covers every byte value once, before the random data.
    for (int i = 0; i < 256; ++i)
        allBytes.append(char(i));
    const QString nestedName = u"\u00dcn\u00ef, c|\u4e2d.txt"_s; // "," and "|" split cells and rows
    const std::vector<TSource> sources = {
        {u""_s, u"empty.txt"_s, QByteArray(), false, u"empty.txt"_s},
        // several zlib chunks of incompressible data
        {u""_s, u"random.bin"_s, allBytes + RandomBytes(300 * 1024), false, u"random.bin"_s},
        {u"sub\\\u6df1/"_s, nestedName, "nested", false, u"sub/\u6df1/"_s + nestedName},
        {u"flat/"_s, u"top.txt"_s, QByteArray(5000, 'x'), true, u"top.txt"_s},
    };
    // As the gallery makes its lists: the name column encoded.
    TDataTable list(QString(), MakeColumnSet({1}));
    for (const TSource& s : sources) {
        // Backslashes become '/' only for writing the source file; the list row keeps the folder
        // as given, backslash included.
        WriteAll(Path(u"src/"_s + s.Folder + s.Name).replace(u'\\', u'/'), s.Bytes);
        const QString intoBase = s.IntoBase ? u"-1"_s : u"0"_s;
        // Row cells: folder, name, two size cells that the packer fills in, the into-base flag (-1
        // for true, as SetAsBool stores it) and a last cell.
        list.AddItem(std::make_unique<TRow>())->Init({s.Folder, s.Name, u"0"_s, u"0"_s, intoBase, u"0"_s});
    }
    const QString packName = Path(u"files.pack"_s);
    // The two empty strings are the key and the extra text; PackFiles writes the sizes into the
    // list rows.
    const ka::TPackResult packed = ka::PackFiles(packName, Path(u"src"_s), QString(), QString(), list, UserFile);
    ASSERT_TRUE(packed.Ok()) << packed.Error.toStdString();

    // Layout: blocks from the start, then the directory, its length and 10, 20, 2.
    const QByteArray pack = ReadAll(packName);
    ASSERT_GT(pack.size(), 7);
    EXPECT_EQ(pack.right(3), QByteArray("\x0a\x14\x02", 3));
    // The length sits just before the 3-byte trailer, at size - 7.
    const qint32 directoryLength = qFromLittleEndian<qint32>(pack.constData() + pack.size() - 7);
    qsizetype offset = 0;
    // Cell 2 is the compressed block size and cell 3 the original size; blocks follow one another
    // in list order, so summing cell 2 walks the file.
    for (int i = 0; i < list.ItemCount(); ++i) {
        const TRow& row = *list.Items(i);
        const QByteArray& original = sources[size_t(i)].Bytes;
        EXPECT_EQ(row.Items(3).Value(), original.size());
        EXPECT_EQ(Inflate(pack.mid(offset, row.Items(2).Value()), row.Items(3).Value()), original) << i;
        offset += row.Items(2).Value();
    }
    // Nothing lies between the last block and the directory, or after the trailer.
    EXPECT_EQ(offset + directoryLength + 7, pack.size());
    const QString text = ka::DecryptStr(QString::fromLatin1(pack.mid(offset, directoryLength)), QString());
    // The first row's folder is empty, hence the comma right after the property part.
    EXPECT_TRUE(text.startsWith(NoProps + u","_s)) << text.toStdString();

    // An existing file is replaced.
    const QString base = Path(u"out"_s);
    // A file already at an unpack target is overwritten.
    WriteAll(base + u"/empty.txt"_s, "old");
    std::vector<int> progress;
    // One progress callback per entry, never falling, ending at 100.
    const ka::TPackResult unpacked = ka::UnpackFiles(packName, base, QString(), [&](int p) { progress.push_back(p); });
    ASSERT_TRUE(unpacked.Ok()) << unpacked.Error.toStdString();
    QStringList expected;
    for (const TSource& s : sources) {
        EXPECT_EQ(ReadAll(base + u'/' + s.Unpacked), s.Bytes) << s.Unpacked.toStdString();
        expected.append(s.Unpacked);
    }
    expected.sort();
    EXPECT_EQ(FilesBelow(base), expected.join(u'|').toStdString());
    ASSERT_EQ(progress.size(), sources.size());
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_EQ(progress.back(), 100);

    std::vector<ka::TPackEntry> entries;
    ASSERT_TRUE(ka::ReadPackDirectory(packName, QString(), entries).Ok());
    ASSERT_EQ(entries.size(), sources.size());
    // ReadPackDirectory reports normalised paths: the backslash folder comes back with '/'.
    EXPECT_EQ(entries[2].RelativePath, sources[2].Unpacked);
    EXPECT_EQ(entries[1].Size, sources[1].Bytes.size());
}

TEST_F(PackFile, KeyMustMatchAndEmptyPacksWork)
{
    WriteAll(Path(u"src/a.txt"_s), "alpha");
    TDataTable list;
    list.AddItem(u",a.txt"_s); // short rows get their size cells
    ASSERT_TRUE(ka::PackFiles(Path(u"k.pack"_s), Path(u"src"_s), u"secret"_s, QString(), list, UserFile).Ok());
    // PackFiles padded the two-cell row to four cells by adding the size cells.
    EXPECT_EQ(list.Items(0)->ItemCount(), 4);

    const ka::TPackResult wrongKey = ka::UnpackFiles(Path(u"k.pack"_s), Path(u"wrong"_s), QString());
    // A wrong key fails while deciphering the directory, before any file is written.
    EXPECT_TRUE(wrongKey.Error.contains(u"deciphered"_s)) << wrongKey.Error.toStdString();
    EXPECT_EQ(FilesBelow(Path(u"wrong"_s)), "");
    ASSERT_TRUE(ka::UnpackFiles(Path(u"k.pack"_s), Path(u"right"_s), u"secret"_s).Ok());
    EXPECT_EQ(ReadAll(Path(u"right/a.txt"_s)), "alpha");

    TDataTable none;
    // An empty list still makes a pack that unpacks without error.
    ASSERT_TRUE(ka::PackFiles(Path(u"none.pack"_s), Path(u"src"_s), QString(), QString(), none, UserFile).Ok());
    EXPECT_TRUE(ka::UnpackFiles(Path(u"none.pack"_s), Path(u"none"_s), QString()).Ok());
}

// The program's own packs are rebuilt on every build: without a key the
// same files give the same bytes, and the pack still reads back; with a key
// the salt stays random.
TEST_F(PackFile, KeylessPacksAreReproducibleKeyedOnesAreNot)
{
    WriteAll(Path(u"src/a.txt"_s), "alpha");
    // Each call builds a fresh list, because PackFiles writes the sizes into it.
    const auto pack = [this](const QString& name, const QString& key) {
        TDataTable list;
        list.AddItem(u",a.txt"_s);
        EXPECT_TRUE(ka::PackFiles(Path(name), Path(u"src"_s), key, QString(), list, UserFile).Ok());
        return ReadAll(Path(name));
    };
    EXPECT_EQ(pack(u"1.pack"_s, QString()), pack(u"2.pack"_s, QString()));
    ASSERT_TRUE(ka::UnpackFiles(Path(u"1.pack"_s), Path(u"out"_s), QString()).Ok());
    EXPECT_EQ(ReadAll(Path(u"out/a.txt"_s)), "alpha");
    EXPECT_NE(pack(u"k1.pack"_s, u"secret"_s), pack(u"k2.pack"_s, u"secret"_s));
}

// Packs written elsewhere with a long key carry a 20-byte key part, a 7-byte
// extra part and the last byte 1; we only read them.
TEST_F(PackFile, ReadsTheLongTrailer)
{
    const QString key = u"0123456789abcdef"_s;
    const QByteArray block = Block("long");
    // The directory row gives the block size and the original size 4 for "long".
    const QByteArray directory =
        ka::EncryptStr(NoProps + u",l.txt,%1,4,0,0"_s.arg(block.size()), key, 0, 0).toLatin1();
    // After the length come 20 + 7 + 1 = 28 bytes instead of the usual 3.
    const QByteArray pack = block + directory + LittleEndian32(qint32(directory.size())) +
                            "0123456789" + "6789abcdef" + "EXTRA!!" + QByteArray(1, '\x01');
    WriteAll(Path(u"long.pack"_s), pack);
    const ka::TPackResult r = ka::UnpackFiles(Path(u"long.pack"_s), Path(u"out"_s), key);
    ASSERT_TRUE(r.Ok()) << r.Error.toStdString();
    EXPECT_EQ(ReadAll(Path(u"out/l.txt"_s)), "long");
}

TEST_F(PackFile, WriterRefusesWhatItCannotStoreAndKeepsThePreviousPack)
{
    WriteAll(Path(u"src/a.txt"_s), "alpha");
    struct TCase {
        const char* What;
        QString Key, Extra, Row, Expected;
    };
    // Each case expects its fragment in the error: a 10-character key, a 7-character extra text, a
    // listed file that does not exist, "..", the $System$ placeholder, an absolute folder, a
    // folder inside the name, and an empty name.
    const TCase cases[] = {
        {"key of 10 characters", u"0123456789"_s, {}, u",a.txt"_s, u"10 or more"_s},
        {"extra text", {}, u"1234567"_s, u",a.txt"_s, u"extra"_s},
        {"missing source", {}, {}, u",a.txt|,missing.txt"_s, u"missing.txt"_s},
        {"parent folder", {}, {}, u"..\\,a.txt"_s, u".."_s},
        {"system placeholder", {}, {}, u"$System$\\,a.txt"_s, u"placeholder"_s},
        {"absolute", {}, {}, u"/etc/,a.txt"_s, u"absolute"_s},
        {"folder in the name", {}, {}, u",src/a.txt"_s, u"folder part"_s},
        {"no name", {}, {}, u"sub/,"_s, u"no file name"_s},
    };
    const QString packName = Path(u"p.pack"_s);
    for (const TCase& c : cases) {
        // The old pack is rewritten before each case, so the check shows that a refusal leaves it
        // untouched.
        WriteAll(packName, "previous");
        TDataTable list;
        list.Init(NoProps + c.Row);
        const ka::TPackResult r = ka::PackFiles(packName, Path(u"src"_s), c.Key, c.Extra, list, UserFile);
        EXPECT_TRUE(r.Error.contains(c.Expected)) << c.What << ": " << r.Error.toStdString();
        EXPECT_EQ(ReadAll(packName), "previous") << c.What;
    }
    // No temporary or partial files remain after all eight refusals.
    EXPECT_EQ(FilesBelow(dir.path()), "p.pack|src/a.txt");
}

TEST_F(PackFile, HostileEntriesNeverWriteOutsideTheBase)
{
    const QByteArray block = Block("evil");
    const QString outside = Path(u"outside"_s);
    ASSERT_TRUE(QDir().mkpath(outside));
    // Entries whose folder or name would leave the base: parent steps with either slash, absolute
    // and UNC paths, a drive letter, the placeholder, and a name that contains a NUL.
    const QString entries[] = {
        u"..\\,escape.txt"_s,
        u",../escape.txt"_s,
        u",..\\..\\escape.txt"_s,
        u"sub/../../,escape.txt"_s,
        outside + u"/,escape.txt"_s,
        u","_s + outside + u"/escape.txt"_s,
        u"\\\\server\\share\\,escape.txt"_s,
        u"C:\\,escape.txt"_s,
        u"$System$\\,escape.txt"_s,
        u"sub/,esc\u0000ape.txt"_s,
    };
    for (const QString& entry : entries) {
        const QString packName = Path(u"hostile.pack"_s);
        // Each entry has a valid block, so only its path decides the outcome.
        WriteAll(packName, HandPack(block, NoProps + entry + u",%1,4,0,0"_s.arg(block.size())));
        const ka::TPackResult r = ka::UnpackFiles(packName, Path(u"base/inner"_s), QString());
        // The error names the entry by its 1-based number.
        EXPECT_TRUE(r.Error.contains(u"entry 1"_s)) << entry.toStdString() << ": " << r.Error.toStdString();
        // Nothing is written, neither outside nor below base/inner.
        EXPECT_EQ(FilesBelow(dir.path()), "hostile.pack") << entry.toStdString();
    }
}

TEST_F(PackFile, SymbolicLinksInTheBaseAreNotFollowed)
{
    const QString base = Path(u"base"_s), outside = Path(u"outside"_s);
    WriteAll(outside + u"/target.txt"_s, "keep");
    ASSERT_TRUE(QDir().mkpath(base));
    // A folder link, a file link and a link to a file that does not exist yet, all inside base and
    // all pointing outside.
    ASSERT_TRUE(QFile::link(outside, base + u"/link"_s));
    ASSERT_TRUE(QFile::link(outside + u"/target.txt"_s, base + u"/file.txt"_s));
    ASSERT_TRUE(QFile::link(outside + u"/new.txt"_s, base + u"/dangling.txt"_s));
    const QByteArray block = Block("evil");
    // Writing through any of them is refused, including creating new.txt through the folder link
    // or the dangling link.
    for (const QString& entry : {u"link/,target.txt"_s, u"link/,new.txt"_s, u",file.txt"_s, u",dangling.txt"_s}) {
        WriteAll(Path(u"p.pack"_s), HandPack(block, NoProps + entry + u",%1,4,0,0"_s.arg(block.size())));
        const ka::TPackResult r = ka::UnpackFiles(Path(u"p.pack"_s), base, QString());
        EXPECT_TRUE(r.Error.contains(u"symbolic link"_s)) << entry.toStdString() << ": " << r.Error.toStdString();
        // outside still holds only target.txt, with its old content.
        EXPECT_EQ(FilesBelow(outside), "target.txt");
        EXPECT_EQ(ReadAll(outside + u"/target.txt"_s), "keep");
    }
}

TEST_F(PackFile, DamagedPacksStopCleanlyAndSayWhere)
{
    const QByteArray a = "alpha", b = QByteArray(3000, 'b') + "end";
    const QByteArray blockA = Block(a), blockB = Block(b);
    // Two entries: the first always good, the second the victim.
    const auto pack = [&](const QByteArray& secondBlock, qsizetype secondBlockSize, qsizetype secondSize) {
        // Directory rows give the block size, then the original size; the lambda lets each case
        // vary the second block and its two sizes.
        const QString text = NoProps + u",a.txt,%1,%2,0,0|,b.txt,%3,%4,0,0"_s.arg(blockA.size())
                                           .arg(a.size())
                                           .arg(secondBlockSize)
                                           .arg(secondSize);
        return HandPack(blockA + secondBlock, text);
    };
    const QByteArray good = pack(blockB, blockB.size(), b.size());
    QByteArray badCheck = blockB; // the Adler-32 at the end of the stream
    // Flipping bits in the last byte breaks the checksum but keeps the stream's length.
    badCheck.back() = char(badCheck.back() ^ 0x55);
    QByteArray lengthTooLarge = good;
    // The length field is replaced by the whole file size, which cannot fit in front of the field
    // itself.
    lengthTooLarge.replace(good.size() - 7, 4, LittleEndian32(qint32(good.size())));
    QByteArray lengthNegative = good;
    lengthNegative.replace(good.size() - 7, 4, LittleEndian32(-1));
    QByteArray gap = good;
    // One extra byte between the blocks and the directory, so the sum of the block sizes no longer
    // reaches the directory.
    gap.insert(blockA.size() + blockB.size(), 'x');
    // A one-entry directory with the short property part "#,#", to which some cases add a broken
    // second row.
    const QString aOnly = u"#,#,a.txt,%1,%2,0,0"_s.arg(blockA.size()).arg(a.size());

    struct TCase {
        const char* What;
        QByteArray Pack;
        QString Expected;
        std::string Written; // what stays in the base folder
    };
    // Cases with an empty Written fail while the directory is being checked, so nothing is
    // written; the others write a.txt and then fail on entry 2.
    const TCase cases[] = {
        {"directory length = file size", lengthTooLarge, u"does not fit"_s, {}},
        {"negative directory length", lengthNegative, u"does not fit"_s, {}},
        {"directory not enciphered", blockA + "#,#,a.txt" + LittleEndian32(9) + "\x0a\x14\x02", u"deciphered"_s, {}},
        {"gap before the directory", gap, u"blocks end at"_s, {}},
        {"block runs into the directory", pack(blockB, blockB.size() + 1, b.size()), u"runs into"_s, {}},
        {"size above 2 GiB", pack(blockB, blockB.size(), 3'000'000'000), u"malformed"_s, {}},
        // Refused from the directory, before the good first entry is written.
        {"total above 512 MiB", pack(blockB, blockB.size(), 600'000'000), u"more than the 512 MiB"_s, {}},
        {"size not a number", HandPack(blockA, aOnly + u"|,b.txt,x,1,0,0"_s), u"entry 2"_s, {}},
        {"too few cells", HandPack(blockA, aOnly + u"|,b.txt"_s), u"too few cells"_s, {}},
        {"too many rows", HandPack({}, NoProps + QString(100000, u'|')), u"rows"_s, {}},
        {"truncated block", pack(blockB.left(blockB.size() / 2), blockB.size() / 2, b.size()), u"truncated"_s, "a.txt"},
        {"larger than stated", pack(blockB, blockB.size(), b.size() - 1), u"more than the stated"_s, "a.txt"},
        {"smaller than stated", pack(blockB, blockB.size(), b.size() + 1), u"not the stated"_s, "a.txt"},
        {"damaged block", pack(badCheck, badCheck.size(), b.size()), u"damaged"_s, "a.txt"},
        {"bytes after the stream", pack(blockB + "z", blockB.size() + 1, b.size()), u"after the end"_s, "a.txt"},
    };
    // A fresh work folder for each case keeps the files of one case out of the next.
    for (const TCase& c : cases) {
        QTemporaryDir work;
        const QString packName = work.filePath(u"p.pack"_s), base = work.filePath(u"base"_s);
        WriteAll(packName, c.Pack);
        const ka::TPackResult r = ka::UnpackFiles(packName, base, QString());
        EXPECT_TRUE(r.Error.contains(c.Expected)) << c.What << ": " << r.Error.toStdString();
        EXPECT_EQ(FilesBelow(base), c.Written) << c.What;
        if (!c.Written.empty()) {
            // Errors inside a block name the entry by number and file name.
            EXPECT_TRUE(r.Error.contains(u"entry 2 (\"b.txt\")"_s)) << c.What;
            EXPECT_EQ(ReadAll(base + u"/a.txt"_s), a) << c.What;
        }
    }
    // The unaltered pack is good: every failure above comes from its damage.
    WriteAll(Path(u"good.pack"_s), good);
    EXPECT_TRUE(ka::UnpackFiles(Path(u"good.pack"_s), Path(u"base"_s), QString()).Ok());
    EXPECT_EQ(ReadAll(Path(u"base/b.txt"_s)), b);

    // The last 0 to 6 bytes of a good pack cannot hold the 4-byte length and the 3-byte trailer.
    for (qsizetype n = 0; n <= 6; ++n) {
        WriteAll(Path(u"tiny.pack"_s), good.right(n));
        const ka::TPackResult r = ka::UnpackFiles(Path(u"tiny.pack"_s), Path(u"tiny"_s), QString());
        EXPECT_TRUE(r.Error.contains(u"too short"_s)) << n << ": " << r.Error.toStdString();
    }
    EXPECT_EQ(FilesBelow(Path(u"tiny"_s)), "");
    // A pack file that does not exist is an error as well.
    EXPECT_FALSE(ka::UnpackFiles(Path(u"missing.pack"_s), Path(u"tiny"_s), QString()).Ok());
}
