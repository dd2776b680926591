// The Simulate command: its checks in their order, the pair it makes for the
// run (and that it writes nothing of the user's), its run length, segments
// and Extend arithmetic (figures worked out by hand), the Wonging test, debug
// runs and multi-sim steps.
#include "app/run/logic/launch.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "common/records/bet_strategy_record.h"
#include "common/records/field_text.h"
#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"
#include "common/services/messages.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"
#include "engine/builds/build_support.h"

namespace {

using namespace zb::run;
using zb::BetStrategyRecord;
using zb::SeatSetupRecord;
using zb::SettingsRecord;
using zb::SimSetupRecord;

// The set-up window as the command sees it, recording what is done to it.
class FakePages : public LaunchPages {
public:
    int simulator = 0;
    bool keepLog = false;
    bool modifiedShoe = false;
    int deckCount = 6;
    std::array<int, 10> shoeRow{};
    std::map<LaunchText, std::string> texts = {
        {LaunchText::Rounds, "10"},
        {LaunchText::Shuffles, "50"},
        {LaunchText::SessionBankroll, "500"},
        {LaunchText::SessionTarget, "600"},
        {LaunchText::SessionMaxLength, "400"},
        {LaunchText::RebatePercent, "0"},
        {LaunchText::SessionMinLength, "0"},
        {LaunchText::HeatEvery1, "100"},
        {LaunchText::HeatFor1, "5"},
        {LaunchText::HeatEvery2, "300"},
        {LaunchText::HeatFor2, "25"},
    };
    std::array<int, 2> heat{-1, 0};
    int tabs = 1;
    bool saveFormAccepts = true;
    std::vector<std::string> calls;
    LaunchText focused{};

