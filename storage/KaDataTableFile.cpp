// TDataTable <-> file.

#include "common/KaFileWrite.h"
#include "common/KaOutsideFile.h"
#include "storage/KaCrypUtils.h"
#include "storage/KaDataTable.h"

#include <QtCore/QRandomGenerator>
#include <QtCore/QStringDecoder>

namespace {

// The verify code: three random lead bytes, repeated in reverse order at the
// end, each shifted by its own amount. It marks our files and catches
// truncation; it says nothing about the content.
constexpr int VerifySize = 3;
// Each lead byte gets its own shift, and the same index links a lead byte to its trail byte.
// Example: lead byte 10 at index 0 calls for a last byte of 101.
constexpr std::uint8_t VerifyShift[VerifySize] = {91, 23, 167};

// Cipher and hash of the enciphered table body.
constexpr std::uint8_t BodyCipher = 1; // CAST-128
constexpr std::uint8_t BodyHash = 2;   // SHA-1
constexpr std::uint8_t TextCipher = 5; // AES
constexpr std::uint8_t TextHash = 1;   // MD5

} // namespace

// Checks only the frame. There must be at least one body byte between the three lead bytes and the
// three trail bytes. Each trail byte, counted inward from the end, must equal its lead byte plus
// its shift, modulo 256.
bool HasValidVerifyCode(const QByteArray& b)
{
    if (b.size() < 2 * VerifySize + 1)
        return false;
    const qsizetype end = b.size();
    for (int i = 0; i < VerifySize; ++i) {
        const auto lead = std::uint8_t(b[i]);
        const auto trail = std::uint8_t(b[end - 1 - i]);
        // The cast wraps the sum the same way SaveToStream does. Example: lead 200 plus shift 91
        // gives 291, which is stored as 35.
        if (trail != std::uint8_t(lead + VerifyShift[i]))
            return false;
    }
    return true;
}

QString TDataTable::StringKey() const
{
    // The key for the text layer. SaveToStream and LoadFromStream must both see the same
    // FKeyCustom and FKey, or the text will not decipher.
    return ka::DecryptStr(FKeyCustom, QString()) + ka::TransformKey(FKey);
}

TTableFileState TDataTable::Load(const QString& sFileName, int AutoCreateRowCount, int AutoCreateCellCount)
{
    // The name is kept even when reading fails, so a later Save writes to this path.
    FFileName = sFileName;
    BeginUpdate();
    Clear();
    ka::TOutsideFileStatus status = ka::TOutsideFileStatus::fsOk;
    const auto bytes = ka::ReadOutsideFile(sFileName, MaxTableFileSize, &status);
    TTableFileState state = TTableFileState::tsMissing;
    // A file that reads but is empty counts as damaged. A missing file stays tsMissing, and any
    // other read failure counts as damaged.
    if (bytes)
        state = !bytes->isEmpty() && LoadFromStream(*bytes) ? TTableFileState::tsRead : TTableFileState::tsDamaged;
    else if (status != ka::TOutsideFileStatus::fsMissing)
        state = TTableFileState::tsDamaged;
    EndUpdate(TDataTableChangeMode::cmLoad);
    SetDataChanged(false);
    // Auto-creation runs whenever nothing was loaded, which includes a damaged file.
    if (FItems.empty())
        Init(AutoCreateRowCount, AutoCreateCellCount);
    return state;
}

bool TDataTable::LoadFromStream(const QByteArray& Stream)
{
    BeginUpdate();
    QByteArray body = Stream;
    // Undoes SaveToStream in reverse order: strip the frame, decipher the body (bit 2), decode
    // UTF-8, decipher the text (bit 4), then drop CRLF pairs (bit 1).
    bool readable = !FIsAddVerifyCode || HasValidVerifyCode(Stream);
    if (readable) {
        if (FIsAddVerifyCode)
            body = Stream.mid(VerifySize, Stream.size() - 2 * VerifySize);
        if (FIOMode & 2)
            body = ka::DecryptFromStream(body, ka::TransformKey(FKey));
        // Garbage deciphers into bytes that are seldom UTF-8: that is how a
        // damaged file shows itself.
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(body);
        readable = !utf8.hasError() && !(body.isEmpty() && !Stream.isEmpty());
        if (FIOMode & 4)
            text = ka::DecryptStr(text, StringKey());
        if (FIOMode & 1)
            text.remove(QStringLiteral("\r\n"));
        // Init takes the decoded text even when the UTF-8 check failed; only the return value
        // tells the caller.
        Init(text);
    }
    EndUpdate(TDataTableChangeMode::cmTableInit);
    return readable;
}

QByteArray TDataTable::SaveToStream(const QString& S) const
{
    std::uint8_t lead[VerifySize] = {};
    QByteArray out;
    if (FIsAddVerifyCode) {
        for (auto& b : lead) {
            b = std::uint8_t(QRandomGenerator::global()->bounded(255));
            out.append(char(b));
        }
    }
    // The layers are the reverse of LoadFromStream. Bit 1 adds nothing on save.
    const QString text = (FIOMode & 4) ? ka::EncryptStr(S, StringKey(), TextCipher, TextHash) : S;
    const QByteArray bytes = text.toUtf8();
    out.append((FIOMode & 2) ? ka::EncryptToStream(bytes, ka::TransformKey(FKey), BodyCipher, BodyHash) : bytes);
    if (FIsAddVerifyCode)
        for (int i = VerifySize - 1; i >= 0; --i)
            out.append(char(std::uint8_t(lead[i] + VerifyShift[i])));
    return out;
}

void TDataTable::Save(bool IsAs)
{
    // Does nothing without a file name. An unchanged table is written only when IsAs forces it.
    if (FFileName.isEmpty() || !(IsAs || FDataChanged))
        return;
    ka::WriteFileAtomically(FFileName, SaveToStream(ToString(true)), FWriteTarget);
    SetDataChanged(false);
}

void TDataTable::SaveAs(const QString& sFileName)
{
    if (sFileName.isEmpty())
        return;
    FFileName = sFileName;
    Save(true);
}

void TDataTable::AppendFromFile(const QString& sFileName, int MaxCount)
{
    // A temporary table with the same key, column set and mode reads the file in this table's
    // format.
    TDataTable file(FKey, FConvertSet);
    file.SetIOMode(FIOMode);
    file.Load(sFileName);
    AppendFrom(file, MaxCount);
}
