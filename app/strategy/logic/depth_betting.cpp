// The depth-based betting table of the Quillam batches ("Depth Based Betting" window); see depth_betting.h.
#include "app/strategy/logic/depth_betting.h"

#include <algorithm>

#include "app/strategy/logic/numeric_text.h"
#include "common/records/file_io.h"

namespace zb::strategy::depth_bets {

namespace {

// Keeps one deck count of the bet table on screen as editable text, with table_ as the lasting
// copy. fill turns table bets into cells_, and store parses the cells back. Both depend on decks_,
// low_ and high_ to know which bet a cell stands for, so the grid has to be stored before any of
// these change and filled again afterwards. The working file is read and written by separate
// functions that the editor never calls.
constexpr const char* kThreeQuarters = "\u00BE";
constexpr const char* kHalf = "\u00BD";
constexpr int kLowestCount = DepthBetRecord::kLowestCount;
constexpr int kHighestCount = DepthBetRecord::kHighestCount;

// Bands shown for deck count d: quarter decks for one and two decks.
int bandsOf(int decks) {
    // Must agree with the number of labels bandLabels returns, or rows and captions drift apart: 4
    // for one deck, 8 for two, and one per deck from three up.
    return decks == 1 ? 4 : decks == 2 ? 8 : decks;
}

}  // namespace

std::vector<std::string> tabCaptions() {
    std::vector<std::string> captions = {"1 Deck"};
    for (int d = 2; d <= DepthBetRecord::kDecks; ++d)
        captions.push_back(std::to_string(d) + " Decks");
    return captions;
}

std::vector<std::string> bandLabels(int decks) {
    static const char* const kQuarter = "\u00BC";
    if (decks == 1) return {"1", kThreeQuarters, kHalf, kQuarter};
    if (decks == 2)
        return {"2",
                std::string("1") + kThreeQuarters,
                std::string("1") + kHalf,
                std::string("1") + kQuarter,
                "1",
                kThreeQuarters,
                kHalf,
                kQuarter};
    std::vector<std::string> labels;
    for (int d = decks; d >= 1; --d)
        labels.push_back(std::to_string(d));
    return labels;
}

DepthTableEditor::DepthTableEditor(DepthBetRecord table) : table_(std::move(table)) {
    fill(true);
}

std::vector<std::string> DepthTableEditor::countHeaders() const {
    std::vector<std::string> headers;
    for (int count = low_; count <= high_; ++count)
        headers.push_back(std::to_string(count));
    return headers;
}

void DepthTableEditor::fill(bool fromStoredRange) {
    const auto d = static_cast<std::size_t>(decks_ - 1);
    // A range of 0 to 0 is taken as never set, and the defaults are written into the table itself,
    // so table() shows them even before a store.
    if (table_.RangeFrom[d] == 0 && table_.RangeTo[d] == 0) {
        table_.RangeFrom[d] = kDefaultLow;
        table_.RangeTo[d] = kDefaultHigh;
    }
    if (fromStoredRange) {
        // Low stops one short of the highest count so that high always has room above it. A stored
        // range of 5 to 5 opens as 5 to 6.
        low_ = std::clamp<int>(table_.RangeFrom[d], kLowestCount, kHighestCount - 1);
        high_ = std::clamp<int>(table_.RangeTo[d], low_ + 1, kHighestCount);
    }
    const int bands = bandsOf(decks_);
    cells_.assign(static_cast<std::size_t>(bands), {});
    for (int row = 0; row < bands; ++row) {
        // Rows run opposite to bands: with four bands, row 0 is band 4 and row 3 is band 1. store
        // uses the same reversal.
        const int band = bands - row;
        for (int count = low_; count <= high_; ++count)
            cells_[static_cast<std::size_t>(row)].push_back(std::to_string(table_.bet(decks_, band, count)));
    }
}

// Relies on the grid having the shape fill gave it. Code that edits through cells() may change
// texts but must not add or remove rows or columns, since positions alone decide which bet is
// written.
void DepthTableEditor::store() {
    const int bands = bandsOf(decks_);
    for (int row = 0; row < bands; ++row) {
        const int band = bands - row;
        auto& rowCells = cells_[static_cast<std::size_t>(row)];
        for (int column = 0; column < static_cast<int>(rowCells.size()); ++column) {
            std::string& cell = rowCells[static_cast<std::size_t>(column)];
            // Replaced before parsing so that the dereference below has a number to work on.
            if (!isNumeric(cell)) cell = "0";
            double value = *parseNumber(cell);
            if (value > kHighestBet) cell = std::to_string(kHighestBet);
            if (value < 0) cell = "0";
            value = std::clamp(value, 0.0, double(kHighestBet));
            // The value is already clamped, so the narrowing cast cannot wrap. A cell of 2.5
            // stores 2, but its text stays 2.5 until the next fill.
            table_.bet(decks_, band, low_ + column) = static_cast<std::uint8_t>(roundHalfEven(value));
        }
        // Beyond the shown range each band keeps its nearest shown bet.
        for (int count = high_ + 1; count <= kHighestCount; ++count)
            table_.bet(decks_, band, count) = table_.bet(decks_, band, high_);
        // With -2..10 shown, counts -40..-3 take the bet at -2 and 11..40 the bet at 10. Bets held
        // outside the shown range are overwritten by this.
        for (int count = kLowestCount; count < low_; ++count)
            table_.bet(decks_, band, count) = table_.bet(decks_, band, low_);
    }
    const auto d = static_cast<std::size_t>(decks_ - 1);
    table_.RangeFrom[d] = static_cast<std::int16_t>(low_);
    table_.RangeTo[d] = static_cast<std::int16_t>(high_);
}

void DepthTableEditor::showDecks(int decks) {
    // Has to run while decks_ still names the deck count the cells belong to.
    store();
    decks_ = std::clamp(decks, 1, DepthBetRecord::kDecks);
    fill(true);
}

void DepthTableEditor::setLow(int value) {
    store();
    low_ = std::clamp(value, kLowestCount, kHighestCount - 1);
    if (high_ <= low_) high_ = low_ + 1;
    // Passes false because store has just saved the old range, and reading it back would undo the
    // move.
    fill(false);
}

void DepthTableEditor::setHigh(int value) {
    store();
    high_ = std::clamp(value, kLowestCount + 1, kHighestCount);
    // Mirrors setLow: moving high to -2 while low is -2 pushes low to -3.
    if (high_ <= low_) low_ = high_ - 1;
    fill(false);
}

void DepthTableEditor::replaceTable(const DepthBetRecord& table) {
    // There is no store first, so unsaved cells are dropped; the shown deck count stays, with its
    // range taken from the new table.
    table_ = table;
    fill(true);
}

DepthBetRecord readWorkingTable(const std::filesystem::path& dataFolder) {
    const auto found = findFileNoCase(dataFolder, kWorkingFileName);
    if (!found) return DepthBetRecord{};
    return readDepthBetFile(*found);
}

void writeWorkingTable(const std::filesystem::path& dataFolder, const DepthBetRecord& table) {
    writeDepthBetFile(dataFilePath(dataFolder, kWorkingFileName), table);
}

}  // namespace zb::strategy::depth_bets
