// The single-instance test of the main program; see instance_lock.h.
#include "platform/instance_lock.h"

#include <errno.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace zb::platform {

// Holds an exclusive flock through one open descriptor, kept from a successful acquire until the
// destructor closes it; acquiring again meanwhile simply succeeds.
InstanceLock::~InstanceLock() {
    if (fd_ >= 0) ::close(fd_);
}

InstanceLock::Result InstanceLock::acquire(const std::filesystem::path& file) {
    if (fd_ >= 0) return Result::Acquired;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return Result::Failed;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved before close, which may change errno; only EWOULDBLOCK means another holder.
        const int error = errno;
        ::close(fd);
        return error == EWOULDBLOCK ? Result::HeldElsewhere : Result::Failed;
    }
    fd_ = fd;
    return Result::Acquired;
}

}  // namespace zb::platform
