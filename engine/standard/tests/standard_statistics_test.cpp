// The round statistics the table books: drawdown classes, hours, hand
// streaks, the action of a round, the hand types and the dealer's totals of
// the extended statistics, a round outside the statistics slice, and the
// indexes "Insurance Counts" moves the round to. Figures worked out by hand.
#include <gtest/gtest.h>

#include <initializer_list>
#include <iterator>
#include <vector>

#include "engine/play/round_statistics.h"
#include "engine/standard/tests/support/table_support.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

using zbtab::cellOf;
using zbtab::kAlways;

// A drop of D tenths from the peak, then back to it: classed by its depth.
TEST(StandardStatistics, DrawdownClasses) {
    struct Case {
        int drop, cls;
    };
    const Case cases[] = {{500, 0}, {501, 1}, {1000, 1}, {1001, 2}, {10000, 7}, {10001, 8}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.drop);
        auto z = zbtab::makeTable();
        zbg::bookDrawdown(*z, 0, -c.drop);
        zbg::bookDrawdown(*z, 0, c.drop);
        for (int k = 0; k <= 8; ++k) EXPECT_EQ(z->stats.zxplymdeutab_[k], k == c.cls ? 1 : 0) << k;
    }
}

// Drawdowns of a run of rounds: a push at the peak ends nothing, and a drop
// back to the peak is classed once.
TEST(StandardStatistics, DrawdownsOfARun) {
    auto z = zbtab::makeTable();
    for (const int money : {0, -700, 0, 700, 0, 0, -200, 200, 300, -100, 0, 100})
        zbg::bookDrawdown(*z, 0, money);
    EXPECT_EQ(z->stats.zxplymdeutab_[0], 2);  // 200 and 100
    EXPECT_EQ(z->stats.zxplymdeutab_[1], 1);  // 700
    EXPECT_EQ(z->play.DrawHigh[0], 300);
    EXPECT_EQ(z->play.DrawLow[0], 300);
}

// Streaks longer than 21 end in the cells of 21, and the next streak starts
// afresh after them; a push inside a streak changes nothing.
TEST(StandardStatistics, LongStreaksEndInTheCellsOf21) {
    struct Run {
        int result, hands;
    };
    struct Case {
        const char* name;
        std::vector<Run> runs;
        std::vector<int> cells;  // the cells booked once each
    };
    const Case cases[] = {
        {"21 wins, a loss", {{10, 21}, {-10, 1}}, {20}},
        {"30 wins, a push, two losses, a win", {{10, 30}, {0, 1}, {-10, 2}, {10, 1}}, {20, 22}},
        {"a loss, 30 wins, a loss", {{-10, 1}, {10, 30}, {-10, 1}}, {21, 20}},
        {"25 losses, a win", {{-10, 25}, {10, 1}}, {41}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        for (const Run& run : c.runs)
            for (int k = 0; k < run.hands; ++k) zbg::bookHandStreak(*z, 0, run.result);
        std::vector<int> expected(42, 0);
        for (const int cell : c.cells) ++expected[cell];
        for (int k = 0; k < 42; ++k) EXPECT_EQ(z->stats.zxstreakhnds_[k], expected[k]) << k;
    }
}

// Rounds of known results played one after another from a stacked shoe.
struct Played {
    std::vector<int> cards;
};
const Played kNatural{{1, 9, 10, 7}};          // +15
const Played kWin{{10, 10, 10, 8}};            // +10
const Played kLoss{{10, 10, 8, 10}};           // -10
const Played kPush{{10, 10, 7, 7}};            // 0
const Played kSurrender{{10, 10, 6, 7}};       // -5 with the cell poked

void playAll(zbg::ZbG& g, std::initializer_list<Played> rounds) {
    int p = 1;
    for (const auto& r : rounds) {
        for (const int v : r.cards) g.setup.ShoeValues[p++] = static_cast<int16_t>(v);
    }
    g.run.NextCard = 1;
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        g.standard.RoundStartPos = g.run.NextCard;
        zbtab::playRound<zbtab::GeneralMass>(g);
    }
}

