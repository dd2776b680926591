// The count tables by decks remaining that a set-up holds: the Big Player
// entry table and each seat's custom true-count table. What their windows
// show (the deck and card ranges of each row), how a grid is checked and
// committed into the set-up, and how a table goes into and comes out of a
// count-table file.
//
// A table's rows begin at falling numbers of decks remaining; a row's range
// runs from its own decks down to the next row's, the last down to 0.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "common/records/count_table_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::strategy {

inline constexpr int kMinTableRows = 2;
inline constexpr int kMaxTableRows = 24;
inline constexpr int kCardsPerDeck = 52;

// The "Deck Range" and "Card Range" texts of each row (`DoStuff`), from the
// "Set Decks" texts of the rows in use; empty texts where a row or its
// successor holds no number.
struct RowRanges {
    std::string deckRange;
    std::string cardRange;
};
std::vector<RowRanges> rowRanges(const std::vector<std::string>& setDecks);

// A number written with at most `decimals` decimals, rounded, without
// trailing zeros, keeping the decimal point of a whole number ("8.",
// "6.02", "0.25").
std::string decimalsText(double value, int decimals);

// The outcome of checking a grid (`ChkSave`): the first failure's message
// and the cell it is in (grid row from 1, grid column).
struct TableCheck {
    bool ok = true;
    std::string message;
    int row = 0;
    int column = 0;
};

// --- the Big Player entry table: grid columns 0 "Set Decks", 3 "Count 1",
// 4 "Count 2"; row r of `cells` is grid row r + 1.
struct BigPlayerRow {
    std::string setDecks, count1, count2;
};

// The default table written into a set-up whose table was never set.
void setBigPlayerDefaults(SimSetupRecord& setup);
// The rows the window shows for the set-up's table (at most 24).
std::vector<BigPlayerRow> bigPlayerRows(const SimSetupRecord& setup);
// Checks the rows and, when every check passes, commits them into the
// set-up. The counts are rewritten in `rows` as whole numbers as they pass
// (also when a later cell fails).
TableCheck commitBigPlayer(std::vector<BigPlayerRow>& rows, SimSetupRecord& setup);
// The file of the set-up's table.
CountTableRecord bigPlayerFile(const SimSetupRecord& setup);
// Takes the table of a file into the set-up, unless the file's table
// cannot be used (then the message says why and the set-up is unchanged).
std::optional<std::string> loadBigPlayerFile(const CountTableRecord& file, SimSetupRecord& setup);

// --- a seat's custom true-count table: grid columns 0 "Set Decks" and 3
// the multiplier or divisor.
struct CustomTcRow {
    std::string setDecks, value;
};
inline constexpr std::int16_t kMultiply = 0;
inline constexpr std::int16_t kDivide = 1;

std::vector<CustomTcRow> customTcRows(const SimSetupRecord& setup, int seat);
TableCheck commitCustomTc(const std::vector<CustomTcRow>& rows, std::int16_t mode, SimSetupRecord& setup, int seat);
CountTableRecord customTcFile(const SimSetupRecord& setup, int seat);
std::optional<std::string> loadCustomTcFile(const CountTableRecord& file, SimSetupRecord& setup, int seat);
// The heading of the value column.
std::string customTcValueHeading(std::int16_t mode);

// The row count the window's spin shows for a stored count: held to 2..24.
int spinRows(int storedRows);

}  // namespace zb::strategy
