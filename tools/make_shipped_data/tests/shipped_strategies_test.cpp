// The shipped strategies: the basic strategies against the exact
// calculator's best tables and the plays every published basic strategy
// agrees on, the simple strategies by their descriptions, and what each
// shipped betting strategy bets.
#include "tools/make_shipped_data/shipped_strategies.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "app/strategy/logic/bet_catalogue.h"
#include "app/strategy/logic/play_catalogue.h"
#include "common/services/data_folder.h"
#include "tools/exact_calc/strategy_cells.h"

using namespace zb;
using namespace zb::shipped;
using calc::Calculator;
using calc::Choice;
using calc::PlayTables;
using calc::Rules;

namespace {

// The basic strategies as the build shipped them.
class ShippedStrategies : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        const std::filesystem::path data = runningProgramFolder() / kShippedFolderName;
        basic_ = new BasicStrategies{LoadPlayerRecord(data, kCompleteBasicStrategy),
                                     LoadPlayerRecord(data, kBasicStrategy),
                                     LoadPlayerRecord(data, kCompositeBasicStrategy)};
    }
    static void TearDownTestSuite() {
        delete basic_;
        basic_ = nullptr;
    }
    static const BasicStrategies& basic() { return *basic_; }

    static BasicStrategies* basic_;
};
BasicStrategies* ShippedStrategies::basic_ = nullptr;

// The best tables of these rules.
Choice bestOf(const Rules& rules) {
    Calculator calc(rules);
    return calc.choose();
}

std::string describe(const Rules& r) {
    return std::to_string(r.decks) + " decks" + (r.hitsSoft17 ? ", H17" : ", S17") +
           (r.doubleAfterSplit ? ", DAS" : "") + (r.peek ? "" : ", no hole card") +
           (r.surrender ? ", surrender" : "");
}

TEST_F(ShippedStrategies, CompleteBasicStrategyPlaysTheBestTablesOfItsRuleSets) {
    struct Case {
        int decks;
        bool h17, das, peek;
    };
    const Case cases[] = {
        {1, false, false, true}, {1, true, true, true},   {2, false, true, true},
        {2, true, false, true},  {6, false, true, true},  {6, true, false, true},
        {8, true, true, true},   {6, false, true, false}, {4, true, true, false},
    };
    for (const Case& c : cases) {
        Rules r;
        r.decks = c.decks;
        r.hitsSoft17 = c.h17;
        r.doubleAfterSplit = c.das;
        r.peek = c.peek;
        const Choice best = bestOf(r);
        for (bool surrender : {false, true}) {
            if (surrender && !r.peek) continue;
            r.surrender = surrender;
            Calculator calc(r);
            const double loss =
                calc.expectation(best.tables) - calc.expectation(calc::tablesFor(basic().complete, r));
            // One deck and four to eight have table sets of their own; two
            // decks play the sets chosen over 2 to 8 decks, a few
            // thousandths of a percent below their own best.
            EXPECT_LE(loss, r.decks == 2 ? 1e-4 : 1e-12) << describe(r);
            EXPECT_GE(loss, -1e-12) << describe(r);
        }
    }
}

TEST_F(ShippedStrategies, CompositeBasicStrategyIsOneTableForAnyRules) {
    const PlayStrategyRecord& composite = basic().composite;
    EXPECT_EQ(composite.AffectingOptions, (std::array<std::int16_t, 5>{}));
    const PlayTables plays = calc::tablesFor(composite, Rules{});
    for (int decks : {1, 6})
        for (bool h17 : {false, true})
            for (bool das : {false, true}) {
                Rules r;
                r.decks = decks;
                r.hitsSoft17 = h17;
                r.doubleAfterSplit = das;
                EXPECT_TRUE(calc::tablesFor(composite, r) == plays) << describe(r);
                Calculator calc(r);
                EXPECT_LT(calc.choose().expectation - calc.expectation(plays), 0.0003) << describe(r);
            }
}

