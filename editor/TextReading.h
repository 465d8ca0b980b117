#pragma once
// Reading text from the editor and the capture tool: the language the
// program's user reads, and running the recogniser off the user-interface
// thread with the busy cursor and a Cancel button.

#include "text/TextLanguage.h"

#include <QtCore/QStringList>

#include <atomic>
#include <functional>

class QWidget;

// Chinese users also read English text; English users read English.
ka::TTextLanguage ProgramTextLanguage();

// Runs Work on a worker thread. The busy cursor shows at once and, when the
// work takes longer than a moment, a small window with Label and Cancel
// (window-modal over Parent, which keeps painting). Cancel sets the flag
// Work polls. False when cancelled; an exception of Work is thrown here.
bool RunWithCancel(QWidget* Parent, const QString& Label, const std::function<void(const std::atomic_bool&)>& Work);

// The words the user looks for in "Find Secrets to Redact", kept in the
// configuration.
QStringList SecretWords();
void StoreSecretWords(const QStringList& Words);
