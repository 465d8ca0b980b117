// Fuzz target of the pack file reader: any bytes, as a pack, give a
// checked directory or an error; unpacked, as the clip-art set is, and
// restored, as the gallery's backup is, they write nothing outside the
// folder they were asked to write into. A crash, a sanitizer report, an
// exception escaping or a file outside that folder is a fault.

#include "FuzzSupport.h"

#include "gallery/GalleryBackup.h"
#include "gallery/GalleryLayout.h"
#include "storage/KaPackFile.h"

#include <QtCore/QDir>
#include <QtCore/QFile>

#include <cstddef>
#include <cstdint>
#include <vector>

using namespace Qt::StringLiterals;

namespace {

// Root holds only Sandbox; Sandbox holds the pack, the folder it unpacks
// into and a gallery folder, each emptied before every input.
struct TFixture {
    QTemporaryDir Root;
    QDir Sandbox{Root.filePath(u"sandbox"_s)};
    QString Pack = Sandbox.filePath(u"in.pack"_s);
    QString Unpacked = Sandbox.filePath(u"out"_s) + u'/';
    QString Gallery = Sandbox.filePath(u"gallery"_s) + u'/';
};

TFixture& Fixture()
{
    static TFixture Instance;
    return Instance;
}

bool WriteFile(const QString& Name, const QByteArray& Bytes)
{
    QFile File(Name);
    return File.open(QIODevice::WriteOnly) && File.write(Bytes) == Bytes.size();
}

void Reset(const TFixture& F)
{
    QDir(F.Sandbox).removeRecursively();
    QDir().mkpath(F.Gallery);
}

void CheckNothingEscaped(const TFixture& F)
{
    const QStringList Top = QDir(F.Root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    const QStringList Inside = F.Sandbox.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    for (const QString& Name : Inside)
        if (Name != u"in.pack"_s && Name != u"out"_s && Name != u"gallery"_s)
            fuzz::Fault("a pack wrote outside the folder it was unpacked into");
    if (Top != QStringList{u"sandbox"_s})
        fuzz::Fault("a pack wrote outside the folder it was unpacked into");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::StartGuiApplication();
    Fixture();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* Data, std::size_t Size)
{
    const QByteArray Bytes = fuzz::Input(Data, Size);
    TFixture& F = Fixture();
    Reset(F);
    if (!WriteFile(F.Pack, Bytes) || !WriteFile(gallery::BackupFile(F.Gallery), Bytes))
        return 0;
    fuzz::CrashOnEscape("pack", [&] {
        std::vector<ka::TPackEntry> Entries;
        const ka::TPackResult Read = ka::ReadPackDirectory(F.Pack, QString(), Entries);
        const ka::TPackResult Unpacked = ka::UnpackFiles(F.Pack, F.Unpacked, QString());
        if (!Read.Ok() && Unpacked.Ok())
            fuzz::Fault("a pack whose directory was refused was unpacked");
        (void)gallery::RestoreBackup(F.Gallery);
    });
    CheckNothingEscaped(F);
    return 0;
}