TEST(StandardStatistics, HoursOfTwoRounds) {
    struct Case {
        const char* name;
        std::initializer_list<Played> rounds;
        int cell;
    };
    const Case cases[] = {
        // +15 and +10 tenths: 3 + 2 = 5 half units, 5 \ 2 = 2: cell 3.
        {"won by 5 half units", {kNatural, kWin}, 3},
        // -5 and 0: -1 half unit: cell 211.
        {"lost by one half unit", {kSurrender, kPush}, 211},
        // -10 and -10: -4 half units, -2: cell 213.
        {"lost by 4 half units", {kLoss, kLoss}, 213},
        {"level", {kWin, kLoss}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto z = zbtab::makeTable();
        z->run.HourRounds = 2;
        z->run.SurrenderMinimum = 11;
        z->run.SurrenderCells[cellOf(10, 16)] = kAlways;
        playAll(*z, c.rounds);
        EXPECT_EQ(z->stats.zxstreakunhr_[c.cell], 1);
        EXPECT_EQ(z->play.HourResult[0], 0);
    }
}

TEST(StandardStatistics, HandStreaks) {
    {
        auto z = zbtab::makeTable();
        playAll(*z, {kWin, kWin, kLoss});
        // A winning streak of two ended.
        EXPECT_EQ(z->stats.zxstreakhnds_[1], 1);
        EXPECT_EQ(z->play.HandStreak[0], -1);
    }
    {
        auto z = zbtab::makeTable();
        playAll(*z, {kLoss, kPush, kLoss, kWin});
        // A losing streak of two ended; the push changed nothing.
        EXPECT_EQ(z->stats.zxstreakhnds_[22], 1);
        EXPECT_EQ(z->play.HandStreak[0], 1);
    }
}

// Bet 2, 8,8 v A insured, split; the first hand 8,3 doubles (poked) to 21,
// the second 8,10 stands on 18; the dealer's A,9 is 20. The action is
// 2 x 2 x (1 + 1 + 1) + 2 = 14 half units; the hands +20 and -10, the
// insurance -5: +5 tenths of the bet, money 10.
TEST(StandardStatistics, ActionOfASplitDoubledInsuredRound) {
    auto z = zbtab::makeTable();
    auto& g = *z;
    g.setup.SimSetup.InsuranceChar = 1;
    for (int& cell : g.run.InsuranceCells) cell = 0;
    g.run.HardDoubleCells[cellOf(1, 11)] = kAlways;
    zbtab::stack(g, {8, 1, 8, 9, 3, 10, 10});
    const auto out = zbtab::playRound<zbtab::GeneralMass>(g, zbtab::seatedInput(2));
    EXPECT_EQ(out.result, 5);
    EXPECT_EQ(out.money, 10);
    EXPECT_EQ(g.stats.zxsttccnttub_[40], 14);
    EXPECT_EQ(g.stats.zxsttccnttubI_[40], 2);
    EXPECT_EQ(g.stats.zxsttccnttwl_[40], 10);
    EXPECT_EQ(g.stats.zxsttccntSPLwl_[40], 10);
    EXPECT_EQ(g.stats.zxsttccntsplub_[40], 6);
    EXPECT_EQ(g.stats.zxsttccntDDwl_[40], 40);
    EXPECT_EQ(g.stats.zxsttccntDDub_[40], 2);
    EXPECT_EQ(g.stats.zxsttccntINSwl_[40], -2);
    // Won and pushed by hand: the first hand with the insurance (+15) won,
    // the second lost.
    EXPECT_EQ(g.stats.zxsttccnthdw_[40], 1);
    EXPECT_EQ(g.stats.zxsttccnthdt_[40], 0);
    // By bet size (bet 2: row 1), by depth (0) and by running count (70).
    EXPECT_EQ(g.stats.zxply1tableu1_[1], 2);
    EXPECT_EQ(g.stats.zxply1tableu5_[1], 14);
    EXPECT_EQ(g.stats.zxply1tableu6_[1], 10);
    EXPECT_EQ(g.stats.zxstatbethnd_[0], 14);
    EXPECT_EQ(g.stats.zxstatspldep_[0], 1);
    EXPECT_EQ(g.stats.zxstrccnttub_[70], 14);
    EXPECT_EQ(g.stats.zxstrccntINSwl_[70], -10);
    // The pair of 8s against an ace: 1 + 10 x 17 - 1.
    EXPECT_EQ(g.stats.zxspvdocctab_[170], 1);
    EXPECT_EQ(g.stats.zxwnbyhandsp_[170], 1);
    EXPECT_EQ(g.stats.zxtotunbetsp_[170], 14);
    EXPECT_EQ(g.stats.zxply1tabdpu_[170], 10);
    EXPECT_EQ(g.stats.zxply1tabdpuI_[170], 4);
    // The dealer's soft 20 against... its ace: 1 + 10 x 20 - 1.
    EXPECT_EQ(g.stats.zzxDealerTotals_[200], 1);
}

TEST(StandardStatistics, HandTypesOfHardAndSoftStarts) {
    {
        // 10,6 v T: hard 16, 10 + 160 - 21.
        auto z = zbtab::makeTable();
        zbtab::stack(*z, {10, 10, 6, 8, 10});
        zbtab::playRound<zbtab::GeneralMass>(*z);
        EXPECT_EQ(z->stats.zxhtvdocctab_[149], 1);
        EXPECT_EQ(z->stats.zxply1tablup_[149], -10);
        EXPECT_EQ(z->stats.zxply1tablupI_[149], 2);
    }
    {
        // A,7 v 4: soft, the other card 7: 4 + 10 x 6 - 1. Doubles, 20 v 19.
        auto z = zbtab::makeTable();
        zbtab::stack(*z, {1, 4, 7, 10, 2, 5});
        zbtab::playRound<zbtab::GeneralMass>(*z);
        EXPECT_EQ(z->stats.zxspvdocctab_[63], 1);
        EXPECT_EQ(z->stats.zxwnbyhandsp_[63], 1);
        EXPECT_EQ(z->stats.zxply1tableu1_[54], 1);
        EXPECT_EQ(z->stats.zxply1tableu6_[54], 20);
        // The dealer's 19 against a 4: 4 + 190 - 1.
        EXPECT_EQ(z->stats.zzxDealerTotals_[193], 1);
    }
}

// A round outside the statistics slice: settled as usual, booked at TI 80
// and RI 140, no hand type and no dealer total.
TEST(StandardStatistics, RoundOutsideTheSlice) {
    auto z = zbtab::makeTable();
    zbtab::stack(*z, {10, 10, 10, 8});
    auto in = zbtab::seatedInput();
    in.ti = 80;
    in.ri = 140;
    in.di = 79;
    in.bi = 50;
    in.outsideFilter = true;
    const auto out = zbtab::playRound<zbtab::GeneralMass>(*z, in);
    EXPECT_EQ(out.money, 10);
    EXPECT_EQ(z->stats.zxsttccnttwl_[80], 10);
    EXPECT_EQ(z->stats.zxsttccntocc_[80], 1);
    EXPECT_EQ(z->stats.zxstrccnttwl_[140], 10);
    EXPECT_EQ(z->stats.zxstatuwlhnd_[79], 10);
    EXPECT_EQ(z->stats.zxply1tableu6_[50], 10);
    int types = 0, dealer = 0;
    for (int i = 0; i < 1400; ++i) types += z->stats.zxhtvdocctab_[i] + z->stats.zxspvdocctab_[i];
    for (int i = 0; i < 280; ++i) dealer += z->stats.zzxDealerTotals_[i];
    EXPECT_EQ(types, 0);
    EXPECT_EQ(dealer, 0);
}

// "Insurance Counts": a round with an ace up is booked at the insurance
// count: the table's index (every entry 52) and the running count plus the
// deal's points (ace -1, 10 -1, 7 0: 70 - 2).
TEST(StandardStatistics, InsuranceCounts) {
    for (const bool on : {false, true}) {
        SCOPED_TRACE(on);
        auto z = zbtab::makeTable();
        auto& g = *z;
        g.setup.SimSetup.InsuranceCountTables = on ? -1 : 0;
        g.setup.TcBeforeInsurance[0] = -1;
        zbtab::setTrueCount(g, 52);
        zbtab::stack(g, {10, 1, 7, 9});
        auto in = zbtab::seatedInput();
        in.ti = 45;
        in.ri = 75;
        zbtab::playRound<zbtab::GeneralMass>(g, in);
        EXPECT_EQ(g.stats.zxsttccntocc_[on ? 52 : 45], 1);
        EXPECT_EQ(g.stats.zxstrccntocc_[on ? 68 : 75], 1);
    }
}

// One chunk of the counting game with the extended statistics: every table
// of the table's rounds adds up to the same hands and the same money, and
// the frame's round count to the chunk.
TEST(StandardStatistics, ChunkTablesAgree) {
    zbfix::FixtureFolder folder("standard_statistics");
    auto z = folder.startRun(zbfix::kCountingOneSeat, 21);
    ASSERT_NE(z->props.Mass, 0);
    z->DoSim();
    ASSERT_EQ(z->props.Rounds, 1'000'000);
    const auto& s = z->stats;
    auto sum = [](const auto& table, int from = 0, int to = -1) {
        int64_t total = 0;
        const int last = to < 0 ? static_cast<int>(std::size(table)) - 1 : to;
        for (int i = from; i <= last; ++i) total += static_cast<int64_t>(table[i]);
        return total;
    };
    const int64_t rounds = sum(s.zxsttccntRounds_);
    EXPECT_EQ(rounds, 1'000'000);
    EXPECT_EQ(sum(s.zxsttccntocc_), rounds);
    EXPECT_EQ(sum(s.zxstrccntocc_), rounds);
    EXPECT_EQ(sum(s.zxstathndocc_), rounds);
    EXPECT_EQ(sum(s.zzxDealerTotals_), rounds);
    const int64_t money = sum(s.zxsttccnttwl_);
    EXPECT_EQ(sum(s.zxstrccnttwl_), money);
    EXPECT_EQ(sum(s.zxstatuwlhnd_), money);
    EXPECT_EQ(sum(s.zxply1tableu6_, 0, 50), money);
    EXPECT_EQ(sum(s.zxply1tablup_) + sum(s.zxply1tabdpu_), money);
    const int64_t action = sum(s.zxsttccnttub_);
    EXPECT_EQ(sum(s.zxstrccnttub_), action);
    EXPECT_EQ(sum(s.zxstatbethnd_), action);
    EXPECT_EQ(sum(s.zxply1tableu5_, 0, 50), action);
    EXPECT_EQ(sum(s.zxtotunbethd_) + sum(s.zxtotunbetsp_), action);
    EXPECT_EQ(sum(s.zxhtvdocctab_) + sum(s.zxspvdocctab_), rounds);
    // Hands by bet size: one per round and one more per split.
    EXPECT_EQ(sum(s.zxply1tableu1_, 0, 50), rounds + sum(s.zxsttccntspl_));
}

}  // namespace
