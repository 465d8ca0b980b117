/*
 * Gives the process-wide title shared by every window its value.
 */
#include "app/Global.h"

QString AppTitle = QStringLiteral("Torvane Quillet Free");
