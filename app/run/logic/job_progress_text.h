// The words a window shows beside its progress bar for what a run job knows
// of its progress: the sub-jobs done, the rate, the time elapsed and the
// time left. Empty parts are left out; a job that knows none of them gives
// an empty text. A stopped job says so in place of its time left.
#pragma once

#include <string>
#include <vector>

#include "common/run/run_job.h"

namespace zb::run {

// How the rate reads: its unit and its number pattern. Rounds come in whole
// numbers; the index cells of a generation are slow enough to want decimals.
struct RateWords {
    std::string unit = "rounds/s";
    std::string pattern = "###,###,###,##0";
};

// `subJobNoun` names the sub-jobs in the plural ("items"); empty leaves them out.
// "2 of 6 items, 1,250,000 rounds/s, 0:00:35 elapsed, 0:01:10 left"
std::string jobProgressText(const JobProgress& progress, const std::string& subJobNoun,
                            const RateWords& rate = {});
// The same parts one by one, for a window that shows them a line each.
std::vector<std::string> jobProgressParts(const JobProgress& progress, const std::string& subJobNoun,
                                          const RateWords& rate = {});

// Seconds as "h:mm:ss", rounded up to the whole second (the time elapsed is
// shown in whole seconds passed, from the first).
std::string clockText(double seconds);

}  // namespace zb::run
