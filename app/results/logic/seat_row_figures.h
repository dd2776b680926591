// One seat's figures as the cells of a row: hands played and skipped, the
// share of rounds played, action and win rate in dollars an hour, units won
// or lost, the advantages over total and initial bets with their standard
// error, the standard deviations per round, hour, 100 rounds and shoe, DI,
// SCORE, N0 and the Game Factor. The results window's seat summary and the
// archive's multi-sim statistics write a seat's row through this one
// routine, so that a seat reads one figure in one form in both windows,
// under the same options of the summary's column dialog.
//
// A figure whose base is zero (no rounds, no hours, no hands, no units bet)
// leaves its cell empty.
#pragma once

#include <array>
#include <string>

#include "common/format/number_format.h"
#include "common/records/settings_record.h"

namespace zb::results {

class ResultsFigures;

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

// Column numbers of a seat's row (the seat summary's, and the first 18 of
// the multi-sim statistics).
namespace summary_column {
inline constexpr int kSeat = 0, kPlayed = 1, kSkip = 2, kShare = 3, kAction = 4, kWinRate = 5, kUnits = 6,
                     kTba = 7, kIba = 8, kStdErr = 9, kSdRound = 10, kSdHour = 11, kSd100 = 12, kSdShoe = 13,
                     kDi = 14, kScore = 15, kN0 = 16, kFactor = 17;
inline constexpr int kCount = 18;
}  // namespace summary_column

// Where the row stands.
struct SeatRowPlace {
    int seat = 0;         // 0 to 6
    double unitSize = 0;  // dollars a betting unit
    float share = 1;      // the share of the run's rounds the seat played
    double roundsPerHour = 0;
    bool riskShown = true;  // false: no deviations, DI, SCORE, N0 or factor (an extra spot, all seats)
};

struct SeatRowTexts {
    std::array<std::string, summary_column::kCount> cells;  // kSeat is left to the window
    bool standardGameDefaulted = false;                     // the standard game was 0 and 25 was used
};

SeatRowTexts seatRowTexts(const ResultsFigures& figures, const SeatRowPlace& place,
                          const SummaryOptions& options, const fmt::FormatLocale& locale = {});

}  // namespace zb::results
