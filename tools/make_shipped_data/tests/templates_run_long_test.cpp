// Every shipped set-up started as the program starts it, on the engine build
// the start chooses for it: the templates of the New page and the other
// shipped samples.
// - A simulation is accepted and plays one chunk of a million rounds in
//   which the tracked seat plays every round.
// - An index generation passes the launch check and starts on the index
//   engine.
// - A Quillam set-up (the ZbQm simulator) opens the batch window on its
//   batch page: Go's checks pass, and the batch's first item plays one chunk
//   of ten million rounds on the batch engine through the run controller,
//   every round entering the item's tables.
// - An index-generation template computes a cell on a worker, as the index
//   window's stage starts it.
// ctest: PROCESSORS 1
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <iostream>
#include <numeric>

#include "app/quillam/logic/batch_checks.h"
#include "app/quillam/logic/batch_pages.h"
#include "app/quillam/logic/batch_plan.h"
#include "app/run/logic/run_controller.h"
#include "app/run/logic/worker_master.h"
#include "common/index_db/index_db.h"
#include "common/index_stage/stage_tables.h"
#include "common/records/settings_record.h"
#include "common/run/run_rules.h"
#include "app/setup/logic/configurations.h"
#include "app/run/logic/index_launch.h"
#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"
#include "worker/worker_main.h"

namespace fs = std::filesystem;
using namespace zb;

namespace {

constexpr int kQuillamBatch = 2;
constexpr int kIndexGeneration = 3;
constexpr int kMultiTracking = 1;
constexpr double kBatchChunkRounds = 10'000'000;

const std::vector<std::string> kOtherSamples = {"Complex Sample Configuration", "Simple Sample Configuration",
                                                "Index Generation - Multi-Parameter", "Qmd", "Qmd2"};

// The Quillam window on a set-up: the companion's own "Qmd2", or any other
// the set-up window hands it. Plays the first item of the batch its page
// holds, one chunk, and gives the rounds its tables hold.
double startQuillamBatch(const fs::path& folder, const std::string& name, SetupPair setup) {
    using namespace zb::quillam::batch;
    const bool companion = name == "Qmd2";
    // 1. The window's load: the Rules page mirrors the set-up, the Sim page
    //    comes from the set-up's batch block, the Wonging strategy is made.
    RulesPage rules = GetCFGQm(setup);
    SimPage page;
    EXPECT_TRUE(loadSimPage(setup.sim, page)) << "the batch page is not stored";
    writeBetStrategy(folder, kWongingBetStrategy, BetStrategyRecord{});
    // 2. Go's checks, reading the files as Go reads them.
    GoInputs in;
    in.page = page;
    in.companion = companion;
    in.seatStrategyNumber = setup.seat.SeatPlayNumber[0];
    const PlayStrategyRecord strategy =
        LoadPlayerRecord(folder, playerFileNumberOf(in.seatStrategyNumber), IfMissing::Fail);
    in.strategy = strategy;
    in.wongingStrategy = readBetStrategy(folder, kWongingBetStrategy, IfMissing::Fail);
    in.depthBetting = setup.sim.DepthBettingOn != 0;
    const GoDecision decision = checkGo(in, [](const std::string& question) {
        ADD_FAILURE() << "asked: " << question;
        return false;
    });
    EXPECT_TRUE(decision.go) << decision.message;
    if (!decision.go) return 0;
    page.roundsText = decision.roundsText;
    if (companion) {
        EXPECT_EQ(StoreRulesPage(rules, setup.sim.QmDoubleKind, setup), std::nullopt);
    }
    // 3. The batch's first item, as the batch prepares it.
    BatchStart start;
    start.companion = companion;
    start.lowestCount = page.lowestCount;
    SetupPair batchSetup = setup;
    prepareBatchSetup(batchSetup, start);
    const std::vector<BatchItem> items = planBatch(page);
    EXPECT_FALSE(items.empty());
    if (items.empty()) return 0;
    ItemContext context;
    context.companion = companion;
    context.resolutionSmall = setup.sim.QmTcResolution1;
    context.resolutionLarge = setup.sim.QmTcResolution2;
    context.surrenderKind = rememberedSurrenderKind(batchSetup.sim);
    context.earlySurrenderAce = batchSetup.sim.EarlySurrenderAce;
    context.lowestCount =
        page.autoLowest ? automaticLowestCount(strategy, items.front().decks) : page.lowestCount;
    const SetupPair item = itemSetup(batchSetup, items.front(), context);
    saveSetupPair(folder, name, item);
    // 4. One chunk on the batch engine the item needs.
    const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
    RunController controller({folder, programs});
    const BatchItemResult result = controller.runBatchItem(name, item.sim, 1, BatchItemHooks{});
    EXPECT_EQ(result.end, BatchItemResult::End::Played) << result.message;
    return std::accumulate(result.sums.occ.begin(), result.sums.occ.end(), 0.0);
}

TEST(TemplatesRun, EveryShippedSetupStartsAndPlaysOnItsBuild) {
    zbfix::FixtureFolder folder("templates_run");
    for (const auto& entry : fs::directory_iterator(runningProgramFolder() / kShippedFolderName))
        fs::copy_file(entry.path(), folder.path() / entry.path().filename(), fs::copy_options::overwrite_existing);
    std::vector<std::string> names;
    for (const auto& [key, name] : setup::configurationTemplates()) names.push_back(name);
    names.insert(names.end(), kOtherSamples.begin(), kOtherSamples.end());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const SetupPair pair = loadSetupPair(folder.path(), name);
        if (pair.sim.SimulatorType == kQuillamBatch) {
            const double rounds = startQuillamBatch(folder.path(), name, pair);
            // Every round enters the tables; a round begun as the chunk ends,
            // and the hands of a pair of aces split, may enter them once more:
            // a pair of aces is dealt in fewer than one round in two hundred.
            EXPECT_GE(rounds, kBatchChunkRounds) << std::fixed << rounds;
            EXPECT_LT(rounds, kBatchChunkRounds * 1.005) << std::fixed << rounds;
            std::cout << name << ": Quillam batch, " << std::fixed << rounds << " rounds" << std::endl;
            continue;
        }
        const bool index = pair.sim.SimulatorType == kIndexGeneration;
        if (index) {
            // The launch accepts its shoe and start card and opens the
            // multi-process window, whose workers start the index engine.
            const auto refused = run::checkIndexLaunch(pair.sim.ShoeContents, pair.sim.DecksChar,
                                                         pair.sim.ShufflePointCards, pair.sim.IndexStartCard);
            EXPECT_FALSE(refused) << refused->message;
            EXPECT_EQ(run::indexWindowFor(pair.sim.IndexCompDependent), run::IndexWindow::MultiProcess);
        }
        std::string buildName = "zbgo4a";
        bool seats = false;
        if (!index) {
            const EngineBuild build = chooseEngineBuild(pair.sim, pair.seat, pair.seat, [&](int n) {
                return LoadPlayerRecord(folder.path(), playerFileNumber(n));
            });
            ASSERT_EQ(optionTheBuildCannotPlay(build, pair.sim), "");
            buildName = engineBuildName(build);
            seats = playsEverySpot(build);
        }
        EngineObject object = platform::engineByName(buildName);
        IZbG& engine = *object.engine;
        engine.put_CBI(0);
        engine.put_Path(folder.enginePath());
        engine.put_Mass(0);
        engine.Init();
        engine.put_Abort(0);
        std::string setupName = name;
        engine.NewSim(setupName);
        ASSERT_EQ(engine.get_Abort(), 0) << buildName << ": " << object.host->lastMessage();
        if (index) continue;
        engine.put_SDOn(0);
        if (seats)
            engine.DoSimM();
        else
            engine.DoSim();
        const int seat = pair.sim.SimulatorType == kMultiTracking ? pair.sim.YourSeat - 1 : 0;
        std::int64_t rounds = 0;
        for (int tc = 0; tc <= 80; ++tc) rounds += engine.zxsttccntRounds(tc + 81 * seat);
        EXPECT_EQ(rounds, 1'000'000) << buildName;
        std::cout << name << ": " << buildName << ", " << rounds << " rounds" << std::endl;
    }
}

