// A whole batch on the real one-player batch engine: one deck count, two rule
// choices, 50 million rounds an item, once in this process and once on two
// worker processes. Both batches are archived; each played item holds the
// rounds of its chunks to within a few rounds (a game without ace splits,
// whose rounds each enter the tables once), the items left out keep the prepared image, and the two
// batches agree with each other within four standard errors.
// ctest: PROCESSORS 2
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <numeric>
#include <thread>

#include "app/quillam/logic/batch_run.h"
#include "app/quillam/logic/tests/archived_table.h"
#include "app/run/logic/run_controller.h"
#include "app/run/logic/worker_master.h"
#include "common/archive/archive_log_record.h"
#include "common/archive/archive_zip.h"
#include "common/records/play_strategy_record.h"
#include "common/records/quillam_table_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"
#include "engine/tests/fixtures/fixtures.h"

namespace batch_run_long_cases {
namespace {

using namespace zb;
using namespace zb::quillam::batch;
namespace fs = std::filesystem;

constexpr std::size_t kSixDecks = 3;  // box of six decks
constexpr int kPlainRecord = 33;      // six decks (deck index 1), "S17"
constexpr int kDasRecord = 37;        // six decks, "S17 DAS"
// The batch engine's tables may hold a round or so more than its calls were
// asked for (a round begun at a chunk's end); a few rounds in 50 million
// still tell a merge that lost or doubled a worker's chunk.
constexpr double kChunkSlack = 10;

struct Figure {
    double rounds = 0, mean = 0, standardError = 0;
};

// The mean round result in units and its standard error, from a pair's sums.
Figure figureOf(const fs::path& table, int recordA) {
    const QuillamTablePair pair = readQuillamTablePair(table, recordA);
    Figure f;
    f.rounds = std::accumulate(pair.a.RoundsByCell.begin(), pair.a.RoundsByCell.end(), 0.0);
    const double results =
        std::accumulate(pair.a.ResultsByCell.begin(), pair.a.ResultsByCell.end(), 0.0) / 10;
    const double squares =
        std::accumulate(pair.b.SquaresByCell.begin(), pair.b.SquaresByCell.end(), 0.0) / 100;
    f.mean = results / f.rounds;
    f.standardError = std::sqrt((squares / f.rounds - f.mean * f.mean) / f.rounds);
    return f;
}

using tests::archivedTable;

class BatchRunLong : public ::testing::Test {
protected:
    void SetUp() override {
        // No ace splits: every round of a chunk enters the tables once.
        SetupPair pair = zbfix::gameR1();
        pair.sim.NoSplitAcesChar = 1;
        pair.seat.SetupName = pair.seat.SetupTitle = "Batch";
        folder_.writeSetup("Batch", pair);
        writeBetStrategy(folder_.path(), kWongingBetStrategy, zbfix::flatBet());
        writeSettingsFile(folder_.path() / "zuvuzira.dat", SettingsRecord{});
        settings_.useSettingsRecord(readSettingsFile(folder_.path() / "zuvuzira.dat"),
                                    folder_.path() / "zuvuzira.dat");
        request_.setup = pair;
        request_.setupName = "Batch";
        request_.page.decks[kSixDecks] = true;
        request_.page.rules[0] = request_.page.rules[1] = true;
        request_.page.players = {1, 1, 1, 1, 1};
        request_.page.lowestCount = -4;
        request_.page.simName = "Long";
    }

    BatchOutcome play(int threads) {
        settings_.update(
            [threads](SettingsRecord& s) { s.ThreadsSetting = static_cast<std::int16_t>(threads); });
        const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
        RunController controller({folder_.path(), programs});
        SteadyRunClock clock;
        BatchRun run(controller, settings_, folder_.path(), clock);
        return run.run(request_);
    }

