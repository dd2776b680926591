// Counts past 2^24 (16,777,216), beyond which a float keeps only some whole
// numbers: a two-seat run built to that state, every count a user reads
// exact, every count table's totals row the sum of the rows under it and the
// hands of a row its wins, losses and ties, in the window's tables and in the
// printed report.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <tuple>
#include <variant>
#include <vector>

#include "app/results/logic/results_report.h"
#include "common/format/number_format.h"
#include "results_fixture.h"

namespace large_counts_cases {

namespace step = zb::results::step;
using zb::grid::GridDescription;
using zbtest::HandMadeRun;

// One count row of a seat: hands dealt, won, tied and split; lost is what
// the run keeps, hands + splits - won - tied.
struct CountRow {
    int row;
    double hands, won, tied, splits;
    double lost() const { return hands + splits - won - tied; }
};

// Odd counts past 2^24, which no float holds, and a small row beside them.
const std::vector<CountRow> kSeatRows[2] = {
    {{39, 16'777'217, 8'000'001, 1'500'001, 300'001},
     {40, 20'000'001, 9'000'003, 1'700'001, 500'001},
     {41, 3, 1, 1, 0}},
    {{39, 16'777'219, 8'000'003, 1'500'003, 300'003},
     {40, 20'000'003, 9'000'001, 1'700'003, 500'003},
     {41, 5, 1, 3, 0}},
};

HandMadeRun largeRun() {
    HandMadeRun run;
    run.sim.PlayersChar = 2;
    run.sim.SimulatorType = 1;  // Multi-Tracking: a row for each seat
    run.single(step::kRoundsPlayed) = 36'777'221;
    run.single(step::kHoursPlayed) = 367'772.21f;
    run.dbl(step::kShoesDealt) = 500'001;
    for (int seat = 0; seat < 2; ++seat) {
        double won = 0, lost = 0, tied = 0, splits = 0;
        for (const CountRow& r : kSeatRows[seat]) {
            for (auto [hands, wonStep, lostStep, tiedStep, splitStep, row] :
                 {std::tuple{step::kTcHands, step::kTcHandsWon, step::kTcHandsLost, step::kTcHandsTied,
                             step::kTcSplits, r.row},
                  std::tuple{step::kRcHands, step::kRcHandsWon, step::kRcHandsLost, step::kRcHandsTied,
                             step::kRcSplits, r.row + 30}}) {
                run.single(hands, row, seat) = r.hands;
                run.single(wonStep, row, seat) = r.won;
                run.single(lostStep, row, seat) = r.lost();
                run.single(tiedStep, row, seat) = r.tied;
                run.single(splitStep, row, seat) = r.splits;
            }
            run.single(step::kTcUnitsBet, r.row, seat) = 10 * (r.hands + r.splits);
            run.single(step::kTcInitialBets, r.row, seat) = 5 * r.hands;
            won += r.won, lost += r.lost(), tied += r.tied, splits += r.splits;
        }
        // The seat's sums, as the harvest forms them from the rows.
        run.single(step::kSeatHandsWon, seat) = won;
        run.single(step::kSeatHandsLost, seat) = lost;
        run.single(step::kSeatHandsTied, seat) = tied;
        run.single(zb::step::SplitsByPlayer, seat) = splits;
        run.single(step::kSeatRoundsPlayed, seat) = 36'777'221;
        // Hand types: 52,630,937 split hands, 25,000,001 won and lost,
        // 2,630,935 tied.
        constexpr int kSplitGroup = 53;
        run.single(step::kBetGroupResults, 0, kSplitGroup, seat) = 52'630'937;
        run.single(step::kBetGroupResults, 1, kSplitGroup, seat) = 25'000'001;
        run.single(step::kBetGroupResults, 2, kSplitGroup, seat) = 25'000'001;
        run.single(step::kBetGroupResults, 3, kSplitGroup, seat) = 2'630'935;
        // 61,138,637 units bet on splits at true count 0.
        run.single(step::kTcSplitBet, 40, seat) = 61'138'637;
    }
    return run;
}

double shown(const std::string& text) {
    const auto value = zb::fmt::readShownNumber(text);
    EXPECT_TRUE(value.has_value()) << "\"" << text << "\"";
    return value.value_or(-1);
}

// In a won/lost count table (12 or 13) the totals row, row 2, is the sum of
// the rows under it and each row's total is its wins, losses and ties.
void expectRowsAddUp(const GridDescription& g, const std::string& what) {
    double sums[5] = {};
    for (int r = 3; r < g.rows(); ++r) {
        if (g.text(r, 4).empty()) continue;
        EXPECT_EQ(shown(g.text(r, 1)) + shown(g.text(r, 2)) + shown(g.text(r, 3)), shown(g.text(r, 4)))
            << what << " row " << r;
        for (int c = 1; c <= 4; ++c)
            sums[c] += shown(g.text(r, c));
    }
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(shown(g.text(2, c)), sums[c]) << what << " column " << c;
}

TEST(LargeCounts, CountTablesShowExactRowsThatAddUpToTheirTotals) {
    HandMadeRun run = largeRun();
    for (int seat = 0; seat < 2; ++seat) {
        run.window.curPlayer = seat;
        for (int table : {12, 13}) {
            const GridDescription g = run.draw(table).grid;
            const std::string what = "table " + std::to_string(table) + ", seat " + std::to_string(seat + 1);
            expectRowsAddUp(g, what);
            // Count 0: exactly the counts the run holds.
            const int row = table == 12 ? 43 : 73;
            const CountRow& r = kSeatRows[seat][1];
            EXPECT_EQ(shown(g.text(row, 1)), r.won) << what;
            EXPECT_EQ(shown(g.text(row, 2)), r.lost()) << what;
            EXPECT_EQ(shown(g.text(row, 4)), r.hands + r.splits) << what;
        }
        // Hand types: the splits' total is their wins, losses and ties.
        const GridDescription types = run.draw(1).grid;
        EXPECT_EQ(types.text(4, 1), "52,630,937");
        EXPECT_EQ(shown(types.text(4, 2)) - shown(types.text(4, 3)) + shown(types.text(4, 4)), 52'630'937);
        // The units bet on splits.
        EXPECT_EQ(run.draw(112).grid.text(42, 9), "61,138,637");
    }
    // The table totals of both seats ("All") add up too.
    run.window.allSeatsView = true;
    run.window.curPlayer = 0;
    expectRowsAddUp(run.draw(12).grid, "all seats");
}

TEST(LargeCounts, SummaryHandsAreWinsLossesAndTiesAndAllIsTheSeatsSum) {
    HandMadeRun run = largeRun();
    const auto seats = run.draw(0);
    ASSERT_TRUE(seats.summary);
    double seatHands = 0;
    for (int seat = 0; seat < 2; ++seat) {
        double hands = 0;
        for (const CountRow& r : kSeatRows[seat])
            hands += r.hands + r.splits;
        EXPECT_EQ(shown(seats.summary->text(seat + 2, 1)), hands) << seat;
        seatHands += hands;
    }
    EXPECT_EQ(seats.runTotals[0], "Rounds: 36,777,221");
    EXPECT_EQ(shown(seats.runTotals[1].substr(7)), seatHands);

    run.window.allSeatsView = true;
    const auto all = run.draw(0);
    ASSERT_TRUE(all.summary);
    EXPECT_EQ(all.summary->text(2, 0), "All");
    EXPECT_EQ(shown(all.summary->text(2, 1)), seatHands);
    EXPECT_EQ(all.runTotals[1], seats.runTotals[1]);

    // Printed: the summary's hands and the Totals line say the same.
    std::array<std::string, 241> titles{};
    titles[0] = "Summary";
    zb::report::ReportDocument doc{"results report"};
    doc.setUpPage();
    zb::results::ResultsReportInputs in;
    in.tableTitles = titles;
    in.summary = &*seats.summary;
    const GridDescription strategies(8, 3);
    in.strategies = &strategies;
    in.runTotals = seats.runTotals;
    zb::results::PrintResultsReport(doc, in);
    doc.end();
    std::vector<const zb::report::TableItem*> tables;
    for (const auto& item : doc.items())
        if (const auto* t = std::get_if<zb::report::TableItem>(&item)) tables.push_back(t);
    ASSERT_EQ(tables.size(), 4u);
    double printedHands = 0;
    for (int seat = 0; seat < 2; ++seat)
        printedHands += shown(tables[0]->table.cell(seat + 3, 2).text);
    EXPECT_EQ(printedHands, seatHands);
    EXPECT_EQ(tables[3]->table.cell(2, 1).text, seats.runTotals[1]);
}

TEST(LargeCounts, APrintedCountTableAddsUpAsTheWindowDoes) {
    HandMadeRun run = largeRun();
    const GridDescription g = run.draw(12).grid;
    const zb::report::ReportTable t = zb::results::printedGridTable(g, 12, false);
    // Printed row 2 is the column headers, row 3 the totals, then the counts
    // that hold figures.
    ASSERT_EQ(t.cell(3, 1).text, "TOT");
    for (int c = 2; c <= 5; ++c) {
        double sum = 0;
        for (int r = 4; r <= t.rows(); ++r)
            sum += shown(t.cell(r, c).text);
        EXPECT_EQ(shown(t.cell(3, c).text), sum) << c;
    }
}

}  // namespace large_counts_cases
