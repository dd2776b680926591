// The seat buttons of the results window; see seat_buttons.h.
#include "app/results/logic/seat_buttons.h"

#include <algorithm>

namespace zb::results {

SeatButtons::Effect SeatButtons::click(int index, int players) {
    Effect e;
    if (index < 0 || index > kMultiHandSum) {
        e.ignored = true;
        return e;
    }
    // 1. All seats chosen again: nothing to do.
    if (index == kAllSeats && pressed_[kAllSeats]) {
        e.ignored = true;
        return e;
    }
    // 2. The seat chosen so far is kept, so a second click can go back to it.
    prevPlayer_ = curPlayer_;
    // 3. A seat.
    if (index <= 6) {
        curPlayer_ = index;
        e.reloadResults = pressed_[kAllSeats];
        for (int i = 0; i <= kAllSeats; ++i)
            pressed_[static_cast<std::size_t>(i)] = i == index;
        return e;
    }
    // 4. All seats, or the multi-hand sum.
    e.clearFirstResults = true;
    e.rebuildSeatLists = true;
    curPlayer_ = index;
    if (index == kMultiHandSum && pressed_[kAllSeats]) {
        pressed_[kAllSeats] = false;
        pressed_[0] = true;
    }
    if (index == kAllSeats && pressed_[kMultiHandSum]) pressed_[kMultiHandSum] = false;
    // The seat selector toggles the button of the choice and goes back to a
    // seat.
    if (!pressed_[static_cast<std::size_t>(curPlayer_)]) {
        pressed_[static_cast<std::size_t>(curPlayer_)] = true;
        curPlayer_ = prevPlayer_;
        if (pressed_[kAllSeats]) {
            if (curPlayer_ >= 0 && curPlayer_ <= 6) pressed_[static_cast<std::size_t>(curPlayer_)] = true;
            curPlayer_ = 0;
        }
    } else {
        pressed_[static_cast<std::size_t>(curPlayer_)] = false;
        if (curPlayer_ == kAllSeats) pressed_[kMultiHandSum] = false;
        if (curPlayer_ == kMultiHandSum) pressed_[kAllSeats] = false;
        prevPlayer_ = std::min(prevPlayer_, std::max(players, 1) - 1);
        curPlayer_ = prevPlayer_;
    }
    if (curPlayer_ > 6) curPlayer_ = 0;
    if (index == kAllSeats)
        for (int i = 0; i <= 6; ++i)
            pressed_[static_cast<std::size_t>(i)] = false;
    return e;
}

}  // namespace zb::results
