#include "platform/engine/storage/DataFolderLock.h"

#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

namespace DataFolderLockTest {

namespace {

using Engine::DataFolderLock;
using ::testing::HasSubstr;
using TestSupport::TempFolder;

// What another process sees: the status of its attempt, as its exit code.
int StatusSeenByAnotherProcess(const std::filesystem::path& folder) {
    const pid_t child = ::fork();
    if (child == 0) _exit(static_cast<int>(DataFolderLock::Acquire(folder).GetStatus()));
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

TEST(DataFolderLockTest, OneHolderAtATimeUntilItIsReleased) {
    TempFolder temp;
    {
        const DataFolderLock first = DataFolderLock::Acquire(temp.Path());
        ASSERT_TRUE(first.IsHeld()) << first.Error();

        const DataFolderLock second = DataFolderLock::Acquire(temp.Path());
        EXPECT_EQ(second.GetStatus(), DataFolderLock::Status::HeldElsewhere);
        EXPECT_THAT(second.Error(),
                    HasSubstr("another instance (process " + std::to_string(::getpid()) + ")"));
        EXPECT_THAT(second.Error(), HasSubstr(temp.Path().string()));
        EXPECT_EQ(StatusSeenByAnotherProcess(temp.Path()),
                  static_cast<int>(DataFolderLock::Status::HeldElsewhere));
    }
    EXPECT_EQ(StatusSeenByAnotherProcess(temp.Path()), static_cast<int>(DataFolderLock::Status::Held));

    // A moved lock stays held by its new owner.
    DataFolderLock original = DataFolderLock::Acquire(temp.Path());
    DataFolderLock owner = std::move(original);
    EXPECT_FALSE(original.IsHeld());
    EXPECT_TRUE(owner.IsHeld());
    EXPECT_EQ(StatusSeenByAnotherProcess(temp.Path()),
              static_cast<int>(DataFolderLock::Status::HeldElsewhere));
}

TEST(DataFolderLockTest, AFolderThatCannotHoldTheLockFileFails) {
    TempFolder temp;
    const DataFolderLock lock = DataFolderLock::Acquire(temp.Path() / "missing");
    EXPECT_EQ(lock.GetStatus(), DataFolderLock::Status::Failed);
    EXPECT_THAT(lock.Error(), HasSubstr(DataFolderLock::LockFileName));
}

// A folder on a read-only disk is claimed all the same, so that the game can play on and say it
// keeps nothing; one holder at a time still, with or without an earlier run's lock file in it.
TEST(DataFolderLockTest, AFolderThatTakesNoWritesIsHeldByOneProcessAtATime) {
    for (const bool earlierRunLeftTheLockFile : {false, true}) {
        SCOPED_TRACE(earlierRunLeftTheLockFile ? "with the lock file of an earlier run" : "new and empty");
        TempFolder temp;
        if (earlierRunLeftTheLockFile) ASSERT_TRUE(DataFolderLock::Acquire(temp.Path()).IsHeld());
        const TestSupport::UnwritableFolder unwritable(temp.Path());
        if (!unwritable.Holds()) GTEST_SKIP() << "this machine cannot make a folder take no writes";
        {
            const DataFolderLock lock = DataFolderLock::Acquire(temp.Path());
            ASSERT_TRUE(lock.IsHeld()) << lock.Error();
            EXPECT_EQ(StatusSeenByAnotherProcess(temp.Path()),
                      static_cast<int>(DataFolderLock::Status::HeldElsewhere));
        }
        EXPECT_EQ(StatusSeenByAnotherProcess(temp.Path()), static_cast<int>(DataFolderLock::Status::Held));
        EXPECT_EQ(std::filesystem::exists(temp / DataFolderLock::LockFileName), earlierRunLeftTheLockFile);
    }
}

} // namespace

} // namespace DataFolderLockTest
