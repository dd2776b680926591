// Table 0, the seat summary; see seat_summary_table.h.
#include "app/results/logic/seat_summary_table.h"

#include <algorithm>
#include <cmath>

#include "app/results/logic/grid_cells.h"
#include "common/results/results_figures.h"
#include "common/results/seat_risk.h"

namespace zb::results {
namespace {

namespace col = summary_column;
using fmt::formatNumber;
using fmt::formatSingle;
using grid::GridDescription;

constexpr int kMultiTracking = 1;
constexpr int kRodoZozired = 4;
constexpr double kDefaultStandardGame = 25;
constexpr const char* kCountPattern = "###,###,###,###,##0";

void writeHeaders(GridDescription& g) {
    const char* top[18] = {
        "",           "Hands",   "Hands",       "Hands",       "$/Hour",      "$/Hour",
        "Units\rW/L", "Advan.",  "Advan.",      "Advan.",      "Std Dev",     "Std Dev",
        "Std Dev",    "Std Dev", "Performance", "Performance", "Performance", "Performance"};
    const char* second[18] = {"Seat",       "Played", "Skip", "%",     "Action", "WinRate",
                              "Units\rW/L", "TBA%",   "IBA%", "SE",    "Round",  "Hour",
                              "100",        "Shoe",   "DI",   "SCORE", "N0",     "Factor"};
    for (int c = 0; c < 18; ++c) {
        g.setText(0, c, top[c]);
        g.setText(1, c, second[c]);
    }
}

// What the rows of one seat need besides the results.
struct SeatRow {
    int seat;
    int row;
    double unitSize;
};

class SummaryBuilder {
public:
    SummaryBuilder(const TableInputs& inputs, const TableWindowState& window)
        : in_(inputs),
          window_(window),
          figures_(inputs.results),
          options_(SummaryOptions::fromSettings(inputs.settings)),
          numbers_{0, 0, inputs.locale} {}

    SeatSummary build() {
        GridDescription& g = out_.grid;
        g.setFixedRows(2);
        g.setFixedCols(1);
        g.setMergingOn(true);
        g.setMergeRow(0, true);
        for (int c = 0; c < g.cols(); ++c)
            g.setColAlignment(c, grid::Alignment::CentreCentre);
        g.paint({0, 0, 1, 17}, grid::colours::kLightGrey, grid::colours::kBlack);
        g.setStyle({0, 0, 1, 17}, grid::TextStyle::InsetLight);
        g.paint({2, 0, 8, 0}, grid::colours::kLightGrey, grid::colours::kBlack);
        writeHeaders(g);

        // 2. Seat labels: "All" in the all-seats view, else the seven seats.
        if (window_.allSeatsView) {
            g.setText(2, col::kSeat, "All");
        } else {
            for (int s = 0; s < 7; ++s)
                g.setText(s + 2, col::kSeat, std::to_string(s + 1));
        }

        // 3-5. One row per seat that plays: every seat at a multi-seat table,
        // else the first; only the first in the all-seats view.
        double handsShown = 0;
        const int seats = window_.allSeatsView ? 1 : seatRows();
        for (int s = 0; s < seats; ++s) {
            const int unit = in_.sim.SeatUnitSize[static_cast<std::size_t>(s + 1)];
            handsShown += fillSeat({s, s + 2, static_cast<double>(unit)});
        }

        // 8-9. Columns fit their texts; empty and unticked columns are hidden.
        for (int c = 0; c < g.cols(); ++c) {
            bool filled = false;
            for (int r = 2; r <= 8 && !filled; ++r)
                filled = !g.text(r, c).empty();
            g.setColWidth(c, filled && !options_.columnHidden[static_cast<std::size_t>(c)]
                                 ? GridDescription::kFitToContents
                                 : 0);
        }

        // 10. The run totals of the progress grid.
        // Counts are written whole, with thousands separators, however large.
        out_.runTotals[0] = "Rounds: " + formatNumber(figures_.roundsPlayed(), kCountPattern, in_.locale);
        out_.runTotals[1] = "Hands: " + formatNumber(handsShown, kCountPattern, in_.locale);
        out_.runTotals[2] =
            "Shoes: " + formatNumber(figures_.shoesDealt(), "###,###,###,###,##0", in_.locale);
        out_.runTotals[3] =
            "Hours: " + formatSingle(figures_.hoursPlayed(), "###,###,###,###,##0", in_.locale);
        return std::move(out_);
    }

private:
    int seatRows() const {
        const int type = in_.sim.SimulatorType;
        if (type != kMultiTracking && type != kRodoZozired) return 1;
        return std::clamp(static_cast<int>(in_.sim.PlayersChar), 1, 7);
    }

