// A run on real workers plays the set-up it was made with: the user opens
// another configuration, or saves the run's own with other rules, while its
// workers start one after another, and every worker still plays the run's
// game. The run's set-up is a shoe of tens only, where every hand pushes
// (T,T against the dealer's T,T); the other game wins and loses hands, so a
// worker that read it shows in the merged figures. The same holds for the
// run's playing strategy saved over from the strategy editor: the saved one
// splits tens, so a worker that read it plays more hands than rounds.
#include "common/run/run_inputs.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/run/logic/run_session.h"
#include "app/run/logic/worker_master.h"
#include "app/run/logic/worker_tests/real_run_session.h"
#include "common/records/field_text.h"
#include "common/records/play_strategy_record.h"
#include "common/records/rounds_count.h"
#include "common/records/setup_pair.h"
#include "common/results/results_steps.h"
#include "common/services/settings_service.h"
#include "engine/tests/fixtures/fixtures.h"

namespace run_inputs_cases {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using namespace zb;
using namespace zb::run;

constexpr std::int64_t kRounds = 6'000'000;  // two workers of three chunks each

// What the user does in the program after the first worker has started.
enum class Meanwhile {
    OpenAnother,  // another configuration opened: the settings name it
    SaveOther,    // the run's configuration saved with the other game's rules
    SaveStrategy, // the run's playing strategy saved as one that splits tens
};

struct Case {
    const char* what;
    Meanwhile meanwhile;
};

class RunInputs : public ::testing::TestWithParam<Case>, public zbtest::RealRunSession {
protected:
    RunInputs() : RealRunSession("run_inputs", zbfix::tensOnlyGame(), zbfix::kTensOnly, kRounds) {}

    // The chart that splits tens against every up card, as the strategy
    // editor would save it.
    static PlayStrategyRecord splittingTens() {
        constexpr int kSplit = 0, kTens = 1;       // the split table and its row of T,T
        constexpr std::int16_t kAlways = -32000;  // a cell every count reaches
        PlayStrategyRecord split = zbfix::chartStrategy();
        for (int column = 0; column <= 9; ++column) split.indexCell(0, kSplit, kTens, column) = kAlways;
        return split;
    }

