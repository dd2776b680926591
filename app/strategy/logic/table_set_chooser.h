// The table-set chooser: which tables of which table set of a strategy can
// be edited or copied, the copy of a whole set, moving one set into the six
// decision tables and back, and saving the strategy after each change.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "app/strategy/logic/decision_tables.h"
#include "common/records/play_strategy_record.h"

namespace zb::strategy {

// Button states (also the picture shown).
enum ChooserState : int {
    kEdited = 0,       // green
    kCopied = 1,       // yellow
    kInUse = 2,        // red: in use, not yet edited
    kCopyButton = 3,   // blue: the copy button of a set
    kUnused = 4,       // grey
};
inline constexpr int kChooserRows = 7;  // six tables and the copy row
inline constexpr int kCopyRow = 6;

// The table kind (`TableKind`) of a chooser row 0..5.
int tableKindOfChooserRow(int row);

using ChooserStates = std::array<std::int16_t, 56>;  // set v, row r at v + 8 r (as `TableSetModes`)
std::int16_t& chooserState(ChooserStates& states, int set, int row);
std::int16_t chooserState(const ChooserStates& states, int set, int row);

// Whether a button reacts to a click.
bool clickable(std::int16_t state);
// The note of a single strategy shows when every button of sets 1..6 is grey.
bool singleStrategyNote(const ChooserStates& states);
// The deck headings of sets 0..5 ("Single"/"Mult." or "1-2"/"4-8").
std::string deckHeading(int set, int deckSplit);

// The button under a point of the grid (pixels), when it reacts.
std::optional<std::pair<int, int>> chooserButtonAt(const ChooserStates& states, int x, int y);

// Copies a whole set from its source (set 1 for set 3, else set 0); its
// rows 0..5 become "copied".
void copyTableSet(PlayStrategyRecord& record, PlayStrategyExtension& extension, ChooserStates& states, int set);
// The six decision tables from one set of the strategy, and back.
void tablesFromSet(const PlayStrategyRecord& record, const PlayStrategyExtension& extension, int set,
                   bool doubleExposure, DecisionTables& tables);
void tablesIntoSet(const DecisionTables& tables, int set, bool doubleExposure, PlayStrategyRecord& record,
                   PlayStrategyExtension& extension);

// The strategy as saveChooserStrategy writes it: the record with the
// chooser's states and deck split, then the extension. Equal images write
// the same file, so a save whose image is the last one written is skipped.
Bytes chooserImage(const PlayStrategyRecord& record, const PlayStrategyExtension& extension,
                   const ChooserStates& states, int deckSplit);

// Saves the strategy as "USP<n>.dat" with the chooser's states and deck
// split; nothing while saving is off. Returns the message of a failure.
std::optional<std::string> saveChooserStrategy(const std::filesystem::path& dataFolder, int strategyNumber,
                                               PlayStrategyRecord& record, const PlayStrategyExtension& extension,
                                               const ChooserStates& states, int deckSplit, bool noSave);

}  // namespace zb::strategy
