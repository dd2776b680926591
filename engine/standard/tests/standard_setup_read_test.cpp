// Reading the set-up for a Standard run: the shoe and its decks, the
// shuffle point, the logs, the table and the neighbours the tracked player
// sees, the fixed bonuses, the other seats' fixed strategy and the
// counting-by-inference strategy.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/setup/newsim_steps.h"
#include "engine/standard/tests/support/setup_support.h"

namespace {

namespace fs = std::filesystem;
using standard_test::StandardSetupTest;

class SetupReadTest : public StandardSetupTest {
protected:
    // Writes the pair and reads it (the set-up reading alone).
    void read(std::string name = "cfg") {
        folder.writeSetup(name, pair);
        z->PreSim(name);
    }
    void shoe(std::initializer_list<int16_t> contents) {
        std::size_t i = 0;
        for (int16_t c : contents) pair.sim.ShoeContents[i++] = c;
    }
    // A flag of the other seats' tables: cell 30 (up - 1) + t.
    static int16_t other(const int16_t* table, int up, int t) { return table[30 * (up - 1) + t]; }
};

TEST_F(SetupReadTest, ShoesTheirDecksAndTheTenCountInsuranceThreshold) {
    struct Case {
        const char* what;
        std::initializer_list<int16_t> contents;
        int size, decks, threshold, noPipTens;
    };
    const Case cases[] = {
        {"six decks", {24, 24, 24, 24, 24, 24, 24, 24, 24, 96}, 312, 6, 288, 0},
        // Six Spanish decks: no pip tens; the tens are 72 of 288 cards, and
        // insurance pays when they are more than a third of those unseen.
        {"six Spanish decks", {24, 24, 24, 24, 24, 24, 24, 24, 24, 72}, 288, 6, 216, -1},
        {"eight Spanish decks", {32, 32, 32, 32, 32, 32, 32, 32, 32, 96}, 384, 8, 288, -1},
        {"95 cards", {0, 0, 0, 0, 0, 0, 0, 0, 0, 95}, 95, 1, 285, 0},
        {"96 cards", {0, 0, 0, 0, 0, 0, 0, 0, 0, 96}, 96, 2, 288, 0},
        {"one deck", {4, 4, 4, 4, 4, 4, 4, 4, 4, 16}, 52, 1, 48, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shoe(c.contents);
        read();
        EXPECT_EQ(z->setup.ShoeSize, c.size);
        EXPECT_EQ(z->props.Decks, c.decks);
        EXPECT_EQ(z->standard.InsTensThreshold, c.threshold);
        EXPECT_EQ(z->standard.NoPipTens, c.noPipTens);
        // The unshuffled shoe in order of value, the tens last.
        EXPECT_EQ(z->setup.ShoeValues[c.size], 10);
    }
}

TEST_F(SetupReadTest, ShufflePointByPenetrationMode) {
    // Fixed rounds: beyond the last card.
    read();
    EXPECT_EQ(z->setup.CutBase, 313);
    // A fixed cut card 78 cards from the end.
    pair.sim.PenetrationMode = 0;
    pair.sim.ShufflePointCards = 78;
    read();
    EXPECT_EQ(z->setup.CutBase, 235);
    EXPECT_EQ(z->setup.MaxShoeRounds, 1000);
    // A variable cut card: 235 +- 10, every value of the range drawn.
    pair.sim.PenetrationMode = 2;
    pair.sim.PenetrationVariation = 10;
    read();
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        zbg::readShoeAndDecks(*z);
        ASSERT_GE(z->setup.CutBase, 225);
        ASSERT_LE(z->setup.CutBase, 245);
        seen.insert(z->setup.CutBase);
    }
    EXPECT_EQ(seen.size(), 21u);
    // A variation larger than the shoe stays within 5 .. N - 1.
    z->setup.SimSetup.PenetrationVariation = 1000;
    std::set<int> ends;
    for (int i = 0; i < 1000; ++i) {
        zbg::readShoeAndDecks(*z);
        ASSERT_GE(z->setup.CutBase, 5);
        ASSERT_LE(z->setup.CutBase, 311);
        ends.insert(z->setup.CutBase);
    }
    EXPECT_TRUE(ends.count(5) && ends.count(311));
}

TEST_F(SetupReadTest, LogsOfASetUpNamedTempAreDeletedAndNotOpened) {
    pair.sim.HandLogOn = -1;
    pair.sim.HandLogLength = 10;
    for (const char* log : {"KLog.ZB", "KLog2.ZB"}) std::ofstream(folder.path() / log) << "old";
    read("Temp x");
    EXPECT_EQ(z->setup.HandLogFile, nullptr);
    EXPECT_EQ(z->setup.HandLog2File, nullptr);
    EXPECT_EQ(z->setup.LogRounds, 0);
    EXPECT_FALSE(fs::exists(folder.path() / "KLog.ZB"));
    EXPECT_FALSE(fs::exists(folder.path() / "KLog2.ZB"));
}

TEST_F(SetupReadTest, LogsOfAnyOtherNameAreOpenedAndTheSessionLogStaysEmpty) {
    pair.sim.HandLogOn = -1;
    pair.sim.HandLogLength = 10;
    run("temp x");
    EXPECT_NE(z->setup.HandLogFile, nullptr);
    EXPECT_NE(z->setup.HandLog2File, nullptr);
    EXPECT_EQ(z->setup.LogRounds, 10000);
    ASSERT_TRUE(fs::exists(folder.path() / "KLog2.ZB"));
    EXPECT_EQ(fs::file_size(folder.path() / "KLog2.ZB"), 0u);
    // Switched off by the client: nothing opened.
    auto other = folder.engine();
    other->props.LogOff = -1;
    run(*other, "temp y");
    EXPECT_EQ(other->setup.HandLogFile, nullptr);
}

TEST_F(SetupReadTest, TheTrackedSeatSeesNoNeighbourBeyondTheTable) {
    pair.seat.PlayerCount = 5;
    pair.sim.FaceDownChar = 1;
    pair.seat.SeatPeekRight[0] = -1;  // the seat before
    pair.seat.SeatPeekLeft[0] = -1;   // the seat after
    struct Case {
        int seat, before, after;
    };
    for (const Case c : {Case{1, 0, -1}, Case{3, -1, -1}, Case{5, -1, 0}}) {
        SCOPED_TRACE(c.seat);
        pair.sim.YourSeat = static_cast<int16_t>(c.seat);
        read();
        EXPECT_EQ(z->standard.TrackedSeat, c.seat);
        EXPECT_EQ(z->setup.PeekRight[0], c.before);
        EXPECT_EQ(z->setup.PeekLeft[0], c.after);
        EXPECT_EQ(z->setup.PeekEither[0], -1);
    }
    // Cards dealt face up: no peeking.
    pair.sim.FaceDownChar = 0;
    read();
    EXPECT_EQ(z->setup.PeekEither[0], 0);
}

TEST_F(SetupReadTest, PlayersTheirRangeAndTheTrackedSeatStayOnTheTable) {
    struct Case {
        int players, skip, yourSeat, min, tracked;
    };
    const Case cases[] = {
        {5, 2, 3, 3, 3},
        {5, 9, 0, 1, 1},   // more skipped than seated; seat 0
        {5, 0, 7, 5, 5},   // a seat beyond the table
        {1, 0, 1, 1, 1},
        {7, -3, -2, 7, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.players << " players, " << c.skip << " skipped, seat " << c.yourSeat);
        pair.seat.PlayerCount = static_cast<int16_t>(c.players);
        pair.sim.SkipPlayers = static_cast<int16_t>(c.skip);
        pair.sim.YourSeat = static_cast<int16_t>(c.yourSeat);
        read();
        EXPECT_EQ(z->standard.Players, c.players);
        EXPECT_EQ(z->standard.PlayersMax, c.players);
        EXPECT_EQ(z->standard.PlayersMin, c.min);
        EXPECT_EQ(z->standard.TrackedSeat, c.tracked);
        EXPECT_EQ(z->setup.SeatCount, c.players);
    }
}

TEST_F(SetupReadTest, FixedBonusesAndTheirChances) {
    // A bonus switched on with no payout counts but pays nothing.
    pair.sim.BonusFlags[6] = -1;
    pair.sim.BonusPayoffs[6] = 0;
    // "Suited BJ" counts and never pays.
    pair.sim.BonusFlags[4] = -1;
    pair.sim.BonusPayoffs[4] = 20;
    // Suited 777 and 678 on six decks.
    pair.sim.BonusFlags[11] = -1;
    pair.sim.BonusPayoffs[11] = 50;
    pair.sim.BonusFlags[13] = -1;
    pair.sim.BonusPayoffs[13] = 30;
    read();
    EXPECT_EQ(z->setup.FixedBonusCount, 4);
    EXPECT_EQ(z->setup.BonusValue[6], 0);
    EXPECT_EQ(z->setup.BonusValue[4], 0);
    EXPECT_EQ(z->setup.BonusValue[11], 50);
    // 24 sevens, 6 of each suit: (5/23) x (4/22).
    EXPECT_DOUBLE_EQ(z->setup.BonusChance[11], 20.0 / 506.0);
    EXPECT_DOUBLE_EQ(z->setup.BonusChance[13], 1.0 / 16.0);
    // Two sevens in the shoe cannot make three suited ones; no eights, no 678.
    shoe({4, 4, 4, 4, 4, 4, 2, 0, 4, 16});
    read();
    EXPECT_EQ(z->setup.BonusChance[11], 0.0);
    EXPECT_EQ(z->setup.BonusChance[13], 0.0);
    EXPECT_FALSE(std::isnan(z->setup.BonusChance[11]));
}

TEST_F(SetupReadTest, TheOtherSeatsFixedStrategy) {
    read();
    const auto& st = z->standard;
    // Splits: aces and eights always, 2s and 3s against 4..7, 7s against 2..7.
    EXPECT_EQ(other(st.OtherSplit, 1, 1), -1);
    EXPECT_EQ(other(st.OtherSplit, 10, 8), -1);
    EXPECT_EQ(other(st.OtherSplit, 5, 2), -1);
    EXPECT_EQ(other(st.OtherSplit, 8, 2), 0);
    EXPECT_EQ(other(st.OtherSplit, 7, 7), -1);
    EXPECT_EQ(other(st.OtherSplit, 8, 7), 0);
    EXPECT_EQ(other(st.OtherSplit, 6, 10), 0);
    // Doubles: 11 against 2..10 (not the ace), 10 against 2..9.
    EXPECT_EQ(other(st.OtherHardDouble, 10, 11), -1);
    EXPECT_EQ(other(st.OtherHardDouble, 1, 11), 0);
    EXPECT_EQ(other(st.OtherHardDouble, 10, 10), 0);
    EXPECT_EQ(other(st.OtherHardDouble, 6, 9), 0);
    // Hits: 16 against an ace and 7..10, 12 against 2 and 3, 11 always.
    EXPECT_EQ(other(st.OtherHardHit, 1, 16), -1);
    EXPECT_EQ(other(st.OtherHardHit, 7, 16), -1);
    EXPECT_EQ(other(st.OtherHardHit, 6, 16), 0);
    EXPECT_EQ(other(st.OtherHardHit, 3, 12), -1);
    EXPECT_EQ(other(st.OtherHardHit, 4, 12), 0);
    EXPECT_EQ(other(st.OtherHardHit, 6, 11), -1);
    EXPECT_EQ(other(st.OtherHardHit, 6, 17), 0);
    // Soft hits (ace counted 1): A,6 against an ace and 7..10.
    EXPECT_EQ(other(st.OtherSoftHit, 5, 6), -1);
    EXPECT_EQ(other(st.OtherSoftHit, 7, 7), -1);
    EXPECT_EQ(other(st.OtherSoftHit, 6, 7), 0);
    EXPECT_EQ(other(st.OtherSoftHit, 9, 8), 0);

    // Variant 1: soft 18 stands, 9 against 2..6 and 8 against 5, 6 double.
    pair.sim.OtherPlayersKind = 1;
    read();
    for (int up = 1; up <= 10; ++up) EXPECT_EQ(other(st.OtherSoftHit, up, 8), 0) << up;
    for (int up = 2; up <= 6; ++up) EXPECT_EQ(other(st.OtherHardDouble, up, 9), -1) << up;
    EXPECT_EQ(other(st.OtherHardDouble, 7, 9), 0);
    EXPECT_EQ(other(st.OtherHardDouble, 5, 8), -1);
    EXPECT_EQ(other(st.OtherHardDouble, 6, 8), -1);
    EXPECT_EQ(other(st.OtherHardDouble, 4, 8), 0);
    // Variant 2: 12..16 always stand.
    pair.sim.OtherPlayersKind = 2;
    read();
    for (int up = 1; up <= 10; ++up)
        for (int t = 12; t <= 16; ++t) EXPECT_EQ(other(st.OtherHardHit, up, t), 0) << up << " " << t;
    EXPECT_EQ(other(st.OtherHardHit, 1, 11), -1);
    // A table that splits to one hand does not split at all.
    pair.sim.MaxSplitHands = 1;
    read();
    for (int i = 0; i < zbg::kOtherSeatCells; ++i) ASSERT_EQ(st.OtherSplit[i], 0) << i;
}

TEST_F(SetupReadTest, SwitchesOfTheRun) {
    pair.sim.HeatOn = {-1, 0};
    pair.sim.HeatPeriods = {100, 5, 300, 25};
    pair.sim.PartialHoleCarding = -1;
    pair.sim.HoleCardingOn = -1;
    pair.sim.DataLimitKind = 3;
    pair.sim.Reserved14605[2] = 6;
    pair.sim.Reserved7997 = -1;
    pair.sim.SimpleCountOptions[4] = -1;
    pair.sim.ExactPairsChar = 1;
    pair.sim.DiscardSplit = -1;
    pair.sim.ResplitFirstHandOnly = -1;
    pair.sim.SessionOptions[7] = 0;
    pair.sim.SessionExtendCount = 3;
    read();
    const auto& g = *z;
    EXPECT_EQ(g.setup.HeatOn1, -1);
    EXPECT_EQ(g.setup.HeatOn2, 0);
    EXPECT_EQ(g.standard.HeatOn, -1);
    EXPECT_EQ(g.setup.HeatPeriods[0], 100);
    EXPECT_EQ(g.setup.HeatPeriods[3], 25);
    // Partial hole-carding turns full hole-carding off.
    EXPECT_EQ(g.setup.HoleCardingSwitch, 0);
    EXPECT_EQ(g.setup.PartialHoleCardingSwitch, -1);
    EXPECT_EQ(g.standard.StatsFilterOn, -1);
    EXPECT_EQ(g.standard.UpCardExchange, 6);
    EXPECT_EQ(g.standard.StatsPlainTC, -1);
    EXPECT_EQ(g.standard.EasyCountOn, -1);
    EXPECT_EQ(g.standard.DiscardSplit, -1);
    EXPECT_EQ(g.standard.ResplitFirstHandOnly, -1);
    // Two tens of a 312-card shoe are of one rank 23 times in 95.
    EXPECT_NEAR(g.play.ExactPairP, 23.0 / 95.0, 1e-6);
    EXPECT_EQ(g.setup.SimSetup.SessionExtendCount, 999);
    EXPECT_EQ(g.setup.CountKind, 1);
    EXPECT_EQ(g.setup.StepTable[1], 2);
    EXPECT_EQ(g.setup.StepTable[8], -6);
    EXPECT_EQ(g.setup.ExpectedAces[13], 1);
    EXPECT_EQ(g.setup.ExpectedAces[26], 2);
}

TEST_F(SetupReadTest, CountingByInferenceOnlyInAFaceDownGame) {
    zb::CountInferenceRecord inference;
    inference.handSizeValue(10, 0) = 7;
    inference.drawnCardValue(10, 4) = -5;
    inference.InferenceMethod = 2;
    folder.writeInference(3, inference);
    pair.seat.SeatInferenceNumber[0] = 3;
    pair.seat.InferenceDataOn = -1;
    read();
    EXPECT_EQ(z->props.CBI, 0);
    EXPECT_EQ(z->standard.InferenceData, 0);
    pair.sim.FaceDownChar = 1;
    read();
    EXPECT_EQ(z->props.CBI, -1);
    EXPECT_EQ(z->standard.InferenceData, -1);
    EXPECT_EQ(z->standard.InferenceMode, 2);
    EXPECT_EQ(z->standard.InferenceByAction[7 * 9 + 0], 7);
    EXPECT_EQ(z->standard.InferenceByCard[20 * 9 + 4], -5);
}

}  // namespace
