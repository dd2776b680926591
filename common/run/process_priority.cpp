// The priority of the running process, as the run code asks for it; see process_priority.h.
#include "common/run/process_priority.h"

#include <sys/resource.h>

#include <cerrno>
#include <optional>

namespace zb {
namespace {

constexpr int kLowestPriorityNice = 19;

// The nice value before the first lowering; kept for the way back.
std::optional<int>& niceBeforeIdle() {
    static std::optional<int> value;
    return value;
}

}  // namespace

int currentNiceValue() {
    errno = 0;
    return ::getpriority(PRIO_PROCESS, 0);
}

void SetPriority(std::int32_t priorityClass) {
    const int now = currentNiceValue();
    if (priorityClass == kIdlePriorityClass) {
        if (now >= kLowestPriorityNice) return;
        if (!niceBeforeIdle()) niceBeforeIdle() = now;
        ::setpriority(PRIO_PROCESS, 0, kLowestPriorityNice);
    } else if (priorityClass == kNormalPriorityClass) {
        if (!niceBeforeIdle() || now <= *niceBeforeIdle()) return;
        if (::setpriority(PRIO_PROCESS, 0, *niceBeforeIdle()) == 0) niceBeforeIdle().reset();
    }
}

}  // namespace zb
