/*
 * Turns an instance message into a frame and back. The encoder writes a 20-byte big-endian header,
 * with the magic at offset 0, the message number at 4, WParam at 8 and the text length at 16, and
 * then appends the UTF-8 text. The decoder reads the same offsets and judges the header before it
 * waits for any text.
 */
#include "platform/InstanceFrame.h"

#include <QtCore/QtEndian>

namespace ka {

namespace {

constexpr quint32 Magic = 0x514C5431; // "QLT1"

} // namespace

QByteArray EncodeInstanceFrame(const TInstanceMessageData& Message)
{
    const QByteArray text = Message.Text.toUtf8();
    // The limit applies to UTF-8 bytes, not characters: 20000 three-byte characters make 60000
    // bytes and are refused.
    if (text.size() > MaxInstanceTextBytes)
        return {};
    QByteArray frame(InstanceFrameHeaderBytes, Qt::Uninitialized);
    auto* header = reinterpret_cast<uchar*>(frame.data());
    qToBigEndian(Magic, header);
    qToBigEndian(qint32(Message.Msg), header + 4);
    qToBigEndian(Message.WParam, header + 8);
    qToBigEndian(quint32(text.size()), header + 16);
    return frame + text;
}

TInstanceFrameRead DecodeInstanceFrame(QByteArrayView Bytes, TInstanceMessageData& Message, qsizetype& Used)
{
    if (Bytes.size() < InstanceFrameHeaderBytes)
        return TInstanceFrameRead::NeedMore;
    const auto* header = reinterpret_cast<const uchar*>(Bytes.data());
    const quint32 textBytes = qFromBigEndian<quint32>(header + 16);
    // A wrong magic or an oversized length is refused from the header alone, so the reader never
    // waits for text that must not come.
    if (qFromBigEndian<quint32>(header) != Magic || textBytes > MaxInstanceTextBytes)
        return TInstanceFrameRead::Refused;
    // Example: a 12-byte text gives a 32-byte frame, so with 25 bytes at hand the result is
    // NeedMore and Used stays untouched.
    const qsizetype frameBytes = InstanceFrameHeaderBytes + qsizetype(textBytes);
    if (Bytes.size() < frameBytes)
        return TInstanceFrameRead::NeedMore;
    Message.Msg = TInstanceMessage(qFromBigEndian<qint32>(header + 4));
    Message.WParam = qFromBigEndian<qint64>(header + 8);
    Message.Text = QString::fromUtf8(Bytes.sliced(InstanceFrameHeaderBytes, textBytes));
    Used = frameBytes;
    return TInstanceFrameRead::Message;
}

} // namespace ka
