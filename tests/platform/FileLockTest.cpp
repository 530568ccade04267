#include "platform/FileLock.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Result = FileLock::Result;

TEST(FileLock, OnlyOneHolderAtATime)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("VLD20.LCK"));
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
    first.reset();
    EXPECT_EQ(second.tryLock(), Result::Locked);
}

TEST(FileLock, FailsWithTheReasonWhereNoLockFileCanBe)
{
    QTemporaryDir dir;
    QTemporaryDir elsewhere;
    const QString link = dir.filePath(QStringLiteral("link.LCK"));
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

} // namespace
