#pragma once

#include <QStringList>

// vld20 run from a shell: export, import and print without a window.
namespace Cli {

// The arguments as given, the program name first.
QStringList argumentsOf(int argc, char **argv);

// Runs the command the arguments name (isCommandLine) and returns the exit
// code. Makes the application itself, offscreen when there is no display,
// so it must be called before any other application exists.
int run(int argc, char **argv);

} // namespace Cli
