// What the shuffle-tracking window asks of the strategy windows for its two
// strategy slots: the playing-strategy chooser and the betting-strategy
// editor in attach mode. The program wires these to the real windows.
#pragma once

#include <string>

namespace zb::shuffle {

class TrackingStrategyWindows {
public:
    virtual ~TrackingStrategyWindows() = default;
    struct Picked {
        bool taken = false;  // false: nothing changes (the window could not be shown, or nothing was attached)
        int number = 0;
        std::string name;
    };
    // The chooser ("Attach Playing Strategy") opened on `current`: the
    // strategy it was left on, also when the user chose nothing.
    virtual Picked choosePlayingStrategy(int current) = 0;
    // The betting-strategy editor attaching to a slot, opened on `current`:
    // taken only when the user attached a strategy.
    virtual Picked attachBettingStrategy(int current) = 0;
};

}  // namespace zb::shuffle
