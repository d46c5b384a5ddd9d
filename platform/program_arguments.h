#pragma once

#include <QStringList>

// The command line as text, before any application object exists.
QStringList ProgramArguments(int argc, char** argv);
