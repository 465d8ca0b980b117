#pragma once
// The tray's capture options: the gallery format, the output of a capture
// and whether the pointer is captured too. The choices live in row 7 of the
// configuration, which the options dialog shows as well.

#include <functional>

class QMenu;

// Appends the options to Menu; GalleryExists enables the gallery outputs
// when the menu opens.
void AddTrayCaptureOptions(QMenu& Menu, std::function<bool()> GalleryExists);
