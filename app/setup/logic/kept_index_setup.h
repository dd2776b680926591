// The set-up an earlier version of "Start Gen" kept aside while it ran (the
// pair "zzzztemp"; Start Gen now plays its own copy in memory and writes
// none), found at a start: the program was ended (killed, or the desktop
// logged out) while an index generation ran. Its simulations play their own
// copies, so the configuration's file was left as the user had it; the set-up
// kept aside (with what the user had on the pages then) becomes a
// configuration of its own that the user can open, and is named in one
// line. A pair of that name that is not an index generator's set-up (an
// older program's scratch copy) is left as it is, without a word.
#pragma once

#include <filesystem>
#include <string>

namespace zb::setup {

inline constexpr const char* kKeptIndexSetupName = "Kept by Start Gen";

// Puts the kept pair of `dataFolder` where the user finds it, and says so
// in one line (empty when there was none, or it was not an index
// generation's). A pair that cannot be read is left as it is and named.
// Never throws.
std::string keptIndexSetupAtStart(const std::filesystem::path& dataFolder);

}  // namespace zb::setup
