// Test support: whether a process that is not the test's own child has
// ended. Such a process is not collected by the test; once ended it is gone,
// or a zombie until whoever adopted it collects it.
#pragma once

#include <sys/types.h>

#include <fstream>
#include <string>

namespace zb::testing {

inline bool processEnded(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat)) return true;
    // The state follows the command name, which ends at the last ')'.
    const auto close = stat.rfind(')');
    return close != std::string::npos && stat.size() > close + 2 && stat[close + 2] == 'Z';
}

}  // namespace zb::testing
