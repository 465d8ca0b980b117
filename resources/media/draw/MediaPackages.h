#pragma once
// One drawing function per media package (one source file each); main.cpp
// maps package names to them.

#include <QtCore/QDir>

namespace media {

void DrawEffects(const QDir& Out);
void DrawPatterns(const QDir& Out);
void DrawBrushes(const QDir& Out);
void DrawShadows(const QDir& Out);
void DrawReflections(const QDir& Out);
void DrawTextures(const QDir& Out);
void DrawPadFrames(const QDir& Out);     // frame0.dat
void DrawBandFrames(const QDir& Out);    // frame1.dat
void DrawPatternFrames(const QDir& Out); // frame2.dat
void DrawEdgeFrames(const QDir& Out);    // frame3.dat
void DrawCliparts(const QDir& Out);      // Cliparts.dat

} // namespace media
