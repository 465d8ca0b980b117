#pragma once
// A call of a desktop portal method (org.freedesktop.portal.*) that answers
// later through the Response signal of a Request object. Only the portal
// service's own signals are listened to.

#include <QtCore/QString>
#include <QtCore/QVariantList>
#include <QtCore/QVariantMap>
#include <QtDBus/QDBusConnection>

namespace ka {

inline constexpr char PortalService[] = "org.freedesktop.portal.Desktop";
inline constexpr char PortalPath[] = "/org/freedesktop/portal/desktop";

struct TPortalReply {
    bool Answered = false; // false: Failure says why
    uint Response = 2;     // 0 done, 1 cancelled by the user, 2 ended otherwise
    QVariantMap Results;
    QString Failure;
};

// Calls Interface.Method(Args..., Options) on the portal over Bus, with a
// handle token of our own added to Options, and waits up to TimeoutMs for
// the answer while the caller's events go on.
TPortalReply CallPortal(const QDBusConnection& Bus, const QString& Interface, const QString& Method,
                        QVariantList Args, QVariantMap Options, int TimeoutMs);

} // namespace ka
