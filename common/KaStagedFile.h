#pragma once
// A file written under a hidden name of its own in the folder of its
// target, and put in place by a rename when everything that belongs with
// it is written too. Until then the target keeps its old content; a staged
// file that is never put in place is removed.

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace ka {

class TStagedFile {
public:
    // A new name in Folder (which ends with "/").
    explicit TStagedFile(const QString& Folder);
    ~TStagedFile();
    TStagedFile(const TStagedFile&) = delete;
    TStagedFile& operator=(const TStagedFile&) = delete;

    const QString& Name() const { return FName; }

    // Writes Bytes under Name; throws EInOutError.
    void Write(const QByteArray& Bytes);
    // Puts the file in place under Target (in the same folder), replacing a
    // file of that name in one step; throws EInOutError.
    void MoveTo(const QString& Target);

private:
    QString FName;
    bool FMoved = false;
};

} // namespace ka
