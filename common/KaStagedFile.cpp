#include "common/KaStagedFile.h"

#include "common/KaErrors.h"
#include "common/KaFileWrite.h"
#include "common/KaStrUtils.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QFile>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace ka {

TStagedFile::TStagedFile(const QString& Folder)
    : FName(Folder + u".staged-%1-%2"_s.arg(QCoreApplication::applicationPid())
                         .arg(RandomText(12, rkDigits | rkSmall)))
{
}

TStagedFile::~TStagedFile()
{
    if (!FMoved)
        QFile::remove(FName);
}

void TStagedFile::Write(const QByteArray& Bytes)
{
    WriteFileAtomically(FName, Bytes);
}

void TStagedFile::MoveTo(const QString& Target)
{
    // A replaced file keeps who may read it.
    if (QFile::exists(Target))
        QFile::setPermissions(FName, QFile::permissions(Target));
    if (std::rename(QFile::encodeName(FName).constData(), QFile::encodeName(Target).constData()) != 0)
        throw EInOutError(u"cannot write \"%1\": %2"_s.arg(Target, QString::fromLocal8Bit(std::strerror(errno)))
                              .toStdString());
    FMoved = true;
}

} // namespace ka
