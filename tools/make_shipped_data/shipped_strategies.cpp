// The playing and betting strategies shipped with the program; see shipped_strategies.h.
#include "tools/make_shipped_data/shipped_strategies.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/strategy/logic/bet_table_generation.h"
#include "tools/make_shipped_data/catalogue_strategies.h"
#include "tools/make_shipped_data/known_dealer_strategies.h"
#include "tools/make_shipped_data/next_card_strategies.h"
#include "tools/exact_calc/strategy_cells.h"

namespace zb::shipped {

using calc::Choice;
using calc::PlayTables;
using calc::Rules;
using calc::TableSet;

namespace {

constexpr std::int16_t kOn = -1;
constexpr std::int16_t kNeverInsure = 9999;
constexpr std::int16_t kFullDecksRemaining = 1;  // true count per deck (no count is kept)

// Two split plays in one cell of a double-after-split set: `hits` when the
// dealer hits soft 17, `stands` when he stands. An index of -50 always
// splits; 20 (for the dealer who hits) and 49 never do at a count of 0.
std::int16_t splitBySoft17(bool hits, bool stands) {
    const int a = hits ? -50 : 20;
    const int b = stands ? -50 : 49;
    return static_cast<std::int16_t>(-20000 + 100 * (a + 50) + (b + 50));
}

TableSet unchangedSet() {
    TableSet s;
    for (auto& kind : s.cell)
        for (auto& row : kind)
            row.fill(calc::kNoChange);
    return s;
}

// A modification set over two base sets, one for each soft-17 rule: a cell
// holds the changed play where either rule's play changes and both changed
// plays agree. Where they differ, a split cell holds both plays; any other
// cell is left to the base sets, which then keep the play both rules had.
TableSet overlayOf(const PlayTables& standsBase, const PlayTables& standsChanged, const PlayTables& hitsBase,
                   const PlayTables& hitsChanged, bool withSurrender) {
    const TableSet sb = calc::cellsOf(standsBase), sc = calc::cellsOf(standsChanged);
    const TableSet hb = calc::cellsOf(hitsBase), hc = calc::cellsOf(hitsChanged);
    TableSet out = unchangedSet();
    for (int kind = 0; kind < calc::kCellKinds; ++kind) {
        if (kind == calc::kSurrenderCells && !withSurrender) continue;
        for (int row = 0; row < 10; ++row)
            for (int c = 0; c < 10; ++c) {
                const std::int16_t s0 = sb.at(kind, row, c), s1 = sc.at(kind, row, c);
                const std::int16_t h0 = hb.at(kind, row, c), h1 = hc.at(kind, row, c);
                if (s0 == s1 && h0 == h1) continue;
                if (s1 == h1)
                    out.at(kind, row, c) = s1;
                else if (kind == calc::kSplitCells)
                    out.at(kind, row, c) = splitBySoft17(h1 == calc::kAlways, s1 == calc::kAlways);
            }
    }
    return out;
}

PlayStrategyRecord strategyRecord(const std::string& name) {
    PlayStrategyRecord r;
    r.StrategyName = name;
    r.InsuranceRule = kNeverInsure;
    r.TrueCountDivisor = kFullDecksRemaining;
    fillStartingCounts(r);
    return r;
}

// A strategy of one table set for any rules: every base set holds it, the
// modification sets change nothing.
PlayStrategyRecord oneTableStrategy(const std::string& name, const PlayTables& plays) {
    PlayStrategyRecord r = strategyRecord(name);
    const TableSet cells = calc::cellsOf(plays);
    for (int plane = calc::kPlaneSingleDeck; plane <= calc::kPlaneMultiDeckH17; ++plane)
        calc::writePlane(r, plane, cells);
    for (int plane = calc::kPlaneSingleDeckDas; plane <= calc::kPlaneNoHoleCard; ++plane)
        calc::writePlane(r, plane, unchangedSet());
    return r;
}

const Choice& choiceFor(const std::vector<RuleSetChoice>& sets, int decks, bool h17, bool das, bool peek) {
    for (const RuleSetChoice& s : sets)
        if (s.rules.decks == decks && s.rules.hitsSoft17 == h17 && s.rules.doubleAfterSplit == das &&
            s.rules.peek == peek)
            return s.choice;
    throw std::logic_error("no rule set of " + std::to_string(decks) + " decks was chosen");
}

PlayTables sharedOver(const std::vector<RuleSetChoice>& sets, const std::vector<int>& decks, bool h17,
                      bool das, bool peek) {
    std::vector<const Choice*> group;
    for (int d : decks)
        group.push_back(&choiceFor(sets, d, h17, das, peek));
    return calc::sharedPlays(group);
}

// Tables that stand from `hard` and from soft `soft` against every up card.
PlayTables standingFrom(int hard, int soft) {
    PlayTables t;
    for (int up = 1; up <= 10; ++up) {
        for (int total = hard; total <= 21; ++total)
            t[up].hardStand[static_cast<std::size_t>(total)] = true;
        for (int total = soft; total <= 21; ++total)
            t[up].softStand[static_cast<std::size_t>(total)] = true;
    }
    return t;
}

// ---- Betting strategies ----

struct Level {
    int units;
    int hands;
};

// A Basic strategy with one level per count from `start`, as the editor
// stores it: the Last Hand defaults, the tables generated and completed.
// `start` = `end` = -1 is the editor's strategy without a count.
BetStrategyRecord basicBetStrategy(const std::string& name, int start, const std::vector<Level>& levels,
                                   bool heavyCover, bool runningCount) {
    BetStrategyRecord r;
    r.BetName = name;
    r.CountRangeStart = -1;  // the editor's column shift
    r.CountRangeBase = static_cast<std::int16_t>(start + 1);
    r.CountRangeEnd = static_cast<std::int16_t>(start + static_cast<int>(levels.size()) - 1);
    r.BasicStrategy = kOn;
    r.ByRunningCount = runningCount ? kOn : 0;
    if (heavyCover)
        r.NoIncreaseAfterLoss = r.NoDecreaseAfterWin = r.NoLargeIncreases = r.NoLargeDecreases = kOn;
    r.ShuffleBet = 1;
    r.ShuffleHands = 1;
    r.TablesWidened = kOn;  // a record of the current format
    r.LastHandStatus = strategy::lastHandDefaults(false);
    applyBetEditorDefaults(r);
    fillDepthColumns(r, true);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        r.StandardBets[i] = static_cast<std::int16_t>(levels[i].units);
        r.StandardHands[i] = static_cast<std::int16_t>(levels[i].hands);
    }
    auto rows = strategy::basicTableRows(r);
    strategy::DoConv(r, rows, strategy::coverOptionsOf(r), r.ShuffleHands);
    strategy::completeBetTables(r);
    return r;
}

// The editor's Advanced tool: the strategy's tables are kept and edited
// from now on.
void makeAdvanced(BetStrategyRecord& r) {
    r.BasicStrategy = 0;
    r.SeatsRequired = static_cast<std::int16_t>(strategy::maxHandsOf(r));
}

std::vector<Level> oneHandEach(const std::vector<int>& units) {
    std::vector<Level> levels;
    for (int u : units)
        levels.push_back({u, 1});
    return levels;
}

// Units by true count: +1 or less, +2, +3, +4 or more.
const std::vector<int> kOneToFour{1, 2, 3, 4};
// Units by true count: +1 or less, +2, ... +6 or more.
const std::vector<int> kOneToFifteen{1, 3, 6, 9, 12, 15};

}  // namespace

