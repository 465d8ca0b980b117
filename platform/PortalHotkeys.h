#pragma once
// Global hot keys through the desktop portal's GlobalShortcuts interface
// (KDE Plasma 6, GNOME 48 and later): the program names its shortcuts with
// the keys it would like, the desktop binds them (it may ask the user, who
// can change them in the desktop's own settings) and reports each press.

#include "platform/HotkeyService.h"

#include <QtCore/QObject>
#include <QtCore/QStringList>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>
#include <QtDBus/QDBusMessage>

#include <map>
#include <memory>

namespace ka {

// The portal's text for Modifiers + Key ("CTRL+SHIFT+s").
QString PortalTrigger(int Modifiers, int Key);

class TPortalHotkeys : public QObject, public THotkeyService {
    Q_OBJECT
public:
    // nullptr when Bus has no portal offering GlobalShortcuts.
    static std::unique_ptr<TPortalHotkeys> Create(const QDBusConnection& Bus);
    ~TPortalHotkeys() override;

    // The shortcut's id is its name's place in the list of names asked for.
    std::uint32_t FindOrAddAtom(const QString& Name) override;
    // Takes the key and binds the whole set again once the current event is
    // handled; the desktop has the last word on the key.
    bool Register(std::uint32_t Id, int Modifiers, int Key) override;
    void Unregister(std::uint32_t Id) override;

private Q_SLOTS:
    // The portal's Activated(o session, s shortcut, t timestamp, a{sv} options).
    void Activated(const QDBusMessage& Signal);

private:
    explicit TPortalHotkeys(const QDBusConnection& Bus);
    void ScheduleBind();
    void Bind();
    void CloseSession();

    QDBusConnection FBus;
    QStringList FNames;                        // id - 1 → shortcut name
    std::map<std::uint32_t, QString> FTriggers; // registered id → trigger
    QString FSession;                          // object path of the open session
    bool FBindPending = false;
};

} // namespace ka
