#pragma once
// Type filters of the picture file dialogs, in Qt's filter form.

#include <QtCore/QStringList>

// The pictures the editor opens.
QString OpenPictureFilter();
// The save dialog's filters 1 to 4: JPEG, PNG, GIF, BMP.
QStringList SavePictureFilters();
