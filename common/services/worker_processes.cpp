#include "common/services/worker_processes.h"

#include <signal.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

namespace zb {
namespace {

struct Worker {
    pid_t pid;
    int pidfd;  // -1 when the system offers no process handles
};

std::vector<Worker>& registry() {
    static std::vector<Worker> workers;
    return workers;
}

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

void terminate(const Worker& w) {
#ifdef SYS_pidfd_send_signal
    if (w.pidfd >= 0) {
        // The handle names the started process itself, whatever its id is
        // now; the signal only fails when that process has ended.
        ::syscall(SYS_pidfd_send_signal, w.pidfd, SIGKILL, nullptr, 0);
        return;
    }
#endif
    if (runningChild(w.pid)) ::kill(w.pid, SIGKILL);
}

}  // namespace

void RegisterWorkerProcess(pid_t pid) {
    if (pid <= 0) return;
    auto& workers = registry();
    if (std::any_of(workers.begin(), workers.end(), [&](const Worker& w) { return w.pid == pid; })) return;
    workers.push_back({pid, openProcessHandle(pid)});
}

void UnregisterWorkerProcess(pid_t pid) {
    auto& workers = registry();
    auto it = std::find_if(workers.begin(), workers.end(), [&](const Worker& w) { return w.pid == pid; });
    if (it == workers.end()) return;
    if (it->pidfd >= 0) ::close(it->pidfd);
    workers.erase(it);
}

std::size_t RegisteredWorkerCount() { return registry().size(); }

void KillWorkerProcesses() {
    auto& workers = registry();
    for (const Worker& w : workers) {
        terminate(w);
        if (w.pidfd >= 0) ::close(w.pidfd);
    }
    workers.clear();
}

}  // namespace zb
