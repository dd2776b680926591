// The viewed batch's set-up in a detached copy of the set-up controls: every
// control the loading writes, from a pair whose fields are all distinct; the
// payoff conversion, the coded fields, the viewed combination, the file.
#include "app/quillam/logic/batch_setup_copy.h"

#include <gtest/gtest.h>

#include "common/records/file_io.h"
#include "common/records/quillam_table_record.h"
#include "common/testing/temp_folder.h"

namespace zb::quillam {
namespace batch_setup_copy_cases {

using setup::ControlId;
using setup::Ctl;
using setup::FormControls;

// Builds the sim half of the pair that the tests below load. Flags use -1 for on and 0 for off,
// while the Char fields hold small codes. Neighbouring fields get different values, so a control
// filled from the wrong field shows a wrong number. Changing a value here means changing the
// expectations in several tests, as they spell out the results as literals.
SimSetupRecord distinctSim() {
    SimSetupRecord z;
    // Must differ from PlayersPlusRounds in distinctSeat(): both reach spin control 16, and the
    // expected 6 shows that the seat record's value replaces this 5.
    z.ShowRoundsSpin = 5;
    z.SkipPlayers = 2;
    z.YourSeat = 3;
    z.DecksChar = 6;
    z.ShufflePointCards = 78;
    z.FaceDownChar = 1;
    // Every third flag is on. From flag 3 upward, flag k shows at optx 80 + k, so flag 6 turns on
    // optx 86. Controls 80 to 82 follow BlackjackBonusCode instead: flag 0 is on here, yet optx 80
    // is expected to be 0.
    for (std::size_t k = 0; k < 24; ++k)
        z.BonusFlags[k] = static_cast<std::int16_t>(k % 3 == 0 ? -1 : 0);
    // Payoffs run from 10 to 35, so each value tells its own index.
    for (std::size_t k = 0; k < 26; ++k)
        z.BonusPayoffs[k] = static_cast<std::int16_t>(10 + k);
    // Marks the payoffs as already converted. With 0 here the loading would multiply the first 16
    // by five, and the plain 10 + k expectations would fail.
    z.BonusPayoffsScaled = -1;
    z.SoftDoubleHardChar = 1;
    z.DasChar = 0;
    z.MaxSplitHands = 4;
    z.HardDoubleKind = 5;
    z.SoftDoubleKind = 2;
    z.DoubleMaxCards = 7;
    z.ExactPairsChar = 1;
    z.NoSplitAcesChar = 0;
    z.DrawSplitAcesChar = 1;
    z.OtherPlayersKind = 1;
    z.ResplitAcesChar = 1;
    z.InsuranceChar = 0;
    z.SurrenderChar = 3;
    z.H17Char = 1;
    z.MultiCardSurrender = -1;
    z.NoHoleCardChar = 2;
    z.PeekChar = 2;
    z.LegacyCode1166 = 2;
    z.BlackjackBonusCode = 6;
    z.RoundsPerHour = 97;
    z.BurnCards = 4;
    // The LL suffix keeps the product in 64 bits, since 150,000,000,000 does not fit a 32-bit int.
    // The text control shows it in millions of rounds: divided by 10,000 and then by 1,000,000 it
    // gives "15".
    z.TotalRounds = 15'000'000LL * 10'000;  // held in ten-thousandths
    z.BurnSeenChar = 0;
    z.BurnEachRoundChar = 1;
    z.LastCardChar = 1;
    z.MassiveData = -1;
    z.SimulatorType = 1;
    z.SpreadMinCopy = 12;
    z.PenetrationMode = 3;
    z.RoundsPerShoe = 9;
    z.InsureBlackjackOnly = -1;
    z.LegacyDealerCompletes = 0;
    return z;
}

// Builds the seat half of the pair. Only the first seat's names and flags are filled, and the
// panel captions are checked against these. Some texts carry spaces at their ends on purpose, to
// show that the loading trims them.
SeatSetupRecord distinctSeat() {
    SeatSetupRecord s;
    s.PlayerCount = 7;
    s.SeatSwitchHidden = -1;
    s.InferenceDataOn = 0;
    s.PlayersPlusRoundsOn = -1;
    s.PlayersPlusRounds = 6;
    s.SetupName = "  Six deck game";
    s.SetupTitle = " H17  ";
    s.SeatPlayName[0] = " Basic Strategy";
    s.SeatSideCountName[0] = "Aces";
    s.SeatSideCountBetName[0] = "Ace bets";
    s.SeatInferenceName[0] = "Inference";
    s.SeatBetName[0] = "Hi-Lo 1-12";
    s.SeatHalfTcChar[0] = 'Y';
    s.SeatUseSpecifiedTables[0] = -1;
    s.SeatTenSideCount[0] = 0;
    s.SeatPeekRight[0] = -1;
    s.SeatPeekLeft[0] = 0;
    return s;
}

// Loads the pair once and compares the controls with a table of literal values.
TEST(BatchSetupCopy, EveryControlTakesItsField) {
    FormControls c;
    SimSetupRecord z = distinctSim();
    // z cannot be const, because the loading may rescale its payoffs in place. The returned
    // caption joins set-up name and title with one space after trimming both: "  Six deck game"
    // and " H17  " become "Six deck game H17".
    const std::string caption = getcfgz(c, z, distinctSeat(), "Orvanta");
    EXPECT_EQ(caption, "Orvanta High Speed Simulator: Six deck game H17");
    struct Case {
        ControlId id;
        int value;
    };
    const Case cases[] = {
        {{Ctl::sp, 16}, 6},  // the seat record's value, written last
        {{Ctl::sp, 9}, 7},        {{Ctl::sp, 14}, 2},
        {{Ctl::sp, 82}, 3},       {{Ctl::sp, 0}, 6},
        {{Ctl::sp, 10}, 78},      {{Ctl::opte, 179}, -1},
        {{Ctl::optx, 7}, -1},     {{Ctl::optx, 83}, -1},  // bonus flag 3
        {{Ctl::optx, 84}, 0},     {{Ctl::optx, 86}, -1},
        {{Ctl::optx, 103}, 0},  // flag 23
        {{Ctl::optx, 1}, -1},     {{Ctl::optx, 0}, 0},
        {{Ctl::sp, 2}, 4},        {{Ctl::cmbHDD}, 5},
        {{Ctl::cmbSDD}, 2},       {{Ctl::sp, 3}, 7},
        {{Ctl::optx, 3}, 0},      {{Ctl::optx, 52}, -1},
        {{Ctl::optx, 4}, 0},      {{Ctl::optx, 13}, -1},
        {{Ctl::cmbOther}, 1},     {{Ctl::optx, 5}, -1},
        {{Ctl::optx, 20}, 0},     {{Ctl::optx, 2}, 0},  // surrender kind 3: early against a ten
        {{Ctl::optx, 34}, -1},    {{Ctl::optx, 6}, -1},
        {{Ctl::optx, 201}, -1},   {{Ctl::optx, 23}, -1},  // hole-card kind 2
        {{Ctl::optx, 18}, -1},                            // peek kind 2: on an Ace only
        {{Ctl::optx, 17}, 0},     {{Ctl::optx, 9}, -1},
        {{Ctl::optx, 80}, 0},  // the Ace-Jack code 6 leaves only "AJ Black"
        {{Ctl::optx, 81}, 0},     {{Ctl::optx, 82}, -1},
        {{Ctl::sp, 1}, 97},       {{Ctl::sp, 12}, 4},
        {{Ctl::optx, 8}, 0},      {{Ctl::optx, 79}, -1},
        {{Ctl::opte, 174}, -1},   {{Ctl::opte, 1}, -1},
        {{Ctl::cmbSim}, 1},       {{Ctl::opte, 0}, 0},
        {{Ctl::sp, 8}, 12},       {{Ctl::cmbPen}, 3},
        {{Ctl::optrox}, -1},      {{Ctl::sp, 13}, 9},
        {{Ctl::optTrueEdge}, -1}, {{Ctl::optx, 203}, -1},
        {{Ctl::optx, 35}, 0},     {{Ctl::optvary}, -1},
        {{Ctl::OptTenSC}, 0},     {{Ctl::optPeekRL, 1}, -1},
        {{Ctl::optPeekRL, 0}, 0},
    };
    // The presence check is an ASSERT, so a control missing from the copy ends the test there
    // instead of having its value read. The trace names the control, as the table rows carry no
    // other label.
    for (const Case& k : cases) {
        SCOPED_TRACE(setup::controlName(k.id));
        ASSERT_TRUE(c.has(k.id));
        EXPECT_EQ(c.value(k.id), k.value);
    }
    EXPECT_EQ(c.text({Ctl::Text2}), "15");
    // Only the first 14 of the 26 payoffs are looked for in text controls, with texts "10" to
    // "23".
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(c.text({Ctl::BonusP, k}), std::to_string(10 + k)) << k;
    EXPECT_EQ(c.caption({Ctl::pnlbased}), "Basic Strategy");
    EXPECT_EQ(c.caption({Ctl::pnlSC}), "Aces");
    EXPECT_EQ(c.caption({Ctl::pnlSCB}), "Ace bets");
    EXPECT_EQ(c.caption({Ctl::pnlInf}), "Inference");
    EXPECT_EQ(c.caption({Ctl::pnlbbbased}), "Hi-Lo 1-12");
}

// Runs the loading once with unconverted payoffs and once with converted ones. An unconverted 10
// becomes 50, while a converted 10 stays 10.
TEST(BatchSetupCopy, OldPayoffsAreScaledOnceOnly) {
    for (const std::int16_t mark : {std::int16_t{0}, std::int16_t{-1}}) {
        // Controls and record are made anew in each pass, because the loading changes both; a
        // reused record would arrive already marked as converted.
        FormControls c;
        SimSetupRecord z = distinctSim();
        z.BonusPayoffsScaled = mark;
        getcfgz(c, z, distinctSeat(), "Orvanta");
        const int factor = mark == -1 ? 1 : 5;
        EXPECT_EQ(c.text({Ctl::BonusP, 0}), std::to_string(10 * factor));
        EXPECT_EQ(c.text({Ctl::BonusP, 13}), std::to_string(23 * factor));
        // The record is converted further than the 14 visible controls show: index 15 goes from 25
        // to 125, while index 16 keeps its 26.
        EXPECT_EQ(z.BonusPayoffs[15], 25 * factor);  // the first 16 are scaled
        EXPECT_EQ(z.BonusPayoffs[16], 26);
        // The loading sets the mark itself, which is what keeps a second loading of the same
        // record from multiplying by five again.
        EXPECT_EQ(z.BonusPayoffsScaled, -1);
    }
}

// Checks codes that spread over several flags. Peek 1 ticks both Ace and ten, peek 2 the Ace
// alone. Surrender 1 means late and 3 early against a ten, while 2 ticks neither of these two
// controls. Hole-card kind 3 leaves optx 23 off, though kinds 1 and 2 turn it on.
TEST(BatchSetupCopy, CodedFields) {
    struct Case {
        int peek, aceJack, hole, surrender;
        int peekAce, peekTen, ajBlackjack, ajSpades, ajBlack, noHole, late, early;
    };
    const Case cases[] = {
        {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
        {1, 7, 1, 1, -1, -1, -1, 0, 0, -1, -1, 0},
        {2, 4, 0, 3, -1, 0, 0, -1, 0, 0, 0, -1},
        {2, 6, 3, 2, -1, 0, 0, 0, -1, 0, 0, 0},
    };
    for (const Case& k : cases) {
        FormControls c;
        SimSetupRecord z = distinctSim();
        z.PeekChar = static_cast<std::uint8_t>(k.peek);
        z.BlackjackBonusCode = static_cast<std::uint8_t>(k.aceJack);
        z.NoHoleCardChar = static_cast<std::uint8_t>(k.hole);
        z.SurrenderChar = static_cast<std::uint8_t>(k.surrender);
        getcfgz(c, z, distinctSeat(), "Orvanta");
        // Packs the four codes into one decimal number to label a failure: the second row reads
        // 1711, the last 2632.
        SCOPED_TRACE(k.peek * 1000 + k.aceJack * 100 + k.hole * 10 + k.surrender);
        EXPECT_EQ(c.value({Ctl::optx, 18}), k.peekAce);
        EXPECT_EQ(c.value({Ctl::optx, 17}), k.peekTen);
        EXPECT_EQ(c.value({Ctl::optx, 80}), k.ajBlackjack);
        EXPECT_EQ(c.value({Ctl::optx, 81}), k.ajSpades);
        EXPECT_EQ(c.value({Ctl::optx, 82}), k.ajBlack);
        EXPECT_EQ(c.value({Ctl::optx, 23}), k.noHole);
        EXPECT_EQ(c.value({Ctl::optx, 2}), k.late);
        EXPECT_EQ(c.value({Ctl::optx, 34}), k.early);
    }
}

// Loads a base set-up, then lays one viewed combination over it. The batch record is separate from
// the loaded one and differs from it in the surrender and Qm fields, so the result shows which
// record each control follows.
TEST(BatchSetupCopy, ViewedCombinationSetsDecksPlayersAndRules) {
    SimSetupRecord batch = distinctSim();
    // Index 1 stands for one deck, 2 for two, 3 for four, 4 for six and 5 for eight. "Four"
    // therefore finds 5 players at index 3.
    batch.QmPlayers = {0, 1, 2, 5, 3, 4, 0};  // players at 1, 2, 4, 6 and 8 decks
    batch.SurrenderChar = 0;
    batch.EarlySurrenderAce = -1;
    batch.QmEarlySurrenderAce = 0;
    batch.QmDoubleKind = 1;
    struct Case {
        const char* deckWord;
        int rule;
        bool singleDeckDoubling;
        int decks, players, faceDown, h17, das, rsa, late, earlyTen, earlyAce, hdd, sdd;
    };
    const Case cases[] = {
        // Six decks of a batch that ran 3 players there: seat 3, face up.
        {"Six", 10, false, 6, 3, 0, -1, -1, 0, 0, 0, 0, 5, 2},
        // An Sr set over a batch without surrender: "Late Surrender " ticked,
        // the batch's own early-against-Ace choice for its Sr sets.
        {"Four", 13, false, 4, 5, 0, -1, 0, -1, -1, 0, 0, 5, 2},
        // The parameters view's single deck: the batch's doubling choice 1.
        {"Single", 4, true, 1, 1, -1, 0, 0, 0, -1, 0, 0, 2, 0},
        {"Single", 4, false, 1, 1, -1, 0, 0, 0, -1, 0, 0, 5, 2},
        {"Double", 7, true, 2, 2, -1, 0, -1, -1, -1, 0, 0, 5, 2},
        // No rule set chosen: decks still move, the rule flags stay.
        {"Eight", -1, false, 8, 4, 0, -1, 0, -1, 0, 0, -1, 5, 2},
    };
    // The loading has to come first, since the combination replaces only some of the controls and
    // the others must keep their loaded values.
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.deckWord) + " " + std::to_string(k.rule));
        FormControls c;
        SimSetupRecord z = distinctSim();
        getcfgz(c, z, distinctSeat(), "Orvanta");
        // Gives the double-after-split flag a known start: a -1 in a row can then come only from
        // its rule set, and the "Eight" row, which has none, must leave it at 0.
        c.setChecked({Ctl::optx, 0}, false);
        applyViewedCombination(c, batch, {k.deckWord, k.rule, 120, 52}, k.singleDeckDoubling);
        EXPECT_EQ(c.value({Ctl::sp, 0}), k.decks);
        EXPECT_EQ(c.value({Ctl::sp, 9}), k.players);
        // The viewed seat moves to the last player's place, replacing the loaded seat 3.
        EXPECT_EQ(c.value({Ctl::sp, 82}), k.players);
        EXPECT_EQ(c.value({Ctl::optx, 7}), k.faceDown);
        // The 120 and 52 passed in replace the loaded 97 rounds per hour and the shuffle point of
        // 78 cards.
        EXPECT_EQ(c.value({Ctl::sp, 1}), 120);
        EXPECT_EQ(c.value({Ctl::sp, 10}), 52);
        EXPECT_EQ(c.value({Ctl::optx, 6}), k.h17);
        EXPECT_EQ(c.value({Ctl::optx, 0}), k.das);
        EXPECT_EQ(c.value({Ctl::optx, 5}), k.rsa);
        EXPECT_EQ(c.value({Ctl::optx, 2}), k.late);
        // Loading ticked this control through surrender code 3. It ends at 0 in every row, even
        // without a rule set, because the batch's own code 0 takes its place.
        EXPECT_EQ(c.value({Ctl::optx, 34}), k.earlyTen);
        EXPECT_EQ(c.value({Ctl::optx, 202}), k.earlyAce);
        EXPECT_EQ(c.value({Ctl::optx, 201}), -1);  // multi-card surrender keeps the batch's value
        EXPECT_EQ(c.value({Ctl::cmbHDD}), k.hdd);
        EXPECT_EQ(c.value({Ctl::cmbSDD}), k.sdd);
    }
}

