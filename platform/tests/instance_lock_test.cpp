// Tests of instance_lock.h: the single-instance test of the main program.
#include "platform/instance_lock.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "common/testing/temp_folder.h"
namespace fs = std::filesystem;
using zb::platform::InstanceLock;

namespace {

// The lock is tested between two processes: the test holds it while a forked child asks for the
// same file and passes its result back as exit status. The other tests use paths where locking
// must fail and check that nothing was created there.
class Lock : public ::testing::Test {
protected:
    zb::testing::TempFolder temp;
    // Initialised from temp, so it must stay declared after it.
    fs::path dir = temp.path();
};

// What a second process gets when it asks for the lock.
InstanceLock::Result resultInAnotherProcess(const fs::path& file) {
    const pid_t child = ::fork();
    if (child == 0) {
        InstanceLock other;
        ::_exit(static_cast<int>(other.acquire(file)));
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit status keeps only eight bits, so the enum's values must fit 0 to 255.
    return static_cast<InstanceLock::Result>(WEXITSTATUS(status));
}

TEST_F(Lock, OnlyOneProcessHoldsTheLockUntilItLetsGo) {
    const fs::path file = dir / zb::platform::kInstanceLockName;
    {
        // The inner scope destroys this lock, which releases it before the child asks again.
        InstanceLock first;
        ASSERT_EQ(first.acquire(file), InstanceLock::Result::Acquired);
        EXPECT_TRUE(first.held());
        EXPECT_EQ(resultInAnotherProcess(file), InstanceLock::Result::HeldElsewhere);
    }
    EXPECT_EQ(resultInAnotherProcess(file), InstanceLock::Result::Acquired)
        << "a released lock is free again";
}

TEST_F(Lock, AFolderThatDoesNotExistIsAFailureNotASecondInstance) {
    InstanceLock lock;
    EXPECT_EQ(lock.acquire(dir / "missing" / "zbdataa.lock"), InstanceLock::Result::Failed);
    EXPECT_FALSE(lock.held());
    EXPECT_FALSE(fs::exists(dir / "missing"));
}

TEST_F(Lock, ALinkInPlaceOfTheLockFileIsNotFollowed) {
    // The target is never created, so following the link would make it appear.
    const fs::path target = dir / "elsewhere";
    fs::create_symlink(target, dir / "zbdataa.lock");
    InstanceLock lock;
    EXPECT_EQ(lock.acquire(dir / "zbdataa.lock"), InstanceLock::Result::Failed);
    EXPECT_FALSE(fs::exists(target));
}

}  // namespace
