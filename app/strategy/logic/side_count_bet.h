// The betting side count of one player: a point value for each card (by
// rank, or by rank and suit with "Suits and Faces") added to the player's
// running count for betting, and the side count's initial running count.
// What the window shows of a player's values and how they go back into the
// seat record.
#pragma once

#include <array>
#include <string>

#include "app/strategy/logic/count_pages.h"
#include "common/records/seat_setup_record.h"

namespace zb::strategy {

struct SideCountView {
    // cells[s][r]: suit row s (0 spades, 1 clubs, 2 hearts, 3 diamonds),
    // rank r (1 ace .. 13 king); element 0 of each row is not used.
    std::array<std::array<std::string, 14>, 4> cells{};
    std::string irc;
    bool suitsAndFaces = false;
    bool nextCardOnly = false;
};

// The player's values as the window shows them (tenths shown as points),
// after the older per-rank table has been carried over once.
SideCountView loadSideCount(SeatSetupRecord& seat, int player);

// A value typed into a cell: empty text is kept, a number is cut to its
// whole part, other text is refused.
CellCheck checkSideCountEntry(const std::string& text);

// The cells back into the player's values: text that is not a number
// becomes "0", values are held to -67..67 (the view shows the corrected
// texts), then stored in tenths; the same for the initial running count,
// stored in whole points.
void storeSideCount(SideCountView& view, SeatSetupRecord& seat, int player);

}  // namespace zb::strategy
