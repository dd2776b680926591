// A seat's strategies and the feature buttons: what each button asks of the
// windows it opens and what it takes from them into the set-up, the question
// which strategy a seat keeps, the hands check, copying a seat to all seats,
// the stacked debug deck and the Big Player grid's edit check.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "app/setup/logic/tests/fake_windows.h"
#include "app/setup/logic/tests/setup_fixture.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/count_inference_record.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"

namespace zb::setup {
namespace {

using testing::consistentSetup;
using ::testing::ElementsAre;
using testing::FakeWindows;
using testing::FormFixture;
using ::testing::IsEmpty;

// Presses the form's buttons against a FakeWindows object that returns prepared answers and
// records what it was asked, then checks the records in memory, the captions and messages, and
// through readSetup what was saved. A test has to fill in the answers before the press that uses
// them, and the betting tests first switch to the betting page. CopySeats builds on the same
// fixture and adds a helper that prepares several players for the copy buttons.
class Buttons : public FormFixture {
protected:
    void SetUp() override {
        FormFixture::SetUp();
        form->setWindows(&windows);
        SetupPair pair = consistentSetup();
        // One hand in each seat gives a known start, so a test that raises a single seat can tell
        // its change from the rest.
        pair.seat.SeatHands = {1, 1, 1, 1, 1, 1, 1};
        open(pair);
    }
    void press(Ctl array, int index = 0) { controls().click({array, index}); }
    // Writes the strategy file into the form's own folder. The number of hands goes into
    // SeatsRequired, which is what attaching gives the seat and what the hands check adds up.
    // Flags in these records are -1 for on and 0 for off.
    void writeBet(int number, int hands, bool multi = false, const std::string& name = "Ramp") {
        BetStrategyRecord strategy;
        strategy.BetName = name;
        strategy.SeatsRequired = static_cast<std::int16_t>(hands);
        strategy.MultiBetOn = multi ? -1 : 0;
        writeBetStrategy(folder.path(), number, strategy);
    }
    FakeWindows windows;
};

// --- Playing strategies -------------------------------------------------------

TEST_F(Buttons, AttachingAPlayingStrategyTakesTheChoiceWithoutAsking) {
    windows.attachAnswer = {57, "Hi-Lo", 6, 20, -10, 1, false, true, false, true, false};
    windows.strategies[57] = {"Hi-Lo", true, false};
    // The 'N' says that no index range is stored, so the request below opens on the full range of
    // 99 to -99. Taking the answer stores 20 and -10 and turns the flag to 'Y'.
    current.seat.SeatIndexRangeSetChar[0] = 'N';
    press(Ctl::cmdsys);
    ASSERT_EQ(windows.attachRequests.size(), 1u);
    const auto& request = windows.attachRequests[0];
    EXPECT_EQ(request.strategy, 30) << "the chooser opens on the seat's strategy";
    EXPECT_EQ(request.indexHigh, 99) << "no range stored yet";
    EXPECT_EQ(request.indexLow, -99);
    EXPECT_THAT(windows.questions, IsEmpty());
    const SeatSetupRecord& s = current.seat;
    EXPECT_EQ(s.SeatPlayNumber[0], 57);
    EXPECT_EQ(s.SeatTablesMultiDeck[0], -1) << "six decks are a multiple-deck game";
    EXPECT_EQ(s.SeatTablesDas[0], -1);
    EXPECT_EQ(s.SeatTablesH17[0], 0);
    EXPECT_EQ(s.SeatTablesNoHoleCard[0], -1);
    EXPECT_EQ(s.SeatIndexRangeTo[0], 20);
    EXPECT_EQ(s.SeatIndexRangeFrom[0], -10);
    EXPECT_EQ(s.SeatIndexSet[0], 1);
    EXPECT_EQ(s.SeatIndexRangeSetChar[0], 'Y');
    EXPECT_EQ(s.SeatHalfPointsChar[0], 'Y');
    EXPECT_EQ(controls().caption({Ctl::pnlbased}), "Hi-Lo");
    EXPECT_EQ(trimRight(readSetup().seat.SeatPlayName[0]), "Hi-Lo") << "saved with the pages";
}

TEST_F(Buttons, AStrategyDefinedFromTheChooserIsTakenOnlyWhenTheUserSaysSo) {
    windows.attachAnswer.strategy = 61;
    // Marks the strategy as made inside the chooser. That is what brings up the question; the test
    // above leaves it off and is not asked.
    windows.attachAnswer.defined = true;
    windows.strategies[61] = {"New One", false, false};
    windows.strategies[30] = {"Play 1", false, false};
    windows.takeNew = {false};
    press(Ctl::cmdsys);
    // The pair holds the name of the seat's present strategy first and the new one second.
    EXPECT_THAT(windows.questions, ElementsAre(std::pair<std::string, std::string>{"Play 1", "New One"}));
    EXPECT_EQ(current.seat.SeatPlayNumber[0], 30);
    EXPECT_EQ(controls().caption({Ctl::pnlbased}), "Play 1");
}

TEST_F(Buttons, DefiningPlayingStrategiesAsksOnlyWhenTheEditorEndsOnAnother) {
    windows.defineAnswer = 30;  // the seat's own strategy
    press(Ctl::cmddefine);
    EXPECT_THAT(windows.questions, IsEmpty());
    EXPECT_EQ(current.seat.SeatPlayNumber[0], 30);

    // Now the editor ends on 44 while the seat has 30, so the question is asked and the prepared
    // yes moves the seat to the new strategy.
    windows.defineAnswer = 44;
    windows.strategies[44] = {"Edited", false, false};
    windows.takeNew = {true};
    press(Ctl::cmddefine);
    EXPECT_EQ(current.seat.SeatPlayNumber[0], 44);
    EXPECT_EQ(controls().caption({Ctl::pnlbased}), "Edited");
}

TEST_F(Buttons, ModifyStrategyOpensASingleStrategyDirectlyAndAMultiStrategyInItsWindow) {
    press(Ctl::cmddt);
    EXPECT_THAT(windows.opened, ElementsAre("define direct 30"));
    // The fake adds to this list at each opening and ElementsAre compares the whole list, so it is
    // emptied between presses.
    windows.opened.clear();
    current.seat.SeatPlayNumber[0] = 20005;
    press(Ctl::cmddt);
    EXPECT_THAT(windows.opened, ElementsAre("play multi 20005"));
    windows.opened.clear();
    current.seat.SeatPlayNumber[0] = 30113;  // an included strategy numbered like a multi-strategy
    press(Ctl::cmddt);
    EXPECT_THAT(windows.opened, ElementsAre("define direct 30113"));
}

TEST_F(Buttons, UnwiredWindowsSayTheyAreMissingAndChangeNothing) {
    form->setWindows(nullptr);
    // The record is compared as bytes, so a change in any stored field would show, not only in the
    // two strategy numbers.
    const Bytes before = current.seat.toBytes();
    press(Ctl::cmdsys);
    press(Ctl::SSAttBet);
    EXPECT_EQ(current.seat.toBytes(), before);
    EXPECT_THAT(host.messages, ElementsAre("The strategy chooser is not available in this build.",
                                           "The betting-strategy editor is not available in this build."));
}

// --- Betting strategies ---------------------------------------------------------

TEST_F(Buttons, AttachingABettingStrategyGivesTheSeatItsHands) {
    writeBet(150, 2, false, "Two Hands");
    // The answer holds no number of hands; the 2 expected below can only come from the strategy
    // file written above.
    windows.betAnswer = {150, "Two Hands", true, false};
    form->switchPage(kBettingPage);
    press(Ctl::SSAttBet);
    ASSERT_EQ(windows.betRequests.size(), 1u);
    EXPECT_TRUE(windows.betRequests[0].attach);
    EXPECT_EQ(windows.betRequests[0].strategy, 100);
    EXPECT_EQ(current.seat.SeatBetNumber[0], 150);
    EXPECT_EQ(current.seat.SeatHands[0], 2);
    EXPECT_EQ(controls().caption({Ctl::pnlh}), "2");
    EXPECT_EQ(trimRight(readSetup().seat.SeatBetName[0]), "Two Hands");
}

TEST_F(Buttons, AnIncludedBettingStrategyCanBeShownButNotModified) {
    writeBet(30001, 1);
    current.seat.SeatBetNumber[0] = 30001;
    form->switchPage(kBettingPage);
    press(Ctl::Command3D3, 0);
    EXPECT_THAT(host.messages,
                ElementsAre(::testing::StartsWith("You cannot modify one of the included strategies")));
    EXPECT_THAT(windows.opened, IsEmpty());
    press(Ctl::Command3D3, 1);
    EXPECT_THAT(windows.opened, ElementsAre("bet display"));
    // This is the first request recorded, although it belongs to the second press: the refused one
    // stopped before asking for a window.
    EXPECT_TRUE(windows.betRequests[0].displayOnly);
}

TEST_F(Buttons, ABettingMultiStrategyOpensInItsWindowEvenToDisplayIt) {
    // The number 120 does not show that this is a multi-strategy. The flag in the file does, so
    // the button has to read the file before it picks the window.
    writeBet(120, 1, true);
    current.seat.SeatBetNumber[0] = 120;
    form->switchPage(kBettingPage);
    press(Ctl::Command3D3, 1);
    EXPECT_THAT(windows.opened, ElementsAre("bet multi 120"));
}

TEST_F(Buttons, TheHandsCheckFallsBackToNoStrategyAndEnds) {
    // Strategy 0 is no strategy: one hand, and no file is read or written
    // for it (a file "sambet0.zb" left in the folder is not looked at).
    writeBet(0, 5);
    // Kept to prove at the end that the file was not rewritten. Its five hands differ from the
    // results expected below, so reading it would show too.
    const Bytes stray = readWholeFile(folder.path() / "sambet0.zb");
    struct Case {
        std::array<std::int16_t, 7> hands;  // three players
        std::int16_t handsAfter;
    };
    // Seven seats are the limit and the first three entries count. In the first row 6 + 1 + 4 = 11
    // is too many, but 1 + 1 + 4 = 6 fits. In the second even 1 + 4 + 3 = 8 is too many, so the
    // seat keeps its 2.
    const Case cases[] = {
        // A six-hand strategy for seat 1 does not fit beside 1 and 4; one hand does.
        {{2, 1, 4, 1, 1, 1, 1}, 1},
        // Beside 4 and 3 not even one hand fits: the check ends, the hands stay.
        {{2, 4, 3, 1, 1, 1, 1}, 2},
    };
    writeBet(160, 6);
    for (const Case& c : cases) {
        // The press leaves the seat on strategy 0 and a message behind, so both are put back
        // before the next row.
        current.seat.SeatHands = c.hands;
        current.seat.SeatBetNumber[0] = 100;
        host.messages.clear();
        windows.betAnswer = {160, "Six", false, false};
        windows.takeNew = {true};
        form->switchPage(kBettingPage);
        press(Ctl::cmddefinebet);
        EXPECT_EQ(current.seat.SeatBetNumber[0], 0);
        EXPECT_EQ(trimRight(current.seat.SeatBetName[0]), "Bet 1") << "the seat's name is put back";
        EXPECT_EQ(current.seat.SeatHands[0], c.handsAfter);
        EXPECT_THAT(
            host.messages,
            ::testing::Contains(::testing::StartsWith("The betting strategy requires multiple hands")));
        EXPECT_THAT(host.messages, ::testing::Not(::testing::Contains(::testing::HasSubstr("sambet0"))));
    }
    EXPECT_EQ(readWholeFile(folder.path() / "sambet0.zb"), stray) << "never written";
}

TEST_F(Buttons, AnEmptyAttachLeavesTheSeatOneHandWithoutReadingAFile) {
    // Starts at 3 so that the 1 expected below is a real change and not the fixture's own value.
    current.seat.SeatHands[0] = 3;
    windows.betAnswer = {0, "", true, false};
    form->switchPage(kBettingPage);
    press(Ctl::SSAttBet);
    EXPECT_EQ(current.seat.SeatBetNumber[0], 0);
    EXPECT_EQ(current.seat.SeatHands[0], 1);
    EXPECT_THAT(host.messages, IsEmpty()) << "no file to read";
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "sambet0.zb"));
}

