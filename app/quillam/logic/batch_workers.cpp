// A batch item played by worker processes; see batch_workers.h.
#include "app/quillam/logic/batch_workers.h"

#include <charconv>
#include <exception>

#include "app/run/logic/share_planner.h"
#include "app/run/logic/worker_master.h"
#include "common/records/file_io.h"
#include "common/records/quillam_table_record.h"

namespace zb::quillam::batch {

namespace {

// Splits a batch item among worker processes, adds up the files they leave and works out a CPU
// figure. The plan sets each worker's target, and commandLine turns one entry into that worker's
// argument. Once the workers have finished, the merge reads their files and returns numbered
// records or one message, writing nothing itself. The CPU part stands apart: the sampler compares
// each parsed sample with the one it kept, and it alone holds state between calls.
constexpr int kRecordsPerItem = 4;

}  // namespace

std::string WorkerPlan::commandLine(int number, bool companion) const {
    const auto index = static_cast<std::size_t>(number - 1);
    // Workers count from 1, targets from 0. With targets {4, 3, 3} worker 1 gets "1,4", or "-1,4"
    // as a companion; a number outside the list falls back to the common share.
    const std::int32_t target = index < targets.size() ? targets[index] : share;
    return (companion ? "-" : "") + std::to_string(number) + "," + std::to_string(target);
}

static_assert(run::kBatchShares.unitMillions == kWorkerChunkMillions);

WorkerPlan planWorkers(int threadsSetting, double roundsMillions) {
    // Whole shares of 5,000,000 rounds, the run's one planner's batch rule.
    const run::SharePlan shares =
        run::planShares(roundsMillions, workerCountForThreads(threadsSetting), run::kBatchShares);
    WorkerPlan plan;
    plan.chunks = static_cast<std::int32_t>(shares.units);
    plan.workers = shares.workers;
    plan.share = shares.share;
    plan.targets.assign(static_cast<std::size_t>(shares.workers), shares.share);
    // Needs a plan of at least one worker. Ten chunks over 3 workers at a share of 3 give {4, 3,
    // 3}.
    plan.targets[0] = static_cast<std::int32_t>(shares.firstShare);
    return plan;
}

std::string workerFileName(int worker) {
    return "xxx" + std::to_string(worker) + ".SZZ";
}

MergedItem mergeWorkerFiles(const std::filesystem::path& dataFolder, int workers, int firstRecord,
                            const BatchParameters& parameters) {
    std::vector<std::pair<int, Bytes>> merged;
    for (int d = 0; d < 2; ++d) {
        QuillamTableRecordA sumA;
        QuillamTableRecordB sumB;
        for (int w = 1; w <= workers; ++w) {
            const std::string name = workerFileName(w);
            QuillamTableRecordA a;
            QuillamTableRecordB b;
            try {
                // With d = 1 this reads records 3 and 4. A failed read returns at once, so sums
                // already gathered are dropped.
                a = QuillamTableRecordA::fromBytes(readQuillamRecord(dataFolder / name, 2 * d + 1));
                b = QuillamTableRecordB::fromBytes(readQuillamRecord(dataFolder / name, 2 * d + 2));
            } catch (const std::exception& e) {
                return "Worker " + std::to_string(w) + " left no complete results file " + name + " (" +
                       errorReason(e) + "); nothing of this item was merged and the batch was stopped.";
            }
            // Worker 1's records are taken over whole, so fields not added below keep its values.
            if (w == 1) {
                sumA = std::move(a);
                sumB = std::move(b);
                continue;
            }
            for (int c = 0; c < quillam_file::kCells; ++c) {
                const auto i = static_cast<std::size_t>(c);
                sumB.SquaresByCell[i] += b.SquaresByCell[i];
                sumA.RoundsByCell[i] += a.RoundsByCell[i];
                sumA.ResultsByCell[i] += a.ResultsByCell[i];
            }
            for (std::size_t s = 0; s < sumB.SkipsByDepth.size(); ++s)
                sumB.SkipsByDepth[s] += b.SkipsByDepth[s];
        }
        fillParameters(sumA, parameters);
        merged.emplace_back(firstRecord + 2 * d, sumA.toBytes());
        merged.emplace_back(firstRecord + 2 * d + 1, sumB.toBytes());
    }
    static_assert(kRecordsPerItem == 4);
    return merged;
}

std::optional<CpuTimes> parseProcStat(std::string_view text) {
    // The blank after "cpu" keeps out the per-core lines such as "cpu0".
    constexpr std::string_view kPrefix = "cpu ";
    if (text.substr(0, kPrefix.size()) != kPrefix) return std::nullopt;
    text.remove_prefix(kPrefix.size());
    std::uint64_t fields[8] = {};
    int read = 0;
    while (read < 8) {
        const auto start = text.find_first_not_of(' ');
        if (start == std::string_view::npos || text[start] == '\n') break;
        text.remove_prefix(start);
        std::uint64_t value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error != std::errc()) return std::nullopt;
        fields[read++] = value;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    }
    // Idle is the fourth field, so a shorter line is no use; later fields that are absent count as
    // 0.
    if (read < 4) return std::nullopt;
    // user nice system idle iowait irq softirq steal
    CpuTimes t;
    t.idle = fields[3] + fields[4];
    // Idle goes into kernel because cpuPercent takes it off again: "cpu 100 0 50 800 20 0 5 0"
    // gives idle 820, kernel 875, user 100.
    t.kernel = fields[2] + fields[5] + fields[6] + fields[7] + t.idle;
    t.user = fields[0] + fields[1];
    return t;
}

std::optional<int> cpuPercent(const CpuTimes& before, const CpuTimes& after) {
    // Converted before subtracting, because unsigned counters that ran backwards would wrap.
    // Kernel +150, user +50 and idle +120 give 100 x 80 / 200 = 40.
    const double kernel = static_cast<double>(after.kernel) - static_cast<double>(before.kernel);
    const double user = static_cast<double>(after.user) - static_cast<double>(before.user);
    const double idle = static_cast<double>(after.idle) - static_cast<double>(before.idle);
    if (kernel + user <= 0) return std::nullopt;
    return roundToEven(100 * (kernel + user - idle) / (kernel + user));
}

std::optional<std::string> CpuSampler::tick(const std::optional<CpuTimes>& now) {
    if (tick_ == -1) baseline_ = now;
    if (++tick_ < 2) return std::nullopt;
    tick_ = 0;
    std::optional<std::string> shown;
    if (baseline_ && now)
        if (const auto percent = cpuPercent(*baseline_, *now)) shown = std::to_string(*percent) + "%";
    // Stored even when empty, so one missing sample also costs the next figure.
    baseline_ = now;
    return shown;
}

}  // namespace zb::quillam::batch
