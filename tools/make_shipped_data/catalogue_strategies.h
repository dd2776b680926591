// The included strategies of the catalogue beyond the basic strategies:
// what each is for (its count, the decks and soft-17 rule it is made for,
// how many index plays it keeps) and how its file is made.
//
// Every one starts from basic strategy for its own rules as one table set
// (the rule switches of the strategy off, so that a run plays that set
// whatever its rules), with its count's point values, true-count method and
// starting counts. The index plays and the insurance index are the index
// generator's own results (tools/make_shipped_strategies runs the worker's
// index job for the strategy's rules), kept as text in
// "strategies/USP<n>.txt" beside this source and laid over the starting
// strategy when the data folder is built. A strategy without generated
// results ships as its starting strategy, never insuring.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/records/play_strategy_record.h"
#include "tools/exact_calc/calculator.h"
#include "tools/make_shipped_data/count_systems.h"

namespace zb::shipped {

// How many index plays the strategy keeps: "Lite" ones the insurance index
// and the few plays worth most (stand on 16 and 15 against a ten, on 12
// against a 2 and a 3; double 10 against a ten and 11 against an ace);
// "Basic" variants the insurance index and the first plays a counter learns;
// "Complete", "Full" and "Advanced" ones every table the generator computes.
enum class IndexLevel { None, Lite, Basic, Complete };

struct CatalogueStrategy {
    int number;
    const char* caption;
    std::optional<Count> count;  // none: a strategy without a count
    int decks;
    bool hitsSoft17;
    IndexLevel level;
    const char* description;
};

// The catalogue entries this module makes, in catalogue order.
const std::vector<CatalogueStrategy>& catalogueStrategies();
const CatalogueStrategy* findCatalogueStrategy(int number);

// The rules a strategy is made for: its decks and soft-17 rule, doubling
// after splits, the dealer peeking, no surrender.
calc::Rules rulesFor(const CatalogueStrategy& s);

// Whether the strategy is one of the Spanish 21 strategies: basic strategy of
// a six-deck shoe without the tens (the face cards stay), worked out by the
// exact calculator with late surrender.
bool spanishShoe(const CatalogueStrategy& s);

// The starting strategy: basic strategy for the strategy's rules, read from
// `complete` ("Complete Basic Strategy"), or for a Spanish 21 strategy
// computed for its shoe, as one table set, with the count.
PlayStrategyRecord startingStrategy(const CatalogueStrategy& s, const PlayStrategyRecord& complete);

// The results of one generation, as the text file keeps them.
struct GeneratedIndexes {
    struct Cell {
        int plane, kind, row, column;
        std::int16_t value;
    };
    std::vector<Cell> cells;
    std::vector<std::pair<int, std::int16_t>> insurance;  // decks, tenths of a count
    std::vector<std::string> notes;                       // the "#" lines
};

// Reads "USP<n>.txt" from `folder`; nothing when there is no such file.
// Throws std::runtime_error naming the file and line for a damaged line.
std::optional<GeneratedIndexes> readGeneratedIndexes(const std::filesystem::path& folder, int number);
// The text of a file of results.
std::string generatedIndexesText(const GeneratedIndexes& g);
// The name of the results file of strategy `number`.
std::string generatedIndexesFileName(int number);

// Lays results over a starting strategy: each cell written where it was
// computed; the insurance index by the decks it was computed for (for a
// balanced count, for every deck count), and insurance by the decks table.
void applyGenerated(PlayStrategyRecord& record, const GeneratedIndexes& g, bool balancedCount);

// The strategy's file as shipped: the starting strategy with the results in
// `sourceFolder`, when there are any.
PlayStrategyRecord shippedCatalogueStrategy(const CatalogueStrategy& s, const PlayStrategyRecord& complete,
                                            const std::filesystem::path& sourceFolder);

}  // namespace zb::shipped
