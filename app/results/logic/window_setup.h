// What the results window works out when it loads: its caption, the seats
// its lists and strategy rows offer, the seats that hold a further hand of a
// multi-hand player, and the choices of its statistics chart.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zb::results {

struct CaptionInput {
    bool runStarting = false;   // a run is starting (not stored results)
    std::string setupName;      // the set-up's name
    std::string setupSubtitle;  // the multi-sim subtitle of the set-up
    std::string archiveName;    // the archived run viewed
    std::string archiveNotes;
    int batchPosition = 0;  // 0: no batch
    int batchEntryCount = 0;
    int batchRepeats = 0;
    int batchRepeatsLeft = 0;
    int multiSimCount = 1;
    int multiSimStep = 1;
};

// "Statistics: " and the set-up, the archived run, the batch entry or the
// multi-sim step, by the rules applied in order (each replaces the whole).
std::string resultsCaption(const CaptionInput& in);

// Seats with a row in the strategy grids and the seat lists: every player
// under Multi-Tracking (1) and Rodo Zozired (4), else one.
int seatRowCount(int simulatorType, int playerCount);
// Seats the statistics chart offers: every player unless Standard (0).
int chartSeatCount(int simulatorType, int playerCount);

// Seats 0..6 that hold a further hand of the multi-hand player seated before
// them (index generation 3 and fixed cut card 5 only); the hands of all
// players never reach beyond seat 6.
std::array<bool, 7> extraHandSeats(int simulatorType, int playerCount, const std::array<int, 7>& seatHands);

// The statistics chart's series choices ("OFF" first).
const std::vector<std::string>& chartSeriesChoices();

// OptionFlag::KeepResultsMaximised: the results window is kept maximised on a screen narrower than
// 650 pixels. Whether a resize or state change of the window must maximise it
// again: the option on, the window neither minimised nor maximised, no load
// under way, and such a narrow screen.
inline constexpr int kNarrowScreenPixels = 650;
bool maximiseAgain(bool optionOn, bool minimised, bool maximised, bool loading, int screenWidthPixels);

// Whether the flag cells of a list hold "Y".
inline bool flagCellOn(char c) {
    return c == 'Y';
}

}  // namespace zb::results
