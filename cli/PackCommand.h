#pragma once

#include <QtCore/QStringList>
#include <QtCore/QTextStream>

// quillet-cli pack create OUT BASEFOLDER FILE... | pack extract IN DESTFOLDER | pack list IN
int RunPackCommand(const QStringList& args, QTextStream& out, QTextStream& err);
