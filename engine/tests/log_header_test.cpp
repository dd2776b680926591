// The strategy header "KLog2.ZB" and the log files of a whole run set-up.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>

#include "common/records/hand_log_record.h"
#include "engine/tests/newsim_test_support.h"

namespace {

using newsim_test::DataFolder;
namespace fs = std::filesystem;

class LogFiles : public DataFolder {
protected:
    void logOn(int thousands) {
        pair.sim.HandLogOn = -1;
        pair.sim.HandLogLength = static_cast<int16_t>(thousands);
    }
    // One unsplit hand for seat 0 against a dealer's two cards.
    void oneHand() {
        z->play.HandCardIds[0][0][1] = 1;
        z->play.HandCardIds[0][0][2] = 10;
        z->play.HandCardCounts[0][0] = 2;
        z->play.DealerUpId = 5;
        z->play.DealerHoleId = 6;
        z->play.HandCardCounts[0][7] = 2;
    }
    void logRound() {
        int32_t winloss = 15, bets = 1;
        int16_t seat = 0;
        z->DoKLog3(winloss, bets, seat);
        int32_t s = 0, kind = zb::kHandLogShuffle;
        z->DoKLogW(s, kind);
    }
};

TEST_F(LogFiles, TheHeaderIsWrittenOnceAsRecordOne) {
    const fs::path file = dir / "KLog2.ZB";
    z->setup.HandLog2File = std::fopen(file.string().c_str(), "w+b");
    ASSERT_NE(z->setup.HandLog2File, nullptr);
    z->log.PlayFactor[1] = 3;
    std::memcpy(z->log.PlayNames[2][1], "Second of seat one            ", 30);
    std::memcpy(z->setup.BetNames[6][5], "Last bet block of seat six    ", 30);
    z->setup.BetFactor[0] = 12;
    z->log.HalfCountFlags[4] = -1;

    zbg::writeHandLogHeaderOnce(*z);
    EXPECT_EQ(z->setup.HandLog2File, nullptr);
    zbg::writeHandLogHeaderOnce(*z);  // no handle: nothing more
    EXPECT_EQ(fs::file_size(file), zb::HandLogHeader::kSize);

    const zb::HandLogHeader h = zb::readHandLogHeader(file);
    EXPECT_EQ(h.PlayFactor[1], 3);
    EXPECT_EQ(h.playName(1, 2), "Second of seat one            ");
    EXPECT_EQ(h.betName(6, 5), "Last bet block of seat six    ");
    EXPECT_EQ(h.BetFactor[0], 12);
    EXPECT_EQ(h.HalfCountFlags[4], -1);
    EXPECT_EQ(h.playName(0, 0), std::string(30, '\0'));
    EXPECT_EQ(h.betName(0, 6), std::string(30, '\0'));  // blocks beyond the sixth are never named
}

// A run with the log on: the header names the seat's strategy, the hand log
// starts empty and takes the run's records.
TEST_F(LogFiles, ARunWithTheLogOnWritesBothFiles) {
    logOn(2);
    run("Logged");
    ASSERT_TRUE(fs::exists(dir / "KLog2.ZB"));
    const zb::HandLogHeader h = zb::readHandLogHeader(dir / "KLog2.ZB");
    EXPECT_EQ(h.playName(0, 0).substr(0, 6), "Plain ");
    EXPECT_EQ(h, zbg::handLogHeaderOf(*z));
    EXPECT_EQ(z->setup.LogRounds, 2000);
    EXPECT_EQ(fs::file_size(dir / "KLog.ZB"), 0u);

    oneHand();
    logRound();
    std::fflush(z->setup.HandLogFile);
    const auto log = zb::readHandLog(dir / "KLog.ZB");
    ASSERT_EQ(log.records.size(), 2u);
    EXPECT_EQ(log.records[0].PlayerCards[1], 10);
    EXPECT_EQ(log.records[1].LogKind, zb::kHandLogShuffle);
    EXPECT_EQ(z->setup.LogRounds, 1998);
}

// A configuration whose name begins with "Temp" keeps no log; the logs of an
// earlier run are removed all the same, and the log calls write nothing.
TEST_F(LogFiles, ATempConfigurationWritesNoLog) {
    logOn(1);
    std::ofstream(dir / "KLog.ZB") << "earlier run";
    std::ofstream(dir / "KLog2.ZB") << "earlier run";
    run("TempBatch");
    EXPECT_FALSE(fs::exists(dir / "KLog.ZB"));
    EXPECT_FALSE(fs::exists(dir / "KLog2.ZB"));
    EXPECT_EQ(z->setup.LogRounds, 0);

    oneHand();
    logRound();
    EXPECT_FALSE(fs::exists(dir / "KLog.ZB"));
    EXPECT_EQ(z->props.Abort, 0);
}

}  // namespace
