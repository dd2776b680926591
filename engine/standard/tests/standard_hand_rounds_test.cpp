// Rounds of Game R1 on a stacked shoe, played through the Standard table with
// the chart: the hand-worked rounds of the fullest build's exact-expectation
// test, the same cards, results and naturals, in the lean and the general
// version of the round; once from tables made by hand, once from Game R1's
// set-up on disk as a run reads it.
#include <gtest/gtest.h>

#include <initializer_list>

#include "engine/standard/tests/support/table_support.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

struct WorkedRound {
    std::initializer_list<int> cards;  // first card, up card, second card, hole card, then every card drawn
    int resultTenths;
    int naturals;
    const char* what;
};

const WorkedRound kRounds[] = {
    {{1, 9, 10, 7}, 15, 1, "a natural against 16 is paid 3 to 2"},
    {{10, 10, 1, 10}, 15, 1, "a natural against a ten without an ace under it"},
    {{10, 1, 1, 10}, 0, 1, "a natural against the dealer's natural pushes"},
    {{10, 10, 6, 1}, -10, 0, "the peek under a ten finds the natural"},
    {{10, 10, 7, 7}, 0, 0, "17 against 17 pushes"},
    {{10, 10, 6, 7, 5}, 10, 0, "16 against a ten hits, draws to 21 and beats 17"},
    {{10, 7, 6, 10, 10}, -10, 0, "16 against a 7 hits and busts"},
    {{10, 1, 8, 6}, 10, 0, "the dealer stands on soft 17"},
    {{5, 6, 6, 10, 10, 10}, 20, 0, "11 against a 6 doubles and wins two bets"},
    {{1, 4, 7, 10, 2, 5}, 20, 0, "A,7 against a 4 doubles to 20 and beats 19"},
    {{8, 6, 8, 10, 10, 10, 10}, 20, 0, "8,8 split against a 6: two 18s against a busted dealer"},
    {{1, 5, 1, 10, 1, 9, 10}, 20, 0, "split aces take one card each; A,A counts 12 and is not split again"},
    {{1, 5, 1, 10, 10, 10, 5}, 20, 0, "a split ace and a ten is 21, not a natural"},
    {{9, 7, 9, 10}, 10, 0, "9,9 against a 7 is not split: 18 stands and beats 17"},
};

template <class V>
void playWorkedRounds() {
    for (const auto& c : kRounds) {
        SCOPED_TRACE(c.what);
        auto z = zbtab::makeTable();
        zbtab::stack(*z, c.cards);
        const auto out = zbtab::playRound<V>(*z);
        EXPECT_TRUE(out.played);
        EXPECT_EQ(out.result, c.resultTenths);
        EXPECT_EQ(out.money, c.resultTenths);
        EXPECT_EQ(z->stats.zxsttccnttwl_[40], c.resultTenths);
        EXPECT_EQ(z->stats.zxsttccntpbj_[40], c.naturals);
        EXPECT_EQ(z->stats.zxsttccntocc_[40], 1);
        // Every card listed was dealt, and no other.
        EXPECT_EQ(z->run.NextCard, 1 + static_cast<int>(c.cards.size()));
    }
}

// The same rounds on an engine set up from Game R1's configuration: the
// chart compiled by the run set-up, the rules read from the set-up pair.
template <class V>
void playWorkedRoundsFromTheSetup() {
    zbfix::FixtureFolder folder("standard_hand_rounds");
    for (const auto& c : kRounds) {
        SCOPED_TRACE(c.what);
        auto z = folder.startRun(zbfix::kGameR1, 7);
        z->stats.clearStatistics();
        z->play.RunCount[0] = 70;
        z->play.RoundCount[0] = 40;
        zbtab::stack(*z, c.cards);
        const auto out = zbtab::playRound<V>(*z);
        EXPECT_EQ(out.result, c.resultTenths);
        EXPECT_EQ(z->stats.zxsttccntpbj_[40], c.naturals);
        EXPECT_EQ(z->run.NextCard, 1 + static_cast<int>(c.cards.size()));
    }
}

TEST(StandardHandRounds, GameR1FromItsSetup) {
    playWorkedRoundsFromTheSetup<zbtab::General>();
    playWorkedRoundsFromTheSetup<zbtab::LeanSolo>();
}

TEST(StandardHandRounds, GameR1HandWorkedRoundsGeneral) { playWorkedRounds<zbtab::General>(); }
TEST(StandardHandRounds, GameR1HandWorkedRoundsGeneralMass) { playWorkedRounds<zbtab::GeneralMass>(); }
TEST(StandardHandRounds, GameR1HandWorkedRoundsLean) { playWorkedRounds<zbtab::Lean>(); }
TEST(StandardHandRounds, GameR1HandWorkedRoundsLeanSolo) { playWorkedRounds<zbtab::LeanSolo>(); }

}  // namespace
