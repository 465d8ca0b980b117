/*
 * Reads the kernel release through uname and the language choice from the locale variables.
 */
#include "platform/SystemInfo.h"

#include <QtCore/QRegularExpression>

#include <sys/utsname.h>

namespace ka {

QString OSVersionText()
{
    utsname u{};
    if (uname(&u) != 0)
        return {};
    // "6.1.0-18-amd64" -> 6, 1, 0
    const auto m = QRegularExpression(QStringLiteral("^(\\d+)\\.(\\d+)(?:\\.(\\d+))?"))
                       .match(QString::fromLocal8Bit(u.release));
    // A missing patch number captures as empty: "5.10-rc1" gives "510".
    return m.hasMatch() ? m.captured(1) + m.captured(2) + m.captured(3) : QString();
}

int AnsiCodePage()
{
    // The first of these that is set decides, even when it is not Chinese: LC_ALL=C with
    // LANG=zh_CN gives 1252.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QByteArray v = qgetenv(name);
        if (!v.isEmpty())
            return v.startsWith("zh") ? 936 : 1252;
    }
    return 1252;
}

} // namespace ka
