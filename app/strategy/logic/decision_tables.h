// The six decision tables of a playing strategy, and the loader that builds
// them (`codeccload`): the strategy's table set for the rules and deck
// count, the double-after-split and no-hole-card overlays, the symbolic
// cells of running-count strategies, the index-limited plays of the basic
// strategy, and every index kept within the chosen range.
//
// A cell holds a count index (act at or above it), 32000 (never act),
// -32000 (always act) or one of the codes the strategy tables use: a
// running-count index (index - 25000), a reverse index (index - 31500),
// two indexes of the split table ("/" and "|"), a special play (1000 and
// up, -1049), a removed entry of a modification set (-32222).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "common/records/play_strategy_record.h"

namespace zb::strategy {

// The tables by `TableKind`, and the kind of each in a strategy's store.
enum TableKindNumber : int {
    kHardStandKind = 0,
    kHardDoubleKind = 1,
    kSoftDoubleKind = 2,
    kSplitKind = 3,
    kSoftStandKind = 4,
    kSurrenderKind = 5,
    kInsuranceCountsKind = 6,  // the editor's page of counts; no table
};
// The kind in the strategy's store of table `tableKind` (0..5).
int storeKindOf(int tableKind);

inline constexpr int kTableHands = 10;
inline constexpr int kTableColumns = 23;

// Cell codes.
inline constexpr std::int16_t kNever = 32000;
inline constexpr std::int16_t kAlways = -32000;
inline constexpr std::int16_t kRemovedEntry = -32222;
inline constexpr std::int16_t kRunningCountBase = -25000;
inline constexpr std::int16_t kReverseBase = -31500;
inline constexpr std::int16_t kSuitedSplitCode = -1049;

// Index sets (`IndexLimits`).
inline constexpr int kFullIndexes = 0;
inline constexpr int kIllustrious18 = 1;
inline constexpr int kSweet16 = 2;
inline constexpr int kNoIndexes = 4;
inline constexpr int kFab4 = 100;

struct DecisionTables {
    // tables[kind][hand + 10 * column]
    std::array<std::array<std::int16_t, kTableHands * kTableColumns>, 6> tables{};
    int lastColumn = 9;          // `TableLastColumn`: 9, or 22 for a Double Exposure strategy
    bool doubleExposure = false; // `TableDoubleExposure`
    std::array<std::int16_t, 11> countValues{};       // 1..10: ace .. ten-valued card, tenths
    std::array<std::int16_t, 11> blackCountValues{};

    std::int16_t& cell(int kind, int hand, int column);
    std::int16_t cell(int kind, int hand, int column) const;
};

// What the loader is given.
struct LoaderInputs {
    std::filesystem::path dataFolder;
    int strategy = 0;         // `ChosenPlayStrategy`
    int tableDecks = 1;       // `TableDecks`
    int rangeHigh = 99;       // `IndexRangeMax` (0..99)
    int rangeLow = -99;       // `IndexRangeMin` (-99..0)
    bool doubleAfterSplit = false;  // option 0
    bool hitsSoft17 = false;        // option 6
    bool noHoleCard = false;        // option 23
    int indexLimits = kFullIndexes;
    int noHoleCardRule = 0;   // the set-up's loss rule without a hole card
    // With a record given the loader takes it as it is instead of reading
    // the strategy's file (`SkipStrategyRead`).
    const PlayStrategyRecord* record = nullptr;
    const PlayStrategyExtension* extension = nullptr;
    bool recordDoubleExposure = false;  // with a given record: `TableDoubleExposure`
    int recordLastColumn = 9;           // with a given record: `TableLastColumn`
};

struct LoaderResult {
    DecisionTables tables;
    PlayStrategyRecord record;
    PlayStrategyExtension extension;
    std::string strategyName;  // `CurStrategyName`
    int tableDecks = 1;        // more than 8 decks read as 6
    int rangeHigh = 99;        // a Double Exposure strategy uses every index
    int rangeLow = -99;
    std::optional<std::string> error;  // the strategy (or the basic strategy) could not be read
};

// Builds the tables. A strategy file that is missing or damaged is
// reported (nothing is created); so is a missing basic strategy (file 5)
// when the index-limited plays need it.
LoaderResult loadDecisionTables(const LoaderInputs& inputs);

// An index kept within the range (`ClampIndexCell`): a count index below
// it is always played, above it never; a coded cell keeps its kind with its
// own index (or indexes) held within the range; special plays, 32000,
// -32000 and removed entries stay.
std::int16_t clampIndexCell(std::int16_t code, int tableKind, int low, int high);

}  // namespace zb::strategy
