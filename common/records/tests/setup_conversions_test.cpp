// Conversions and defaults applied to older configurations when they are
// loaded, and the rules applied when the set-up pages store one.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "common/records/setup_pair.h"

namespace {

using zb::SeatSetupRecord;
using zb::SetupPair;
using zb::SimSetupRecord;

// ---- Custom rules of older configurations ----

SimSetupRecord legacyRules() {
    // Builds the input for the conversion tests. Cells get values derived from their rule and
    // column, so a table copied with rows or columns mixed up shows: player-hand cell [2][3] holds
    // 100 + 2 + 3000 = 3102. CustomRulesConverted is left unset, which lets the conversion run.
    SimSetupRecord r;
    for (std::size_t k = 0; k < 16; ++k) {
        const auto v = static_cast<std::int16_t>(100 + k);
        // The largest value is 115 + 8000 = 8115, so the cast to 16 bits loses nothing.
        for (std::size_t c = 0; c < 9; ++c) r.LegacyRulePlayerHand[k][c] = static_cast<std::int16_t>(v + 1000 * c);
        for (std::size_t c = 0; c < 5; ++c) {
            r.LegacyRuleFlags[k][c] = -1;
            // Payoffs start at 70000, beyond the 16-bit range, so a conversion that passed them
            // through a 16-bit value would be caught.
            r.LegacyRulePayoffs[k][c] = static_cast<std::int32_t>(70000 + 10 * k + c);
        }
        r.LegacyRuleColumn[k] = v;
        for (std::size_t c = 0; c < 4; ++c) r.LegacyRuleDealerHand[k][c] = static_cast<std::int16_t>(v + c);
        for (std::size_t c = 0; c < 14; ++c) r.LegacyRuleExactCards[k][c] = static_cast<std::int16_t>(1 + c);
        r.LegacyRuleAutoWin[k] = -1;
    }
    // Stale values in the 20-rule tables, rules 16..19 included.
    for (auto& rule : r.CustomRulePlayerHand) rule.fill(9);
    // With 9 everywhere beforehand, a zero found after the conversion proves that the cell was
    // really cleared.
    for (auto& rule : r.CustomRuleExactCards) rule.fill(9);
    r.CustomRuleAutoWin.fill(5);
    // A name on a rule without a legacy predecessor, used to check that the conversion clears the
    // numbers of rules 16 to 19 but leaves the names.
    r.CustomRuleNames[19] = "kept";
    return r;
}

// The conversion reads the sixteen-row Legacy tables and overwrites the twenty-row ones, then sets
// CustomRulesConverted to -1. Legacy tables must still hold their values afterwards, because the
// player-hand check compares against them in the same record.
TEST(LegacyCustomRules, SixteenRulesBecomeTwentyWithTheSideBetCountColumnAtMinus99) {
    SimSetupRecord r = legacyRules();
    zb::convertLegacyCustomRules(r);
    EXPECT_EQ(r.CustomRulesConverted, -1);
    for (std::size_t k = 0; k < 16; ++k) {
        for (std::size_t c = 0; c < 9; ++c) EXPECT_EQ(r.CustomRulePlayerHand[k][c], r.LegacyRulePlayerHand[k][c]);
        for (std::size_t c = 0; c < 5; ++c) EXPECT_EQ(r.CustomRuleFlags[k][c], -1);
        // Columns 0 and 4 are compared with the legacy amounts. Column 2 can't be, since it is
        // overwritten with -99 further down.
        EXPECT_EQ(r.CustomRulePayoffs[k][0], static_cast<std::int32_t>(70000 + 10 * k));
        EXPECT_EQ(r.CustomRulePayoffs[k][4], static_cast<std::int32_t>(70000 + 10 * k + 4));
        // The single LegacyRuleColumn value of a rule ends up in CustomRuleFlag52, so rule 5
        // carries 105 across.
        EXPECT_EQ(r.CustomRuleFlag52[k], static_cast<std::int16_t>(100 + k));
        EXPECT_EQ(r.CustomRuleDealerHand[k][3], static_cast<std::int16_t>(103 + k));
        // Legacy column c holds 1 + c, so the last legacy column, 13, gives 14.
        EXPECT_EQ(r.CustomRuleExactCards[k][13], 14);
        EXPECT_EQ(r.CustomRuleExactCards[k][14], 0) << "no predecessor column: cleared";
        EXPECT_EQ(r.CustomRuleAutoWin[k], -1);
    }
    // Rules 16 to 19 have no legacy source. Their stale 9s and 5s must be replaced by zeros, or
    // they would take effect as rules nobody entered.
    for (std::size_t k = 16; k < 20; ++k) {
        EXPECT_EQ(r.CustomRulePlayerHand[k], (std::array<std::int16_t, 9>{})) << k;
        EXPECT_EQ(r.CustomRuleExactCards[k], (std::array<std::int16_t, 15>{})) << k;
        EXPECT_EQ(r.CustomRuleAutoWin[k], 0) << k;
        EXPECT_EQ(r.CustomRulePayoffs[k][0], 0) << k;
    }
    // This runs over all twenty rules, so the added ones get -99 here although their payoff column
    // 0 is 0. For rules 0 to 15 it also replaces the copied amount, such as 70002 in rule 0.
    for (std::size_t k = 0; k < 20; ++k) EXPECT_EQ(r.CustomRulePayoffs[k][2], -99) << k;
    EXPECT_EQ(zb::trimRight(r.CustomRuleNames[19]), "kept");
}

// The marker alone has to stop the conversion. The record still has legacy values and stale tables
// that a second run would overwrite, and comparing all bytes catches a change in any stored field.
TEST(LegacyCustomRules, AConvertedConfigurationIsLeftAlone) {
    SimSetupRecord r = legacyRules();
    r.CustomRulesConverted = -1;
    const zb::Bytes before = r.toBytes();
    zb::convertLegacyCustomRules(r);
    EXPECT_EQ(r.toBytes(), before);
}

// ---- Values that load as a default when 0 ----

struct ZeroDefaultCase {
    // Source text of the member expression, printed when a check fails.
    const char* field;
    // Getter and setter work in double so that integer and floating-point members fit in one
    // table.
    std::function<double(SimSetupRecord&)> get;
    std::function<void(SimSetupRecord&, double)> set;
    double loadsAs;
};

// Expands to the first three initialisers of a ZeroDefaultCase: the text, the getter and the
// setter. The row adds the fourth. An indexed std::array element has a reference type under
// decltype, and a double can't be cast to a reference to another type, hence remove_reference_t.
#define ZB_FIELD(expr)                                                        \
    #expr, [](SimSetupRecord& r) { return static_cast<double>(r.expr); },     \
        [](SimSetupRecord& r, double v) { r.expr = static_cast<std::remove_reference_t<decltype(r.expr)>>(v); }

// A stored 0 in these members means "not set", so a 0 can't survive loading as a chosen value. For
// arrays, a row covers just the element named; the test on reserved entries below checks elements
// that must stay 0.
const ZeroDefaultCase kZeroDefaults[] = {
    {ZB_FIELD(IndexRiskAversion), 1.0},
    {ZB_FIELD(CdCount), 1},
    {ZB_FIELD(IndexMaxBetCount), 6},
    {ZB_FIELD(ShufflesPerDecks), 50},
    {ZB_FIELD(SessionBankrollSetting), 500},
    {ZB_FIELD(SessionTargetSetting), 600},
    {ZB_FIELD(SessionMaxLength), 400},
    {ZB_FIELD(DealerErrorRate[0]), 1},
    {ZB_FIELD(DealerErrorRate[6]), 1},
    {ZB_FIELD(RedoubleMaxUnits), 200},
    {ZB_FIELD(HandLogLength), 10},
    {ZB_FIELD(CsmSettings[0]), 52},
    {ZB_FIELD(CsmSettings[1]), 38},
    {ZB_FIELD(CsmSettings[2]), 10},
    {ZB_FIELD(CsmSettings[3]), 8},
    {ZB_FIELD(CsmSettings[4]), 20},
};

// Each case uses two fresh pairs, so one member's default can't hide another's. The full load
// sequence runs instead of applyZeroDefaults alone, which also shows that no later step undoes the
// default.
TEST(LoadDefaults, ZeroLoadsAsItsDefaultAndASetValueIsKept) {
    for (const auto& c : kZeroDefaults) {
        SetupPair zero;
        zb::bringSetupUpToDate(zero);
        EXPECT_EQ(c.get(zero.sim), c.loadsAs) << c.field;

        SetupPair set;
        // 3 differs from every default in the table, so a kept value can't be mistaken for a
        // default.
        c.set(set.sim, 3);
        zb::bringSetupUpToDate(set);
        EXPECT_EQ(c.get(set.sim), 3) << c.field;
    }
}

// These are the elements just past the ones that have defaults: rates 0 and 6 load as 1 but 7
// stays 0, and CSM entries 0 to 4 have defaults but 5 has none. A loop running one element too far
// would fail here.
TEST(LoadDefaults, ReservedDealerErrorRatesAndCsmEntriesStayZero) {
    SetupPair p;
    zb::bringSetupUpToDate(p);
    EXPECT_EQ(p.sim.DealerErrorRate[7], 0);
    EXPECT_EQ(p.sim.CsmSettings[5], 0);
}

// The four periods are treated as one group decided by element 0. With 0 in front, the 9s behind
// it are replaced as well; with 7 in front, the zeros behind it count as chosen and stay.
TEST(LoadDefaults, HeatPeriodsTakeTheirDefaultsOnlyWhenTheFirstIsZero) {
    SimSetupRecord r;
    r.HeatPeriods = {0, 9, 9, 9};
    zb::applyZeroDefaults(r);
    EXPECT_EQ(r.HeatPeriods, (std::array<std::int32_t, 4>{100, 5, 300, 25}));
    r.HeatPeriods = {7, 0, 0, 0};
    zb::applyZeroDefaults(r);
    EXPECT_EQ(r.HeatPeriods, (std::array<std::int32_t, 4>{7, 0, 0, 0}));
}

TEST(BigPlayerDefaults, NoEntryPercentagesGiveTheSixDefaultRows) {
    SimSetupRecord r;
    zb::applyBigPlayerDefaults(r);
    EXPECT_EQ(r.BpEntryRounds, (std::array<std::int16_t, 8>{20, 50, 10, 0, 20, 0, 0, 0}));
    EXPECT_EQ(r.BpRows, 6);
    // Three parallel arrays make up the rows, so row 0 reads value 8, count 2, code 1. The order
    // matters because BpRows says how many leading rows are in use.
    const float values[6] = {8, 6, 5, 4, 3, 2};
    const std::int16_t counts[6] = {2, 3, 4, 5, 6, 7};
    const std::int16_t codes[6] = {1, 2, 3, 3, 3, 4};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(r.BpTableValues[i], values[i]);
        EXPECT_EQ(r.BpTableCounts[i], counts[i]);
        EXPECT_EQ(r.BpTableCodes[i], codes[i]);
    }
    // The row after the last default is untouched, which matches BpRows being 6.
    EXPECT_EQ(r.BpTableValues[6], 0);
}

