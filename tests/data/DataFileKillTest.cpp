// A process killed at any moment of a save leaves the data file and its
// backup copy each whole: the old content or the new one.
#include "data/saver/SaverBook.h"

#include "data/DataFile.h"
#include "data/FileIO.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <random>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

// POSIX leaves the declaration of environ to the program; it is passed on so the saver inherits
// this environment.
extern char **environ;

namespace {

QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Which generation of the saver book the bytes are, whole; -1 when they are
// none of them (cut short, mixed, empty).
int generationOf(const QByteArray &bytes)
{
    // Finds the generation number near the start, builds the bytes that generation must have and
    // compares the whole file, so a matching start alone is not enough. The expected bytes are
    // kept, as the same generation is looked up repeatedly.
    static QHash<int, QByteArray> known;
    static const QRegularExpression first(QStringLiteral("\r\n1\x01G(\\d+)-0\x01"));
    const QRegularExpressionMatch m = first.match(QString::fromLatin1(bytes.left(4096)));
    if (!m.hasMatch())
        return -1;
    const int g = m.captured(1).toInt();
    if (!known.contains(g))
        known.insert(g, DataFile::toBytes(saverBook(g)));
    return known.value(g) == bytes ? g : -1;
}

pid_t startSaver(const QString &dir, int generation, bool once)
{
    const QByteArray program = VELUNDA_DATAFILE_SAVER;
    const QByteArray folder = QFile::encodeName(dir);
    const QByteArray first = QByteArray::number(generation);
    char *args[] = {const_cast<char *>(program.constData()), const_cast<char *>(folder.constData()),
                    const_cast<char *>(first.constData()), const_cast<char *>("once"), nullptr};
    // A null entry ends the argument list early, so the saver is started without "once" and goes
    // on saving until it is killed.
    if (!once)
        args[3] = nullptr;
    pid_t pid = -1;
    if (posix_spawn(&pid, program.constData(), nullptr, nullptr, args, environ) != 0)
        return -1;
    return pid;
}

int waitFor(pid_t pid)
{
    int status = 0;
    // Waits again when a signal interrupts the call. Collecting the child also guarantees that it
    // no longer writes when the files are read.
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return status;
}

} // namespace

TEST(DataFileKill, EveryKillLeavesWholeFiles)
{
    QTemporaryDir tmp;
    const QString dir = tmp.path();
    const QString data = dir + QStringLiteral("/VLD20.HDB");
    const QString backup = dir + QStringLiteral("/VLD20.H~B");
    ASSERT_EQ(DataFile::writeFile(data, saverBook(0)), 0);
    // The backup needs a whole first generation too, as a kill may come before the first save has
    // touched it.
    ASSERT_EQ(writeFileAtomically(backup, readFile(data), saverClock(1)), 0);

    const unsigned seed = std::random_device{}();
    // Prints the seed with any failure, so the sequence of delays can be used again.
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 60000);

    int dataGeneration = 0;
    int backupGeneration = 0;
    int leftovers = 0;
    for (int round = 0; round < 40; ++round) {
        SCOPED_TRACE(round);
        const pid_t pid = startSaver(dir, dataGeneration + 1, false);
        ASSERT_GT(pid, 0);
        // A random wait of 0 to 60 ms lets the kill fall at different points, from before the
        // first write to some saves later.
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        kill(pid, SIGKILL);
        const int status = waitFor(pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saver ended by itself: " << status;

        const int d = generationOf(readFile(data));
        const int b = generationOf(readFile(backup));
        // A damaged file gives -1 and fails here too, since the known generation is never below 0.
        ASSERT_GE(d, dataGeneration) << "data file whole, never older";
        ASSERT_GE(b, backupGeneration) << "backup whole, never older";
        ASSERT_LE(b, d) << "the backup is a copy of an earlier data file";
        // What was found becomes the lower bound of the next round, and the next saver starts one
        // generation above it.
        dataGeneration = d;
        backupGeneration = b;
        leftovers += QFileInfo::exists(temporaryFileFor(data))
            || QFileInfo::exists(temporaryFileFor(backup));
    }
    RecordProperty("generations", dataGeneration);
    RecordProperty("leftovers", leftovers);

    // The next save, run to its end, clears what the killed ones left.
    const pid_t pid = startSaver(dir, dataGeneration + 1, true);
    ASSERT_GT(pid, 0);
    const int status = waitFor(pid);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    EXPECT_EQ(generationOf(readFile(data)), dataGeneration + 1);
    // A completed save leaves the previous data file as the backup, exactly one generation behind.
    EXPECT_EQ(generationOf(readFile(backup)), dataGeneration);
    EXPECT_EQ(QDir(dir).entryList(QDir::Files, QDir::Name),
              (QStringList{QStringLiteral("VLD20.HDB"), QStringLiteral("VLD20.H~B")}));
}
