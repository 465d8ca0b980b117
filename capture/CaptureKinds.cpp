/*
 * Looks up the command-line capture kinds by walking the CaptureKinds table; each lookup returns
 * the first matching row, so table order decides between duplicates.
 */
#include "capture/CaptureKinds.h"

std::optional<TSnapMode> CaptureKindMode(QStringView Name)
{
    for (const TCaptureKind& Kind : CaptureKinds)
        if (Kind.Name == Name)
            return Kind.Mode;
    return std::nullopt;
}

QStringView CaptureKindName(TSnapMode Mode)
{
    for (const TCaptureKind& Kind : CaptureKinds)
        if (Kind.Mode == Mode)
            return Kind.Name;
    return {};
}

QStringList CaptureKindNames()
{
    QStringList Names;
    for (const TCaptureKind& Kind : CaptureKinds)
        Names << Kind.Name.toString();
    return Names;
}
