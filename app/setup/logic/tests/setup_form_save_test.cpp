// Saving the pages: the checks of typed values with their messages and
// corrections, the composition-dependent list, the debug deck, the unit size
// of the seat pages, and what is written when.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "app/setup/logic/tests/setup_fixture.h"
#include "common/testing/small_folder.h"

namespace zb::setup {
namespace {

using testing::consistentSetup;
using ::testing::ElementsAre;
using testing::FormFixture;
using ::testing::IsEmpty;

using SaveTest = FormFixture;

// One typed value, what the save shows and what it stores.
struct SaveCheck {
    // Becomes the last part of the test's name through the lambda at the end of the suite, so it
    // must be unique in the list and hold only letters, digits and underscores, as GoogleTest asks
    // of parameter names.
    const char* name;
    // Runs after the set-up is open and before the save, so it edits pages already filled from
    // consistentSetup(); a control it leaves alone still takes part in the save.
    std::function<void(FormControls&)> type;
    // Compared whole with what the host was given: the same texts, in the same order and number.
    // An empty list therefore also demands that the save says nothing.
    std::vector<std::string> messages;
    // The same flag is the expected result of SaveFormToSetup(). False means that neither the
    // record in memory nor the file may change by a single byte.
    bool written;  // whether the ".zba" file is written
    // Gets the record in memory, not the one on disk, and the controls as the save left them. It
    // runs for refused saves too, where it mostly looks at the text left in the box.
    std::function<void(const SetupPair& stored, const FormControls&)> check;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SaveCheck. Without it a failing case would be printed as raw bytes instead of by its name.
void PrintTo(const SaveCheck& c, std::ostream* os) {
    *os << c.name;
}

// TEST_P needs a fixture that also carries the parameter. FormFixture brings the test base itself,
// so the interface without that base, WithParamInterface, is added here rather than TestWithParam.
class SaveChecks : public FormFixture, public ::testing::WithParamInterface<SaveCheck> {};

// One body serves the whole table: open, type, save, then compare the result, the messages, the
// record, the file and the controls. The comparisons are EXPECTs, so a wrong message does not hide
// what was stored.
TEST_P(SaveChecks, CheckTheTypedValue) {
    open(consistentSetup());
    // File and memory are captured apart, before anything is typed, since a refused save must
    // leave both alone. Comparing whole byte images also catches a change in a field that no case
    // names.
    const Bytes fileBefore = readSetup().sim.toBytes();
    const Bytes recordBefore = current.sim.toBytes();
    GetParam().type(controls());
    const bool saved = form->SaveFormToSetup();
    EXPECT_EQ(saved, GetParam().written);
    EXPECT_EQ(host.messages, GetParam().messages);
    if (!GetParam().written) {
        EXPECT_EQ(current.sim.toBytes(), recordBefore) << "a refused value leaves the record as it was";
        EXPECT_EQ(readSetup().sim.toBytes(), fileBefore) << "and the file";
    }
    GetParam().check(current, controls());
    // The case's own check sees just the record in memory, so this comparison carries its findings
    // over to the file: whatever was found in current.sim must also be what was written.
    if (GetParam().written) {
        EXPECT_EQ(readSetup().sim.toBytes(), current.sim.toBytes());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Typed, SaveChecks,
    ::testing::Values(
        SaveCheck{"ShufflesNotNumeric",
                  [](FormControls& c) {
                      c.setText({Ctl::TextShuf}, "abc");
                      // A valid amount typed beside the bad one. It shows that a refusal stops the
                      // whole save: 777 is not stored and the bankroll stays 1000, although
                      // nothing is wrong with that box.
                      c.setText({Ctl::SessText, 0}, "777");
                  },
                  {"Shuffles before new decks is not numeric"},
                  false,
                  [](const SetupPair& p, const FormControls& c) {
                      // The refused text gives way to 1000 here, whereas the box for the number of
                      // hands keeps its refused text, as the next case shows with "lots".
                      EXPECT_EQ(c.text({Ctl::TextShuf}), "1000");
                      EXPECT_EQ(p.sim.SessionBankrollSetting, 1000);
                  }},
        SaveCheck{"RoundsNotNumeric",
                  [](FormControls& c) { c.setText({Ctl::Text2}, "lots"); },
                  {"Number of hands is not numeric"},
                  false,
                  [](const SetupPair&, const FormControls& c) { EXPECT_EQ(c.text({Ctl::Text2}), "lots"); }},
        // A typed value the save changes is shown changed, with a message.
        SaveCheck{"RoundsBelowEightMillion",
                  [](FormControls& c) { c.setText({Ctl::Text2}, "0.5"); },
                  {"Rounds (Millions) must be at least 8: it was set to 8"},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      // The box counts in millions: 0.5 would be 500,000 rounds, below the least
                      // of 8, so 8 x 1,000,000 = 8,000,000 is stored and the box shows 8.
                      EXPECT_EQ(totalRoundsCount(p.sim), 8'000'000);
                      EXPECT_EQ(c.text({Ctl::Text2}), "8");
                  }},
        SaveCheck{"RoundsAboveTheLimit",
                  [](FormControls& c) { c.setText({Ctl::Text2}, "999999999"); },
                  {"Rounds (Millions) can be at most 200000: it was set to 200000"},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      // 200000 millions are 200,000,000,000 rounds, far beyond 32 bits, so the
                      // count must be handled in a 64-bit type all the way.
                      EXPECT_EQ(totalRoundsCount(p.sim), 200'000'000'000);
                      EXPECT_EQ(c.text({Ctl::Text2}), "200000");
                  }},
        SaveCheck{
            "RoundsToFourDecimals",
            [](FormControls& c) { c.setText({Ctl::Text2}, "12.34567"); },
            {},
            true,
            [](const SetupPair& p, const FormControls&) { EXPECT_EQ(totalRoundsCount(p.sim), 12'345'700); }},
        SaveCheck{"PayoutNotNumeric",
                  [](FormControls& c) {
                      // Unlike a bad number of hands, a bad payout does not refuse the save: the
                      // message is given, the file is written, and only this payout is left out.
                      c.setText({Ctl::BonusP, 10}, "x");
                  },
                  {"Non-Numeric Bonus amount for 777"},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      EXPECT_EQ(p.sim.BonusPayoffs[10], 20) << "the old payout stays";
                      EXPECT_EQ(c.text({Ctl::BonusP, 10}), "0") << "the next save stores 0";
                  }},
        SaveCheck{"BlackjackPayoutNotNumeric",
                  [](FormControls& c) {
                      // The first 15 is the index of the payout and the 15 expected below is an
                      // amount; the two are not related. The message takes this box's own label,
                      // "Blackjack pays", where the case above has "777".
                      c.setText({Ctl::BonusP, 15}, "?");
                  },
                  {"Non-Numeric Bonus amount for Blackjack pays"},
                  true,
                  [](const SetupPair& p, const FormControls&) { EXPECT_EQ(p.sim.BonusPayoffs[15], 15); }},
        SaveCheck{"PayoutAboveTheLimit",
                  [](FormControls& c) {
                      // The bounds are not symmetric: the top is 32000, not the 16-bit maximum of
                      // 32767, while PayoutBelowTheLimit goes down to the full -32768.
                      c.setText({Ctl::BonusP, 0}, "40000");
                  },
                  {"AJ Blackjack can be at most 32000: it was set to 32000"},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      EXPECT_EQ(p.sim.BonusPayoffs[0], 32000);
                      EXPECT_EQ(c.text({Ctl::BonusP, 0}), "32000");
                  }},
        SaveCheck{"BlackjackPayoutAboveTheLimit",
                  [](FormControls& c) { c.setText({Ctl::BonusP, 15}, "99999"); },
                  {"Blackjack pays can be at most 32000: it was set to 32000"},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      EXPECT_EQ(p.sim.BonusPayoffs[15], 32000);
                      EXPECT_EQ(c.text({Ctl::BonusP, 15}), "32000");
                  }},
        SaveCheck{"PayoutBelowTheLimit",
                  [](FormControls& c) { c.setText({Ctl::BonusP, 2}, "-40000"); },
                  {"AJ Black must be at least -32768: it was set to -32768"},
                  true,
                  [](const SetupPair& p, const FormControls&) { EXPECT_EQ(p.sim.BonusPayoffs[2], -32768); }},
        SaveCheck{"PayoutWithAHalf",
                  [](FormControls& c) {
                      // Exact halves round to the even neighbour, so 12.5 gives 12 where 13.5
                      // would give 14. Rounding is not treated as a correction: no message is
                      // expected, though the box is redrawn as 12. ShufflesRounded stores 42 for
                      // 42.5 in the same way.
                      c.setText({Ctl::BonusP, 1}, "12.5");
                  },
                  {},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      EXPECT_EQ(p.sim.BonusPayoffs[1], 12) << "halves go to the even neighbour";
                      EXPECT_EQ(c.text({Ctl::BonusP, 1}), "12");
                  }},
        SaveCheck{"ShoeCellNegative",
                  [](FormControls& c) { c.setCell({Ctl::GShoe}, 2, 3, "-8"); },
                  {},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      // The sign is dropped instead of the value being raised to 0: -8 becomes 8,
                      // in the record and in the cell, without a message. The grid column, 3, is
                      // also the index in ShoeContents.
                      EXPECT_EQ(p.sim.ShoeContents[3], 8);
                      EXPECT_EQ(c.cell({Ctl::GShoe}, 2, 3), "8");
                  }},
        SaveCheck{"ShoeCellAboveTheLimit",
                  [](FormControls& c) { c.setCell({Ctl::GShoe}, 2, 9, "40000"); },
                  {},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      // The limit is the 32000 of the payouts, but here the change is silent; the
                      // corrected cell is the only sign the user gets.
                      EXPECT_EQ(p.sim.ShoeContents[9], 32000);
                      EXPECT_EQ(c.cell({Ctl::GShoe}, 2, 9), "32000");
                  }},
        SaveCheck{"ShoeCellNotNumeric",
                  [](FormControls& c) {
                      // Two bad cells in one row, because each is reported by itself: the same
                      // sentence is expected twice, and a save that stopped at the first bad cell
                      // would fail here.
                      c.setCell({Ctl::GShoe}, 2, 0, "ten");
                      c.setCell({Ctl::GShoe}, 2, 1, "none");
                  },
                  {"Non-numeric in Shoe Contents table", "Non-numeric in Shoe Contents table"},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      // Record and grid differ after this save: the field still holds 20 while the
                      // cell shows 0, just as with a payout that is not numeric.
                      EXPECT_EQ(p.sim.ShoeContents[0], 20);
                      EXPECT_EQ(c.cell({Ctl::GShoe}, 2, 0), "0");
                  }},
        SaveCheck{"RatioNotNumeric",
                  [](FormControls& c) { c.setText({Ctl::Text5}, "high"); },
                  {},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      // A ratio that cannot be read neither refuses the save nor gives a message;
                      // field and box both stand at 1.0 afterwards.
                      EXPECT_EQ(p.sim.IndexRiskAversion, 1.0f);
                      EXPECT_EQ(c.text({Ctl::Text5}), "1.0");
                  }},
        SaveCheck{"SessionBoxesNotNumeric",
                  [](FormControls& c) {
                      // An empty box counts as not numeric and becomes 0, and the message names
                      // the replacement.
                      c.setText({Ctl::SessText, 1}, "");
                      // Fourteen digits do not fit in 32 bits, and the 3000000000 below does not
                      // fit in a signed 32-bit number. Both must be limited to 2,000,000,000
                      // before they are narrowed, or they would wrap to some other value.
                      c.setText({Ctl::SessText, 2}, "99999999999999");
                      c.setText({Ctl::SessText, 8}, "3000000000");
                  },
                  {"Session Target is not numeric: it was set to 0",
                   "Max Session Length can be at most 2000000000: it was set to 2000000000",
                   "Action Required can be at most 2000000000: it was set to 2000000000"},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      EXPECT_EQ(c.text({Ctl::SessText, 1}), "0");
                      EXPECT_EQ(p.sim.SessionTargetSetting, 0);
                      EXPECT_EQ(c.text({Ctl::SessText, 2}), "2000000000");
                      EXPECT_EQ(p.sim.SessionMaxLength, 2'000'000'000);
                      EXPECT_EQ(p.sim.RebateActionRequired, 2'000'000'000);
                  }},
        SaveCheck{"ShufflesRounded",
                  [](FormControls& c) { c.setText({Ctl::TextShuf}, "42.5"); },
                  {},
                  true,
                  [](const SetupPair& p, const FormControls&) { EXPECT_EQ(p.sim.ShufflesPerDecks, 42); }},
        SaveCheck{"CompositionList",
                  [](FormControls& c) {
                      // Grid row 1 is entry 0 of the Cd arrays, as row 0 is not a list row. Column
                      // 0 is the dealer's card, 1 the player's cards, 2 the decision and 3 a tick.
                      c.setCell({Ctl::GCD}, 1, 0, "a");
                      // Five cards are the most a row takes; CompositionPlayerSixCards is refused.
                      // Small letters are accepted, and both t and x mean a ten, so the row is
                      // read as 1, 10, 5, 10, 2.
                      c.setCell({Ctl::GCD}, 1, 1, "a,t,5,x,2");
                      c.setCell({Ctl::GCD}, 1, 2, "");
                      // Blanks around a card are ignored, here on both sides of the T and in the
                      // next cell after the comma, so " T " is 10 and "9, 7" is 9 and 7.
                      c.setCell({Ctl::GCD}, 2, 0, " T ");
                      c.setCell({Ctl::GCD}, 2, 1, "9, 7");
                      c.setCell({Ctl::GCD}, 2, 2, "6");
                      c.setCellCheck({Ctl::GCD}, 2, 3, 0);
                  },
                  {},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      EXPECT_EQ(p.sim.CdDealerCard[0], 1);
                      // Slots after the last card are filled with 0. With at most five cards in
                      // six slots, at least one 0 always follows them.
                      EXPECT_THAT(p.sim.CdPlayerCards[0], ElementsAre(1, 10, 5, 10, 2, 0));
                      EXPECT_EQ(p.sim.CdValue[0], 6) << "an empty decision keeps its code";
                      EXPECT_EQ(p.sim.CdDealerCard[1], 10);
                      EXPECT_THAT(p.sim.CdPlayerCards[1], ElementsAre(9, 7, 0, 0, 0, 0));
                      EXPECT_EQ(p.sim.CdValue[1], 6);
                      EXPECT_EQ(p.sim.CdDecision[1], 0);
                      EXPECT_EQ(c.cell({Ctl::GCD}, 1, 0), "A") << "the grid is redrawn from the fields";
                      // The redraw works from the stored numbers, so how a ten was typed is lost:
                      // both t and x come back as 10, while the ace is shown as a capital A.
                      EXPECT_EQ(c.cell({Ctl::GCD}, 1, 1), "A,10,5,10,2");
                  }},
        // A composition-dependent cell outside its format is refused by name and
        // kept as typed; nothing is stored.
        SaveCheck{"CompositionPlayerWithoutCommas",
                  [](FormControls& c) { c.setCell({Ctl::GCD}, 1, 1, "T6"); },
                  {"Composition Dependent Indexes, row 1, Player: \"T6\" is not a list of cards. Type the cards separated by commas, as T,6 (A for an ace, T or X for a ten)."},
                  false,
                  [](const SetupPair&, const FormControls& c) { EXPECT_EQ(c.cell({Ctl::GCD}, 1, 1), "T6"); }},
        SaveCheck{"CompositionPlayerTwoDigits",
                  [](FormControls& c) { c.setCell({Ctl::GCD}, 2, 1, "96"); },
                  {"Composition Dependent Indexes, row 2, Player: \"96\" is not a list of cards. Type the cards separated by commas, as T,6 (A for an ace, T or X for a ten)."},
                  false,
                  [](const SetupPair&, const FormControls& c) { EXPECT_EQ(c.cell({Ctl::GCD}, 2, 1), "96"); }},
        SaveCheck{"CompositionPlayerSixCards",
                  [](FormControls& c) { c.setCell({Ctl::GCD}, 1, 1, "a,t,5,x,2,9"); },
                  {"Composition Dependent Indexes, row 1, Player: \"a,t,5,x,2,9\" is not a list of cards. Type the cards separated by commas, as T,6 (A for an ace, T or X for a ten)."},
                  false,
                  [](const SetupPair&, const FormControls& c) { EXPECT_EQ(c.cell({Ctl::GCD}, 1, 1), "a,t,5,x,2,9"); }},
        SaveCheck{"CompositionDealerNoCard",
                  [](FormControls& c) { c.setCell({Ctl::GCD}, 2, 0, "K"); },
                  {"Composition Dependent Indexes, row 2, Dlr: \"K\" is not a card. Type A for an ace, T or X for a ten, or 2 to 9."},
                  false,
                  [](const SetupPair&, const FormControls& c) { EXPECT_EQ(c.cell({Ctl::GCD}, 2, 0), "K"); }},
        SaveCheck{"CompositionDecisionOutOfCodes",
                  [](FormControls& c) { c.setCell({Ctl::GCD}, 1, 2, "8"); },
                  {"Composition Dependent Indexes, row 1, Decision: \"8\" is not a decision. Type its number: 1 Hard DD, 2 Soft DD, 3 Split, 4 Soft H/S, 5 Surrender, 6 Hard H/S, 7 Insurance."},
                  false,
                  [](const SetupPair&, const FormControls& c) { EXPECT_EQ(c.cell({Ctl::GCD}, 1, 2), "8"); }},
        SaveCheck{"CompositionDecisionByName",
                  [](FormControls& c) { c.setCell({Ctl::GCD}, 1, 2, "Hard DD"); },
                  {"Composition Dependent Indexes, row 1, Decision: \"Hard DD\" is not a decision. Type its number: 1 Hard DD, 2 Soft DD, 3 Split, 4 Soft H/S, 5 Surrender, 6 Hard H/S, 7 Insurance."},
                  false,
                  [](const SetupPair&, const FormControls& c) { EXPECT_EQ(c.cell({Ctl::GCD}, 1, 2), "Hard DD"); }},
        SaveCheck{"MriBoxes",
                  [](FormControls& c) {
                      // Box 4 is unticked first so that the result rests on 2 and 5 alone; its
                      // slot in DataLimitChecks is then expected to be 0.
                      c.setChecked({Ctl::OptMRI, 4}, false);
                      c.setChecked({Ctl::OptMRI, 2}, true);
                      c.setChecked({Ctl::OptMRI, 5}, true);
                  },
                  {},
                  true,
                  [](const SetupPair& p, const FormControls& c) {
                      // DataLimitKind holds a single number although two boxes are ticked, and it
                      // is 5 rather than 2. The full choice is in DataLimitChecks, where a ticked
                      // box is stored as -1 at its own index.
                      EXPECT_EQ(p.sim.DataLimitKind, 5);
                      EXPECT_THAT(p.sim.DataLimitChecks, ElementsAre(0, 0, -1, 0, 0, -1, 0, 0, 0, 0));
                      EXPECT_EQ(c.caption({Ctl::Label6}), "MRI On");
                      EXPECT_EQ(c.state({Ctl::Label6}).colour, kRed);
                  }},
        SaveCheck{"FixedRoundsByRuleOfX",
                  [](FormControls& c) {
                      // The 5 set here is not what RoundsPerShoe receives: the save works the
                      // field out, and for this set-up the result is 2.
                      c.setValue({Ctl::sp, 16}, 5);
                  },
                  {},
                  true,
                  [](const SetupPair& p, const FormControls&) { EXPECT_EQ(p.sim.RoundsPerShoe, 2); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTest, ADebugListOfEightyOneCardsStoresTheFirstEighty) {
    open(consistentSetup());
    std::string list;
    // The values run from 1 to 52 and start again: i = 1 gives 2, i = 51 gives 52 and i = 52 gives
    // 1. Card 80 is 80 % 52 + 1 = 29 and card 81 is 30, so a 29 in the last slot shows that the
    // end of the list was cut off, not its start.
    for (int i = 1; i <= 81; ++i)
        list += (i > 1 ? "," : "") + std::to_string(i % 52 + 1);
    // The list is a field of the form, not the text of a control, so the test sets it directly and
    // the save picks it up from there.
    form->DebugCardList = list;
    ASSERT_TRUE(form->SaveFormToSetup());
    EXPECT_EQ(current.sim.DebugCardCount, 80);
    EXPECT_EQ(current.sim.DebugCardValues[0], 2);
    EXPECT_EQ(current.sim.DebugCardValues[79], 29);
    EXPECT_TRUE(controls().ticked({Ctl::optDebugOn}));
}

TEST_F(SaveTest, AnEmptyDebugListTurnsDebugOff) {
    open(consistentSetup());
    form->DebugCardList.clear();
    ASSERT_TRUE(form->SaveFormToSetup());
    EXPECT_EQ(current.sim.DebugCardCount, 0);
    // An empty list counts as debug off whatever the option showed: the save clears the tick on
    // the page as well as the field in the record.
    EXPECT_FALSE(controls().ticked({Ctl::optDebugOn}));
    EXPECT_EQ(current.sim.DebugOn, 0);
}

TEST_F(SaveTest, NothingIsStoredOrWrittenWhileALoadRuns) {
    open(consistentSetup());
    const Bytes before = current.sim.toBytes();
    // A marker instead of a real record: a write of any kind would replace this text, even one
    // that stored the same values as before.
    folder.write("Round Trip.zba", "unchanged");
    form->SetupLoading = true;
    // Were the guard missing, this 3 would be raised to 8 with a message and stored, so the byte
    // comparison below would notice it.
    controls().setText({Ctl::Text2}, "3");
    EXPECT_FALSE(form->SaveFormToSetup());
    EXPECT_FALSE(form->SaveTcPageToSetup());
    EXPECT_EQ(current.sim.toBytes(), before);
    EXPECT_EQ(folder.read("Round Trip.zba"), "unchanged");
}

TEST_F(SaveTest, NoFileIsWrittenBeforeASetUpIsOpen) {
    // The record is filled directly and no set-up is opened. The values to save are therefore
    // present, and what keeps the save from writing is only that no set-up is open.
    current = consistentSetup();
    ASSERT_TRUE(form->getcfg());
    EXPECT_FALSE(form->SaveTcPageToSetup());
    EXPECT_EQ(folder.fileCount(), 0);
}

// The unit size of the Betting page's seat: a whole number of dollars from 1
// to 10,000; a typed value the save changes is shown changed, with a message.
TEST_F(SaveTest, TheUnitSizeIsAWholeNumberOfDollarsFromOneToTenThousand) {
    struct Case {
        const char* typed;
        // Halves go to the even neighbour here too: 2.5 is stored as 2 and 3.5 as 4.
        int stored;
        // A box is rewritten only when a limit or a non-numeric text changed the value. A rounded
        // value stays as typed, so "2.5" is still shown while 2 is stored.
        const char* shown;
        // Null stands for a save that must say nothing; the test then expects an empty list of
        // messages.
        const char* message;
    };
    for (const Case& c :
         {Case{"abc", 1, "1", "Unit Size ($) is not numeric: it was set to 1"},
          Case{"0", 1, "1", "Unit Size ($) must be at least 1: it was set to 1"},
          Case{"25000", 10000, "10000", "Unit Size ($) can be at most 10000: it was set to 10000"},
          Case{"2.5", 2, "2.5", nullptr}, Case{"3.5", 4, "3.5", nullptr}, Case{"40", 40, "40", nullptr}}) {
        SCOPED_TRACE(c.typed);
        // Each case opens the set-up afresh, so a value or correction of the case before cannot
        // carry over. The messages are cleared after the opening, not before it.
        open(consistentSetup());
        host.messages.clear();
        controls().setText({Ctl::sp5}, c.typed);
        ASSERT_TRUE(form->SaveTcPageToSetup());
        EXPECT_EQ(readSetup().sim.SeatUnitSize[1], c.stored);
        EXPECT_EQ(controls().text({Ctl::sp5}), c.shown);
        if (c.message)
            EXPECT_THAT(host.messages, ElementsAre(c.message));
        else
            EXPECT_THAT(host.messages, IsEmpty());
    }
}

// SaveTcPageToSetup() takes the seat's controls into memory before the form's values are checked.
// A refusal there comes too late to undo the seat, but in time to keep both files as they were.
TEST_F(SaveTest, ARefusedValueInASeatPageSaveWritesNeitherFileButKeepsTheSeat) {
    open(consistentSetup());
    const Bytes zbaBefore = readSetup().sim.toBytes();
    const Bytes cfaBefore = readSetup().seat.toBytes();
    controls().setText({Ctl::Text2}, "many");
    controls().setChecked({Ctl::OptTenSC}, false);
    controls().setText({Ctl::sp5}, "60");
    EXPECT_FALSE(form->SaveTcPageToSetup());
    EXPECT_THAT(host.messages, ElementsAre("Number of hands is not numeric"));
    EXPECT_EQ(readSetup().sim.toBytes(), zbaBefore);
    EXPECT_EQ(readSetup().seat.toBytes(), cfaBefore);
    // The shown seat is entry 0 in the arrays of the seat record but entry 1 in those of the sim
    // record, as SeatUnitSize[1] below shows. Mixing up the two bases would reach another seat.
    EXPECT_EQ(current.seat.SeatTenSideCount[0], 0) << "the seat's edits are kept in memory";
    EXPECT_EQ(current.sim.SeatUnitSize[1], 60);
    // The refused "many" leaves the rounds at their earlier 250 million, so memory now holds new
    // seat values beside the old form values.
    EXPECT_EQ(totalRoundsCount(current.sim), 250'000'000);
}

TEST_F(SaveTest, WithNoSeatShownOnTheBettingPageNoBettingFieldChanges) {
    open(consistentSetup());
    // With -1 no seat belongs to the Betting controls. The save must skip them and still succeed,
    // otherwise the 500 and the 9 would be stored in some seat, or outside the arrays.
    form->BetSeatTab = -1;
    controls().setText({Ctl::sp5}, "500");
    controls().setValue({Ctl::sp, 6}, 9);
    ASSERT_TRUE(form->SaveTcPageToSetup());
    EXPECT_EQ(readSetup().sim.SeatUnitSize[1], 25);
    EXPECT_EQ(readSetup().sim.SeatBetErrors[1], 2);
}

TEST_F(SaveTest, ASeatWhoseStrategyFixesTheDivisionKeepsIt) {
    SetupPair pair = consistentSetup();
    // Set before the opening, so the form loads the seat as locked. Flags in these records are -1
    // for yes and 0 for no.
    pair.seat.SeatTcRoundingLocked[0] = -1;
    open(pair);
    controls().select({Ctl::opttcd, 3});
    controls().select({Ctl::opttde, 2});
    ASSERT_TRUE(form->SaveTcPageToSetup());
    // Option 3 was selected above, yet the field still reads 2: the lock outranks what the page
    // shows.
    EXPECT_EQ(readSetup().seat.SeatTcRounding[0], 2);
    EXPECT_EQ(readSetup().seat.SeatDeckRounding[0], 2);
}

TEST_F(SaveTest, SeatPageControlsReachTheShownSeat) {
    open(consistentSetup());
    // Every control gets a value of its own to be found again in one field. The page is saved once
    // and read back from disk, so a control wired to the wrong field or seat shows up below.
    controls().setChecked({Ctl::optPeekRL, 1}, true);
    controls().setValue({Ctl::sp, 7}, 11);
    controls().setChecked({Ctl::optCalc, 2}, true);
    controls().setValue({Ctl::cmbTCR, 0}, 0);
    controls().setChecked({Ctl::optTrueEdge}, false);
    controls().setValue({Ctl::sp, 15}, 20);
    ASSERT_TRUE(form->SaveTcPageToSetup());
    const SetupPair saved = readSetup();
    EXPECT_EQ(saved.seat.SeatPeekRight[0], -1);
    EXPECT_EQ(saved.sim.SeatPlayErrors[1], 11);
    EXPECT_EQ(saved.seat.SeatTcBeforeFirstDecision[0], -1);
    EXPECT_EQ(saved.seat.SeatDepthResolution1[0], 0);
    // This choice is stored as a letter, not as the -1 or 0 of the other ticks: the unticked
    // option becomes 'N'.
    EXPECT_EQ(saved.seat.SeatHalfTcChar[0], 'N');
    EXPECT_EQ(saved.seat.SeatAceAdjust[0], 20);
    EXPECT_EQ(saved.seat.SeatPeekRight[1], 0) << "other seats keep their values";
}

TEST_F(SaveTest, TheOptionCellsFollowTheRulesPageWhenTheSeatUsesTheRulesTables) {
    open(consistentSetup());
    controls().setChecked({Ctl::optx, 0}, true);
    controls().setChecked({Ctl::optx, 6}, false);
    controls().setChecked({Ctl::optx, 23}, false);
    ASSERT_TRUE(form->SaveTcPageToSetup());
    // Read from the settings and not from the set-up files: the save passes the Rules page on to
    // the option flags. One ticked box and two unticked ones give one -1 and two zeros.
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::DoubleAfterSplit), -1);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::DealerHitsSoft17), 0);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::NoHoleCard), 0);
}

