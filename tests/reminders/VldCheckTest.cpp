// The reminder program itself, run in program folders of its own.
#include "data/DataFile.h"
#include "platform/LocalServer.h"

#include <gtest/gtest.h>

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <memory>

namespace {

// One program folder: the real VldCheck, a vld20 that records its start
// and working directory, the settings and a data file.
struct Folder {
    // Declared before the process, so it is destroyed after it: QProcess ends a program still
    // running before its folder is removed.
    QTemporaryDir root;
    // Ends in a slash, because file names are appended to it directly.
    QString dir;
    // A runtime directory of its own, in which no address book listens.
    QTemporaryDir runtime;
    QProcess process;
    // Content and time of the data file before the run; the program must leave both as they were.
    QByteArray dataBefore;
    QDateTime writtenBefore;

    // Builds the folder and starts the program at once. Null data means no data file, while empty
    // data writes one of 0 bytes. A given runtimeDir puts the program into the session of a
    // running address book.
    Folder(const QByteArray &data, const QString &runtimeDir = {})
    {
        // Blanks and an umlaut, as a user's folder may have.
        dir = root.path() + QStringLiteral("/Mein Programm ä/");
        QDir().mkpath(dir);
        // EXPECT, because the ASSERT macros return from the function and cannot be used in a
        // constructor. The copy keeps the executable permission.
        EXPECT_TRUE(QFile::copy(QStringLiteral(VELUNDA_VLDCHECK), dir + QStringLiteral("VldCheck")));
        // Writes the marker beside the script, found through $0, so it turns up in the folder even
        // if the working directory is wrong. The quotes are needed for the blanks in the path.
        write(QStringLiteral("vld20"), "#!/bin/sh\npwd > \"$(dirname \"$0\")/started\"\n");
        QFile::setPermissions(dir + QStringLiteral("vld20"),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write(QStringLiteral("vld20.ini"), "[Optionen]\r\nErinnerungs-Tage=10\r\n");
        // isNull and not isEmpty, or the empty file would become a missing one.
        if (!data.isNull())
            write(QStringLiteral("VLD20.HDB"), data);
        dataBefore = data;
        writtenBefore = QFileInfo(dir + QStringLiteral("VLD20.HDB")).lastModified();

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // A value inherited from the test run must not reach the program.
        env.remove(QStringLiteral("VELUNDA_PROGRAM_DIR"));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtimeDir.isEmpty() ? runtime.path() : runtimeDir);
        process.setProcessEnvironment(env);
        // The autostart entry starts it in its folder; anywhere else must do too.
        process.setWorkingDirectory(root.path());
        process.start(dir + QStringLiteral("VldCheck"), {});
    }

