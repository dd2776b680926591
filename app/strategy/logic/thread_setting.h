// The maximum-threads setting ("Threads" window): the advice from the
// machine's logical processors and what a setting amounts to.
//
// A setting v runs v workers less the run's reductions (one less above 2, one
// less again above 4); the settings 2 and 5 pause their workers longer, which
// the window shows as a half thread.
#pragma once

#include <string>

namespace zb::strategy::threads {

inline constexpr int kLowestSetting = 1;
inline constexpr int kHighestSetting = 25;

// Who opened the window: the advice ends differently.
enum class Opener { SetupWindow, QuillamWindow };

// 0.7 x processors, halves to the even neighbour (at least 1).
int advisedThreads(int processors);
// The advice text for `processors` logical processors.
std::string adviceText(int processors, Opener opener);
// What setting v amounts to: "1", "1½", "2", "3", "3½", then v - 2.
std::string threadsShown(int setting);
// The setting as the spin shows it: held within 1..25.
int spinValue(int setting);

}  // namespace zb::strategy::threads
