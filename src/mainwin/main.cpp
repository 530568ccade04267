#include "cli/Arguments.h"
#include "cli/CommandLine.h"
#include "mainwin/ProgramStart.h"

#include <QApplication>

int main(int argc, char **argv)
{
    // A command for a script runs before, and instead of, any window.
    if (Cli::isCommandLine(Cli::argumentsOf(argc, argv).mid(1)))
        return Cli::run(argc, argv);
    QApplication app(argc, argv);
    return runProgram(app);
}
