// Loading a set-up into the pages: every shown field travels to its control
// and back unchanged, blank fields take their defaults, older custom-rule
// tables are widened once, the settings cells follow the loaded rules, and a
// pair that cannot be read is never written over.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>

#include "app/setup/logic/tests/setup_fixture.h"

namespace zb::setup {
namespace {

using testing::consistentSetup;
using testing::differingFields;
using ::testing::ElementsAre;
using testing::FormFixture;
using ::testing::IsEmpty;

using LoadTest = FormFixture;

// The strictest round trip: the fixture's set-up already holds the values a save stamps, so not
// one field of either record may differ. The host must also have received no message and no box,
// so a load or save that complains but still writes correctly fails too.
TEST_F(LoadTest, ALoadFollowedBySaveWritesTheSameBytes) {
    const SetupPair original = consistentSetup();
    open(original);
    ASSERT_TRUE(form->SaveTcPageToSetup());
    const SetupPair saved = readSetup();
    EXPECT_THAT(differingFields(original.sim, saved.sim), IsEmpty());
    EXPECT_THAT(differingFields(original.seat, saved.seat), IsEmpty());
    EXPECT_THAT(host.messages, IsEmpty());
    EXPECT_THAT(host.boxes, IsEmpty());
}

// Seven fields are spoiled before the load, and the save must put each one right from the rest of
// the set-up while leaving every other field alone. It relies on the round-trip test above: if the
// unspoiled set-up did not survive a save, extra names would show up here.
TEST_F(LoadTest, TheSaveCorrectsOnlyWhatEverySaveStamps) {
    SetupPair raw = consistentSetup();
    raw.sim.SavedByVersion = "5.1.100";
    raw.sim.SaveScratch = 7;
    raw.sim.MaxBetUnits = 10;
    raw.sim.SegmentRoundsCopy = 0;
    raw.sim.CurrentFormatChar = 0;
    raw.sim.LegacyCode1166 = 2;
    raw.sim.ShuffleScriptNumber = 1;
    open(raw);
    ASSERT_TRUE(form->SaveTcPageToSetup());
    // ElementsAre compares in order, so the names stand in the order differingFields reports them
    // and not in the order they were spoiled above. An eighth changed field fails the test just as
    // a missing one does.
    EXPECT_THAT(differingFields(raw.sim, readSetup().sim),
                ElementsAre("LegacyCode1166", "CurrentFormatChar", "MaxBetUnits", "SegmentRoundsCopy",
                            "ShuffleScriptNumber", "SaveScratch", "SavedByVersion"));
    // The list above only proves that these fields changed. The checks below prove what they
    // changed to, for example 10 to 50 for MaxBetUnits and 0 to 1234 for SegmentRoundsCopy.
    const SimSetupRecord saved = readSetup().sim;
    EXPECT_EQ(trimRight(saved.SavedByVersion), "6.0.184");
    EXPECT_EQ(saved.MaxBetUnits, 50);
    EXPECT_EQ(saved.SegmentRoundsCopy, 1234);
    EXPECT_EQ(saved.CurrentFormatChar, 1);
    EXPECT_EQ(saved.ShuffleScriptNumber, 2005);
}

// Reads the controls after one load, without saving, so a field that is shown wrongly but saved
// correctly is still caught. The expected texts are literals that belong to consistentSetup();
// changing a value there means changing it here as well.
TEST_F(LoadTest, EveryPageShowsTheLoadedValues) {
    open(consistentSetup());
    const FormControls& c = controls();
    EXPECT_EQ(c.value({Ctl::cmbSim}), 1);
    EXPECT_EQ(c.value({Ctl::sp, 0}), 6) << "the decks are the character's code";
    EXPECT_EQ(c.text({Ctl::Text2}), "250");
    EXPECT_EQ(c.text({Ctl::Text5}), "2.5");
    EXPECT_EQ(c.text({Ctl::Text3}), "My Indexes");
    EXPECT_EQ(c.text({Ctl::TextShuf}), "60");
    EXPECT_EQ(c.text({Ctl::SimNotes}), "Round trip notes");
    EXPECT_EQ(c.text({Ctl::BonusP, 10}), "20");
    EXPECT_EQ(c.text({Ctl::BonusP, 15}), "15");
    EXPECT_EQ(c.cell({Ctl::GShoe}, 2, 0), "20");
    EXPECT_EQ(c.cell({Ctl::GShoe}, 2, 9), "96");
    EXPECT_EQ(c.cell({Ctl::G10}, 1, 2), "40");
    EXPECT_EQ(c.selectedOption(Ctl::optSpeed), 2);
    EXPECT_EQ(c.selectedOption(Ctl::optRType), 2);
    EXPECT_TRUE(c.ticked({Ctl::optx, 81})) << "AJ Spades by its code";
    EXPECT_FALSE(c.ticked({Ctl::optx, 80}));
    EXPECT_TRUE(c.ticked({Ctl::OptMRI, 4}));
    // Only the first nine characters, the length of "Heat Play", are compared, so whatever the
    // caption holds after them does not matter here. TextFieldsAreShownUpToTheirFirstNul checks
    // the whole caption.
    EXPECT_EQ(c.caption({Ctl::SSPanel10, 0}).substr(0, 9), "Heat Play");
    EXPECT_EQ(c.caption({Ctl::pnlbased}), "Play 1");
    EXPECT_EQ(c.caption({Ctl::pnlbbbased}), "Bet 1");
    EXPECT_TRUE(c.ticked({Ctl::optTrueEdge}));
    EXPECT_EQ(c.text({Ctl::sp5}), "25");
    EXPECT_EQ(c.value({Ctl::sp, 8}), 100) << "the seat's own first card range replaces the set-up's";
    EXPECT_EQ(c.value({Ctl::cmbTCR, 2}), 3);
    EXPECT_EQ(c.cell({Ctl::GCD}, 1, 0), "A");
    EXPECT_EQ(c.cell({Ctl::GCD}, 1, 1), "10,6");
    EXPECT_EQ(c.cell({Ctl::GCD}, 2, 1), "A,5,2");
    // A ticked grid cell reads -1, the same value the records use for a flag that is set, so a
    // test for 1 would fail.
    EXPECT_EQ(c.cellCheck({Ctl::GCD}, 2, 3), -1);
    EXPECT_EQ(form->DebugCardList, "14,1,52");
    EXPECT_EQ(form->windowCaption(), "ZbData High Speed Simulator V6.0: Round Trip Six decks");
    // The load must leave this flag false when it ends, whatever it did with it on the way.
    EXPECT_FALSE(form->SetupLoading);
    EXPECT_EQ(form->PlaySeatTab, 0);
}

// The codes shown on several boxes, loaded over boxes that all start ticked
// and over boxes that all start unticked.
struct CodeCase {
    const char* name;
    // Writes the code under test into the set-up record, and any second field that would otherwise
    // disturb the boxes.
    std::function<void(SimSetupRecord&)> store;
    // Indexes into the Ctl::optx array. Entry i of the two state lists below belongs to boxes[i],
    // so the three lists need the same length: the test indexes them without a bounds check.
    std::vector<int> boxes;
    std::vector<bool> fromUnticked;  // states after loading over unticked boxes
    std::vector<bool> fromTicked;    // over ticked boxes
};

// GoogleTest finds this overload by argument-dependent lookup and uses it to describe the
// parameter. Without it the struct, which holds a std::function, would be printed as raw bytes.
void PrintTo(const CodeCase& c, std::ostream* os) {
    *os << c.name;
}

// FormFixture already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base and make the class
// ambiguous.
class CodeTables : public FormFixture, public ::testing::WithParamInterface<CodeCase> {};

// Each case is loaded twice, with its boxes preset first to unticked and then to ticked. A box the
// load sets or clears ends the same both times, while one it does not touch keeps its preset. That
// is how "cleared" is told apart from "left alone".
TEST_P(CodeTables, ShowTheCodeOnTheirBoxes) {
    const CodeCase& k = GetParam();
    SetupPair pair = consistentSetup();
    k.store(pair.sim);
    form->SetupOpen = false;
    for (bool startTicked : {false, true}) {
        // getcfg() works on the current pair in place and may fill in defaults or convert tables
        // there, so each pass starts from a fresh copy. Assigning current and calling getcfg()
        // loads from memory, and the boxes are preset between the two so that nothing else can
        // change them first.
        current = pair;
        for (int box : k.boxes)
            controls().setChecked({Ctl::optx, box}, startTicked);
        ASSERT_TRUE(form->getcfg());
        const auto& expected = startTicked ? k.fromTicked : k.fromUnticked;
        for (std::size_t i = 0; i < k.boxes.size(); ++i)
            EXPECT_EQ(controls().ticked({Ctl::optx, k.boxes[i]}), expected[i])
                << "box " << k.boxes[i] << (startTicked ? " over ticked boxes" : " over unticked boxes");
    }
}

// PeekOtherLeaves is the one case whose two lists differ: peek code 5 leaves boxes 17 and 18 as
// they were. Surrender code 2, by contrast, unticks both of its boxes. In the other cases the code
// alone decides the boxes. The lambda at the end turns each name into part of the test name, so
// names must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Codes, CodeTables,
    ::testing::Values(
        CodeCase{
            "PeekNone", [](SimSetupRecord& r) { r.PeekChar = 0; }, {17, 18}, {false, false}, {false, false}},
        CodeCase{"PeekBoth", [](SimSetupRecord& r) { r.PeekChar = 1; }, {17, 18}, {true, true}, {true, true}},
        CodeCase{
            "PeekAceOnly", [](SimSetupRecord& r) { r.PeekChar = 2; }, {17, 18}, {false, true}, {false, true}},
        CodeCase{"PeekOtherLeaves",
                 [](SimSetupRecord& r) { r.PeekChar = 5; },
                 {17, 18},
                 {false, false},
                 {true, true}},
        CodeCase{"NoSurrender",
                 [](SimSetupRecord& r) { r.SurrenderChar = 0; },
                 {2, 34},
                 {false, false},
                 {false, false}},
        CodeCase{"LateSurrender",
                 [](SimSetupRecord& r) { r.SurrenderChar = 1; },
                 {2, 34},
                 {true, false},
                 {true, false}},
        CodeCase{"SurrenderCodeTwo",
                 [](SimSetupRecord& r) { r.SurrenderChar = 2; },
                 {2, 34},
                 {false, false},
                 {false, false}},
        CodeCase{"EarlySurrender",
                 [](SimSetupRecord& r) {
                     // Code 3 is early surrender and shows on box 34, while late surrender, code
                     // 1, shows on box 2.
                     r.SurrenderChar = 3;
                     r.PeekChar = 0;  // a peek on an Ace would untick early surrender
                 },
                 {2, 34},
                 {false, true},
                 {false, true}},
        CodeCase{"HoleCardDealt", [](SimSetupRecord& r) { r.NoHoleCardChar = 0; }, {23}, {false}, {false}},
        CodeCase{"NoHoleCardOne",
                 [](SimSetupRecord& r) {
                     r.NoHoleCardChar = 1;
                     // The peek is taken out together with the hole card, as in the matching row
                     // of StoredCodes, which unticks boxes 17 and 18 before it ticks 23.
                     r.PeekChar = 0;
                 },
                 {23},
                 {true},
                 {true}},
        CodeCase{"NoHoleCardTwo",
                 [](SimSetupRecord& r) {
                     // Codes 1 and 2 both show as box 23 ticked, so the box alone cannot tell them
                     // apart. Ticking it by hand stores 1, as StoredCodes shows.
                     r.NoHoleCardChar = 2;
                     r.PeekChar = 0;
                 },
                 {23},
                 {true},
                 {true}},
        CodeCase{"NoAceJack",
                 [](SimSetupRecord& r) { r.BlackjackBonusCode = 0; },
                 {80, 81, 82},
                 {false, false, false},
                 {false, false, false}},
        CodeCase{"AceJackSpades",
                 [](SimSetupRecord& r) { r.BlackjackBonusCode = 4; },
                 {80, 81, 82},
                 {false, true, false},
                 {false, true, false}},
        CodeCase{"AceJackBlack",
                 [](SimSetupRecord& r) { r.BlackjackBonusCode = 6; },
                 {80, 81, 82},
                 {false, false, true},
                 {false, false, true}},
        CodeCase{"AceJackBlackjack",
                 [](SimSetupRecord& r) { r.BlackjackBonusCode = 7; },
                 {80, 81, 82},
                 {true, false, false},
                 {true, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// What the save stores from the boxes of a code.
struct StoredCode {
    // Box index and wanted state, applied in list order. The order is part of the case, because
    // setting one box can change another: a peek on an Ace, for instance, unticks early surrender.
    std::vector<std::pair<int, bool>> boxes;
    // Reads the stored code back as an int, whichever field of the record holds it.
    std::function<int(const SimSetupRecord&)> field;
    int code;
};

class StoredCodes : public FormFixture, public ::testing::WithParamInterface<StoredCode> {};

// The reverse of CodeTables: boxes are set on a loaded form and the code is read after a save.
// Boxes a row does not mention keep the state consistentSetup() gave them.
TEST_P(StoredCodes, ComeFromTheBoxes) {
    open(consistentSetup());
    for (const auto& [box, ticked] : GetParam().boxes)
        controls().setChecked({Ctl::optx, box}, ticked);
    ASSERT_TRUE(form->SaveFormToSetup());
    // The code is checked in the pair in memory and again in the files read back, because
    // SaveFormToSetup() has to update both. Checking one alone would miss a save that leaves them
    // out of step.
    EXPECT_EQ(GetParam().field(current.sim), GetParam().code);
    EXPECT_EQ(GetParam().field(readSetup().sim), GetParam().code);
}

// This reader and the three below return int, so the rows can share one field type and a failure
// prints a number whatever type the record uses.
int peekOf(const SimSetupRecord& r) {
    return r.PeekChar;
}
int surrenderOf(const SimSetupRecord& r) {
    return r.SurrenderChar;
}
int aceJackOf(const SimSetupRecord& r) {
    return r.BlackjackBonusCode;
}
int noHoleOf(const SimSetupRecord& r) {
    return r.NoHoleCardChar;
}

// The rows that tick several Ace-Jack boxes fix their ranking. Loading shows that box 80 stands
// for 7, 81 for 4 and 82 for 6. With 80 and 81 ticked the save stores 7, and with all three it
// stores 6, so 82 outranks 80 and 80 outranks 81.
INSTANTIATE_TEST_SUITE_P(Boxes, StoredCodes,
                         ::testing::Values(StoredCode{{{17, false}, {18, false}}, peekOf, 0},
                                           StoredCode{{{18, true}, {17, false}}, peekOf, 2},
                                           StoredCode{{{17, true}, {18, true}}, peekOf, 1},
                                           StoredCode{{{2, false}, {34, false}}, surrenderOf, 0},
                                           StoredCode{{{2, true}, {34, false}}, surrenderOf, 1},
                                           StoredCode{{{2, false}, {34, true}}, surrenderOf, 3},
                                           StoredCode{{{80, false}, {81, false}, {82, false}}, aceJackOf, 0},
                                           StoredCode{{{80, false}, {81, true}, {82, false}}, aceJackOf, 4},
                                           StoredCode{{{80, true}, {81, true}, {82, false}}, aceJackOf, 7},
                                           StoredCode{{{80, true}, {81, true}, {82, true}}, aceJackOf, 6},
                                           StoredCode{{{17, false}, {18, false}, {23, true}}, noHoleOf, 1},
                                           StoredCode{{{23, false}}, noHoleOf, 0}));

// Fields stored as 0 take their defaults when the set-up is loaded.
struct DefaultCase {
    const char* name;
    // Changes the pair before it is opened. It can reach both records, though the present cases
    // touch only the set-up record.
    std::function<void(SetupPair&)> blank;
    // Gets the form after the load. Some checks cast const away to call pair(); the cast is valid
    // because the fixture's form is not itself a const object.
    std::function<void(const SetupForm&)> check;
};

void PrintTo(const DefaultCase& c, std::ostream* os) {
    *os << c.name;
}

class Defaults : public FormFixture, public ::testing::WithParamInterface<DefaultCase> {};

// Runs the load without a save, so a check sees what the load put on the pages and, where it asks
// for pair(), in the records in memory. Two cases, RatioKeepsTwoDecimals and BigPlayerEntryKept,
// prove the opposite: a value that is there must not be replaced.
TEST_P(Defaults, ReplaceBlankFields) {
    SetupPair pair = consistentSetup();
    GetParam().blank(pair);
    open(pair);
    GetParam().check(*form);
}

INSTANTIATE_TEST_SUITE_P(
    Blank, Defaults,
    ::testing::Values(
        DefaultCase{"RedoubleCap", [](SetupPair& p) { p.sim.RedoubleMaxUnits = 0; },
                    [](const SetupForm& f) {
                        EXPECT_EQ(f.controls().value({Ctl::sp, 22}), 200);
                        // The default goes into the record as well as onto the control, so code
                        // that reads the record before any save already sees 200.
                        EXPECT_EQ(const_cast<SetupForm&>(f).pair().sim.RedoubleMaxUnits, 200);
                    }},
        DefaultCase{"RiskAversionRatio", [](SetupPair& p) { p.sim.IndexRiskAversion = 0; },
                    [](const SetupForm& f) {
                        EXPECT_EQ(f.controls().text({Ctl::Text5}), "1.0");
                        EXPECT_EQ(const_cast<SetupForm&>(f).pair().sim.IndexRiskAversion, 1.0f);
                    }},
        DefaultCase{"RatioKeepsTwoDecimals", [](SetupPair& p) { p.sim.IndexRiskAversion = 2.25f; },
                    [](const SetupForm& f) {
                        // The page shows one decimal while the record keeps both. 2.25 is exact in
                        // binary, so this is a true tie, and it must round up to 2.3; printf-style
                        // formatting, which rounds such a tie to even, would give 2.2.
                        EXPECT_EQ(f.controls().text({Ctl::Text5}), "2.3");
                        EXPECT_EQ(const_cast<SetupForm&>(f).pair().sim.IndexRiskAversion, 2.25f);
                    }},
        DefaultCase{"MaxBetCount", [](SetupPair& p) { p.sim.IndexMaxBetCount = 0; },
                    [](const SetupForm& f) {
                        EXPECT_EQ(f.controls().value({Ctl::sp, 20}), 6);
                    }},
        DefaultCase{"ShufflingMachine", [](SetupPair& p) { p.sim.CsmSettings = {52, 0, 12, 0, 0, 0, 0}; },
                    [](const SetupForm& f) {
                        // Defaults are filled in entry by entry: the stored 52 and 12 stay, and
                        // only the zeros in places 1, 3 and 4 become 38, 8 and 20.
                        const int expected[] = {52, 38, 12, 8, 20};
                        for (int i = 0; i < 5; ++i)
                            EXPECT_EQ(f.controls().value({Ctl::spCSM, i}), expected[i]) << i;
                    }},
        DefaultCase{"LogLength", [](SetupPair& p) { p.sim.HandLogLength = 0; },
                    [](const SetupForm& f) { EXPECT_EQ(f.controls().value({Ctl::spKLog}), 10); }},
        DefaultCase{"MriBoundsAllZero",
                    [](SetupPair& p) {
                        // With every bound at 0 the whole set of defaults applies. The first ten
                        // expected values belong to DataLimits and the eleventh to
                        // DataLimitUpcard.
                        p.sim.DataLimits = {};
                        p.sim.DataLimitUpcard = 0;
                    },
                    [](const SetupForm& f) {
                        const int expected[] = {-40, 40, -70, 70, 1, 79, 0, 50, 1, 52, 1};
                        for (int i = 0; i < 11; ++i)
                            EXPECT_EQ(f.controls().value({Ctl::spMRI, i}), expected[i]) << i;
                    }},
        DefaultCase{"MriCardsOnly", [](SetupPair& p) { p.sim.DataLimits = {-3, 3, -5, 5, 1, 9, 7, 8, 0, 0}; },
                    [](const SetupForm& f) {
                        // The first six bounds are set and stay. The last pair is 0, 0 and becomes
                        // 1, 52, and the pair before it goes to 0, 50 even though it held 7 and 8.
                        // Those two are therefore not defaulted on their own zeros.
                        const int expected[] = {-3, 3, -5, 5, 1, 9, 0, 50, 1, 52};
                        for (int i = 0; i < 10; ++i)
                            EXPECT_EQ(f.controls().value({Ctl::spMRI, i}), expected[i]) << i;
                    }},
        DefaultCase{"DealerErrorRates",
                    [](SetupPair& p) { p.sim.DealerErrorRate = {0, 5, 0, 0, 0, 0, 0, 0, 0, 0}; },
                    [](const SetupForm& f) {
                        // Each zero rate becomes 1 by itself, and the 5 beside it is kept. This
                        // differs from the heat periods below, where the first entry decides for
                        // all four.
                        EXPECT_EQ(f.controls().value({Ctl::spDE, 0}), 1);
                        EXPECT_EQ(f.controls().value({Ctl::spDE, 1}), 5);
                        EXPECT_EQ(f.controls().value({Ctl::spDE, 6}), 1);
                    }},
        DefaultCase{"SessionBarriers",
                    [](SetupPair& p) {
                        p.sim.ShufflesPerDecks = 0;
                        p.sim.SessionBankrollSetting = 0;
                        p.sim.SessionTargetSetting = 0;
                        p.sim.SessionMaxLength = 0;
                    },
                    [](const SetupForm& f) {
                        // All four fields are blank at once, and each takes a default of its own.
                        EXPECT_EQ(f.controls().text({Ctl::TextShuf}), "50");
                        EXPECT_EQ(f.controls().text({Ctl::SessText, 0}), "500");
                        EXPECT_EQ(f.controls().text({Ctl::SessText, 1}), "600");
                        EXPECT_EQ(f.controls().text({Ctl::SessText, 2}), "400");
                    }},
        DefaultCase{"HeatFirstPeriodZero",
                    [](SetupPair& p) {
                        p.sim.HeatPeriods = {0, 7, 0, 0};
                    },
                    [](const SetupForm& f) {
                        // A first period of 0 marks the whole group as blank, so the stored 7 is
                        // dropped and all four defaults are shown. Filling only the zeros would
                        // have left 7 in the second place.
                        const char* expected[] = {"100", "5", "300", "25"};
                        for (int i = 0; i < 4; ++i)
                            EXPECT_EQ(f.controls().text({Ctl::HeatText, i}), expected[i]);
                    }},
        DefaultCase{"HeatFirstPeriodSet",
                    [](SetupPair& p) {
                        p.sim.HeatPeriods = {50, 0, 0, 0};
                    },
                    [](const SetupForm& f) {
                        // The counterpart of the case above: once the first period is set, the
                        // zeros after it are real values and are shown as "0", not replaced by 5,
                        // 300 and 25.
                        const char* expected[] = {"50", "0", "0", "0"};
                        for (int i = 0; i < 4; ++i)
                            EXPECT_EQ(f.controls().text({Ctl::HeatText, i}), expected[i]);
                    }},
        DefaultCase{"BigPlayerEntry",
                    [](SetupPair& p) {
                        p.sim.BpEntryRounds = {};
                        p.sim.BpRows = 0;
                        p.sim.BpTableValues = {};
                    },
                    [](const SetupForm& f) {
                        // Column 0 of the grid is skipped, so entry k stands in column k + 1.
                        const char* expected[] = {"20", "50", "10", "0", "20"};
                        for (int k = 0; k < 5; ++k)
                            EXPECT_EQ(f.controls().cell({Ctl::G10}, 1, k + 1), expected[k]);
                        // The blank entry also brings in a default table of six rows in the
                        // record. Its first value and last code are checked as samples, since the
                        // grid cells above do not show them.
                        const SimSetupRecord& r = const_cast<SetupForm&>(f).pair().sim;
                        EXPECT_EQ(r.BpRows, 6);
                        EXPECT_EQ(r.BpTableValues[0], 8.0f);
                        EXPECT_EQ(r.BpTableCodes[5], 4);
                    }},
        DefaultCase{"BigPlayerEntryKept",
                    [](SetupPair& p) {
                        // One entry that is not 0 is enough to keep the whole group. Entry 3 shows
                        // as "5" in column 4 and the zeros stay zeros. BpRows is 0 here too and
                        // remains 0, so an empty row count alone does not bring in the default
                        // table.
                        p.sim.BpEntryRounds = {0, 0, 0, 5, 0, 0, 0, 0};
                        p.sim.BpRows = 0;
                    },
                    [](const SetupForm& f) {
                        EXPECT_EQ(f.controls().cell({Ctl::G10}, 1, 1), "0");
                        EXPECT_EQ(f.controls().cell({Ctl::G10}, 1, 4), "5");
                        EXPECT_EQ(const_cast<SetupForm&>(f).pair().sim.BpRows, 0);
                    }},
        DefaultCase{"CompositionCountZero", [](SetupPair& p) { p.sim.CdCount = 0; },
                    [](const SetupForm& f) {
                        EXPECT_EQ(f.controls().value({Ctl::sp, 11}), 1);
                        // Row 0 plus a single composition row: the count is raised from 0 to 1 and
                        // the grid is sized to match.
                        EXPECT_EQ(f.controls().state({Ctl::GCD}).rows, 2);
                    }},
        DefaultCase{"DebugListStartingWithABlank", [](SetupPair& p) { p.sim.DebugCardList = " 14,1,52"; },
                    [](const SetupForm& f) {
                        // A leading blank makes the text box show nothing, although card numbers
                        // follow it.
                        EXPECT_EQ(f.controls().text({Ctl::DCardsC}), "");
                        EXPECT_EQ(f.DebugCardList, "14,1,52") << "rebuilt from the stored card numbers";
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// The ShufflingMachine case above stops at the controls; this one goes on to the file. The save
// takes what the controls show, so 52, 0, 12, 0, 0 is written with 38, 8 and 20 in place of the
// zeros, and the stored zeros are gone after one load and save.
TEST_F(LoadTest, AStoredShuffleMachineSettingOfZeroIsStoredBackAsItsDefault) {
    SetupPair pair = consistentSetup();
    pair.sim.CsmSettings = {52, 0, 12, 0, 0, 0, 0};
    open(pair);
    ASSERT_TRUE(form->SaveTcPageToSetup());
    const auto saved = readSetup().sim.CsmSettings;
    EXPECT_EQ(saved[1], 38);
    EXPECT_EQ(saved[3], 8);
    EXPECT_EQ(saved[4], 20);
}

// A stored code that no button of its group shows: the group shows no
// choice (not the one an earlier set-up left selected), and the save writes the
// code back as it was loaded.
TEST_F(LoadTest, ACodeWithoutAButtonIsSavedAsLoaded) {
    struct Case {
        const char* name;
        // A button selected by hand before the second load. Its array member also names the group
        // whose selection is checked afterwards.
        ControlId earlierChoice;
        std::function<void(SetupPair&)> store;
        // Reads the code from the files after the save. The int{...} braces refuse a narrowing
        // conversion, so a field too wide for int would not compile.
        std::function<int(const SetupPair&)> stored;
        int code;
    };
    const Case cases[] = {
        {"speed",
         {Ctl::optSpeed, 5},
         [](SetupPair& p) { p.sim.IndexSpeed = 3; },
         [](const SetupPair& p) { return int{p.sim.IndexSpeed}; },
         3},
        {"rebate type",
         {Ctl::optRType, 3},
         [](SetupPair& p) { p.sim.RebateOptions[1] = 1; },
         [](const SetupPair& p) { return int{p.sim.RebateOptions[1]}; },
         1},
        {"seat's deck estimate",
         {Ctl::opttde, 2},
         [](SetupPair& p) { p.seat.SeatDeckRounding[0] = 3; },
         [](const SetupPair& p) { return int{p.seat.SeatDeckRounding[0]}; },
         3},
    };
    // Each round starts again from the consistent set-up, so a code stored by one case cannot
    // reach the next. The button is selected between the two loads: without that step a group that
    // happened to be empty would pass even if the load never cleared it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open(consistentSetup());
        controls().select(c.earlierChoice);
        SetupPair pair = consistentSetup();
        c.store(pair);
        open(pair);
        // -1 means that no button of the group is selected. The save then has nothing to read from
        // the group and must fall back on the loaded code, for example speed 3, instead of storing
        // the -1.
        EXPECT_EQ(controls().selectedOption(c.earlierChoice.array), -1);
        ASSERT_TRUE(form->SaveTcPageToSetup());
        EXPECT_EQ(c.stored(readSetup()), c.code);
    }
}

// The count is divided by a million and shown with as many decimals as it needs: 8,000,000 gives
// "8" with no trailing zeros, and 123,456,700 gives "123.4567" with nothing rounded off.
TEST_F(LoadTest, RoundsToPlayAreShownInMillions) {
    const std::pair<std::int64_t, const char*> cases[] = {
        {250'000'000, "250"}, {1'500'000, "1.5"}, {8'000'000, "8"}, {123'456'700, "123.4567"}};
    for (const auto& [rounds, text] : cases) {
        SetupPair pair = consistentSetup();
        setTotalRoundsCount(pair.sim, rounds);
        current = pair;
        ASSERT_TRUE(form->getcfg());
        EXPECT_EQ(controls().text({Ctl::Text2}), text);
    }
}

// The older tables hold 16 rules and the newer ones 20. Every older entry gets a recognisable
// value, and two newer entries get leftovers that the widening must wipe. Rule 3, for example,
// ends with 4 in place 8 of its player hand and 103 in place 4 of its payoffs.
TEST_F(LoadTest, OlderCustomRuleTablesAreWidenedOnce) {
    SetupPair pair = consistentSetup();
    SimSetupRecord& r = pair.sim;
    r.CustomRulesConverted = 0;
    for (std::size_t k = 0; k < 16; ++k) {
        r.LegacyRulePlayerHand[k][8] = static_cast<std::int16_t>(k + 1);
        r.LegacyRuleFlags[k][0] = -1;
        // This 7 must not come across: the count limit is set to -99 for all twenty rules,
        // whatever the older table held.
        r.LegacyRulePayoffs[k][2] = 7;
        r.LegacyRulePayoffs[k][4] = static_cast<std::int32_t>(100 + k);
        r.LegacyRuleExactCards[k][13] = 9;
        r.LegacyRuleAutoWin[k] = -1;
    }
    r.CustomRuleFlags[18][0] = -1;  // a twenty-rule value of a set-up that had none
    // Place 14 is the fifteenth exact-card value, and the older rows end at place 13. A widening
    // that copied 14 values and left the rest alone would keep this 5.
    r.CustomRuleExactCards[3][14] = 5;
    current = pair;
    ASSERT_TRUE(form->getcfg());
    const SimSetupRecord& w = current.sim;
    EXPECT_EQ(w.CustomRulesConverted, -1);
    // Rules 0 to 15 carry the older values. Rules 16 to 19 must be 0 apart from the -99 limit,
    // which is also what clears the leftover flag in rule 18.
    for (std::size_t k = 0; k < 20; ++k) {
        const bool older = k < 16;
        EXPECT_EQ(w.CustomRulePlayerHand[k][8], older ? static_cast<std::int16_t>(k + 1) : 0) << k;
        EXPECT_EQ(w.CustomRuleFlags[k][0], older ? -1 : 0) << k;
        EXPECT_EQ(w.CustomRulePayoffs[k][2], -99) << "the count limit of every rule, rule " << k;
        EXPECT_EQ(w.CustomRulePayoffs[k][4], older ? static_cast<std::int32_t>(100 + k) : 0) << k;
        EXPECT_EQ(w.CustomRuleExactCards[k][13], older ? 9 : 0) << k;
        EXPECT_EQ(w.CustomRuleExactCards[k][14], 0) << "the fifteenth value has no older form, rule " << k;
        EXPECT_EQ(w.CustomRuleAutoWin[k], older ? -1 : 0) << k;
    }
    // w refers to current.sim itself, so the bytes have to be copied out before the second load.
    // Comparing w with current.sim afterwards would compare the record with itself.
    const Bytes widened = w.toBytes();
    ASSERT_TRUE(form->getcfg());
    EXPECT_EQ(current.sim.toBytes(), widened) << "a second load changes nothing more";
}

// Here the set-up counts as converted already. The two tables are made to disagree, so a second
// widening would show: the flag would turn into the older -1 and the payoff limit of 12 into -99.
TEST_F(LoadTest, AWidenedSetUpKeepsItsTwentyRuleTables) {
    SetupPair pair = consistentSetup();
    pair.sim.LegacyRuleFlags[0][0] = -1;
    pair.sim.CustomRuleFlags[0][0] = 0;
    pair.sim.CustomRulePayoffs[5][2] = 12;
    current = pair;
    ASSERT_TRUE(form->getcfg());
    EXPECT_EQ(current.sim.CustomRuleFlags[0][0], 0);
    EXPECT_EQ(current.sim.CustomRulePayoffs[5][2], 12);
}

// The first, second and last of the twenty rules are tried, so a loop that stops early, at rule 0
// or at the older 16, is caught. The 2 shows that only -1 is translated.
TEST_F(LoadTest, EveryCustomRulesSplitConditionOfMinusOneBecomesFour) {
    SetupPair pair = consistentSetup();
    pair.sim.CustomRuleFlags[0][1] = -1;
    pair.sim.CustomRuleFlags[1][1] = -1;
    pair.sim.CustomRuleFlags[19][1] = -1;
    pair.sim.CustomRuleFlags[2][1] = 2;
    current = pair;
    ASSERT_TRUE(form->getcfg());
    EXPECT_EQ(current.sim.CustomRuleFlags[0][1], 4);
    EXPECT_EQ(current.sim.CustomRuleFlags[1][1], 4);
    EXPECT_EQ(current.sim.CustomRuleFlags[19][1], 4);
    EXPECT_EQ(current.sim.CustomRuleFlags[2][1], 2);
}

TEST_F(LoadTest, SettingsCellsFollowTheRulesPageOrTheSeatsOwnTables) {
    SetupPair pair = consistentSetup();
    // Rules page: double after split and hits soft 17 ticked, a hole card dealt; six decks.
    pair.seat.SeatUseSpecifiedTables[0] = 0;
    current = pair;
    ASSERT_TRUE(form->getcfg());
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::DoubleAfterSplit), -1);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::DealerHitsSoft17), -1);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::NoHoleCard), 0);
    EXPECT_EQ(settings.TableDecks, 6);

    // The seat's strategy tables were chosen for no doubling after splits,
    // no hole card and a single deck.
    pair.seat.SeatUseSpecifiedTables[0] = -1;
    // Three of these four values differ from the rules page, so the checks below can tell which
    // source was used: double after split goes from -1 to 0, no hole card from 0 to -1 and the
    // decks from 6 to 1. Hits soft 17 is -1 in both and proves nothing by itself.
    pair.seat.SeatTablesDas[0] = 0;
    pair.seat.SeatTablesH17[0] = -1;
    pair.seat.SeatTablesNoHoleCard[0] = -1;
    // The seat stores only whether its tables are for several decks, not how many; 0 leads to a
    // deck count of 1.
    pair.seat.SeatTablesMultiDeck[0] = 0;
    current = pair;
    ASSERT_TRUE(form->getcfg());
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::DoubleAfterSplit), 0);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::DealerHitsSoft17), -1);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::NoHoleCard), -1);
    EXPECT_EQ(settings.TableDecks, 1);
}

