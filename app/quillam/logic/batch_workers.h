// A batch item played by worker processes: how many workers and what each
// is told (on its command line and on every tick), the merge of their
// "xxx<i>.SZZ" files into the item's four records, and the machine's CPU
// figure shown while they play.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "app/quillam/logic/batch_plan.h"
#include "common/records/byte_io.h"

namespace zb::quillam::batch {

// The workers of an item. A worker's chunk is 5 million rounds.
struct WorkerPlan {
    int workers = 1;
    std::int32_t chunks = 0;  // the item's chunks: the rounds in fives of millions, halves to even
    std::int32_t share = 0;   // every worker's command-line share; workers 2.. keep it as their target
    std::vector<std::int32_t> targets;  // the target of each worker on every tick, worker 1 first

    // The command line of worker `number` (1..workers): "i,target",
    // "-i,target" in companion mode. Worker 1 is given its own target (the
    // rest) from the start, so that it cannot end before a tick corrects it.
    std::string commandLine(int number, bool companion) const;
};

// The workers for a threads setting (0 counts as 4; one less above 2, one
// less again above 4) and a rounds box. While the share of each (the
// chunks over the workers, halves to even) is 1 the workers are halved (at
// most twice), when it is 0 once more; then, while worker 1 would be left
// with less than one chunk, a worker is dropped. Worker 1 plays the rest, so
// that the targets add up to the item's chunks. The run's one share planner
// (app/run/logic/share_planner.h) cuts them, under its batch rule.
WorkerPlan planWorkers(int threadsSetting, double roundsMillions);

// The name of worker i's results file, "xxx<i>.SZZ".
std::string workerFileName(int worker);

// The four records of an item merged from its workers' files in
// `dataFolder`: worker 1's records, with the tables of workers 2.. added
// cell by cell (rounds, results, squares, skipped rounds), the parameter
// block filled from the batch. Records are numbered from `firstRecord` (A,
// B, resplit A, resplit B). A file that is missing or short gives the
// message naming the worker and the file, and nothing is merged.
using MergedItem = std::variant<std::vector<std::pair<int, Bytes>>, std::string>;
MergedItem mergeWorkerFiles(const std::filesystem::path& dataFolder, int workers, int firstRecord,
                            const BatchParameters& parameters);

// The machine's processor times, as the CPU figure compares them.
struct CpuTimes {
    std::uint64_t idle = 0;    // idle and waiting for input or output
    std::uint64_t kernel = 0;  // system time, idle included
    std::uint64_t user = 0;
};
// The first line of /proc/stat ("cpu  user nice system idle iowait irq
// softirq ..."), or nothing when it is not such a line.
std::optional<CpuTimes> parseProcStat(std::string_view text);
// The busy share between two samples: 100 x (kernel + user - idle) over
// (kernel + user), to the nearest whole number; nothing when no time passed.
std::optional<int> cpuPercent(const CpuTimes& before, const CpuTimes& after);

// The CPU figure on the ticks of the merge timer: it starts at -2, takes
// its baseline on the second tick and shows a figure on the fourth tick and
// every second tick after.
class CpuSampler {
public:
    // One tick with the times now; the text to show ("37%"), if any.
    std::optional<std::string> tick(const std::optional<CpuTimes>& now);
    void restart() { tick_ = -2; }

private:
    int tick_ = -2;
    std::optional<CpuTimes> baseline_;
};

}  // namespace zb::quillam::batch