// What decides is whether BpEntryRounds has a non-zero element, here one at index 3. Neither
// BpRows, still 0, nor the table contents may trigger the defaults, or a table being edited would
// be overwritten on loading.
TEST(BigPlayerDefaults, AnyPercentageSetKeepsTheTableEvenWithNoRows) {
    SimSetupRecord r;
    r.BpEntryRounds[3] = 100;
    r.BpTableCounts[0] = 9;
    const zb::Bytes before = r.toBytes();
    zb::applyBigPlayerDefaults(r);
    EXPECT_EQ(r.toBytes(), before);
}

struct DataLimitCase {
    const char* what;
    // Ten limits stored as five from/to pairs: elements 0 and 1 are the first pair, 8 and 9 the
    // last.
    std::array<std::int16_t, 10> stored;
    std::array<std::int16_t, 10> loaded;
    // One expected value for both DataLimitUpcard and DataLimitFirstCard. It is 1 in the rows
    // whose last pair is stored as 0, 0.
    std::int16_t upcardAndFirstCard;
};

// The pairs are not defaulted independently. In the second row elements 6 and 7 hold 3 and 40 yet
// load as 0 and 50, because the card pair behind them is unset; in the last row, with cards set, 7
// and 8 are kept in the same place. The third row shows the reverse: cards 10 to 20 stay while the
// earlier pairs take their defaults.
const DataLimitCase kDataLimits[] = {
    {"nothing set", {}, {-40, 40, -70, 70, 1, 79, 0, 50, 1, 52}, 1},
    {"depth in hands set, cards not", {-5, 5, -9, 9, 2, 60, 3, 40, 0, 0}, {-5, 5, -9, 9, 2, 60, 0, 50, 1, 52}, 1},
    {"cards set, hands not", {0, 0, 0, 0, 0, 0, 0, 0, 10, 20}, {-40, 40, -70, 70, 1, 79, 0, 50, 10, 20}, 0},
    {"both set", {-3, 3, -4, 4, 5, 6, 7, 8, 9, 10}, {-3, 3, -4, 4, 5, 6, 7, 8, 9, 10}, 0},
};

