// The continuous shuffler: loading, ejecting, the count after each round
// and the set-up check.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/class/zbg.h"
#include "engine/features/real_shuffle.h"

namespace {

// Drives the continuous shuffler through the engine's own entry points and checks where every card
// ends up. A test first calls setUpMachine, which builds a new engine with fixed seeds, then
// places or requests cards and calls DoCSM or DoCSM2. State passes through the engine fields:
// CsmLoad requests work, NextCard and CountedFrom bound the last round, and CsmFill is one past
// the last buffered card.
class Csm : public ::testing::Test {
protected:
    void setUpMachine(int16_t decks, int16_t slots, int16_t slotSize, int32_t seats) {
        z = std::make_unique<zbg::ZbG>();
        z->rng.runtimeGenerator.seed(3);
        z->seedRanmar(11, 22);
        auto& st = z->setup.SimSetup;
        // Index v holds card value v + 1, four per deck; index 9 holds the sixteen ten-valued
        // cards.
        for (int v = 0; v < 9; ++v) st.ShoeContents[static_cast<std::size_t>(v)] = static_cast<int16_t>(4 * decks);
        st.ShoeContents[9] = static_cast<int16_t>(16 * decks);
        st.CsmOn = -1;
        st.CsmSettings[1] = slots;
        st.CsmSettings[2] = slotSize;
        z->setup.ShoeSize = 52 * decks;
        z->setup.SeatCount = seats;
        z->setup.CutBase = 200;
        // Hi-lo for every seat, a different weight per seat.
        for (int s = 0; s < seats; ++s) {
            for (int v = 2; v <= 6; ++v) z->run.CountValues[s][v] = static_cast<int16_t>(s + 1);
            z->run.CountValues[s][1] = z->run.CountValues[s][10] = static_cast<int16_t>(-(s + 1));
        }
    }
    // Cards of each value in the buffer and the slots together.
    std::vector<int> composition() const {
        std::vector<int> c(11, 0);
        // Positions start at 1 and CsmFill itself is empty, hence the strict comparison.
        for (int p = 1; p < z->csm.CsmFill; ++p) ++c[static_cast<std::size_t>(z->setup.ShoeValues[p])];
        for (int s = 0; s < zbg::kCsmMaxSlots; ++s)
            for (int i = 1; i <= z->csm.CsmSlotCounts[s]; ++i) ++c[static_cast<std::size_t>(z->csm.CsmSlots[s][i])];
        return c;
    }
    // Null until setUpMachine runs, so that call must come first in each test.
    std::unique_ptr<zbg::ZbG> z;
};

TEST_F(Csm, CountAfterEachRoundIsThatRoundsCardsOnly) {
    setUpMachine(6, 38, 10, 3);
    z->run.NextCard = 10000;
    z->csm.CsmLoad = -1;
    z->play.ShoeRound = 0;
    // Six decks: 24 of each value 1 to 9 and 96 tens, 312 cards in all.
    std::vector<int> full(11, 24);
    full[0] = 0;
    full[10] = 96;
    for (int round = 0; round < 500; ++round) {
        z->DoCSM();
        ASSERT_GE(z->csm.CsmFill - 1, z->run.NextCard + 2 * z->setup.SeatCount + 3) << round;
        ASSERT_EQ(composition(), full) << round;
        // Deal the round: 4 to 12 cards.
        z->play.CountedFrom = z->run.NextCard;
        z->run.NextCard += 4 + round % 9;
        // The stored count has an offset of 70 and starts afresh each round. Cards 5, 10, 8, 2
        // give seat 2, whose weight is 3, 70 + 3 - 3 + 0 + 3 = 73. This must be summed before
        // DoCSM2, which moves the buffer.
        std::vector<int> expected(3, 70);
        for (int p = z->play.CountedFrom; p < z->run.NextCard; ++p)
            for (int s = 0; s < 3; ++s) expected[static_cast<std::size_t>(s)] += z->run.CountValues[s][z->setup.ShoeValues[p]];
        // DoCSM2 resets the request to 0, so it is raised again every round.
        z->csm.CsmLoad = -1;
        z->DoCSM2();
        EXPECT_EQ(z->csm.CsmLoad, 0);
        for (int s = 0; s < 3; ++s) {
            ASSERT_EQ(z->play.RunCount[s], expected[static_cast<std::size_t>(s)]) << round << " seat " << s;
            ASSERT_EQ(z->play.RoundStartCount[s], expected[static_cast<std::size_t>(s)]);
        }
        // With three seats this asks for at least CountedFrom + 33 cards beyond NextCard.
        ASSERT_GE(z->csm.CsmFill - 1, 7 * 3 + z->run.NextCard + z->play.CountedFrom - 1 + 13) << round;
        ASSERT_EQ(z->play.CutCard, 200);
        ASSERT_EQ(composition(), full) << round;
    }
}

TEST_F(Csm, OneSlotGivesTheCardsBackInReverseLoadOrder) {
    setUpMachine(1, 1, 52, 1);
    z->setup.ShoeSize = 10;
    const int16_t buffer[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    for (int p = 1; p <= 10; ++p) z->setup.ShoeValues[p] = buffer[p - 1];
    // Cards 1..4 are the round before last, 5..7 the last round.
    z->play.CountedFrom = 5;
    z->run.NextCard = 8;
    z->csm.CsmFill = 11;
    z->csm.CsmLoad = -1;
    z->DoCSM2();
    // The buffer moved down, then the slot was ejected last card first. The
    // machine cannot fill the buffer to its target: it stops when empty.
    const int16_t expected[] = {5, 6, 7, 8, 9, 10, 4, 3, 2, 1};
    for (int p = 1; p <= 10; ++p) EXPECT_EQ(z->setup.ShoeValues[p], expected[p - 1]) << p;
    // Four cards left the front, so the next card moves from position 8 to 4, behind the last
    // round's 5, 6, 7.
    EXPECT_EQ(z->run.NextCard, 4);
    EXPECT_EQ(z->csm.CsmFill, 11);
    EXPECT_EQ(z->csm.CsmCardsInSlots, 0);
}

TEST_F(Csm, NothingHappensWithoutALoadRequest) {
    setUpMachine(1, 38, 10, 1);
    // A position far outside the shoe serves as a marker: a load or a shift of the buffer would
    // change it.
    z->run.NextCard = 10000;
    z->csm.CsmLoad = 0;
    z->DoCSM();
    EXPECT_EQ(z->run.NextCard, 10000);
    z->DoCSM2();
    EXPECT_EQ(z->run.NextCard, 10000);
}

TEST(CsmSetup, MachineMustHoldTheShoe) {
    struct Case {
        int32_t slots, size, cards;
        bool ok;
        const char* mentions;
    } cases[] = {
        {38, 10, 416, false, "hold only 380 cards, fewer than the 416 cards"},
        {38, 10, 364, true, ""},
        {1, 416, 416, true, ""},
        {0, 10, 52, false, "1 to 101 slots"},
        {102, 10, 52, false, "1 to 101 slots"},
        {38, 0, 52, false, "at least one card"},
    };
    for (const auto& c : cases) {
        const std::string e = zbg::csmSetupError(c.slots, c.size, c.cards);
        EXPECT_EQ(e.empty(), c.ok) << e;
        // For accepted set-ups the text to find is empty, which find locates at 0, so this check
        // passes.
        EXPECT_NE(e.find(c.mentions), std::string::npos) << e;
    }
    auto engine = std::make_unique<zbg::ZbG>();
    zbg::ZbG& g = *engine;
    g.setup.SimSetup.CsmSettings[1] = 38;
    g.setup.SimSetup.CsmSettings[2] = 10;
    g.setup.ShoeSize = 416;
    EXPECT_TRUE(zbg::csmSetupError(g).empty());  // no machine in this set-up
    // Same 380 places for 416 cards as before; only the switch turns the shortage into an error.
    g.setup.SimSetup.CsmOn = -1;
    EXPECT_FALSE(zbg::csmSetupError(g).empty());
}

}  // namespace