TEST_F(Buttons, TheHandsCheckTakesAFittingStrategy) {
    writeBet(170, 3);
    windows.betAnswer = {170, "Three", false, true};
    windows.takeNew = {true};
    form->switchPage(kBettingPage);
    press(Ctl::cmddefinebet);
    EXPECT_EQ(current.seat.SeatBetNumber[0], 170);
    EXPECT_EQ(current.seat.SeatHands[0], 3);
    // The hands come from the strategy file and must reach the saved set-up as well as the record
    // in memory.
    EXPECT_EQ(readSetup().seat.SeatHands[0], 3);
}

// --- Side counts and inference ----------------------------------------------------

TEST_F(Buttons, ASideCountStrategyChangesTheSeatsTablesButNotItsPrimaryStrategy) {
    // The single deck turns the multiple-deck flag off, and the answer's conditions replace those
    // of the seat's tables. The seat has one set of table flags, so this choice alters them even
    // though strategy 30 stays attached.
    windows.attachAnswer = {88, "Aces", 1, 99, -99, 0, false, false, true, false, false};
    press(Ctl::cmdSC);
    EXPECT_EQ(windows.attachRequests[0].mode, SetupWindows::AttachMode::SideCount);
    EXPECT_EQ(current.seat.SeatSideCountNumber[0], 88);
    EXPECT_EQ(current.seat.SeatPlayNumber[0], 30);
    EXPECT_EQ(current.seat.SeatTablesMultiDeck[0], 0);
    EXPECT_EQ(current.seat.SeatTablesH17[0], -1);
    EXPECT_EQ(trimRight(readSetup().seat.SeatSideCountName[0]), "Aces");
    // The answer still carries the name "Aces", so the empty caption shows that the number 0
    // decides.
    windows.attachAnswer.strategy = 0;
    press(Ctl::cmdSC);
    EXPECT_EQ(controls().caption({Ctl::pnlSC}), "") << "no strategy, no name";
}

