// Streaks, excursions and hourly results:
//   5, 30  winning and losing streaks of hands and of hours of a seat;
//   16     how often each seat's bankroll fell below its previous high, by
//          depth;
//   24     the hours of a seat by units won or lost;
//   17     the bonus counts and longest streaks of every seat.
#include <array>
#include <cmath>
#include <string>

#include "app/results/logic/report_export.h"
#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

constexpr int kStreakRows = 21;          // lengths 1..20 and longer
constexpr int kLosingStreaks = 21;       // index of the losing streaks of length 1
constexpr float kLongStreakWeight = 24;  // a streak longer than 20 counts 24 in the running sums
constexpr int kHourBuckets = 210;        // results of 0, <1, 1..207 and >207 units
constexpr int kLosingHours = 210;        // first bucket of the losing hours

}  // namespace

// --- Tables 5 and 30 ------------------------------------------------------------

void layoutStreaks(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(11);
    g.setRows(kStreakRows + 2);
    g.setFixedRows(2);
    g.paint({2, 1, g.rows() - 1, 10}, colours::kWhite, colours::kBlack);
    const int first = twipsOf(job.W() / 15 * job.T());
    g.setColWidth(0, first);
    const int wide = twipsOf((job.T() * job.W() - first) / 10 + 6 * job.T());
    for (int c = 1; c <= 4; ++c)
        g.setColWidth(c, wide);
    for (int c = 5; c <= 10; ++c)
        g.setColWidth(c, twipsOf(wide - 10 * job.T()));
    g.setText(0, 0, "");
    g.setText(1, 0, job.table == 5 ? "Hands" : "Hours");
    writeRow(g, 0, 1,
             {"Consecutive (Number)", "Consecutive (Number)", "Consecutive (Ratio)", "Consecutive (Ratio)",
              "Consecutive (%)", "Consecutive (%)", "Time Spent (%)", "Time Spent (%)", "At Least (%)",
              "At Least (%)"});
    writeRow(g, 1, 1, {"Win", "Lose", "Win", "Lose", "Win", "Lose", "Win", "Lose", "Win", "Lose"});
    g.setMergeRow(0, true);
    for (int c = 0; c <= 8; ++c)
        g.setMergeCol(c, true);
    for (int c = 5; c <= 10; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
}

void streakStatistics(TableJob& job) {
    GridDescription& g = job.grid();
    const int s = job.seat();
    const bool hands = job.table == 5;
    const double seatHands = static_cast<double>(job.figures.seatHandsWon(s)) + job.figures.seatHandsLost(s) +
                             job.figures.seatHandsTied(s);
    // "All" of a simulator that keeps every seat holds the hour streaks of
    // every player at the table, each of whom has every hour of the run: its
    // shares are of the players' hours.
    const int playersSummed = job.window.allSeatsView && keepsEverySeat(job.inputs.sim.SimulatorType)
                                  ? playersOfRun(job.inputs.sim.PlayersChar, job.inputs.seats.SeatHands)
                                  : 1;
    const double hours = job.figures.hoursPlayed() * playersSummed;
    const int streaks = hands ? step::kHandStreaks : step::kHourStreaks;
    const double perPlay = hands ? seatHands : hours;  // D: the hands or hours the shares are of
    const char* pattern = hands ? "###0.0000%" : "###0.000%";
    // The share of play spent in streaks of each length or longer.
    float atLeastWon = 0, atLeastLost = 0;
    for (int i = kStreakRows - 1; i >= 0; --i) {
        const int r = i + 2;
        g.setText(r, 0, std::to_string(i + 1));
        if (!(seatHands > 0) || !(perPlay > 0)) continue;
        const float weight = i == kStreakRows - 1 ? kLongStreakWeight : static_cast<float>(i + 1);
        const float won = job.figures.single(streaks, i, s);
        const float lost = job.figures.single(streaks, i + kLosingStreaks, s);
        atLeastWon += static_cast<float>(weight * won / perPlay);
        atLeastLost += static_cast<float>(weight * lost / perPlay);
        g.setText(r, 1, job.count(won));
        g.setText(r, 2, job.count(lost));
        const std::pair<float, int> sides[2] = {{won, 0}, {lost, 1}};
        for (const auto& [streakCount, side] : sides) {
            if (!(streakCount > 0)) continue;
            g.setText(r, 3 + side, job.count(1 / (streakCount / perPlay)));
            g.setText(r, 5 + side, job.singleText(static_cast<float>(streakCount / perPlay), pattern));
            g.setText(r, 7 + side,
                      job.singleText(static_cast<float>((i + 1) * streakCount / perPlay), pattern));
            g.setText(r, 9 + side, job.singleText(side == 0 ? atLeastWon : atLeastLost, pattern));
        }
    }
    g.setText(kStreakRows + 1, 0, ">20");
    g.paint({1, 1, 1, 7}, colours::kLightGrey, colours::kBlack);
}

// --- Table 16 -----------------------------------------------------------------

void layoutExcursions(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(10);
    g.setColAlignment(7, grid::Alignment::CentreCentre);
    g.setRows(9);
    g.setFixedRows(2);
    g.paint({2, 1, 8, 9}, colours::kWhite, colours::kBlack);
    g.setColWidth(0, twipsOf(job.W() / 19 * job.T()));
    for (int c = 1; c <= 9; ++c)
        g.setColWidth(c, twipsOf(job.W() / 19 * 2 * job.T()));
    g.setText(0, 0, "Seat");
    for (int c = 1; c <= 9; ++c)
        g.setText(0, c, "Negative Bankroll Excursions");
    writeRow(g, 1, 0, {"Seat", "<=50", ">50", ">100", ">200", ">300", ">400", ">500", ">750", ">1000"});
    g.setColAlignment(8, grid::Alignment::CentreCentre);
    g.setColAlignment(9, grid::Alignment::CentreCentre);
    for (int seat = 1; seat <= 7; ++seat)
        g.setText(seat + 1, 0, std::to_string(seat));
    g.setMergeRow(0, true);
    g.setMergeCol(0, true);
}

void excursionStatistics(TableJob& job) {
    GridDescription& g = job.grid();
    for (int s = 0; s < 7; ++s)
        for (int k = 0; k < 9; ++k)
            g.setText(s + 2, k + 1, job.count(job.figures.single(step::kNegativeExcursions, k, s)));
}

// --- Table 24 -----------------------------------------------------------------

void layoutUnitsPerHour(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(7);
    g.setRows(kHourBuckets + 2);
    g.setFixedRows(2);
    g.paint({2, 1, g.rows() - 1, 6}, colours::kWhite, colours::kBlack);
    const int first = twipsOf(job.W() / 12 * job.T());
    g.setColWidth(0, first);
    const int others = twipsOf((job.T() * job.W() - first - 23 * job.T()) / 6);
    for (int c = 1; c <= 6; ++c)
        g.setColWidth(c, others);
    for (int c = 1; c <= 6; ++c)
        g.setText(0, c, "Units per Hour");
    writeRow(g, 1, 0,
             {"Units", "Win (Number)", "Win (Percent)", "Cum%", "Lose (Number)", "Lose (Percent)", "Cum%"});
    g.setMergeRow(0, true);
    for (int c = 0; c <= 6; ++c)
        g.setMergeCol(c, true);
    for (int c = 3; c <= 6; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
}

void unitsPerHourStatistics(TableJob& job) {
    GridDescription& g = job.grid();
    const int s = job.seat();
    auto hoursIn = [&](int bucket) {
        return static_cast<float>(
            std::abs(static_cast<double>(job.figures.longValue(step::kHourlyResultCounts, bucket, s))));
    };
    // 1. All hours won and lost.
    float won = 0, lost = 0;
    for (int i = 0; i < kHourBuckets; ++i) {
        won += hoursIn(i);
        lost += hoursIn(kLosingHours + i);
    }
    const float all = won + lost;
    // 2-3. Each row with the shares of hours won by at least its amount and
    // of hours that did not lose more.
    float wonAtLeast = won, lostAtMost = 0;
    for (int i = 0; i < kHourBuckets; ++i) {
        const int r = i + 2;
        const float winning = hoursIn(i), losing = hoursIn(kLosingHours + i);
        lostAtMost += losing;
        g.setText(r, 0, std::to_string(i - 1));
        g.setText(r, 1, job.count(winning));
        g.setText(r, 4, job.count(losing));
        if (all != 0) {
            g.setText(r, 3, job.singleText(wonAtLeast / all, "##0.0%"));
            g.setText(r, 6, job.singleText((won + lostAtMost) / all, "##0.0%"));
            g.setText(r, 2, job.singleText(winning / all, "##0.000%"));
            g.setText(r, 5, job.singleText(losing / all, "##0.000%"));
        }
        wonAtLeast -= winning;
    }
    // 4. Even hours, half a unit, and more than 207 units.
    g.setText(2, 0, "0");
    g.setText(3, 0, "<1");
    g.setText(kHourBuckets + 1, 0, ">207");
    g.paint({1, 1, 1, 4}, colours::kLightGrey, colours::kBlack);
}

// --- Table 17 -----------------------------------------------------------------

void layoutBonusesAndStreaks(TableJob& job) {
    GridDescription& g = job.grid();
    g.setFixedCols(1);
    g.setCols(11);
    g.setRows(9);
    g.setFixedRows(2);
    g.paint({2, 1, 8, 10}, colours::kWhite, colours::kBlack);
    const int offsets[11] = {-20, 10, 10, 10, 10, 10, 10, -11, -11, -11, -11};
    for (int c = 0; c < 11; ++c)
        g.setColWidth(c, twipsOf(job.W() / 11 * job.T() + offsets[c] * job.T()));
    for (int c = 7; c <= 10; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    writeRow(g, 0, 0,
             {"", "5/6 Card Wins", "5/6 Card Wins", "3 Card Seq.", "3 Card Seq.", "Blackjacks", "Blackjacks",
              "Streaks", "Streaks", "Streaks", "Streaks"});
    writeRow(g, 1, 0,
             {"Seat", "Unbust", "21", "6-7-8", "7-7-7", "Total", "Suited", "Win", "Lose", "Tie", "BJ"});
    for (int seat = 1; seat <= 7; ++seat)
        g.setText(seat + 1, 0, std::to_string(seat));
    g.setMergeRow(0, true);
}

void bonusesAndStreaksStatistics(TableJob& job) {
    GridDescription& g = job.grid();
    const ResultsFigures& f = job.figures;
    // The all-seats view fills the one row of its sums.
    const int lastSeat = job.window.allSeatsView ? 0 : 6;
    for (int s = 0; s <= lastSeat; ++s) {
        // Extra hands of a multi-hand player stay blank while their hands are
        // summed into the player's first seat.
        if (job.window.sumMultiHandPlayers && job.window.extraHandSeat[static_cast<std::size_t>(s)]) continue;
        const int r = s + 2;
        g.setText(r, 5, job.count(f.single(step::kSeatBlackjacks, s)));
        g.setText(r, 6, FormatLongForGrid(f.longValue(step::kSeatSuitedBlackjacks, s), job.numbers()));
        const int streakSteps[4] = {step::kSeatLongestWinStreak, step::kSeatLongestLoseStreak,
                                    step::kSeatLongestTieStreak, step::kSeatLongestBlackjackStreak};
        for (int k = 0; k < 4; ++k) {
            const int longest = f.integer(streakSteps[k], s);
            g.setText(r, 7 + k, longest != 0 ? std::to_string(longest) : "");
        }
        const int bonusSteps[4] = {step::kSeatFiveSixCardUnbust, step::kSeatFiveSixCard21,
                                   step::kSeat678Bonuses, step::kSeat777Bonuses};
        for (int k = 0; k < 4; ++k)
            g.setText(r, 1 + k, job.count(f.single(bonusSteps[k], s)));
    }
}

}  // namespace zb::results
