#pragma once
// Row 7 of the configuration: the choices of the screen capture, shared by
// the tray menu and the options dialog.

#include <QtCore/QRect>
#include <QtCore/QStringList>

#include <optional>

class TRow;

inline constexpr int CaptureFormatCell = 1; // the gallery's format: 0 JPG, 1 PNG, 2 GIF, 3 BMP
inline constexpr int CaptureCursorCell = 2; // the pointer is captured too
inline constexpr int CaptureOutputCell = 4; // TCaptureOutput
inline constexpr int CaptureDelayCell = 20; // seconds to wait before every capture, 0 to 10
inline constexpr int CaptureLastRegionCell = 21; // 21 to 24: left, top, width, height of the last region

enum TCaptureOutput { coEditor = 0, coClipboard = 1, coGallery = 2, coGalleryEdit = 3, coPin = 4 };

inline constexpr int MaxCaptureDelay = 10;

// The row, grown to hold the cells above.
TRow& CaptureSettings();

// The captions of the values of a choice cell (CaptureFormatCell or
// CaptureOutputCell), in the order of the values, in the current language.
QStringList CaptureChoices(int Cell);
// The value the cell holds, within its choices.
int CaptureChoice(int Cell);
// Whether an output stores the capture in the gallery.
bool IsGalleryOutput(int Output);

int CaptureDelay();
// The last rectangle chosen on the screen (screen pixels), if any.
std::optional<QRect> LastCaptureRegion();
void SetLastCaptureRegion(const QRect& Region);
