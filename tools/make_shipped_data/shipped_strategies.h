// The playing and betting strategies shipped with the program.
//
// The basic strategies are computed by the exact calculator, never typed
// in: "Complete Basic Strategy" holds a table set for each rule situation a
// run tells apart (one deck or more, the dealer standing on or hitting soft
// 17, doubles after splits, no hole card), "Basic Strategy" (what a new seat
// plays) is the same strategy under its own name, and "Composite Basic
// Strategy" is one table for any rules. Three simple strategies play as
// their names say. The betting strategies are authored as the betting
// editor would store them: a Basic table by count with its cover options,
// converted into the bet tables, some then edited as Advanced strategies.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/records/bet_strategy_record.h"
#include "common/records/play_strategy_record.h"
#include "tools/exact_calc/calculator.h"

namespace zb::shipped {

// Playing strategies ("USP<n>.dat").
inline constexpr int kCompositeBasicStrategy = 0;
inline constexpr int kBasicStrategy = 1;
inline constexpr int kCompleteBasicStrategy = 5;
inline constexpr int kMimicDealerStrategy = 30112;
inline constexpr int kNeverBustStrategy = 30113;
inline constexpr int kAveragePlayerStrategy = 30114;

// Betting strategies ("sambet<n>.zb").
inline constexpr int kOneToFourSpread = 30000;
inline constexpr int kOneToFourHeavyCover = 30001;
inline constexpr int kTwoHands = 30002;
inline constexpr int kWongInAtTwo = 30003;
inline constexpr int kDepthCharging = 30004;
inline constexpr int kProgression = 30005;
inline constexpr int kFlatBet = 30006;
inline constexpr int kTrueCountPlusOne = 30007;
inline constexpr int kOneToFifteenSpread = 30008;
inline constexpr int kOneToFifteenHeavyCover = 30009;

// The deck counts a multiple-deck table set is chosen for.
inline const std::vector<int> kMultipleDecks{2, 4, 6, 8};

// The best tables of one rule set.
struct RuleSetChoice {
    calc::Rules rules;
    calc::Choice choice;
};

// The rule sets the basic strategies are computed from: 1, 2, 4, 6 and 8
// decks, soft 17 stood on or hit, with and without doubles after splits,
// the dealer peeking; and the multiple-deck sets with doubles after splits
// and no hole card (a dealer natural takes every bet).
std::vector<RuleSetChoice> chooseRuleSets();

struct BasicStrategies {
    PlayStrategyRecord complete;   // "Complete Basic Strategy"
    PlayStrategyRecord basic;      // "Basic Strategy": the complete one under its own name
    PlayStrategyRecord composite;  // "Composite Basic Strategy"
};

// The basic strategies from the rule sets' choices.
BasicStrategies basicStrategies(const std::vector<RuleSetChoice>& ruleSets);

// The tables of the three simple strategies.
calc::PlayTables mimicDealerPlays();
calc::PlayTables neverBustPlays();
calc::PlayTables averagePlayerPlays();

struct ShippedPlayStrategy {
    int number;
    PlayStrategyRecord record;
    PlayStrategyExtension extension{};  // written when the record's DoubleExposure is set
};
struct ShippedBetStrategy {
    int number;
    BetStrategyRecord record;
};

// Every shipped playing strategy, computed (this runs the calculator for
// some seconds), or from basic strategies computed before: the basic and
// simple strategies, and the catalogue's count and game strategies
// (catalogue_strategies.h) with the generated indexes kept in
// `generatedFolder` (none when it is empty).
std::vector<ShippedPlayStrategy> shippedPlayStrategies(const std::filesystem::path& generatedFolder = {});
std::vector<ShippedPlayStrategy> shippedPlayStrategies(const BasicStrategies& basic,
                                                       const std::filesystem::path& generatedFolder = {});
// Every shipped betting strategy.
std::vector<ShippedBetStrategy> shippedBetStrategies();

}  // namespace zb::shipped
