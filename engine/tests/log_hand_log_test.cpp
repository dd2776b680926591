// The hand log: the records DoKLog3, DoKLogW and DoKLog append to "KLog.ZB".
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "common/records/hand_log_record.h"
#include "engine/class/zbg.h"

namespace {

namespace fs = std::filesystem;
using zb::Bytes;
using zb::HandLogRecord;
using zbg::ZbG;

class HandLog : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zb_log_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        z->props.Path = dir.string() + "/";
        // As PreSim leaves a run with the hand log on.
        z->setup.HandLogFile = std::fopen((dir / "KLog.ZB").string().c_str(), "w+b");
        ASSERT_NE(z->setup.HandLogFile, nullptr);
        z->setup.LogRounds = 1000;
        z->setup.HandLogTotal = 0;
        for (int p = 1; p <= 7; ++p) z->setup.SimSetup.SeatUnitSize[static_cast<std::size_t>(p)] = 1;
        for (int s = 0; s < 7; ++s) z->setup.SeatPlayer[s] = static_cast<int16_t>(s);
    }
    void TearDown() override {
        z.reset();
        fs::remove_all(dir);
    }

    // A fresh engine object on a fresh log.
    void restart() {
        z.reset();
        z = std::make_unique<ZbG>();
        SetUp();
    }

    // Cards of hand k of a seat, identities in the order taken.
    void hand(int seat, int k, const std::vector<int16_t>& ids) {
        for (std::size_t i = 0; i < ids.size(); ++i) z->play.HandCardIds[k][seat][i + 1] = ids[i];
        z->play.HandCardCounts[k][seat] = static_cast<int32_t>(ids.size());
    }
    // A seat that did not split: hands 1..3 hold no cards.
    void onlyHand(int seat, const std::vector<int16_t>& ids) {
        for (int k = 1; k < 4; ++k) z->play.HandCardCounts[k][seat] = 0;
        hand(seat, 0, ids);
    }
    void dealer(const std::vector<int16_t>& ids) {
        z->play.DealerUpId = ids[0];
        z->play.DealerHoleId = ids[1];
        for (std::size_t i = 0; i < ids.size(); ++i) z->play.HandCardIds[0][7][i + 1] = ids[i];
        z->play.HandCardCounts[0][7] = static_cast<int32_t>(ids.size());
    }
    void log3(int32_t winloss, int32_t bets, int16_t seat) { z->DoKLog3(winloss, bets, seat); }
    void logEvent(int32_t seat, int32_t kind) { z->DoKLogW(seat, kind); }
    void logSession(int32_t kind, double v) { z->DoKLog(kind, v); }

    std::vector<HandLogRecord> records() {
        if (z->setup.HandLogFile) std::fflush(z->setup.HandLogFile);
        auto contents = zb::readHandLog(dir / "KLog.ZB");
        EXPECT_EQ(contents.cutBytes, 0u);
        return contents.records;
    }
    zb::HandLogRecord& slot(int i) { return z->log.HandLogBuffer[i]; }

    fs::path dir;
    std::unique_ptr<ZbG> z = std::make_unique<ZbG>();
};

