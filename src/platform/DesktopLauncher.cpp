/*
 * Runs desktop programs through QProcess, waiting for the answer of a query but not for a detached
 * start, so true from openUri() or startProgram() tells only that the program started.
 */
#include "platform/DesktopLauncher.h"

#include <QProcess>

bool SystemDesktopLauncher::hasHandler(const QString &scheme)
{
    QProcess query;
    query.start(QStringLiteral("xdg-mime"),
                {QStringLiteral("query"), QStringLiteral("default"),
                 QStringLiteral("x-scheme-handler/") + scheme});
    // Also false when xdg-mime cannot be started, so a missing tool counts as no handler. The
    // caller is blocked for up to 5 s, plus 1 s for the killed process to end.
    if (!query.waitForFinished(5000)) {
        query.kill();
        query.waitForFinished(1000);
        return false;
    }
    return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0
           && !query.readAllStandardOutput().trimmed().isEmpty();
}

bool SystemDesktopLauncher::openUri(const QUrl &uri)
{
    if (!uri.isValid())
        return false;
    return startProgram(QStringLiteral("xdg-open"), {QString::fromLatin1(uri.toEncoded())});
}

bool SystemDesktopLauncher::startProgram(const QString &program, const QStringList &arguments,
                                         const QString &workingDirectory)
{
    if (program.isEmpty())
        return false;
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    if (!workingDirectory.isEmpty())
        process.setWorkingDirectory(workingDirectory);
    process.setStandardInputFile(QProcess::nullDevice());
    return process.startDetached();
}
