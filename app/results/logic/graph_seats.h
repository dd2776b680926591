// Whose figures the graphs window charts: one seat, the whole table summed
// into seat 1 ("All"), or each multi-hand player's seats summed into the
// player's first seat ("Sum Multi-Hand Players"); and the seat lists that
// offer one entry per seat or per player.
//
// The sums are made on the graphs window's own copy of the results block.
// Every change of
// view starts again from the run's own figures, so choosing "All" twice or
// turning the totals on again gives the same figures, and turning them off
// gives back each seat's figures exactly.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/results/results_block.h"

namespace zb::results {

inline constexpr int kSeatCount = 7;
inline constexpr int kAllSeatsView = 7;   // the seat value of "All"
inline constexpr int kMultiHandView = 8;  // the seat value of "Sum Multi-Hand Players"
inline constexpr std::int16_t kViewInEffect = 0;
inline constexpr std::int16_t kViewOff = 2;

// The set-up's dollars per unit of each seat, entries 1..7 (SeatUnitSize).
using SeatUnitSizes = std::array<std::int16_t, 8>;

// Adds the figures of seat `source` into seat `target` (both 0..6) by each
// combined array's rule: counts and units summed, the longest streaks and
// the per-seat highs kept at the larger, the per-seat lows at the smaller,
// the tables by hand, by hand number, by streak length, by count, by
// floating-advantage section and by bet size, and the figures only the
// results tables read (initial bets, insurance, doubles and splits, variance
// sums, the custom bonuses), summed cell by cell. The amounts won and bet of
// the source are first turned into the target's unit: times
// `sourceUnitsPerTargetUnit` (the source's unit size over the target's), the
// variance sums times its square. The counts classed by units (the
// excursions by depth, the hours by units won or lost) are added only when
// the ratio is 1: otherwise the target keeps its own. Nothing else of the
// block changes, the source seat included.
void AddSeatInto(ResultsBlock& block, int target, int source, double sourceUnitsPerTargetUnit = 1.0);

// The table's total: the run's figures with seats 2..players (players 1..7)
// added into seat 1 by AddSeatInto's rule, each seat's amounts turned into
// seat 1's unit, so that every dollar figure of the total is the sum of the
// seats' dollars and its advantages are the money won over the money bet.
// Where the units differ, seat 1's excursions stay its own (the excursions
// table shows every seat on a row of its own) and its hours by units are
// left empty (no seat's hours are the table's). Seat 1's rounds sat out
// become the seat-rounds the table sat out, the seats' added.
// "All" shows these wherever it is chosen: the graphs window, the results
// window's tables and the reports.
ResultsBlock tableTotalsInSeatOne(const ResultsBlock& run, int players, const SeatUnitSizes& unitSizes);

// Units of seat `seat` per unit of seat `inUnitsOfSeat` (both 1..7); 1 where
// either unit size is not above 0.
double unitsRatio(const SeatUnitSizes& unitSizes, int seat, int inUnitsOfSeat);
// Whether seats 2..players bet in a unit other than seat 1's: the units
// figures of "All" are then seat 1's units.
bool unitSizesDiffer(const SeatUnitSizes& unitSizes, int players);

// The seat numbers (1..7) that start a player, walking the groups from seat
// 1: a seat whose hand count is H takes the next H - 1 seats into its group.
// Only seats 1..players are listed; a group never runs past seat 7, and a
// hand count of 0 at a group start ends the walk, leaving the seats from
// there on separate.
struct PlayerGroup {
    int firstSeat = 1;               // 1..7
    std::vector<int> absorbedSeats;  // seat numbers added into the first
};
std::vector<PlayerGroup> playerGroups(int players, const std::array<std::int16_t, 7>& handsPerSeat);

// The seat state of the graphs window and its copy of the results.
class GraphSeats {
public:
    // `run` is the results block as the run left it (read again on every
    // change of view); `players` the set-up's seats in use (1..7);
    // `handsPerSeat` the hands each seat's player plays; `unitSizes` the
    // seats' dollars per unit; `shownSeat` the seat (0..6) the results
    // window shows.
    GraphSeats(const ResultsBlock& run, int players, const std::array<std::int16_t, 7>& handsPerSeat,
               const SeatUnitSizes& unitSizes, int shownSeat);

    // A choice in the seat lists or the menu: 0..6 a seat, 7 "All", 8 the
    // multi-hand toggle. Answers whether the chart must be drawn again
    // (choosing "All" while it is in effect changes nothing).
    bool SelectSeat(int index);

    // The seat whose figures the charts read (0..6), in the shown block.
    int CurPlayer() const { return curPlayer_; }
    int PreviousPlayer() const { return previousPlayer_; }
    const ResultsBlock& shown() const { return shown_; }
    // The run's own figures, each seat its own.
    const ResultsBlock& run() const { return run_; }
    std::int16_t SeatViewFlags(int index) const { return flags_.at(static_cast<std::size_t>(index)); }
    bool multiHandTotalsOn() const { return flags_[kMultiHandView] == kViewInEffect; }
    bool allSeatsOn() const { return flags_[kAllSeatsView] == kViewInEffect; }

    // The seat lists: entry k (0-based) shows seat SeatListSeat()[k] (1..7).
    int SeatListCount() const { return static_cast<int>(listSeats_.size()); }
    const std::vector<int>& SeatListSeat() const { return listSeats_; }
    std::vector<std::string> seatListTexts() const;

    // The seat value of a seat list's text: "All" gives 7, a seat number
    // its seat 0..6; nothing else is a seat (-1).
    static int seatOfText(const std::string& text);

private:
    void CombineSeats();
    void listSeatsOneToN();

    const ResultsBlock& run_;
    ResultsBlock shown_;
    int players_;
    std::array<std::int16_t, 7> handsPerSeat_;
    SeatUnitSizes unitSizes_;
    int curPlayer_;
    int previousPlayer_;
    std::array<std::int16_t, 9> flags_{};
    std::vector<int> listSeats_;
};

}  // namespace zb::results