TEST_F(ShippedStrategies, BasicStrategyIsTheCompleteOneUnderItsOwnName) {
    EXPECT_EQ(trimRight(basic().basic.StrategyName), "Basic Strategy");
    EXPECT_EQ(trimRight(basic().complete.StrategyName), "Complete Basic Strategy");
    EXPECT_EQ(trimRight(basic().composite.StrategyName), "Composite Basic Strategy");
    EXPECT_EQ(basic().basic.IndexCells, basic().complete.IndexCells);
    EXPECT_EQ(basic().basic.AffectingOptions, basic().complete.AffectingOptions);
}

TEST_F(ShippedStrategies, CompleteBasicStrategyHasEveryTableSet) {
    const PlayStrategyRecord& r = basic().complete;
    EXPECT_EQ(r.AffectingOptions, (std::array<std::int16_t, 5>{-1, -1, -1, -1, 0}));
    EXPECT_EQ(r.SingleColumnsDecks, 0);
    // Doubles after splits change only splits; no hole card changes no
    // surrender (a natural refuses it as where the dealer peeks).
    for (int plane : {calc::kPlaneSingleDeckDas, calc::kPlaneMultiDeckDas, calc::kPlaneNoHoleCard})
        for (int kind = 0; kind < calc::kCellKinds; ++kind)
            for (int row = 0; row < 10; ++row)
                for (int c = 0; c < 10; ++c) {
                    const bool mayChange = plane == calc::kPlaneNoHoleCard ? kind != calc::kSurrenderCells
                                                                           : kind == calc::kSplitCells;
                    if (!mayChange) {
                        EXPECT_EQ(r.indexCell(plane, kind, row, c), calc::kNoChange) << plane;
                    }
                }
}

// Plays of published basic strategies, as the shipped strategy makes them
// once a run has composed its table sets for the rules.
TEST_F(ShippedStrategies, TheRulesChooseThePublishedPlays) {
    struct Case {
        const char* what;
        int decks;
        bool h17, das, peek;
        bool (*play)(const PlayTables&);
        bool expected;
    };
    const Case cases[] = {
        {"6 decks S17: 11 against an ace hits", 6, false, true, true,
         [](const PlayTables& t) { return t[1].hardDouble[11]; }, false},
        {"6 decks H17: 11 against an ace doubles", 6, true, true, true,
         [](const PlayTables& t) { return t[1].hardDouble[11]; }, true},
        {"6 decks H17: A,7 against a 2 doubles", 6, true, false, true,
         [](const PlayTables& t) { return t[2].softDouble[18]; }, true},
        {"1 deck S17: 8 against a 6 doubles", 1, false, false, true,
         [](const PlayTables& t) { return t[6].hardDouble[8]; }, true},
        {"6 decks: 8 against a 6 hits", 6, false, false, true,
         [](const PlayTables& t) { return t[6].hardDouble[8]; }, false},
        {"6 decks DAS: 2,2 against a 2 split", 6, false, true, true,
         [](const PlayTables& t) { return t[2].split[2]; }, true},
        {"6 decks no DAS: 2,2 against a 2 hit", 6, false, false, true,
         [](const PlayTables& t) { return t[2].split[2]; }, false},
        {"1 deck H17 DAS: 9,9 against an ace split", 1, true, true, true,
         [](const PlayTables& t) { return t[1].split[9]; }, true},
        {"1 deck S17 DAS: 9,9 against an ace stand", 1, false, true, true,
         [](const PlayTables& t) { return t[1].split[9]; }, false},
        {"no hole card: 11 against a ten hits", 6, false, true, false,
         [](const PlayTables& t) { return t[10].hardDouble[11]; }, false},
        {"no hole card: 8,8 against a ten hit", 6, false, true, false,
         [](const PlayTables& t) { return t[10].split[8]; }, false},
        {"no hole card H17: 11 against an ace hits", 6, true, true, false,
         [](const PlayTables& t) { return t[1].hardDouble[11]; }, false},
        {"no hole card: 16 against a ten still surrenders", 6, false, true, false,
         [](const PlayTables& t) { return t[10].surrender[16]; }, true},
    };
    for (const Case& c : cases) {
        Rules r;
        r.decks = c.decks;
        r.hitsSoft17 = c.h17;
        r.doubleAfterSplit = c.das;
        r.peek = c.peek;
        EXPECT_EQ(c.play(calc::tablesFor(basic().complete, r)), c.expected) << c.what;
    }
}

