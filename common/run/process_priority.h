// The priority of the running process, as the run code asks for it: the
// idle class (64) before a run that should leave the machine to others, the
// normal class (32) after it.
//
// The idle class lowers the process's own priority (the highest nice
// value); the normal class only goes back to the priority the process had
// before it was lowered, and only as far as the system lets it. Neither ever
// raises the process above the priority it was started with. Failures are
// ignored: the run goes on at whatever priority it has.
#pragma once

#include <cstdint>

namespace zb {

inline constexpr std::int32_t kIdlePriorityClass = 64;
inline constexpr std::int32_t kNormalPriorityClass = 32;

void SetPriority(std::int32_t priorityClass);

// The process's nice value now (for tests and diagnostics).
int currentNiceValue();

}  // namespace zb
