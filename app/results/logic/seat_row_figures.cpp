// One seat's figures as the cells of a row; see seat_row_figures.h.
#include "app/results/logic/seat_row_figures.h"

#include <cmath>

#include "app/results/logic/grid_cells.h"
#include "common/results/results_figures.h"
#include "common/results/seat_risk.h"

namespace zb::results {
namespace {

namespace col = summary_column;
using fmt::formatNumber;
using fmt::formatSingle;

constexpr double kStandardGameForZero = 25;
constexpr const char* kHandsPattern = "###,###,###,##0";
constexpr double kGroupedActionFrom = 9999;

// A deviation in units: one decimal from 100 up, else two.
std::string unitDeviationText(float sd, const fmt::FormatLocale& locale) {
    return formatSingle(sd, sd > 99 ? "###0.0" : "###0.00", locale);
}

}  // namespace

SummaryOptions SummaryOptions::fromSettings(const SettingsRecord& settings) {
    SummaryOptions o;
    for (int c = 0; c < 20; ++c)
        o.columnHidden[static_cast<std::size_t>(c)] =
            settings.ResultsColumns[static_cast<std::size_t>(c)] != 0;
    o.sdInDollars = settings.DollarDeviations != 0;
    o.playedRoundsForRisk = settings.PlayedRoundsScore != 0;
    o.playedRoundsForRates = settings.PlayedRoundsWinRate != 0;
    o.gameFactorBasis = settings.GameFactorKind;
    o.standardGame = settings.StandardGame;
    return o;
}

SeatRowTexts seatRowTexts(const ResultsFigures& f, const SeatRowPlace& place, const SummaryOptions& options,
                          const fmt::FormatLocale& locale) {
    SeatRowTexts out;
    auto set = [&out](int c, std::string text) { out.cells[static_cast<std::size_t>(c)] = std::move(text); };
    auto text = [&out](int c) -> const std::string& { return out.cells[static_cast<std::size_t>(c)]; };
    const int s = place.seat;
    const double hands = f.seatHandsWon(s) + f.seatHandsLost(s) + f.seatHandsTied(s);
    // Counts and amounts as the block keeps them, exact however large.
    const double unitsWonLost = f.seatUnitsWonLost(s);
    const double unitsBet = f.seatUnitsBet(s);
    const double skipped = f.seatHandsSkipped(s);
    const double rounds = f.roundsPlayed();
    const float hours = static_cast<float>(f.hoursPlayed());

    // 1. Hands played, units won or lost, rounds sat out.
    const GridNumberContext numbers{0, 0, locale};
    set(col::kPlayed, formatNumber(hands, kHandsPattern, locale));
    set(col::kUnits, FormatDoubleForGrid(unitsWonLost / 10, numbers));
    set(col::kSkip, FormatDoubleForGrid(skipped, numbers));
    // 2. The share of rounds played, shown only for a seat that sat out.
    if (rounds != 0 && skipped != 0) set(col::kShare, formatSingle(place.share, "##0.0%", locale));
    // 3. Advantage over all units bet, and its standard error.
    if (unitsBet > 0) set(col::kTba, formatNumber(100.0 * unitsWonLost / unitsBet, "###0.000", locale));
    const SeatRisk risk = seatRisk(f, s, place.roundsPerHour, options.playedRoundsForRisk);
    set(col::kStdErr, standardErrorText(risk.standardError));
    // 4. Dollars an hour: win rate and action, per hour of the run or, with
    // "Rounds Played (Win Rate/Action)", per hour the seat played. A seat
    // that played no round has no hourly rate of its own: the cells stay
    // empty.
    if (hours > 0) {
        const double perHour = 1.0 / hours * place.unitSize;
        const double share = options.playedRoundsForRates ? place.share : 1.0;
        if (share > 0) {
            const float winRate = static_cast<float>(unitsWonLost / 10.0 / share * perHour);
            const float action = static_cast<float>(unitsBet / 10.0 / share * perHour);
            set(col::kWinRate, formatSingle(winRate, "currency", locale));
            const bool large = std::fabs(unitsBet / 10.0 / hours) * place.unitSize > kGroupedActionFrom;
            set(col::kAction, formatSingle(action, large ? "$###,###,###" : "currency", locale));
        }
    }
    // 5. Advantage over the initial bets.
    const double initialBets = f.seatInitialBets(s);
    if (initialBets != 0)
        set(col::kIba, formatNumber(100.0 * unitsWonLost / initialBets, "###0.000", locale));

    // 6. Risk and performance, for a seat of its own that played.
    if (risk.hasDeviations && place.riskShown) {
        // The standard deviations per round, hour, 100 rounds and shoe, in
        // units or, with "Display Std. Devs. in $", in dollars.
        const double unit = place.unitSize;
        if (options.sdInDollars) {
            set(col::kSdRound, formatNumber(risk.sdRound * unit, "currency", locale));
            if (risk.sdHour) set(col::kSdHour, formatNumber(unit * *risk.sdHour, "currency", locale));
            set(col::kSd100, formatNumber(unit * risk.sd100, "currency", locale));
            set(col::kSdShoe, formatNumber(risk.sdShoe * unit, "currency", locale));
        } else {
            set(col::kSdRound, formatNumber(risk.sdRound, "###0.00", locale));
            if (risk.sdHour) set(col::kSdHour, unitDeviationText(*risk.sdHour, locale));
            set(col::kSd100, unitDeviationText(risk.sd100, locale));
            set(col::kSdShoe, formatNumber(risk.sdShoe, "###0.0", locale));
        }
        // DI, SCORE and N0, from the win per hour and its deviation.
        if (risk.di) {
            set(col::kDi, formatNumber(*risk.di, "#,###,###,##0.00", locale));
            set(col::kScore, formatNumber(risk.score, "#,###,###,##0.00", locale));
            if (risk.n0)
                set(col::kN0, formatNumber(*risk.n0, "#,###,###,###", locale));
            else if (static_cast<float>(unitsWonLost) < 0)
                set(col::kN0, "-");
        }
        // The Game Factor, from the figure shown in its basis column.
        double standard = options.standardGame;
        if (standard == 0) {
            standard = kStandardGameForZero;
            out.standardGameDefaulted = true;
        }
        set(col::kFactor, "-");
        const int basis = options.gameFactorBasis == 0   ? col::kScore
                          : options.gameFactorBasis == 1 ? col::kIba
                          : options.gameFactorBasis == 2 ? col::kDi
                                                         : -1;
        if (basis >= 0)
            if (const auto shown = fmt::readShownNumber(text(basis), locale))
                set(col::kFactor, formatNumber(*shown / standard, "#,###,###,##0.000", locale));
    }
    // 7. No squared results, or a single round: no deviations.
    if (f.seatSquaredResults(s) == 0 || static_cast<float>(rounds) == 1)
        for (int c = col::kSdRound; c <= col::kSdShoe; ++c)
            set(c, {});
    return out;
}

}  // namespace zb::results
