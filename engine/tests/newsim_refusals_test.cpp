// Set-ups the run set-up refuses: a player's own strategy file missing, and
// options this engine library would play as if they were off. Each is told
// through the message function, leaves Abort at -1 and fails the call with
// the same text; no hand-log header is written.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/records/setup_pair.h"
#include "engine/tests/newsim_test_support.h"

namespace {

using newsim_test::DataFolder;
namespace fs = std::filesystem;

class Refusals : public DataFolder {
protected:
    void SetUp() override {
        DataFolder::SetUp();
        z->setMessageFunction([](void* ctx, const char* text) { *static_cast<std::string*>(ctx) = text; },
                              &shown);
        pair.sim.HandLogOn = -1;
        pair.sim.HandLogLength = 1;
    }
    // Runs the set-up and returns the text of the failed call ("" when it
    // was not refused).
    std::string refusal() {
        shown.clear();
        try {
            run("refused");
        } catch (const zb::EngineError& e) {
            EXPECT_EQ(shown, e.what()) << "the message shown is the error of the call";
            EXPECT_EQ(z->props.Abort, -1);
            EXPECT_EQ(z->setup.HandLogFile, nullptr);
            EXPECT_EQ(z->setup.HandLog2File, nullptr);
            EXPECT_EQ(fs::file_size(dir / "KLog2.ZB"), 0u) << "no header";
            return e.what();
        }
        EXPECT_EQ(shown, "");
        EXPECT_EQ(z->props.Abort, 0);
        return "";
    }
    std::string shown;
};

TEST_F(Refusals, AMissingPlayingStrategyIsNamed) {
    pair.seat.SeatPlayNumber[0] = 77;
    EXPECT_EQ(
        refusal(),
        "Player 1's playing strategy file USP77.dat is not in the data folder; the run was not started.");
}

TEST_F(Refusals, AMissingBettingStrategyIsNamed) {
    players(2);
    pair.seat.SeatBetNumber[1] = 88;
    EXPECT_EQ(
        refusal(),
        "Player 2's betting strategy file sambet88.zb is not in the data folder; the run was not started.");
}

TEST_F(Refusals, AMultiStrategyFileIsTheSeatsOwnStrategy) {
    pair.seat.SeatPlayNumber[0] = 20003;
    EXPECT_NE(refusal().find("USP20003.dat"), std::string::npos);
    auto multi = newsim_test::countingStrategy("Multi");
    multi.MultiStrategyNumbers[0] = 1;
    multi.MultiSwitchValues[0] = 1;
    multi.MultiSwitchValues[1] = 9999;
    savePlay(20003, multi);
    EXPECT_EQ(refusal(), "");
}

// Strategy slots 8 to 17 live in the files 100 to 109.
TEST_F(Refusals, ASlotIsLookedForUnderItsFileNumber) {
    pair.seat.SeatPlayNumber[0] = 8;
    savePlay(8, newsim_test::countingStrategy("Eight"));
    EXPECT_NE(refusal().find("USP100.dat"), std::string::npos);
    savePlay(100, newsim_test::countingStrategy("Eight"));
    EXPECT_EQ(refusal(), "");
}

TEST_F(Refusals, FileNamesAreMatchedWithoutRegardToCase) {
    fs::rename(dir / "USP1.dat", dir / "usp1.DAT");
    fs::rename(dir / "sambet1.zb", dir / "SAMBET1.ZB");
    EXPECT_EQ(refusal(), "");
}

TEST_F(Refusals, AFurtherBoxUsesItsPlayersStrategies) {
    pair.seat.SeatHands[0] = 2;
    pair.seat.SeatBetNumber[1] = 88;  // player 2 does not play
    EXPECT_EQ(refusal(), "");
    EXPECT_EQ(z->setup.SeatCount, 2);
}

struct RefusalOptionCase {
    const char* name;
    void (*set)(zb::SetupPair&);
    const char* startsWith;
};

const RefusalOptionCase kRefusalOptions[] = {
    {"ContinuousShuffler", [](zb::SetupPair& p) { p.sim.CsmOn = -1; },
     "The continuous shuffling machine cannot"},
    {"HoleCarding", [](zb::SetupPair& p) { p.sim.HoleCardingOn = -1; }, "Hole-carding cannot"},
    {"PartialHoleCarding", [](zb::SetupPair& p) { p.sim.PartialHoleCarding = -1; }, "Hole-carding cannot"},
    {"DownUnder", [](zb::SetupPair& p) { p.sim.DownUnderChar = 1; }, "The Down Under game cannot"},
};

class RefusedOptions : public Refusals, public ::testing::WithParamInterface<RefusalOptionCase> {};

TEST_P(RefusedOptions, StopTheRunWithTheirMessage) {
    GetParam().set(pair);
    EXPECT_EQ(refusal().rfind(GetParam().startsWith, 0), 0u) << shown;
}

INSTANTIATE_TEST_SUITE_P(FullLibrary, RefusedOptions, ::testing::ValuesIn(kRefusalOptions),
                         [](const auto& info) { return std::string(info.param.name); });

// The set-up window's default machine on an eight-deck shoe is still refused
// by this library for the machine itself, before its slots are looked at.
TEST_F(Refusals, AnEightDeckMachineIsRefusedForTheMachine) {
    decks(8);
    pair.sim.CsmOn = -1;
    pair.sim.CsmSettings[1] = 38;
    pair.sim.CsmSettings[2] = 10;
    EXPECT_EQ(refusal().rfind("The continuous shuffling machine cannot", 0), 0u);
}

}  // namespace
