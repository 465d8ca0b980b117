#include "editor/SkinLook.h"

#include <QtCore/QMetaEnum>
#include <QtGui/QPalette>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

void ApplySkinLook(const TSkinLook& Look)
{
    QPalette Palette = QApplication::style()->standardPalette();
    const QMetaEnum Roles = QMetaEnum::fromType<QPalette::ColorRole>();
    for (const auto& [Name, Rgb] : Look.Palette) {
        bool Known = false;
        const int Role = Roles.keyToValue(Name.toLatin1().constData(), &Known);
        if (Known)
            Palette.setColor(QPalette::ColorRole(Role), QColor::fromRgb(Rgb));
    }
    QApplication::setPalette(Palette);
    qApp->setStyleSheet(Look.StyleSheet);
}
