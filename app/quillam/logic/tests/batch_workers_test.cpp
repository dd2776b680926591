// Workers of a batch item: their shares and targets, the merge of their
// files, the CPU figure.
#include "app/quillam/logic/batch_workers.h"

#include <gtest/gtest.h>

#include <numeric>

#include "common/records/quillam_table_record.h"

namespace batch_workers_cases {
namespace {

using namespace zb;
using namespace zb::quillam::batch;
namespace fs = std::filesystem;

// planWorkers turns a threads setting and a rounds figure into chunks, a worker count, a rounded
// share and one target per worker. Workers 2 and up get the share and worker 1 takes what is left,
// so a share rounded up could leave it nothing. The table holds settings where that matters.
TEST(WorkerShares, TargetsAddUpAndWorkerOneNeverGoesEmpty) {
    struct Case {
        int threads;
        double rounds;
        int workers;
        int share;
        std::vector<std::int32_t> targets;
    };
    // The values are threads, rounds, workers, share and targets. Rounds of 50 make 10 chunks, so
    // a chunk is 5 of that figure. For 4 threads and 100 rounds, 20 chunks over 3 workers give
    // 6.67, rounded to a share of 7, and worker 1 keeps 20 - 2 x 7 = 6.
    const Case cases[] = {
        {8, 50, 5, 2, {2, 2, 2, 2, 2}},  // 6 workers would leave worker 1 nothing
        {0, 50, 3, 3, {4, 3, 3}},        // 0 counts as 4 -> 3 workers; worker 1 told 4
        {8, 52, 5, 2, {2, 2, 2, 2, 2}},  // 10.4 chunks -> 10
        {4, 100, 3, 7, {6, 7, 7}},       // 20 chunks over 3
        {2, 50, 2, 5, {5, 5}},
        {40,
         50,
         10,
         1,
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}},  // 38 workers: share 0 -> 19 workers, then down to 10
    };
    for (const auto& c : cases) {
        const WorkerPlan plan = planWorkers(c.threads, c.rounds);
        EXPECT_EQ(plan.workers, c.workers) << c.threads << ", " << c.rounds;
        EXPECT_EQ(plan.share, c.share) << c.threads << ", " << c.rounds;
        EXPECT_EQ(plan.targets, c.targets) << c.threads << ", " << c.rounds;
        // The share alone would miss the total, as 3 x 3 = 9 of 10 chunks, so worker 1's target
        // has to absorb the difference.
        EXPECT_EQ(std::accumulate(plan.targets.begin(), plan.targets.end(), 0), plan.chunks);
        for (auto t : plan.targets)
            EXPECT_GE(t, 1);
    }
    // This plan is the second case above, with targets 4, 3 and 3. The text is the worker's
    // number, a comma and its target; a true second argument puts a minus sign before the number.
    EXPECT_EQ(planWorkers(0, 50).commandLine(1, false), "1,4");
    EXPECT_EQ(planWorkers(0, 50).commandLine(2, true), "-2,3");
}

// Sweeps the settings between the hand-picked cases. Steps of 0.5 are exact in a double, so the
// loop really reaches 400, and rounds that are no whole number of chunks are covered too.
TEST(WorkerShares, EveryRoundsAndThreadsSettingKeepsTheRules) {
    for (int threads = 0; threads <= 16; ++threads)
        for (double rounds = 50; rounds <= 400; rounds += 0.5) {
            const WorkerPlan plan = planWorkers(threads, rounds);
            ASSERT_EQ(std::accumulate(plan.targets.begin(), plan.targets.end(), 0), plan.chunks)
                << threads << ", " << rounds;
            // Only worker 1 is checked here because its target is the remainder, the one that
            // rounding can push to zero or below.
            ASSERT_GE(plan.targets.front(), 1) << threads << ", " << rounds;
            ASSERT_EQ(static_cast<int>(plan.targets.size()), plan.workers);
        }
}

class MergeTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("zb_batch_merge_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                   "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // The folder's name can be the same from one run to the next, so what an aborted run left
        // is removed before the test starts.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    // A worker file whose cells hold `scale` times small numbers of their own.
    void writeWorker(int worker, float scale) {
        // The first pair of records is written as numbers 1 and 2, the second pair as 3 and 4. The
        // pairs fill different cells, so a merge that mixed them up would show.
        QuillamTableRecordA a, ra;
        QuillamTableRecordB b, rb;
        a.RoundsByCell[0] = 3 * scale;
        a.RoundsByCell[3884] = 1 * scale;
        a.ResultsByCell[100] = -20 * scale;
        b.SquaresByCell[100] = 400 * scale;
        b.SkipsByDepth[260] = 7 * scale;
        ra.RoundsByCell[5] = 2 * scale;
        ra.ResultsByCell[5] = 15 * scale;
        rb.SquaresByCell[5] = 225 * scale;
        // The workers disagree here on purpose, so the merged record shows whose value was taken.
        a.HalfCounts = worker == 1 ? "Y" : "N";
        writeQuillamRecords(folder_ / workerFileName(worker),
                            {{1, a.toBytes()}, {2, b.toBytes()}, {3, ra.toBytes()}, {4, rb.toBytes()}});
    }

    fs::path folder_;
};

TEST_F(MergeTest, SumsCellByCellWithTheWindowsParameters) {
    writeWorker(1, 1);
    writeWorker(2, 10);
    BatchParameters p;
    p.page.rules[3] = true;
    p.page.roundsText = "50";
    // 225 is the number the first merged record gets; the four follow one another up to 228.
    const auto merged = mergeWorkerFiles(folder_, 2, 225, p);
    using Records = std::vector<std::pair<int, Bytes>>;
    // The result holds either the records or an error text. The text is fetched only when the
    // check fails; fetching it from a good result would throw.
    ASSERT_TRUE(std::holds_alternative<Records>(merged)) << std::get<std::string>(merged);
    const auto& records = std::get<Records>(merged);
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0].first, 225);
    EXPECT_EQ(records[3].first, 228);
    const auto a = QuillamTableRecordA::fromBytes(records[0].second);
    const auto b = QuillamTableRecordB::fromBytes(records[1].second);
    const auto ra = QuillamTableRecordA::fromBytes(records[2].second);
    const auto rb = QuillamTableRecordB::fromBytes(records[3].second);
    // Scales 1 and 10 make each sum 11 times the base number: 3 + 30 = 33 here, -20 - 200 = -220
    // below.
    EXPECT_EQ(a.RoundsByCell[0], 33);
    EXPECT_EQ(a.RoundsByCell[3884], 11);
    EXPECT_EQ(a.ResultsByCell[100], -220);
    EXPECT_EQ(b.SquaresByCell[100], 4400);
    EXPECT_EQ(b.SkipsByDepth[260], 77);
    EXPECT_EQ(ra.RoundsByCell[5], 22);
    EXPECT_EQ(ra.ResultsByCell[5], 165);
    EXPECT_EQ(rb.SquaresByCell[5], 2475);
    EXPECT_EQ(a.HalfCounts, "Y");  // worker 1's
    EXPECT_EQ(a.RoundsMillions, 50);
    // The page ticked only rule 3. A ticked rule is stored as 0 and an unticked one as -1, since
    // the field marks exclusion.
    EXPECT_EQ(a.RuleExcluded[3], 0);
    EXPECT_EQ(a.RuleExcluded[2], -1);
    EXPECT_EQ(ra.RoundsMillions, 50);
    EXPECT_EQ(a.LayoutVersion, 79);
}

