#include "FuzzSupport.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

namespace FuzzSupport {

QString scratchFile(const QString &name)
{
    // Saving syncs the file to disk; in memory that costs nothing, and the
    // fuzzer saves thousands of times a second.
    static QTemporaryDir dir(QDir(QStringLiteral("/dev/shm")).exists()
                                 ? QStringLiteral("/dev/shm/velunda-fuzz-XXXXXX")
                                 : QDir::tempPath() + QStringLiteral("/velunda-fuzz-XXXXXX"));
    return dir.filePath(name);
}

void ensureGuiApplication()
{
    if (QGuiApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz";
    static char *argv[] = {name, nullptr};
    // Never destroyed: the run ends with exit() from inside the fuzzer.
    new QGuiApplication(argc, argv);
}

} // namespace FuzzSupport
