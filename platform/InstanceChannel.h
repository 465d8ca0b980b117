#pragma once
// The per-user channel between running copies of the program and its
// sibling tools: a local socket in a folder that only this user can enter,
// carrying the messages a window would otherwise receive from other
// processes. Both ends check that the other is a process of this user.

#include "platform/InstanceFrame.h"

#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QTimer>

#include <memory>

class QLocalSocket;
class QSocketNotifier;

namespace ka {

class TInstanceChannel : public QObject {
    Q_OBJECT
public:
    // How long a connection may stay open, and how many may be open at once:
    // a sender writes its frame at once and leaves when answered.
    static constexpr int DefaultIdleMs = 5000;
    static constexpr int MaxConnections = 32;

    // ChannelName identifies the instance (NameFor its data folder, so
    // separate data folders never meet).
    explicit TInstanceChannel(QString ChannelName, QObject* parent = nullptr, int IdleMs = DefaultIdleMs);
    ~TInstanceChannel() override;

    // Starts answering; false when the socket cannot be created.
    bool Listen();

    // Delivers one message to the running instance and waits for its answer;
    // false when nobody answers within the timeout, or when the socket
    // belongs to another user (then nothing is sent).
    static bool Send(const QString& ChannelName, const TInstanceMessageData& Message, int TimeoutMs = 3000);

    // A socket name for a folder: unique per user and folder, in the user's
    // runtime folder, else in a folder of the temporary folder that only
    // this user can enter. Empty when neither can be had.
    static QString NameFor(const QString& Folder);

Q_SIGNALS:
    // Delivered from the event loop, never from inside a socket's signal.
    void MessageReceived(const ka::TInstanceMessageData& Message);

private:
    void Accept();
    void Adopt(int Descriptor);
    void Read(QLocalSocket* socket);
    void ConnectionEnded();
    void PauseAccepting();

    QString FName;
    int FIdleMs;
    int FListener = -1;
    quint64 FSocketInode = 0;
    int FOpen = 0;
    std::unique_ptr<QSocketNotifier> FNotifier;
    QTimer FRetry;
};

} // namespace ka
