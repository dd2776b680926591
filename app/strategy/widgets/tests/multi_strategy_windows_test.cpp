// Tests of multi_strategy_windows.h: the multi-strategy windows.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QValidator>
#include <map>
#include <string>
#include <vector>

#include "app/strategy/logic/tests/strategy_files.h"
#include "app/strategy/widgets/multi_strategy_windows.h"
#include "app/strategy/widgets/tests/strategy_window_fixture.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/settings_record.h"

namespace {

using namespace zb::strategy;
using zb::strategy::testing::StrategyWindowTest;
using zb::strategy::testing::writePlay;

// The betting window with the betting editor replaced by a script.
class ScriptedBetMulti : public BetMultiWindow {
public:
    using BetMultiWindow::BetMultiWindow;
    std::vector<ChosenBet> choices;  // taken in turn; an empty name stands for no choice
    // One (number, displayOnly) pair for each editor call, in call order, so a test can compare
    // the whole sequence at once.
    std::vector<std::pair<int, bool>> edited;

protected:
    // Each call uses up one entry, so a test must queue at least as many choices as it attaches
    // rows; `front()` on an empty vector is undefined.
    std::optional<ChosenBet> chooseBetStrategy() override {
        ChosenBet next = choices.front();
        choices.erase(choices.begin());
        if (next.caption.empty()) return std::nullopt;
        return next;
    }
    void editBetStrategy(int number, bool displayOnly) override { edited.emplace_back(number, displayOnly); }
};

// The playing window with the attach window replaced by a script.
class ScriptedPlayMulti : public PlayMultiWindow {
public:
    ScriptedPlayMulti(zb::AppContext& context, StrategySession& session, MultiWindowRequest request)
        : PlayMultiWindow(context, session, request), context_(context) {}
    // Strategy numbers handed out in turn, one for each attach. There is no entry that stands for
    // "no choice" here.
    std::vector<int> choices;

protected:
    // The choice travels through the shared settings, not through a return value: the number is
    // left in `CurrentPlayStrategy`, along with a deck count of 6 for the attached row.
    void chooseMember(int) override {
        context_.settings.update([&](auto& s) {
            s.CurrentPlayStrategy = static_cast<std::int16_t>(choices.front());
            s.TableDecks = 6;
        });
        choices.erase(choices.begin());
    }

private:
    zb::AppContext& context_;
};

// Puts four betting members (301 to 304, needing 1, 3, 2 and 1 seats) and four playing strategies
// into the data folder, so that rows can refer to real files. A test that needs a certain last
// number sets it before it builds the window, because the constructor takes the next one.
class MultiWindows : public StrategyWindowTest {
protected:
    MultiWindows() {
        for (const auto& [number, seats] : std::map<int, int>{{301, 1}, {302, 3}, {303, 2}, {304, 1}}) {
            zb::BetStrategyRecord member;
            member.BetName = "Member " + std::to_string(number);
            member.SeatsRequired = static_cast<std::int16_t>(seats);
            zb::writeBetStrategy(dir.path(), number, member);
        }
        for (int n : {0, 5, 120, 121}) writePlay(dir.path(), n, "Play " + std::to_string(n));
    }
    const zb::SettingsRecord& settings() { return context->settings.Settings; }
    // Reads the settings file again, so a check on the result proves that the change reached the
    // disk and not just the memory.
    zb::SettingsRecord savedSettings() { return zb::readSettingsFile(context->settings.SettingsFile()); }
    // The seat count comes from the caller and may differ from the member's file: 302 needs 3
    // seats on file, but a test may offer it with 2.
    static BetMultiWindow::ChosenBet bet(int number, int seats) {
        return {number, "Member " + std::to_string(number), seats};
    }
    StrategySession session;
};

// The constructor takes the number and stores it: a last number of 0 leads to 100, on disk before
// anything is saved. Cancelling returns 0 and leaves no strategy file, but the next window still
// gets 101.
TEST_F(MultiWindows, ANewBettingMultiStrategyTakesItsNumberAtOnce) {
    context->settings.update([&](auto& s) { s.LastUserBetStrategy = 0; });
    ScriptedBetMulti window(*context, {});
    EXPECT_EQ(window.windowTitle(), "ZbData Multi-Strategy Facility");
    EXPECT_EQ(window.multiNumber(), 100);
    EXPECT_EQ(savedSettings().LastUserBetStrategy, 100);
    window.cmdCancel->click();
    EXPECT_EQ(window.exchangeNumber(), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "sambet100.zb"));
    ScriptedBetMulti next(*context, {});
    EXPECT_EQ(next.multiNumber(), 101);  // a cancelled window used its number up
}

