// The words a window shows beside its progress bar for what a run job knows
// of its progress: the sub-jobs done, the rate, the time elapsed and the
// time left. Empty parts are left out; a job that knows none of them gives
// an empty text.
#pragma once

#include <string>
#include <vector>

#include "app/run/logic/run_job.h"

namespace zb::run {

// `subJobNoun` names the sub-jobs in the plural ("items"); empty leaves them out.
// "2 of 6 items, 1,250,000 rounds/s, 0:00:35 elapsed, 0:01:10 left"
std::string jobProgressText(const JobProgress& progress, const std::string& subJobNoun);
// The same parts one by one, for a window that shows them a line each.
std::vector<std::string> jobProgressParts(const JobProgress& progress, const std::string& subJobNoun);

// Seconds as "h:mm:ss", rounded up to the whole second (the time elapsed is
// shown in whole seconds passed, from the first).
std::string clockText(double seconds);

}  // namespace zb::run