// Seat 2 (player 1) holds 10 of spades, 6 of hearts, 5 of diamonds; the
// dealer shows the king of clubs over the 7 of spades and draws the 2 of
// hearts and the ace of diamonds. The seat lost a bet of 4 units and 5
// tenths in side bets; 50 tenths were logged before.
TEST_F(HandLog, ARoundGivesTheRecordWorkedOutByHand) {
    z->setup.SeatPlayer[2] = 1;
    onlyHand(2, {10, 32, 44});
    dealer({26, 7, 28, 40});
    z->setup.HandLogTotal = 50;
    z->play.RoundBonusResult[2] = -5;
    slot(2).HandResult = -10;
    slot(2).FirstCardPos = 123;
    slot(2).RoundCountByte = 42;
    slot(2).BetCountByte = 71;
    slot(2).SideCountValue = -3;
    z->setup.BetsByRunningCount[2] = -1;
    z->log.LogPlayChoice[2] = 1;
    z->log.LogBetChoice[2] = 2;
    z->log.RoundStartBankroll[1] = 5000;
    z->setup.SimSetup.SeatUnitSize[2] = 25;
    z->log.BonusLog.CountCell = -999;
    z->log.BonusLog.Hands[0].BonusWon = -125;
    z->log.BonusLog.Hands[0].SideBetAmount = -5;
    std::memcpy(z->log.BonusLog.Hands[0].BonusNames, "Lucky Ladies                  ", 30);

    log3(-10, 4, 2);

    const Bytes expected = {
        0xF6, 0xFF, 0xFF, 0xFF,                                // HandResult -10
        0x83, 0xFF, 0xFF, 0xFF,                                // BonusWon -125
        0x7B, 0x00,                                            // FirstCardPos 123
        0x05, 0x00, 0x00, 0x00,                                // RunningTotal 50 - 40 - 5
        0x04,                                                  // BetUnits
        0x0A, 0x20, 0x2C, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // PlayerCards 10, 32, 44
        0x1A, 0x07, 0x1C, 0x28, 0x00, 0x00, 0x00, 0x00, 0x00,  // DealerCards 26, 7, 28, 40
        0x2A,                                                  // RoundCountByte 42
        0x47,                                                  // BetCountByte 71
        0x02,                                                  // LogSeat
        0x00,                                                  // LogKind: first hand
        0x19, 0xFC,                                            // CountCell -999
        0xFB, 0xFF,                                            // SideBetAmount -5
        'L', 'u', 'c', 'k', 'y', ' ', 'L', 'a', 'd', 'i', 'e', 's', ' ', ' ', ' ',
        ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ',  // BonusNames
        0xFF, 0xFF,                                            // BetsByRcFlag
        0x01, 0x00,                                            // PlayChoice
        0x02, 0x00,                                            // BetChoice
        0x88, 0x13, 0x00, 0x00,                                // StartBankroll 5000
        0x19, 0x00, 0x00, 0x00,                                // UnitSize 25
        0xFD, 0xFF,                                            // SideCountValue -3
        0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,                 // LogSpare
    };
    ASSERT_EQ(expected.size(), 100u);
    const auto r = records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].toBytes(), expected);
    EXPECT_EQ(z->setup.HandLogTotal, 5);
    EXPECT_EQ(z->setup.LogRounds, 999);
}

// A seat that split into three hands: kinds 0, 1, 2 in that order, each with
// its own cards and result, the same dealer cards, the running total and the
// count cell only in the first; one unit of the budget for the call.
TEST_F(HandLog, ASplitIntoThreeHandsWritesThreeRecords) {
    hand(0, 0, {8, 3});
    hand(0, 1, {21, 10});
    hand(0, 2, {34, 13, 2});
    z->play.HandCardCounts[3][0] = 0;
    dealer({1, 20});
    slot(2).HandResult = 10;
    slot(3).HandResult = -10;
    slot(4).HandResult = 20;
    slot(2).FirstCardPos = 17;
    slot(2).RoundCountByte = 45;
    z->log.BonusLog.CountCell = 44;
    for (int k = 0; k < 3; ++k) z->log.LogPlayChoice[7 * k] = 100 + k;

    log3(20, 2, 0);

    const auto r = records();
    ASSERT_EQ(r.size(), 3u);
    const std::vector<std::vector<uint8_t>> cards = {{8, 3}, {21, 10}, {34, 13, 2}};
    const int32_t results[] = {10, -10, 20};
    for (std::size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(r[k].LogKind, k);
        EXPECT_EQ(r[k].LogSeat, 0);
        EXPECT_EQ(r[k].HandResult, results[k]);
        std::array<uint8_t, 9> expectCards{};
        std::copy(cards[k].begin(), cards[k].end(), expectCards.begin());
        EXPECT_EQ(r[k].PlayerCards, expectCards);
        EXPECT_EQ(r[k].DealerCards, (std::array<uint8_t, 9>{1, 20, 0, 0, 0, 0, 0, 0, 0}));
        EXPECT_EQ(r[k].RunningTotal, k == 0 ? 40 : 0);
        EXPECT_EQ(r[k].CountCell, k == 0 ? 44 : 0);
        EXPECT_EQ(r[k].FirstCardPos, 17);
        EXPECT_EQ(r[k].RoundCountByte, 45);
        EXPECT_EQ(r[k].BetUnits, 2);
        EXPECT_EQ(r[k].PlayChoice, static_cast<int16_t>(100 + k));
    }
    EXPECT_EQ(z->setup.LogRounds, 999);
}

