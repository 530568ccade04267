#include "platform/DesktopLauncher.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace {

// Waits for the detached program to finish writing its report.
QByteArray waitForFile(const QString &path)
{
    const QDeadlineTimer deadline(10000);
    while (!deadline.hasExpired()) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            if (bytes.endsWith("END\n"))
                return bytes;
        }
        QThread::msleep(10);
    }
    return {};
}

} // namespace

// A value of an address may hold anything a shell would act on; the
// program must get it as one argument and nothing may run it.
TEST(SystemDesktopLauncher, HandsEachArgumentOverAsItStands)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString report = dir.filePath("args.txt");
    const QString script = dir.filePath("show-args");
    QFile file(script);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#!/bin/sh\n"
               "for a in \"$@\"; do printf '[%s]\\n' \"$a\"; done > \"$REPORT.part\"\n"
               "pwd >> \"$REPORT.part\"\n"
               "echo END >> \"$REPORT.part\"\n"
               "mv \"$REPORT.part\" \"$REPORT\"\n");
    file.close();
    ASSERT_TRUE(file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    qputenv("REPORT", QFile::encodeName(report));

    const QString hostile = QStringLiteral("http://x.de/?a=1&b=2; touch %1/pwned $(touch %1/pwned2) `id` | cat > %1/pwned3 'q' \"d\" *")
                                .arg(dir.path());
    SystemDesktopLauncher launcher;
    ASSERT_TRUE(launcher.startProgram(script, {hostile, QStringLiteral("zwei Wörter")}, QDir::tempPath()));
    const QByteArray got = waitForFile(report);
    qunsetenv("REPORT");

    EXPECT_EQ(QString::fromUtf8(got),
              QStringLiteral("[%1]\n[zwei Wörter]\n%2\nEND\n").arg(hostile, QDir(QDir::tempPath()).canonicalPath()));
    for (const char *name : {"pwned", "pwned2", "pwned3"})
        EXPECT_FALSE(QFile::exists(dir.filePath(name))) << name;
}

TEST(SystemDesktopLauncher, RefusesWhatCannotStart)
{
    SystemDesktopLauncher launcher;
    EXPECT_FALSE(launcher.startProgram(QString(), {}));
    EXPECT_FALSE(launcher.startProgram(QStringLiteral("/nonexistent/velunda-no-such-program"), {}));
    EXPECT_FALSE(launcher.openUri(QUrl()));
    // With xdg-utils or without them, nothing claims a scheme nobody uses.
    EXPECT_FALSE(launcher.hasHandler(QStringLiteral("x-velunda-unclaimed")));
}
