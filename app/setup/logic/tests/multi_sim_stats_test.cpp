// The multi-sim statistics grid for hand-made runs whose figures are worked
// out by hand, and the load of archived runs from a data folder.
#include "app/setup/logic/multi_sim_stats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/results/logic/seat_summary_table.h"
#include "common/archive/run_archive.h"
#include "common/format/number_format.h"
#include "common/records/file_io.h"
#include "common/results/results_figures.h"
#include "common/results/results_serializer.h"
#include "common/testing/temp_folder.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::setup;
namespace col = zb::setup::multi_column;
namespace figure = zb::results::step;
using zb::grid::GridDescription;

namespace {

constexpr int kStandard = 0;
constexpr int kMultiTracking = 1;

// One seat's figures in the block's units (amounts in tenths, squares in
// hundredths).
struct SeatFigures {
    float won = 0, lost = 0, tied = 0, skipped = 0;
    float unitsWonLost = 0, unitsBet = 0, initialBets = 0;
    double squares = 0;
    float roundsPlayed = 0;
};

// A run: its set-up pair and results.
struct HandMadeRun {
    SimSetupRecord sim;
    SeatSetupRecord seat;
    ResultsBlock results;

    HandMadeRun() {
        sim.SimulatorType = kStandard;
        sim.PlayersChar = 1;
        sim.RoundsPerHour = 100;
        for (auto& unit : sim.SeatUnitSize)
            unit = 10;
        seat.SetupName = "Night";
        seat.SetupTitle = "Step 2";
        for (auto& spots : seat.SeatHands)
            spots = 1;
    }