TEST_F(LoadTest, KeepALogAndTheThreadsSettingReachTheSettingsRecord) {
    // Cleared first, so that the 4 found after the load can only have been put there by the load.
    changeSettings([](SettingsRecord& s) { s.ThreadsSetting = 0; });
    SetupPair pair = consistentSetup();
    current = pair;
    ASSERT_TRUE(form->getcfg());
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::KeepHandLog), -1);
    EXPECT_EQ(settings.ThreadsSetting, 4);
    // The option must follow the set-up in both directions. The first load turned it on, so this
    // one has to write 0 and not merely skip setting it.
    pair.sim.HandLogOn = 0;
    current = pair;
    ASSERT_TRUE(form->getcfg());
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::KeepHandLog), 0);
}

// The pages change the settings through their service: those who listen hear
// of a load that changes them, and not of a store that leaves them as they were.
TEST_F(LoadTest, SettingsChangesGoThroughTheServiceAndOnlyRealChangesAreTold) {
    int told = 0;
    // The lambda counts into told by reference. The returned object is kept for the whole test
    // and, being declared after told, is destroyed before it.
    const auto listening = settingsService.onChanged([&] { ++told; });
    SetupPair pair = consistentSetup();
    pair.sim.HandLogOn = -1;
    open(pair);
    EXPECT_GT(told, 0) << "the load set the hand-log option";
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::KeepHandLog), -1);
    // The load may tell the listeners more than once, so its count is only checked to be above 0.
    // It is reset here so that the save is judged on its own.
    told = 0;
    ASSERT_TRUE(form->SaveTcPageToSetup());
    EXPECT_EQ(told, 0) << "storing the pages left the settings as they were";
}