// A data folder with no room left: the save says so, naming the folder and
// not a file, in whole sentences; held for a command's own message, it is
// kept and not said.
// A set-up taken from an archived run (the sum of runs archived as "SumIt")
// saved while a configuration is open is saved under the configuration's
// name, and the window's caption names the configuration, not "SumIt".
TEST_F(SaveTest, ASetUpTakenFromAnArchivedRunIsSavedUnderTheConfigurationsName) {
    SetupPair summed = consistentSetup();
    // The name inside the seat record now differs from the name the set-up is opened under, which
    // is the state a record taken from an archived run leaves behind.
    summed.seat.SetupName = "SumIt";
    open(summed);
    // Makes sure the caption does name "SumIt" before the save; without this, its absence
    // afterwards would prove nothing.
    ASSERT_NE(form->windowCaption().find("SumIt"), std::string::npos) << form->windowCaption();
    ASSERT_TRUE(form->SaveTcPageToSetup());
    EXPECT_EQ(trimBlanks(readSetup().seat.SetupName), testing::kSetupName);
    EXPECT_EQ(form->windowCaption().find("SumIt"), std::string::npos) << form->windowCaption();
    EXPECT_NE(form->windowCaption().find(testing::kSetupName), std::string::npos) << form->windowCaption();
}

