#pragma once
// What happens when the user opens the gallery, before its window shows.

class QWidget;

// With no usable gallery folder: asks for one (the folder dialog) and keeps
// the choice where later starts find it. With one: makes the day's backup
// of its tables when it is due. True when the gallery may open.
bool PrepareGallery(QWidget* Parent);
