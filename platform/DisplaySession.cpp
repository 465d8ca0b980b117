/*
 * Classifies the session from environment variables, testing for Wayland before X11.
 */
#include "platform/DisplaySession.h"

#include <QtCore/QString>

namespace ka {

TDisplaySession CurrentDisplaySession()
{
    // Either variable alone is enough for Wayland, whatever DISPLAY holds; the session type
    // compares case-insensitively.
    if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ||
        qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0)
        return TDisplaySession::dsWayland;
    if (!qEnvironmentVariableIsEmpty("DISPLAY"))
        return TDisplaySession::dsX11;
    return TDisplaySession::dsNone;
}

} // namespace ka