TEST_F(SaveTest, AFullDataFolderIsNamedAndAHeldFailureIsKept) {
    zb::testing::SmallFolder small;
    SKIP_WITHOUT_SMALL_FOLDER(small);
    saveSetupPair(small.path(), testing::kSetupName, consistentSetup());
    // A second form over the small folder. It shares the records, the settings and the host with
    // the fixture's form, so its messages arrive in the same host.messages.
    SetupForm full(SetupFormContext{current.sim, current.seat, settingsService, small.path(), host});
    ASSERT_TRUE(full.openSetup(testing::kSetupName));
    // The folder is filled only after the set-up has been written and opened there, so the lack of
    // room is first met by the save under test.
    small.fill(0);
    const std::string said = "The set-up could not be saved: the data folder \"" + small.path().string() +
                             "\" has no room left. The files on disk were left as they were.";
    host.messages.clear();
    full.controls().setValue({Ctl::sp, 15}, 20);
    EXPECT_FALSE(full.SaveTcPageToSetup());
    EXPECT_EQ(host.messages, std::vector<std::string>{said});
    host.messages.clear();
    full.holdWriteFailures(true);
    // Two failing saves in a row while failures are held: the host hears nothing, and the kept
    // text is the sentence once, not twice.
    EXPECT_FALSE(full.SaveTcPageToSetup());
    EXPECT_FALSE(full.SaveTcPageToSetup());
    EXPECT_TRUE(host.messages.empty());
    EXPECT_EQ(full.heldWriteFailure(), said);
    full.holdWriteFailures(false);
}

