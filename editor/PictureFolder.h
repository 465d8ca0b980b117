#pragma once
// The folder the picture chooser of stickers ("replace", "paste from file")
// opens in: the folder of the last picture chosen there, kept in the
// configuration (row 1, cell 40).

#include <QtCore/QString>

class TDataTable;

// The remembered folder; empty when none is stored.
QString LastPictureFolder(const TDataTable* Config);
// Remembers the folder of FileName; nothing without a row 1.
void RememberPictureFolder(TDataTable* Config, const QString& FileName);
