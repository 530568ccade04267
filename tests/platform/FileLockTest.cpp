/*
 * Checks that FileLock and DataFileLock let one object at a time hold a lock, and that a refused
 * try is told apart from one that failed. Each test builds its files in a QTemporaryDir and sets
 * several lock objects against each other within this one process, so a lock has to count per
 * object, not per process. FileLock is given the path of the lock file itself. DataFileLock is
 * given a data file, reached here by symbolic links, a linked folder and a hard link, and offers
 * its lock file through lockFile().
 */
#include "platform/FileLock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

#include <cstdio>
#include <unistd.h>

namespace {

using Result = FileLock::Result;

TEST(FileLock, OnlyOneHolderAtATime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VLD20.LCK"));
    // On the heap, so that the test can destroy this holder midway while the other lock lives on.
    auto first = std::make_unique<FileLock>(path);
    FileLock second(path);
    ASSERT_EQ(first->tryLock(), Result::Locked);
    EXPECT_TRUE(first->isLocked());
    EXPECT_EQ(second.tryLock(), Result::HeldElsewhere);
    EXPECT_FALSE(second.isLocked());
    EXPECT_EQ(second.tryLock(), Result::HeldElsewhere); // asking again changes nothing

    first->unlock();
    EXPECT_EQ(second.tryLock(), Result::Locked);
    EXPECT_EQ(first->tryLock(), Result::HeldElsewhere);

    // The lock goes with its holder.
    second.unlock();
    ASSERT_EQ(first->tryLock(), Result::Locked);
    // Destroyed while still holding, with no unlock() before it: the destructor has to release.
    first.reset();
    EXPECT_EQ(second.tryLock(), Result::Locked);
}

TEST(FileLock, FailsWithTheReasonWhereNoLockFileCanBe)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString link = dir.filePath(QStringLiteral("link.LCK"));
    // The target does not exist. An open that followed the link and created files would succeed
    // and leave one in the other directory.
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("target")), link));
    const QString paths[] = {
        dir.filePath(QStringLiteral("fehlt/VLD20.LCK")), // no such directory
        link, // a symlink is not followed, nor its target created
    };
    for (const QString &path : paths) {
        SCOPED_TRACE(path.toStdString());
        FileLock lock(path);
        EXPECT_EQ(lock.tryLock(), Result::Failed);
        EXPECT_FALSE(lock.isLocked());
        EXPECT_TRUE(lock.errorString().contains(path)) << lock.errorString().toStdString();
    }
    EXPECT_FALSE(QFile::exists(elsewhere.filePath(QStringLiteral("target"))));
}

// Two folders that reach one data file: a second copy on it is refused by
// whatever path it comes, also after the first has saved.
TEST(DataFileLock, OneHolderPerRealFileWhateverThePath)
{
    QTemporaryDir dir;
    const QString real = dir.filePath(QStringLiteral("echt/VLD20.HDB"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("echt")));
    for (const char *folder : {"a", "b", "c", "d"})
        ASSERT_TRUE(QDir(dir.path()).mkpath(QString::fromLatin1(folder)));
    QFile file(real);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("Adressen");
    file.close();
    ASSERT_TRUE(QFile::link(real, dir.filePath(QStringLiteral("a/VLD20.HDB"))));
    ASSERT_TRUE(QFile::link(real, dir.filePath(QStringLiteral("b/VLD20.HDB"))));
    ASSERT_TRUE(QFile::link(dir.filePath(QStringLiteral("echt")), dir.filePath(QStringLiteral("e"))));
    // A hard link has no target to resolve: c/VLD20.HDB shares only the inode with the real file,
    // so comparing resolved paths would miss it.
    ASSERT_EQ(::link(QFile::encodeName(real).constData(),
                     QFile::encodeName(dir.filePath(QStringLiteral("c/VLD20.HDB"))).constData()),
              0);

    const struct {
        const char *what;
        QString first;
        QString second;
    } cases[] = {
        {"two symbolic links", dir.filePath(QStringLiteral("a/VLD20.HDB")),
         dir.filePath(QStringLiteral("b/VLD20.HDB"))},
        {"a symbolic link and the file", dir.filePath(QStringLiteral("a/VLD20.HDB")), real},
        {"a linked folder and the file", dir.filePath(QStringLiteral("e/VLD20.HDB")), real},
        {"a hard link and the file", dir.filePath(QStringLiteral("c/VLD20.HDB")), real},
        {"a hard link and a symbolic link", dir.filePath(QStringLiteral("c/VLD20.HDB")),
         dir.filePath(QStringLiteral("b/VLD20.HDB"))},
    };
    // The locks of a round end with it. The first two cases both start from a/VLD20.HDB, so a lock
    // left over would fail the second at its first tryLock().
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        DataFileLock first(c.first);
        ASSERT_EQ(first.tryLock(), Result::Locked) << first.errorString().toStdString();
        DataFileLock second(c.second);
        EXPECT_EQ(second.tryLock(), Result::HeldElsewhere);
        // Asked while the refused second object still exists: its failed try must not have
        // loosened the first one's hold.
        DataFileLock again(c.first);
        EXPECT_EQ(again.tryLock(), Result::HeldElsewhere);
    }

    // A save puts a new file in place; the hard link still names the old one.
    DataFileLock first(real);
    ASSERT_EQ(first.tryLock(), Result::Locked);
    const QString saved = dir.filePath(QStringLiteral("echt/neu"));
    ASSERT_TRUE(QFile::copy(real, saved));
    // ::rename replaces an existing file, which QFile::rename refuses to do. The real path now has
    // a new inode.
    ASSERT_EQ(::rename(QFile::encodeName(saved).constData(), QFile::encodeName(real).constData()), 0);
    // c leads to the old inode, a to the new one at the old path. A lock known by inode alone
    // would let a in, one known by path alone would let c in.
    EXPECT_EQ(DataFileLock(dir.filePath(QStringLiteral("c/VLD20.HDB"))).tryLock(), Result::HeldElsewhere);
    EXPECT_EQ(DataFileLock(dir.filePath(QStringLiteral("a/VLD20.HDB"))).tryLock(), Result::HeldElsewhere);
    // Another file in another folder is free.
    EXPECT_EQ(DataFileLock(dir.filePath(QStringLiteral("d/VLD20.HDB"))).tryLock(), Result::Locked);
}

TEST(DataFileLock, AFolderWithoutRoomForTheLockFileFailsWithItsReason)
{
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("nurlesen"));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("nurlesen")));
    ASSERT_TRUE(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
    // Root writes into a read-only folder; a folder that is not there stops anyone.
    const QString where = ::geteuid() == 0 ? dir.filePath(QStringLiteral("fehlt")) : folder;
    // The data file is missing too, but that alone is no obstacle: d/VLD20.HDB was missing above
    // and could be locked.
    DataFileLock lock(where + QStringLiteral("/VLD20.HDB"));
    EXPECT_EQ(lock.tryLock(), Result::Failed);
    EXPECT_TRUE(lock.errorString().contains(lock.lockFile())) << lock.errorString().toStdString();
    // The checks above are EXPECT, so this runs even when they fail, before QTemporaryDir cleans
    // up.
    QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

} // namespace