std::vector<RuleSetChoice> chooseRuleSets() {
    std::vector<RuleSetChoice> sets;
    // One calculator per shoe and soft-17 rule, so that the player's rules
    // share the dealer's outcomes.
    for (int decks : {1, 2, 4, 6, 8})
        for (bool h17 : {false, true}) {
            Rules r;
            r.decks = decks;
            r.hitsSoft17 = h17;
            calc::Calculator calculator(r);
            auto add = [&](bool das, bool peek) {
                r.doubleAfterSplit = das;
                r.peek = peek;
                r.noHoleLoss = calc::NaturalLoss::AllBets;
                calculator.changePlayerRules(r);
                sets.push_back({r, calculator.choose()});
            };
            add(false, true);
            add(true, true);
            if (std::find(kMultipleDecks.begin(), kMultipleDecks.end(), decks) != kMultipleDecks.end())
                add(true, false);
        }
    return sets;
}

BasicStrategies basicStrategies(const std::vector<RuleSetChoice>& sets) {
    const std::vector<int> single{1};
    // Base sets: one deck and more, soft 17 stood on or hit, no doubles
    // after splits.
    const PlayTables singleS17 = sharedOver(sets, single, false, false, true);
    const PlayTables singleH17 = sharedOver(sets, single, true, false, true);
    const PlayTables multiS17 = sharedOver(sets, kMultipleDecks, false, false, true);
    const PlayTables multiH17 = sharedOver(sets, kMultipleDecks, true, false, true);

    BasicStrategies out;
    PlayStrategyRecord& r = out.complete;
    r = strategyRecord("Complete Basic Strategy");
    calc::writePlane(r, calc::kPlaneSingleDeck, calc::cellsOf(singleS17));
    calc::writePlane(r, calc::kPlaneSingleDeckH17, calc::cellsOf(singleH17));
    calc::writePlane(r, calc::kPlaneMultiDeck, calc::cellsOf(multiS17));
    calc::writePlane(r, calc::kPlaneMultiDeckH17, calc::cellsOf(multiH17));
    // Doubles after splits, over each deck group's base sets.
    calc::writePlane(r, calc::kPlaneSingleDeckDas,
                     overlayOf(singleS17, sharedOver(sets, single, false, true, true), singleH17,
                               sharedOver(sets, single, true, true, true), true));
    const PlayTables multiS17Das = sharedOver(sets, kMultipleDecks, false, true, true);
    const PlayTables multiH17Das = sharedOver(sets, kMultipleDecks, true, true, true);
    calc::writePlane(r, calc::kPlaneMultiDeckDas,
                     overlayOf(multiS17, multiS17Das, multiH17, multiH17Das, true));
    // No hole card, over the multiple-deck plays with doubles after splits;
    // surrender is played as where the dealer peeks (a natural refuses it).
    calc::writePlane(r, calc::kPlaneNoHoleCard,
                     overlayOf(multiS17Das, sharedOver(sets, kMultipleDecks, false, true, false), multiH17Das,
                               sharedOver(sets, kMultipleDecks, true, true, false), false));
    r.AffectingOptions = {kOn, kOn, kOn, kOn, 0};
    r.SingleColumnsDecks = 0;  // the single-deck sets are for one deck

    out.basic = r;
    out.basic.StrategyName = "Basic Strategy";

    std::vector<const Choice*> every;
    for (const RuleSetChoice& s : sets)
        if (s.rules.peek) every.push_back(&s.choice);
    out.composite = oneTableStrategy("Composite Basic Strategy", calc::sharedPlays(every));
    return out;
}