// Walks all 16 rule sets with a batch whose own set-up has late surrender, so sets without Sr must
// clear it and not inherit it.
TEST(BatchSetupCopy, EveryRuleSetMapsToItsFlags) {
    SimSetupRecord batch = distinctSim();
    batch.SurrenderChar = 1;  // late surrender in the batch's own set-up
    batch.QmEarlySurrenderAce = -1;
    batch.EarlySurrenderAce = 0;
    // r: "S17", "S17 RSA", "S17 DAS", ..., "H17 DAS Sr RSA".
    for (int r = 0; r <= 15; ++r) {
        SCOPED_TRACE(r);
        FormControls c;
        SimSetupRecord z = distinctSim();
        getcfgz(c, z, distinctSeat(), "Orvanta");
        applyViewedCombination(c, batch, {"Six", r, 100, 78}, true);
        // The number works as four bits: 8 for H17, 4 for Sr, 2 for DAS and 1 for RSA. Thus 11 is
        // 8 + 2 + 1, H17 with DAS and RSA but no surrender.
        const bool h17 = r >= 8, sr = r % 8 >= 4, das = r % 4 >= 2, rsa = r % 2 == 1;
        EXPECT_EQ(c.value({Ctl::optx, 6}), h17 ? -1 : 0);
        EXPECT_EQ(c.value({Ctl::optx, 0}), das ? -1 : 0);
        EXPECT_EQ(c.value({Ctl::optx, 5}), rsa ? -1 : 0);
        EXPECT_EQ(c.value({Ctl::optx, 2}), sr ? -1 : 0);
        EXPECT_EQ(c.value({Ctl::optx, 34}), 0);
        // Sr sets follow QmEarlySurrenderAce, here -1. The other sets come out 0.
        EXPECT_EQ(c.value({Ctl::optx, 202}), sr ? -1 : 0);
    }
}

