// "All" at a table whose three seats bet $10, $25 and $5 a unit: the table's
// money is the seats' own money added, each seat's in its own unit, and its
// advantages are the money won over the money bet; the same figures in the
// window's summary, in the totals row of the true-count table, in the printed
// report and in the HTML export that are made from them.
//
// The run, worked by hand (100 rounds an hour, 1,000 rounds: 10 hours):
//   seat  unit  bet (units)  won (units)  initial bets (units)  action $/h  win $/h
//   1     $10   1,000        -20          900                   1,000.00    -20.00
//   2     $25     400        +10          360                   1,000.00    +25.00
//   3      $5   2,000        -50         1,800                  1,000.00    -25.00
//   All: action $3,000.00 an hour, win -$20.00 an hour; won -$200 over $30,000
//   bet is -0.667 %, over $27,000 of initial bets -0.741 %; in seat 1's $10
//   units the table won -20 units.
// Summed as units at seat 1's $10 the table would read $3,400.00, -$60.00,
// -1.765 % and -1.875 %.
#include <gtest/gtest.h>

#include <string>

#include "app/results/logic/html_report.h"
#include "app/results/logic/results_report.h"
#include "app/results/logic/seat_summary_table.h"
#include "common/report/report_document.h"
#include "results_fixture.h"