TEST(DataLimitDefaults, TableOfCases) {
    for (const auto& c : kDataLimits) {
        SimSetupRecord r;
        for (std::size_t i = 0; i < 10; ++i) r.DataLimits[i] = c.stored[i];
        zb::applyDataLimitDefaults(r);
        for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(r.DataLimits[i], c.loaded[i]) << c.what << " [" << i << "]";
        EXPECT_EQ(r.DataLimitUpcard, c.upcardAndFirstCard) << c.what;
        EXPECT_EQ(r.DataLimitFirstCard, c.upcardAndFirstCard) << c.what;
    }
}

// ---- Bonus amounts and legacy rule codes ----

TEST(BonusPayoffScaling, OlderAmountsAreMultipliedByFiveOnce) {
    // Multiplying by five turns halves of the bet into tenths: 3 halves become 15 tenths, still 3
    // to 2. For the two amounts that are kept, the products would be 50000 and -35000, both
    // outside a signed 16-bit range.
    SimSetupRecord r;
    r.BonusPayoffs[0] = 4;
    r.BonusPayoffs[15] = 3;      // 3 to 2 in halves of the bet
    r.BonusPayoffs[7] = 10000;   // would not fit: kept
    r.BonusPayoffs[8] = -7000;   // would not fit: kept
    r.BonusPayoffs[16] = 3;      // beyond the sixteen amounts: untouched
    zb::scaleBonusPayoffs(r);
    EXPECT_EQ(r.BonusPayoffs[0], 20);
    EXPECT_EQ(r.BonusPayoffs[15], 15);
    EXPECT_EQ(r.BonusPayoffs[7], 10000);
    EXPECT_EQ(r.BonusPayoffs[8], -7000);
    EXPECT_EQ(r.BonusPayoffs[16], 3);
    // The marker is set for the record as a whole, even though two amounts were left unscaled.
    EXPECT_EQ(r.BonusPayoffsScaled, -1);
    // Without the marker this second call would turn 15 into 75.
    zb::scaleBonusPayoffs(r);
    EXPECT_EQ(r.BonusPayoffs[15], 15) << "scaled only once";
}

// One stored legacy code and the change it must cause. Clearing the legacy members is common to
// all cases, so the test adds that itself and rows list just the remaining differences.
struct LegacyCodeCase {
    const char* what;
    std::function<void(SimSetupRecord&)> stored;
    std::function<void(SimSetupRecord&)> expected;  // applied to a copy of the stored record
};

