// The table-set chooser; see table_set_chooser.h.
#include "app/strategy/logic/table_set_chooser.h"

#include <stdexcept>

namespace zb::strategy {

// Keeps the states of the chooser's buttons, finds the button under a point, and moves whole table
// sets between a strategy record and the decision tables. A set is loaded with tablesFromSet and
// written back with tablesIntoSet, or filled from another set by copyTableSet. Columns 0 to 9 live
// in the record and 10 to 22 in the extension, whose cells are moved only for double exposure. The
// button states stay in an array of their own until saveChooserStrategy puts them into the record
// and writes both parts.
int tableKindOfChooserRow(int row) {
    static constexpr int kKinds[6] = {kHardStandKind, kSoftStandKind, kHardDoubleKind,
                                      kSoftDoubleKind, kSplitKind,    kSurrenderKind};
    // The copy row, 6, is refused as well, since it has no table behind it.
    if (row < 0 || row > 5) throw std::out_of_range("chooser row " + std::to_string(row));
    return kKinds[row];
}

std::int16_t& chooserState(ChooserStates& states, int set, int row) {
    if (set < 0 || set > 7 || row < 0 || row >= kChooserRows)
        throw std::out_of_range("chooser button (" + std::to_string(set) + ", " + std::to_string(row) + ")");
    // Eight sets to a row: set 3 of row 2 is entry 19, and set 7 of row 6 is entry 55, the last of
    // the 56.
    return states[static_cast<std::size_t>(set + 8 * row)];
}
std::int16_t chooserState(const ChooserStates& states, int set, int row) {
    // The cast only reuses the range check and index of the other overload; the value comes back
    // as a copy and nothing is written.
    return chooserState(const_cast<ChooserStates&>(states), set, row);
}

// Relies on the order of ChooserState: 0 to 3 react, and kUnused, 4, does not.
bool clickable(std::int16_t state) { return state >= kEdited && state <= kCopyButton; }

bool singleStrategyNote(const ChooserStates& states) {
    for (int set = 1; set <= 6; ++set)
        for (int row = 0; row < kChooserRows; ++row)
            if (chooserState(states, set, row) != kUnused) return false;
    return true;
}

std::string deckHeading(int set, int deckSplit) {
    const bool single = set % 2 == 0;
    if (deckSplit == 0) return single ? "Single" : "Mult.";
    return single ? "1-2" : "4-8";
}

std::optional<std::pair<int, int>> chooserButtonAt(const ChooserStates& states, int x, int y) {
    // The comparisons are strict, so a button covers 24 pixels each way: set 2 takes x 131 to 154
    // and row 1 takes y 31 to 54. A point in a gap finds nothing.
    for (int set = 0; set <= 5; ++set)
        for (int row = 0; row < kChooserRows; ++row)
            if (clickable(chooserState(states, set, row)) && x > 62 * set + 6 && x < 62 * set + 31 && y > 30 * row &&
                y < 30 * row + 25)
                return std::make_pair(set, row);
    // Set 6 stands off the 62-pixel pitch, which would start it at x 379, so its column from 411
    // to 434 is tested apart.
    for (int row = 0; row < kChooserRows; ++row)
        if (clickable(chooserState(states, 6, row)) && x > 410 && x < 435 && y > 30 * row && y < 30 * row + 25)
            return std::make_pair(6, row);
    return std::nullopt;
}

void copyTableSet(PlayStrategyRecord& record, PlayStrategyExtension& extension, ChooserStates& states, int set) {
    // The state of the copy button itself, in row 6, is left as it was.
    for (int row = 0; row <= 5; ++row) chooserState(states, set, row) = kCopied;
    const int source = set == 3 ? 1 : 0;
    for (int kind = 0; kind <= 5; ++kind)
        for (int h = 0; h < 10; ++h) {
            // Source and target share the record's kind numbering, so storeKindOf is not needed
            // here.
            for (int c = 0; c <= 9; ++c) record.indexCell(set, kind, h, c) = record.indexCell(source, kind, h, c);
            if (record.DoubleExposure != 0)
                for (int c = 10; c <= 22; ++c)
                    extension.extensionCell(set, kind, h, c) = extension.extensionCell(source, kind, h, c);
        }
}

void tablesFromSet(const PlayStrategyRecord& record, const PlayStrategyExtension& extension, int set,
                   bool doubleExposure, DecisionTables& tables) {
    for (int kind = 0; kind < 6; ++kind)
        for (int h = 0; h < 10; ++h) {
            // tablesIntoSet must apply the same storeKindOf mapping, or a table would come back
            // under another kind.
            for (int c = 0; c <= 9; ++c) tables.cell(kind, h, c) = record.indexCell(set, storeKindOf(kind), h, c);
            if (doubleExposure)
                for (int c = 10; c <= 22; ++c)
                    tables.cell(kind, h, c) = extension.extensionCell(set, storeKindOf(kind), h, c);
        }
    tables.doubleExposure = doubleExposure;
    // Without double exposure the cells from column 10 on keep what they held before, so
    // lastColumn marks where valid cells end.
    tables.lastColumn = doubleExposure ? 22 : 9;
}

void tablesIntoSet(const DecisionTables& tables, int set, bool doubleExposure, PlayStrategyRecord& record,
                   PlayStrategyExtension& extension) {
    for (int kind = 0; kind < 6; ++kind)
        for (int h = 0; h < 10; ++h) {
            for (int c = 0; c <= 9; ++c) record.indexCell(set, storeKindOf(kind), h, c) = tables.cell(kind, h, c);
            if (doubleExposure)
                for (int c = 10; c <= 22; ++c)
                    extension.extensionCell(set, storeKindOf(kind), h, c) = tables.cell(kind, h, c);
        }
}

Bytes chooserImage(const PlayStrategyRecord& record, const PlayStrategyExtension& extension,
                   const ChooserStates& states, int deckSplit) {
    // A copy keeps the caller's record unchanged, unlike saveChooserStrategy. Both must set the
    // same fields, or comparing images would miss a change.
    PlayStrategyRecord written = record;
    for (int set = 0; set <= 6; ++set)
        for (int row = 0; row < kChooserRows; ++row)
            written.tableSetMode(set, row) = chooserState(states, set, row);
    written.SingleColumnsDecks = static_cast<std::int16_t>(deckSplit);
    Bytes image = written.toBytes();
    const Bytes second = extension.toBytes();
    image.insert(image.end(), second.begin(), second.end());
    return image;
}

std::optional<std::string> saveChooserStrategy(const std::filesystem::path& dataFolder, int strategyNumber,
                                               PlayStrategyRecord& record, const PlayStrategyExtension& extension,
                                               const ChooserStates& states, int deckSplit, bool noSave) {
    // Gives the same empty result as a successful save, and leaves the record untouched.
    if (noSave) return std::nullopt;
    // Set 7 is not carried over; the record keeps its own modes for it.
    for (int set = 0; set <= 6; ++set)
        for (int row = 0; row < kChooserRows; ++row)
            record.tableSetMode(set, row) = chooserState(states, set, row);
    record.SingleColumnsDecks = static_cast<std::int16_t>(deckSplit);
    try {
        SavePlayerRecord(dataFolder, playerFileNumberOf(strategyNumber), record, extension);
    } catch (const std::exception& e) {
        // The record already holds the new states and deck split here, and a failed write does not
        // undo them.
        return std::string("The strategy could not be saved: ") + e.what() + ". Its tables stay as edited.";
    }
    return std::nullopt;
}

}  // namespace zb::strategy