// A set-up whose betting side-count table is not marked converted: opening
// it brings the older table's first ten rows over once, and the per-card
// rows beyond them (here row 30, a card of the second suit) stay in memory
// and in the saved file.
TEST_F(LoadTest, TheSideCountConversionKeepsThePerCardRows) {
    SetupPair pair = consistentSetup();
    pair.seat.BetCountsConverted = 0;
    // Row 3 lies within the ten rows brought over, and row 30 in the newer table lies beyond them.
    // A conversion that cleared the newer table before copying would lose the 25.
    pair.seat.LegacySeatBetCounts[1][3] = 4;
    pair.seat.SeatBetCardValues[1][30] = 25;
    pair.seat.SeatSuitsAndFaces[1] = -1;
    open(pair);
    EXPECT_EQ(current.seat.SeatBetCardValues[1][30], 25);
    ASSERT_TRUE(form->SaveTcPageToSetup());
    const SeatSetupRecord saved = readSetup().seat;
    // The saved mark keeps the next load from copying the older rows over the newer table again.
    EXPECT_EQ(saved.BetCountsConverted, -1);
    EXPECT_EQ(saved.SeatBetCardValues[1][3], 4) << "the older table's row";
    EXPECT_EQ(saved.SeatBetCardValues[1][30], 25) << "the per-card row";
    // Checked again after the save, because a save also works on the pair in memory and could drop
    // the row there while writing it correctly to the file.
    EXPECT_EQ(current.seat.SeatBetCardValues[1][30], 25);
}

