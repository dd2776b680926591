// The comparison of two runs' tables: the cell-by-cell difference of a
// results table between the run viewed and a comparison run ("SimTract"),
// shown on the comparison run's table, either for every figure cell or for
// the N largest differences only.
#pragma once

#include <string>

#include "common/grid/grid_description.h"

namespace zb::results {

inline constexpr int kMostMarkedDifferences = 500;

// N of the "#" list: its text to the nearest whole number (halves to even),
// at most 500; 0 (every difference) for a text that is not a number.
int simTractCount(const std::string& text);

// A figure cell: row 2 and below, column 1 and right, not painted as a label.
bool isFigureCell(const grid::GridDescription& grid, int row, int col);

// The difference table: `comparison` (the comparison run's table) with each
// figure cell turned into viewed minus comparison. Cells the viewed table
// does not have count as 0. With n = 0 every figure cell shows its
// difference, green with black text from 0 up and red with yellow text below
// 0; with n > 0 every figure cell is cleared and painted white, and the n
// largest differences by size (ties to the upper, then the left cell; zero
// differences never) are written and coloured; n < 0 clears them all.
grid::GridDescription simTractDifference(const grid::GridDescription& viewed,
                                         grid::GridDescription comparison, int n);

// A difference as the cells show it: a single-precision number in its
// shortest general form (at most seven significant digits).
std::string differenceText(float value);

// The caption over one grid of a side-by-side display, saying which run it
// shows: "Viewed run: <set-up>" or "Compared run: <set-up>", followed by the
// archive file in brackets when there is one ("Viewed run: Six Decks
// (sl3.SZP)").
std::string sideBySideCaption(bool compared, const std::string& setupName, const std::string& archiveFile);

}  // namespace zb::results
