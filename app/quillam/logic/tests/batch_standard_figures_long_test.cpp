// One game, one figure: a set-up played as a batch item (the batch's own
// preparation, its fixed cut, the real batch run and table file) and the
// same set-up played on the Standard build agree within three standard
// errors, when the batch's tables are read to the set-up's own cut card (the
// viewer's depth column for that cut-off). The game is six decks, the dealer
// standing on soft 17, doubling after splits, aces split once, the Hi-Lo
// strategy with its index plays and insurance, one unit flat, cut 78 cards
// from the end, as the set-up pages show the batch's "S17 DAS" game; the
// batch was started from a set-up that resplits aces (its rule sets come in
// pairs, without and with resplit aces, whatever the set-up says). The batch
// deals every shoe to its fixed cut (287 of 312 cards) and keeps each round
// by the depth it started at, so its rounds up to the set-up's cut are the
// set-up's game.
// ctest: PROCESSORS 3
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "app/quillam/logic/batch_run.h"
#include "app/quillam/logic/tests/archived_table.h"
#include "app/run/logic/run_controller.h"
#include "common/records/quillam_table_record.h"
#include "common/records/settings_record.h"
#include "common/services/messages.h"
#include "common/services/settings_service.h"
#include "common/services/tests/fake_platform.h"
#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"

namespace batch_standard_figures_cases {
namespace {

using namespace zb;
using namespace zb::quillam::batch;
namespace fs = std::filesystem;

constexpr std::size_t kSixDecks = 3;  // box of six decks
constexpr int kDasChoice = 1;         // "S17 DAS"
constexpr int kDasRecord = 37;        // six decks (deck index 1), "S17 DAS": record A
constexpr int kShoe = 312;
constexpr int kShufflePoint = 78;  // cards behind the cut card
// Six decks: depth index = first card of the round - 182.
constexpr int kStartDepth = 182;
constexpr int kStandardChunks = 50;  // of 1,000,000 rounds

struct Figure {
    double rounds = 0, mean = 0, standardError = 0;
};

Figure figureOf(double rounds, double resultTenths, double squaresTenths) {
    Figure f;
    f.rounds = rounds;
    f.mean = resultTenths / 10 / rounds;
    f.standardError = std::sqrt((squaresTenths / 100 / rounds - f.mean * f.mean) / rounds);
    return f;
}

TEST(BatchAndStandard, OneGameGivesOneFigure) {
    zbfix::FixtureFolder folder("batch_standard_figures");
    test::FakePlatform platform;
    MessageService messages{platform};
    SettingsService settings{messages};

    SetupPair pair = zbfix::countingGame(1);
    pair.sim.H17Char = 0;
    pair.sim.SurrenderChar = 0;
    pair.sim.DasChar = 1;
    pair.sim.MassiveData = 0;
    pair.sim.PenetrationMode = 0;  // a fixed cut card
    pair.sim.RoundsPerShoe = 0;
    pair.sim.ShufflePointCards = kShufflePoint;
    pair.seat.SeatBetNumber[0] = zbfix::kFlatBet;
    pair.seat.SetupName = pair.seat.SetupTitle = "One Game";
    ASSERT_EQ(prepareSetupForSave(pair), "");
    folder.writeSetup("One Game", pair);
    // The batch's set-up, stored by the batch under its own name: aces resplit.
    SetupPair started = pair;
    started.sim.ResplitAcesChar = 1;
    started.seat.SetupName = started.seat.SetupTitle = "Batch Game";
    ASSERT_EQ(prepareSetupForSave(started), "");
    folder.writeSetup("Batch Game", started);
    writeBetStrategy(folder.path(), kWongingBetStrategy, zbfix::flatBet());
    writeSettingsFile(folder.path() / "zuvuzira.dat", SettingsRecord{});
    settings.useSettingsRecord(readSettingsFile(folder.path() / "zuvuzira.dat"),
                               folder.path() / "zuvuzira.dat");

    // 1. The batch item: 50 million rounds in this process, on the batch
    // engine object this process keeps, seeded so that the comparison is the
    // same every time it runs.
    zb::platform::engineByName("zbgo2a").testSeam->seedForTest(43);
    BatchRequest request;
    request.setup = started;
    request.setupName = "Batch Game";
    request.page.decks[kSixDecks] = true;
    request.page.rules[kDasChoice] = true;
    request.page.players = {1, 1, 1, 1, 1};
    request.page.lowestCount = -4;
    request.page.simName = "One Game";
    const fs::path programs = fs::read_symlink("/proc/self/exe").parent_path();
    RunController controller({folder.path(), programs});
    SteadyRunClock clock;
    BatchRun run(controller, settings, folder.path(), clock);
    const BatchOutcome outcome = run.run(request);
    ASSERT_EQ(outcome.end, BatchEnd::Archived) << outcome.message;
    const QuillamTablePair tables = readQuillamTablePair(tests::archivedTable(folder.path(), outcome), kDasRecord);
    const int lastDepth = kShoe - kShufflePoint - kStartDepth;  // rounds begun before the cut card
    double rounds = 0, results = 0, squares = 0, deeper = 0;
    for (int cell = 0; cell < quillam_file::kCells; ++cell) {
        const auto k = static_cast<std::size_t>(cell);
        if (cell % quillam_file::kDepths > lastDepth) {
            deeper += tables.a.RoundsByCell[k];
            continue;
        }
        rounds += tables.a.RoundsByCell[k];
        results += tables.a.ResultsByCell[k];
        squares += tables.b.SquaresByCell[k];
    }
    ASSERT_GT(deeper, 0) << "the batch deals past the set-up's cut";
    const Figure batch = figureOf(rounds, results, squares);

    // 2. The game the set-up pages show on the Standard build.
    zb::EngineObject& object = zb::platform::engineByName("zbgo1a");
    zb::IZbG& e = *object.engine;
    object.testSeam->seedForTest(41);
    e.put_Path(folder.enginePath());
    e.Init();
    e.put_SDOn(-1);
    std::string name = "One Game";
    e.NewSim(name);
    double standardRounds = 0, standardResults = 0, standardSquares = 0;
    for (int chunk = 0; chunk < kStandardChunks; ++chunk) {
        e.DoSim();
        for (int tc = 0; tc <= 80; ++tc) {
            standardRounds += e.zxsttccntRounds(tc);
            standardResults += e.zxsttccnttwl(tc);
            standardSquares += e.zxsttccntsqn(tc);
        }
    }
    const Figure standard = figureOf(standardRounds, standardResults, standardSquares);

    const double error = std::hypot(batch.standardError, standard.standardError);
    std::cout << "batch item to the set-up's cut: " << 100 * batch.mean << " % of a unit a round ("
              << batch.rounds << " rounds); Standard build: " << 100 * standard.mean << " % ("
              << standard.rounds << " rounds); " << (batch.mean - standard.mean) / error << " standard errors"
              << std::endl;
    EXPECT_LT(std::abs(batch.mean - standard.mean), 3 * error);
}

}  // namespace
}  // namespace batch_standard_figures_cases
