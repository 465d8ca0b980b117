#pragma once
// One drawing function per media package (one source file each); main.cpp
// maps package names to them.

#include <QtCore/QDir>

namespace media {

void DrawEffects(const QDir& Out);

} // namespace media