TEST_F(SaveTest, AWriteThatFailsIsReportedAndTheProgramGoesOn) {
    open(consistentSetup());
    // The name is changed after the opening, so the set-up loads normally and only the write meets
    // a name that points out of the data folder.
    changeSettings([](SettingsRecord& s) { s.CurrentSetupName = "../outside"; });
    EXPECT_FALSE(form->SaveTcPageToSetup());
    // An ASSERT, because the next line reads element 0. Only the start of the sentence is
    // compared, as the rest tells the particular cause.
    ASSERT_EQ(host.messages.size(), 1u);
    EXPECT_THAT(host.messages[0], ::testing::StartsWith("The set-up could not be saved: "));
}

// An unfinished row of the composition-dependent list ("T," typed as the
// player's cards) stops every save and stays as typed, but is named only
// where the list is edited (on the Indexes page, and on leaving it) and by a
// save that uses the configuration. Moving between the other pages, editing
// them and the archive's views store nothing either, and say nothing.
constexpr const char* kUnfinishedCdRow =
    "Composition Dependent Indexes, row 1, Player: \"T,\" is not a list of cards. Type the cards separated "
    "by commas, as T,6 (A for an ace, T or X for a ten).";

// Each test first calls typeTheRowOn(), which types the unfinished row and remembers the file,
// then does something that saves, and last calls expectNamed(), which checks messages, focus, file
// and cell together.
class UnfinishedCdRow : public FormFixture {
protected:
    // The page is changed before the row is typed, as leaving the Indexes page with the row in
    // place would already name it. Messages and focus are cleared after the typing, so that only
    // the step under test is counted. The grid can be set whichever page is shown.
    void typeTheRowOn(int page) {
        open(consistentSetup());
        form->switchPage(page);
        controls().setCell({Ctl::GCD}, 1, 1, "T,");
        host.messages.clear();
        host.focused.clear();
        fileBefore_ = folder.read(std::string(testing::kSetupName) + ".zba");
    }
    void expectNamed(bool named) {
        expectSaid(named);
        EXPECT_EQ(controls().cell({Ctl::GCD}, 1, 1), "T,");
    }
    // Whether the row was named, and that nothing was stored.
    void expectSaid(bool named) {
        if (named) {
            // Each() also holds for an empty list, so this line is needed to demand at least one
            // message. Their number is left open: one step may save more than once, but it may say
            // nothing else.
            EXPECT_THAT(host.messages, ::testing::Not(IsEmpty()));
            EXPECT_THAT(host.messages, ::testing::Each(std::string(kUnfinishedCdRow)));
            EXPECT_THAT(host.focused, ::testing::Contains(ControlId{Ctl::GCD}));
        } else {
            EXPECT_THAT(host.messages, IsEmpty());
            EXPECT_THAT(host.focused, IsEmpty());
        }
        EXPECT_EQ(folder.read(std::string(testing::kSetupName) + ".zba"), fileBefore_) << "nothing is stored";
    }

private:
    // Filled by typeTheRowOn(); expectSaid() compares with it, so the row must be typed first.
    std::string fileBefore_;
};

