// Extend: an archived run played on. The archive's Extend command loads the
// run's set-up and results and launches a run of its own copy of that set-up
// (under the open configuration's name, whose set-up and files it leaves as
// they are), with the rounds already played counted off the run length and,
// in short segments, the first segment ending where the rounds in total
// reach the next multiple of 5,000,000 (launch.h).
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/archive/archive_zip.h"
#include "common/records/setup_pair.h"
#include "common/results/results_block.h"

namespace zb::run {

inline constexpr const char* kExtendNothingSelected = "You must click on a file first.";
inline constexpr const char* kExtendOnlyRuns = "Only an archived simulation run can be extended.";
inline constexpr const char* kExtendRoundsDamaged =
    "The rounds of the archived run are damaged (not a number of rounds a run plays), so it cannot be "
    "extended. Nothing was changed.";
// More rounds than any run plays.
inline constexpr double kMostRoundsToExtend = 1e15;

struct ExtendLoad {
    SetupPair pair;         // the run's set-up
    ResultsBlock results;   // its results
    double roundsDone = 0;  // the rounds total of the results
};

// Loads archived run `key` ("sl<N>.SZP") through the guarded unpacking of
// the data folder's "temp.SZZ". Nothing when there is no key, it is not a
// run's archive, the run cannot be unpacked or read, or its rounds are not
// a number of rounds a run plays (negative, beyond kMostRoundsToExtend, not
// a number); the user has then been told why.
std::optional<ExtendLoad> loadRunToExtend(const std::filesystem::path& dataFolder, const std::string& key,
                                          const ShowMessageFunction& showMessage);

}  // namespace zb::run
