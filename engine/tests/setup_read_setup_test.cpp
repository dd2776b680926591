// Reading the set-up pair: the shoe, the seats, the rule switches, the
// shuffle point, the fixed bonuses, the logs and the values a file may hold
// that the engine cannot use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "common/records/setup_pair.h"
#include "engine/class/zbg.h"

namespace {

namespace fs = std::filesystem;
using zbg::ZbG;

// A set-up pair is saved to a temporary directory, read by PreSim, and the engine's set-up fields
// are compared with values worked out by hand. SetUp builds a plain game of one player, one hand
// and six decks, and each test changes only the fields it is about. Changes to the pair reach the
// engine only through read, which saves the file and runs PreSim again. The same engine serves all
// reads of a test, so a second read also checks that switches go back. Init has to run before the
// first PreSim.
class ReadSetup : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("zb_read_setup_" + std::to_string(::getpid()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        z = std::make_unique<ZbG>();
        z->props.Path = dir.string() + "/";
        // A fixed seed makes the random cut points drawn by PreSim the same in every run.
        z->seedForTest(7);
        z->Init();
        // One player, one hand, six standard decks.
        pair.seat.PlayerCount = 1;
        pair.seat.SeatHands[0] = 1;
        zb::setStandardShoe(pair.sim, 6);
    }
    void TearDown() override { fs::remove_all(dir); }

    void read(std::string name = "cfg") {
        zb::saveSetupPair(dir, name, pair);
        z->PreSim(name);
    }
    // Counts run from the aces at index 0 to the tens at index 9. A shorter list leaves the
    // remaining counts as they were, so the tests pass all ten.
    void setShoe(std::initializer_list<int16_t> counts) {
        int i = 0;
        for (int16_t c : counts) pair.sim.ShoeContents[static_cast<std::size_t>(i++)] = c;
    }

    fs::path dir;
    std::unique_ptr<ZbG> z;
    zb::SetupPair pair;
};

TEST_F(ReadSetup, SixDeckShoeValuesAndIdentities) {
    read();
    EXPECT_EQ(z->setup.ShoeSize, 312);
    EXPECT_EQ(z->setup.ShuffleSize, 312);
    EXPECT_EQ(z->props.Decks, 6);
    EXPECT_EQ(z->setup.NonAceCards, 288);
    // An identity is the rank plus 13 for each suit, so the aces are 1, 14, 27 and 40 and the
    // fifth starts over at 1. Positions in the shoe count from 1.
    const int16_t aces[] = {1, 14, 27, 40, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(z->setup.ShoeValues[1 + i], 1);
        EXPECT_EQ(z->setup.ShoeCards[1 + i], aces[i]);
    }
    // The suit counter runs on across values: 24 aces end on suit 0 again.
    EXPECT_EQ(z->setup.ShoeValues[25], 2);
    EXPECT_EQ(z->setup.ShoeCards[25], 2);
    EXPECT_EQ(z->setup.ShoeCards[26], 15);
    // The tens from position 217: tens of four suits, then jacks, ...
    const int16_t tens[] = {10, 23, 36, 49, 11, 24, 37, 50, 12, 25, 38, 51, 13, 26, 39, 52, 10};
    for (int i = 0; i < 17; ++i) {
        EXPECT_EQ(z->setup.ShoeValues[217 + i], 10);
        EXPECT_EQ(z->setup.ShoeCards[217 + i], tens[i]) << i;
    }
    EXPECT_EQ(z->setup.ShoeValues[216], 9);
    EXPECT_EQ(z->setup.ShoeValues[312], 10);
    EXPECT_EQ(z->setup.CardValueById[1], 1);
    EXPECT_EQ(z->setup.CardValueById[13], 10);
    // Identities run through eight decks of 52. 22 is 13 + 9, a nine of the second suit, and 416
    // is 31 x 13 + 13, the last king, which counts 10.
    EXPECT_EQ(z->setup.CardValueById[22], 9);
    EXPECT_EQ(z->setup.CardValueById[416], 10);
}

TEST_F(ReadSetup, SpanishShoeHasNoTens) {
    setShoe({24, 24, 24, 24, 24, 24, 24, 24, 24, 72});
    read();
    EXPECT_EQ(z->setup.ShoeSize, 288);
    EXPECT_EQ(z->props.Decks, 6);
    EXPECT_EQ(z->setup.NonAceCards, 264);
    // Nine values of 24 cards and 72 tens make 288. The four identities below are the cards of
    // rank ten; all 72 ten-valued cards must be jacks, queens or kings.
    for (int pos = 1; pos <= 288; ++pos) {
        const int id = z->setup.ShoeCards[pos];
        EXPECT_NE(id, 10);
        EXPECT_NE(id, 23);
        EXPECT_NE(id, 36);
        EXPECT_NE(id, 49);
    }
}

TEST_F(ReadSetup, DecksFromTheShoeSize) {
    const struct {
        int16_t cards;
        int32_t decks;
    } cases[] = {{1, 1}, {95, 1}, {96, 2}, {143, 2}, {144, 3}, {287, 5}, {288, 6}, {383, 7}, {384, 8}, {416, 8}};
    for (const auto& c : cases) {
        setShoe({c.cards, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        read();
        EXPECT_EQ(z->props.Decks, c.decks) << c.cards;
    }
}

TEST_F(ReadSetup, ShoesTheTablesCannotHoldAreRejected) {
    // In turn these are an empty shoe, 417 cards, one more than 416, a single count far too large,
    // and a negative count. The last one adds up to 7, so checking only the total would let it
    // through.
    for (auto counts : {std::initializer_list<int16_t>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                        std::initializer_list<int16_t>{400, 17, 0, 0, 0, 0, 0, 0, 0, 0},
                        std::initializer_list<int16_t>{32000, 0, 0, 0, 0, 0, 0, 0, 0, 0},
                        std::initializer_list<int16_t>{10, -3, 0, 0, 0, 0, 0, 0, 0, 0}}) {
        setShoe(counts);
        EXPECT_THROW(read(), zb::EngineError);
    }
}

TEST_F(ReadSetup, SeatsAndTheirPlayers) {
    pair.seat.PlayerCount = 2;
    pair.seat.SeatHands[0] = 2;
    pair.seat.SeatHands[1] = 1;
    read();
    EXPECT_EQ(z->setup.SeatCount, 3);
    EXPECT_EQ(z->setup.SeatCountCut, 3);
    EXPECT_EQ(z->setup.LastPlayerFirstSeat, 2);
    // The engine overwrites the player count with the number of seats: two players with three
    // boxes leave 3 here. SeatPlayer keeps the link from a seat to its player.
    EXPECT_EQ(z->setup.SeatSetup.PlayerCount, 3);
    const int32_t second[] = {0, -1, 0};
    const int16_t player[] = {0, 0, 1};
    for (int s = 0; s < 3; ++s) {
        EXPECT_EQ(z->setup.SecondBox[s], second[s]) << s;
        EXPECT_EQ(z->setup.SeatPlayer[s], player[s]) << s;
    }
}

TEST_F(ReadSetup, APlayerWithoutHandsStillTakesOneSeat) {
    pair.seat.PlayerCount = 2;
    pair.seat.SeatHands[0] = 0;
    pair.seat.SeatHands[1] = 1;
    read();
    // The 0 hands of the first player are taken as 1, so the second player still lands in seat 1.
    EXPECT_EQ(z->setup.SeatCount, 2);
    EXPECT_EQ(z->setup.SeatPlayer[1], 1);
}

TEST_F(ReadSetup, PlayerCountsTheTableCannotSeatAreRejected) {
    pair.seat.PlayerCount = 0;
    EXPECT_THROW(read(), zb::EngineError);
    pair.seat.PlayerCount = 8;
    EXPECT_THROW(read(), zb::EngineError);
    // Two players are allowed, but 4 + 4 boxes are one more than the seven seats of the table. The
    // limit applies to the boxes as well as to the players.
    pair.seat.PlayerCount = 2;
    pair.seat.SeatHands[0] = 4;
    pair.seat.SeatHands[1] = 4;
    EXPECT_THROW(read(), zb::EngineError);
}

TEST_F(ReadSetup, MissingSetupIsReportedAsNoPlayers) {
    std::string name = "nothing";
    // PreSim is called directly because read would first write the very file that has to be
    // missing. The check after it makes sure that the failed read leaves no empty file behind.
    EXPECT_THROW(z->PreSim(name), zb::EngineError);
    EXPECT_FALSE(fs::exists(dir / "nothing.zba"));
}

TEST_F(ReadSetup, CustomTableWithTooManyRowsIsRejected) {
    pair.sim.CustomTcRows[0] = 25;
    EXPECT_THROW(read(), zb::EngineError);
}

TEST_F(ReadSetup, EachSeatUsesItsOwnPlayersSettings) {
    pair.seat.PlayerCount = 2;
    pair.seat.SeatHands[0] = 2;
    pair.seat.SeatHands[1] = 1;
    // The pair holds these settings by player, the engine by seat. Seat 1 must take them from
    // player 0, and seat 2 from player 1; using the seat number as the player number would get
    // both wrong.
    pair.sim.SeatCountByRound[0] = -1;
    pair.seat.SeatTcBeforeInsurance[0] = -1;
    pair.seat.SeatCardsSeenBasis[0] = 1;
    read();
    // Seat 1 is player 0's second box.
    EXPECT_EQ(z->setup.CountByRound[1], -1);
    EXPECT_EQ(z->setup.CountByRound[2], 0);
    EXPECT_EQ(z->setup.TcBeforeInsurance[1], -1);
    EXPECT_EQ(z->setup.TcBeforeInsurance[2], 0);
    EXPECT_EQ(z->setup.SeenBasisTray[1], -1);
    EXPECT_EQ(z->setup.SeenBasisCards[1], 0);
    EXPECT_EQ(z->setup.SeenBasisCards[2], -1);
}

TEST_F(ReadSetup, PeeksOnlyInFaceDownGamesAndNotPastTheEnds) {
    pair.seat.PlayerCount = 3;
    for (int p = 0; p < 3; ++p) {
        pair.seat.SeatHands[static_cast<std::size_t>(p)] = 1;
        pair.seat.SeatPeekLeft[static_cast<std::size_t>(p)] = -1;
        pair.seat.SeatPeekRight[static_cast<std::size_t>(p)] = -1;
    }
    read();
    for (int s = 0; s < 3; ++s) EXPECT_EQ(z->setup.PeekEither[s], 0);
    // The same peeks were ticked for the first read and had no effect, so this field alone enables
    // them. The first seat has nobody to its right and the last nobody to its left, which is why
    // those two stay 0.
    pair.sim.FaceDownChar = 1;
    read();
    EXPECT_EQ(z->setup.PeekRight[0], 0);
    EXPECT_EQ(z->setup.PeekLeft[0], -1);
    EXPECT_EQ(z->setup.PeekRight[1], -1);
    EXPECT_EQ(z->setup.PeekLeft[2], 0);
    EXPECT_EQ(z->setup.PeekEither[2], -1);
}

TEST_F(ReadSetup, RuleSwitches) {
    auto& s = pair.sim;
    s.DasChar = 1;
    s.H17Char = 1;
    s.BurnSeenChar = 1;
    s.ZombieChar = 1;
    s.Push22Char = 0;
    // The limit on resplits is one less than the hands allowed, and at most 3: 5 hands are cut to
    // 3, while 2 hands give 1.
    s.MaxSplitHands = 5;
    s.BonusFlags[15] = -1;
    s.BonusPayoffs[15] = 12;
    s.BonusFlags[19] = -1;
    s.MassiveData = -1;
    s.EngineValue6328 = 5;
    read();
    EXPECT_EQ(z->setup.DoubleAfterSplit, -1);
    EXPECT_EQ(z->setup.DealerHitsSoft17, -1);
    EXPECT_EQ(z->setup.DealerSoftStand, 8);
    EXPECT_EQ(z->setup.BurnSeen, -1);
    EXPECT_EQ(z->setup.BurnAfterRound, 0);
    EXPECT_EQ(z->setup.ZombieTotal, 23);
    EXPECT_EQ(z->setup.DealerPushTotal, 1001);
    EXPECT_EQ(z->setup.ResplitLimit, 3);
    EXPECT_EQ(z->setup.NaturalPayout, 12);
    EXPECT_EQ(z->setup.TieLoses18, -1);
    EXPECT_EQ(z->setup.TieLosesAny, -1);
    EXPECT_EQ(z->props.Mass, -1);
    // The value in the file is not used: PreSim sets the field to 0 whatever was saved, here 5.
    EXPECT_EQ(z->setup.SimSetup.EngineValue6328, 0);
    s.MaxSplitHands = 2;
    s.H17Char = 0;
    // Only the flag is cleared; the payoff of 12 is still in the pair. The return to 10 shows that
    // the flag decides, and that nothing is left over from the first read.
    s.BonusFlags[15] = 0;
    read();
    EXPECT_EQ(z->setup.ResplitLimit, 1);
    EXPECT_EQ(z->setup.DealerSoftStand, 7);
    EXPECT_EQ(z->setup.NaturalPayout, 10);
}

TEST_F(ReadSetup, ShufflePointByPenetrationMode) {
    pair.sim.ShufflePointCards = 78;
    pair.sim.RoundsPerShoe = 40;
    pair.sim.PenetrationMode = 0;
    read();
    // The cut lies at 312 - 78 + 1 = 235, and the round limit of 1000 is out of reach. With a
    // fixed number of rounds it is the other way round: the cut moves to 313, behind the last
    // card, and the 40 rounds end the shoe.
    EXPECT_EQ(z->setup.CutBase, 235);
    EXPECT_EQ(z->setup.MaxShoeRounds, 1000);
    pair.sim.PenetrationMode = 1;
    read();
    EXPECT_EQ(z->setup.CutBase, 313);
    EXPECT_EQ(z->setup.MaxShoeRounds, 40);
    pair.sim.PenetrationMode = 2;
    pair.sim.PenetrationVariation = 10;
    // Every read draws a new cut point within 10 cards of 235, so the bounds are checked on many
    // draws and not on one.
    for (int i = 0; i < 50; ++i) {
        read();
        EXPECT_GE(z->setup.CutBase, 225);
        EXPECT_LE(z->setup.CutBase, 245);
    }
    // Limits 5 and N - 1.
    pair.sim.ShufflePointCards = 0;
    pair.sim.PenetrationVariation = 0;
    read();
    // Without cards cut off the formula gives 313, which is brought down to 311. With all 312 cut
    // off it gives 1, which is raised to 5.
    EXPECT_EQ(z->setup.CutBase, 311);
    pair.sim.ShufflePointCards = 312;
    read();
    EXPECT_EQ(z->setup.CutBase, 5);
}

TEST_F(ReadSetup, FixedBonusesCustomRulesAndSmallTables) {
    auto& s = pair.sim;
    s.BonusFlags[0] = -1;
    s.BonusPayoffs[0] = 30;
    s.BonusFlags[11] = -1;
    s.BonusPayoffs[11] = 50;
    s.BonusPayoffs[3] = 99;  // not ticked
    s.CustomRulePayoffs[0][1] = 10;
    s.CustomRulePayoffs[0][4] = 5;
    s.CutPercent = 50;
    s.SessionOptions[7] = 0;
    s.SessionExtendCount = 3;
    pair.seat.PlayerCount = 3;
    pair.seat.SeatHands = {1, 1, 1, 0, 0, 0, 0};
    read();
    EXPECT_EQ(z->setup.BonusValue[0], 30);
    EXPECT_EQ(z->setup.BonusValue[3], 0);
    EXPECT_EQ(z->setup.FixedBonusCount, 2);
    EXPECT_DOUBLE_EQ(z->setup.BonusChance[0], 0.25);
    // Six decks hold 24 sevens, six of each suit. After the first seven, 5 of the other 23 share
    // its suit, then 4 of the remaining 22.
    EXPECT_DOUBLE_EQ(z->setup.BonusChance[11], (5.0 / 23.0) * (4.0 / 22.0));
    EXPECT_EQ(z->setup.SimSetup.CustomRulePayoffs[0][1], 20);  // 10 + 2 x 5
    EXPECT_EQ(z->setup.CutCards, 156);
    EXPECT_EQ(z->setup.SimSetup.SessionExtendCount, 999);
    // One ace is expected in 13 cards, rounded to the nearest whole: 6 / 13 = 0.46 gives 0, 7 / 13
    // = 0.54 gives 1, and 20 / 13 = 1.54 gives 2.
    EXPECT_EQ(z->setup.ExpectedAces[6], 0);
    EXPECT_EQ(z->setup.ExpectedAces[7], 1);
    EXPECT_EQ(z->setup.ExpectedAces[20], 2);
    EXPECT_EQ(z->setup.StepTable[1], 2);
    EXPECT_EQ(z->setup.StepTable[3], -1);
    EXPECT_EQ(z->setup.StepTable[8], -6);
}

TEST_F(ReadSetup, SuitedSevensChanceComesFromTheSevens) {
    // Sevens and eights in different numbers: the chance that three sevens
    // share one suit depends on the sevens alone.
    struct Case {
        int16_t sevens, eights;
        double chance;
    } cases[] = {
        {24, 32, (5.0 / 23.0) * (4.0 / 22.0)},
        {32, 24, (7.0 / 31.0) * (6.0 / 30.0)},
        {16, 8, (3.0 / 15.0) * (2.0 / 14.0)},
    };
    pair.sim.BonusFlags[11] = -1;
    pair.sim.BonusPayoffs[11] = 50;
    for (const auto& c : cases) {
        setShoe({24, 24, 24, 24, 24, 24, c.sevens, c.eights, 24, 96});
        read();
        EXPECT_DOUBLE_EQ(z->setup.BonusChance[11], c.chance) << c.sevens << " sevens, " << c.eights << " eights";
    }
}

TEST_F(ReadSetup, LogsOpenOnlyForNamesNotBeginningWithTemp) {
    pair.sim.HandLogOn = -1;
    pair.sim.HandLogLength = 3;
    // The temporary stream is closed at the end of the statement, leaving an old log on disk. The
    // read that follows opens no log but still has to delete this one.
    std::ofstream(dir / "KLog.ZB") << "old";
    read("Temp1");
    EXPECT_EQ(z->setup.HandLogFile, nullptr);
    EXPECT_EQ(z->setup.LogRounds, 0);
    EXPECT_FALSE(fs::exists(dir / "KLog.ZB"));
    // The check on the name is case-sensitive: Temp1 is barred from logging, temp1 is not. The
    // length is given in thousands of rounds, so 3 becomes 3000.
    read("temp1");
    EXPECT_NE(z->setup.HandLogFile, nullptr);
    EXPECT_NE(z->setup.HandLog2File, nullptr);
    EXPECT_EQ(z->setup.LogRounds, 3000);
    EXPECT_TRUE(fs::exists(dir / "KLog.ZB"));
    EXPECT_TRUE(fs::exists(dir / "KLog2.ZB"));
    // With logging switched off the next read closes the files left open by the one before and
    // removes them.
    z->props.LogOff = -1;
    read("temp1");
    EXPECT_EQ(z->setup.HandLogFile, nullptr);
    EXPECT_FALSE(fs::exists(dir / "KLog2.ZB"));
}

TEST_F(ReadSetup, RunStateIsReset) {
    z->props.Abort = -1;
    z->props.SessFull = 4;
    z->props.CBI = 1;
    z->stats.zxstatTCdep_[5] = 9;
    // Seat 6 is not in use with one player, so its 0 afterwards shows that the reset covers the
    // seats beyond the seat count too.
    z->setup.SecondBox[6] = -1;
    z->setup.TrackStart = 3;
    read();
    EXPECT_EQ(z->props.Abort, 0);
    EXPECT_EQ(z->props.SessFull, 0);
    EXPECT_EQ(z->props.CBI, 0);
    EXPECT_EQ(z->stats.zxstatTCdep_[5], 0);
    EXPECT_EQ(z->setup.SecondBox[6], 0);
    EXPECT_EQ(z->setup.TrackStart, 9999);
    EXPECT_EQ(z->setup.CountKind, 1);
}

}  // namespace
