#include "storage/KaPackFile.h"

#include "common/KaErrors.h"
#include "common/KaFileWrite.h"
#include "common/KaStagedFile.h"
#include "common/KaMath.h"
#include "common/KaOutsideFile.h"
#include "storage/KaCrypUtils.h"
#include "storage/KaDataTable.h"
#include "storage/KaZlib.h"

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QtEndian>

#include <limits>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

enum TDirectoryColumn { colFolder, colName, colBlockSize, colSize, colIntoBase, colFromParent };

// Trailer bytes of a pack with a short key and no extra text.
constexpr char ShortKeyMark = 10;
constexpr char NoExtraMark = 20;
constexpr char ShortKeyLastByte = 2;
constexpr int MaxShortKeyLength = 9;
// Trailer parts of packs written with a long key or an extra text (read, never written).
constexpr qint64 LongKeyPartSize = 20;
constexpr qint64 ExtraPartSize = 7;
constexpr qint64 LengthSize = 4;

// The size cells are 32-bit in the format; the directory limits keep a
// hostile pack from making us parse (and hold) an enormous table.
constexpr std::int64_t MaxFileSize = std::numeric_limits<std::int32_t>::max();
constexpr qint64 MaxDirectoryBytes = qint64(64) << 20;
constexpr qsizetype MaxDirectoryRows = 100000;
constexpr qsizetype ChunkSize = 64 * 1024;
// The program's packs hold the gallery's table files (its backup) and the
// clip art: a few megabytes. Each entry may claim up to 2 GiB, so a small
// pack of well-compressing blocks could fill the disk; the total of one
// extraction is bounded instead, with wide room for the largest gallery.
constexpr std::int64_t MaxUnpackedTotal = std::int64_t(512) << 20;

TPackResult Fail(const QString& PackName, const QString& Text)
{
    return {u"\"%1\": %2"_s.arg(PackName, Text)};
}

QString EntryLabel(int Index, const QString& Path)
{
    return u"entry %1 (\"%2\")"_s.arg(Index + 1).arg(Path);
}

QString RawPath(const QString& Folder, const QString& Name)
{
    const bool joined = Folder.isEmpty() || Folder.endsWith(u'/') || Folder.endsWith(u'\\');
    return joined ? Folder + Name : Folder + u'/' + Name;
}

QStringList PathParts(const QString& Stored)
{
    QStringList parts = QString(Stored).replace(u'\\', u'/').split(u'/', Qt::SkipEmptyParts);
    parts.removeAll(u"."_s);
    return parts;
}

bool IsDrive(const QString& Part)
{
    return Part.size() >= 2 && Part[1] == u':' && Part[0].isLetter() && Part[0].unicode() < 128;
}

// Why a stored relative path cannot be used, or empty when it is safe. Control
// characters are refused as well: a NUL cuts a path short, and line breaks
// and the cell-encoding characters 26 and 27 do not survive the directory.
QString PathProblem(const QString& Stored)
{
    for (QChar c : Stored)
        if (c.unicode() < 0x20)
            return u"contains a control character"_s;
    const QString path = QString(Stored).replace(u'\\', u'/');
    if (path.startsWith(u'/'))
        return u"is absolute"_s;
    const QStringList parts = PathParts(path);
    if (!parts.isEmpty() && IsDrive(parts.front()))
        return u"names a drive"_s;
    if (parts.contains(u".."_s))
        return u"leads out of its folder with \"..\""_s;
    return {};
}

struct TRowPaths {
    QStringList Folder;
    QStringList Name;
};

// Splits the folder part and file name of a directory row; an error text or empty.
QString CheckRowPaths(const QString& Folder, const QString& Name, TRowPaths& Paths)
{
    // "$" folder parts stand for system folders; the program never writes them
    // and will not let a pack reach outside its base folder through them.
    if (Folder.startsWith(u'$'))
        return u"uses a system-folder placeholder"_s;
    if (const QString problem = PathProblem(Folder); !problem.isEmpty())
        return u"folder part "_s + problem;
    if (const QString problem = PathProblem(Name); !problem.isEmpty())
        return u"file name "_s + problem;
    Paths = {PathParts(Folder), PathParts(Name)};
    if (Paths.Name.isEmpty())
        return u"has no file name"_s;
    return {};
}

