// The depth-based betting table of the Quillam batches ("Depth Based
// Betting" window): a bet 0..30 for every deck count, depth band of the shoe
// and true count, shown one deck count at a time as a grid of bands (the
// deepest at the top) by true counts (the spins' range).
//
// A store takes the grid's cells into the table (a cell that is not a number
// becomes 0, the cells are held within 0..30 and rounded halves to even),
// carries each band's first and last shown bets out to -40 and +40 and
// keeps the range; the window then writes "Temp.df". A change of the range
// stores the grid before the grid is built again, so nothing typed is lost.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "common/records/depth_bet_record.h"

namespace zb::strategy::depth_bets {

inline constexpr const char* kWorkingFileName = "Temp.df";
inline constexpr int kHighestBet = 30;
inline constexpr int kDefaultLow = -2;
inline constexpr int kDefaultHigh = 10;
inline constexpr const char* kExplanation =
    "This screen provides the ability to change bets depending on deck depth.";

// Tab captions "1 Deck", "2 Decks", ... "8 Decks".
std::vector<std::string> tabCaptions();
// Labels of the band rows of deck count d, top to bottom: the depth at the
// end of the band, in decks ("1", "¾", "½", "¼" for one deck).
std::vector<std::string> bandLabels(int decks);

class DepthTableEditor {
public:
    // Shows deck count 1 of `table`.
    explicit DepthTableEditor(DepthBetRecord table);

    const DepthBetRecord& table() const { return table_; }
    int decks() const { return decks_; }
    int low() const { return low_; }
    int high() const { return high_; }
    // Column headers: the true counts low..high.
    std::vector<std::string> countHeaders() const;
    // cells()[row][column]: row 0 the deepest band shown, column 0 the count `low`.
    std::vector<std::vector<std::string>>& cells() { return cells_; }
    const std::vector<std::vector<std::string>>& cells() const { return cells_; }

    // Stores the shown grid into the table (the window writes the file after).
    void store();
    // Tab switch: stores the shown deck count, shows `decks`.
    void showDecks(int decks);
    // A spin moved: the other is pushed to keep at least two counts; the grid
    // is stored and built again for the new range.
    void setLow(int value);
    void setHigh(int value);
    // A table loaded from a file replaces all eight deck counts.
    void replaceTable(const DepthBetRecord& table);

private:
    void fill(bool fromStoredRange);

    DepthBetRecord table_;
    int decks_ = 1;
    int low_ = kDefaultLow;
    int high_ = kDefaultHigh;
    std::vector<std::vector<std::string>> cells_;
};

// The working table "Temp.df" of the data folder: a missing file is an empty
// table (the first store writes it); a short or unreadable one throws
// FileError naming it. A read creates nothing.
DepthBetRecord readWorkingTable(const std::filesystem::path& dataFolder);
void writeWorkingTable(const std::filesystem::path& dataFolder, const DepthBetRecord& table);

}  // namespace zb::strategy::depth_bets
