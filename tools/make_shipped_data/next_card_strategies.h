// The next-card strategies: for each of five games, ten strategies, one for
// each value of the next card to be dealt (Ace, 2, ..., 9, Ten, numbered in
// that order from the series' first number), as a next-carding
// multi-strategy lists them and the strategy-table window's chart exporter
// draws them. Each is the exact calculator's best play with that next card
// known (next_card_tables.h) for its game's decks and seat, doubling after
// splits, the dealer peeking unless the game has no hole card; one table
// set for a dealer standing on soft 17 and one for a dealer hitting it (the
// soft-17 switch on, every other rule switch off).
#pragma once

#include <string>
#include <vector>

#include "common/records/play_strategy_record.h"
#include "tools/exact_calc/next_card_tables.h"
#include "tools/make_shipped_data/shipped_strategies.h"

namespace zb::shipped {

struct NextCardSeries {
    int first;              // the strategy for an ace; + 9 for a ten
    const char* title;      // the game, as the charts' first title line names it
    const char* shortName;  // in the strategies' names
    calc::NextCardRules rules;
};

// The five games: the first and the last seat with six decks and one, and
// the last seat of a six-deck game without a hole card, with late surrender
// and early surrender against a ten.
const std::vector<NextCardSeries>& nextCardSeries();

// The name of the series' strategy for `next` (1 = ace .. 10).
std::string nextCardStrategyName(const NextCardSeries& series, int next);

// The ten strategies of every series. `complete`: "Complete Basic
// Strategy", whose plays the first seat keeps for the decisions made
// without the next card.
std::vector<ShippedPlayStrategy> nextCardStrategies(const PlayStrategyRecord& complete);

}  // namespace zb::shipped
