#pragma once
// Leftovers of gallery changes that were killed half-way.

#include <QtCore/QString>

namespace gallery {

// Removes the hidden ".staged-<pid>-..." copies in Folder that this user's
// processes left when they died before putting them in place: the process
// is gone and the copy is older than a minute. Returns how many went.
int RemoveStaleStagedFiles(const QString& Folder);

} // namespace gallery