// The button's index chooses what is cleared: 0 the side count, 1 the inference tables and 2 the
// betting side count.
TEST_F(Buttons, TheClearButtons) {
    press(Ctl::cmdClear, 0);
    EXPECT_EQ(current.seat.SeatSideCountNumber[0], 0);
    EXPECT_EQ(trimRight(readSetup().seat.SeatSideCountName[0]), "");
    press(Ctl::cmdClear, 1);
    EXPECT_EQ(current.seat.SeatInferenceNumber[0], 0);
    form->switchPage(kBettingPage);
    current.seat.SeatBetCardValues[0][5] = 30;
    // The second seat gets the same value, so a clear that ran over all seats would be noticed.
    current.seat.SeatBetCardValues[1][5] = 30;
    current.seat.SeatSideCountIrc[0] = 4;
    // Set to 0 beforehand to show that clearing the values also marks them as converted.
    current.seat.BetCountsConverted = 0;
    press(Ctl::cmdClear, 2);
    EXPECT_EQ(current.seat.SeatBetCardValues[0][5], 0);
    EXPECT_EQ(current.seat.SeatBetCardValues[1][5], 30) << "other seats keep theirs";
    EXPECT_EQ(current.seat.BetCountsConverted, -1);
    EXPECT_EQ(current.seat.SeatSideCountIrc[0], 0);
}