TEST(SimpleStrategies, PlayAsTheirDescriptionsSay) {
    const PlayTables mimic = mimicDealerPlays();
    const PlayTables neverBust = neverBustPlays();
    const PlayTables average = averagePlayerPlays();
    for (int up = 1; up <= 10; ++up) {
        // The dealer's way: hit to 17, stand on soft 17.
        EXPECT_FALSE(mimic[up].hardStand[16]);
        EXPECT_TRUE(mimic[up].hardStand[17]);
        EXPECT_FALSE(mimic[up].softStand[16]);
        EXPECT_TRUE(mimic[up].softStand[17]);
        // Never a hit that can bust.
        EXPECT_FALSE(neverBust[up].hardStand[11]);
        EXPECT_TRUE(neverBust[up].hardStand[12]);
        EXPECT_FALSE(neverBust[up].softStand[17]);
        for (const PlayTables* t : {&mimic, &neverBust}) {
            EXPECT_EQ((*t)[up].hardDouble, (std::array<bool, 22>{}));
            EXPECT_EQ((*t)[up].softDouble, (std::array<bool, 22>{}));
            EXPECT_EQ((*t)[up].split, (std::array<bool, 11>{}));
        }
        // The average player splits aces and 8s only and doubles 10 and 11.
        for (int pair = 1; pair <= 10; ++pair)
            EXPECT_EQ(average[up].split[static_cast<std::size_t>(pair)], pair == 1 || pair == 8);
        EXPECT_EQ(average[up].softDouble, (std::array<bool, 22>{}));
        EXPECT_EQ(average[up].hardStand[13], up >= 2 && up <= 6);
    }
}

TEST(SimpleStrategies, RankBelowBasicStrategy) {
    // Six decks, soft 17 stood on, doubles after splits.
    Rules r;
    Calculator calc(r);
    const double mimic = calc.expectation(mimicDealerPlays());
    const double neverBust = calc.expectation(neverBustPlays());
    const double average = calc.expectation(averagePlayerPlays());
    const double basic = calc.choose().expectation;
    // Playing as the dealer gives the house about 5.5 %: the player busts first.
    EXPECT_GT(mimic, -0.06);
    EXPECT_LT(mimic, -0.05);
    EXPECT_LT(neverBust, average);
    EXPECT_LT(average, basic);
    EXPECT_GT(average, basic - 0.01);
}

TEST(ShippedPlayStrategies, RecordsNeverInsureAndKeepNoCount) {
    const std::filesystem::path data = runningProgramFolder() / kShippedFolderName;
    const std::map<int, std::string> names{
        {0, "Composite Basic Strategy"},  {1, "Basic Strategy"},          {5, "Complete Basic Strategy"},
        {30112, "Mimic Dealer Strategy"}, {30113, "Never Bust Strategy"}, {30114, "Average Player Strategy"}};
    for (const auto& [number, name] : names) {
        const PlayStrategyRecord r = LoadPlayerRecord(data, number);
        EXPECT_EQ(trimRight(r.StrategyName), name);
        EXPECT_TRUE(checkPlayStrategy(r).empty()) << number;
        EXPECT_EQ(r.InsuranceRule, 9999) << number;
        EXPECT_EQ(r.DoubleExposure, 0);
        for (int v = 1; v <= 10; ++v)
            EXPECT_EQ(r.CardValues[static_cast<std::size_t>(v)], 0) << number;
        // Every cell plays without a count.
        EXPECT_NO_THROW(calc::tablesFor(r, Rules{})) << number;
    }
    // The simple strategies as shipped.
    EXPECT_TRUE(calc::tablesFor(LoadPlayerRecord(data, kMimicDealerStrategy), Rules{}) == mimicDealerPlays());
    EXPECT_TRUE(calc::tablesFor(LoadPlayerRecord(data, kNeverBustStrategy), Rules{}) == neverBustPlays());
    EXPECT_TRUE(calc::tablesFor(LoadPlayerRecord(data, kAveragePlayerStrategy), Rules{}) ==
                averagePlayerPlays());
}