PlayTables mimicDealerPlays() {
    // Hit to 17 as a dealer who stands on soft 17 does; never double, split
    // or surrender.
    return standingFrom(17, 17);
}

PlayTables neverBustPlays() {
    // Never hit a hand a card can bust: stand on hard 12 and more; soft
    // hands cannot bust and hit to soft 18.
    return standingFrom(12, 18);
}

PlayTables averagePlayerPlays() {
    // The hard hit/stand of basic strategy in its simplest form, soft hands
    // stood on from soft 18, doubles only on 10 and 11, splits only of aces
    // and 8s.
    PlayTables t = standingFrom(17, 18);
    for (int up = 2; up <= 6; ++up)
        for (int total = 12; total <= 16; ++total)
            t[up].hardStand[static_cast<std::size_t>(total)] = true;
    for (int up = 1; up <= 10; ++up) {
        t[up].hardDouble[10] = up >= 2 && up <= 9;
        t[up].hardDouble[11] = up != calc::kAce;
        t[up].split[calc::kAce] = true;
        t[up].split[8] = true;
    }
    return t;
}

std::vector<ShippedPlayStrategy> shippedPlayStrategies(const std::filesystem::path& generatedFolder) {
    return shippedPlayStrategies(basicStrategies(chooseRuleSets()), generatedFolder);
}