TEST_F(Buttons, TheBettingSideCountShowsWhetherItIsActive) {
    form->switchPage(kBettingPage);
    // The callback plays the user's part in the window and edits the seat record directly; the
    // caption is worked out after it returns.
    windows.sideCountEdit = [](SeatSetupRecord& seats, int seat) {
        seats.SeatBetCardValues[static_cast<std::size_t>(seat)][30] = 10;  // a card of the second suit
    };
    press(Ctl::cmdSCB);
    EXPECT_EQ(controls().caption({Ctl::pnlSCB}), "")
        << "only the first ten cards count without the per-card flag";
    // Only the flag is set this time. The 10 stored for card 30 by the first edit is still in the
    // record and begins to count once the flag is on.
    windows.sideCountEdit = [](SeatSetupRecord& seats, int seat) {
        seats.SeatSuitsAndFaces[static_cast<std::size_t>(seat)] = -1;
    };
    press(Ctl::cmdSCB);
    EXPECT_EQ(controls().caption({Ctl::pnlSCB}), "Betting SC active");
}

TEST_F(Buttons, InferenceTablesTakeTheirNameFromTheirFile) {
    CountInferenceRecord inference;
    inference.Name = "Hand Held";
    writeCountInference(folder.path(), 7, inference);
    // Only the number is given in the answer, so the caption "Hand Held" must be read from the
    // file of table 7.
    windows.attachAnswer.strategy = 7;
    press(Ctl::cmdInf);
    EXPECT_EQ(windows.attachRequests[0].mode, SetupWindows::AttachMode::Inference);
    EXPECT_EQ(controls().caption({Ctl::pnlInf}), "Hand Held");
    EXPECT_EQ(current.seat.SeatInferenceNumber[0], 7);
    EXPECT_EQ(settings.CurrentPlayStrategy, 7) << "the inference number stays in the chooser";
    windows.attachAnswer.strategy = 0;
    press(Ctl::cmdInf);
    EXPECT_EQ(controls().caption({Ctl::pnlInf}), "");
}

