#pragma once
// The command line's own folder for the files Qt and the commands need
// while they run.

#include <QtCore/QString>

namespace cli {

// A folder of this user in the temporary folder, kept from run to run: a
// run that is killed leaves nothing that the next run does not reuse. It
// is made private (mode 0700) and used only when it is a real folder owned
// by this user; empty when it cannot be had.
QString PrivateFolder();

} // namespace cli