TEST_F(UnfinishedCdRow, IsNamedOnLeavingTheIndexesPageOnly) {
    struct Case {
        const char* name;
        // Only this page decides whether the row is named: each case that starts from the Indexes
        // page expects the message, and the two that arrive there do not.
        int from;
        int to;
        bool named;
    };
    for (const Case& c : {Case{"IndexesToRules", kIndexesPage, kRulesPage, true},
                          Case{"IndexesToArchive", kIndexesPage, kArchivePage, true},
                          Case{"IndexesToBetting", kIndexesPage, kBettingPage, true},
                          Case{"SetupToIndexes", kSetupPage, kIndexesPage, false},
                          Case{"RulesToPayoffs", kRulesPage, kPayoffsPage, false},
                          Case{"PlayingToBetting", kPlayingPage, kBettingPage, false},
                          Case{"ComplexToTrueCount", kComplexPage, kTcCalcPage, false},
                          Case{"ArchiveToRules", kArchivePage, kRulesPage, false},
                          Case{"ArchiveToIndexes", kArchivePage, kIndexesPage, false}}) {
        SCOPED_TRACE(c.name);
        typeTheRowOn(c.from);
        form->switchPage(c.to);
        // The page does change even when the row is named: the message does not hold the user on
        // the Indexes page.
        ASSERT_EQ(form->currentPage(), c.to);
        expectNamed(c.named);
    }
}

