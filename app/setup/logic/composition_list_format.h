// What the cells of the Indexes page's composition-dependent list accept,
// and the message that refuses a cell that does not follow it.
//
// "Dlr" is one card and "Player" up to five cards separated by commas: a
// card is A (an ace), T or X (a ten) or a number 1 to 10, so "T,6" is a ten
// and a six, while "T6" or "96" are no cards at all. "Decision" is the number
// of the play the index is for (kDecisionCodes). A blank cell, and the 0 the
// list shows for a card or decision not given yet, are accepted; Start Gen
// names what such a row lacks (two player cards, a dealer card, a decision).
//
// A smaller "Number:" takes the last rows away; rows that hold an entry go
// only once the user has said Yes to the question below.
#pragma once

#include <optional>
#include <string>

namespace zb::setup {

// The format, as the line under the list and the help page say it.
inline constexpr const char* kCdPlayerFormat = "Player: cards with commas, as T,6 (A ace, T or X ten)";
// (The line breaks only after a comma: each number stays with its play.)
inline constexpr const char* kDecisionCodes =
    "Decision: 1\u00a0Hard\u00a0DD, 2\u00a0Soft\u00a0DD, 3\u00a0Split, 4\u00a0Soft\u00a0H/S, "
    "5\u00a0Surrender, 6\u00a0Hard\u00a0H/S, 7\u00a0Insurance";

enum class CdColumn { Dealer = 0, Player = 1, Decision = 2 };

// Nothing when `text` follows its column's format; else the message that
// names the cell (list, row from 1, column) and says what it takes, as
// "Composition Dependent Indexes, row 1, Player: "T6" is not a list of
// cards. ...".
std::optional<std::string> cdCellProblem(CdColumn column, int row, const std::string& text);

// Whether a row holds an entry: a "Dlr", "Player" or "Decision" cell other
// than blank or the 0 the list shows for what is not given yet, or a ticked "S".
bool cdRowHoldsEntry(const std::string& dealer, const std::string& player, const std::string& decision,
                     bool suited);

// The question asked before rows `first` to `last` (from 1) that hold
// entries are taken away, under its title: "Are you sure you want to remove
// rows 4 to 5 of the Composition Dependent Indexes and what was typed in them?".
inline constexpr const char* kRemoveCdRowsTitle = "Confirm Remove";
std::string removeCdRowsQuestion(int first, int last);

}  // namespace zb::setup
