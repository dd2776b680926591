// Table 0, the seat summary: one row per seat with the hands played and
// skipped, the share of rounds played, the action and win rate in dollars per
// hour, the units won or lost, the advantages over total and initial bets
// with their standard error, the standard deviations per round, hour, 100
// rounds and shoe, DI, SCORE, N0 and the Game Factor; and the run totals
// (rounds, hands, shoes, hours) of the progress grid.
//
// Columns none of whose seat rows has a text, and columns the user unticked,
// are hidden; the others fit their texts. A figure whose base is zero (no
// rounds, no hours, no hands, no units bet) leaves its cell empty.
#pragma once

#include <array>
#include <string>

#include "app/results/logic/results_table_context.h"
#include "common/grid/grid_description.h"

namespace zb::results {

// The options of the summary's column dialog, as the settings hold them.
struct SummaryOptions {
    std::array<bool, 20> columnHidden{};
    bool sdInDollars = false;           // "Display Std. Devs. in $"
    bool playedRoundsForRisk = false;   // "Rounds Played (DI/SCORE/SD)"
    bool playedRoundsForRates = false;  // "Rounds Played (Win Rate/Action)"
    int gameFactorBasis = 0;            // 0 SCORE, 1 the initial-bet advantage, 2 DI
    double standardGame = 25;           // the divisor of the Game Factor; 0 stands for 25

    static SummaryOptions fromSettings(const SettingsRecord& settings);
};

struct SeatSummary {
    grid::GridDescription grid{9, 18};
    std::array<std::string, 4> runTotals{};  // "Rounds: ...", "Hands: ...", "Shoes: ...", "Hours: ..."
    bool standardGameDefaulted = false;      // the standard game was 0 and 25 was used
};

// Column numbers of the summary grid.
namespace summary_column {
inline constexpr int kSeat = 0, kPlayed = 1, kSkip = 2, kShare = 3, kAction = 4, kWinRate = 5, kUnits = 6,
                     kTba = 7, kIba = 8, kStdErr = 9, kSdRound = 10, kSdHour = 11, kSd100 = 12, kSdShoe = 13,
                     kDi = 14, kScore = 15, kN0 = 16, kFactor = 17;
}

SeatSummary buildSeatSummary(const TableInputs& inputs, const TableWindowState& window);

}  // namespace zb::results