// The double codes don't map by a fixed offset: 3, 4 and 5 become kinds 2, 3 and 4, but 1 becomes
// 5. Card codes 5 and 6 are combinations, 5 giving the flags of codes 1 and 3 and 6 those of 2 and
// 4. Sevens code 3 likewise combines 1 and 2. Flags use -1 for ticked.
const LegacyCodeCase kLegacyCodes[] = {
    {"double code 3: 11 or 10", [](SimSetupRecord& r) { r.LegacyDoubleCode = 3; },
     [](SimSetupRecord& r) { r.HardDoubleKind = 2; }},
    {"double code 4 adds 9", [](SimSetupRecord& r) { r.LegacyDoubleCode = 4; },
     [](SimSetupRecord& r) { r.HardDoubleKind = 3; }},
    {"double code 5 adds 8", [](SimSetupRecord& r) { r.LegacyDoubleCode = 5; },
     [](SimSetupRecord& r) { r.HardDoubleKind = 4; }},
    {"double code 1: any hard hand", [](SimSetupRecord& r) { r.LegacyDoubleCode = 1; },
     [](SimSetupRecord& r) { r.HardDoubleKind = 5; }},
    {"increased Blackjack payoff",
     [](SimSetupRecord& r) {
         r.LegacyBlackjackPay = 1;
         // A non-zero amount shows that pay code 1 ticks the bonus and keeps the stored payoff,
         // unlike code 2 below, which writes its own.
         r.BonusPayoffs[15] = 20;
     },
     [](SimSetupRecord& r) { r.BonusFlags[15] = -1; }},
    {"Blackjack pays even money", [](SimSetupRecord& r) { r.LegacyBlackjackPay = 2; },
     [](SimSetupRecord& r) {
         r.BonusFlags[15] = -1;
         // Even money in tenths of the bet, the unit that amounts have after scaling.
         r.BonusPayoffs[15] = 10;
     }},
    {"five-card automatic win", [](SimSetupRecord& r) { r.LegacyCardBonusCode = 1; },
     [](SimSetupRecord& r) { r.BonusFlags[6] = -1; }},
    {"six-card automatic win", [](SimSetupRecord& r) { r.LegacyCardBonusCode = 2; },
     [](SimSetupRecord& r) { r.BonusFlags[7] = -1; }},
    {"five-card 21", [](SimSetupRecord& r) { r.LegacyCardBonusCode = 3; },
     [](SimSetupRecord& r) { r.BonusFlags[8] = -1; }},
    {"six-card 21", [](SimSetupRecord& r) { r.LegacyCardBonusCode = 4; },
     [](SimSetupRecord& r) { r.BonusFlags[9] = -1; }},
    {"five-card win and five-card 21", [](SimSetupRecord& r) { r.LegacyCardBonusCode = 5; },
     [](SimSetupRecord& r) {
         r.BonusFlags[6] = -1;
         r.BonusFlags[8] = -1;
     }},
    {"six-card win and six-card 21", [](SimSetupRecord& r) { r.LegacyCardBonusCode = 6; },
     [](SimSetupRecord& r) {
         r.BonusFlags[7] = -1;
         r.BonusFlags[9] = -1;
     }},
    {"three sevens", [](SimSetupRecord& r) { r.LegacySevensCode = 1; },
     [](SimSetupRecord& r) { r.BonusFlags[10] = -1; }},
    {"suited 678", [](SimSetupRecord& r) { r.LegacySevensCode = 2; },
     [](SimSetupRecord& r) { r.BonusFlags[13] = -1; }},
    {"both sevens bonuses", [](SimSetupRecord& r) { r.LegacySevensCode = 3; },
     [](SimSetupRecord& r) {
         r.BonusFlags[10] = -1;
         r.BonusFlags[13] = -1;
     }},
    {"dealer plays out", [](SimSetupRecord& r) { r.LegacyDealerCompletes = -1; },
     [](SimSetupRecord& r) { r.DealerCompletesChar = 1; }},
    {"no legacy codes: nothing changes", [](SimSetupRecord& r) { r.HardDoubleKind = 1; },
     [](SimSetupRecord&) {}},
};

// The expected record starts as a copy of the stored one and receives the listed changes, then the
// five legacy members are zeroed. Since whole records are compared, a code that alters an
// unrelated field fails too.
TEST(LegacyRuleCodes, EachCodeBecomesTheCurrentFieldsAndIsCleared) {
    for (const auto& c : kLegacyCodes) {
        SimSetupRecord r;
        c.stored(r);
        SimSetupRecord expected = r;
        c.expected(expected);
        expected.LegacyDoubleCode = 0;
        expected.LegacyBlackjackPay = 0;
        expected.LegacyCardBonusCode = 0;
        expected.LegacySevensCode = 0;
        expected.LegacyDealerCompletes = 0;
        zb::convertLegacyRuleCodes(r);
        EXPECT_EQ(r.toBytes(), expected.toBytes()) << c.what;
    }
}

// Clearing the code is what makes this work. Code 5 ticks flags 6 and 8 on the first load; if it
// were still stored at the second, flag 6 would be ticked again and the user's change lost.
TEST(LegacyRuleCodes, AnUntickedBonusStaysUntickedOnTheNextLoad) {
    SetupPair p;
    p.sim.LegacyCardBonusCode = 5;
    zb::bringSetupUpToDate(p);
    p.sim.BonusFlags[6] = 0;  // the user unticks "Five cards unbusted"
    zb::bringSetupUpToDate(p);
    EXPECT_EQ(p.sim.BonusFlags[6], 0);
    EXPECT_EQ(p.sim.BonusFlags[8], -1);
}

// Fixes the order of two load steps. Scaling first turns the stored 3 into 15, then pay code 2
// replaces that with 10. Anyone reordering bringSetupUpToDate must keep scaling ahead of the
// legacy codes.
TEST(BringUpToDate, EvenMoneyOfAnOldConfigurationIsInTheCurrentUnit) {
    SetupPair p;
    p.sim.BonusPayoffs[15] = 3;
    p.sim.LegacyBlackjackPay = 2;
    zb::bringSetupUpToDate(p);
    EXPECT_EQ(p.sim.BonusPayoffs[15], 10);  // not 50: the amount is set after scaling
    EXPECT_EQ(p.sim.BonusFlags[15], -1);
}

// ---- Debug cards ----

std::string list(const std::string& s) { return s + std::string(240 - s.size(), ' '); }

// text must be the full 240-character field, as list() makes it by padding with blanks. cards is
// the expected leading part of DebugCardValues; the slots after it must be 0.
struct DebugCase {
    const char* what;
    std::string text;
    std::vector<std::int16_t> cards;
    bool debugStaysOn;
};

