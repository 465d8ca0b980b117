#include "common/KaFileWrite.h"

#include "common/KaErrors.h"

#include <QtCore/QSaveFile>

using namespace Qt::StringLiterals;

namespace ka {

bool WriteAll(QFileDevice& File, QByteArrayView Bytes)
{
    qint64 done = 0;
    while (done < Bytes.size()) {
        const qint64 n = File.write(Bytes.data() + done, Bytes.size() - done);
        if (n <= 0)
            return false;
        done += n;
    }
    return true;
}

QString WriteErrorText(const QFileDevice& File)
{
    if (File.error() != QFileDevice::NoError)
        return File.errorString();
    return u"the system accepted no more bytes (is the disk full?)"_s;
}

void WriteFileAtomically(const QString& FileName, QByteArrayView Bytes)
{
    QSaveFile file(FileName);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered) || !WriteAll(file, Bytes) || !file.commit())
        throw EInOutError(u"cannot write \"%1\": %2"_s.arg(FileName, WriteErrorText(file)).toStdString());
}

} // namespace ka
