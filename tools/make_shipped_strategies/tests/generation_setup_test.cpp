// The set-ups the generator hands the index workers: the strategy's rules,
// and exactly the cells of its level (the worker computes what the stage
// marks, so a mark lost here is an index silently never generated).
#include "tools/make_shipped_strategies/generation.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

#include "common/index_stage/stage_tables.h"

using namespace zb;
using namespace zb::shipped;
namespace is = zb::indexstage;

namespace {

// (table, row label, column label) of every marked cell.
std::set<std::tuple<int, std::string, std::string>> markedLabels(const SimSetupRecord& r) {
    std::set<std::tuple<int, std::string, std::string>> out;
    const auto tables = is::stageTables(r, false);
    for (const is::MarkedCell& c : is::markedCells(r, false)) {
        if (c.kind == is::kInsurance) {
            out.insert({c.kind, "insurance", std::to_string(c.column)});
            continue;
        }
        for (const is::StageTable& t : tables)
            if (t.kind == c.kind)
                out.insert({c.kind, t.rows[static_cast<std::size_t>(c.row - 1)].label, is::columnLabel(r, c.column)});
    }
    return out;
}

TEST(GenerationSetup, ABasicStrategyMarksInsuranceAndTheFirstPlays) {
    const SetupPair p = generationSetup(*findCatalogueStrategy(35), 0);
    const std::set<std::tuple<int, std::string, std::string>> expected = {
        {is::kHardStand, "16", "X"}, {is::kHardStand, "15", "X"}, {is::kHardStand, "16", "9"},
        {is::kHardStand, "12", "2"}, {is::kHardStand, "12", "3"}, {is::kHardStand, "12", "4"},
        {is::kHardStand, "12", "5"}, {is::kHardStand, "12", "6"}, {is::kHardStand, "13", "2"},
        {is::kHardStand, "13", "3"}, {is::kHardDouble, "10", "X"}, {is::kHardDouble, "10", "A"},
        {is::kHardDouble, "11", "A"}, {is::kHardDouble, "9", "2"},  {is::kHardDouble, "9", "7"},
        {is::kSplit, "X,X", "5"},    {is::kSplit, "X,X", "6"},      {is::kInsurance, "insurance", "6"},
    };
    EXPECT_EQ(markedLabels(p.sim), expected);
}

// "Hi-Lo Lite": insurance and the few plays worth most, fewer than the
// basic strategy of the same count marks, and every one of them among those.
TEST(GenerationSetup, ALiteStrategyMarksInsuranceAndTheFewPlaysWorthMost) {
    const SetupPair lite = generationSetup(*findCatalogueStrategy(82), 0);
    const std::set<std::tuple<int, std::string, std::string>> expected = {
        {is::kHardStand, "16", "X"},        {is::kHardStand, "15", "X"},  {is::kHardStand, "12", "2"},
        {is::kHardStand, "12", "3"},        {is::kHardDouble, "10", "X"}, {is::kHardDouble, "11", "A"},
        {is::kInsurance, "insurance", "6"},
    };
    const auto marked = markedLabels(lite.sim);
    EXPECT_EQ(marked, expected);
    const auto basic = markedLabels(generationSetup(*findCatalogueStrategy(35), 0).sim);
    for (const auto& m : marked)
        EXPECT_TRUE(basic.count(m));
    EXPECT_LT(marked.size(), basic.size());
}

TEST(GenerationSetup, TheRulesAndTablesFollowTheStrategy) {
    struct Case {
        int number;
        int decks;
        bool complete;
    };
    for (const Case c : {Case{31, 1, true}, Case{76, 6, true}, Case{77, 8, true}, Case{2, 6, false}}) {
        const CatalogueStrategy& s = *findCatalogueStrategy(c.number);
        SCOPED_TRACE(s.caption);
        const SetupPair p = generationSetup(s, 1);
        EXPECT_EQ(p.sim.SimulatorType, 3);
        EXPECT_EQ(p.sim.DecksChar, c.decks);
        EXPECT_EQ(p.sim.H17Char, 0);
        EXPECT_EQ(p.sim.DasChar, 1);
        EXPECT_EQ(p.sim.IndexSpeed, 1);
        EXPECT_EQ(p.seat.SeatPlayNumber[0], c.number);
        const auto marked = markedLabels(p.sim);
        std::set<int> kinds;
        for (const auto& m : marked) kinds.insert(std::get<0>(m));
        const std::set<int> complete = {is::kHardDouble, is::kSoftDouble, is::kSplit, is::kSoftStand, is::kHardStand,
                                        is::kInsurance};
        const std::set<int> basic = {is::kHardDouble, is::kSplit, is::kHardStand, is::kInsurance};
        EXPECT_EQ(kinds, c.complete ? complete : basic);
        EXPECT_TRUE(marked.count({is::kHardStand, "16", "X"}));
        EXPECT_TRUE(marked.count({is::kInsurance, "insurance", std::to_string(c.decks)}));
    }
}

// A run of one table alone marks every cell of that table the level marks
// (surrender: a complete strategy's every cell, none of a basic one's), and
// nothing else, no insurance either.
TEST(GenerationSetup, ARunOfOneTableMarksThatTableAlone) {
    for (const int number : {31, 76, 35}) {
        const CatalogueStrategy& s = *findCatalogueStrategy(number);
        SCOPED_TRACE(s.caption);
        std::set<std::tuple<int, std::string, std::string>> splitting;
        for (const auto& m : markedLabels(generationSetup(s, 0).sim))
            if (std::get<0>(m) == is::kSplit) splitting.insert(m);
        EXPECT_FALSE(splitting.empty());
        EXPECT_EQ(markedLabels(oneTableSetup(s, 0, OneTable::Splitting).sim), splitting);

        const auto surrender = markedLabels(oneTableSetup(s, 0, OneTable::Surrender).sim);
        if (s.level != IndexLevel::Complete) {
            EXPECT_TRUE(surrender.empty());
            continue;
        }
        // Hard 12 to 17 against 7 to ace, and the pairs of eights and sevens.
        EXPECT_EQ(surrender.size(), 6u * 5u + 2u * 5u);
        for (const auto& m : surrender) EXPECT_EQ(std::get<0>(m), is::kSurrender);
        EXPECT_TRUE(surrender.count({is::kSurrender, "16", "X"}));
        EXPECT_TRUE(surrender.count({is::kSurrender, "8,8", "A"}));
    }
}

// The cells of the table run alone replace the earlier ones, and everything
// else of the earlier results stays: other tables' cells, insurance, notes.
TEST(GenerationResults, NewCellsOfOneTableReplaceTheEarlierOnes) {
    constexpr int kSplitting = 0, kHardStandTable = 1;
    GeneratedIndexes earlier;
    earlier.notes = {"# first run"};
    earlier.cells = {{0, kSplitting, 6, 8, -32000},  // 5,5 v 10 as the faulty search gave it
                     {2, kSplitting, 6, 8, -32000},
                     {0, kHardStandTable, 1, 8, 0},
                     {0, kSplitting, 1, 4, 5}};
    earlier.insurance = {{6, 30}};
    PlayStrategyRecord played;
    played.indexCell(0, kSplitting, 6, 8) = 32000;
    played.indexCell(0, kSplitting, 1, 4) = 32000;
    PlayStrategyRecord strategy = played;
    strategy.indexCell(0, kSplitting, 1, 4) = 4;   // a new index
    strategy.indexCell(2, kSplitting, 3, 8) = -31491;
    strategy.indexCell(0, kHardStandTable, 2, 8) = 7;  // not the splitting run's to give

    const GeneratedIndexes g = withTableCells(earlier, played, strategy, kSplitting, "# splitting again");
    std::set<std::tuple<int, int, int, int, int>> cells;
    for (const auto& c : g.cells) cells.insert({c.plane, c.kind, c.row, c.column, c.value});
    const std::set<std::tuple<int, int, int, int, int>> expected = {
        {0, kHardStandTable, 1, 8, 0}, {0, kSplitting, 1, 4, 4}, {2, kSplitting, 3, 8, -31491}};
    EXPECT_EQ(cells, expected);
    EXPECT_EQ(g.insurance, earlier.insurance);
    EXPECT_EQ(g.notes, (std::vector<std::string>{"# first run", "# splitting again"}));
}

}  // namespace