// The buffer is reused: what an earlier round left in it must not leak into
// a later, smaller round.
TEST_F(HandLog, ALaterSmallerRoundLeavesNothingOfTheEarlierOne) {
    hand(0, 0, {1, 2, 3, 4, 5});
    hand(0, 1, {14, 15});
    hand(0, 2, {27, 28});
    dealer({9, 22, 35, 48, 6});
    log3(10, 1, 0);
    ASSERT_EQ(records().size(), 3u);

    // Next round: no split, two cards, the dealer stands on two cards.
    onlyHand(0, {11, 12});
    dealer({13, 26});
    log3(10, 1, 0);
    const auto r = records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[3].LogKind, 0);
    EXPECT_EQ(r[3].PlayerCards, (std::array<uint8_t, 9>{11, 12, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(r[3].DealerCards, (std::array<uint8_t, 9>{13, 26, 0, 0, 0, 0, 0, 0, 0}));
}

TEST_F(HandLog, HandsAndDealersBeyondEightCardsKeepTheirFirstEight) {
    onlyHand(1, {1, 14, 27, 40, 2, 15, 28, 41, 3, 16});
    dealer({2, 15, 28, 41, 3, 16, 29, 42, 4});
    log3(-10, 1, 1);
    const auto r = records();
    ASSERT_EQ(r.size(), 1u);
    EXPECT_EQ(r[0].PlayerCards, (std::array<uint8_t, 9>{1, 14, 27, 40, 2, 15, 28, 41, 0}));
    EXPECT_EQ(r[0].DealerCards, (std::array<uint8_t, 9>{2, 15, 28, 41, 3, 16, 29, 42, 0}));
}

TEST_F(HandLog, ASeatWithoutCardsWritesNoRecordButSpendsItsUnit) {
    onlyHand(3, {});
    dealer({5, 6});
    log3(0, 1, 3);
    EXPECT_TRUE(records().empty());
    EXPECT_EQ(z->setup.LogRounds, 999);
}

// The running total sums every logged seat's round, bonuses and side bets
// included, in tenths of a unit.
TEST_F(HandLog, TheRunningTotalSumsEveryLoggedSeat) {
    dealer({10, 11});
    struct Step {
        int16_t seat;
        int32_t winloss;
        int32_t bets;
        int32_t bonus;
        int32_t total;
    };
    const Step steps[] = {
        {0, 10, 2, 0, 20},     // won 2 units
        {1, -10, 3, 15, 5},    // lost 3 units, 1.5 units of bonuses
        {0, 15, 4, 0, 65},     // a natural on 4 units
        {2, -5, 2, -20, 35},   // surrendered, lost a side bet
    };
    for (const auto& s : steps) {
        onlyHand(s.seat, {1, 10});
        z->play.RoundBonusResult[s.seat] = s.bonus;
        log3(s.winloss, s.bets, s.seat);
    }
    const auto r = records();
    ASSERT_EQ(r.size(), std::size(steps));
    for (std::size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].RunningTotal, steps[i].total) << i;
}

// The fixed bonuses of the round are part of the first hand's result, once.
TEST_F(HandLog, FixedBonusesAreAddedToTheFirstHandOnly) {
    hand(4, 0, {1, 10});
    hand(4, 1, {1, 5, 3});
    z->play.HandCardCounts[2][4] = 0;
    dealer({7, 8});
    slot(2).HandResult = 15;
    slot(3).HandResult = -10;
    z->log.BonusLog.FixedBonusResult = 20;
    log3(5, 1, 4);
    log3(5, 1, 4);  // the same round state logged again gives the same figures
    const auto r = records();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[0].HandResult, 35);
    EXPECT_EQ(r[1].HandResult, -10);
    EXPECT_EQ(r[2].HandResult, 35);
    EXPECT_EQ(r[3].HandResult, -10);
}