TEST_F(MultiWindows, SaveKeepsEachRowsOwnStartCardAfterARemove) {
    MultiWindowRequest request;
    request.seat = 1;
    ScriptedBetMulti window(*context, request);
    window.choices = {bet(301, 1), bet(302, 2), bet(303, 3), bet(304, 1)};
    for (int r = 0; r < 4; ++r) window.attachRow(r);
    // The seat figure is the largest among the rows: 1, 2, 3 and 1 give 3. Once the 3-seat row is
    // removed, 1, 2 and 1 give 2, which also shows that the offered counts are used and not those
    // in the files.
    EXPECT_EQ(window.SSHands[6]->text(), "3");
    EXPECT_TRUE(window.sp99[3]->isEnabled());
    window.sp99[1]->setValue(60);
    window.sp99[3]->setValue(200);
    // Removing leaves a gap at row 2, whose box is disabled; the gap closes when the strategy is
    // saved. Member 304 then moves up to the third place and must bring its own start card 200
    // along.
    window.removeRow(2);
    EXPECT_FALSE(window.sp99[2]->isEnabled());
    EXPECT_EQ(window.SSHands[6]->text(), "2");
    window.pnlbbname->setText("Two Speeds");
    picture(window, "bet_multi_strategy");
    window.cmdSave->click();
    ASSERT_EQ(window.exchangeNumber(), window.multiNumber());
    const zb::BetStrategyRecord saved = zb::readBetStrategy(dir.path(), window.multiNumber());
    EXPECT_EQ(saved.MultiBetOn, -1);
    EXPECT_EQ(saved.BetName.substr(0, 10), "Two Speeds");
    EXPECT_EQ(saved.SeatsRequired, 2);
    EXPECT_EQ((std::vector<int>(saved.MultiBetNumbers.begin(), saved.MultiBetNumbers.begin() + 4)),
              (std::vector<int>{301, 302, 304, 0}));
    // The three rows start at 1, 60 and 200. The 9999 in the next place marks the end of the list,
    // as 999999999 does among the bankrolls.
    EXPECT_EQ((std::vector<int>(saved.MultiBetSwitchValues.begin(), saved.MultiBetSwitchValues.begin() + 5)),
              (std::vector<int>{1, 60, 200, 9999, 0}));
    EXPECT_EQ(saved.MultiBetBankrolls[3], 999999999);
    // The request named seat 1, so saving also puts the new strategy on that seat.
    EXPECT_EQ(context->CurSeatSetup.SeatBetNumber[1], window.multiNumber());
}

// Rows 1 and 2 both start at 100, and equal values fail: start cards must rise from row to row.
// The refused save leaves the window usable, so the same window can be saved again in another
// mode.
TEST_F(MultiWindows, AFailedCheckKeepsTheWindowOpenAndWritesNothing) {
    ScriptedBetMulti window(*context, {});
    window.show();
    window.choices = {bet(301, 1), bet(302, 1), bet(303, 1)};
    for (int r = 0; r < 3; ++r) window.attachRow(r);
    window.pnlbbname->setText("Steps");
    window.sp99[1]->setValue(100);
    window.sp99[2]->setValue(100);
    window.cmdSave->click();
    EXPECT_EQ(platform.shown.back(), "Start cards are not in order.");
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(std::filesystem::exists(dir / ("sambet" + std::to_string(window.multiNumber()) + ".zb")));
    // The same start cards pass in "Bankroll" mode, with rising bankrolls.
    window.optSpeed[kBankroll]->click();
    EXPECT_FALSE(window.Bnk[1]->isHidden());
    EXPECT_TRUE(window.sp99[1]->isHidden());
    window.cmdSave->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(zb::readBetStrategy(dir.path(), window.multiNumber()).MultiBetFactor, kBankroll);
}