    // The share of rounds the seat played, in single precision. "All" shows
    // the table's: the seat-rounds played over the seats x the rounds (the
    // table's total holds the seat-rounds sat out).
    float shareOfRounds(int seat) const {
        if (!window_.allSeatsView) return shareOfRoundsPlayed(figures_, seat);
        const double seatRounds = static_cast<double>(seatRows()) * static_cast<float>(figures_.roundsPlayed());
        return static_cast<float>((seatRounds - figures_.seatHandsSkipped(seat)) / seatRounds);
    }

    // Fills the row of one seat; returns the seat's hands.
    double fillSeat(const SeatRow& seat) {
        GridDescription& g = out_.grid;
        const int s = seat.seat, r = seat.row;
        const double won = figures_.seatHandsWon(s), lost = figures_.seatHandsLost(s),
                     tied = figures_.seatHandsTied(s);
        const double hands = won + lost + tied;
        // Counts and amounts as the block keeps them, exact however large.
        const double unitsWonLost = figures_.seatUnitsWonLost(s);
        const double unitsBet = figures_.seatUnitsBet(s);
        const double skipped = figures_.seatHandsSkipped(s);
        const double rounds = figures_.roundsPlayed();
        const float hours = static_cast<float>(figures_.hoursPlayed());

        // 1. Hands played.
        g.setText(r, col::kPlayed, formatNumber(hands, "###,###,###,##0", in_.locale));
        // 2. Units won or lost.
        g.setText(r, col::kUnits, FormatDoubleForGrid(unitsWonLost / 10, numbers_));
        // 3. Rounds sat out.
        g.setText(r, col::kSkip, FormatDoubleForGrid(skipped, numbers_));
        // 4. Share of rounds played, shown only for a seat that sat out.
        if (rounds != 0 && skipped != 0)
            g.setText(r, col::kShare, formatSingle(shareOfRounds(s), "##0.0%", in_.locale));
        // 5. Advantage over all units bet.
        if (unitsBet > 0)
            g.setText(r, col::kTba, formatNumber(100.0 * unitsWonLost / unitsBet, "###0.000", in_.locale));
        // 6. Standard error of the advantage.
        g.setText(r, col::kStdErr,
                  standardErrorText(seatRisk(figures_, s, in_.sim.RoundsPerHour, false).standardError));
        // 7. Dollars per hour: win rate and action, per hour of the run or, when
        // asked, per hour the seat played. A seat that played no round has no
        // hourly rate of its own: the cells stay empty.
        if (hours > 0) {
            const double perHour = 1.0 / hours * seat.unitSize;
            const double share = options_.playedRoundsForRates ? shareOfRounds(s) : 1.0;
            if (share > 0) {
                const float winRate = static_cast<float>(unitsWonLost / 10.0 / share * perHour);
                const float action = static_cast<float>(unitsBet / 10.0 / share * perHour);
                g.setText(r, col::kWinRate, formatSingle(winRate, "currency", in_.locale));
                const bool large = std::fabs(unitsBet / 10.0 / hours) * seat.unitSize > 9999;
                g.setText(r, col::kAction,
                          formatSingle(action, large ? "$###,###,###" : "currency", in_.locale));
            }
        }
        // 9. Advantage over the initial bets.
        const double initialBets = figures_.seatInitialBets(s);
        if (initialBets != 0)
            g.setText(r, col::kIba, formatNumber(100.0 * unitsWonLost / initialBets, "###0.000", in_.locale));
        // 11. Risk and performance.
        fillRisk(seat);
        // 12. Losing seats show their results in red.
        for (int c :
             {col::kWinRate, col::kUnits, col::kTba, col::kIba, col::kDi, col::kScore, col::kFactor}) {
            if (unitsWonLost < 0)
                g.paint({r, c, r, c}, grid::colours::kRed, grid::colours::kYellow);
            else
                g.paint({r, c, r, c}, grid::colours::kLightGrey, grid::colours::kBlack);
        }
        return hands;
    }

