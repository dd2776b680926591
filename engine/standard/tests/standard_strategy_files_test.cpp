// The files a Standard run reads: every one that is missing or damaged stops
// the run with a message naming it, and no read creates a file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/standard/tests/support/setup_support.h"

namespace {

namespace fs = std::filesystem;

class StrategyFilesTest : public standard_test::StandardSetupTest {
protected:
    // Runs the set-up expecting a refusal; returns the message.
    std::string refused(const std::string& name = "cfg") {
        folder.writeSetup(name, pair);
        return refusedWithoutWriting(name);
    }
    std::string refusedWithoutWriting(std::string name) {
        std::string what;
        try {
            z->NewSim(name);
        } catch (const zb::EngineError& e) {
            what = e.what();
        }
        EXPECT_EQ(z->props.Abort, -1);
        EXPECT_EQ(z->lastMessage(), what);
        return what;
    }
    void expectMissing(const std::string& kind, const std::string& file) {
        SCOPED_TRACE(file);
        EXPECT_EQ(refused(), kind + " file " + file + " is not in the data folder; the run was not started.");
        EXPECT_FALSE(fs::exists(folder.path() / file));
    }
};

TEST_F(StrategyFilesTest, MissingFilesStopTheRunByName) {
    // The seat's playing strategy.
    pair.seat.SeatPlayNumber[0] = 77;
    expectMissing("Playing strategy", "USP77.dat");
    // A strategy slot stored as file 10x.
    pair.seat.SeatPlayNumber[0] = 9;
    expectMissing("Playing strategy", "USP101.dat");
    // A multi-strategy's sub-strategy.
    pair.seat.SeatPlayNumber[0] = 20001;
    folder.writePlay(20001, standard_test::multiStrategy({41, 78, 0, 0, 0, 0}, {0, 100, 9999, 9999, 9999, 9999}, 0));
    expectMissing("Playing strategy", "USP78.dat");
    pair.seat.SeatPlayNumber[0] = 41;
    // A heat strategy.
    pair.sim.HeatOn = {-1, 0};
    pair.sim.HeatStrategyNumbers = {79, 40, 0, 0};
    expectMissing("Playing strategy", "USP79.dat");
    pair.sim.HeatStrategyNumbers = {41, 80, 0, 0};
    expectMissing("Betting strategy", "sambet80.zb");
    pair.sim.HeatOn = {0, 0};
    // A hole-carding strategy.
    pair.sim.HoleCardingOn = -1;
    pair.sim.HcStrategyNumbers[0] = 81;
    pair.sim.HcStrategyNumbers[1] = 41;
    expectMissing("Playing strategy", "USP81.dat");
    pair.sim.HoleCardingOn = 0;
    // The next-carding multi-strategy.
    pair.sim.NextCardingOn = -1;
    pair.sim.NcStrategyNumber = 20002;
    expectMissing("Playing strategy", "USP20002.dat");
    pair.sim.NextCardingOn = 0;
    // The side-count strategy.
    pair.seat.SeatSideCountNumber[0] = 82;
    expectMissing("Playing strategy", "USP82.dat");
    pair.seat.SeatSideCountNumber[0] = 0;
    // The basic strategy, when the seat takes its cells.
    pair.seat.SeatIndexSet[0] = 1;
    expectMissing("Playing strategy", "USP5.dat");
    pair.seat.SeatIndexSet[0] = 0;
    // The betting strategy and a betting sub-strategy.
    pair.seat.SeatBetNumber[0] = 83;
    expectMissing("Betting strategy", "sambet83.zb");
    auto bets = zbfix::flatBet();
    bets.MultiBetOn = -1;
    bets.MultiBetNumbers = {40, 40, 84, 40, 40, 40, 0, 0};
    folder.writeBet(60, bets);
    pair.seat.SeatBetNumber[0] = 60;
    expectMissing("Betting strategy", "sambet84.zb");
    pair.seat.SeatBetNumber[0] = 40;
    // The counting-by-inference strategy of a face-down game.
    pair.sim.FaceDownChar = 1;
    pair.seat.SeatInferenceNumber[0] = 85;
    expectMissing("Counting-by-inference strategy", "USC85.dat");
}

TEST_F(StrategyFilesTest, AMissingSetUpFileStopsTheRun) {
    EXPECT_EQ(refusedWithoutWriting("nothing"),
              "Set-up file nothing.zba is not in the data folder; the run was not started.");
    EXPECT_FALSE(fs::exists(folder.path() / "nothing.zba"));
    EXPECT_FALSE(fs::exists(folder.path() / "nothing.cfa"));
    folder.writeSetup("half", pair);
    fs::remove(folder.path() / "half.cfa");
    EXPECT_EQ(refusedWithoutWriting("half"),
              "Seat set-up file half.cfa is not in the data folder; the run was not started.");
}

TEST_F(StrategyFilesTest, DamagedFilesStopTheRunWithTheReadersMessage) {
    // A playing strategy shorter than a record.
    std::ofstream(folder.path() / "USP77.dat", std::ios::binary) << "short";
    pair.seat.SeatPlayNumber[0] = 77;
    std::string what = refused();
    EXPECT_NE(what.find("USP77.dat"), std::string::npos) << what;
    pair.seat.SeatPlayNumber[0] = 41;
    // A betting strategy of the wrong length.
    std::ofstream(folder.path() / "sambet83.zb", std::ios::binary) << "short";
    pair.seat.SeatBetNumber[0] = 83;
    what = refused();
    EXPECT_NE(what.find("sambet83.zb"), std::string::npos) << what;
    pair.seat.SeatBetNumber[0] = 40;
    // A short set-up file.
    folder.writeSetup("short", pair);
    fs::resize_file(folder.path() / "short.zba", 100);
    what = refusedWithoutWriting("short");
    EXPECT_NE(what.find("short.zba"), std::string::npos) << what;
}

}  // namespace
