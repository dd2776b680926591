// The one-time upgrade of the older product's user files, run by the start-up
// while the settings record says it has not run yet.
//
// Older playing strategies "US<i>.BIN" become "USP<n>.DAT" (slots 8 to 17
// become the user numbers 100 to 109 and are skipped when their name begins
// with "User "; the others keep their number), with the red-seven
// conversion; older set-up slots "setup<NN>.zb" with "simcfg<NN>.bin" become
// named set-up pairs "<SetupName>.zba" and ".cfa", skipped when the name
// begins with "User ". Existing files of the target names are replaced, as
// the older product did; a name that cannot be a file name is skipped, and
// a file that cannot be read or written is listed and the upgrade goes on.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zb {
class PlayStrategyRecord;
class SettingsRecord;
}  // namespace zb

namespace zb::setup {

// A strategy whose seven counts 10000 had its red and black sevens told
// apart the old way: the point values of cards 1 to 10 become the black
// values too, the red and black values are kept apart, the red seven counts
// one point (10 tenths) and the black seven none. Others are left alone.
// True when the strategy was converted.
bool convertRedSeven(PlayStrategyRecord& strategy);

struct OldFileUpgrade {
    bool ran = false;                                          // false: done before
    std::vector<std::pair<std::string, std::string>> written;  // (older file, new file)
    std::vector<std::string> skipped;                          // older files left out by the "User " rule
    std::vector<std::pair<std::string, std::string>> failed;   // (older file, reason)
};

// Runs the upgrade once per settings file: while the record's upgraded mark
// (SettingsInitialised) is 0, stores the index range 99 to -99 and the chart
// title "Summary Chart", converts the strategies, sets the mark and the next
// user strategy number (110), saves the settings through `saveSettings`
// (before the set-ups are converted, so that a failure there is not
// retried), then converts the set-ups.
OldFileUpgrade upgradeOldUserFiles(SettingsRecord& settings, const std::filesystem::path& dataFolder,
                                   const std::function<void()>& saveSettings);

}  // namespace zb::setup