    int simulatorChoice() const override { return simulator; }
    bool keepLogChecked() const override { return keepLog; }
    void setKeepLogChecked(bool on) override { keepLog = on; }
    bool modifiedShoeChecked() const override { return modifiedShoe; }
    int decks() const override { return deckCount; }
    void setShoeRow(const std::array<int, 10>& row) override {
        shoeRow = row;
        calls.push_back("setShoeRow");
    }
    std::string text(LaunchText box) const override { return texts.at(box); }
    std::optional<double> number(LaunchText box) const override {
        try {
            std::size_t used = 0;
            const double v = std::stod(texts.at(box), &used);
            if (used != texts.at(box).size()) return std::nullopt;
            return v;
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    void setText(LaunchText box, const std::string& text) override { texts[box] = text; }
    void focus(LaunchText box) override {
        focused = box;
        calls.push_back("focus");
    }
    int heatOn(int level) const override { return heat.at(static_cast<std::size_t>(level)); }
    int playerTabCount() const override { return tabs; }
    void resetSeatTabs() override { calls.push_back("resetSeatTabs"); }
    void hideNoticePanel() override { calls.push_back("hideNoticePanel"); }
    void SaveTcPageToSetup() override {
        calls.push_back("SaveTcPageToSetup");
        writeFailure();
    }
    void doseats() override { calls.push_back("doseats"); }
    bool SaveFormToSetup() override {
        calls.push_back("SaveFormToSetup");
        writeFailure();
        return saveFormAccepts && writeFails.empty();
    }
    void getcfg() override { calls.push_back("getcfg"); }
    void holdWriteFailures(bool hold) override {
        holding = hold;
        if (hold) held.clear();
    }
    std::string heldWriteFailure() const override { return held; }
    // A write of the pair that fails says `writeFails` as the pages say it,
    // or keeps it while held.
    std::string writeFails;
    std::vector<std::string> saidByPages;
    bool holding = false;
    std::string held;
    void writeFailure() {
        if (writeFails.empty()) return;
        if (!holding)
            saidByPages.push_back(writeFails);
        else if (held.empty())
            held = writeFails;
    }
    SetupFieldLimits multiSimLimits() const override { return {}; }
    bool roundsPerShoePenetration() const override { return false; }
};

// A set-up that passes every check: one Standard player, six decks, a
// betting strategy that is not on file (an all-zero strategy: no Wonging).
struct Launch {
    zb::testing::TempFolder folder;
    SimSetupRecord sim;
    SeatSetupRecord seat;
    SettingsRecord settings;
    FakePages pages;
    LaunchRequest request;
    std::vector<std::string> messages;
    std::vector<std::string> boxes;
    int runsStarted = 0;
    bool startedAsDebugRun = false;
    int settingsSaved = 0;
    int simFilesWritten = 0;
    bool simFileWrites = true;
    std::vector<int> strategiesRead;

    Launch() {
        sim.PlayersChar = 1;
        seat.PlayerCount = 1;
        sim.ShoeContents = {24, 24, 24, 24, 24, 24, 24, 24, 24, 96};
        seat.SeatBetNumber = {3, 4, 5, 6, 7, 8, 9};
        settings.ShuffleRunOptions = {80, 17, 3, 0};
        settings.CurrentSetupName = "Game";
        // Every seat's strategies are there: playing strategy 0, betting
        // strategies 3 to 9 whose players sit down at once.
        zb::SavePlayerRecord(folder.path(), 0, zb::PlayStrategyRecord{}, {});
        for (int number = 3; number <= 9; ++number)
            betStrategy(number, 0);
    }

    // The set-up in memory after the command (the user's, which the command
    // leaves as the pages stored it).
    SimSetupRecord userSim;
    SeatSetupRecord userSeat;

    // Runs the command on the records above, put in place through their
    // doors: the window's half, then the launch's half on the pair it made
    // (read on the pages, as the window's launch reads them). `sim` and
    // `seat` are then the run's pair when it started, else the set-up in
    // memory.
    LaunchOutcome run() {
        zb::test::FakePlatform platform;
        zb::MessageService messageService{platform};
        zb::SettingsService settingsService{messageService};
        zb::SetupDocument setup;
        settingsService.update([this](SettingsRecord& s) { s = settings; });
        setup.replace(sim, seat);
        auto told = settingsService.onChanged([this] { ++settingsSaved; });
        if (!simFileWrites) std::filesystem::create_directory(folder / "Game.zba");  // no file can take its place
        LaunchDoors doors{setup, settingsService, folder.path()};
        LaunchOutcome outcome = cmdsim_click(doors, pages, request);
        std::optional<LaunchPlan> plan;
        if (outcome.started) {
            plan = planRun(outcome.pair, settingsService.Settings, request, folder.path(), &pages);
            outcome = plan->outcome;
        }
        if (!outcome.message.empty()) (outcome.messageInBox ? boxes : messages).push_back(outcome.message);
        if (outcome.started) {
            ++runsStarted;
            startedAsDebugRun = outcome.debugRun;
            pages.calls.push_back("startRun");
        }
        if (std::filesystem::is_regular_file(folder / "Game.zba")) ++simFilesWritten;
        userSim = setup.CurSimSetup;
        userSeat = setup.CurSeatSetup;
        sim = outcome.started ? plan->sim : setup.CurSimSetup;
        seat = outcome.started ? plan->seat : setup.CurSeatSetup;
        settings = settingsService.Settings;
        return outcome;
    }

    void betStrategy(int number, int entryChoice, bool forceShuffle = false) {
        BetStrategyRecord r;
        r.WongInCondition = static_cast<std::int16_t>(entryChoice);
        r.ForceShuffleOnExit = forceShuffle ? -1 : 0;
        zb::writeBetStrategy(folder.path(), number, r);
    }
};

// --- the checks and their order

struct CheckCase {
    const char* what;
    int simulator;
    void (*set)(Launch&);
    LaunchCheck expected;  // None: the run starts
};

void debugTwoPlayers(Launch& l) {
    l.sim.DebugOn = -1;
    l.seat.PlayerCount = 2;
    l.pages.keepLog = true;
}
void debugOn(Launch& l) {
    l.sim.DebugOn = -1;
}
void keepLog(Launch& l) {
    l.pages.keepLog = true;
}
void partialHoleCarding(Launch& l) {
    l.sim.PartialHoleCarding = -1;
    l.sim.CardRowChecks[0] = -1;  // not a card option
    l.sim.CardRowChecks[14] = -1;
}
void partialHoleCardingWithAce(Launch& l) {
    l.sim.PartialHoleCarding = -1;
    l.sim.CardRowChecks[1] = -1;
}
void partialNextCarding(Launch& l) {
    l.sim.NcPartial = -1;
}
void sessionDataAndSeatEffect(Launch& l) {
    l.sim.RemoveSeatEffect = -1;
    l.sim.SessionDataOn = -1;
}
void insuranceCounts(Launch& l) {
    l.sim.InsuranceCountTables = -1;
}
void downUnder(Launch& l) {
    l.sim.DownUnderChar = 1;
}
void mriSlice(Launch& l) {
    l.sim.DataLimitKind = 2;
}
void twoHands(Launch& l) {
    l.seat.SeatHands[0] = 2;
}
void multiCardSurrender(Launch& l) {
    l.sim.MultiCardSurrender = -1;
}
void customRule15(Launch& l) {
    l.sim.CustomRuleFlags[15][0] = -1;
}
void customRule16(Launch& l) {
    l.sim.CustomRuleFlags[16][0] = -1;
}
void redBlackSlot8(Launch& l) {
    zb::PlayStrategyRecord strategy;
    strategy.SeparateRedBlack = -1;
    zb::SavePlayerRecord(l.folder.path(), 100, strategy, {});  // slot 8 is file 100
    l.seat.SeatPlayNumber[0] = 8;
}
void suitsAndFaces(Launch& l) {
    l.seat.SeatSuitsAndFaces[0] = -1;
    l.seat.SeatBetCardValues[0][52] = 10;
}
void suitsAndFacesOfASeatNotInPlay(Launch& l) {
    l.seat.SeatSuitsAndFaces[1] = -1;
    l.seat.SeatBetCardValues[1][1] = 10;
}
void shoe(Launch& l, int tens) {
    l.sim.ShoeContents = {4, 4, 4, 4, 4, 4, 4, 4, 4, static_cast<std::int16_t>(tens)};
}
void shoe35(Launch& l) {
    shoe(l, -1);
}
void shoe36(Launch& l) {
    shoe(l, 0);
}
void shoe416(Launch& l) {
    shoe(l, 380);
}
void shoe417(Launch& l) {
    shoe(l, 381);
}
void shufflesText(Launch& l) {
    l.pages.texts[LaunchText::Shuffles] = "fifty";
}
void roundsText(Launch& l) {
    l.pages.texts[LaunchText::Rounds] = "10m";
}
void everyoneWonging(Launch& l) {
    l.betStrategy(3, 4);
}
void nothing(Launch&) {}

const CheckCase kChecks[] = {
    {"two players and a debug run: check 1 first, Standard", 0, debugTwoPlayers,
     LaunchCheck::DebugWithSeveralPlayers},
    {"two players and a debug run: check 1 first, Rodo Zozired", 4, debugTwoPlayers,
     LaunchCheck::DebugWithSeveralPlayers},
    {"one player, debug, Standard", 0, debugOn, LaunchCheck::DebugUnderStandard},
    {"one player, debug, Multi-Tracking", 1, debugOn, LaunchCheck::None},
    {"keep log, Standard", 0, keepLog, LaunchCheck::KeepLogUnderStandard},
    {"keep log, ZbQm", 2, keepLog, LaunchCheck::None},
    {"partial HC without cards, ZbIndex", 3, partialHoleCarding, LaunchCheck::PartialHoleCardingWithoutCards},
    {"partial HC without cards, Standard", 0, partialHoleCarding, LaunchCheck::None},
    {"partial HC with the ace, ZbIndex", 3, partialHoleCardingWithAce, LaunchCheck::None},
    {"partial NC without cards, Standard", 0, partialNextCarding,
     LaunchCheck::PartialNextCardingWithoutCards},
    {"partial NC without cards, Multi-Tracking", 1, partialNextCarding,
     LaunchCheck::PartialNextCardingWithoutCards},
    {"partial NC without cards, ZbIndex", 3, partialNextCarding, LaunchCheck::PartialNextCardingWithoutCards},
    {"session data and seat effect, Multi-Tracking", 1, sessionDataAndSeatEffect,
     LaunchCheck::SessionDataWithSeatEffect},
    {"session data and seat effect, Standard", 0, sessionDataAndSeatEffect, LaunchCheck::None},
    {"insurance counts, Standard", 0, insuranceCounts, LaunchCheck::None},
    {"insurance counts, ZbQm", 2, insuranceCounts, LaunchCheck::None},
    {"insurance counts, Multi-Tracking", 1, insuranceCounts, LaunchCheck::InsuranceCounts},
    {"insurance counts, ZbIndex", 3, insuranceCounts, LaunchCheck::InsuranceCounts},
    {"insurance counts, Rodo Zozired", 4, insuranceCounts, LaunchCheck::InsuranceCounts},
    {"Down Under, Standard", 0, downUnder, LaunchCheck::None},
    {"Down Under, ZbQm", 2, downUnder, LaunchCheck::None},
    {"Down Under, ZbIndex", 3, downUnder, LaunchCheck::None},
    {"Down Under, Multi-Tracking", 1, downUnder, LaunchCheck::DownUnder},
    {"Down Under, Rodo Zozired", 4, downUnder, LaunchCheck::DownUnder},
    {"MRI slice, Rodo Zozired", 4, mriSlice, LaunchCheck::None},
    {"MRI slice, ZbIndex", 3, mriSlice, LaunchCheck::MriSlice},
    {"two hands, Standard", 0, twoHands, LaunchCheck::MultiHandBetting},
    {"two hands, ZbQm", 2, twoHands, LaunchCheck::MultiHandBetting},
    {"two hands, Multi-Tracking", 1, twoHands, LaunchCheck::None},
    {"multi-card surrender, Standard", 0, multiCardSurrender, LaunchCheck::None},
    {"multi-card surrender, Multi-Tracking", 1, multiCardSurrender, LaunchCheck::MultiCardSurrender},
    {"custom rule 15, Standard", 0, customRule15, LaunchCheck::CustomBonuses},
    {"custom rule 15, ZbQm", 2, customRule15, LaunchCheck::CustomBonuses},
    {"custom rule 15, Multi-Tracking", 1, customRule15, LaunchCheck::None},
    {"custom rule 16 is not tested", 0, customRule16, LaunchCheck::None},
    {"red and black values through slot 8, Standard", 0, redBlackSlot8, LaunchCheck::RedBlackStrategy},
    {"red and black values, Multi-Tracking", 1, redBlackSlot8, LaunchCheck::None},
    {"suits and faces, Standard", 0, suitsAndFaces, LaunchCheck::SuitsAndFacesSideCount},
    {"suits and faces, Multi-Tracking", 1, suitsAndFaces, LaunchCheck::None},
    {"suits and faces of a seat not in play", 0, suitsAndFacesOfASeatNotInPlay, LaunchCheck::None},
    {"35 cards", 0, shoe35, LaunchCheck::FewerThan36Cards},
    {"36 cards", 0, shoe36, LaunchCheck::None},
    {"416 cards", 0, shoe416, LaunchCheck::None},
    {"417 cards", 0, shoe417, LaunchCheck::MoreThan416Cards},
    {"shuffles not numeric", 0, shufflesText, LaunchCheck::ShufflesNotNumeric},
    {"rounds not numeric", 0, roundsText, LaunchCheck::RoundsNotNumeric},
    {"the only player Wongs in", 0, everyoneWonging, LaunchCheck::EveryoneWonging},
    {"nothing to refuse", 0, nothing, LaunchCheck::None},
};

TEST(LaunchChecks, EachCheckRefusesWithItsMessageInItsOrder) {
    for (const CheckCase& c : kChecks) {
        Launch l;
        l.pages.simulator = c.simulator;
        c.set(l);
        const LaunchOutcome outcome = l.run();
        EXPECT_EQ(outcome.refusedBy, c.expected) << c.what;
        EXPECT_EQ(outcome.started, c.expected == LaunchCheck::None) << c.what;
        EXPECT_EQ(l.runsStarted, c.expected == LaunchCheck::None ? 1 : 0) << c.what;
        const std::vector<std::string> shown =
            c.expected == LaunchCheck::SessionDataWithSeatEffect ? l.boxes : l.messages;
        if (c.expected == LaunchCheck::None)
            EXPECT_TRUE(l.messages.empty() && l.boxes.empty()) << c.what << ": " << l.messages.front();
        else
            EXPECT_EQ(shown, std::vector<std::string>{launchCheckMessage(c.expected)}) << c.what;
    }
}

// --- what the engine build of the run can play

struct BuildCase {
    const char* what;
    int simulator;
    void (*set)(Launch&);
    int build;          // the engine library whose refusal is shown; 0: the run starts
    const char* words;  // part of that refusal
};

void holeCarding(Launch& l) {
    l.sim.HoleCardingOn = -1;
}
void redBlackAndNextCarding(Launch& l) {
    redBlackSlot8(l);
    l.sim.NextCardingOn = -1;
}
void shuffler(Launch& l, std::int32_t slots) {
    l.sim.CsmOn = -1;
    l.sim.CsmSettings[1] = slots;
    l.sim.CsmSettings[2] = 10;
}
void shufflerHoldingTheShoe(Launch& l) {
    shuffler(l, 38);  // 380 cards for the 312 of the shoe
}
void shufflerTooSmall(Launch& l) {
    shuffler(l, 10);
}

TEST(LaunchChecks, ASetUpTheRunsEngineBuildCannotPlayIsRefusedWithTheEnginesText) {
    const BuildCase cases[] = {
        {"hole-carding, Multi-Tracking", 1, holeCarding, 3,
         "Hole-carding cannot be simulated with the Multi-Tracking simulator"},
        {"hole-carding, Standard", 0, holeCarding, 0, ""},
        {"red and black values send the run to the fullest build, which has no next-carding", 1,
         redBlackAndNextCarding, 5, "Next-carding cannot be simulated with the Rodo Zozired simulator"},
        {"a continuous shuffler, Standard", 0, shufflerHoldingTheShoe, 1,
         "The continuous shuffling machine cannot be simulated with the Standard simulator"},
        {"a continuous shuffler holding the shoe, Multi-Tracking", 1, shufflerHoldingTheShoe, 0, ""},
        {"a continuous shuffler too small for the shoe, Multi-Tracking", 1, shufflerTooSmall, 3,
         "slots of 10 cards hold only 100 cards"},
    };
    for (const BuildCase& c : cases) {
        Launch l;
        l.pages.simulator = c.simulator;
        l.sim.SimulatorType = static_cast<std::int16_t>(c.simulator);
        c.set(l);
        const LaunchOutcome outcome = l.run();
        if (c.build == 0) {
            EXPECT_TRUE(outcome.started) << c.what;
            EXPECT_TRUE(l.messages.empty()) << c.what << ": " << l.messages.front();
            continue;
        }
        EXPECT_EQ(outcome.refusedBy, LaunchCheck::EngineBuildCannotPlay) << c.what;
        EXPECT_EQ(l.runsStarted, 0) << c.what << ": the results window is not shown";
        ASSERT_EQ(l.messages.size(), 1u) << c.what;
        EXPECT_EQ(l.messages[0], zbg::unsupportedSetupOption(c.build, l.sim)) << c.what;
        EXPECT_NE(l.messages[0].find(c.words), std::string::npos) << c.what << ": " << l.messages[0];
    }
}

TEST(LaunchChecks, MultiCardSurrenderSendsTheUserToTheStandardSimulator) {
    EXPECT_EQ(
        std::string(launchCheckMessage(LaunchCheck::MultiCardSurrender)),
        "Sorry, Multi-Card Surrender only supported by the Standard simulator in this release. Return to the "
        "Setup page and change the simulator to Standard.");
}

TEST(LaunchChecks, TheRedBlackCheckNeverCreatesAStrategyFile) {
    Launch l;
    l.seat.SeatPlayNumber[0] = 9;  // file 101, not there
    EXPECT_EQ(l.run().refusedBy, LaunchCheck::StrategyFileMissing);
    EXPECT_FALSE(std::filesystem::exists(l.folder / "USP101.dat"));
}

// A run whose player has no strategy file would end in its workers without
// a word: the launch names the seat and the file first, and creates none.
TEST(LaunchChecks, ASeatWithoutItsStrategyFileIsNamed) {
    struct Case {
        const char* what;
        int simulator;
        const char* removed;
        std::string message;  // empty: the run starts
    };
    const Case cases[] = {
        {"Multi-Tracking, the second seat's betting strategy", 1, "sambet4.zb",
         "Seat #2's betting strategy file sambet4.zb is not in the data folder: attach a strategy to the "
         "seat. The simulation was not started."},
        {"Rodo Zozired, the playing strategy of every seat", 4, "USP0.dat",
         "Seat #1's playing strategy file USP0.dat is not in the data folder: attach a strategy to the "
         "seat. The simulation was not started."},
        {"Standard, a second seat's betting strategy is not read", 0, "sambet4.zb", ""},
        {"Standard, the first seat's betting strategy", 0, "sambet3.zb",
         "Seat #1's betting strategy file sambet3.zb is not in the data folder: attach a strategy to the "
         "seat. The simulation was not started."},
    };
    for (const Case& c : cases) {
        Launch l;
        l.pages.simulator = c.simulator;
        l.sim.PlayersChar = 3;
        std::filesystem::remove(l.folder / c.removed);
        const LaunchOutcome outcome = l.run();
        if (c.message.empty()) {
            EXPECT_TRUE(outcome.started) << c.what;
        } else {
            EXPECT_EQ(outcome.refusedBy, LaunchCheck::StrategyFileMissing) << c.what;
            EXPECT_EQ(l.messages, std::vector<std::string>{c.message}) << c.what;
            EXPECT_EQ(l.runsStarted, 0) << c.what;
        }
        EXPECT_FALSE(std::filesystem::exists(l.folder / c.removed)) << c.what;
    }
}

// A multi-strategy is read with the members it lists: a member deleted
// after the multi-strategy was assembled stops the launch with the seat,
// the multi-strategy and the member named, instead of a run that plays an
// empty strategy in its place.
TEST(LaunchChecks, AMultiStrategyWithoutAMemberFileIsNamed) {
    struct Case {
        const char* what;
        int simulator;
        int decisionFactor;  // 0 shoe depth, 2 cards in the hand, 3 next card
        const char* removed;
        std::string message;  // empty: the run starts
    };
    const std::string playing = "Seat #1's playing multi-strategy USP20001.dat names the strategy file ";
    const std::string tail =
        ", which is not in the data folder: assemble the multi-strategy again or attach "
        "another strategy to the seat. The simulation was not started.";
    const Case cases[] = {
        {"every member there", 1, 0, "", ""},
        {"the member after the first switch, Multi-Tracking", 1, 0, "USP112.dat",
         playing + "USP112.dat" + tail},
        {"the first member, Standard", 0, 0, "USP111.dat", playing + "USP111.dat" + tail},
        {"a number after the end of the list is no member", 1, 0, "USP113.dat", ""},
        {"cards in the hand: every entry is a member", 1, 2, "USP113.dat", playing + "USP113.dat" + tail},
        {"next card: each card's strategy is a member", 4, 3, "USP114.dat", playing + "USP114.dat" + tail},
        {"a betting member", 1, 0, "sambet101.zb",
         "Seat #1's betting multi-strategy sambet100.zb names the strategy file sambet101.zb" + tail},
    };
    for (const Case& c : cases) {
        Launch l;
        l.pages.simulator = c.simulator;
        l.seat.SeatPlayNumber[0] = 20001;
        l.seat.SeatBetNumber[0] = 100;
        for (int number : {111, 112, 113, 114})
            zb::SavePlayerRecord(l.folder.path(), number, zb::PlayStrategyRecord{}, {});
        zb::PlayStrategyRecord multi;
        multi.MultiDecisionFactor = static_cast<std::int16_t>(c.decisionFactor);
        multi.MultiStrategyNumbers = {111, 112, 113, 0, 0, 0, 0, 0};
        multi.MultiSwitchValues = {1, 156, 9999, 0, 0, 0, 0, 0};
        if (c.decisionFactor == 2) multi.MultiSwitchValues.fill(0);
        if (c.decisionFactor == 3) multi.MultiStartCards = {111, 111, 111, 111, 114, 111, 111, 111, 111, 111};
        zb::SavePlayerRecord(l.folder.path(), 20001, multi, {});
        BetStrategyRecord bets;
        bets.MultiBetOn = -1;
        bets.MultiBetNumbers = {3, 101, 0, 0, 0, 0, 0, 0};
        bets.MultiBetSwitchValues = {1, 104, 9999, 0, 0, 0, 0, 0};
        zb::writeBetStrategy(l.folder.path(), 100, bets);
        l.betStrategy(101, 0);
        if (*c.removed) std::filesystem::remove(l.folder / c.removed);
        const LaunchOutcome outcome = l.run();
        if (c.message.empty()) {
            EXPECT_TRUE(outcome.started) << c.what << ": " << outcome.message;
        } else {
            EXPECT_EQ(outcome.refusedBy, LaunchCheck::StrategyFileMissing) << c.what;
            EXPECT_EQ(l.messages, std::vector<std::string>{c.message}) << c.what;
            EXPECT_EQ(l.runsStarted, 0) << c.what;
        }
    }
}

TEST(LaunchChecks, ADamagedStrategyFileStopsTheLaunchWithItsName) {
    Launch l;
    l.folder.write("USP4.dat", "short");
    l.seat.SeatPlayNumber[0] = 4;
    const LaunchOutcome outcome = l.run();
    EXPECT_EQ(outcome.refusedBy, LaunchCheck::StrategyUnreadable);
    ASSERT_EQ(l.messages.size(), 1u);
    EXPECT_NE(l.messages[0].find("USP4.dat"), std::string::npos) << l.messages[0];
    EXPECT_NE(l.messages[0].find("The simulation was not started."), std::string::npos);
}

TEST(LaunchChecks, TheShufflesBoxIsResetAndGetsTheFocus) {
    Launch l;
    shufflesText(l);
    l.run();
    EXPECT_EQ(l.pages.texts[LaunchText::Shuffles], "1000");
    EXPECT_EQ(l.pages.focused, LaunchText::Shuffles);
    Launch r;
    roundsText(r);
    r.run();
    EXPECT_EQ(r.pages.focused, LaunchText::Rounds);
    EXPECT_EQ(r.pages.texts[LaunchText::Rounds], "10m");
}

// A refused launch changes no record: the pages have stored themselves (as
// they do whenever they are saved), the launch's own changes are not made.
TEST(LaunchChecks, ARefusedLaunchChangesNoRecordOfItsOwn) {
    Launch l;
    l.pages.tabs = 3;
    l.pages.texts[LaunchText::SessionMaxLength] = "3000000000";
    roundsText(l);  // refused after the shuffles, session and heat figures were read
    const SimSetupRecord before = l.sim;
    EXPECT_EQ(l.run().refusedBy, LaunchCheck::RoundsNotNumeric);
    EXPECT_EQ(l.seat.Reserved1442, 0);
    EXPECT_EQ(l.sim.toBytes(), before.toBytes());
    // The capped box shows its cap all the same.
    EXPECT_EQ(l.pages.texts[LaunchText::SessionMaxLength], "2000000000");
    EXPECT_EQ(l.pages.calls, (std::vector<std::string>{"resetSeatTabs", "hideNoticePanel", "SaveTcPageToSetup",
                                                       "doseats", "SaveTcPageToSetup", "focus"}));
}

// --- the Wonging test

struct WongingCase {
    const char* what;
    int simulator;
    int players;
    std::vector<std::pair<int, bool>> entries;  // per seat: entry choice, force shuffle on exit
    bool passes;
    int strategiesRead;
};

TEST(LaunchWonging, SomeoneMustSitDownWithoutWaitingForACount) {
    const WongingCase cases[] = {
        {"Multi-Tracking, only the last of seven plays every round",
         1,
         7,
         {{4, false}, {3, false}, {2, false}, {5, false}, {6, false}, {1, false}, {0, false}},
         true,
         7},
        {"Multi-Tracking, seven back-counters",
         1,
         7,
         {{4, false}, {3, false}, {2, false}, {5, false}, {6, false}, {1, false}, {4, false}},
         false,
         7},
        {"Rodo Zozired, a shuffle entry that forces a shuffle on exit",
         4,
         2,
         {{4, false}, {1, true}},
         true,
         2},
        {"Rodo Zozired, a shuffle entry without it", 4, 2, {{4, false}, {1, false}}, false, 2},
        {"Standard, two players: only the first seat is read", 0, 2, {{4, false}, {4, false}}, true, 1},
        {"Standard, one back-counter", 0, 1, {{4, false}}, false, 1},
        {"ZbIndex, one player sitting down", 3, 1, {{0, false}}, true, 1},
        {"no players", 1, 0, {}, false, 0},
    };
    for (const WongingCase& c : cases) {
        SimSetupRecord sim;
        sim.PlayersChar = static_cast<std::uint8_t>(c.players);
        int read = 0;
        const bool passes = someoneNotWonging(sim, c.simulator, [&](int seat) {
            ++read;
            BetStrategyRecord r;
            r.WongInCondition = static_cast<std::int16_t>(c.entries.at(static_cast<std::size_t>(seat)).first);
            r.ForceShuffleOnExit = c.entries.at(static_cast<std::size_t>(seat)).second ? -1 : 0;
            return r;
        });
        EXPECT_EQ(passes, c.passes) << c.what;
        EXPECT_EQ(read, c.strategiesRead) << c.what;
    }
}

TEST(LaunchWonging, TheSeatsStrategiesAreReadAsStored) {
    Launch l;
    l.pages.simulator = 1;
    l.sim.PlayersChar = 3;
    l.betStrategy(3, 4);
    l.betStrategy(4, 4);
    l.betStrategy(5, 4);
    EXPECT_EQ(l.run().refusedBy, LaunchCheck::EveryoneWonging);
    l.betStrategy(5, 1, true);
    l.messages.clear();
    EXPECT_TRUE(l.run().started);
}

// --- what a launch writes

TEST(LaunchWrites, TheSetupPairIsPreparedForTheRun) {
    Launch l;
    l.pages.tabs = 2;
    l.pages.texts[LaunchText::Shuffles] = "2.5";
    l.pages.texts[LaunchText::SessionMaxLength] = "3000000000";
    l.pages.texts[LaunchText::HeatFor2] = "2000000001";
    l.pages.texts[LaunchText::SessionTarget] = "six hundred";
    l.sim.MinBetUnits = 3;
    ASSERT_TRUE(l.run().started);

    EXPECT_EQ(l.seat.Reserved1442, 5);
    EXPECT_EQ(l.sim.ShufflesPerDecks, 2);  // halves to even
    EXPECT_EQ(l.pages.texts[LaunchText::SessionMaxLength], "2000000000");
    EXPECT_EQ(l.pages.texts[LaunchText::HeatFor2], "2000000000");
    EXPECT_EQ(l.sim.SessionMaxLength, 2'000'000'000);
    EXPECT_EQ(l.sim.SessionBankrollSetting, 500);
    EXPECT_EQ(l.sim.SessionTargetSetting, 0);
    EXPECT_EQ(l.sim.HeatPeriods, (std::array<std::int32_t, 4>{100, 5, 300, 2'000'000'000}));
    EXPECT_EQ(l.sim.HeatOn, (std::array<std::int16_t, 2>{-1, 0}));
    EXPECT_EQ(l.seat.ShuffleStackSizes, (std::array<std::int16_t, 4>{80, 17, 3, 0}));
    EXPECT_EQ(l.sim.LaunchMarkChar, 1);
    EXPECT_EQ(l.sim.SpreadMinCopy, 3);
    EXPECT_EQ(zb::totalRoundsCount(l.sim), 10'000'000);
    EXPECT_EQ(l.sim.SegmentRounds, 10'000'000);
    EXPECT_EQ(l.sim.SegmentRoundsCopy, 10'000'000);
    // The standard shoe of the decks spinner.
    EXPECT_EQ(l.pages.shoeRow, (std::array<int, 10>{24, 24, 24, 24, 24, 24, 24, 24, 24, 96}));
    EXPECT_EQ(l.pages.calls,
              (std::vector<std::string>{"resetSeatTabs", "hideNoticePanel", "SaveTcPageToSetup", "doseats",
                                        "SaveTcPageToSetup", "setShoeRow", "SaveTcPageToSetup",
                                        "SaveFormToSetup", "startRun"}));
    EXPECT_EQ(l.sim.ShoeContents, (std::array<std::int16_t, 10>{24, 24, 24, 24, 24, 24, 24, 24, 24, 96}));
    // The user's set-up in memory is as the pages stored it: the run's
    // figures are the run's own.
    EXPECT_EQ(l.userSim.LaunchMarkChar, 0);
    EXPECT_EQ(l.userSeat.Reserved1442, 0);
    EXPECT_EQ(l.simFilesWritten, 0);
}

// A hand-shuffle run whose script file is empty plays fresh decks and says
// so once; a script that holds its record, or another simulator, says nothing.
TEST(LaunchWrites, AnEmptyShuffleScriptIsSaidOnce) {
    struct Case {
        const char* what;
        int simulator;
        long scriptBytes;  // -1: no file
        const char* notice;
    } cases[] = {
        {"an empty script", 4, 0,
         "The shuffle script ush3.dat named in the set-up is empty: the run plays fresh decks."},
        {"a script of one record", 4, 6080, ""},
        {"no script file", 4, -1, ""},
        {"an empty script under the Standard simulator", 0, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Launch l;
        l.pages.simulator = c.simulator;
        l.sim.SimulatorType = static_cast<std::int16_t>(c.simulator);
        l.sim.ShuffleScriptNumber = 3;
        l.settings.CurrentShuffle = 3;
        if (c.scriptBytes >= 0) zb::writeFileAtomic(l.folder / "ush3.dat", zb::Bytes(c.scriptBytes, 0));
        const LaunchOutcome outcome = l.run();
        ASSERT_TRUE(outcome.started) << outcome.message;
        EXPECT_EQ(outcome.notice, c.notice);
    }
}

TEST(LaunchWrites, SampleFileNamesFillTheirCellsWithNuls) {
    SimSetupRecord sim;
    writeSampleFileNames(sim);
    const zb::Bytes bytes = sim.toBytes();
    const struct {
        std::size_t offset;
        const char* prefix;
        const char* extension;
    } arrays[] = {{0, "samply0", ".ply"},
                  {512, "samply0", ".ply"},
                  {1712, "sambet0", ".bet"},
                  {2224, "sambet0", ".bet"}};
    for (const auto& a : arrays) {
        for (int n = 1; n <= 8; ++n) {
            std::string expected = a.prefix + std::to_string(n) + a.extension;
            expected.resize(64, '\0');
            const std::size_t at = a.offset + 64 * static_cast<std::size_t>(n - 1);
            EXPECT_EQ(std::string(bytes.begin() + static_cast<long>(at),
                                  bytes.begin() + static_cast<long>(at + 64)),
                      expected)
                << a.offset << ", seat " << n;
        }
    }
}

TEST(LaunchWrites, AModifiedShoeIsLeftAsTyped) {
    Launch l;
    l.pages.modifiedShoe = true;
    ASSERT_TRUE(l.run().started);
    EXPECT_EQ(std::count(l.pages.calls.begin(), l.pages.calls.end(), "setShoeRow"), 0);
}

TEST(LaunchWrites, IndexGenerationLaunchesSaveNoPages) {
    Launch l;
    l.request.startGenLaunching = true;
    l.pages.texts[LaunchText::Rounds] = "0.5";
    ASSERT_TRUE(l.run().started);
    for (const char* routine : {"SaveTcPageToSetup", "doseats", "SaveFormToSetup"})
        EXPECT_EQ(std::count(l.pages.calls.begin(), l.pages.calls.end(), routine), 0) << routine;
    EXPECT_EQ(zb::totalRoundsCount(l.sim), 4'000'000);
    // A pass that sets the rounds itself keeps them.
    Launch r;
    r.request.startGenRunning = true;
    zb::setTotalRoundsCount(r.sim, 123'000'000);
    r.sim.SegmentRounds = 77;
    ASSERT_TRUE(r.run().started);
    EXPECT_EQ(zb::totalRoundsCount(r.sim), 123'000'000);
    EXPECT_EQ(r.sim.SegmentRoundsCopy, 77);
}

TEST(LaunchWrites, AFieldRefusedByTheLastPageSaveStopsTheLaunch) {
    Launch l;
    l.pages.saveFormAccepts = false;
    const LaunchOutcome outcome = l.run();
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(outcome.refusedBy, LaunchCheck::PagesNotSaved);
    EXPECT_EQ(l.runsStarted, 0);
    EXPECT_EQ(l.messages, std::vector<std::string>{"The simulation was not started."});
}

// The pair that cannot be written (a data folder with no room left) stops
// the launch with one message: the pages' reason, then that the simulation
// was not started.
TEST(LaunchWrites, APairThatCannotBeWrittenIsSaidInOneMessage) {
    Launch l;
    l.pages.writeFails =
        "The set-up could not be saved: the data folder \"/d\" has no room left. The files on disk were left "
        "as "
        "they were.";
    const LaunchOutcome outcome = l.run();
    EXPECT_FALSE(outcome.started);
    EXPECT_EQ(outcome.refusedBy, LaunchCheck::PagesNotSaved);
    EXPECT_EQ(l.runsStarted, 0);
    EXPECT_TRUE(l.pages.saidByPages.empty());
    EXPECT_EQ(l.messages, std::vector<std::string>{l.pages.writeFails + " The simulation was not started."});
    EXPECT_FALSE(l.pages.holding) << "the pages say their own failures again after the launch";
}

// A debug run keeps a log: the run's copy logs, and the outcome says so for
// the launcher, which sets the settings' option until the results window
// closes; the launch itself saves no settings and ticks no box.
TEST(LaunchWrites, ADebugRunKeepsALogUntilTheResultsWindowCloses) {
    Launch l;
    l.pages.simulator = 1;
    l.sim.DebugOn = -1;
    const LaunchOutcome outcome = l.run();
    ASSERT_TRUE(outcome.started);
    EXPECT_TRUE(outcome.debugRun);
    EXPECT_FALSE(outcome.keepLogBeforeDebug);
    EXPECT_FALSE(l.pages.keepLog);
    EXPECT_EQ(l.sim.HandLogOn, -1);
    EXPECT_EQ(l.userSim.HandLogOn, 0);
    EXPECT_EQ(l.settingsSaved, 0);
    EXPECT_TRUE(l.startedAsDebugRun);
    Launch n;
    EXPECT_FALSE(n.run().debugRun);
}

// A multi-sim: the window's half makes the pages' pair (the user's, which
// it neither steps nor writes nor shows stepped); the launch's half makes
// each step in the run's own copy of the pair it is given, reading the
// pair's own figures, and writes nothing.
TEST(LaunchMultiSim, AStepIsMadeInTheRunsOwnCopyAndNothingIsWritten) {
    Launch l;
    l.sim.MultiSimKinds[0] = 1;  // Players 1 to 3
    l.sim.MultiSimStart[0] = 1;
    l.sim.MultiSimEnd[0] = 3;
    l.sim.MultiSimStep[0] = 1;
    l.seat.SetupTitle = "Mine";
    l.sim.DecksChar = 6;  // as the pages' decks spinner
    ASSERT_TRUE(l.run().started);
    EXPECT_EQ(l.userSeat.PlayerCount, 1);
    EXPECT_EQ(zb::trimBlanks(l.userSeat.SetupTitle), "Mine");
    EXPECT_EQ(l.simFilesWritten, 0);
    EXPECT_EQ(std::count(l.pages.calls.begin(), l.pages.calls.end(), "getcfg"), 0);

    zb::SetupPair pair{l.userSim, l.userSeat};
    zb::setTotalRoundsCount(pair.sim, 25'000'000);
    pair.sim.ShufflesPerDecks = 7;
    const zb::Bytes before = pair.sim.toBytes();
    LaunchRequest request;
    request.multiSimStep = 3;  // as the series hands it, whatever the settings say
    l.settings.MultiSimRunNumber = 1;
    const LaunchPlan plan = planRun(pair, l.settings, request, l.folder.path());
    ASSERT_TRUE(plan.outcome.started) << plan.outcome.message;
    EXPECT_EQ(plan.seat.PlayerCount, 3);
    EXPECT_EQ(plan.seat.SetupTitle, "Players=3" + std::string(20, ' '));
    EXPECT_EQ(zb::totalRoundsCount(plan.sim), 25'000'000);
    EXPECT_EQ(plan.sim.SegmentRounds, 10'000'000);
    EXPECT_EQ(plan.sim.ShufflesPerDecks, 7);
    EXPECT_EQ(plan.sim.LaunchMarkChar, 1);
    EXPECT_EQ(plan.sim.ShoeContents, (std::array<std::int16_t, 10>{24, 24, 24, 24, 24, 24, 24, 24, 24, 96}));
    EXPECT_EQ(pair.sim.toBytes(), before) << "the pair it was given is not changed";
    EXPECT_EQ(pair.seat.PlayerCount, 1);
    EXPECT_FALSE(std::filesystem::exists(l.folder / "Game.zba"));

    // An Extend plays the archived step's pair as it was played: no step of
    // its rules is made again.
    zb::SetupPair archived{plan.sim, plan.seat};
    LaunchRequest extend;
    extend.extendMode = true;
    extend.roundsAlreadyDone = 3'000'000;
    const LaunchPlan extended = planRun(archived, l.settings, extend, l.folder.path());
    ASSERT_TRUE(extended.outcome.started) << extended.outcome.message;
    EXPECT_EQ(extended.seat.PlayerCount, 3);
    EXPECT_EQ(extended.seat.SetupTitle, plan.seat.SetupTitle);
    EXPECT_EQ(extended.sim.SegmentRounds, 10'000'000);
}

// A multi-sim of players on a one-seat set-up: the seats its steps bring
// into play hold no strategy (betting strategy 0, whose file "sambet0.zb" no
// run reads) until a step fills them from the first seat; every step's seats
// are checked before the first step runs, so that a step that cannot start
// stops the series before any step has played.
TEST(LaunchMultiSim, EveryStepsSeatsAreCheckedBeforeTheFirstStep) {
    const auto oneSeatByPlayers = [](Launch& l) {
        l.pages.simulator = 1;  // Multi-Tracking: every seat's strategies are read
        l.sim.SimulatorType = 1;
        l.seat.SeatBetNumber = {3, 0, 0, 0, 0, 0, 0};
        l.sim.MultiSimKinds[0] = 1;  // Players 1 to 3
        l.sim.MultiSimStart[0] = 1;
        l.sim.MultiSimEnd[0] = 3;
        l.sim.MultiSimStep[0] = 1;
        l.settings.MultiSimRunNumber = 1;
    };
    // The new seats play the first seat's strategies: the series starts.
    Launch l;
    oneSeatByPlayers(l);
    const LaunchOutcome first = l.run();
    EXPECT_TRUE(first.started) << first.message;
    EXPECT_EQ(l.seat.PlayerCount, 1);

    // A third seat given a strategy that is not on file: step 3 of 3 is
    // named before step 1 runs, and the set-up is left as it was.
    Launch f;
    oneSeatByPlayers(f);
    f.seat.SeatBetNumber[2] = 42;
    const SeatSetupRecord before = f.seat;
    EXPECT_EQ(f.run().refusedBy, LaunchCheck::StrategyFileMissing);
    EXPECT_EQ(f.runsStarted, 0);
    EXPECT_EQ(f.simFilesWritten, 0);
    EXPECT_EQ(f.messages, std::vector<std::string>{
                              "Multi-sim step 3 of 3 (Players=3): Seat #3's betting strategy file sambet42.zb is "
                              "not in the data folder: attach a strategy to the seat. The simulation was not "
                              "started."});
    EXPECT_EQ(f.seat.SetupTitle, before.SetupTitle);
    EXPECT_EQ(f.seat.PlayerCount, before.PlayerCount);
}

// --- run length, segments and Extend

struct LengthCase {
    const char* what;
    double millions;
    std::int32_t segment;
    bool extend;
    double done;
    std::int64_t rounds;
    std::int32_t first;
    const char* text;  // the rounds box afterwards; nullptr: unchanged
};

TEST(LaunchArithmetic, RunLengthAndFirstSegment) {
    const LengthCase cases[] = {
        {"half a million is raised to the least run", 0.5, kLongSegment, false, 0, 4'000'000, 4'000'000,
         nullptr},
        {"400,000 millions is cut to 300,000", 400000, kLongSegment, false, 0, 300'000'000'000, 10'000'000,
         "300000"},
        {"a fraction of a million counts", 12.5, kLongSegment, false, 0, 12'500'000, 10'000'000, nullptr},
        {"25 millions in segments of 10", 25, kLongSegment, false, 0, 25'000'000, 10'000'000, nullptr},
        {"6 millions in segments of 10", 6, kLongSegment, false, 0, 6'000'000, 6'000'000, nullptr},
        {"5 millions", 5, kLongSegment, false, 0, 5'000'000, 5'000'000, nullptr},
        {"four decimals of a million", 4.00001234, kShortSegment, false, 0, 4'000'000, 4'000'000, nullptr},
        {"a negative text", -3, kLongSegment, false, 0, 4'000'000, 4'000'000, nullptr},
        {"Extend: what is left", 10, kLongSegment, true, 3'500'000, 10'000'000, 6'500'000, nullptr},
        {"Extend: more than a segment left", 100, kShortSegment, true, 12'345'678, 100'000'000, 5'000'000,
         nullptr},
    };
    for (const LengthCase& c : cases) {
        const RunLength length = runLength(c.millions, c.segment, c.extend, c.done);
        EXPECT_EQ(length.roundsToPlay, c.rounds) << c.what;
        EXPECT_EQ(length.firstSegmentRounds, c.first) << c.what;
        EXPECT_EQ(length.roundsText.has_value(), c.text != nullptr) << c.what;
        if (c.text) { EXPECT_EQ(*length.roundsText, c.text) << c.what; }
    }
}

TEST(LaunchArithmetic, ExtendInShortSegmentsEndsTheFirstOnAMultipleOfFiveMillion) {
    EXPECT_EQ(extendFirstSegment(5'000'000, 12'345'678), 2'654'322);
    EXPECT_EQ(extendFirstSegment(5'000'000, 14'995'000), 5'000'000);  // 5,000 is raised
    EXPECT_EQ(extendFirstSegment(5'000'000, 15'000'000), 5'000'000);
    EXPECT_EQ(extendFirstSegment(5'000'000, 3e9), 5'000'000);  // beyond 32 bits
}

TEST(LaunchArithmetic, SegmentLength) {
    SimSetupRecord sim;
    SeatSetupRecord seat;
    sim.PlayersChar = 2;
    EXPECT_EQ(segmentLength(sim, seat), kLongSegment);
    seat.SeatReservedC30[1] = -1;
    EXPECT_EQ(segmentLength(sim, seat), kLongSegment);
    seat.SeatReservedC31[1] = -1;
    EXPECT_EQ(segmentLength(sim, seat), kShortSegment);
    sim.PlayersChar = 1;  // the seat is not in play
    EXPECT_EQ(segmentLength(sim, seat), kLongSegment);
    sim.ResumeChar = 1;
    EXPECT_EQ(segmentLength(sim, seat), kShortSegment);
}

TEST(LaunchArithmetic, AnExtendLaunchInShortSegments) {
    Launch l;
    l.sim.ResumeChar = 1;
    l.sim.PlayersChar = 2;
    l.pages.simulator = 1;
    l.seat.PlayerCount = 2;
    l.seat.SeatReservedC30 = {-1, 0, 0, 0, 0, 0, 0};
    l.sim.SeatEntryDefault = {0, 2, 3, 4, 5, 6, 7, 8};
    l.pages.texts[LaunchText::Rounds] = "100";
    l.request.extendMode = true;
    l.request.roundsAlreadyDone = 12'345'678;
    const LaunchOutcome outcome = l.run();
    ASSERT_TRUE(outcome.started);
    EXPECT_EQ(outcome.segmentLength, kShortSegment);
    EXPECT_EQ(l.sim.SegmentRounds, 2'654'322);
    EXPECT_EQ(l.sim.SegmentRoundsCopy, 2'654'322);  // as the pages' save keeps it
    // round(12.3 + 1) \ 5 = 2, even: the seats take their defaults.
    EXPECT_EQ(l.sim.SeatEntryChars[1], 2);
    EXPECT_EQ(l.sim.SeatEntryChars[2], 3);
    EXPECT_EQ(l.sim.SeatEntryChars[3], 0);  // not in play
}

TEST(LaunchArithmetic, OddSegmentsOfAnExtend) {
    EXPECT_FALSE(extendOddSegment(12'345'678, kShortSegment));  // 13 \ 5 = 2
    EXPECT_TRUE(extendOddSegment(4'000'000, kShortSegment));    // 5 \ 5 = 1
    EXPECT_TRUE(extendOddSegment(13'600'000, kShortSegment));   // round(14.6) = 15, 15 \ 5 = 3
    EXPECT_FALSE(extendOddSegment(3'400'000, kShortSegment));   // round(4.4) = 4, 4 \ 5 = 0

    // In an odd segment the seats with the first flag take mode 7.
    Launch l;
    l.sim.ResumeChar = 1;
    l.sim.PlayersChar = 2;
    l.pages.simulator = 1;
    l.seat.PlayerCount = 2;
    l.seat.SeatReservedC30 = {0, -1, 0, 0, 0, 0, 0};
    l.sim.SeatEntryDefault = {0, 2, 3, 4, 5, 6, 7, 8};
    l.pages.texts[LaunchText::Rounds] = "100";
    l.request.extendMode = true;
    l.request.roundsAlreadyDone = 4'000'000;
    ASSERT_TRUE(l.run().started);
    EXPECT_EQ(l.sim.SeatEntryChars[1], 2);
    EXPECT_EQ(l.sim.SeatEntryChars[2], 7);
}

// An Extend of a run that has played all its rounds, or all but less than
// one chunk, is refused with why: the Extend command enters the set-up's own
// rounds, so no other entry could help. One chunk left is played.
TEST(LaunchArithmetic, AnExtendOfACompletedRunSaysWhyItCannotBeExtended) {
    const struct {
        const char* rounds;  // millions, as the Extend command enters them
        double done;
        bool started;
    } cases[] = {{"100", 100'000'000, false},
                 {"100", 99'600'000, false},
                 {"100", 99'000'000, true},
                 {"100", 120'000'000, false}};
    for (const auto& c : cases) {
        Launch l;
        l.pages.texts[LaunchText::Rounds] = c.rounds;
        l.request.extendMode = true;
        l.request.roundsAlreadyDone = c.done;
        const LaunchOutcome outcome = l.run();
        EXPECT_EQ(outcome.started, c.started) << c.done;
        if (c.started) continue;
        EXPECT_EQ(outcome.refusedBy, LaunchCheck::NothingLeftToExtend) << c.done;
        EXPECT_NE(outcome.message.find("cannot be extended"), std::string::npos) << outcome.message;
        EXPECT_EQ(outcome.message.find("enter at least"), std::string::npos) << outcome.message;
    }
}

}  // namespace
