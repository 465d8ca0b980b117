#pragma once
// The messages of the per-user channel between running copies of the
// program and its sibling tools, and their frame on the wire: magic,
// message number, WParam, text length (all big-endian), then the text in
// UTF-8. Frames arrive from other processes: every length is checked
// before anything is allocated.

#include <QtCore/QByteArray>
#include <QtCore/QByteArrayView>
#include <QtCore/QString>

namespace ka {

// Message numbers kept from the window messages they stand for.
enum class TInstanceMessage : int {
    BringToFront = 1034, // WParam 1
    HandOver = 74,       // Text: a picture path, WParam: the calling program's id
    Refresh = 1054,      // WParam -1: a picture was saved
    ShowGallery = 1055,  // a later start asked for the gallery window
    StartCapture = 1056, // Text: the capture kind a later start was given ("quillet --capture rect")
};

struct TInstanceMessageData {
    TInstanceMessage Msg = TInstanceMessage::BringToFront;
    qint64 WParam = 0;
    QString Text;
};

inline constexpr qsizetype InstanceFrameHeaderBytes = 20;
inline constexpr qsizetype MaxInstanceTextBytes = 32 * 1024;
// The most a reader needs to look at to decode one frame.
inline constexpr qsizetype MaxInstanceFrameBytes = InstanceFrameHeaderBytes + MaxInstanceTextBytes;

// The frame of Message; empty when its text is too long to send.
QByteArray EncodeInstanceFrame(const TInstanceMessageData& Message);

enum class TInstanceFrameRead {
    NeedMore, // Bytes hold the start of a frame, not all of it yet
    Refused,  // not our frame, or its text is too long: the peer is dropped
    Message,  // Message and Used (the frame's bytes) are set
};
// Decodes the frame at the start of Bytes, the bytes received so far.
TInstanceFrameRead DecodeInstanceFrame(QByteArrayView Bytes, TInstanceMessageData& Message, qsizetype& Used);

} // namespace ka