    void runTotals(float rounds, float hours, double shoes) {
        results.single(figure::kRoundsPlayed) = rounds;
        results.single(figure::kHoursPlayed) = hours;
        results.dbl(figure::kShoesDealt) = shoes;
    }
    void setSeat(int s, const SeatFigures& f) {
        results.single(figure::kSeatHandsWon, s, 0) = f.won;
        results.single(figure::kSeatHandsLost, s, 0) = f.lost;
        results.single(figure::kSeatHandsTied, s, 0) = f.tied;
        results.single(figure::kSeatHandsSkipped, s, 0) = f.skipped;
        results.single(figure::kSeatUnitsWonLost, s, 0) = f.unitsWonLost;
        results.single(figure::kSeatUnitsBet, s, 0) = f.unitsBet;
        results.single(figure::kSeatInitialBets, s, 0) = f.initialBets;
        results.dbl(figure::kSeatSquaredResults, s, 0) = f.squares;
        results.single(figure::kSeatRoundsPlayed, s, 0) = f.roundsPlayed;
    }
    LoadedRun loaded() const { return {sim, seat, results}; }
};

// The worked seat: 1,000,000 rounds in 10,000 hours (100 an hour) and 20,000
// shoes; 1,000,000 hands; +10,000 units (an expectation of 0.01 a round) on
// 1,000,000 units bet, 800,000 of them initial bets; a mean square of 1.21
// units (a deviation of 1.1 a round, 11 per 100 rounds); $10 a unit.
//   DI = 1000 x 0.01 / 1.1 = 9.0909; SCORE = 82.645; N0 = (1.1 / 0.01)^2 = 12,100.
SeatFigures workedSeat() {
    SeatFigures f;
    f.won = 430000;
    f.lost = 480000;
    f.tied = 90000;
    f.unitsWonLost = 100000;
    f.unitsBet = 10000000;
    f.initialBets = 8000000;
    f.squares = 1.21e8;
    f.roundsPlayed = 1e6f;
    return f;
}

HandMadeRun workedRun() {
    HandMadeRun r;
    r.runTotals(1e6f, 10000, 20000);
    r.setSeat(0, workedSeat());
    return r;
}

// A back-counting seat that spreads its bets, seat 2 of a Multi-Tracking
// run beside the worked seat: of 1,000,000 rounds (10,000 hours at 100 an
// hour) it plays 200,000 (20 %) and sits 800,000 out; 200,000 hands; +10,000
// units (0.05 a round played) on 800,000 units bet; a mean square of 25
// units (a deviation of 5 a round played).
//   Per round played: DI = 1000 x 0.05 / 5 = 10.00, SCORE 100.00,
//   N0 = (5 / 0.05)^2 = 10,000; an hour of 100 rounds played deviates 50.00.
//   Per round of the run: 0.01 a round at sqrt(5,000,000 / 1,000,000) =
//   2.2361: DI = 1000 x 0.01 / 2.2361 = 4.47, SCORE 20.00, N0 = 1,000,000 /
//   20 = 50,000; an hour of the run deviates 22.36.
//   SE = 100 x sqrt(200,000 x 25) / 200,000 = 1.118 either way (a flat
//   bettor's 1.25 a hand would give 0.250).
SeatFigures backCountingSeat() {
    return {.won = 86000,
            .lost = 96000,
            .tied = 18000,
            .skipped = 800000,
            .unitsWonLost = 100000,
            .unitsBet = 8000000,
            .initialBets = 7000000,
            .squares = 5e8,
            .roundsPlayed = 200000};
}

HandMadeRun backCountingRun() {
    HandMadeRun r = workedRun();
    r.sim.SimulatorType = kMultiTracking;
    r.sim.PlayersChar = 2;
    r.setSeat(1, backCountingSeat());
    return r;
}

using Options = results::SummaryOptions;

// The column dialog's game factor: its basis (0 SCORE, 1 IBA, 2 DI) and the
// standard game.
Options factorOf(int basis, double standardGame) {
    Options o;
    o.gameFactorBasis = basis;
    o.standardGame = standardGame;
    return o;
}

GridDescription filled(const HandMadeRun& run, Options options = {}) {
    GridDescription g = multiStatsGrid();
    DoFill(g, 0, run.loaded(), options);
    return g;
}

TEST(MultiStatsGrid, HeaderRowsOfTheWindow) {
    const GridDescription g = multiStatsGrid();
    ASSERT_EQ(g.cols(), 21);
    ASSERT_EQ(g.rows(), 2);
    const std::vector<std::string> titles = {"Seat",
                                             "Played",
                                             "Skipped",
                                             "%",
                                             "Action",
                                             "WinRate",
                                             "W/L",
                                             "TBA%",
                                             "IBA%",
                                             "SE",
                                             "Round",
                                             "Hour",
                                             "100",
                                             "Shoe",
                                             "DI",
                                             "SCORE",
                                             "N0",
                                             "Factor",
                                             "Sim Title",
                                             "Playing Strategy",
                                             "Betting Strategy"};
    for (int c = 0; c < 21; ++c)
        EXPECT_EQ(g.text(1, c), titles[static_cast<std::size_t>(c)]) << c;
    EXPECT_EQ(g.text(0, 1), "Hands");
    EXPECT_EQ(g.text(0, 5), "Dollars/Hour");
    EXPECT_EQ(g.text(0, 13), "Std. Dev.");
    EXPECT_EQ(g.text(0, 20), "Configurations");
    EXPECT_TRUE(g.mergeRow(0));
    EXPECT_EQ(MultiStatsCell(g, 1, 3, 4), 21 * 5 + 3);
}

TEST(MultiStatsFill, TheWorkedSeat) {
    const GridDescription g = filled(workedRun());
    ASSERT_EQ(g.rows(), 3);
    const int r = 2;
    struct Cell {
        int col;
        const char* text;
    };
    const Cell cells[] = {
        {col::kSeat, "1"},
        {col::kPlayed, "1,000,000"},
        {col::kSkipped, ""},
        {col::kShare, ""},            // shown only for a seat that sat rounds out
        {col::kAction, "$1,000.00"},  // 100,000 units in 10,000 hours at $10
        {col::kWinRate, "$10.00"},
        {col::kUnits, "10,000"},
        {col::kTba, "1.000"},
        {col::kIba, "1.250"},
        {col::kStdErr, "0.110"},  // 100 x sqrt(1e6 hands x 1.21) / 1e6
        {col::kSdRound, "1.10"},
        {col::kSdHour, "11.00"},  // 1.1 x sqrt(100 rounds an hour)
        {col::kSd100, "11.00"},
        {col::kSdShoe, "7.8"},  // sqrt(1.21e6 / 20,000)
        {col::kDi, "9.09"},
        {col::kScore, "82.64"},
        {col::kN0, "12,100"},
        {col::kFactor, "3.306"},  // 82.64 / 25
        {col::kTitle, "Night Step 2"},
    };
    for (const Cell& c : cells)
        EXPECT_EQ(g.text(r, c.col), c.text) << "column " << c.col;
    EXPECT_EQ(g.cell(r, col::kWinRate).back, grid::colours::kNone);
}

TEST(MultiStatsFill, PerformanceDoesNotDependOnTheRoundsPerHour) {
    struct Case {
        int perHour;
        const char* sdHour;  // 1.1 a round x the square root of the rounds an hour
    };
    const Case cases[] = {{50, "7.78"}, {100, "11.00"}, {200, "15.56"}, {400, "22.00"}};
    for (const Case& c : cases) {
        HandMadeRun run = workedRun();
        run.sim.RoundsPerHour = static_cast<std::int16_t>(c.perHour);
        run.results.single(figure::kHoursPlayed) = 1e6f / static_cast<float>(c.perHour);
        const GridDescription g = filled(run);
        EXPECT_EQ(g.text(2, col::kDi), "9.09") << c.perHour;
        EXPECT_EQ(g.text(2, col::kScore), "82.64") << c.perHour;
        EXPECT_EQ(g.text(2, col::kN0), "12,100") << c.perHour;
        EXPECT_EQ(g.text(2, col::kSd100), "11.00") << c.perHour;
        // The hourly deviation does follow the rounds per hour.
        EXPECT_EQ(g.text(2, col::kSdHour), c.sdHour) << c.perHour;
    }
}

TEST(MultiStatsFill, StandardErrorOfTheAdvantage) {
    struct Case {
        float hands;
        const char* text;
    };
    // se = 100 x sqrt(h x 1.21) / h: the seat's own mean square (1.21 a
    // round played), three decimals however large
    const Case cases[] = {{40, "High"},    {1e7f, "0.035"}, {2e7f, "0.025"}, {0, ""},
                          {1000, "3.479"}, {200, "High"},   {1e5f, "0.348"}};
    for (const Case& c : cases) {
        HandMadeRun run = workedRun();
        SeatFigures f = workedSeat();
        f.won = c.hands;
        f.lost = f.tied = 0;
        run.setSeat(0, f);
        EXPECT_EQ(filled(run).text(2, col::kStdErr), c.text) << c.hands;
    }
}

// DI, SCORE, N0 and the hourly deviation follow the results window's option
// "Rounds Played (DI/SCORE/SD)"; the standard error is the seat's own.
TEST(MultiStatsFill, ABackCountingSeatByTheRoundsItIsTakenOver) {
    struct Case {
        bool perRoundPlayed;
        const char *di, *score, *n0, *sdHour;
    };
    const Case cases[] = {{false, "4.47", "20.00", "50,000", "22.36"}, {true, "10.00", "100.00", "10,000", "50.00"}};
    for (const Case& c : cases) {
        Options options;
        options.playedRoundsForRisk = c.perRoundPlayed;
        const GridDescription g = filled(backCountingRun(), options);
        ASSERT_EQ(g.rows(), 4);
        const int r = 3;
        EXPECT_EQ(g.text(r, col::kShare), "20.0%");
        EXPECT_EQ(g.text(r, col::kDi), c.di) << c.perRoundPlayed;
        EXPECT_EQ(g.text(r, col::kScore), c.score) << c.perRoundPlayed;
        EXPECT_EQ(g.text(r, col::kN0), c.n0) << c.perRoundPlayed;
        EXPECT_EQ(g.text(r, col::kSdHour), c.sdHour) << c.perRoundPlayed;
        EXPECT_EQ(g.text(r, col::kSdRound), "5.00");
        EXPECT_EQ(g.text(r, col::kSd100), "50.00");
        EXPECT_EQ(g.text(r, col::kStdErr), "1.118");
        // The seat that played every round reads the same either way.
        EXPECT_EQ(g.text(2, col::kDi), "9.09");
        EXPECT_EQ(g.text(2, col::kSdHour), "11.00");
    }
}

TEST(MultiStatsFill, ALosingSeat) {
    HandMadeRun run = workedRun();
    SeatFigures f = workedSeat();
    f.unitsWonLost = -50000;
    run.setSeat(0, f);
    const GridDescription g = filled(run);
    for (int c : {col::kWinRate, col::kUnits, col::kTba, col::kIba}) {
        EXPECT_EQ(g.cell(2, c).back, grid::colours::kRed) << c;
        EXPECT_EQ(g.cell(2, c).fore, grid::colours::kYellow) << c;
    }
    EXPECT_EQ(g.cell(2, col::kAction).back, grid::colours::kNone);
    EXPECT_EQ(g.text(2, col::kN0), "-");
    // -0.005 a round at a deviation of 1.1: DI = 1000 x -0.005 / 1.1, SCORE
    // its square with its sign.
    EXPECT_EQ(g.text(2, col::kDi), "-4.55");
    EXPECT_EQ(g.text(2, col::kScore), "-20.66");
    EXPECT_EQ(g.text(2, col::kUnits), "-5,000");
}

TEST(MultiStatsFill, SkippedRoundsLargeActionAndAnEmptyStepLabel) {
    HandMadeRun run = workedRun();
    SeatFigures f = workedSeat();
    f.skipped = 1234567;
    f.unitsBet = 1.2345e8f;  // $12,345 of action an hour
    run.setSeat(0, f);
    run.runTotals(2234567, 10000, 20000);
    run.seat.SetupTitle = std::string(29, ' ');
    const GridDescription g = filled(run);
    EXPECT_EQ(g.text(2, col::kSkipped), "1,234,567");  // a whole count, never "1.23e6"
    EXPECT_EQ(g.text(2, col::kShare), "44.8%");
    EXPECT_EQ(g.text(2, col::kAction), "$12,345");
    EXPECT_EQ(g.text(2, col::kTitle), "Night ");
}

TEST(MultiStatsFill, ASeatThatPlayedNoRound) {
    HandMadeRun run = workedRun();
    SeatFigures f = workedSeat();
    f.roundsPlayed = 0;
    run.setSeat(0, f);
    const GridDescription g = filled(run);
    for (int c : {col::kSdRound, col::kSdHour, col::kSd100, col::kSdShoe, col::kDi, col::kScore, col::kN0,
                  col::kFactor})
        EXPECT_EQ(g.text(2, c), "") << c;
}

TEST(MultiStatsFill, TheGameFactor) {
    // SCORE 50: an expectation of 0.7071068 units per 100 rounds at a
    // deviation of 1 a round (10 per 100): DI = 7.071068.
    HandMadeRun run = workedRun();
    SeatFigures f = workedSeat();
    f.squares = 1e8;
    f.unitsWonLost = 70710.68f;
    run.setSeat(0, f);
    const GridDescription g = filled(run, factorOf(0, 0));
    EXPECT_EQ(g.text(2, col::kScore), "50.00");
    EXPECT_EQ(g.text(2, col::kFactor), "2.000");
    // The default game was put into the settings.
    Options factor = factorOf(0, 0);
    GridDescription g2 = multiStatsGrid();
    const FillOutcome out = DoFill(g2, 0, run.loaded(), factor);
    EXPECT_TRUE(out.standardGameDefaulted);
    EXPECT_EQ(factor.standardGame, 25);

    // DI as the metric, with no deviation: no DI, so no factor.
    HandMadeRun flat = workedRun();
    SeatFigures none = workedSeat();
    none.squares = 0;
    flat.setSeat(0, none);
    EXPECT_EQ(filled(flat, factorOf(2, 25)).text(2, col::kFactor), "-");
    // The advantage over initial bets as the metric.
    EXPECT_EQ(filled(workedRun(), factorOf(1, 0.5)).text(2, col::kFactor), "2.500");
}

TEST(MultiStatsFill, RowsPerRunAndExtraSpots) {
    HandMadeRun standard = workedRun();
    standard.sim.PlayersChar = 5;
    EXPECT_EQ(multiStatsRowsOf(standard.sim), 1);
    HandMadeRun tracking = workedRun();
    tracking.sim.SimulatorType = kMultiTracking;
    tracking.sim.PlayersChar = 4;
    EXPECT_EQ(multiStatsRowsOf(tracking.sim), 4);
    tracking.seat.SeatHands[1] = 3;
    GridDescription g = multiStatsGrid();
    Options options;
    const FillOutcome out = DoFill(g, 0, tracking.loaded(), options);
    EXPECT_EQ(out.rows, 4);
    EXPECT_EQ(g.rows(), 6);
    EXPECT_EQ(out.extraSpots, (std::array<std::int16_t, 7>{0, 0, -1, -1, 0, 0, 0}));
    for (int s = 1; s <= 4; ++s)
        EXPECT_EQ(g.text(s + 1, col::kSeat), std::to_string(s));

    // A player whose spots run past the last seat, and a spot count of 0.
    SeatSetupRecord seat;
    seat.SeatHands = {1, 1, 1, 1, 1, 5, 1};
    EXPECT_EQ(extraSpotFlags(seat, 7), (std::array<std::int16_t, 7>{0, 0, 0, 0, 0, 0, -1}));
    seat.SeatHands = {0, 2, 0, 0, 0, 0, 0};
    EXPECT_EQ(extraSpotFlags(seat, 3), (std::array<std::int16_t, 7>{0, 0, -1, 0, 0, 0, 0}));
    seat.SeatHands = {7, 1, 1, 1, 1, 1, 1};
    EXPECT_EQ(extraSpotFlags(seat, 2), (std::array<std::int16_t, 7>{0, -1, 0, 0, 0, 0, 0}));
}

TEST(MultiStatsFill, RunsFollowOneAnother) {
    GridDescription g = multiStatsGrid();
    Options factor;
    HandMadeRun first = workedRun();
    first.seat.SetupName = "First";
    HandMadeRun second = workedRun();
    second.seat.SetupName = "Second";
    DoFill(g, 0, first.loaded(), factor);
    DoFill(g, 1, second.loaded(), factor);
    ASSERT_EQ(g.rows(), 4);
    EXPECT_EQ(g.text(2, col::kTitle), "First Step 2");
    EXPECT_EQ(g.text(3, col::kTitle), "Second Step 2");
    EXPECT_EQ(g.text(3, col::kSeat), "1");
}

// Archived runs in a data folder.
class MultiLoad : public ::testing::Test {
protected:
    void archive(const HandMadeRun& run) {
        ResultsBlock block = run.results;
        ArchiveContents contents;
        SaveResultsBlock(block, contents.savedResults);
        contents.seatSetup = run.seat.toBytes();
        contents.simSetup = run.sim.toBytes();
        ArchiveRunInfo info;
        info.setupName = run.seat.SetupName;
        info.when = 1700000000;
        archiveRun(
            folder.path(), counter, [this](int32_t n) { counter = n; }, contents, info);
    }
    MultiLoadOutcome load(GridDescription& g, std::vector<std::string> keys) {
        return DoMLoad(g, {folder.path(),
                           std::move(keys),
                           &factor,
                           [this](const std::string& s) { shown.push_back(s); },
                           {}});
    }
    zb::testing::TempFolder folder;
    int32_t counter = 0;
    Options factor = factorOf(0, 25);
    std::vector<std::string> shown;
};

TEST_F(MultiLoad, EveryRunGetsItsRowsAndTheGridIsFinished) {
    HandMadeRun first = workedRun();
    first.seat.SetupName = "First";
    HandMadeRun second = workedRun();
    second.sim.SimulatorType = kMultiTracking;
    second.sim.PlayersChar = 2;
    second.setSeat(1, workedSeat());
    second.seat.SetupName = "Second";
    archive(first);
    archive(second);
    GridDescription g = multiStatsGrid();
    const MultiLoadOutcome out = load(g, {"sl1.SZP", "folder key", "sl2.szp", "sl2.SZP"});
    EXPECT_TRUE(out.completed);
    EXPECT_TRUE(shown.empty());
    EXPECT_EQ(out.runsLoaded, 2);
    EXPECT_EQ(out.rowBase, 3);
    ASSERT_EQ(g.rows(), 5);
    EXPECT_EQ(g.text(2, col::kTitle), "First Step 2");
    EXPECT_EQ(g.text(3, col::kTitle), "Second Step 2");
    EXPECT_EQ(g.text(4, col::kSeat), "2");
    EXPECT_EQ(g.text(4, col::kDi), "9.09");
    EXPECT_TRUE(g.cell(0, 5).bold);
    EXPECT_TRUE(g.cell(1, 20).bold);
    EXPECT_TRUE(g.cell(4, col::kSeat).bold);
    EXPECT_FALSE(g.cell(4, 1).bold);
    EXPECT_TRUE(g.mergeCol(col::kDi));
}

// One archived run with a back-counting spread seat, read by the archive's
// Stats and by the results window under each option of the summary's
// column dialog that changes a figure: every figure both show is one
// figure in one form, and it is the one worked by hand (backCountingSeat:
// +10,000 units and 800,000 units bet in 10,000 hours at $10 a unit, 20 %
// of the rounds played; squares of 5,000,000 units over 200,000 rounds
// played and 20,000 shoes).
TEST_F(MultiLoad, TheStatsOfAnArchivedRunAreTheResultsWindowsFigures) {
    archive(backCountingRun());
    struct Case {
        const char* options;
        bool forRisk, forRates, inDollars;
        const char *winRate, *action, *sdRound, *sdHour, *sd100, *sdShoe, *di, *score, *n0;
    };
    const Case cases[] = {
        // Per hour of the run: $10 won and $800 bet an hour; deviations in
        // units: 5 a round, sqrt(5,000,000 / 10,000 hours) = 22.36 an hour,
        // 50 per 100 rounds, sqrt(5,000,000 / 20,000) = 15.8 a shoe.
        {"none", false, false, false, "$10.00", "$800.00", "5.00", "22.36", "50.00", "15.8", "4.47", "20.00",
         "50,000"},
        {"Rounds Played (DI/SCORE/SD)", true, false, false, "$10.00", "$800.00", "5.00", "50.00", "50.00",
         "15.8", "10.00", "100.00", "10,000"},
        // Per hour the seat played (a fifth of the run's): five times the rates.
        {"Rounds Played (Win Rate/Action)", false, true, false, "$50.00", "$4,000.00", "5.00", "22.36",
         "50.00", "15.8", "4.47", "20.00", "50,000"},
        // The deviations at $10 a unit.
        {"Display Std. Devs. in $", false, false, true, "$10.00", "$800.00", "$50.00", "$223.61", "$500.00",
         "$158.11", "4.47", "20.00", "50,000"},
    };
    for (const Case& c : cases) {
        SettingsRecord settings;
        settings.PlayedRoundsScore = c.forRisk ? -1 : 0;
        settings.PlayedRoundsWinRate = c.forRates ? -1 : 0;
        settings.DollarDeviations = c.inDollars ? -1 : 0;
        settings.StandardGame = 25;
        factor = results::SummaryOptions::fromSettings(settings);
        GridDescription stats = multiStatsGrid();
        ASSERT_TRUE(load(stats, {"sl1.SZP"}).completed);
        // The results window on the run the load left unpacked.
        const fs::path payload = dataFilePath(folder.path(), archive::kPayloadName);
        const ArchivedSetup setup = ReadArchiveHeader(payload);
        ResultsBlock block;
        ReadResultsBlock(block, payload);
        const results::TableWindowState window;
        const results::SeatSummary summary =
            results::buildSeatSummary({block, setup.pair.sim, setup.pair.seat, settings, {}}, window);
        namespace sum = results::summary_column;
        const int r = 3;  // seat 2 in both grids
        struct Figure {
            int column;
            const char* text;
        };
        const Figure figures[] = {
            {sum::kWinRate, c.winRate}, {sum::kAction, c.action}, {sum::kStdErr, "1.118"},
            {sum::kSdRound, c.sdRound}, {sum::kSdHour, c.sdHour}, {sum::kSd100, c.sd100},
            {sum::kSdShoe, c.sdShoe},   {sum::kDi, c.di},         {sum::kScore, c.score},
            {sum::kN0, c.n0},           {sum::kShare, "20.0%"},   {sum::kTba, "1.250"}};
        for (const Figure& f : figures) {
            EXPECT_EQ(stats.text(r, f.column), f.text) << "column " << f.column << ", " << c.options;
            EXPECT_EQ(summary.grid.text(r, f.column), f.text) << "column " << f.column << ", " << c.options;
        }
    }
}

// Figures below 1 keep their leading 0, in both windows: a seat that wins
// or loses 100 units in 1,000,000 rounds at a deviation of 1.1 a round has
// DI = 1000 x 0.0001 / 1.1 = 0.09, SCORE 0.01, N0 = (1.1 / 0.0001)^2 =
// 121,000,000; its Game Factor over DI against a standard game of 0.5 is
// 0.09 / 0.5 = 0.180.
TEST(MultiStatsFill, FiguresBelowOneAsTheResultsWindowWritesThem) {
    struct Case {
        float unitsWonLost;
        const char *di, *score, *n0, *factor, *tba;  // n0 of the losing seat
    };
    const Case cases[] = {{1000, "0.09", "0.01", "", "0.180", "0.010"},
                          {-1000, "-0.09", "-0.01", "-", "-0.180", "-0.010"}};
    for (const Case& c : cases) {
        HandMadeRun run = workedRun();
        SeatFigures f = workedSeat();
        f.unitsWonLost = c.unitsWonLost;
        run.setSeat(0, f);
        const GridDescription g = filled(run, factorOf(2, 0.5));
        EXPECT_EQ(g.text(2, col::kDi), c.di) << c.unitsWonLost;
        EXPECT_EQ(g.text(2, col::kScore), c.score) << c.unitsWonLost;
        if (c.unitsWonLost > 0) {
            // Worked out from the single-precision win per hour, as the
            // results window works it: within a millionth.
            const auto n0 = fmt::readShownNumber(g.text(2, col::kN0));
            ASSERT_TRUE(n0) << g.text(2, col::kN0);
            EXPECT_NEAR(*n0, 121e6, 121.0);
        } else {
            EXPECT_EQ(g.text(2, col::kN0), c.n0);
        }
        EXPECT_EQ(g.text(2, col::kFactor), c.factor) << c.unitsWonLost;
        EXPECT_EQ(g.text(2, col::kTba), c.tba) << c.unitsWonLost;
        EXPECT_EQ(g.text(2, col::kSdShoe), "7.8");  // sqrt(1.21e6 / 20,000) = 7.78
    }
}

TEST_F(MultiLoad, TheThirdOfFiveFailingStopsTheLoadAndKeepsTheRowsBefore) {
    for (int i = 0; i < 5; ++i)
        archive(workedRun());
    // Archive 3 holds an entry no archive may hold.
    ASSERT_TRUE(zipFiles(folder / "sl3.SZP", {{folder / "ARC.LOG", "../ARC.LOG"}}).ok());
    GridDescription g = multiStatsGrid();
    const MultiLoadOutcome out = load(g, {"sl1.SZP", "sl2.SZP", "sl3.SZP", "sl4.SZP", "sl5.SZP"});
    EXPECT_FALSE(out.completed);
    EXPECT_EQ(out.runsLoaded, 2);
    EXPECT_EQ(shown,
              std::vector<std::string>{"Compression error: " + std::to_string(zip_code::kUnexpectedEntry)});
    EXPECT_EQ(g.rows(), 4);
    EXPECT_FALSE(g.cell(0, 1).bold);
    EXPECT_FALSE(g.cell(2, col::kSeat).bold);
}

TEST_F(MultiLoad, ADamagedPayloadIsAMessageNotACrash) {
    archive(workedRun());
    writeFileAtomic(folder / "short.SZZ", Bytes(1000, 1));
    ASSERT_TRUE(zipFiles(folder / "sl2.SZP", {{folder / "short.SZZ", "temp.SZZ"}}).ok());
    GridDescription g = multiStatsGrid();
    const MultiLoadOutcome out = load(g, {"sl1.SZP", "sl2.SZP"});
    EXPECT_FALSE(out.completed);
    EXPECT_EQ(out.runsLoaded, 1);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_NE(shown[0].find("temp.SZZ"), std::string::npos) << shown[0];
}

}  // namespace
