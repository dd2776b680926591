// The worker processes this program started, and their clean-up.
//
// Whoever starts a worker registers its process id at once in the program's
// registry (one, held by the program's context); the registry then holds a
// handle on exactly that process, so that a later clean-up can never reach
// an unrelated process that happens to reuse the id. Processes the program
// did not start are never touched.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <vector>

namespace zb {

class WorkerProcesses {
public:
    WorkerProcesses() = default;
    // Lets go of the handles; the workers themselves are left running.
    ~WorkerProcesses();
    WorkerProcesses(const WorkerProcesses&) = delete;
    WorkerProcesses& operator=(const WorkerProcesses&) = delete;

    // Registers a worker child that the program has just started.
    // Registering the same id twice keeps one entry.
    void RegisterWorkerProcess(pid_t pid);
    // Drops a worker from the registry (it ended and was collected).
    void UnregisterWorkerProcess(pid_t pid);
    // Number of registered workers.
    std::size_t RegisteredWorkerCount() const { return workers_.size(); }

    // Terminates every registered worker that is still running and empties
    // the registry. Failures are ignored and the clean-up goes on with the
    // next one. A worker that already ended, or that is no longer this
    // program's child, is not signalled. The ended workers are left for their
    // starter to collect.
    void KillWorkerProcesses();

private:
    struct Worker {
        pid_t pid;
        int pidfd;  // -1 when the system offers no process handles
    };
    std::vector<Worker> workers_;
};

}  // namespace zb
