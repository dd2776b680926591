// The worker processes this program started, and their clean-up; see worker_processes.h.
#include "common/services/worker_processes.h"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace zb {
namespace {

int openProcessHandle(pid_t pid) {
#ifdef SYS_pidfd_open
    long fd = ::syscall(SYS_pidfd_open, pid, 0);
    if (fd >= 0) return static_cast<int>(fd);  // always close-on-exec
#endif
    return -1;
}

// True while `pid` is a child of this process that has not ended. The
// child's state is only peeked at, never collected, so its starter still
// receives its exit status.
bool runningChild(pid_t pid) {
    siginfo_t info{};
    if (::waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0) return false;
    return info.si_pid == 0;
}

void terminate(pid_t pid, int pidfd) {
#ifdef SYS_pidfd_send_signal
    if (pidfd >= 0) {
        // The handle names the started process itself, whatever its id is
        // now; the signal only fails when that process has ended.
        ::syscall(SYS_pidfd_send_signal, pidfd, SIGKILL, nullptr, 0);
        return;
    }
#endif
    if (runningChild(pid)) ::kill(pid, SIGKILL);
}

}  // namespace

WorkerProcesses::~WorkerProcesses() {
    for (const Worker& w : workers_)
        if (w.pidfd >= 0) ::close(w.pidfd);
}

void WorkerProcesses::RegisterWorkerProcess(pid_t pid) {
    if (pid <= 0) return;
    if (std::any_of(workers_.begin(), workers_.end(), [&](const Worker& w) { return w.pid == pid; })) return;
    workers_.push_back({pid, openProcessHandle(pid)});
}

void WorkerProcesses::UnregisterWorkerProcess(pid_t pid) {
    auto it = std::find_if(workers_.begin(), workers_.end(), [&](const Worker& w) { return w.pid == pid; });
    if (it == workers_.end()) return;
    if (it->pidfd >= 0) ::close(it->pidfd);
    workers_.erase(it);
}

void WorkerProcesses::KillWorkerProcesses() {
    for (const Worker& w : workers_) {
        terminate(w.pid, w.pidfd);
        if (w.pidfd >= 0) ::close(w.pidfd);
    }
    workers_.clear();
}

}  // namespace zb