    // Returns void because ASSERT_TRUE needs that. The file is closed, and so written out, when f
    // goes out of scope.
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile f(dir + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    bool started() const { return QFileInfo::exists(dir + QStringLiteral("started")); }
};

// Builds a file in the current format, with the given birthdays and distances. The fields are
// placed by column name, so added or moved columns do not break it; columns not named here stay
// empty.
QByteArray dataFile(const QList<QPair<QDate, QString>> &people)
{
    QByteArray out = DataFile::headerLine() + "\r\n" + DataFile::columnLine() + "\r\n";
    const int columns = int(DataFile::columnLine().count('\x01')) + 1;
    const QList<QByteArray> names = DataFile::columnLine().split('\x01');
    for (const auto &[birthday, remind] : people) {
        QList<QByteArray> fields(columns);
        for (int i = 0; i < columns; ++i) {
            // Day and month come from the date and the year is appended as text, so 29.02. gives
            // "29.02.1970" without having to be a real date.
            if (names[i] == "Geboren")
                fields[i] = birthday.toString(QStringLiteral("dd.MM.")).toLatin1() + "1970";
            else if (names[i] == "NextRemind")
                fields[i] = remind.toLatin1();
            else if (names[i] == "Deleted")
                fields[i] = "0";
            else if (names[i] == "Name")
                fields[i] = "Müller";
        }
        out += fields.join('\x01') + "\r\n";
    }
    return out;
}

} // namespace

TEST(VldCheckTest, StartsTheAddressBookOnlyWhenDueAndNotRunning)
{
    // The program reads the real clock, so the birthdays are set relative to today.
    const QDate today = QDate::currentDate();
    // The person who is due stands second, so the program has to read past the first.
    const QByteArray due = dataFile({{today.addDays(40), QString()}, {today, QString()}});
    // One is outside the 10 days of the ini; the other is 3 days ahead with a distance of 1.
    const QByteArray notDue = dataFile({{today.addDays(30), QString()}, {today.addDays(3), QStringLiteral("1")}});

    // A running address book answers on the socket of its session.
    QTemporaryDir session;
    // The server below takes its socket place from this process's environment. The old value is
    // put back at the end; null means it was not set.
    const QByteArray oldRuntime = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", session.path().toLocal8Bit());
    LocalServer running;
    ASSERT_TRUE(running.listen()) << running.errorString().toStdString();

    // Held by pointer because a QProcess cannot be copied or moved. The programs start as the
    // folders are made and wait side by side, so seven waits take about as long as one.
    std::vector<std::unique_ptr<Folder>> folders;
    folders.push_back(std::make_unique<Folder>(due));
    folders.push_back(std::make_unique<Folder>(notDue));
    folders.push_back(std::make_unique<Folder>(due, session.path()));
    folders.push_back(std::make_unique<Folder>(QByteArray("\x01\x02garbage\r\n\xff\xfe\x01", 13)));
    // Empty but not null: a file of 0 bytes. The last folder gets a null array and so no file.
    folders.push_back(std::make_unique<Folder>(QByteArray("")));
    folders.push_back(std::make_unique<Folder>(QByteArray("Name\x01Geboren\r\nA\x01") + today.toString(QStringLiteral("dd.MM.yyyy")).toLatin1() + "\r\n")); // old format
    folders.push_back(std::make_unique<Folder>(QByteArray()));
    // Both arrays follow the order of the folders above; a new folder needs an entry in each.
    const char *what[] = {"due", "not due", "already running", "damaged", "empty", "old format", "missing"};
    const bool shouldStart[] = {true, false, false, false, false, false, false};
    QElapsedTimer clock;
    clock.start();

    // While it waits it holds no file open and no lock on the data file.
    QTest::qWait(1000);
    {
        const QString path = folders[0]->dir + QStringLiteral("VLD20.HDB");
        const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
        ASSERT_GE(fd, 0);
        // LOCK_NB fails at once if another process holds a lock, and LOCK_EX conflicts with shared
        // locks too.
        EXPECT_EQ(::flock(fd, LOCK_EX | LOCK_NB), 0);
        ::close(fd);
        // Linux lists a process's open files here as links to resolved paths, hence the canonical
        // path in the comparison. QDir::System adds the links to pipes and sockets.
        const QString fds = QStringLiteral("/proc/%1/fd").arg(folders[0]->process.processId());
        for (const QFileInfo &fd : QDir(fds).entryInfoList(QDir::Files | QDir::System))
            EXPECT_NE(fd.symLinkTarget(), QFileInfo(path).canonicalFilePath());
    }

    for (size_t i = 0; i < folders.size(); ++i) {
        SCOPED_TRACE(what[i]);
        Folder &f = *folders[i];
        // qWaitFor keeps events running, through which QProcess learns that its program has ended.
        EXPECT_TRUE(QTest::qWaitFor([&] { return f.process.state() == QProcess::NotRunning; }, 15000));
        EXPECT_EQ(f.process.exitStatus(), QProcess::NormalExit);
        // A damaged or missing file is no error either; the program ends quietly.
        EXPECT_EQ(f.process.exitCode(), 0);
    }
    // About five seconds after its start, not at once.
    EXPECT_GE(clock.elapsed(), 4000);

    for (size_t i = 0; i < folders.size(); ++i) {
        SCOPED_TRACE(what[i]);
        Folder &f = *folders[i];
        if (shouldStart[i]) {
            // The script may still be starting when VldCheck has ended.
            ASSERT_TRUE(QTest::qWaitFor([&] { return f.started(); }, 5000));
            QFile marker(f.dir + QStringLiteral("started"));
            ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
            // In its own folder as its working directory.
            EXPECT_EQ(QString::fromLocal8Bit(marker.readAll()).trimmed() + u'/', f.dir);
        }
        const QString data = f.dir + QStringLiteral("VLD20.HDB");
        // Folder 6 is the one without a data file, and the program must not create it.
        if (i != 6) {
            QFile file(data);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            EXPECT_EQ(file.readAll(), f.dataBefore);
            EXPECT_EQ(QFileInfo(data).lastModified(), f.writtenBefore);
        } else {
            EXPECT_FALSE(QFileInfo::exists(data));
        }
    }
    // The ones that must not start had the same time to do so.
    QTest::qWait(300);
    for (size_t i = 0; i < folders.size(); ++i)
        EXPECT_EQ(folders[i]->started(), shouldStart[i]) << what[i];
    running.close();
    if (oldRuntime.isNull())
        qunsetenv("XDG_RUNTIME_DIR");
    else
        qputenv("XDG_RUNTIME_DIR", oldRuntime);
}
