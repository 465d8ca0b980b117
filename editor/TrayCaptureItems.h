#pragma once
// The tray's capture items beside the four hot-key captures: the polygon
// capture, the gallery format, the output of a capture and whether the
// pointer is captured too. The choices live in row 7 of the configuration.

#include "capture/SnapMode.h"

#include <functional>

class QMenu;
class QObject;

// The capture a hot key of Row starts.
TSnapMode CaptureModeOfHotkeyRow(int Row);

// Adds the items to Menu (the polygon capture after the first item, the
// options before the separator); Capture runs a capture; GalleryExists
// enables the gallery outputs when the menu opens.
void AddTrayCaptureItems(QMenu& Menu, QObject* Owner, std::function<void(TSnapMode)> Capture,
                         std::function<bool()> GalleryExists);