std::optional<bool> CellFlag(const TRow& Row, int Col)
{
    if (Row.ItemCount() <= Col)
        return false;
    try {
        return Row.Items(Col).AsBool();
    } catch (const EConvertError&) {
        return std::nullopt;
    }
}

std::optional<std::int64_t> CellSize(const TRow& Row, int Col)
{
    bool ok = false;
    const qlonglong v = Row.Items(Col).StoredText().toLongLong(&ok);
    if (!ok || v < 0 || v > MaxFileSize)
        return std::nullopt;
    return v;
}

// --- zlib ------------------------------------------------------------------

Bytef* InputBytes(QByteArray& Buffer)
{
    return reinterpret_cast<Bytef*>(Buffer.data());
}

struct TBlockSizes {
    std::int64_t Original = 0;
    std::int64_t Block = 0;
};

// Appends the whole of Source to Pack as one zlib stream; an error text or empty.
QString AppendBlock(QFile& Source, QFileDevice& Pack, TBlockSizes& Sizes)
{
    TZStream stream(TZDirection::Compress);
    if (!stream.Ok())
        return u"cannot start compressing"_s;
    z_stream& z = stream.Stream();
    QByteArray in(ChunkSize, Qt::Uninitialized), out(ChunkSize, Qt::Uninitialized);
    int flush = Z_NO_FLUSH;
    while (flush != Z_FINISH) {
        const qint64 read = Source.read(in.data(), in.size());
        if (read < 0)
            return u"cannot read \"%1\": %2"_s.arg(Source.fileName(), Source.errorString());
        Sizes.Original += read;
        if (Sizes.Original > MaxFileSize)
            return u"\"%1\" is larger than 2 GiB"_s.arg(Source.fileName());
        flush = read == 0 ? Z_FINISH : Z_NO_FLUSH;
        z.next_in = InputBytes(in);
        z.avail_in = uInt(read);
        do {
            z.next_out = InputBytes(out);
            z.avail_out = uInt(out.size());
            deflate(&z, flush); // cannot fail with a valid stream and fresh output space
            const qint64 produced = out.size() - z.avail_out;
            if (!WriteAll(Pack, QByteArrayView(out.constData(), produced)))
                return u"cannot write the pack: %1"_s.arg(WriteErrorText(Pack));
            Sizes.Block += produced;
        } while (z.avail_out == 0);
    }
    if (Sizes.Block > MaxFileSize)
        return u"\"%1\" does not compress below 2 GiB"_s.arg(Source.fileName());
    return {};
}

// Inflates Entry's block from Pack into Target; an error text or empty. The
// block must be exactly one zlib stream of exactly the stated size.
QString InflateBlock(QFile& Pack, const TPackEntry& Entry, QFileDevice& Target)
{
    TZStream stream(TZDirection::Expand);
    if (!stream.Ok() || !Pack.seek(Entry.Offset))
        return u"cannot read its block"_s;
    z_stream& z = stream.Stream();
    QByteArray in(ChunkSize, Qt::Uninitialized), out(ChunkSize, Qt::Uninitialized);
    std::int64_t unread = Entry.BlockSize;
    std::int64_t written = 0;
    int status = Z_OK;
    while (status != Z_STREAM_END) {
        if (z.avail_in == 0) {
            if (unread == 0)
                return u"its block is truncated"_s;
            const qint64 read = Pack.read(in.data(), std::min<std::int64_t>(in.size(), unread));
            if (read <= 0)
                return u"cannot read its block"_s;
            unread -= read;
            z.next_in = InputBytes(in);
            z.avail_in = uInt(read);
        }
        z.next_out = InputBytes(out);
        z.avail_out = uInt(out.size());
        status = inflate(&z, Z_NO_FLUSH);
        if (status != Z_OK && status != Z_STREAM_END && status != Z_BUF_ERROR)
            return u"its block is damaged"_s;
        const qint64 produced = out.size() - z.avail_out;
        written += produced;
        if (written > Entry.Size)
            return u"its block holds more than the stated %1 bytes"_s.arg(Entry.Size);
        if (!WriteAll(Target, QByteArrayView(out.constData(), produced)))
            return u"cannot write it: %1"_s.arg(WriteErrorText(Target));
    }
    if (unread != 0 || z.avail_in != 0)
        return u"its block has bytes after the end of its data"_s;
    if (written != Entry.Size)
        return u"its block holds %1 bytes, not the stated %2"_s.arg(written).arg(Entry.Size);
    return {};
}