// Every index-generation template computes a cell on a worker as shipped:
// its set-up as the stage's pair the workers read, with the mask cut down to
// hard 10 against the tenth dealer column at the quickest speed. The
// next-carding template was shipped with no rank ticked for the known next
// card, and its every search refused to start.
TEST(TemplatesRun, EveryIndexTemplateComputesACellOnAWorker) {
    constexpr int kColumn = 9;
    constexpr std::size_t kHardTenRow = 1;  // the rows of hard doubling start at 11
    zbfix::FixtureFolder folder("templates_index_cell");
    for (const auto& entry : fs::directory_iterator(runningProgramFolder() / kShippedFolderName))
        fs::copy_file(entry.path(), folder.path() / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    SettingsRecord settings;
    settings.WorkerIndexJob = -1;
    writeSettingsFile(folder.path() / "zuvuzira.dat", settings);
    const fs::path worker = fs::read_symlink("/proc/self/exe").parent_path() / kWorkerProgramName;
    int templates = 0;
    for (const auto& [key, name] : setup::configurationTemplates()) {
        SetupPair pair = loadSetupPair(folder.path(), name);
        if (pair.sim.SimulatorType != kIndexGeneration) continue;
        SCOPED_TRACE(name);
        ++templates;
        pair.sim.IndexSpeed = 0;
        pair.sim.IndexAddInsurance = 0;
        pair.sim.IndexTableTypes.fill(0);
        pair.sim.IndexTableTypes[indexstage::kHardDouble] = -1;
        const auto onlyHardTen = [](auto& mask) {
            for (auto& table : mask)
                for (auto& row : table)
                    row.fill(0);
            mask[indexstage::kHardDouble][kHardTenRow][kColumn - 1] = 255;
        };
        onlyHardTen(pair.sim.IndexMask);
        onlyHardTen(pair.sim.IndexMaskHc);
        saveSetupPair(folder.path(), "zzzztempIx", pair);
        fs::remove(folder.path() / indexdb::kFileName);
        WorkerMaster master(worker, folder.path(), folder.path() / "record.lst");
        ASSERT_EQ(master.start(kColumn, std::to_string(kColumn)), "");
        ASSERT_TRUE(master.waitForAll(std::chrono::minutes(5)));
        EXPECT_EQ(master.exitStatus(kColumn).value_or(-1), kWorkerDone) << master.errorOutput(kColumn);
        indexdb::IndexDatabase db(folder.path() / indexdb::kFileName);
        EXPECT_EQ(db.rowsAfter(0).size(), 1u);
    }
    EXPECT_EQ(templates, 4);
}

}  // namespace