std::vector<ShippedPlayStrategy> shippedPlayStrategies(const BasicStrategies& basic,
                                                       const std::filesystem::path& generatedFolder) {
    std::vector<ShippedPlayStrategy> out = {
        {kCompositeBasicStrategy, basic.composite},
        {kBasicStrategy, basic.basic},
        {kCompleteBasicStrategy, basic.complete},
        {kMimicDealerStrategy, oneTableStrategy("Mimic Dealer Strategy", mimicDealerPlays())},
        {kNeverBustStrategy, oneTableStrategy("Never Bust Strategy", neverBustPlays())},
        {kAveragePlayerStrategy, oneTableStrategy("Average Player Strategy", averagePlayerPlays())},
    };
    for (const CatalogueStrategy& s : catalogueStrategies()) {
        if (const auto rules = knownDealerRulesFor(s))
            out.push_back(knownDealerStrategy(s, *rules, basic.complete));
        else
            out.push_back({s.number, shippedCatalogueStrategy(s, basic.complete, generatedFolder)});
    }
    for (ShippedPlayStrategy& s : nextCardStrategies(basic.complete))
        out.push_back(std::move(s));
    return out;
}

std::vector<ShippedBetStrategy> shippedBetStrategies() {
    std::vector<ShippedBetStrategy> out;
    out.push_back(
        {kOneToFourSpread, basicBetStrategy("1-4 Spread", 1, oneHandEach(kOneToFour), false, false)});
    out.push_back({kOneToFourHeavyCover,
                   basicBetStrategy("1-4 Spread Heavy Cover", 1, oneHandEach(kOneToFour), true, false)});
    out.push_back({kTwoHands, basicBetStrategy("Two Hands", -1, {{1, 2}}, false, false)});

    BetStrategyRecord wong = basicBetStrategy("Wong in at +2", 1, oneHandEach(kOneToFour), false, false);
    constexpr std::int16_t kTrueCountAtLeast = 4, kTrueCountAtMost = 4;
    wong.WongInCondition = kTrueCountAtLeast;
    wong.WongInValue = 2;
    wong.WongOutCondition = kTrueCountAtMost;
    wong.WongOutValue = 0;
    wong.WongInValues.fill(wong.WongInValue);
    wong.WongOutValues.fill(wong.WongOutValue);
    out.push_back({kWongInAtTwo, wong});

    BetStrategyRecord depth =
        basicBetStrategy("Depth Charging", 1, oneHandEach({1, 2, 3, 4, 5, 6}), false, true);
    makeAdvanced(depth);
    out.push_back({kDepthCharging, depth});

    // One unit more after each win up to 4, back to one after a loss; a tie
    // repeats the bet.
    BetStrategyRecord progression = basicBetStrategy("Progression", -1, {{1, 1}}, false, false);
    makeAdvanced(progression);
    progression.LastHandStatus = strategy::lastHandDefaults(true);
    for (int previous = 0; previous <= 200; ++previous)
        for (int c = 0; c < BetStrategyRecord::kCountRows; ++c) {
            progression.advancedTable(c, previous) =
                static_cast<std::int16_t>(std::clamp(previous + 1, 1, 4));
            progression.advancedTable2(c, previous) = 1;
        }
    out.push_back({kProgression, progression});

    out.push_back({kFlatBet, basicBetStrategy("Flat Bet", -1, {{1, 1}}, false, false)});

    BetStrategyRecord plusOne =
        basicBetStrategy("True Count +1", 0, oneHandEach({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}), false, false);
    makeAdvanced(plusOne);
    out.push_back({kTrueCountPlusOne, plusOne});

    out.push_back(
        {kOneToFifteenSpread, basicBetStrategy("1-15 Spread", 1, oneHandEach(kOneToFifteen), false, false)});
    out.push_back({kOneToFifteenHeavyCover,
                   basicBetStrategy("1-15 Spread Heavy Cover", 1, oneHandEach(kOneToFifteen), true, false)});
    return out;
}

}  // namespace zb::shipped