// --- reading the directory -------------------------------------------------

std::optional<QByteArray> ReadAt(QFile& File, qint64 Pos, qint64 Count)
{
    if (!File.seek(Pos))
        return std::nullopt;
    QByteArray bytes = File.read(Count);
    if (bytes.size() != Count)
        return std::nullopt;
    return bytes;
}

// Checks one directory row and appends its entry, starting at Offset.
QString AddEntry(const TRow& Row, int Index, std::int64_t Offset, std::int64_t DirectoryPos,
                 std::vector<TPackEntry>& Entries)
{
    if (Row.ItemCount() <= colSize)
        return u"entry %1 has too few cells"_s.arg(Index + 1);
    const QString folder = Row.Items(colFolder).Text(), name = Row.Items(colName).Text();
    const QString label = EntryLabel(Index, RawPath(folder, name));
    TRowPaths paths;
    if (const QString problem = CheckRowPaths(folder, name, paths); !problem.isEmpty())
        return label + u": "_s + problem;
    const auto blockSize = CellSize(Row, colBlockSize), size = CellSize(Row, colSize);
    const auto intoBase = CellFlag(Row, colIntoBase);
    if (!blockSize || !size || !intoBase)
        return label + u" has a malformed size or flag"_s;
    if (*blockSize > DirectoryPos - Offset)
        return label + u": its block runs into the directory"_s;
    // Unpacking keeps only the name part of cell 1.
    QStringList target = *intoBase ? QStringList() : paths.Folder;
    target.append(paths.Name.back());
    Entries.push_back({target.join(u'/'), Offset, *blockSize, *size});
    return {};
}

QString ReadDirectory(QFile& Pack, const QString& Key, std::vector<TPackEntry>& Entries)
{
    const qint64 fileSize = Pack.size();
    const auto byteAt = [&Pack](qint64 Pos) {
        const auto b = ReadAt(Pack, Pos, 1);
        return b ? int(b->at(0)) : -1;
    };
    const QString tooShort = u"the file is too short to be a pack"_s;
    if (fileSize < LengthSize + 3)
        return tooShort;
    const qint64 extraSize = byteAt(fileSize - 2) == NoExtraMark ? 1 : ExtraPartSize;
    const qint64 keyEnd = fileSize - 2 - extraSize; // last byte of the key part
    if (keyEnd < LengthSize)
        return tooShort;
    const qint64 keySize = byteAt(keyEnd) == ShortKeyMark ? 1 : LongKeyPartSize;
    const qint64 lengthPos = keyEnd + 1 - keySize - LengthSize;
    const auto lengthBytes = lengthPos >= 0 ? ReadAt(Pack, lengthPos, LengthSize) : std::nullopt;
    if (!lengthBytes)
        return tooShort;
    const qint64 length = qFromLittleEndian<qint32>(lengthBytes->constData());
    if (length <= 0 || length > lengthPos || length > MaxDirectoryBytes)
        return u"the directory length %1 does not fit the file"_s.arg(length);
    const qint64 directoryPos = lengthPos - length;
    const auto cipherText = ReadAt(Pack, directoryPos, length);
    const QString text = cipherText ? DecryptStr(QString::fromLatin1(*cipherText), Key) : QString();
    // Every directory text starts with its property part.
    if (!text.startsWith(u'#'))
        return u"the directory cannot be deciphered (wrong key or damaged pack)"_s;
    if (text.count(u'|') + 1 > MaxDirectoryRows)
        return u"the directory has more than %1 rows"_s.arg(MaxDirectoryRows);

    TDataTable directory(QString(), MakeColumnSet({colFolder, colName}));
    directory.Init(text);
    std::int64_t offset = 0;
    for (int i = 0; i < directory.ItemCount(); ++i) {
        if (const QString error = AddEntry(*directory.Items(i), i, offset, directoryPos, Entries); !error.isEmpty())
            return error;
        offset += Entries.back().BlockSize;
    }
    if (offset != directoryPos)
        return u"the blocks end at byte %1 but the directory starts at byte %2"_s.arg(offset).arg(directoryPos);
    return {};
}

// --- writing files ---------------------------------------------------------