namespace all_seats_money_cases {
namespace {

namespace step = zb::results::step;
namespace col = zb::results::summary_column;
using zb::grid::GridDescription;
using zbtest::HandMadeRun;

struct SeatFigures {
    std::int16_t unit;
    double unitsBet, unitsWon, initialUnits;
};
constexpr SeatFigures kSeats[] = {{10, 1000, -20, 900}, {25, 400, 10, 360}, {5, 2000, -50, 1800}};

HandMadeRun threeSeatsOfDifferentUnits() {
    HandMadeRun run;
    run.sim.SimulatorType = 1;
    run.sim.PlayersChar = 3;
    run.setRun(1000, 10);
    for (int s = 0; s < 3; ++s) {
        const SeatFigures& seat = kSeats[s];
        run.sim.SeatUnitSize[static_cast<std::size_t>(s + 1)] = seat.unit;
        run.single(step::kSeatHandsWon, s) = 450;
        run.single(step::kSeatHandsLost, s) = 500;
        run.single(step::kSeatHandsTied, s) = 50;
        run.single(step::kSeatRoundsPlayed, s) = 1000;
        run.single(step::kSeatUnitsBet, s) = seat.unitsBet * 10;  // tenths
        run.single(step::kSeatUnitsWonLost, s) = seat.unitsWon * 10;
        run.single(step::kSeatInitialBets, s) = seat.initialUnits * 10;
        run.dbl(step::kSeatSquaredResults, s) = 130'000;
        // The whole run at true count 0.
        run.single(step::kTcHands, 40, s) = 1000;
        run.single(step::kTcHandsWon, 40, s) = 450;
        run.single(step::kTcHandsLost, 40, s) = 500;
        run.single(step::kTcHandsTied, 40, s) = 50;
        run.single(step::kTcUnitsBet, 40, s) = seat.unitsBet * 10;
        run.single(step::kTcUnitsWonLost, 40, s) = seat.unitsWon * 10;
        run.single(step::kTcInitialBets, 40, s) = seat.initialUnits * 5;  // fifths
        run.single(step::kTcVarianceRounds, 40, s) = 1000;
        run.dbl(step::kTcVarianceSums, 40, s) = 130'000;
    }
    return run;
}

TEST(AllSeatsMoney, EachSeatsCellsAreItsOwnDollars) {
    HandMadeRun run = threeSeatsOfDifferentUnits();
    const auto view = run.draw(0);
    ASSERT_TRUE(view.summary);
    const GridDescription& s = *view.summary;
    const char* rates[3][2] = {{"$1,000.00", "-$20.00"}, {"$1,000.00", "$25.00"}, {"$1,000.00", "-$25.00"}};
    for (int seat = 0; seat < 3; ++seat) {
        EXPECT_EQ(s.text(seat + 2, col::kAction), rates[seat][0]) << "seat " << seat + 1;
        EXPECT_EQ(s.text(seat + 2, col::kWinRate), rates[seat][1]) << "seat " << seat + 1;
    }
}

TEST(AllSeatsMoney, AllIsTheSeatsDollarsAddedInTheSummaryAndTheCountTable) {
    HandMadeRun run = threeSeatsOfDifferentUnits();
    run.window.allSeatsView = true;
    const auto view = run.draw(0);
    ASSERT_TRUE(view.summary);
    const GridDescription& s = *view.summary;
    EXPECT_EQ(s.text(2, col::kSeat), "All");
    EXPECT_EQ(s.text(2, col::kAction), "$3,000.00");
    EXPECT_EQ(s.text(2, col::kWinRate), "-$20.00");
    EXPECT_EQ(s.text(2, col::kTba), "-0.667");
    EXPECT_EQ(s.text(2, col::kIba), "-0.741");
    EXPECT_EQ(s.text(2, col::kUnits), "-20") << "seat 1's units";
    const std::string tip = zb::results::seatOneUnitsTip(10);
    EXPECT_NE(tip.find("$10"), std::string::npos);
    EXPECT_EQ(s.cell(2, col::kUnits).tip, tip);
    EXPECT_EQ(s.cell(2, col::kAction).tip, "") << "dollars need no word";

    const GridDescription g = run.draw(12).grid;
    ASSERT_EQ(g.text(2, 0), "TOT");
    ASSERT_EQ(g.text(1, 6), "Action");
    EXPECT_EQ(g.text(2, 6), "$3,000.00");
    EXPECT_EQ(g.text(2, 7), "-$20.00");
    EXPECT_EQ(g.text(2, 8), "-0.667%");
    EXPECT_EQ(g.text(2, 9), "-0.741%");
    EXPECT_EQ(g.cell(2, 5).tip, tip) << "the table's units";
}

TEST(AllSeatsMoney, SeatsOfOneUnitNeedNoWordOnTheirUnits) {
    HandMadeRun run = threeSeatsOfDifferentUnits();
    for (int s = 1; s <= 3; ++s)
        run.sim.SeatUnitSize[static_cast<std::size_t>(s)] = 10;
    run.window.allSeatsView = true;
    const auto view = run.draw(0);
    ASSERT_TRUE(view.summary);
    EXPECT_EQ(view.summary->text(2, col::kAction), "$3,400.00") << "3,400 units at $10";
    EXPECT_EQ(view.summary->cell(2, col::kUnits).tip, "");
}

TEST(AllSeatsMoney, ThePrintedReportAndTheExportCarryTheSameFigures) {
    HandMadeRun run = threeSeatsOfDifferentUnits();
    run.window.allSeatsView = true;
    const auto view = run.draw(0);
    ASSERT_TRUE(view.summary);
    const GridDescription strategies{8, 3};
    std::vector<std::string> titles(241);
    titles[0] = "Summary";

    zb::results::ResultsReportInputs in;
    in.tableTitles = titles;
    in.setupName = "Three Units";
    in.dateText = "Monday, 1 June 2026, 10:00:00";
    in.summary = &*view.summary;
    in.table = &view.grid;
    in.strategies = &strategies;
    in.seats.totalsMarked = true;
    in.currentTable = 0;
    in.shownTable = 0;
    zb::report::ReportDocument doc{"results report"};
    doc.setUpPage();
    zb::results::PrintResultsReport(doc, in);
    doc.end();
    std::string printed;
    for (const auto& item : doc.items())
        if (const auto* t = std::get_if<zb::report::TableItem>(&item))
            for (int r = 1; r <= t->table.rows(); ++r)
                for (int c = 1; c <= t->table.cols(); ++c)
                    printed += t->table.cell(r, c).text + "|";
    EXPECT_NE(printed.find("|$3,000.00|-$20.00|-20|"), std::string::npos) << printed;
    EXPECT_NE(printed.find("|-0.667|-0.741|"), std::string::npos) << printed;

    zb::results::HtmlTableInputs html;
    html.table = 0;
    html.title = "Summary";
    html.summary = &*view.summary;
    html.strategies = &strategies;
    const std::string exported = zb::results::htmlTablePiece(html, {});
    EXPECT_NE(exported.find(">$3,000.00<"), std::string::npos) << exported;
    EXPECT_NE(exported.find(">-$20.00<"), std::string::npos) << exported;
    EXPECT_NE(exported.find(">-0.667<"), std::string::npos) << exported;
}

}  // namespace
}  // namespace all_seats_money_cases