TEST_F(MultiWindows, BankrollBoxesTakeDigitsOnly) {
    ScriptedBetMulti window(*context, {});
    const QValidator* digits = window.Bnk[1]->validator();
    ASSERT_NE(digits, nullptr);
    struct Case {
        const char* text;
        QValidator::State state;
    } cases[] = {{"1200", QValidator::Acceptable}, {"", QValidator::Acceptable}, {"12a", QValidator::Invalid},
                 {"-5", QValidator::Invalid},      {"1.5", QValidator::Invalid}};
    for (const auto& c : cases) {
        // `validate` takes its text and cursor position by non-const reference, so each case needs
        // variables of its own.
        QString text = c.text;
        int at = 0;
        EXPECT_EQ(digits->validate(text, at), c.state) << c.text;
    }
}

// The mode decides which rows are visible. Switching back to shoe depth must bring the later rows
// back, so hiding them cannot be a one-way step.
TEST_F(MultiWindows, AlternateShowsTheFirstTwoRowsOnly) {
    ScriptedBetMulti window(*context, {});
    window.optSpeed[kAlternate]->click();
    EXPECT_FALSE(window.SSName[1]->isHidden());
    EXPECT_TRUE(window.SSName[2]->isHidden());
    EXPECT_TRUE(window.startLabel->isHidden());
    window.optSpeed[kShoeDepth]->click();
    EXPECT_FALSE(window.SSName[5]->isHidden());
}

TEST_F(MultiWindows, ModifyShowsAnIncludedStrategyOnly) {
    ScriptedBetMulti window(*context, {});
    window.choices = {bet(30003, 1), bet(302, 3)};
    window.attachRow(0);
    window.attachRow(1);
    window.removeRow(1);  // "Modify" still opens the strategy last attached
    window.modifyRow(0);
    window.modifyRow(1);
    // Row 0 holds the included strategy 30003 and opens for display only, while 302 opens for
    // changes. The notice is still the last message after both calls, so 302 raised none.
    EXPECT_EQ(window.edited, (std::vector<std::pair<int, bool>>{{30003, true}, {302, false}}));
    EXPECT_NE(platform.shown.back().find("You cannot modify one of the included strategies"), std::string::npos);
}

TEST_F(MultiWindows, EditModeLoadsTheRowsAndKeepsANewMemberOnFile) {
    zb::BetStrategyRecord multi;
    multi.BetName = "Old Multi";
    multi.MultiBetOn = -1;
    multi.MultiBetFactor = kShoeDepth;
    // The three arrays run in parallel: place i describes row i. With two members, place 2 holds
    // the end marks 9999 and 999999999.
    multi.MultiBetNumbers = {301, 302, 0, 0, 0, 0, 0, 0};
    multi.MultiBetSwitchValues = {1, 150, 9999, 0, 0, 0, 0, 0};
    multi.MultiBetBankrolls = {1, 70, 999999999, 0, 0, 0, 0, 0};
    zb::writeBetStrategy(dir.path(), 150, multi);
    MultiWindowRequest request;
    request.editMode = true;
    request.strategyNumber = 150;
    ScriptedBetMulti window(*context, request);
    EXPECT_EQ(window.multiNumber(), 150);
    EXPECT_EQ(window.pnlbbname->text(), "Old Multi");
    EXPECT_EQ(window.SSName[1]->text(), "Member 302");
    EXPECT_EQ(window.sp99[1]->value(), 150);
    EXPECT_EQ(window.Bnk[1]->text(), "70");
    // No choice was made here, so the seat counts come from the member files: the larger of 1 for
    // 301 and 3 for 302.
    EXPECT_EQ(window.SSHands[6]->text(), "3");
    window.choices = {bet(303, 2)};
    // In edit mode an attach goes straight into the stored record. Cancelling afterwards makes the
    // window return 0 but does not bring member 302 back.
    window.attachRow(1);
    EXPECT_EQ(zb::readBetStrategy(dir.path(), 150).MultiBetNumbers[1], 303);
    window.cmdCancel->click();
    EXPECT_EQ(window.exchangeNumber(), 0);
}