bool IsInside(const QString& Path, const QString& CanonicalBase)
{
    const QString canonical = QFileInfo(Path).canonicalFilePath();
    const QString prefix = CanonicalBase.endsWith(u'/') ? CanonicalBase : CanonicalBase + u'/';
    return !canonical.isEmpty() && (canonical == CanonicalBase || canonical.startsWith(prefix));
}

// Creates the folders of RelativePath below the base, following no symbolic
// link, and gives the file's full name; an error text or empty.
QString PrepareTarget(const QString& CanonicalBase, const QString& RelativePath, QString& Target)
{
    const QStringList parts = RelativePath.split(u'/');
    QString folder = CanonicalBase;
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        const QString path = QDir(folder).filePath(parts[i]);
        const QFileInfo info(path);
        if (info.isSymLink())
            return u"its folder \"%1\" is a symbolic link"_s.arg(path);
        if (!info.exists()) {
            if (!QDir(folder).mkdir(parts[i]))
                return u"cannot create the folder \"%1\""_s.arg(path);
        } else if (!info.isDir()) {
            return u"\"%1\" is not a folder"_s.arg(path);
        }
        folder = path;
    }
    if (!IsInside(folder, CanonicalBase))
        return u"its folder lies outside the base folder"_s;
    Target = QDir(folder).filePath(parts.back());
    const QFileInfo target(Target);
    if (target.isSymLink())
        return u"\"%1\" is a symbolic link"_s.arg(Target);
    if (target.isDir())
        return u"\"%1\" is a folder"_s.arg(Target);
    return {};
}

QString UnpackEntry(QFile& Pack, const QString& CanonicalBase, const TPackEntry& Entry)
{
    QString target;
    if (const QString error = PrepareTarget(CanonicalBase, Entry.RelativePath, target); !error.isEmpty())
        return error;
    // Written under a hidden name: a damaged block never leaves half a file.
    try {
        TStagedFile file(target, TWriteTarget::wtOwnFile);
        if (const QString error = InflateBlock(Pack, Entry, file.Device()); !error.isEmpty())
            return error;
        file.Commit();
    } catch (const EInOutError& e) {
        return QString::fromStdString(e.what());
    }
    return {};
}

// --- packing ---------------------------------------------------------------

QString PackRow(TRow& Row, const QString& BaseFolder, QFileDevice& Pack)
{
    TRowPaths paths;
    const QString folder = Row.Items(colFolder).Text(), name = Row.Items(colName).Text();
    if (const QString problem = CheckRowPaths(folder, name, paths); !problem.isEmpty())
        return problem;
    if (paths.Name.size() > 1)
        return u"file name has a folder part (put it into the folder cell)"_s;
    const auto fromParent = CellFlag(Row, colFromParent);
    if (!fromParent)
        return u"cell 5 is not a Boolean"_s;
    const QString root = *fromParent ? QFileInfo(QDir::cleanPath(BaseFolder)).path() : BaseFolder;
    QFile source(QDir(root).filePath((paths.Folder + paths.Name).join(u'/')));
    if (const TOutsideFileStatus opened = OpenOutsideFile(source, MaxFileSize); opened != TOutsideFileStatus::fsOk)
        return u"\"%1\" %2"_s.arg(source.fileName(), OutsideFileProblem(opened));
    TBlockSizes sizes;
    if (const QString error = AppendBlock(source, Pack, sizes); !error.isEmpty())
        return error;
    Row.Items(colBlockSize).SetValue(int(sizes.Block));
    Row.Items(colSize).SetValue(int(sizes.Original));
    return {};
}

QByteArray Trailer(qsizetype DirectoryLength)
{
    QByteArray trailer(LengthSize, Qt::Uninitialized);
    qToLittleEndian<qint32>(qint32(DirectoryLength), trailer.data());
    trailer.append(ShortKeyMark).append(NoExtraMark).append(ShortKeyLastByte);
    return trailer;
}

} // namespace