TEST(ShippedPlayStrategies, TheBasicStrategiesGroupIsShipped) {
    const std::filesystem::path data = runningProgramFolder() / kShippedFolderName;
    const auto& basicGroup = strategy::editorCatalogue().front();
    ASSERT_EQ(basicGroup.strategies.size(), 5u);
    for (const auto& entry : basicGroup.strategies)
        EXPECT_TRUE(std::filesystem::is_regular_file(playStrategyPath(data, entry.number))) << entry.caption;
}

// ---- Betting strategies ----

const BetStrategyRecord& betStrategy(int number) {
    static const std::vector<ShippedBetStrategy> all = shippedBetStrategies();
    for (const ShippedBetStrategy& s : all)
        if (s.number == number) return s.record;
    throw std::out_of_range(std::to_string(number));
}

// The bet for the coming round at `count` after a round of `previous`
// units that counts as won or lost.
int betAt(const BetStrategyRecord& r, int count, int previous, bool won) {
    const int column = std::clamp(count - r.CountRangeBase + 1, 0, BetStrategyRecord::kCountRows - 1);
    return won ? r.advancedTable(column, previous) : r.advancedTable2(column, previous);
}

TEST(ShippedBetStrategies, NamesAndKinds) {
    struct Case {
        int number;
        const char* name;
        bool basic, runningCount;
        int hands;
    };
    const Case cases[] = {
        {30000, "1-4 Spread", true, false, 1},     {30001, "1-4 Spread Heavy Cover", true, false, 1},
        {30002, "Two Hands", true, false, 2},      {30003, "Wong in at +2", true, false, 1},
        {30004, "Depth Charging", false, true, 1}, {30005, "Progression", false, false, 1},
        {30006, "Flat Bet", true, false, 1},       {30007, "True Count +1", false, false, 1},
        {30008, "1-15 Spread", true, false, 1},    {30009, "1-15 Spread Heavy Cover", true, false, 1},
    };
    EXPECT_EQ(shippedBetStrategies().size(), 10u);
    for (const Case& c : cases) {
        const BetStrategyRecord& r = betStrategy(c.number);
        EXPECT_EQ(trimRight(r.BetName), c.name);
        EXPECT_EQ(r.BasicStrategy != 0, c.basic) << c.name;
        EXPECT_EQ(r.ByRunningCount != 0, c.runningCount) << c.name;
        EXPECT_EQ(r.SeatsRequired, c.hands) << c.name;
        EXPECT_EQ(r.TablesWidened, -1) << c.name << ": a run must not widen older tables over these";
        EXPECT_TRUE(checkBetStrategy(r).empty()) << c.name;
    }
}

TEST(ShippedBetStrategies, AreTheCataloguesTen) {
    const auto& listed = strategy::includedBetStrategies();
    ASSERT_EQ(listed.size(), 10u);
    for (const auto& entry : listed)
        EXPECT_EQ(trimRight(betStrategy(entry.number).BetName), entry.caption);
}

