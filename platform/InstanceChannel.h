#pragma once
// The per-user channel between running copies of the program and its
// sibling tools: a local socket that only this user can reach, carrying
// the messages a window would otherwise receive from other processes.

#include "platform/InstanceFrame.h"

#include <QtCore/QObject>
#include <QtCore/QString>

#include <memory>

class QLocalServer;
class QLocalSocket;

namespace ka {

class TInstanceChannel : public QObject {
    Q_OBJECT
public:
    // ChannelName identifies the instance (derived from its data folder, so
    // separate data folders never meet).
    explicit TInstanceChannel(QString ChannelName, QObject* parent = nullptr);
    ~TInstanceChannel() override;

    // Starts answering; false when the socket cannot be created.
    bool Listen();

    // Delivers one message to the running instance and waits for its answer;
    // false when nobody answers within the timeout.
    static bool Send(const QString& ChannelName, const TInstanceMessageData& Message, int TimeoutMs = 3000);

    // A socket name for a folder: unique per user and folder.
    static QString NameFor(const QString& Folder);

Q_SIGNALS:
    void MessageReceived(const ka::TInstanceMessageData& Message);

private:
    void Accept();
    void Read(QLocalSocket* socket);

    QString FName;
    std::unique_ptr<QLocalServer> FServer;
};

} // namespace ka