// State left behind by the failed load must not outlive it. Once a good set-up is open, changing a
// range has to adjust its neighbour again.
TEST_F(LoadTest, AGoodSetUpAfterOneWhoseShoeHoldsNoCardsKeepsTheCardRangesInOrder) {
    SetupPair empty = consistentSetup();
    empty.sim.ShoeContents = {};
    open(empty);
    EXPECT_TRUE(form->SetupError) << "the shoe displays cannot be worked out";

    open(consistentSetup());
    EXPECT_FALSE(form->SetupError);
    controls().setValue({Ctl::sp, 4}, 200);
    // No handler is called by hand: setting the value is enough to set off the range check. Range
    // 4 must begin above 250, the new value of range 8, so its 200 is pushed up to 251.
    controls().setValue({Ctl::sp, 8}, 250);
    EXPECT_EQ(controls().value({Ctl::sp, 4}), 251) << "the card ranges are kept in order again";
}

// Text fields are shown up to their first NUL: what follows it is padding
// or rubbish (a field of NULs shows nothing).
TEST_F(LoadTest, TextFieldsAreShownUpToTheirFirstNul) {
    SetupPair pair = consistentSetup();
    // The NUL is added as a single char because a literal such as "Heat Play\0rubbish" would be
    // cut at the NUL when turned into a std::string, and the rubbish would never reach the field.
    pair.sim.HeatStrategyNames[0] = std::string("Heat Play") + '\0' + "rubbish";
    pair.sim.HcStrategyNames[0] = std::string(5, '\0') + "rubbish";
    pair.seat.SeatPlayName[0] = std::string("Play 1") + '\0' + "x";
    pair.seat.SetupTitle = std::string("Six decks") + '\0' + "y";
    open(pair);
    const FormControls& c = controls();
    EXPECT_EQ(c.caption({Ctl::SSPanel10, 0}), "Heat Play");
    EXPECT_EQ(c.caption({Ctl::pnlHC, 0}), "");
    EXPECT_EQ(c.caption({Ctl::pnlbased}), "Play 1");
    // The caption is joined from several parts, so a NUL kept from the title would sit inside it.
    // The next check makes sure the title was cut at the NUL and not dropped altogether.
    EXPECT_EQ(form->windowCaption().find('\0'), std::string::npos) << form->windowCaption();
    EXPECT_NE(form->windowCaption().find("Six decks"), std::string::npos);
}