// --- Feature strategies ------------------------------------------------------------

TEST_F(Buttons, FeatureStrategiesKeepTheChoosersStrategyAndCutLongNames) {
    // Set to 12 so that it would show if the chooser's 9 stayed behind. Unlike the inference
    // button above, a feature button must put the chooser's old strategy back.
    changeSettings([](SettingsRecord& s) { s.CurrentPlayStrategy = 12; });
    // Sixty characters are more than either name field keeps: 42 for the first and 50 for the heat
    // strategies. The caption still shows the full name, as the cut applies to the record only.
    const std::string longName(60, 'h');
    windows.attachAnswer.strategy = 9;
    windows.attachAnswer.name = longName;
    press(Ctl::cmdHC, 4);
    EXPECT_EQ(windows.attachRequests[0].indexLimit, 0);
    EXPECT_EQ(windows.attachRequests[0].indexHigh, 99);
    EXPECT_EQ(current.sim.HcStrategyNumbers[4], 9);
    EXPECT_EQ(current.sim.HcStrategyNames[4], std::string(42, 'h'));
    EXPECT_EQ(controls().caption({Ctl::pnlHC, 4}), longName);
    EXPECT_EQ(settings.CurrentPlayStrategy, 12);
    press(Ctl::SSCommand6, 2);
    EXPECT_EQ(current.sim.HeatStrategyNumbers[2], 9);
    EXPECT_EQ(current.sim.HeatStrategyNames[2], std::string(50, 'h'));
    EXPECT_EQ(readSetup().sim.HeatStrategyNumbers[2], 9) << "a heat strategy saves the pages";
    // Button 2 of this array stores its strategy in a field of its own, not in the numbered list
    // that button 4 fills.
    press(Ctl::cmdHC, 2);
    EXPECT_EQ(current.sim.NcStrategyNumber, 9);
}

TEST_F(Buttons, AHeatBettingStrategyIsTakenWhenAttached) {
    // Button 3 of the heat array opens the betting chooser, while button 2 above took a playing
    // strategy. Both numbers land in the same list, each under its button's index.
    windows.betAnswer = {30002, "Heat Ramp", true, false};
    press(Ctl::SSCommand6, 3);
    EXPECT_TRUE(windows.betRequests[0].attach);
    EXPECT_EQ(current.sim.HeatStrategyNumbers[3], 30002);
    EXPECT_EQ(controls().caption({Ctl::SSPanel10, 3}), "Heat Ramp");
}

TEST_F(Buttons, TheShuffleToolsServeRodoZoziredOnly) {
    press(Ctl::SSCommand1);
    EXPECT_THAT(host.messages, ElementsAre(::testing::StartsWith("To use the shuffle features")));
    EXPECT_THAT(windows.opened, IsEmpty());
    controls().setValue({Ctl::cmbSim}, kRodoZozired);
    // The caption comes from the text at byte 3880 of the shuffle file, so the name is written
    // there and the rest is filled with zeros.
    std::string bytes(6080, '\0');
    bytes.replace(3880, 5, "A & B");
    folder.write("USH2007.dat", bytes);
    windows.shuffleSettings = &settingsService;
    windows.shuffleChosen = 2007;
    press(Ctl::SSCommand4);
    EXPECT_THAT(windows.opened, ElementsAre("shuffle library", "fine-tuning"));
    // A single ampersand in a caption marks the access key, so it has to be doubled to be shown as
    // a character.
    EXPECT_EQ(controls().caption({Ctl::SSPanel2, 2}), "A && B");
    host.messages.clear();
    controls().select({Ctl::optCut, 2});
    press(Ctl::SSSTSetup);
    EXPECT_THAT(host.messages, ElementsAre(::testing::StartsWith("If you wish to sim Shuffle Tracking")));
}

TEST_F(Buttons, TheCustomTableRemindsWhileItIsOff) {
    controls().setChecked({Ctl::optCustTCOn}, false);
    press(Ctl::cmdCustTC);
    EXPECT_THAT(host.messages,
                ElementsAre("Set the Custom TC Calc On option on to use your Custom TC Calculation Table."));
}