    // The other game, as the user would open or save it.
    SetupPair otherGame() const {
        SetupPair other = zbfix::gameR1();
        setTotalRoundsCount(other.sim, kRounds);
        return other;
    }
};

TEST_P(RunInputs, EveryWorkerPlaysTheSetUpTheRunWasMadeWith) {
    const Case& c = GetParam();
    makeSession();
    session->start();
    ASSERT_TRUE(session->playsOnWorkers());
    ASSERT_EQ(session->plan().shares.workers, 2);
    WorkerMaster& master = controller->workers();
    ASSERT_TRUE(master.isAlive(1));
    ASSERT_FALSE(master.isAlive(2)) << "the second worker starts a tenth of a second later";

    // 1. The user's command, as its window does it, before the second worker starts.
    switch (c.meanwhile) {
        case Meanwhile::OpenAnother:
            settings.update([](SettingsRecord& s) { s.CurrentSetupName = zbfix::kGameR1; });
            break;
        case Meanwhile::SaveOther:
            saveSetupPair(folder.path(), zbfix::kTensOnly, otherGame());
            settings.update([](SettingsRecord& s) { s.CurrentSetupName = zbfix::kTensOnly; });
            break;
        case Meanwhile::SaveStrategy:
            SavePlayerRecord(folder.path(), zbfix::kChartStrategy, splittingTens(), PlayStrategyExtension());
            break;
    }

    // 2. The run goes on to its end, a tenth of a second of its clock a tick.
    const auto deadline = std::chrono::steady_clock::now() + 600s;
    while (!ended && std::chrono::steady_clock::now() < deadline) {
        clock.now += 0.1;
        session->tick();
        if (!ended) std::this_thread::sleep_for(20ms);
    }
    ASSERT_TRUE(ended) << "the run did not end";
    EXPECT_TRUE(master.waitForAll(10s));
    EXPECT_EQ(*ended, JobEnd::Completed);
    for (const std::string& text : told) {
        EXPECT_NE(text.rfind("Worker ", 0), 0u) << "no worker failed: " << text;
        EXPECT_EQ(text.find("is damaged"), std::string::npos) << "no worker's file read as damaged: " << text;
    }

    // 3. Both workers played the shoe of tens: every hand of the run pushed.
    EXPECT_EQ(published.single(step::RoundsPlayed), static_cast<float>(kRounds));
    EXPECT_EQ(published.single(step::RoundsPlayedByPlayer, 0, 0), static_cast<float>(kRounds));
    EXPECT_EQ(published.single(step::HandsPushedByPlayer, 0, 0), static_cast<float>(kRounds));
    EXPECT_EQ(published.single(step::HandsWonByPlayer, 0, 0), 0);
    EXPECT_EQ(published.single(step::HandsLostByPlayer, 0, 0), 0);
    EXPECT_EQ(published.single(step::MoneyByPlayer, 0, 0), 0);

    // 4. The run's own copy went with it; what the user did stays.
    for (const std::string& file : {std::string(kSimulationRunCopyName) + kSimSetupExtension,
                                    std::string(kSimulationRunCopyName) + kSeatSetupExtension,
                                    runSettingsFileName(kSimulationRunCopyName),
                                    runStrategiesFolderName(kSimulationRunCopyName)}) {
        EXPECT_FALSE(fs::exists(folder.path() / file)) << file;
    }
    const SettingsRecord saved = readSettingsFile(folder.path() / settingsFileName(false));
    EXPECT_EQ(trimRight(saved.CurrentSetupName),
              c.meanwhile == Meanwhile::OpenAnother ? zbfix::kGameR1 : zbfix::kTensOnly);
    if (c.meanwhile == Meanwhile::SaveOther) {
        EXPECT_TRUE(loadSetupPair(folder.path(), zbfix::kTensOnly).sim.toBytes() ==
                    otherGame().sim.toBytes());
    }
    if (c.meanwhile == Meanwhile::SaveStrategy) {
        EXPECT_TRUE(LoadPlayerRecord(folder.path(), zbfix::kChartStrategy).toBytes() == splittingTens().toBytes());
    }
}

// A run of a batch list says in its copy of the settings where it stands in
// the list, so that the start after the program was ended in it can name the
// list and the entries it never ran; a run of no list says no list.
TEST_F(RunInputs, TheCopyOfARunOfABatchListNamesTheListAndTheEntry) {
    for (const int position : {2, 0}) {
        SCOPED_TRACE(position);
        RunPlace place;
        place.batchPosition = position;
        place.batchName = position > 0 ? (folder.path() / "Nightly.btc").string() : std::string();
        place.batchList = {"One", zbfix::kTensOnly, "Three"};
        ended.reset();
        makeSession(place);
        session->start();
        ASSERT_TRUE(session->playsOnWorkers());
        const SettingsRecord copy =
            readSettingsFile(folder.path() / runSettingsFileName(kSimulationRunCopyName));
        const std::optional<BatchPlaceKept> kept = batchPlaceKept(copy, folder.path());
        ASSERT_EQ(kept.has_value(), position > 0);
        if (kept) {
            EXPECT_EQ(kept->position, position);
            EXPECT_EQ(kept->listFile, folder.path() / "Nightly.btc");
        }
        session->abort();
        session.reset();
        EXPECT_TRUE(controller->workers().waitForAll(10s));
    }
}

INSTANTIATE_TEST_SUITE_P(WhileTheWorkersStart, RunInputs,
                         ::testing::Values(Case{"OpenAnother", Meanwhile::OpenAnother},
                                           Case{"SaveOther", Meanwhile::SaveOther},
                                           Case{"SaveStrategy", Meanwhile::SaveStrategy}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.what);
                         });

}  // namespace
}  // namespace run_inputs_cases
