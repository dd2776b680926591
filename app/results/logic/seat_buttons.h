// The seat buttons of the results window: seats 1 to 7 (buttons 0..6), all
// seats (7) and the sum of the multi-hand players (8). Buttons 0..7 are
// exclusive among themselves; 8 is a toggle that excludes 7. Every seat
// choice of the window (a button, the seat lists, the sum tool, the report
// view) goes through click(), which says what the window then does.
#pragma once

#include <array>

namespace zb::results {

class SeatButtons {
public:
    static constexpr int kAllSeats = 7;
    static constexpr int kMultiHandSum = 8;

    // What the window does after a click.
    struct Effect {
        bool ignored = false;           // the all-seats button was already pressed
        bool reloadResults = false;     // a seat chosen while all seats were shown
        bool rebuildSeatLists = false;  // all seats or the sum: the seat lists are made again
        bool clearFirstResults = false;
    };

    // players: seats in play (1..7).
    Effect click(int index, int players);

    bool pressed(int index) const { return pressed_.at(static_cast<std::size_t>(index)); }
    int curPlayer() const { return curPlayer_; }
    int prevPlayer() const { return prevPlayer_; }
    bool allSeats() const { return pressed_[kAllSeats]; }
    bool multiHandSum() const { return pressed_[kMultiHandSum]; }
    // The seat a table shows: 0..6.
    int shownSeat() const { return curPlayer_ >= 0 && curPlayer_ <= 6 ? curPlayer_ : 0; }

    // The state values of the original controls: 0 pressed, 2 released.
    int state(int index) const { return pressed(index) ? 0 : 2; }
    // The start of a run: seat 1 released, nothing chosen yet.
    void releaseAll() { pressed_.fill(false); }
    void reset() {
        pressed_.fill(false);
        pressed_[0] = true;
        curPlayer_ = prevPlayer_ = 0;
    }

private:
    std::array<bool, 9> pressed_{true, false, false, false, false, false, false, false, false};
    int curPlayer_ = 0;
    int prevPlayer_ = 0;
};

}  // namespace zb::results
