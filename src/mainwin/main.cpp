#include "cli/Arguments.h"
#include "cli/CommandLine.h"
#include "mainwin/ProgramStart.h"

#include <QApplication>

#include <csignal>

int main(int argc, char **argv)
{
    // A file past the size limit (ulimit -f) is a failed write that the
    // program reports and takes back, not a reason to die half-way.
    std::signal(SIGXFSZ, SIG_IGN);
    // A command for a script runs before, and instead of, any window.
    if (Cli::isCommandLine(Cli::argumentsOf(argc, argv).mid(1)))
        return Cli::run(argc, argv);
    QApplication app(argc, argv);
    return runProgram(app);
}