TEST_F(MergeTest, MissingOrShortFileFailsTheItem) {
    writeWorker(1, 1);
    BatchParameters p;
    // Two workers are asked for but only the first has written a file, so the whole merge must
    // fail instead of returning worker 1's figures alone.
    auto merged = mergeWorkerFiles(folder_, 2, 1, p);
    ASSERT_TRUE(std::holds_alternative<std::string>(merged));
    EXPECT_NE(std::get<std::string>(merged).find("Worker 2"), std::string::npos);
    EXPECT_NE(std::get<std::string>(merged).find("xxx2.SZZ"), std::string::npos);
    EXPECT_FALSE(fs::exists(folder_ / "xxx2.SZZ"));  // the read created nothing

    writeWorker(2, 1);
    // Now the file exists but ends before its four records are complete, which must fail like a
    // missing one.
    fs::resize_file(folder_ / "xxx2.SZZ", 31200 * 3 + 100);
    merged = mergeWorkerFiles(folder_, 2, 1, p);
    ASSERT_TRUE(std::holds_alternative<std::string>(merged));
    EXPECT_NE(std::get<std::string>(merged).find("xxx2.SZZ"), std::string::npos);
}

TEST(CpuFigure, FromProcStat) {
    // Only the totals line counts; the line for a single processor after it must not be mixed in.
    const auto before = parseProcStat("cpu  100 0 50 800 50 0 0 0 0 0\ncpu0 1 2 3 4\n");
    const auto after = parseProcStat("cpu  400 0 150 1200 100 0 0 0 0 0\n");
    ASSERT_TRUE(before && after);
    // busy: user 300 + system 100 = 400 of that and idle 400 + waiting 50 = 850 -> 47 %
    EXPECT_EQ(cpuPercent(*before, *after), 47);
    // Two equal readings have no time between them, so there is no figure, where a plain division
    // would be by zero.
    EXPECT_FALSE(cpuPercent(*before, *before));
    EXPECT_FALSE(parseProcStat("intr 1 2 3"));
    EXPECT_FALSE(parseProcStat("cpu  1 2"));

    // The first figure on the fourth tick, then every second tick.
    CpuSampler growing;
    std::vector<int> figureTicks;
    // The times grow at every tick, so a missing figure comes from the sampler's own rhythm and
    // not from an empty interval.
    for (std::uint64_t t = 1; t <= 8; ++t)
        if (growing.tick(CpuTimes{t * 10, t * 20, t * 20})) figureTicks.push_back(static_cast<int>(t));
    EXPECT_EQ(figureTicks, (std::vector<int>{4, 6, 8}));
}

}  // namespace
}  // namespace batch_workers_cases