// Bonus fields of each hand come from what the bonus routines kept.
TEST_F(HandLog, EachHandCarriesItsOwnBonusFields) {
    hand(0, 0, {1, 1});
    hand(0, 1, {14, 2});
    z->play.HandCardCounts[2][0] = 0;
    dealer({3, 4});
    z->log.BonusLog.clearRound();
    z->log.BonusLog.Hands[1].BonusWon = 90;
    z->log.BonusLog.Hands[1].SideBetAmount = -10;
    std::memcpy(z->log.BonusLog.Hands[1].BonusNames, "Pair", 4);
    log3(0, 1, 0);
    const auto r = records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].BonusWon, 0);
    EXPECT_EQ(r[0].bonusNames(), std::string(30, ' '));
    EXPECT_EQ(r[1].BonusWon, 90);
    EXPECT_EQ(r[1].SideBetAmount, -10);
    EXPECT_EQ(r[1].bonusNames(), "Pair" + std::string(26, ' '));
}

// A further box of its player logs -1 as the betting choice of its first hand.
TEST_F(HandLog, AFurtherBoxLogsMinusOneAsItsBettingChoice) {
    z->setup.SecondBox[3] = -1;
    z->setup.SeatPlayer[3] = 0;
    z->log.LogBetChoice[3] = 4;
    z->log.LogBetChoice[3 + 7] = 5;
    hand(3, 0, {2, 3});
    hand(3, 1, {15, 4});
    z->play.HandCardCounts[2][3] = 0;
    dealer({5, 6});
    log3(0, 1, 3);
    const auto r = records();
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].BetChoice, -1);
    EXPECT_EQ(r[1].BetChoice, 5);
    EXPECT_EQ(z->log.LogBetChoice[3], -1);
}

// A session that ends in the seat's round is written after its hands, with
// the seat being logged and the player's unit size; of several reports in
// one round only the last is written, and only once.
TEST_F(HandLog, ASessionEndIsWrittenAfterTheHandsOfTheRound) {
    z->setup.SeatPlayer[4] = 3;
    z->setup.SimSetup.SeatUnitSize[4] = 10;
    slot(2).FirstCardPos = 60;  // hand fields must not leak into the session record
    onlyHand(4, {1, 10});
    dealer({5, 6});
    logSession(24, 100.0);
    logSession(20, -250.5);
    EXPECT_EQ(z->setup.LogRounds, 1000);  // a pending session costs nothing
    log3(15, 1, 4);
    log3(10, 1, 4);

    Bytes expected(100, 0);
    expected[10] = 0x06;  // -250.5 rounds to the even -250 = 0xFFFFFF06
    expected[11] = expected[12] = expected[13] = 0xFF;
    expected[35] = 4;     // LogSeat
    expected[36] = 20;    // LogKind "Session Win"
    expected[81] = 10;    // UnitSize
    const auto r = records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].LogKind, 0);
    EXPECT_EQ(r[1].toBytes(), expected);
    EXPECT_EQ(r[2].LogKind, 0);
    EXPECT_EQ(z->log.LogPending, 0);
    EXPECT_EQ(z->setup.LogRounds, 998);
}

