#pragma once
// A file written under a hidden name of its own in the folder of its
// target, and put in place by a rename when everything that belongs with
// it is written too. Until then the target keeps its old content; a staged
// file that is never put in place is removed. Errors name the target, never
// the hidden name.

#include "common/KaFileWrite.h"

#include <QtCore/QByteArrayView>
#include <QtCore/QFile>
#include <QtCore/QString>

namespace ka {

class TStagedFile {
public:
    // A file that will take the place of Target, staged where it will go
    // (for a user's file behind a link: beside the file the link leads to).
    // Throws EFileWriteError when the hidden file cannot be created, or a
    // user's file is something a save must not replace.
    TStagedFile(const QString& Target, TWriteTarget Kind);
    ~TStagedFile();
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    // The hidden name written to.
    QString Name() const { return FFile.fileName(); }

    // Writes all of Bytes; throws EFileWriteError.
    void Write(QByteArrayView Bytes);
    // The open file, for writers that stream into it (WriteAll).
    QFileDevice& Device() { return FFile; }

    // Puts the file in place of Target, replacing a regular file of that
    // name in one step; throws EFileWriteError, also when something a save
    // must not replace is there now.
    void Commit() { CommitAs(FTarget); }
    // The same under another name in Target's folder, for names chosen
    // after the content is written.
    void CommitAs(const QString& Target);

private:
    QString FTarget;
    TWriteTarget FKind;
    QFile FFile;
    bool FDone = false;
};

} // namespace ka