    zbfix::FixtureFolder folder_{"batch_run_long"};
    test::FakePlatform platform_;
    MessageService messages_{platform_};
    SettingsService settings_{messages_};
    BatchRequest request_;
};

TEST_F(BatchRunLong, InProcessAndOnWorkersAgreeAndBothAreArchived) {
    // 1. In this process: 5 chunks of 10 million rounds an item
    const BatchOutcome inProcess = play(1);
    ASSERT_EQ(inProcess.end, BatchEnd::Archived) << inProcess.message;
    fs::path table = archivedTable(folder_.path(), inProcess);
    EXPECT_EQ(inProcess.itemsPlayed, 2);
    EXPECT_EQ(inProcess.archive.number, 1);
    const Figure plainHere = figureOf(table, kPlainRecord);
    const Figure dasHere = figureOf(table, kDasRecord);
    EXPECT_NEAR(plainHere.rounds, 50'000'000, kChunkSlack) << std::fixed << plainHere.rounds;
    EXPECT_NEAR(dasHere.rounds, 50'000'000, kChunkSlack) << std::fixed << dasHere.rounds;
    // Items left out keep the prepared image: the parameters, no rounds.
    const QuillamTablePair eight = readQuillamTablePair(table, 1);
    EXPECT_EQ(std::accumulate(eight.a.RoundsByCell.begin(), eight.a.RoundsByCell.end(), 0.0), 0);
    EXPECT_EQ(eight.a.LayoutVersion, 79);
    EXPECT_EQ(eight.a.DeckIncluded[6], -1);
    EXPECT_EQ(eight.a.LowestCountPlus41, 37);
    EXPECT_EQ(readQuillamTablePair(table, kPlainRecord).a.RoundsMillions, 50);
    EXPECT_TRUE(fs::exists(folder_.path() / "sl1.SZP"));
    const auto record = readArchiveLog(folder_.path(), 1);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->ArchiveKind, "Y");

    // 2. On two workers (threads setting 3): 10 chunks of 5 million rounds, 5 each
    const BatchOutcome onWorkers = play(3);
    ASSERT_EQ(onWorkers.end, BatchEnd::Archived) << onWorkers.message;
    EXPECT_EQ(onWorkers.archive.number, 2);
    table = archivedTable(folder_.path(), onWorkers);
    const Figure plainThere = figureOf(table, kPlainRecord);
    const Figure dasThere = figureOf(table, kDasRecord);
    EXPECT_NEAR(plainThere.rounds, 50'000'000, kChunkSlack) << std::fixed << plainThere.rounds;
    EXPECT_NEAR(dasThere.rounds, 50'000'000, kChunkSlack) << std::fixed << dasThere.rounds;
    EXPECT_TRUE(fs::exists(folder_.path() / "sl2.SZP"));

