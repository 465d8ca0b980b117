#pragma once
// Row 7 of the configuration: the choices of the screen capture.

class TRow;

inline constexpr int CaptureFormatCell = 1; // the gallery's format: 0 JPG, 1 PNG, 2 GIF, 3 BMP
inline constexpr int CaptureCursorCell = 2; // the pointer is captured too
inline constexpr int CaptureOutputCell = 4; // TCaptureOutput

enum TCaptureOutput { coEditor = 0, coClipboard = 1, coGallery = 2, coGalleryEdit = 3 };

// The row, grown to hold the cells above.
TRow& CaptureSettings();