TEST_F(Buttons, TheManualButtonsOfTheSimConfiguratorPageOpenTheManuals) {
    EXPECT_EQ(controls().caption({Ctl::SSCommand7, 0}), "Users Guide (PDF)");
    EXPECT_EQ(controls().caption({Ctl::SSCommand7, 1}), "Reference Manual (PDF)");
    EXPECT_EQ(controls().state({Ctl::SSCommand7, 1}).kind, ControlKind::Button);
    press(Ctl::SSCommand7, 0);
    press(Ctl::SSCommand7, 1);
    EXPECT_THAT(windows.opened, ElementsAre("ZbDataUsersGuideV6.pdf", "ZBDATAReferenceManualV6.pdf"));
}

TEST_F(Buttons, ShowFindsTheIndexStrategyByItsName) {
    // The name alone does not decide: four of the five files are called "Target", and the search
    // must pass over those whose number or file name rules them out, leaving 160.
    for (const auto& [number, name] : std::vector<std::pair<int, std::string>>{
             {12, "Target"}, {150, "Other"}, {160, "Target"}, {20005, "Target"}, {170, "Target"}}) {
        PlayStrategyRecord strategy;
        strategy.StrategyName = name;
        SavePlayerRecord(folder.path(), number, strategy, PlayStrategyExtension{});
    }
    // A copy whose name ends in "2" is not a strategy file.
    std::filesystem::rename(folder.path() / "USP170.dat", folder.path() / "USP170.dat2");
    // The blank typed after the name must not matter, or the search would miss the stored
    // "Target".
    controls().setText({Ctl::Text3}, "Target ");
    // Drops what was loaded while the set-up was opened, so the list checked below belongs to this
    // press alone.
    windows.loadedTables.clear();
    press(Ctl::SSShow);
    EXPECT_THAT(windows.opened, ElementsAre("tables 160")) << "12 is below 100, 20005 is too big";
    EXPECT_EQ(settings.CurrentPlayStrategy, 30) << "back to the first seat's strategy";
    EXPECT_THAT(windows.loadedTables, ElementsAre(160, 30)) << "and to its tables";
    controls().setText({Ctl::Text3}, "Nowhere");
    press(Ctl::SSShow);
    EXPECT_THAT(host.messages, ElementsAre("Strategy Nowhere not found."));
}

// --- The debug deck and the Big Player grid --------------------------------------

TEST_F(Buttons, CardButtonsStackTheDeckInTheChosenSuit) {
    press(Ctl::cmdDB, 0);
    press(Ctl::cmdcardv, 0);  // spades until a suit is chosen
    press(Ctl::testsuit, 1);
    press(Ctl::cmdcardv, 9);
    press(Ctl::testsuit, 3);
    press(Ctl::cmdcardv, 12);
    EXPECT_EQ(controls().text({Ctl::DCardsC}), "As 10c Kd");
    // A card's number is 13 for each suit before it, plus the button's index, plus 1. The ace of
    // spades is 0 + 0 + 1 = 1, the ten of clubs 13 + 9 + 1 = 23 and the king of diamonds 39 + 12 +
    // 1 = 52.
    EXPECT_EQ(form->DebugCardList, "1,23,52");
    // Stacking cards has also switched the debug option on; the test does not tick it.
    EXPECT_TRUE(controls().ticked({Ctl::optDebugOn}));
    // Takes the last card off, from the text and the number list together, so that the two keep
    // describing the same deck.
    press(Ctl::cmdDB, 1);
    EXPECT_EQ(controls().text({Ctl::DCardsC}), "As 10c");
    EXPECT_EQ(form->DebugCardList, "1,23");
    // Three presses for the two cards left: the last one meets an empty deck and must leave both
    // lists empty.
    press(Ctl::cmdDB, 1);
    press(Ctl::cmdDB, 1);
    press(Ctl::cmdDB, 1);
    EXPECT_EQ(controls().text({Ctl::DCardsC}), "");
    EXPECT_EQ(form->DebugCardList, "");
}