// Covers a missing file, a complete one and a shortened one. Reading must leave the disk as it
// was: no file appears after the failed read, and the size stays the same after the good one.
TEST(BatchSetupCopy, ReadsTheBatchsPairAndCreatesNothing) {
    zb::testing::TempFolder folder;
    const auto file = folder.path() / "temp.SZZ";
    EXPECT_THROW(readBatchSetup(file), FileError);
    EXPECT_FALSE(std::filesystem::exists(file));
    const SimSetupRecord sim = distinctSim();
    const SeatSetupRecord seat = distinctSeat();
    writeQuillamRecords(file, {{quillam_file::kSeatSetupRecord, seat.toBytes()},
                               {quillam_file::kSimSetupRecord, sim.toBytes()}});
    const auto before = std::filesystem::file_size(file);
    const BatchSetup pair = readBatchSetup(file);
    // Comparing the serialized bytes covers every stored field at once, with no list of fields to
    // keep up to date.
    EXPECT_EQ(pair.sim.toBytes(), sim.toBytes());
    EXPECT_EQ(pair.seat.toBytes(), seat.toBytes());
    EXPECT_EQ(std::filesystem::file_size(file), before);
    // A file that stops inside the set-up records is refused, naming it.
    std::filesystem::resize_file(file, before - 20000);
    // A try block is used because the message is checked as well as the type. The 20,000 bytes cut
    // off are more than the 17,564 of the sim set-up at the end, so the cut reaches back into the
    // record before it.
    try {
        readBatchSetup(file);
        ADD_FAILURE() << "a short file was read";
    } catch (const FileError& e) {
        EXPECT_NE(std::string(e.what()).find("temp.SZZ"), std::string::npos);
    }
}

}  // namespace batch_setup_copy_cases
}  // namespace zb::quillam