TEST_F(LoadTest, APairThatCannotBeReadIsNeverWrittenOver) {
    open(consistentSetup());
    // A copy taken after the good load, so it includes whatever defaults that load filled in.
    const SetupPair before = current;
    // A damaged pair: the set-up record is one byte short.
    folder.write("Broken.zba", std::string(SimSetupRecord::kSize - 1, '\0'));
    // The seat record has its full length, which leaves the short set-up record as the only thing
    // wrong with the pair.
    folder.write("Broken.cfa", std::string(SeatSetupRecord::kSize, '\0'));
    // Makes the broken pair the current set-up, so the saves below are refused while it is the one
    // in use.
    changeSettings([](SettingsRecord& s) { s.CurrentSetupName = "Broken"; });
    EXPECT_FALSE(form->openSetup("Broken"));
    EXPECT_THAT(host.boxes, ElementsAre("Bad file found."));
    EXPECT_TRUE(form->SetupError);
    EXPECT_EQ(current.sim.toBytes(), before.sim.toBytes()) << "nothing of the bad pair is loaded";

    // Changes a page first, so that a save would have something new to write.
    controls().setText({Ctl::Text2}, "3");
    // Both ways of saving have to refuse. If either went through, the file would grow to the full
    // record size and the length check below would fail.
    EXPECT_FALSE(form->SaveTcPageToSetup());
    EXPECT_FALSE(form->SaveFormToSetup());
    EXPECT_EQ(folder.read("Broken.zba").size(), SimSetupRecord::kSize - 1)
        << "the bad file is left as it was";

    // The error flag is cleared by hand, then a good pair is opened and made current again. The
    // refusal lasts only until a load completes; otherwise one bad file would block saving for the
    // rest of the session.
    form->SetupError = false;
    ASSERT_TRUE(form->openSetup(testing::kSetupName));
    changeSettings([](SettingsRecord& s) { s.CurrentSetupName = testing::kSetupName; });
    EXPECT_TRUE(form->SaveTcPageToSetup()) << "a completed load lets the pages save again";
}

}  // namespace
}  // namespace zb::setup