// Five numbers more than the 80 slots of DebugCardValues, cycling through 1 to 10. The text has 93
// digits and 84 commas, 177 characters in all. Input to list() must not exceed 240, as the
// unsigned padding length would wrap around.
std::string eightyFive() {
    std::string s;
    for (int i = 0; i < 85; ++i) s += (i ? "," : "") + std::to_string(1 + i % 10);
    return s;
}

// The first character alone decides whether a list is empty: " 1,2" stores no cards although
// digits follow. An empty list also switches DebugOn off, while surplus numbers are dropped
// without an error.
TEST(DebugCards, ListsAreStoredAsNumbers) {
    std::vector<std::int16_t> first80;
    for (int i = 0; i < 80; ++i) first80.push_back(static_cast<std::int16_t>(1 + i % 10));
    const DebugCase cases[] = {
        {"three cards", list("1,10,5"), {1, 10, 5}, true},
        {"blanks around numbers and a trailing comma", list("1 , 2,3,"), {1, 2, 3}, true},
        {"85 numbers keep the first 80", list(eightyFive()), first80, true},
        {"first character blank: empty", list(" 1,2"), {}, false},
        {"first character NUL: empty", std::string(240, '\0'), {}, false},
    };
    for (const auto& c : cases) {
        SimSetupRecord r;
        r.DebugOn = -1;
        // Stale 9s make sure that a shorter list clears the slots it doesn't use.
        r.DebugCardValues.fill(9);
        r.DebugCardList = c.text;
        EXPECT_EQ(zb::storeDebugCards(r), "") << c.what;
        ASSERT_EQ(r.DebugCardCount, static_cast<std::int16_t>(c.cards.size())) << c.what;
        for (std::size_t i = 0; i < 80; ++i)
            EXPECT_EQ(r.DebugCardValues[i], i < c.cards.size() ? c.cards[i] : 0) << c.what << " card " << i;
        EXPECT_EQ(r.DebugOn, c.debugStaysOn ? -1 : 0) << c.what;
    }
}

// Covers text that isn't a number, values outside 1 to 10, a sign, a fraction and a wrong
// separator. "1,x,3" starts with a valid card, so the list has to be checked in full before the
// first value is written; otherwise the stored 4 and 5 would be half replaced.
TEST(DebugCards, BadListsAreReportedAndChangeNothing) {
    for (const char* bad : {"1,x,3", "0", "11", "1,-2", "2.5", "1;2"}) {
        SimSetupRecord r;
        r.DebugOn = -1;
        r.DebugCardCount = 2;
        r.DebugCardValues[0] = 4;
        r.DebugCardValues[1] = 5;
        r.DebugCardList = list(bad);
        const zb::Bytes before = r.toBytes();
        const std::string message = zb::storeDebugCards(r);
        // Only the phrase is checked, so the rest of the message may be reworded freely.
        EXPECT_NE(message.find("debug cards"), std::string::npos) << bad << ": " << message;
        EXPECT_EQ(r.toBytes(), before) << bad;
    }
}

TEST(DebugCards, AnEmptyListClearsBothTextsOnLoading) {
    SetupPair p;
    // The leading blank makes this list empty despite the digits, so loading blanks both the list
    // and DebugCardText, which would otherwise show cards that aren't used.
    p.sim.DebugCardList = list(" 3,4");
    p.sim.DebugCardText = list("3 4");
    zb::bringSetupUpToDate(p);
    EXPECT_EQ(p.sim.DebugCardList, std::string(240, ' '));
    EXPECT_EQ(p.sim.DebugCardText, std::string(240, ' '));

    // The same pair is filled again, this time with a list that starts with a digit, and its text
    // survives the load.
    p.sim.DebugCardList = list("3,4");
    p.sim.DebugCardText = list("3 4");
    zb::bringSetupUpToDate(p);
    EXPECT_EQ(zb::trimRight(p.sim.DebugCardText), "3 4");
}

// ---- Seat record conversions ----

TEST(SideCountTable, LegacySevenByElevenTableMovesToTheCardTableOnce) {
    SeatSetupRecord r;
    for (std::size_t slot = 0; slot < 7; ++slot)
        for (std::size_t d = 0; d <= 10; ++d) r.LegacySeatBetCounts[slot][d] = static_cast<std::int16_t>(10 * slot + d);
    // Legacy values end at 10 * 6 + 10 = 70, so a 77 found later can only be a cell that the
    // conversion left alone.
    for (auto& slot : r.SeatBetCardValues) slot.fill(77);
    zb::convertSideCountTable(r);
    EXPECT_EQ(r.BetCountsConverted, -1);
    for (std::size_t slot = 0; slot < 7; ++slot) {
        // Row 0 and the per-card rows 11 to 52 keep what the record holds.
        EXPECT_EQ(r.SeatBetCardValues[slot][0], 77) << slot;
        for (std::size_t card = 1; card <= 52; ++card) {
            // Cards 1 to 10 take the legacy column of the same number, so slot 2, card 3 becomes
            // 23. Legacy column 0 is not copied.
            const std::int16_t want = card <= 10 ? static_cast<std::int16_t>(10 * slot + card) : 77;
            EXPECT_EQ(r.SeatBetCardValues[slot][card], want) << slot << "," << card;
        }
    }
    // Already converted: edits made since are kept, the older table is not
    // copied again.
    r.SeatBetCardValues[2][30] = 5;
    // Changing the source makes a repeated copy visible: cell [0][1] must remain 1 and not become
    // 999.
    r.LegacySeatBetCounts[0][1] = 999;
    zb::convertSideCountTable(r);
    EXPECT_EQ(r.SeatBetCardValues[2][30], 5);
    EXPECT_EQ(r.SeatBetCardValues[0][1], 1);
}

