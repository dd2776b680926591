// The shuffle defaults window's decisions: what its controls show, and the
// closing, which stores the controls and checks the riffle grid ("Percent"
// cells must add up to 100, "End" cells to 100 or 0, each cell a number).
#pragma once

#include <array>
#include <optional>
#include <string>

#include "common/records/settings_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::shuffle {

struct DefaultsForm {
    int grabUnit = 0;  // 0 by percentage, 1 by number of cards
    int plugUnit = 0;
    int grabSpread = 0;   // 0..26
    int plugSpread = 0;   // 0..26
    int stripSpread = 0;  // 0..6
    int topStrip = 1;     // 1..26
    int bottomStrip = 1;  // 1..26
    bool keepPilesNeat = false;
    bool bottomToTop = false;  // "Cards numbered Bottom to Top"
    bool matchUnevenGrabs = false;
    bool seatOneLast = false;            // "Cards in Seat 1 discarded last"
    bool dealerInOrder = false;          // "Dealer's cards in order dealt"
    std::array<std::string, 4> percent;  // the grid's "Percent" row
    std::array<std::string, 4> end;      // and its "End" row
};

struct SpinRange {
    int minimum, maximum;
};
inline constexpr SpinRange kGrabSpreadRange{0, 26};
inline constexpr SpinRange kPlugSpreadRange{0, 26};
inline constexpr SpinRange kStripSpreadRange{0, 6};
inline constexpr SpinRange kStripRange{1, 26};

// The controls from the records; riffle percentages that are all 0 become
// 80, 17, 3, 0 in memory.
DefaultsForm loadDefaults(SettingsRecord& settings, const SimSetupRecord& setup);

// The closing: the options and spinners go into the records at once; then
// the grid is checked and, when sound, stored. Nothing when the window may
// close, else the message (the grid's fields then unchanged).
std::optional<std::string> closeDefaults(const DefaultsForm& form, SettingsRecord& settings,
                                         SimSetupRecord& setup);

}  // namespace zb::shuffle
