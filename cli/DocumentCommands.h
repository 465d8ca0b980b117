#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

// quillet-cli render PICTURE OUT
// quillet-cli info PICTURE
// Command is "render" or "info"; Args are the words after it. Both open the
// picture with its document file, as the editor opens it.
int RunDocumentCommand(const QString& Command, const QStringList& Args, QTextStream& out, QTextStream& err);

class TBitmap32;

// The picture composed with the objects of its document, as "render" draws
// it; an error message instead when it cannot be opened.
QString ComposePicture(const QString& FileName, TBitmap32& Composed);
