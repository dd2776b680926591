// The betting side count of one player; see side_count_bet.h.
#include "app/strategy/logic/side_count_bet.h"

#include <cmath>
#include <stdexcept>

#include "app/strategy/logic/numeric_text.h"
#include "common/records/setup_pair.h"

namespace zb::strategy {

namespace {

// Moves one player's betting side count between the seat record and the texts a window edits.
// Loading runs the older table's conversion before it reads the values, and storing writes the
// view back through the same 13 * s + r index, so suits 0 to 3 and ranks 1 to 13 cover slots 1 to
// 52 and slot 0 is left alone. A player outside 0 to 6 throws before the record is touched.
std::size_t playerIndex(int player) {
    if (player < 0 || player > 6) throw std::out_of_range("player " + std::to_string(player) + " is not 0 to 6");
    return static_cast<std::size_t>(player);
}

}  // namespace

SideCountView loadSideCount(SeatSetupRecord& seat, int player) {
    const std::size_t p = playerIndex(player);
    convertSideCountTable(seat);
    SideCountView view;
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= 13; ++r) {
            // Values are kept in tenths: a stored 15 shows as 1.5 points.
            const std::int16_t v = seat.SeatBetCardValues[p][static_cast<std::size_t>(13 * s + r)];
            view.cells[s][r] = singleText(static_cast<float>(v) / 10.0f);
        }
    view.irc = std::to_string(seat.SeatSideCountIrc[p]);
    view.suitsAndFaces = seat.SeatSuitsAndFaces[p] != 0;
    view.nextCardOnly = seat.SeatNextCardOnly[p] != 0;
    return view;
}

CellCheck checkSideCountEntry(const std::string& text) {
    if (trimBlanks(text).empty()) return CellCheck{true, text, {}, true};
    auto value = parseNumber(text);
    if (!value) return CellCheck{false, text, {}, true};
    // Truncation goes towards zero, so 2.7 becomes 2 and -2.7 becomes -2.
    return CellCheck{true, std::to_string(static_cast<long long>(std::trunc(*value))), {}, true};
}

void storeSideCount(SideCountView& view, SeatSetupRecord& seat, int player) {
    const std::size_t p = playerIndex(player);
    for (int s = 0; s < 4; ++s)
        for (int r = 1; r <= 13; ++r)
            seat.SeatBetCardValues[p][static_cast<std::size_t>(13 * s + r)] =
                roundToInt16(heldPointValue(view.cells[s][r]) * 10.0);
    seat.SeatSideCountIrc[p] = roundToInt16(heldPointValue(view.irc));
    // True is stored as -1, while loading takes any value but 0 as true.
    seat.SeatSuitsAndFaces[p] = view.suitsAndFaces ? -1 : 0;
    seat.SeatNextCardOnly[p] = view.nextCardOnly ? -1 : 0;
}

}  // namespace zb::strategy