TEST_F(UnfinishedCdRow, IsNamedByAnEditOnTheIndexesPageOnly) {
    // A change of the rows' number, on the Indexes page, saves the pages;
    // the list keeps the row as typed.
    typeTheRowOn(kIndexesPage);
    // No save is called here; the change of the control itself sets one off, as an edit by the
    // user would.
    controls().setValue({Ctl::sp, 11}, 3);
    expectNamed(true);
    // Hole-carding ticked on the Complex page saves them too.
    typeTheRowOn(kComplexPage);
    controls().setChecked({Ctl::HeatOn, 2}, true);
    // The tick must have been accepted. Otherwise the silence expected next could simply mean that
    // the edit never happened.
    ASSERT_TRUE(controls().ticked({Ctl::HeatOn, 2}));
    expectNamed(false);
}

// The save made before the pages show another set-up says whether a typed
// value refused it, so that the caller keeps the pages as typed.
TEST_F(UnfinishedCdRow, RefusesTheSaveBeforeThePagesAreReplaced) {
    // Typed on the Rules page, where a plain move to another page would stay silent. This save
    // speaks nevertheless, because the typed row would be lost once the pages are replaced.
    typeTheRowOn(kRulesPage);
    EXPECT_FALSE(form->savePagesBeforeReplacing());
    expectNamed(true);
    controls().setCell({Ctl::GCD}, 1, 1, "T,6,3");
    host.messages.clear();
    EXPECT_TRUE(form->savePagesBeforeReplacing());
    EXPECT_THAT(host.messages, IsEmpty());
    // The completed row is stored at once: T is 10, then 6 and 3, and the three free slots are 0.
    EXPECT_THAT(readSetup().sim.CdPlayerCards[0], ElementsAre(10, 6, 3, 0, 0, 0));
    // A save that writes nothing for another reason refuses no typed value.
    form->SetupOpen = false;
    // The same unfinished row again, but with no set-up open. True therefore means that no typed
    // value refused the save, not that something was written.
    controls().setCell({Ctl::GCD}, 1, 1, "T,");
    EXPECT_TRUE(form->savePagesBeforeReplacing());
}

TEST_F(UnfinishedCdRow, IsNamedByEveryUseOfTheConfigurationButNotByAQuietSave) {
    typeTheRowOn(kRulesPage);
    EXPECT_FALSE(form->SaveTcPageToSetup());
    expectNamed(true);
    typeTheRowOn(kRulesPage);
    EXPECT_FALSE(form->SaveFormToSetup());
    expectNamed(true);
    typeTheRowOn(kArchivePage);
    // Quiet concerns the message and the focus, not the outcome: the save is still refused,
    // returns false and leaves the file alone.
    EXPECT_FALSE(form->SaveTcPageQuietly());
    expectNamed(false);
    // The quiet save leaves the next one as it was.
    EXPECT_FALSE(form->SaveTcPageToSetup());
    expectNamed(true);
}

}  // namespace
}  // namespace zb::setup
