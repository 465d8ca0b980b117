/*
 * Asks sway or i3 for its layout tree over the IPC socket and finds the focused window's rectangle
 * in it. Ask sends one message of a type without payload, then reads the answer's fixed header and
 * its body, each wait bounded by IpcTimeoutMs. FindFocused walks the parsed JSON depth-first
 * through tiled and floating children. Each question opens a connection of its own and closes it
 * again.
 */
#include "platform/SwayIpc.h"

#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QtEndian>
#include <QtNetwork/QLocalSocket>

#include <cstring>

using namespace Qt::StringLiterals;

namespace ka {

namespace {

constexpr int IpcTimeoutMs = 2000;
// The message type that asks for the layout tree (GET_TREE).
constexpr quint32 GetTree = 4;
// The tree of a busy desktop is a few hundred kilobytes; more is not sway.
constexpr quint32 MaxAnswerBytes = 64u << 20;
constexpr char Magic[] = "i3-ipc";
// The magic string, then the payload length and the message type, four bytes each.
constexpr qsizetype HeaderBytes = 6 + 4 + 4;

bool ReadExactly(QLocalSocket& Socket, char* To, qint64 Bytes)
{
    while (Bytes > 0) {
        // Waits only when nothing is buffered, so a partly read answer goes on from the buffer; a
        // timeout ends the read with false.
        if (Socket.bytesAvailable() == 0 && !Socket.waitForReadyRead(IpcTimeoutMs))
            return false;
        const qint64 Got = Socket.read(To, Bytes);
        if (Got < 0)
            return false;
        To += Got;
        Bytes -= Got;
    }
    return true;
}

QString SocketPath()
{
    const QString Sway = qEnvironmentVariable("SWAYSOCK");
    return Sway.isEmpty() ? qEnvironmentVariable("I3SOCK") : Sway;
}

// The answer to one message of Type without payload; empty on any failure.
QByteArray Ask(quint32 Type)
{
    const QString Path = SocketPath();
    if (Path.isEmpty())
        return {};
    QLocalSocket Socket;
    Socket.connectToServer(Path);
    if (!Socket.waitForConnected(IpcTimeoutMs))
        return {};
    // The protocol's numbers are in the machine's own byte order.
    QByteArray Message(Magic, 6);
    // Payload length 0, then the type, written as raw words in host byte order.
    const quint32 Numbers[2] = {0, Type};
    Message.append(reinterpret_cast<const char*>(Numbers), sizeof Numbers);
    Socket.write(Message);
    if (!Socket.waitForBytesWritten(IpcTimeoutMs))
        return {};
    char Header[HeaderBytes];
    if (!ReadExactly(Socket, Header, HeaderBytes) || std::memcmp(Header, Magic, 6) != 0)
        return {};
    quint32 Length = 0, AnswerType = 0;
    std::memcpy(&Length, Header + 6, 4);
    std::memcpy(&AnswerType, Header + 10, 4);
    // An answer of another type, or one longer than the cap, is dropped before any bytes are
    // allocated for it.
    if (AnswerType != Type || Length > MaxAnswerBytes)
        return {};
    QByteArray Answer(qsizetype(Length), Qt::Uninitialized);
    if (!ReadExactly(Socket, Answer.data(), Length))
        return {};
    return Answer;
}

bool IsWindow(const QJsonObject& Node)
{
    const QString Type = Node.value(u"type"_s).toString();
    // Only leaf containers are windows; a container with tiled or floating children only holds
    // other containers.
    return (Type == u"con" || Type == u"floating_con") && Node.value(u"nodes"_s).toArray().isEmpty() &&
           Node.value(u"floating_nodes"_s).toArray().isEmpty();
}

std::optional<QRect> FindFocused(const QJsonObject& Node, int Depth)
{
    // Real trees are a handful of levels deep; a deeper one is not walked.
    if (Depth > 64)
        return std::nullopt;
    // A focused node that is not a leaf, such as a workspace, is searched below instead.
    if (Node.value(u"focused"_s).toBool() && IsWindow(Node)) {
        const QJsonObject R = Node.value(u"rect"_s).toObject();
        const QRect Rect(R.value(u"x"_s).toInt(), R.value(u"y"_s).toInt(), R.value(u"width"_s).toInt(),
                         R.value(u"height"_s).toInt());
        // A zero-sized rectangle counts as not found, and the search ends there instead of going
        // on.
        return Rect.isEmpty() ? std::nullopt : std::optional<QRect>(Rect);
    }
    // Tiled children are searched before floating ones, and the first focused leaf found wins.
    for (const char* Children : {"nodes", "floating_nodes"})
        for (const QJsonValue& Child : Node.value(QLatin1String(Children)).toArray())
            if (const std::optional<QRect> Found = FindFocused(Child.toObject(), Depth + 1))
                return Found;
    return std::nullopt;
}

} // namespace

std::optional<QRect> FocusedWindowInTree(const QByteArray& Tree)
{
    const QJsonDocument Document = QJsonDocument::fromJson(Tree);
    // An empty or malformed answer, as Ask gives on failure, parses to no object and gives
    // nullopt.
    return Document.isObject() ? FindFocused(Document.object(), 0) : std::nullopt;
}

bool SwayIpcOffered()
{
    return !SocketPath().isEmpty();
}

std::optional<QRect> SwayFocusedWindowRect()
{
    return FocusedWindowInTree(Ask(GetTree));
}

} // namespace ka
