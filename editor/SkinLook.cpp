/*
 * Overlays a colour scheme on the current style's standard palette. Each scheme entry whose name
 * is a QPalette::ColorRole key replaces that role's colour. The palette is then installed
 * application-wide, followed by the scheme's style sheet.
 */
#include "editor/SkinLook.h"

#include <QtCore/QMetaEnum>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace {

// The text roles, which keep the style's own disabled colours.
const QList<QPalette::ColorRole> TextRoles = {QPalette::WindowText, QPalette::Text, QPalette::ButtonText,
                                              QPalette::BrightText, QPalette::HighlightedText,
                                              QPalette::PlaceholderText, QPalette::ToolTipText, QPalette::Link};

} // namespace

void ApplySkinLook(const TSkinLook& Look)
{
    QPalette Palette = QApplication::style()->standardPalette();
    const QMetaEnum Roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (const auto& [Name, Rgb] : Look.Palette) {
        bool Known = false;
        // Names are matched against the enum's key names, such as "Window" or "Highlight". Names
        // that are not keys are skipped without notice.
        const int Role = Roles.keyToValue(Name.toLatin1().constData(), &Known);
        if (!Known)
            continue;
        const auto R = QPalette::ColorRole(Role);
        Palette.setColor(QPalette::Active, R, QColor::fromRgb(Rgb));
        Palette.setColor(QPalette::Inactive, R, QColor::fromRgb(Rgb));
        // Disabled controls keep the style's greyed texts, so that they
        // still look disabled; only the surfaces follow the scheme.
        if (!TextRoles.contains(R))
            Palette.setColor(QPalette::Disabled, R, QColor::fromRgb(Rgb));
    }
    // Each call starts from the standard palette, so a role a scheme leaves out loses any colour
    // an earlier scheme set.
    QApplication::setPalette(Palette);
    qApp->setStyleSheet(Look.StyleSheet);
}
