#pragma once
// Where the program's own files (Media/, Skin/, Texture/) are. In a build
// folder they sit beside the executables; an installed program keeps them
// in the shared data folder of its prefix (<prefix>/share/quillet/), since
// bin/ holds executables only.

#include <QtCore/QString>

namespace ka {

// ExecutableDir itself when it holds a Media/ folder, else the installed
// data folder reached from it when that exists, else ExecutableDir. The
// answer ends with "/".
QString ProgramFilesDir(const QString& ExecutableDir);

} // namespace ka
