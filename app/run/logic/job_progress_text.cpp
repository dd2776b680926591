// The words beside a run job's progress bar; see job_progress_text.h.
#include "app/run/logic/job_progress_text.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "common/format/number_format.h"

namespace zb::run {

// Turns a JobProgress into display words: jobProgressParts formats the parts that apply, in
// display order, jobProgressText joins them, and both times go through clockText.
std::string clockText(double seconds) {
    // The comparison is false for zero, negative and NaN input, so the cast then never sees them.
    const long long whole = seconds > 0 ? static_cast<long long>(std::ceil(seconds)) : 0;
    char text[32];
    // Hours are not wrapped into days: 90,000 seconds read 25:00:00.
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

std::vector<std::string> jobProgressParts(const JobProgress& progress, const std::string& subJobNoun,
                                          const RateWords& rate) {
    std::vector<std::string> parts;
    if (!subJobNoun.empty() && progress.subJobs > 0)
        parts.push_back(std::to_string(progress.subJobsDone) + " of " + std::to_string(progress.subJobs) +
                        " " + subJobNoun);
    if (progress.roundsPerSecond > 0)
        parts.push_back(fmt::formatNumber(progress.roundsPerSecond, rate.pattern) + " " + rate.unit);
    // Floored first because clockText rounds up: 35.9 would otherwise read 0:00:36 before that
    // second has passed.
    if (progress.secondsElapsed >= 1)
        parts.push_back(clockText(std::floor(progress.secondsElapsed)) + " elapsed");
    // The time left is tested for presence, not value, so a present 0 still reads "0:00:00 left".
    if (progress.stopped)
        parts.push_back("stopped");
    else if (progress.secondsLeft)
        parts.push_back(clockText(*progress.secondsLeft) + " left");
    return parts;
}

std::string jobProgressText(const JobProgress& progress, const std::string& subJobNoun,
                            const RateWords& rate) {
    std::string text;
    for (const std::string& part : jobProgressParts(progress, subJobNoun, rate))
        text += (text.empty() ? "" : ", ") + part;
    return text;
}

}  // namespace zb::run
