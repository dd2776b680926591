// Table 0, the seat summary, for hand-made runs whose figures are worked out
// by hand: hands, shares, dollars per hour, advantages and their standard
// error, the deviations, DI, SCORE, N0 and the Game Factor, the colours of a
// losing seat, the hiding of columns and the run totals.
#include "app/results/logic/seat_summary_table.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/results/logic/show_results_table.h"
#include "results_fixture.h"

namespace {

namespace step = zb::results::step;
namespace col = zb::results::summary_column;
namespace colours = zb::grid::colours;
using zbtest::HandMadeRun;
using zbtest::rowTexts;

// One seat's figures, in the block's units (amounts in tenths, squares in
// hundredths).
struct SeatFigures {
    // Hands played are the sum of won, lost and tied. Skipped hands stay out of that sum and feed
    // the Skip and % columns.
    float won = 0, lost = 0, tied = 0, skipped = 0;
    float unitsWonLost = 0, unitsBet = 0, initialBets = 0;
    double squares = 0;
    float roundsPlayed = 0;
};

// All nine figures are written, so a field left at its default of 0 overwrites what the seat held
// before. Call this before the summary is built, and change single steps after it.
void setSeat(HandMadeRun& run, int seat, const SeatFigures& f) {
    run.single(step::kSeatHandsWon, seat) = f.won;
    run.single(step::kSeatHandsLost, seat) = f.lost;
    run.single(step::kSeatHandsTied, seat) = f.tied;
    run.single(step::kSeatHandsSkipped, seat) = f.skipped;
    run.single(step::kSeatUnitsWonLost, seat) = f.unitsWonLost;
    run.single(step::kSeatUnitsBet, seat) = f.unitsBet;
    run.single(step::kSeatInitialBets, seat) = f.initialBets;
    // The squared results are the one figure kept in the block's double part; the other eight go
    // to the single-precision part.
    run.dbl(step::kSeatSquaredResults, seat) = f.squares;
    run.single(step::kSeatRoundsPlayed, seat) = f.roundsPlayed;
}

// The seat of the worked example: 10,000 rounds in 100 hours (100 an hour),
// 200 shoes; 10,000 hands (4,300 won, 4,800 lost, 900 tied); 150 units won on
// 10,000 units bet, 8,000 of them initial bets; squared results 13,000 square
// units over 10,000 rounds (a mean square of 1.3); $10 a unit.
SeatFigures workedSeat() {
    SeatFigures f;
    f.won = 4300;
    f.lost = 4800;
    f.tied = 900;
    // 1,500 tenths are 150 units. Divided by the 10,000 units bet this gives a TBA of 1.500%, and
    // by the 8,000 initial units an IBA of 1.875%.
    f.unitsWonLost = 1500;
    f.unitsBet = 100000;
    f.initialBets = 80000;
    f.squares = 1'300'000;
    f.roundsPlayed = 10000;
    return f;
}

// Each call returns a new run, so a test can change its copy without touching another test's
// figures.
HandMadeRun workedRun() {
    HandMadeRun run;
    run.setRun(10000, 200);
    setSeat(run, 0, workedSeat());
    return run;
}

// The run's inputs and window state are read at this call, so every change to the run must be made
// before it. A later change needs a new summary.
zb::results::SeatSummary summaryOf(const HandMadeRun& run) {
    return zb::results::buildSeatSummary(run.inputs(), run.window);
}

// Money per hour is units x $10 / 100 hours: the action is 10,000 x 10 / 100 = $1,000.00 and the
// win rate 150 x 10 / 100 = $15.00. Skip and % are blank because the seat skipped nothing. A shoe
// is 10,000 / 200 = 50 rounds, hence the sqrt(50 x 1.3) behind the deviation per shoe.
TEST(SeatSummary, WorkedSeatShowsEveryFigure) {
    const zb::results::SeatSummary s = summaryOf(workedRun());
    // SE = sqrt(10,000 x 1.3) x 100 / 10,000 = 1.1402; the deviations per
    // round sqrt(1.3), per hour and per 100 rounds sqrt(130), per shoe
    // sqrt(65); DI = 1.5 / 11.4018 x 100 = 13.156, SCORE 173.08, N0
    // 1,000,000 / 173.08 = 5,778; the factor 173.08 / 25 = 6.923.
    EXPECT_EQ(rowTexts(s.grid, 2),
              (std::vector<std::string>{"1", "10,000", "", "", "$1,000.00", "$15.00", "150", "1.500", "1.875",
                                        "1.140", "1.14", "11.40", "11.40", "8.1", "13.16", "173.08", "5,778",
                                        "6.923"}));
    // The test sets no standard game, so the factor is taken against 25 and this flag reports that
    // the default was used.
    EXPECT_TRUE(s.standardGameDefaulted);
    EXPECT_EQ(s.runTotals[0], "Rounds: 10,000");
    EXPECT_EQ(s.runTotals[1], "Hands: 10,000");
    EXPECT_EQ(s.runTotals[2], "Shoes: 200");
    EXPECT_EQ(s.runTotals[3], "Hours: 100");
    // These are the columns whose sign follows the seat's result. A winning seat has them black on
    // light grey; the losing-seat test below checks the same list for yellow on red.
    for (int c : {col::kWinRate, col::kUnits, col::kTba, col::kIba, col::kDi, col::kScore, col::kFactor}) {
        EXPECT_EQ(s.grid.cell(2, c).back, colours::kLightGrey) << c;
        EXPECT_EQ(s.grid.cell(2, c).fore, colours::kBlack) << c;
    }
}

// A SCORE in the thousands is written with separators, as the Game Factor
// beside it: ten times the worked seat's win, 15 units an hour against a
// deviation of sqrt(130), gives DI 131.56 and SCORE 15^2 / 130 x 10,000 =
// 17,307.69, and the factor 17,307.69 / 25 = 692.308.
TEST(SeatSummary, LargeScoresHaveSeparators) {
    HandMadeRun run = workedRun();
    SeatFigures seat = workedSeat();
    // The squared results stay as they were, so the deviation does not move. DI then grows tenfold
    // with the win and SCORE, its square, a hundredfold.
    seat.unitsWonLost *= 10;
    setSeat(run, 0, seat);
    const zb::results::SeatSummary s = summaryOf(run);
    EXPECT_EQ(s.grid.text(2, col::kDi), "131.56");
    EXPECT_EQ(s.grid.text(2, col::kScore), "17,307.69");
    EXPECT_EQ(s.grid.text(2, col::kFactor), "692.308");
}

TEST(SeatSummary, HeadersAndLabelsOfTheSevenSeats) {
    const zb::results::SeatSummary s = summaryOf(workedRun());
    // Two header rows and seven seats make nine rows, so seat index s is found in row s + 2
    // throughout these tests.
    EXPECT_EQ(s.grid.rows(), 9);
    EXPECT_EQ(s.grid.cols(), 18);
    EXPECT_EQ(s.grid.fixedRows(), 2);
    EXPECT_EQ(
        rowTexts(s.grid, 0),
        (std::vector<std::string>{"", "Hands", "Hands", "Hands", "$/Hour", "$/Hour", "Units\rW/L", "Advan.",
                                  "Advan.", "Advan.", "Std Dev", "Std Dev", "Std Dev", "Std Dev",
                                  "Performance", "Performance", "Performance", "Performance"}));
    EXPECT_EQ(rowTexts(s.grid, 1),
              (std::vector<std::string>{"Seat", "Played", "Skip", "%", "Action", "WinRate", "Units\rW/L",
                                        "TBA%", "IBA%", "SE", "Round", "Hour", "100", "Shoe", "DI", "SCORE",
                                        "N0", "Factor"}));
    // The standard simulator shows one seat, with all seven labels.
    for (int s2 = 0; s2 < 7; ++s2)
        EXPECT_EQ(s.grid.text(s2 + 2, 0), std::to_string(s2 + 1));
    // Column 0 is left out because the labels of seats 2 to 7 stay even though their figures are
    // blank.
    for (int r = 3; r <= 8; ++r)
        for (int c = 1; c < 18; ++c)
            EXPECT_EQ(s.grid.text(r, c), "") << r << "," << c;
}

TEST(SeatSummary, LosingSeatIsRedWithNegativePerformance) {
    HandMadeRun run = workedRun();
    run.sim.SimulatorType = 1;  // Multi-Tracking: every seat at the table
    // With two players the second seat, index 1, gets its figures in row 3; under the standard
    // simulator that row holds just its label.
    run.sim.PlayersChar = 2;
    SeatFigures losing = workedSeat();
    // Only the sign of the win changes. The squares are the same, so each performance figure must
    // have the size of the worked seat's with a minus in front.
    losing.unitsWonLost = -1500;
    setSeat(run, 1, losing);
    const zb::results::SeatSummary s = summaryOf(run);
    EXPECT_EQ(s.grid.text(3, col::kUnits), "-150");
    EXPECT_EQ(s.grid.text(3, col::kWinRate), "-$15.00");
    EXPECT_EQ(s.grid.text(3, col::kDi), "-13.16");
    // SCORE is the square of DI, which can't be negative by itself, so the sign has to be carried
    // over from the win.
    EXPECT_EQ(s.grid.text(3, col::kScore), "-173.08");
    // N0 is 1,000,000 / SCORE and would come out negative for a losing seat, so a dash takes its
    // place.
    EXPECT_EQ(s.grid.text(3, col::kN0), "-");
    EXPECT_EQ(s.grid.text(3, col::kFactor), "-6.923");
    for (int c : {col::kWinRate, col::kUnits, col::kTba, col::kIba, col::kDi, col::kScore, col::kFactor}) {
        EXPECT_EQ(s.grid.cell(3, c).back, colours::kRed) << c;
        EXPECT_EQ(s.grid.cell(3, c).fore, colours::kYellow) << c;
    }
    // The hands in the run totals are added over the seats: 10,000 for each of the two.
    EXPECT_EQ(s.runTotals[1], "Hands: 20,000");
}

// Variations of the worked run, each with the cells it changes.
struct Variation {
    const char* name;
    std::function<void(HandMadeRun&)> change;
    std::vector<std::pair<int, std::string>> cells;  // (column, text) of row 2
};

TEST(SeatSummary, VariationsOfTheWorkedSeat) {
    // The cases trace back to the worked seat's figures. For the action case, 2,000,000 tenths are
    // 200,000 units, so 200,000 x $10 / 100 hours = $20,000 and TBA = 150 / 200,000 = 0.075%. In
    // the first case the share is (10,000 - 1,000) / 10,000 = 90.0%: it is measured against the
    // run's rounds, not against hands played plus skipped.
    const std::vector<Variation> cases = {
        {"a seat that sat out a tenth of the rounds shows its share",
         [](HandMadeRun& r) { r.single(step::kSeatHandsSkipped, 0) = 1000; },
         {{col::kSkip, "1,000"}, {col::kShare, "90.0%"}}},
        {"win rate and action per hour played double at half the rounds",
         [](HandMadeRun& r) {
             // Skipping 5,000 of 10,000 rounds leaves 50 hours of play, so the win rate is $1,500
             // / 50 = $30.00 and the action $100,000 / 50 = $2,000.00.
             r.single(step::kSeatHandsSkipped, 0) = 5000;
             // A value of -1 turns the option on; without it the hourly figures are spread over
             // all hours of the run.
             r.settings.PlayedRoundsWinRate = -1;
         },
         {{col::kWinRate, "$30.00"}, {col::kAction, "$2,000.00"}, {col::kShare, "50.0%"}}},
        {"a seat that sat out every round has no hourly rates of its own",
         [](HandMadeRun& r) {
             // No rounds played means no hours played, so the hourly figures have no divisor and
             // stay blank. The share still has one, the run's rounds, and shows 0.0%.
             r.single(step::kSeatHandsSkipped, 0) = 10000;
             r.settings.PlayedRoundsWinRate = -1;
         },
         {{col::kWinRate, ""}, {col::kAction, ""}, {col::kShare, "0.0%"}}},
        {"an action above $9,999 an hour is shown in whole dollars",
         [](HandMadeRun& r) { r.single(step::kSeatUnitsBet, 0) = 2'000'000; },
         {{col::kAction, "$20,000"}, {col::kTba, "0.075"}}},
        {"no units bet and no initial bets leave the advantages empty",
         [](HandMadeRun& r) {
             // The bets are the divisors of TBA and IBA, which is why those go blank. The action
             // has the bets on top and hours below, so it is a real $0.00.
             r.single(step::kSeatUnitsBet, 0) = 0;
             r.single(step::kSeatInitialBets, 0) = 0;
         },
         {{col::kTba, ""}, {col::kIba, ""}, {col::kAction, "$0.00"}}},
        {"no hours leave the dollars per hour and the performance empty",
         [](HandMadeRun& r) { r.single(step::kHoursPlayed) = 0; },
         {{col::kWinRate, ""},
          {col::kAction, ""},
          {col::kDi, ""},
          {col::kScore, ""},
          {col::kN0, ""},
          {col::kFactor, "-"},
          {col::kSdRound, "1.14"}}},
        {"no rounds for the variance: the standard error takes a mean square of 1",
         [](HandMadeRun& r) {
             // With the fallback the error is sqrt(10,000 x 1) x 100 / 10,000 = 1.000. The factor
             // is blank here, while the case without hours above expects a dash, so the two kinds
             // of missing DI must not be merged.
             r.single(step::kSeatRoundsPlayed, 0) = 0;
             r.dbl(step::kSeatSquaredResults, 0) = 0;
         },
         {{col::kStdErr, "1.000"}, {col::kSdRound, ""}, {col::kDi, ""}, {col::kFactor, ""}}},
        {"100 hands at a mean square of 1.3 read High",
         [](HandMadeRun& r) {
             // 43 + 48 + 9 = 100 hands give sqrt(100 x 1.3) x 100 / 100 = 11.40, which is shown as
             // a word instead of a number. The rounds and squares are untouched, so the mean
             // square is still 1.3.
             r.single(step::kSeatHandsWon, 0) = 43;
             r.single(step::kSeatHandsLost, 0) = 48;
             r.single(step::kSeatHandsTied, 0) = 9;
         },
         {{col::kPlayed, "100"}, {col::kStdErr, "High"}}},
        {"16 million hands at a mean square of 1 read .025",
         [](HandMadeRun& r) {
             r.single(step::kSeatHandsWon, 0) = 16'000'000;
             r.single(step::kSeatHandsLost, 0) = 0;
             r.single(step::kSeatHandsTied, 0) = 0;
             // Zero rounds bring in the mean square of 1 although the squares are still set. The
             // error is then sqrt(16,000,000) x 100 / 16,000,000 = 4,000 / 160,000 = 0.025.
             r.single(step::kSeatRoundsPlayed, 0) = 0;
         },
         {{col::kPlayed, "16,000,000"}, {col::kStdErr, "0.025"}}},
        {"deviations in dollars at $25 a unit",
         [](HandMadeRun& r) {
             r.settings.DollarDeviations = -1;
             // The unit sizes count seats from 1, unlike the steps, so index 1 belongs to seat 0
             // of the block. Each deviation is multiplied by 25, for example 11.4018 x 25 =
             // 285.04.
             r.sim.SeatUnitSize[1] = 25;
         },
         {{col::kSdRound, "$28.50"},
          {col::kSdHour, "$285.04"},
          {col::kSd100, "$285.04"},
          {col::kSdShoe, "$201.56"}}},
        {"the Game Factor from DI",
         [](HandMadeRun& r) { r.settings.GameFactorKind = 2; },
         {{col::kFactor, "0.526"}}},
        {"the Game Factor from the initial-bet advantage against a standard game of 3",
         [](HandMadeRun& r) {
             // Kind 1 divides the IBA by the standard game, 1.875 / 3 = 0.625. Kind 2 in the case
             // above divides DI by the default, 13.156 / 25 = 0.526.
             r.settings.GameFactorKind = 1;
             r.settings.StandardGame = 3;
         },
         {{col::kFactor, "0.625"}}},
        {"a Game Factor whose basis cell is empty shows -",
         [](HandMadeRun& r) {
             // Without initial bets the IBA cell is blank, so the factor has nothing to divide and
             // shows a dash.
             r.settings.GameFactorKind = 1;
             r.single(step::kSeatInitialBets, 0) = 0;
         },
         {{col::kFactor, "-"}}},
        {"a Game Factor basis that is none of the three shows -",
         [](HandMadeRun& r) { r.settings.GameFactorKind = 7; },
         {{col::kFactor, "-"}}},
        {"risk over the rounds played: the win per hour doubles at half the rounds",
         [](HandMadeRun& r) {
             // 5,000 rounds played of 10,000; the same squares over them.
             r.single(step::kSeatHandsSkipped, 0) = 5000;
             // Rounds skipped and rounds played are separate figures and must be changed together
             // to describe one seat. DI grows by sqrt(2), from 13.16 to 18.61, and SCORE therefore
             // doubles from 173.08 to 346.15.
             r.single(step::kSeatRoundsPlayed, 0) = 5000;
             r.settings.PlayedRoundsScore = -1;
         },
         // Q / N = 2.6; over the hours played the deviation per hour is
         // sqrt(13,000 / 50) = 16.12 and w = 3, so DI = 3 / 16.1245 x 100.
         {{col::kSdRound, "1.61"}, {col::kSdHour, "16.12"}, {col::kDi, "18.61"}, {col::kScore, "346.15"}}},
        {"without that option the same seat's deviation is over all hours",
         [](HandMadeRun& r) {
             // The data are those of the case before, with the option left off, so the difference
             // in the expected cells comes from the option alone.
             r.single(step::kSeatHandsSkipped, 0) = 5000;
             r.single(step::kSeatRoundsPlayed, 0) = 5000;
         },
         // sqrt(13,000 / (5,000 / 50)) = 11.40 per hour of the run; w = 1.5.
         {{col::kSdHour, "11.40"}, {col::kDi, "13.16"}}},
        {"a run of one round has no deviations",
         [](HandMadeRun& r) { r.single(step::kRoundsPlayed) = 1; },
         {{col::kSdRound, ""},
          {col::kSdHour, ""},
          {col::kSd100, ""},
          {col::kSdShoe, ""},
          {col::kDi, "13.16"}}},
        {"units won of eight digits stay a whole number",
         [](HandMadeRun& r) { r.single(step::kSeatUnitsWonLost, 0) = 123'456'780; },
         {{col::kUnits, "12,345,678"}}},
        {"a seat that broke even shows no units and no N0",
         [](HandMadeRun& r) { r.single(step::kSeatUnitsWonLost, 0) = 0; },
         {{col::kUnits, ""}, {col::kN0, ""}, {col::kDi, "0.00"}, {col::kTba, "0.000"}}},
    };
    for (const Variation& v : cases) {
        // The run is built anew inside the loop, so no case sees the changes of the one before it.
        HandMadeRun run = workedRun();
        v.change(run);
        const zb::results::SeatSummary s = summaryOf(run);
        for (const auto& [column, text] : v.cells)
            EXPECT_EQ(s.grid.text(2, column), text) << v.name << ", column " << column;
    }
}

TEST(SeatSummary, AllSeatsViewShowsOneRowWithoutRiskFigures) {
    HandMadeRun run = workedRun();
    run.sim.SimulatorType = 1;
    run.sim.PlayersChar = 3;
    // The second seat has figures too, yet the All row and the Hands total below expect 10,000 and
    // not 20,000: this view does not add the seats up here.
    setSeat(run, 1, workedSeat());
    run.window.allSeatsView = true;
    const zb::results::SeatSummary s = summaryOf(run);
    EXPECT_EQ(s.grid.text(2, 0), "All");
    EXPECT_EQ(s.grid.text(2, col::kPlayed), "10,000");
    // The loop relies on the risk columns being consecutive, from the deviation per round to the
    // factor.
    for (int c = col::kSdRound; c <= col::kFactor; ++c)
        EXPECT_EQ(s.grid.text(2, c), "") << c;
    // Column 0 is included this time: in this view even the labels of the unused rows are blank.
    for (int r = 3; r <= 8; ++r)
        for (int c = 0; c < 18; ++c)
            EXPECT_EQ(s.grid.text(r, c), "") << r << "," << c;
    EXPECT_EQ(s.runTotals[1], "Hands: 10,000");
}

TEST(SeatSummary, ExtraSeatOfAMultiHandPlayerHasNoRiskFigures) {
    HandMadeRun run = workedRun();
    run.sim.SimulatorType = 4;
    run.sim.PlayersChar = 2;
    // Both seats have the same figures, so the blanks in row 3 can come only from the extra-hand
    // mark set next.
    setSeat(run, 1, workedSeat());
    run.window.extraHandSeat[1] = true;
    const zb::results::SeatSummary s = summaryOf(run);
    EXPECT_EQ(s.grid.text(2, col::kDi), "13.16");
    EXPECT_EQ(s.grid.text(3, col::kPlayed), "10,000");
    for (int c = col::kSdRound; c <= col::kFactor; ++c)
        EXPECT_EQ(s.grid.text(3, c), "") << c;
}

TEST(SeatSummary, EmptyAndUntickedColumnsAreHidden) {
    HandMadeRun run = workedRun();
    // In this setting -1 hides a column. Action is chosen because it holds a figure, so emptiness
    // cannot be the reason it disappears.
    run.settings.ResultsColumns[static_cast<std::size_t>(col::kAction)] = -1;
    const zb::results::SeatSummary s = summaryOf(run);
    for (int c = 0; c < 18; ++c) {
        // Skip and % are hidden for being empty, as the seat skipped nothing. A hidden column
        // keeps its index and gets width 0, so column numbers stay valid.
        const bool hidden = c == col::kSkip || c == col::kShare || c == col::kAction;
        EXPECT_EQ(s.grid.colWidth(c), hidden ? 0 : zb::grid::GridDescription::kFitToContents) << c;
    }
}

// A long run's counts stay whole with thousands separators beyond a thousand
// million (they read "1.5E+9" and "1.028E+9" in exponent form).
TEST(SeatSummary, RunTotalsAreWholeCountsHoweverLarge) {
    HandMadeRun run;
    run.setRun(500'000'000, 0);
    EXPECT_EQ(summaryOf(run).runTotals[0], "Rounds: 500,000,000");
    // The counts are held in single precision, so the test uses values a float represents exactly:
    // 1.5e9 is a multiple of 128, the float spacing at that size, and 514,000,000 a multiple of
    // 32. An arbitrary count this large could be off in its last digits.
    run.setRun(1.5e9f, 0);
    run.single(step::kSeatHandsWon, 0) = 514'000'000;
    run.single(step::kSeatHandsLost, 0) = 514'000'000;
    const zb::results::SeatSummary s = summaryOf(run);
    EXPECT_EQ(s.runTotals[0], "Rounds: 1,500,000,000");
    EXPECT_EQ(s.runTotals[1], "Hands: 1,028,000,000");
    EXPECT_EQ(s.runTotals[3], "Hours: 15,000,000");
}

}  // namespace