TEST_F(Buttons, BigPlayerEntriesAreWholeNumbers) {
    struct Case {
        const char* typed;
        bool accepted;
        const char* stored;
    };
    // The percent signs and the minus are dropped and a fraction is cut, not rounded, so "12.9%"
    // becomes 12. An empty cell is accepted and stays empty.
    for (const Case& c : {Case{"12.9%", true, "12"}, Case{"-4", true, "4"}, Case{"", true, ""},
                          Case{"ten", false, ""}, Case{"5%%", true, "5"}}) {
        // The check rewrites the string it is given, so each row passes a copy and compares it
        // afterwards.
        std::string text = c.typed;
        EXPECT_EQ(form->validateCellEdit({Ctl::G10}, 1, 2, text), c.accepted) << c.typed;
        if (c.accepted) {
            EXPECT_EQ(text, c.stored) << c.typed;
        }
    }
    // Five entries leave exactly one message, the one for "ten".
    EXPECT_THAT(host.messages, ElementsAre("Non-numeric character"));
}

TEST_F(Buttons, AnEditedBigPlayerCellTakesTheCheckedTextOrKeepsItsOwn) {
    const std::string before = controls().cell({Ctl::G10}, 1, 2);
    EXPECT_FALSE(controls().editCell({Ctl::G10}, 1, 2, "lots"));
    EXPECT_EQ(controls().cell({Ctl::G10}, 1, 2), before);
    // This goes through the grid's own edit, so the cell must receive the checked text 7 and not
    // the typed "-7.5".
    EXPECT_TRUE(controls().editCell({Ctl::G10}, 1, 2, "-7.5"));
    EXPECT_EQ(controls().cell({Ctl::G10}, 1, 2), "7");
}

// --- Copying a seat to all seats --------------------------------------------------

class CopySeats : public Buttons {
protected:
    // Prepares a betting copy from the first seat. The hands are put in the panel last, after the
    // page and the seat have been chosen, so that showing those cannot replace the number.
    void players(int n, int hands) {
        controls().setValue({Ctl::sp, 9}, n);
        form->switchPage(kBettingPage);
        controls().setValue({Ctl::vtab5}, 0);
        controls().setCaption({Ctl::pnlh}, std::to_string(hands));
    }
};

TEST_F(CopySeats, ThreePlayersOfThreeHandsWouldNeedNineSeats) {
    writeBet(100, 3);
    players(3, 3);
    press(Ctl::cmdCopy, 1);
    EXPECT_THAT(host.messages,
                ElementsAre("Copying this strategy to all players would result in more than seven seats"));
    // The second seat still has its single hand, so the refusal came before anything was copied.
    EXPECT_EQ(current.seat.SeatHands[1], 1);
}

TEST_F(CopySeats, TwoPlayersOfThreeHandsAreCopiedAfterTheQuestion) {
    writeBet(100, 3);
    // Two players with three hands need 2 x 3 = 6 seats, which fits. The limit counts the players
    // only, though the copy below fills the entries of all seven seats.
    players(2, 3);
    // A unit size that is not a number is taken as 1, both in the copied records and in the box
    // itself.
    controls().setText({Ctl::sp5}, "lots");
    host.answers = {true};
    press(Ctl::cmdCopy, 1);
    EXPECT_THAT(
        host.questions,
        ElementsAre("Confirm Copy: Are you sure you want to copy this Betting Strategy to all seats?"));
    for (std::size_t seat = 0; seat < 7; ++seat) {
        EXPECT_EQ(current.seat.SeatHands[seat], 3) << seat;
        EXPECT_EQ(current.seat.SeatBetNumber[seat], 100) << seat;
        // The unit sizes are numbered from 1, while the seat record's arrays start at 0, hence the
        // added 1.
        EXPECT_EQ(current.sim.SeatUnitSize[seat + 1], 1) << seat;
    }
    EXPECT_EQ(controls().text({Ctl::sp5}), "1");
    EXPECT_EQ(readSetup().seat.SeatHands[6], 3) << "the seat file is written at once";
}