// Inputs of the players-plus-rounds rule and the RoundsPerShoe it must leave behind. on uses -1
// for ticked, and mode is the PenetrationMode.
struct PlayersPlusRoundsCase {
    const char* what;
    std::int16_t mode;
    std::int16_t on;
    std::int16_t playersPlusRounds;
    std::uint8_t players;
    std::int16_t roundsPerShoe;
};

// Rounds are the stored sum minus the players, with a minimum of 1: 10 - 3 = 7, while 5 - 6 = -1
// and 4 - 4 = 0 are both raised to 1. The rule needs mode 1 and the option ticked; otherwise the
// 42 set beforehand must stay.
TEST(PlayersPlusRounds, RoundsPerShoeOnSaving) {
    const PlayersPlusRoundsCase cases[] = {
        {"5 with 6 players gives at least 1", 1, -1, 5, 6, 1},
        {"10 with 3 players", 1, -1, 10, 3, 7},
        {"equal gives 1", 1, -1, 4, 4, 1},
        {"option off", 1, 0, 10, 3, 42},
        {"cut-card mode", 0, -1, 10, 3, 42},
    };
    for (const auto& c : cases) {
        SetupPair p;
        p.sim.PenetrationMode = c.mode;
        p.sim.PlayersChar = c.players;
        p.sim.RoundsPerShoe = 42;
        p.seat.PlayersPlusRoundsOn = c.on;
        p.seat.PlayersPlusRounds = c.playersPlusRounds;
        zb::applyPlayersPlusRounds(p);
        EXPECT_EQ(p.sim.RoundsPerShoe, c.roundsPerShoe) << c.what;
    }
}

// A name that was never filled gets "Basic Strategy", but one consisting of blanks counts as
// filled and is kept. In SeatReservedC10 each 0 becomes 1, and the 4 stays.
TEST(SeatStartupDefaults, EmptyPlayNamesAndZeroReservedValues) {
    SeatSetupRecord r;
    r.SeatPlayName[1] = "Hi-Lo";
    r.SeatPlayName[2] = std::string(30, ' ');
    r.SeatReservedC10[3] = 4;
    zb::applySeatStartupDefaults(r);
    EXPECT_EQ(zb::trimRight(r.SeatPlayName[0]), "Basic Strategy");
    EXPECT_EQ(zb::trimRight(r.SeatPlayName[1]), "Hi-Lo");
    EXPECT_EQ(r.SeatPlayName[2], std::string(30, ' ')) << "blank is not NUL";
    EXPECT_EQ(r.SeatReservedC10, (std::array<std::int16_t, 7>{1, 1, 1, 4, 1, 1, 1}));
}

// ---- Older record lengths ----