    // 3. The same games: within four standard errors of each other; doubling
    //    after splits is worth something.
    for (const auto& [here, there] : {std::pair{plainHere, plainThere}, std::pair{dasHere, dasThere}}) {
        const double bound = 4 * std::hypot(here.standardError, there.standardError);
        EXPECT_LT(std::abs(here.mean - there.mean), bound) << here.mean << " v " << there.mean;
    }
    EXPECT_GT(dasHere.mean, plainHere.mean - 4 * std::hypot(dasHere.standardError, plainHere.standardError));
}

// A batch played in this process shows the CPU figure as one on workers
// does: every two seconds of its clock, from its fourth look at the times.
TEST_F(BatchRunLong, InProcessTheCpuFigureIsShown) {
    struct CpuHeard final : run::JobListener {
        void jobProgress(const run::JobProgress& progress) override {
            if (progress.cpu) figures.push_back(*progress.cpu);
        }
        void jobEnded(run::JobEnd, const std::string&) override {}
        std::vector<std::string> figures;
    } heard;
    struct StepClock final : RunClock {
        double seconds() override { return now; }
        void sleepMilliseconds(std::int64_t) override {}
        double now = 0;
    } clock;
    request_.page.rules = {};
    request_.page.rules[0] = true;  // one item
    settings_.update([](SettingsRecord& s) { s.ThreadsSetting = 1; });
    const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
    RunController controller({folder_.path(), programs});
    BatchRun run(controller, settings_, folder_.path(), clock);
    run.setListener(&heard);
    std::uint64_t busy = 0;
    run.setCpuTimes([&busy] {
        busy += 300;
        return std::optional<CpuTimes>(CpuTimes{100, busy / 3, busy});
    });
    run.start(request_);
    while (!run.ended()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        clock.now += 2.5;  // every look is two seconds and a half after the last
        run.tick();
    }
    ASSERT_FALSE(heard.figures.empty()) << "the in-process batch showed no CPU figure";
    EXPECT_EQ(heard.figures.back().back(), '%') << heard.figures.back();
}

// The chart saved over as "always stand": never hit, double or split. It
// loses about 15 % of the bet a round where the chart loses about half a per
// cent, so an item that read it shows plainly in its mean.
PlayStrategyRecord alwaysStand() {
    enum Kind { kSplit = 0, kHardStand = 1, kSoftDouble = 2, kHardDouble = 3, kSoftStand = 4 };
    constexpr std::int16_t kAlways = -32000, kNever = 32000;  // cells every count reaches, and none
    PlayStrategyRecord stand = zbfix::chartStrategy();
    for (int column = 0; column <= 9; ++column)
        for (int row = 0; row <= 9; ++row) {
            for (int kind : {kHardStand, kSoftStand}) stand.indexCell(0, kind, row, column) = kAlways;
            for (int kind : {kSplit, kHardDouble, kSoftDouble}) stand.indexCell(0, kind, row, column) = kNever;
        }
    return stand;
}

// The user saves the batch's configuration with nothing the engine can play,
// opens another such configuration and saves the batch's playing strategy as
// "always stand" while the first item's workers start one after another:
// every worker of both items still plays the item's set-up with the
// strategies of Go, and the batch is archived with all its rounds.
TEST_F(BatchRunLong, EveryWorkerPlaysTheItemsSetUpWhateverTheUserSavesOrOpensMeanwhile) {
    struct StepClock final : RunClock {
        double seconds() override { return now; }
        void sleepMilliseconds(std::int64_t) override {}
        double now = 0;
    } clock;
    settings_.update([](SettingsRecord& s) { s.ThreadsSetting = 3; });  // five chunks for each of two workers
    const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
    RunController controller({folder_.path(), programs});
    BatchRun run(controller, settings_, folder_.path(), clock);
    run.start(request_);
    ASSERT_TRUE(run.multiProcess());
    WorkerMaster& master = controller.workers();
    ASSERT_TRUE(master.isAlive(1));
    ASSERT_FALSE(master.isAlive(2)) << "the second worker starts a tenth of a second later";

    saveSetupPair(folder_.path(), "Batch", SetupPair{});
    saveSetupPair(folder_.path(), "Other", SetupPair{});
    settings_.update([](SettingsRecord& s) { s.CurrentSetupName = "Other"; });
    SavePlayerRecord(folder_.path(), zbfix::kChartStrategy, alwaysStand(), PlayStrategyExtension());

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (!run.ended() && std::chrono::steady_clock::now() < deadline) {
        clock.now += 0.1;
        run.tick();
        if (!run.ended()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_TRUE(run.ended());
    ASSERT_EQ(run.outcome().end, BatchEnd::Archived) << run.outcome().message;
    EXPECT_EQ(master.exitStatus(2), 0) << "both workers played";
    EXPECT_EQ(run.outcome().itemsPlayed, 2);
    // Each item played the chart: it loses a few tenths of a per cent (always
    // standing loses about 15 %).
    for (const int record : {kPlainRecord, kDasRecord}) {
        const Figure item = figureOf(archivedTable(folder_.path(), run.outcome()), record);
        EXPECT_NEAR(item.rounds, 50'000'000, kChunkSlack) << record;
        EXPECT_GT(item.mean, -0.02) << record;
        EXPECT_LT(item.mean, 0.01) << record;
    }
    for (const char* extension : {".zba", ".cfa", ".dat", ".str"})
        EXPECT_FALSE(fs::exists(folder_.path() / (std::string(kBatchRunCopyName) + extension))) << extension;
    EXPECT_TRUE(LoadPlayerRecord(folder_.path(), zbfix::kChartStrategy).toBytes() == alwaysStand().toBytes())
        << "the user's save stays";
}

// A batch of one item whose player always plays two hands: it plays on the
// several-seat batch engine, in this process and on two workers, each a
// little short of its rounds where a call stops early (more than half its
// rounds began within the start depth), and the two agree.
TEST_F(BatchRunLong, TwoHandsPlayOnTheSeveralSeatEngineHereAndOnWorkers) {
    BetStrategyRecord bet = zbfix::flatBet();
    bet.BetTwoHandsMode = 1;
    writeBetStrategy(folder_.path(), kWongingBetStrategy, bet);
    request_.twoHandsMode = 1;
    request_.page.rules[1] = false;
    const BatchOutcome inProcess = play(1);
    ASSERT_EQ(inProcess.end, BatchEnd::Archived) << inProcess.message;
    EXPECT_EQ(inProcess.itemsPlayed, 1);
    const Figure here = figureOf(archivedTable(folder_.path(), inProcess), kPlainRecord);
    const BatchOutcome onWorkers = play(3);
    ASSERT_EQ(onWorkers.end, BatchEnd::Archived) << onWorkers.message;
    const Figure there = figureOf(archivedTable(folder_.path(), onWorkers), kPlainRecord);
    for (const Figure& f : {here, there}) {
        EXPECT_GT(f.rounds, 30'000'000) << std::fixed << f.rounds;
        EXPECT_LE(f.rounds, 50'000'000 + kChunkSlack) << std::fixed << f.rounds;
    }
    EXPECT_LT(std::abs(here.mean - there.mean), 4 * std::hypot(here.standardError, there.standardError))
        << here.mean << " v " << there.mean;
    // Both hands of every round: about twice the one-hand game's loss.
    EXPECT_LT(here.mean, -0.004);
}

}  // namespace
}  // namespace batch_run_long_cases