// Each copy changes fields of both records: both files are written.
TEST_F(CopySeats, EveryCopyWritesBothFilesOfThePair) {
    struct Case {
        const char* page;
        int button;
        std::function<void()> showAndEdit;
        // Reads one copied value of the last seat from the saved pair. That seat is index 7 in the
        // two error arrays, which count from 1, and index 6 in the custom table array, which
        // counts from 0.
        std::function<int(const SetupPair&)> copied;
        int expected;
    };
    const Case cases[] = {
        {"Playing", 3,
         [&] {
             form->switchPage(kPlayingPage);
             controls().setValue({Ctl::sp, 7}, 8);
         },
         [](const SetupPair& p) { return int{p.sim.SeatPlayErrors[7]}; }, 8},
        {"TC Calc.", 2,
         [&] {
             form->switchPage(kTcCalcPage);
             controls().setChecked({Ctl::optCustTCOn}, true);
         },
         [](const SetupPair& p) { return int{p.sim.SeatCustomTcOn[6]}; }, -1},
        {"Betting", 1,
         [&] {
             players(2, 1);
             controls().setValue({Ctl::sp, 6}, 9);
         },
         [](const SetupPair& p) { return int{p.sim.SeatBetErrors[7]}; }, 9},
    };
    writeBet(100, 1);
    // The rows share one form and are not reset, so each works on top of the copies made before
    // it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        c.showAndEdit();
        host.answers = {true};
        press(Ctl::cmdCopy, c.button);
        const SetupPair saved = readSetup();
        EXPECT_EQ(c.copied(saved), c.expected);
        // Comparing all the bytes of both records shows that neither file was left behind,
        // whichever record holds the value tested above.
        EXPECT_EQ(saved.sim.toBytes(), current.sim.toBytes());
        EXPECT_EQ(saved.seat.toBytes(), current.seat.toBytes());
    }
}

TEST_F(CopySeats, ASeatLeftOutIsNotCountedAmongThePlayers) {
    writeBet(100, 1);
    players(3, 1);
    // The 4 marks a seat as left out, so of the three players set above only two are counted after
    // the copy.
    current.sim.SeatReservedB[2] = 4;
    host.answers = {true};
    press(Ctl::cmdCopy, 1);
    EXPECT_EQ(controls().value({Ctl::sp, 9}), 2);
}

TEST_F(CopySeats, NoCopyUnderAOnePlayerSimulatorOrWithoutYes) {
    controls().setValue({Ctl::cmbSim}, kStandard);
    press(Ctl::cmdCopy, 3);
    EXPECT_THAT(host.messages,
                ElementsAre("This feature is only used when Multi-Tracking or Rodo Zozired is in effect."));
    // The simulator now allows the copy, so the answer no is the only thing left that can stop it.
    controls().setValue({Ctl::cmbSim}, kMultiTracking);
    form->switchPage(kPlayingPage);
    const Bytes before = current.seat.toBytes();
    host.answers = {false};
    press(Ctl::cmdCopy, 3);
    EXPECT_EQ(current.seat.toBytes(), before);
}

TEST_F(CopySeats, ThePlayingCopyGivesPairCodesOnlyToSeatsWithoutAFixedCount) {
    current.seat.SeatCodes[0][3] = "AB";
    // Index 4 is seat 5, the only one without a fixed count. The copy has to look at this flag
    // before overwriting it with the source's -1; the other way round seat 5 would receive the
    // codes too.
    current.seat.SeatTcRoundingLocked = {-1, -1, -1, -1, 0, -1, -1};
    form->switchPage(kPlayingPage);
    controls().setValue({Ctl::vtab3}, 0);
    host.answers = {true};
    press(Ctl::cmdCopy, 3);
    EXPECT_EQ(trimRight(current.seat.SeatCodes[4][3]), "") << "seat 5 fixed nothing";
    EXPECT_EQ(current.seat.SeatCodes[2][3], "AB");
    EXPECT_EQ(current.seat.SeatTcRoundingLocked[4], -1) << "then takes the source's flag";
    EXPECT_EQ(trimRight(current.seat.SeatPlayName[6]), "Play 1");
}

TEST_F(CopySeats, TheTrueCountCopyKeepsADivisionTheStrategyFixes) {
    current.seat.SeatTcRoundingLocked[0] = -1;
    form->switchPage(kPlayingPage);
    form->switchPage(kTcCalcPage);
    // Option 3 is picked here, yet all the seats end with rounding 2, because the flag set above
    // fixes the division. The calculation option on the next line is not fixed and is copied to
    // each seat as -1.
    controls().select({Ctl::opttcd, 3});
    controls().setChecked({Ctl::optCalc, 2}, true);
    host.answers = {true};
    press(Ctl::cmdCopy, 2);
    for (std::size_t seat = 0; seat < 7; ++seat) {
        EXPECT_EQ(current.seat.SeatTcRounding[seat], 2) << seat;
        EXPECT_EQ(current.seat.SeatTcBeforeFirstDecision[seat], -1) << seat;
    }
}

}  // namespace
}  // namespace zb::setup