TEST(OlderRecords, SeatRecordsOfOlderLengthsAreTheLeadingPart) {
    for (std::size_t n : {zb::kOlderSeatSetupSizeA, zb::kOlderSeatSetupSizeB}) {
        zb::Bytes old(n);
        // The pattern runs from 1 to 200 and is never 0, so copied bytes can be told apart from
        // the zeros that fill the added part.
        for (std::size_t i = 0; i < n; ++i) old[i] = static_cast<std::uint8_t>(1 + i % 200);
        SeatSetupRecord r = zb::seatSetupFromOlderBytes(old);
        // These two members are reset even where the older bytes held something else. The
        // comparison below therefore skips their bytes: two for BetCountsConverted and fourteen
        // for the seven 16-bit SeatSuitsAndFaces.
        EXPECT_EQ(r.BetCountsConverted, 0) << n;
        EXPECT_EQ(r.SeatSuitsAndFaces, (std::array<std::int16_t, 7>{})) << n;
        zb::Bytes out = r.toBytes();
        for (std::size_t i = 0; i < n; ++i) {
            if (i >= 2676 && i < 2678) continue;  // BetCountsConverted
            if (i >= 3406 && i < 3420) continue;  // SeatSuitsAndFaces
            ASSERT_EQ(out[i], old[i]) << n << " byte " << i;
        }
        for (std::size_t i = n; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << n << " byte " << i;
    }
    // A record of the current length passes through unchanged, including the two members that are
    // reset for older lengths. Lengths that match no known layout are refused instead of being
    // padded.
    zb::Bytes current(zb::SeatSetupRecord::kSize, 3);
    EXPECT_EQ(zb::seatSetupFromOlderBytes(current).toBytes(), current);
    EXPECT_THROW(zb::seatSetupFromOlderBytes(zb::Bytes(3000)), std::invalid_argument);
    EXPECT_THROW(zb::seatSetupFromOlderBytes(zb::Bytes()), std::invalid_argument);
}

TEST(OlderRecords, SetupRecordsWithoutTheHoleCardBlockGetItsDefaults) {
    zb::Bytes old(zb::kOlderSimSetupSize, 0);
    // DecksChar lies at this offset, so reading 6 back shows that the older bytes keep their
    // positions.
    old[1147] = 6;
    SimSetupRecord r = zb::simSetupFromOlderBytes(old);
    EXPECT_EQ(r.DecksChar, 6);
    EXPECT_EQ(r.HcBlockSet, -1);
    EXPECT_EQ(r.NcSeenPercent, 100);
    EXPECT_EQ(r.NcPartial, 0);
    EXPECT_EQ(r.NcStrategyName, std::string(42, ' '));
    // The tail is filled with the character '0', not with zero bytes.
    EXPECT_EQ(r.ReservedTail, std::string(1911, '0'));
    EXPECT_THROW(zb::simSetupFromOlderBytes(zb::Bytes(15000)), std::invalid_argument);

    // A current record that marks the block as set keeps it.
    SimSetupRecord cur;
    // The marker decides whether the block gets defaults. The 40 and the 'x' tail differ from the
    // defaults, so applying them by mistake would change the bytes.
    cur.HcBlockSet = -1;
    cur.NcSeenPercent = 40;
    cur.ReservedTail = std::string(1911, 'x');
    EXPECT_EQ(zb::simSetupFromOlderBytes(cur.toBytes()).toBytes(), cur.toBytes());
}

// ---- Windows' defaults and small readings ----

TEST(CustomTrueCountDefaults, OnlyAnUndefinedSeatTableIsFilled) {
    // A seat counts as undefined while its CustomTcRows is 0. Seat 1 has 3 rows and keeps its
    // depth of 9, seat 0 is filled with ten rows, and seat 2 stays empty because the function
    // handles just the seat it is given.
    SimSetupRecord r;
    r.CustomTcRows[1] = 3;
    r.CustomTcDepth[1][0] = 9;
    zb::setCustomTcDefaults(r, 0);
    zb::setCustomTcDefaults(r, 1);
    EXPECT_EQ(r.CustomTcRows[0], 10);
    EXPECT_EQ(r.CustomTcEstimate[0], 1);
    // Members are indexed [seat][row], but in the stored bytes the seat varies fastest: the next
    // row of a seat lies seven floats further on. The byte check below guards that transposition,
    // which a member-only test would miss.
    EXPECT_FLOAT_EQ(r.CustomTcDepth[0][4], 2.5f);
    EXPECT_FLOAT_EQ(r.CustomTcDepth[0][9], 0.25f);
    EXPECT_FLOAT_EQ(r.CustomTcDivisor[0][0], 12.0f);
    EXPECT_FLOAT_EQ(r.CustomTcDivisor[0][9], 0.5f);
    EXPECT_EQ(r.CustomTcRows[1], 3);
    EXPECT_FLOAT_EQ(r.CustomTcDepth[1][0], 9.0f);
    EXPECT_EQ(r.CustomTcRows[2], 0);
    // Seat 0 row 4 lies at 6299 + 4 * (0 + 7 * 4).
    EXPECT_FLOAT_EQ(zb::ByteImage(r.toBytes()).f32(6299 + 4 * 28), 2.5f);
    // Valid seats are 0 to 6.
    EXPECT_THROW(zb::setCustomTcDefaults(r, 7), std::out_of_range);
}

// For six decks, 6 * 4 = 24 of each of the first nine values and 6 * 16 = 96 in the last element,
// which counts all ten-valued cards. Together that is 312, or 6 * 52.
TEST(StandardShoe, FourOfEachCardAndSixteenTensPerDeck) {
    SimSetupRecord r;
    zb::setStandardShoe(r, 6);
    EXPECT_EQ(r.ShoeContents, (std::array<std::int16_t, 10>{24, 24, 24, 24, 24, 24, 24, 24, 24, 96}));
}

// Surrounding blanks are ignored and letters for ace and ten are accepted, though "Q" is not.
// Numbers above 10 are taken as 10, so "12" is stored as 10, while 0 and negative numbers are
// refused with nullopt.
TEST(CompositionDependentCards, TypedCards) {
    const struct {
        const char* typed;
        std::optional<std::int16_t> stored;
    } cases[] = {{"A", 1}, {"a", 1}, {"T", 10}, {"X", 10}, {"7", 7}, {" 10 ", 10}, {"12", 10},
                 {"0", std::nullopt}, {"", std::nullopt}, {"Q", std::nullopt}, {"-3", std::nullopt}};
    for (const auto& c : cases) EXPECT_EQ(zb::parseCdCard(c.typed), c.stored) << c.typed;
}

// With a stored count of 3, rules 0 and 1 are bonuses and rule 2 is not, so the count can't be
// used directly as the number of bonus rules.
TEST(CustomRuleKinds, BonusCountThreeMakesRulesZeroAndOneBonuses) {
    SimSetupRecord r;
    r.CustomRuleBonusCount = 3;
    for (int k = 0; k < 20; ++k) EXPECT_EQ(zb::isCustomBonusRule(r, k), k <= 1) << k;
}

// Both seats store the same limits, -5 to 8; only the 'Y' marker differs. Without it the stored
// numbers are ignored and -99 to 99 is returned.
TEST(SeatIndexRange, UnsetRangeOpensAsNoLimit) {
    SeatSetupRecord r;
    r.SeatIndexRangeFrom[0] = -5;
    r.SeatIndexRangeTo[0] = 8;
    r.SeatIndexRangeFrom[1] = -5;
    r.SeatIndexRangeTo[1] = 8;
    r.SeatIndexRangeSetChar[1] = 'Y';
    EXPECT_EQ(zb::seatIndexRange(r, 0), std::make_pair(-99, 99));
    EXPECT_EQ(zb::seatIndexRange(r, 1), std::make_pair(-5, 8));
}

// Saving works on the pair in place, so the bytes are taken afterwards. Several checks use byte
// offsets because the stored layout is what other readers of the record depend on.
TEST(SaveRules, ARecordStoredByThePagesHasItsMarkers) {
    SetupPair p;
    p.sim.LegacyDoubleCode = 4;
    p.sim.LegacyCode1166 = 9;
    p.sim.LegacyBlackjackPay = 2;
    p.sim.SaveScratch = 5;
    p.sim.ShoeContents[9] = 32500;
    p.sim.BonusFlags[0] = -1;
    p.sim.BonusFlags[2] = -1;
    p.sim.DebugCardList = list("2,3");
    EXPECT_EQ(zb::prepareSetupForSave(p), "");
    const zb::Bytes out = p.sim.toBytes();
    EXPECT_EQ(out[1263], 1);
    EXPECT_EQ(out[1152], 0);
    EXPECT_EQ(out[1166], 0);
    EXPECT_EQ(out[1168], 0);
    EXPECT_EQ(out[1169], 6);  // AJ Black wins over AJ Blackjack
    EXPECT_EQ(p.sim.SaveScratch, 0);
    // Shoe counts are capped on saving, here from 32500 to 32000.
    EXPECT_EQ(p.sim.ShoeContents[9], 32000);
    // Saving also parses the debug list, so the count follows from "2,3" without a separate call
    // to storeDebugCards.
    EXPECT_EQ(p.sim.DebugCardCount, 2);
}

// One code has to stand for three tick boxes, so they are ranked: AJ Black (6) first, then AJ
// Blackjack (7), then AJ Spades (4). The ranking doesn't follow the size of the codes, and with
// none ticked the code is 0.
TEST(SaveRules, BlackjackBonusCodeFromTheFirstThreeOptions) {
    const struct {
        std::int16_t ajBlackjack, ajSpades, ajBlack;
        std::uint8_t code;
    } cases[] = {{0, 0, 0, 0}, {-1, 0, 0, 7}, {0, -1, 0, 4}, {0, 0, -1, 6}, {-1, -1, 0, 7}, {0, -1, -1, 6}};
    for (const auto& c : cases) {
        SimSetupRecord r;
        r.BonusFlags[0] = c.ajBlackjack;
        r.BonusFlags[1] = c.ajSpades;
        r.BonusFlags[2] = c.ajBlack;
        zb::storeBlackjackBonusCode(r);
        EXPECT_EQ(r.BlackjackBonusCode, c.code);
    }
}

// Seats a one-seat template never filled (no betting strategy, no unit,
// no hands), brought into play, play as its first seat: the "Spanish 21"
// seat's multi-strategy with its rescue strategy, its index range and true
// count table, its "Flat Bet" at $25. A seat given its own strategies keeps
// them; seats beyond the players are left empty.
TEST(NewSeats, ASeatNeverFilledPlaysAsTheFirstSeat) {
    SimSetupRecord sim;
    SeatSetupRecord seat;
    seat.SeatPlayNumber[0] = 30120;
    seat.SeatPlayName[0] = "Spanish 21 H17 Multi-Strategy";
    seat.SeatSideCountNumber[0] = 30135;
    seat.SeatSideCountName[0] = "Double Down Rescue";
    seat.SeatBetNumber[0] = 30006;
    seat.SeatBetName[0] = "Flat Bet";
    seat.SeatHands[0] = 1;
    seat.SeatIndexRangeFrom[0] = -99;
    seat.SeatIndexRangeTo[0] = 99;
    seat.SeatTablesH17[0] = -1;
    // SeatUnitSize is indexed from 1, unlike the other seat arrays here: element 1 belongs to seat
    // 0. The checks below use i + 1 for that reason.
    sim.SeatUnitSize[1] = 25;
    sim.SeatCustomTcOn[0] = -1;
    sim.CustomTcDivisor[0][3] = 6;
    // The third seat was given strategies of its own.
    seat.SeatPlayNumber[2] = 1;
    seat.SeatPlayName[2] = "Basic Strategy";
    seat.SeatBetNumber[2] = 30008;
    seat.SeatBetName[2] = "1-15 Spread";
    seat.SeatHands[2] = 1;
    // Unit of the third seat, index 2 elsewhere.
    sim.SeatUnitSize[3] = 5;

    // With 4 players, seats 0 to 3 are in play. Seats 1 and 3 are copied from seat 0, seat 2 is
    // recognised as filled, and seats 4 to 6 are out of reach.
    zb::newSeatsTakeTheFirstSeat(sim, seat, 4);
    for (std::size_t i : {1u, 3u}) {
        EXPECT_EQ(seat.SeatPlayNumber[i], 30120) << i;
        EXPECT_EQ(seat.SeatPlayName[i], "Spanish 21 H17 Multi-Strategy") << i;
        EXPECT_EQ(seat.SeatSideCountNumber[i], 30135) << i;
        EXPECT_EQ(seat.SeatSideCountName[i], "Double Down Rescue") << i;
        EXPECT_EQ(seat.SeatBetNumber[i], 30006) << i;
        EXPECT_EQ(seat.SeatBetName[i], "Flat Bet") << i;
        EXPECT_EQ(seat.SeatHands[i], 1) << i;
        EXPECT_EQ(seat.SeatIndexRangeFrom[i], -99) << i;
        EXPECT_EQ(seat.SeatIndexRangeTo[i], 99) << i;
        EXPECT_EQ(seat.SeatTablesH17[i], -1) << i;
        EXPECT_EQ(sim.SeatUnitSize[i + 1], 25) << i;
        EXPECT_EQ(sim.SeatCustomTcOn[i], -1) << i;
        EXPECT_EQ(sim.CustomTcDivisor[i][3], 6) << i;
    }
    EXPECT_EQ(seat.SeatPlayNumber[2], 1);
    EXPECT_EQ(seat.SeatBetNumber[2], 30008);
    // A seat is taken over whole or not at all: the third seat has no side count of its own, and
    // it must not pick up the first seat's.
    EXPECT_EQ(seat.SeatSideCountNumber[2], 0);
    EXPECT_EQ(sim.SeatUnitSize[3], 5);
    for (std::size_t i : {4u, 5u, 6u}) {
        EXPECT_EQ(seat.SeatBetNumber[i], 0) << i;
        EXPECT_EQ(seat.SeatPlayNumber[i], 0) << i;
        EXPECT_EQ(sim.SeatUnitSize[i + 1], 0) << i;
    }
}

}  // namespace
