// SumIt: the archived runs the user selected, added cell by cell into one
// results block and archived as a new run named "SumIt", with the set-up
// pair and the seven seats' strategies the runs were played with, as the
// first run's payload holds them (never the configuration open now). Runs
// played under another set-up than the first's are still added, and the
// message that says the sum was made names them and the set-up it carries.
//
// The runs are the archive keys of the selection in its order, groups taken
// as their runs; a key that does not end exactly in ".SZP" (an index report,
// a group) is passed over, and a run selected twice (itself and through its
// group) is added once. An empty selection is refused. Each run is unpacked
// through the guarded unpacking; a run that cannot be unpacked stops the sum
// with "Compression error: " and the code, and one whose results are not a
// block of the current version stops it with a message: no archive is made
// then.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "common/archive/archive_zip.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/results/results_block.h"

namespace zb::run {

inline constexpr const char* kSumItName = "SumIt";
inline constexpr const char* kSumItCreated = "SumIt sim created and added to the archives.";
inline constexpr const char* kSumItNothingSelected =
    "Select the archived runs to sum in the archive first; no sum was made.";

// The keys SumIt adds, in order: those ending exactly in ".SZP", each once.
std::vector<std::string> sumItKeys(const std::vector<std::string>& selectedKeys);

struct SumItRequest {
    std::filesystem::path dataFolder;
    std::vector<std::string> selectedKeys;  // the selection's run keys, groups expanded, in order
    const SettingsRecord* settings = nullptr;                    // the archive number and the batch state
    std::function<void(std::int32_t number)> keepArchiveNumber;  // as ArchiveSimInput's
    ShowMessageFunction showMessage;
};

struct SumItOutcome {
    bool archived = false;    // the sum was archived (the window then closes)
    std::int32_t number = 0;  // its archive number
    int runsAdded = 0;
    bool setupsDiffer = false;  // a run was played under another set-up than the first's
    ResultsBlock sum;  // the runs added so far
};

// Sums the runs and archives the sum; every message has been shown when it
// returns ("SumIt sim created and added to the archives." on success).
SumItOutcome SumIt(const SumItRequest& request);

}  // namespace zb::run