TEST(ShippedBetStrategies, WhatEachOneBets) {
    struct Case {
        int number;
        int count, previous;
        bool won;
        int bet;  // bet code: units, plus 1000 for each hand beyond the first
    };
    const Case cases[] = {
        {30006, -20, 1, true, 1},
        {30006, 20, 7, false, 1},
        {30002, 0, 2, true, 1001},
        {30002, 5, 2, false, 1001},
        // 1-4: by true count +1 or less, +2, +3, +4 or more.
        {30000, -3, 1, true, 1},
        {30000, 1, 4, false, 1},
        {30000, 2, 1, true, 2},
        {30000, 3, 1, false, 3},
        {30000, 4, 2, true, 4},
        {30000, 12, 4, false, 4},
        // Heavy cover: after a win never less, after a loss never more than
        // the last bet, and never past the neighbouring level's bet.
        {30001, 4, 2, true, 3},
        {30001, 4, 2, false, 2},
        {30001, -1, 2, true, 2},
        {30001, -1, 2, false, 1},
        {30001, -1, 4, true, 4},
        {30001, -1, 4, false, 3},
        // 1-15: 1, 3, 6, 9, 12, 15 units from +1 or less to +6 or more.
        {30008, 1, 1, true, 1},
        {30008, 2, 1, true, 3},
        {30008, 4, 9, false, 9},
        {30008, 9, 1, true, 15},
        {30009, 6, 6, true, 9},
        {30009, 6, 6, false, 6},
        {30009, 1, 6, false, 3},
        // Wonging in at +2 bets the 1-4 spread.
        {30003, 2, 1, true, 2},
        {30003, 5, 3, false, 4},
        // Running count: 1 unit at +1 or less up to 6 at +6 or more.
        {30004, 0, 1, true, 1},
        {30004, 3, 1, true, 3},
        {30004, 10, 2, false, 6},
        // One unit more after a win, up to 4; one unit after a loss.
        {30005, 0, 0, true, 1},
        {30005, 0, 1, true, 2},
        {30005, 7, 3, true, 4},
        {30005, -7, 4, true, 4},
        {30005, 0, 3, false, 1},
        // True count plus one unit, 1 at 0 or less, 10 from +9.
        {30007, -4, 1, true, 1},
        {30007, 0, 1, true, 1},
        {30007, 3, 1, false, 4},
        {30007, 15, 10, true, 10},
    };
    for (const Case& c : cases)
        EXPECT_EQ(betAt(betStrategy(c.number), c.count, c.previous, c.won), c.bet)
            << c.number << " at count " << c.count << " after " << c.previous << (c.won ? " won" : " lost");
}

TEST(ShippedBetStrategies, BackCountingAndTies) {
    const BetStrategyRecord& wong = betStrategy(kWongInAtTwo);
    EXPECT_EQ(wong.WongInCondition, 4);   // "TC>="
    EXPECT_EQ(wong.WongOutCondition, 4);  // "TC<="
    EXPECT_EQ(wong.WongValuesSet, 1);
    for (int level = 0; level < 8; ++level) {
        EXPECT_EQ(wong.WongInValues[static_cast<std::size_t>(level)], 2);
        EXPECT_EQ(wong.WongOutValues[static_cast<std::size_t>(level)], 0);
        EXPECT_EQ(wong.ObserveStopValues[static_cast<std::size_t>(level)], -99);
    }
    for (int number = 30000; number <= 30009; ++number) {
        const BetStrategyRecord& r = betStrategy(number);
        if (number != kWongInAtTwo) {
            EXPECT_EQ(r.WongInCondition, 0) << number;
        }
        // A progression repeats the bet after a tie; the others keep the
        // editor's defaults.
        const std::int16_t tieBelow = number == kProgression ? 2 : 1;
        const std::int16_t tieAbove = number == kProgression ? 2 : 0;
        EXPECT_EQ(r.LastHandStatus[6], tieBelow) << number;
        EXPECT_EQ(r.LastHandStatus[7], tieAbove) << number;
    }
}

}  // namespace