TEST_F(HandLog, SessionFiguresAreRoundedHalfToEven) {
    const std::pair<double, int32_t> cases[] = {{2.5, 2}, {3.5, 4}, {-0.4, 0}, {-1.6, -2}, {1234.0, 1234}};
    for (auto [v, expected] : cases) {
        logSession(21, v);
        EXPECT_EQ(slot(1).RunningTotal, expected) << v;
        EXPECT_EQ(slot(1).LogKind, 21);
        EXPECT_EQ(z->log.LogPending, -1);
    }
}

// A shoe event is the seat and the kind and nothing else, and costs one unit.
TEST_F(HandLog, ShoeEventsWriteOnlySeatAndKind) {
    onlyHand(0, {1, 10});
    dealer({5, 6});
    slot(2).FirstCardPos = 99;
    log3(10, 1, 0);
    logEvent(5, 40);
    logEvent(0, 43);
    const auto r = records();
    ASSERT_EQ(r.size(), 3u);
    Bytes expected(100, 0);
    expected[35] = 5;
    expected[36] = 40;
    EXPECT_EQ(r[1].toBytes(), expected);
    expected[35] = 0;
    expected[36] = 43;
    EXPECT_EQ(r[2].toBytes(), expected);
    EXPECT_EQ(z->setup.LogRounds, 997);
}

// With one unit left the first seat of the round writes all its hands and a
// pending session, then the log is closed and the run asked to stop; later
// calls write nothing.
TEST_F(HandLog, TheLastUnitClosesTheLogAndStopsTheRun) {
    z->setup.LogRounds = 1;
    hand(0, 0, {1, 2});
    hand(0, 1, {14, 3});
    z->play.HandCardCounts[2][0] = 0;
    onlyHand(1, {5, 6});
    dealer({7, 8});
    logSession(22, 40.0);
    log3(-20, 1, 0);
    EXPECT_EQ(z->setup.HandLogFile, nullptr);
    EXPECT_EQ(z->props.Abort, -1);
    EXPECT_EQ(z->setup.LogRounds, 0);
    logSession(21, 10.0);
    log3(10, 1, 1);
    logEvent(1, 41);
    const auto r = records();
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].LogKind, 0);
    EXPECT_EQ(r[1].LogKind, 1);
    EXPECT_EQ(r[2].LogKind, 22);
}

// The budget counts calls: each DoKLog3 and each DoKLogW uses one unit.
TEST_F(HandLog, TheBudgetCountsCalls) {
    struct Case {
        int32_t budget;
        const char* calls;  // 'h' a seat of two hands, 'w' a shoe event
        std::size_t records;
        bool closed;
    };
    const Case cases[] = {
        {1, "w", 1, true},
        {2, "hhh", 4, true},
        {3, "whwhw", 4, true},
        {5, "hw", 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.calls);
        restart();
        z->setup.LogRounds = c.budget;
        hand(0, 0, {1, 2});
        hand(0, 1, {14, 3});
        z->play.HandCardCounts[2][0] = 0;
        dealer({7, 8});
        for (const char* p = c.calls; *p; ++p) {
            if (*p == 'h') log3(10, 1, 0);
            else logEvent(0, 43);
        }
        EXPECT_EQ(records().size(), c.records);
        EXPECT_EQ(z->setup.HandLogFile == nullptr, c.closed);
        EXPECT_EQ(z->props.Abort, c.closed ? -1 : 0);
    }
}

// A log that was never opened, or was closed when the run set-up gave up,
// takes no records even when budget is left.
TEST_F(HandLog, NoLogOpenMeansNothingIsWritten) {
    std::fclose(z->setup.HandLogFile);
    z->setup.HandLogFile = nullptr;
    onlyHand(0, {1, 2});
    dealer({3, 4});
    log3(10, 1, 0);
    logEvent(0, 40);
    EXPECT_EQ(z->setup.LogRounds, 1000);
    EXPECT_EQ(z->props.Abort, 0);
    EXPECT_EQ(fs::file_size(dir / "KLog.ZB"), 0u);
}

}  // namespace
