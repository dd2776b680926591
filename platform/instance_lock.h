// The single-instance test of the main program: a lock held on a file in
// the user's data folder for as long as the program runs. A second start
// finds the lock taken and ends without touching anything; the system
// releases the lock when the process ends, however it ends, so a crashed
// instance never blocks the next start.
#pragma once

#include <filesystem>

namespace zb::platform {

inline constexpr const char* kInstanceLockName = "zbdataa.lock";

class InstanceLock {
public:
    InstanceLock() = default;
    ~InstanceLock();
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    enum class Result { Acquired, HeldElsewhere, Failed };
    // Takes the lock on `file` (created when missing; its folder must
    // exist). HeldElsewhere when another process holds it.
    Result acquire(const std::filesystem::path& file);
    bool held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

}  // namespace zb::platform