    // The standard deviations, DI, SCORE, N0 and Game Factor of one seat.
    void fillRisk(const SeatRow& seat) {
        GridDescription& g = out_.grid;
        const int s = seat.seat, r = seat.row;
        const float rounds = figures_.roundsPlayed();
        const float unitsWonLost = figures_.seatUnitsWonLost(s);

        // 1. A seat of its own that played: extra hands of a multi-hand player
        // and the all-seats sums have no risk figures.
        const SeatRisk risk =
            seatRisk(figures_, s, in_.sim.RoundsPerHour, options_.playedRoundsForRisk);
        if (risk.hasDeviations && !window_.allSeatsView &&
            !window_.extraHandSeat[static_cast<std::size_t>(s)]) {
            // 2. Standard deviations per round, hour, 100 rounds and shoe.
            const double sdRound = risk.sdRound;
            const float sd100 = risk.sd100;
            const double sdShoe = risk.sdShoe;
            if (options_.sdInDollars) {
                g.setText(r, col::kSdRound, formatNumber(sdRound * seat.unitSize, "currency", in_.locale));
                if (risk.sdHour)
                    g.setText(r, col::kSdHour,
                              formatNumber(seat.unitSize * *risk.sdHour, "currency", in_.locale));
                g.setText(r, col::kSd100, formatNumber(seat.unitSize * sd100, "currency", in_.locale));
                g.setText(r, col::kSdShoe, formatNumber(sdShoe * seat.unitSize, "currency", in_.locale));
            } else {
                g.setText(r, col::kSdRound, formatNumber(sdRound, "###0.00", in_.locale));
                if (risk.sdHour)
                    g.setText(r, col::kSdHour,
                              formatSingle(*risk.sdHour, *risk.sdHour > 99 ? "###0.0" : "###0.00", in_.locale));
                g.setText(r, col::kSd100, formatSingle(sd100, sd100 > 99 ? "###0.0" : "###0.00", in_.locale));
                g.setText(r, col::kSdShoe, formatNumber(sdShoe, "###0.0", in_.locale));
            }
            // 3. DI, SCORE and N0, from the win per hour and its deviation.
            if (risk.di) {
                g.setText(r, col::kDi, formatNumber(*risk.di, "#,###,###,##0.00", in_.locale));
                g.setText(r, col::kScore, formatNumber(risk.score, "#,###,###,##0.00", in_.locale));
                if (risk.n0)
                    g.setText(r, col::kN0, formatNumber(*risk.n0, "#,###,###,###", in_.locale));
                else if (unitsWonLost < 0)
                    g.setText(r, col::kN0, "-");
            }
            // 4. The Game Factor, from the figure shown in its basis column.
            double standard = options_.standardGame;
            if (standard == 0) {
                standard = kDefaultStandardGame;
                out_.standardGameDefaulted = true;
            }
            g.setText(r, col::kFactor, "-");
            int basis = -1;
            switch (options_.gameFactorBasis) {
                case 0:
                    basis = col::kScore;
                    break;
                case 1:
                    basis = col::kIba;
                    break;
                case 2:
                    basis = col::kDi;
                    break;
                default:
                    break;
            }
            if (basis >= 0)
                if (auto shown = fmt::readShownNumber(g.text(r, basis), in_.locale))
                    g.setText(r, col::kFactor,
                              formatNumber(*shown / standard, "#,###,###,##0.000", in_.locale));
        }
        // 5. No squared results, or a single round: no deviations.
        if (figures_.seatSquaredResults(s) == 0 || rounds == 1)
            for (int c = col::kSdRound; c <= col::kSdShoe; ++c)
                g.setText(r, c, "");
    }

    const TableInputs& in_;
    const TableWindowState& window_;
    ResultsFigures figures_;
    SummaryOptions options_;
    GridNumberContext numbers_;
    SeatSummary out_;
};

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

SeatSummary buildSeatSummary(const TableInputs& inputs, const TableWindowState& window) {
    return SummaryBuilder(inputs, window).build();
}

}  // namespace zb::results