TPackResult PackFiles(const QString& PackName, const QString& BaseFolder, const QString& Key, const QString& Extra,
                      TDataTable& List, TWriteTarget Kind)
{
    if (Key.size() > MaxShortKeyLength)
        return Fail(PackName, u"keys of 10 or more characters are not supported"_s);
    if (!Extra.isEmpty())
        return Fail(PackName, u"extra texts are not supported"_s);
    if (List.ItemCount() > MaxDirectoryRows)
        return Fail(PackName, u"a pack holds at most %1 files"_s.arg(MaxDirectoryRows));
    std::unique_ptr<TStagedFile> staged;
    try {
        staged = std::make_unique<TStagedFile>(PackName, Kind);
    } catch (const EFileWriteError& e) {
        return Fail(PackName, u"cannot write the pack: "_s + QString::fromStdString(e.Detail()));
    }
    QFileDevice& pack = staged->Device();

    // Written from a copy with encoded name columns, so "," and "|" in names
    // cannot split the directory's cells and rows; other cells keep their
    // stored form.
    TDataTable directory(QString(), MakeColumnSet({colFolder, colName}));
    for (int i = 0; i < List.ItemCount(); ++i) {
        TRow& row = *List.Items(i);
        while (row.ItemCount() <= colSize)
            row.AddItem(QString());
        if (const QString error = PackRow(row, BaseFolder, pack); !error.isEmpty()) {
            const QString path = RawPath(row.Items(colFolder).Text(), row.Items(colName).Text());
            return Fail(PackName, EntryLabel(i, path) + u": "_s + error);
        }
        QStringList texts;
        for (int c = 0; c < row.ItemCount(); ++c)
            texts.append(c <= colName ? row.Items(c).Text() : row.Items(c).StoredText());
        directory.AddItem(std::make_unique<TRow>())->Init(texts);
    }
    // The enciphered text is Base64 and salt characters: Latin-1 is exact.
    // Without a key there is nothing to hide, and the same files give the
    // same pack (the program's own packs are rebuilt on every build).
    const QString plain = directory.ToString(true);
    const QByteArray cipherText =
        (Key.isEmpty() ? EncryptStrReproducible(plain, Key, 0, 0) : EncryptStr(plain, Key, 0, 0)).toLatin1();
    if (cipherText.size() > MaxDirectoryBytes)
        return Fail(PackName, u"the directory is too large"_s);
    const QByteArray tail = cipherText + Trailer(cipherText.size());
    if (!WriteAll(pack, tail))
        return Fail(PackName, u"cannot write the pack: "_s + WriteErrorText(pack));
    try {
        staged->Commit();
    } catch (const EFileWriteError& e) {
        return Fail(PackName, u"cannot write the pack: "_s + QString::fromStdString(e.Detail()));
    }
    return {};
}

TPackResult ReadPackDirectory(const QString& PackName, const QString& Key, std::vector<TPackEntry>& Entries)
{
    Entries.clear();
    QFile pack(PackName);
    if (const TOutsideFileStatus opened = OpenOutsideFile(pack, -1); opened != TOutsideFileStatus::fsOk)
        return Fail(PackName, u"the pack "_s + OutsideFileProblem(opened));
    if (const QString error = ReadDirectory(pack, Key, Entries); !error.isEmpty())
        return Fail(PackName, error);
    return {};
}

TPackResult UnpackFiles(const QString& PackName, const QString& BaseFolder, const QString& Key,
                        const TPackProgress& Progress)
{
    QFile pack(PackName);
    if (const TOutsideFileStatus opened = OpenOutsideFile(pack, -1); opened != TOutsideFileStatus::fsOk)
        return Fail(PackName, u"the pack "_s + OutsideFileProblem(opened));
    std::vector<TPackEntry> entries;
    if (const QString error = ReadDirectory(pack, Key, entries); !error.isEmpty())
        return Fail(PackName, error);
    std::int64_t total = 0, done = 0;
    for (const TPackEntry& e : entries)
        total += e.Size;
    if (total > MaxUnpackedTotal)
        return Fail(PackName, u"its files hold %1 bytes together, more than the %2 MiB a pack of this program holds"_s
                                  .arg(total)
                                  .arg(MaxUnpackedTotal >> 20));
    if (!QDir().mkpath(BaseFolder))
        return Fail(PackName, u"cannot create the folder \"%1\""_s.arg(BaseFolder));
    const QString base = QFileInfo(BaseFolder).canonicalFilePath();

    for (int i = 0; i < int(entries.size()); ++i) {
        if (const QString error = UnpackEntry(pack, base, entries[size_t(i)]); !error.isEmpty())
            return Fail(PackName, EntryLabel(i, entries[size_t(i)].RelativePath) + u": "_s + error);
        done += entries[size_t(i)].Size;
        if (Progress)
            Progress(total == 0 ? 100 : RoundToInt(double(done) * 100.0 / double(total)));
    }
    return {};
}

} // namespace ka