// A last number below 20001 leads to 20001, and from there on the next number is one higher. Each
// case sets the stored value again, so the windows do not build on one another.
TEST_F(MultiWindows, PlayingNumbersStartAt20001) {
    const std::pair<int, int> cases[] = {{0, 20001}, {19999, 20001}, {20000, 20001}, {20001, 20002}};
    for (const auto& [last, expected] : cases) {
        context->settings.update([&](auto& s) { s.MultiIndexWindowState = static_cast<std::int16_t>(last); });
        ScriptedPlayMulti window(*context, session, {});
        EXPECT_EQ(window.multiNumber(), expected) << last;
        EXPECT_EQ(savedSettings().MultiIndexWindowState, expected) << last;
    }
}

TEST_F(MultiWindows, CardsModeFillsTheHandSizesAfterTheLastRow) {
    // A number other than 0 is put on the seat before the window opens, so the later check can
    // tell a restored seat from one that was never set.
    context->setup.edit([&](auto&, auto& seats) { seats.SeatPlayNumber[0] = 5; });
    ScriptedPlayMulti window(*context, session, {});
    window.choices = {120, 121};
    window.attachRow(0);
    window.attachRow(1);
    EXPECT_EQ(context->CurSeatSetup.SeatPlayNumber[0], 5);  // given back after each attach
    EXPECT_EQ(context->CurSeatSetup.SeatTablesMultiDeck[0], -1);  // row 0 takes the chooser's decks
    window.optSpeed[kCards]->click();
    EXPECT_FALSE(window.NCs[5]->isHidden());
    EXPECT_EQ(window.NCs[5]->text(), ">6");
    window.pnlbbname->setText("By Cards");
    picture(window, "play_multi_strategy");
    window.cmdSave->click();
    ASSERT_NE(window.exchangeNumber(), 0);
    const zb::PlayStrategyRecord saved = zb::LoadPlayerRecord(dir.path(), window.multiNumber());
    // Two members are attached, but six hand sizes need a strategy, so 121 is repeated up to the
    // ">6" row. The place after it holds 0, with 9999 as its switch value.
    EXPECT_EQ((std::vector<int>(saved.MultiStrategyNumbers.begin(), saved.MultiStrategyNumbers.begin() + 7)),
              (std::vector<int>{120, 121, 121, 121, 121, 121, 0}));
    EXPECT_EQ(saved.MultiSwitchValues[6], 9999);
    EXPECT_EQ(saved.MultiDecisionFactor, kCards);
    EXPECT_EQ(saved.MultiIndexStrategy, -1);
    EXPECT_EQ(context->CurSeatSetup.SeatPlayNumber[0], window.multiNumber());
    EXPECT_EQ(window.SSName[4]->text(), "Play 121");
}

// A missing card brings a warning but does not stop the save, so the record can be read back
// afterwards. An attached row holds its number, a removed row holds -1 and a row that was never
// attached holds 0.
TEST_F(MultiWindows, NextCardWarnsAfterSavingWhenACardHasNoStrategy) {
    ScriptedPlayMulti window(*context, session, {});
    window.optSpeed[kNextCard]->click();
    EXPECT_FALSE(window.SSName[9]->isHidden());
    EXPECT_EQ(window.NCs[0]->text(), "Ace");
    // Two choices are needed although one row survives: attaching row 4 uses up the second before
    // that row is removed.
    window.choices = {120, 121};
    window.attachRow(0);
    window.attachRow(4);
    window.removeRow(4);
    window.pnlbbname->setText("Next Card");
    window.cmdSave->click();
    EXPECT_EQ(platform.shown.back(), "All strategies must be set to run a Next-Carding sim.");
    const zb::PlayStrategyRecord saved = zb::LoadPlayerRecord(dir.path(), window.multiNumber());
    EXPECT_EQ(saved.MultiStartCards[0], 120);
    EXPECT_EQ(saved.MultiStartCards[4], -1);
    EXPECT_EQ(saved.MultiStartCards[9], 0);
}

}  // namespace
