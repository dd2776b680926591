// The extended bet report: its rows by deck count and depth mark, its
// columns, the batches it declines, a row worked by hand, the automatic
// minimum bet, large money bets, and agreement with the summary's cell
// calculation where the two must agree.
#include "app/quillam/viewer/extended_bet_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace zb::quillam {
namespace extended_report_cases {

using summary::CountWindow;

// A window of two played counts, the same at every depth: slot 0 (4,000
// rounds losing 1% of a unit, mean square 1.2) and slot 5 (1,000 rounds
// winning 2%, mean square 1.3).
CountWindow twoCounts(int firstSlot, int lastSlot) {
    CountWindow w;
    w.firstSlot = firstSlot;
    w.lastSlot = lastSlot;
    w.rounds[0] = 4000;
    w.results[0] = 10 * -0.01 * 4000;
    w.secondMoment[0] = 1.2 * 4000;
    w.rounds[5] = 1000;
    w.results[5] = 10 * 0.02 * 1000;
    w.secondMoment[5] = 1.3 * 1000;
    w.slotRounds = 5000;
    w.roundsSeen = 5000;
    w.playedShare = 1;
    w.empty = false;
    return w;
}

// Minimum bet 10, ten a unit everywhere but eight units at count row 7
// (slot 5), a bankroll of 10,000, 100 rounds an hour.
ExtendedReportInput plainInput() {
    ExtendedReportInput in;
    in.window = [](int first, int last, int, bool) { return twoCounts(first, std::min(last, 13)); };
    in.lastSlot = 13;
    in.rampTop = 15;
    for (int i = 2; i <= 15; ++i)
        in.viewerBets[static_cast<std::size_t>(i)] = 10;
    in.viewerBets[7] = 80;
    for (int j = 0; j < 19; ++j)
        in.countLabels.push_back("c" + std::to_string(j));
    return in;
}

TEST(ExtendedBetReport, RowsRunFromTheFirstToTheLastCardCount) {
    struct Case {
        const char* decks;
        int mark;
        bool rounds;
        const char* firstLabel;
        const char* lastLabel;
        std::size_t dataRows;
    };
    const Case cases[] = {
        {"Single", 0, false, "13", "26", 14},   {"Single", 0, true, "9", "1", 9},
        {"Double", 0, false, "26", "52", 27},   {"Four", 0, false, "26", "78", 53},
        {"Six", 77, false, "26", "104", 79},    {"Six", 78, false, "26", "130", 105},
        {"Six", 77, true, "79", "1", 79},       {"Eight", 0, false, "52", "130", 79},
        {"Eight", 78, false, "52", "156", 105},
    };
    for (const Case& c : cases) {
        ExtendedReportInput in = plainInput();
        in.decks = c.decks;
        in.batchDepthMark = c.mark;
        in.rounds = c.rounds;
        std::vector<int> depths;
        in.window = [&depths](int first, int last, int p, bool) {
            depths.push_back(p);
            return twoCounts(first, std::min(last, 13));
        };
        const ExtendedReport r = DoGOPx(in);
        ASSERT_EQ(r.table.size(), c.dataRows + 1) << c.decks << " " << c.mark;
        EXPECT_EQ(r.table[1][0], c.firstLabel) << c.decks;
        EXPECT_EQ(r.table.back()[0], c.lastLabel) << c.decks;
        EXPECT_EQ(r.table[0][0], c.rounds ? "Rnds" : "Crds");
        // The deepest slot first, slot 0 last, once each.
        ASSERT_EQ(depths.size(), c.dataRows);
        EXPECT_EQ(depths.front(), static_cast<int>(c.dataRows) - 1);
        EXPECT_EQ(depths.back(), 0);
    }
}

TEST(ExtendedBetReport, CountColumnsFollowTheCountGrid) {
    for (int gridRows : {21, 16, 20}) {
        ExtendedReportInput in = plainInput();
        in.countGridRows = gridRows;
        const ExtendedReport r = DoGOPx(in);
        const int n = gridRows == 21 ? 19 : 14;
        const auto& head = r.table[0];
        ASSERT_EQ(head.size(), static_cast<std::size_t>(n + 5)) << gridRows;
        EXPECT_EQ(head[1], "c0");
        EXPECT_EQ(head[static_cast<std::size_t>(n)], "c" + std::to_string(n - 1));
        EXPECT_EQ(head[static_cast<std::size_t>(n + 1)], "Risk");
        EXPECT_EQ(head[static_cast<std::size_t>(n + 2)], "W/R");
        EXPECT_EQ(head[static_cast<std::size_t>(n + 3)], "DI");
        EXPECT_EQ(head[static_cast<std::size_t>(n + 4)], "Score");
        for (const auto& row : r.table)
            EXPECT_EQ(row.size(), head.size());
    }
}

TEST(ExtendedBetReport, BatchesWithoutTheGameGiveTheHeadingOnly) {
    struct Case {
        const char* decks;
        int rulePosition;
        int skippedPair;  // -1 none
        bool deckIncluded;
        bool rows;
    };
    const Case cases[] = {
        {"Six", 8, 4, true, false},      // "H17" against pair 4
        {"Six", 9, 4, true, false},      // "H17 RSA" against pair 4
        {"Six", 7, 4, true, true},       // pair 3 played
        {"Six", 0, -1, false, false},    // six decks not in the batch
        {"Double", 8, -1, true, false},  // "H17" with more than one deck
        {"Six", 9, -1, true, true},      // "H17 RSA" is not "H17"
        {"Single", 8, -1, true, true},   // "H17" on one deck
        {"Seven", 0, -1, true, false},   // no such deck text
    };
    for (const Case& c : cases) {
        ExtendedReportInput in = plainInput();
        in.decks = c.decks;
        in.ruleListPosition = c.rulePosition;
        if (c.skippedPair >= 0) in.pairSkipped[static_cast<std::size_t>(c.skippedPair)] = true;
        in.deckIncluded = c.deckIncluded;
        const ExtendedReport r = DoGOPx(in);
        EXPECT_EQ(r.table.size() > 1, c.rows) << c.decks << " " << c.rulePosition;
        EXPECT_EQ(r.table[0][15], "Risk");
    }
}

// The two-count window worked by hand. The ramp iteration starts slot 0 at
// one unit and slot 5 at 16; its first pass wins (-400 + 16 x 200) x 10 /
// 5,000 = 5.6 per hundred rounds on a variance of 4,800 + 256 x 1,300 =
// 337,600, a bankroll of 100 x 67.52 / 5.6 = 1,205.7 units per unit, which
// asks 0.02 / 1.3 x 1,205.7 = 18.5 units at slot 5: held to the top of 8.
// The next pass (win 2.4, 733 units) asks 11.3: still 8. Shown: 10 and 80.
// Win per hour 1,200 x 10 x 100 / 100 / 5,000 = 2.40; deviation
// sqrt(100 x 88,000 / 5,000) = 41.952; DI 2.4 / 41.952 x 100 = 5.72; Score
// 32.73; risk ((1 - x) / (1 + x)) ^ (1,000 / 41.952), x = 2.4 / 41.952:
// 6.52%.
TEST(ExtendedBetReport, ARowWorkedByHand) {
    ExtendedReportInput in = plainInput();
    in.decks = "Single";
    const ExtendedReport r = DoGOPx(in);
    ASSERT_EQ(r.table.size(), 15u);
    const auto& row = r.table.back();
    EXPECT_EQ(row[0], "26");
    EXPECT_EQ(row[1], "10");  // slot 0
    EXPECT_EQ(row[6], "80");  // slot 5
    EXPECT_EQ(row[2], "");    // no rounds: no bet
    EXPECT_EQ(row[15], "6.5%");
    EXPECT_EQ(row[16], "2.40");
    EXPECT_EQ(row[17], "5.72");
    EXPECT_EQ(row[18], "32.73");
    EXPECT_NEAR(r.last.di, 5.7208, 1e-3);
    EXPECT_NEAR(r.last.risk, 0.0652, 1e-4);
    EXPECT_EQ(r.last.betMoney[7], 80);
    EXPECT_EQ(r.last.optimalUnits[4], -1);  // slot 2 had no rounds
    EXPECT_DOUBLE_EQ(r.minimumBet, 10);     // set by hand: unchanged
}

// Unless set by hand, each row's minimum bet is the bankroll over the
// bankroll per unit of the shown bets: 10,000 / (100 x 17.6 / 2.4) =
// 13.6, 14 on a chip of 1; the row is then calculated on 14 (the same
// units, so the same win, and a risk on 10,000 / 14 units: 14.2%).
TEST(ExtendedBetReport, TheBankrollSetsTheMinimumBet) {
    ExtendedReportInput in = plainInput();
    in.decks = "Single";
    in.manualMinimumBet = false;
    const ExtendedReport r = DoGOPx(in);
    EXPECT_DOUBLE_EQ(r.minimumBet, 14);
    const auto& row = r.table.back();
    EXPECT_EQ(row[1], "14");
    EXPECT_EQ(row[6], "112");
    EXPECT_EQ(row[16], "2.40");
    EXPECT_EQ(row[15], "14.2%");
    // A chip of 5 rounds 13.6 to 15.
    in.chip = 5;
    EXPECT_DOUBLE_EQ(DoGOPx(in).minimumBet, 15);
}

TEST(ExtendedBetReport, LargeMoneyBetsAreKept) {
    ExtendedReportInput in = plainInput();
    in.decks = "Single";
    in.minimumBet = 5000;
    in.bankroll = 50'000'000;
    for (int i = 2; i <= 15; ++i)
        in.viewerBets[static_cast<std::size_t>(i)] = 5000;
    in.viewerBets[7] = 40000;
    const ExtendedReport r = DoGOPx(in);
    EXPECT_EQ(r.table.back()[6], "40000");
    EXPECT_EQ(r.last.betMoney[7], 40000);
}

// With 100 rounds an hour, no back-counting, one hand and counts within the
// summary's ramp, a row is the summary's cell for the same window.
TEST(ExtendedBetReport, AgreesWithTheSummaryCell) {
    struct Case {
        double bankroll;
        double minimumBet;
        double chip;
    };
    const Case cases[] = {{10000, 10, 1}, {2000, 5, 1}, {50000, 25, 5}};
    for (const Case& c : cases) {
        ExtendedReportInput in = plainInput();
        in.decks = "Single";
        in.bankroll = c.bankroll;
        in.minimumBet = c.minimumBet;
        in.chip = c.chip;
        in.window = [](int first, int last, int, bool) {
            CountWindow w = twoCounts(first, std::min(last, 13));
            w.rounds[3] = 2000;
            w.results[3] = 10 * 0.004 * 2000;
            w.secondMoment[3] = 1.25 * 2000;
            w.slotRounds = w.roundsSeen = 7000;
            return w;
        };
        for (int i = 2; i <= 15; ++i)
            in.viewerBets[static_cast<std::size_t>(i)] = static_cast<std::int64_t>(c.minimumBet);
        in.viewerBets[5] = static_cast<std::int64_t>(3 * c.minimumBet);
        in.viewerBets[7] = static_cast<std::int64_t>(12 * c.minimumBet);
        const ExtendedReport r = DoGOPx(in);

        std::array<int, summary::kCountRows> ramp{};
        for (int i = 2; i <= 15; ++i)
            ramp[static_cast<std::size_t>(i)] = 1;
        ramp[5] = 3;
        ramp[7] = 12;
        summary::CellSettings s;
        s.minimumBet = c.minimumBet;
        s.chip = c.chip;
        s.bankroll = c.bankroll;
        s.bankrollAmount = c.bankroll;
        const CountWindow w = in.window(0, 13, 0, false);
        const summary::CellFigures f = summary::calculateCell(w, ramp, 15, s);
        for (int i : {2, 5, 7})
            EXPECT_EQ(r.last.betMoney[static_cast<std::size_t>(i)], f.betMoney[static_cast<std::size_t>(i)])
                << c.bankroll << " row " << i;
        EXPECT_NEAR(r.last.di, f.optimalDI, 1e-9) << c.bankroll;
        EXPECT_NEAR(r.last.risk, std::min(1.0, f.optimalRisk), 1e-9) << c.bankroll;
        EXPECT_NEAR(r.last.winHour, summary::cellValue(summary::SummaryKind::OptimalWinRate, w, f, s), 1e-9);
    }
}

TEST(ExtendedBetReport, BackCountingEntersAtTheSpinnersCount) {
    ExtendedReportInput in = plainInput();
    in.decks = "Single";
    in.backCounting = true;
    in.backCountEntry = 2;  // slot 3 with the batch's lowest count -1
    int seenFirst = -1;
    in.window = [&seenFirst](int first, int last, int, bool backCounting) {
        seenFirst = first;
        EXPECT_TRUE(backCounting);
        return twoCounts(first, std::min(last, 13));
    };
    const ExtendedReport r = DoGOPx(in);
    EXPECT_EQ(seenFirst, 3);
    // Slot 0 is not played: no bet in its column.
    EXPECT_EQ(r.table.back()[1], "");
    EXPECT_EQ(r.table.back()[6], "80");
}

}  // namespace extended_report_cases
}  // namespace zb::quillam
