// The multi-sim statistics of archived runs side by side; see multi_sim_stats.h.
#include "app/setup/logic/multi_sim_stats.h"

#include <algorithm>
#include <cmath>

#include "common/results/results_figures.h"
#include "common/results/seat_risk.h"
#include "app/setup/logic/control_catalogue.h"
#include "app/setup/logic/text_numbers.h"
#include "common/archive/archive_tree_model.h"
#include "common/archive/run_archive.h"
#include "common/format/number_format.h"
#include "common/records/file_io.h"
#include "common/results/results_serializer.h"

namespace zb::setup {
namespace fs = std::filesystem;
namespace col = multi_column;
using fmt::formatNumber;
using grid::GridDescription;

namespace {

constexpr int kSeats = 7;
constexpr double kDefaultStandardGame = 25;
constexpr double kHighStandardError = 5;
constexpr double kGroupActionFrom = 9999;
constexpr const char* kWholeCount = "###,###,###,###,##0";

// A record's text without the blanks and NULs around it.
std::string statsFieldText(const std::string& s) {
    return trimBlanks(trimRight(s));
}

std::string standardErrorText(double se) {
    if (se >= kHighStandardError) return "High";
    if (se == 0) return {};
    return formatNumber(se, "0.000");
}

std::string deviationText(double sd) {
    return formatNumber(sd, sd > 99 ? "###0.0" : "###0.00");
}

}  // namespace

GridDescription multiStatsGrid() {
    GridDescription g(kMultiStatsHeaderRows, kMultiStatsColumns);
    static const char* const kGroups[kMultiStatsColumns] = {"",
                                                            "Hands",
                                                            "Hands",
                                                            "Hands",
                                                            "Dollars/Hour",
                                                            "Dollars/Hour",
                                                            "Units",
                                                            "Advantage",
                                                            "Advantage",
                                                            "Advantage",
                                                            "Std. Dev.",
                                                            "Std. Dev.",
                                                            "Std. Dev.",
                                                            "Std. Dev.",
                                                            "Performance",
                                                            "Performance",
                                                            "Performance",
                                                            "Performance",
                                                            "Configurations",
                                                            "Configurations",
                                                            "Configurations"};
    static const char* const kTitles[kMultiStatsColumns] = {"Seat",
                                                            "Played",
                                                            "Skipped",
                                                            "%",
                                                            "Action",
                                                            "WinRate",
                                                            "W/L",
                                                            "TBA%",
                                                            "IBA%",
                                                            "SE",
                                                            "Round",
                                                            "Hour",
                                                            "100",
                                                            "Shoe",
                                                            "DI",
                                                            "SCORE",
                                                            "N0",
                                                            "Factor",
                                                            "Sim Title",
                                                            "Playing Strategy",
                                                            "Betting Strategy"};
    for (int c = 0; c < kMultiStatsColumns; ++c) {
        g.setText(0, c, kGroups[c]);
        g.setText(1, c, kTitles[c]);
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    }
    g.setFixedRows(kMultiStatsHeaderRows);
    g.setFixedCols(1);
    g.setMergingOn(true);
    g.setMergeRow(0, true);
    return g;
}

int MultiStatsCell(const GridDescription& grid, int r, int c, int rowBase) {
    return grid.cols() * (r + rowBase) + c;
}

int multiStatsRowsOf(const SimSetupRecord& sim) {
    if (!multiSeat(sim.SimulatorType)) return 1;
    return std::clamp(static_cast<int>(sim.PlayersChar), 1, kSeats);
}

std::array<std::int16_t, 7> extraSpotFlags(const SeatSetupRecord& seat, int rows) {
    std::array<std::int16_t, 7> flags{};
    rows = std::clamp(rows, 0, kSeats);
    // Walk the players from seat 0: a player with k spots covers k seats.
    for (int p = 0; p < rows;) {
        const int spots = std::max<int>(1, seat.SeatHands[static_cast<std::size_t>(p)]);
        for (int s = p + 1; s < std::min(p + spots, rows); ++s)
            flags[static_cast<std::size_t>(s)] = -1;
        p += spots;
    }
    return flags;
}

FillOutcome DoFill(GridDescription& g, int rowBase, const LoadedRun& run, GameFactor& factor) {
    FillOutcome out;
    const results::ResultsFigures figures(run.results);
    const int m = multiStatsRowsOf(run.sim);
    out.rows = m;
    // 1. The seats that are a player's extra spots.
    out.extraSpots = extraSpotFlags(run.seat, m);
    // 2. The grid ends with the rows written so far and this run's.
    g.setRows(kMultiStatsHeaderRows + rowBase + m);

    const double R = figures.roundsPlayed();
    const double T = figures.hoursPlayed();
    const std::string title = statsFieldText(run.seat.SetupName) + " " + statsFieldText(run.seat.SetupTitle);

    // 3. One row per seat.
    for (int s = 1; s <= m; ++s) {
        const int k = s - 1;
        const int row = rowBase + s + 1;
        const double h = static_cast<double>(figures.seatHandsWon(k)) + figures.seatHandsLost(k) +
                         figures.seatHandsTied(k);
        const double x = figures.seatHandsSkipped(k);
        const double w = figures.seatUnitsWonLost(k);
        const double b = figures.seatUnitsBet(k);
        const double ib = figures.seatInitialBets(k);
        const double q = figures.seatSquaredResults(k);
        const double u = run.sim.SeatUnitSize[static_cast<std::size_t>(s)];
        auto set = [&](int c, std::string text) { g.setText(row, c, std::move(text)); };

        set(col::kSeat, std::to_string(s));
        // Counts are whole numbers with separators, however large.
        set(col::kPlayed, formatNumber(h, kWholeCount));
        set(col::kUnits, formatNumber(w / 10, kWholeCount));
        set(col::kSkipped, x > 0 ? formatNumber(x, kWholeCount) : std::string());
        if (R != 0) set(col::kShare, formatNumber((R - x) / R, "##0.0%"));
        if (b > 0) set(col::kTba, formatNumber(w / b * 100, "###0.000"));
        const results::SeatRisk risk =
            results::seatRisk(figures, k, run.sim.RoundsPerHour, factor.perRoundPlayed);
        set(col::kStdErr, standardErrorText(risk.standardError));
        if (T > 0) {
            set(col::kWinRate, formatNumber(w / 10 / T * u, "currency"));
            const bool large = std::fabs(b / 10 / T) * u > kGroupActionFrom;
            set(col::kAction, formatNumber(b / 10 / T * u, large ? "###,###,###" : "currency"));
        }
        if (ib != 0) set(col::kIba, formatNumber(w / ib * 100, "###0.000"));
        for (int c = col::kSdRound; c <= col::kDi; ++c)
            set(c, {});

        if (risk.hasDeviations) {
            set(col::kSdRound, formatNumber(risk.sdRound, "###0.00"));
            if (risk.sdHour) set(col::kSdHour, deviationText(*risk.sdHour));
            if (risk.n0)
                set(col::kN0, formatNumber(*risk.n0, "#,###,###"));
            else if (w < 0)
                set(col::kN0, "-");
            set(col::kSd100, deviationText(risk.sd100));
            if (risk.sdShoe > 1) set(col::kSdShoe, formatNumber(risk.sdShoe, "###0.00"));
            if (risk.di) {
                set(col::kDi, formatNumber(*risk.di, "###.00"));
                set(col::kScore, formatNumber(risk.score, "###.00"));
            }
            if (factor.standardGame == 0) {
                factor.standardGame = kDefaultStandardGame;
                out.standardGameDefaulted = true;
            }
            set(col::kFactor, "-");
            const int metricColumn = factor.metric == 0   ? col::kScore
                                     : factor.metric == 1 ? col::kIba
                                     : factor.metric == 2 ? col::kDi
                                                          : -1;
            if (metricColumn >= 0)
                if (const auto shown = fmt::readShownNumber(g.text(row, metricColumn)))
                    set(col::kFactor, formatNumber(*shown / factor.standardGame, "#,###,###,###.000"));
        }
        if (q == 0)
            for (int c = col::kSdRound; c <= col::kSdShoe; ++c)
                set(c, {});
        if (w < 0) g.paint({row, col::kWinRate, row, col::kIba}, grid::colours::kRed, grid::colours::kYellow);
        set(col::kTitle, title);
        set(col::kPlaying, statsFieldText(run.seat.SeatPlayName[static_cast<std::size_t>(k)]));
        set(col::kBetting, statsFieldText(run.seat.SeatBetName[static_cast<std::size_t>(k)]));
    }
    // 4. No merging across a run's rows; widths follow the texts.
    for (int s = 1; s <= m; ++s)
        g.setMergeRow(rowBase + s + 1, false);
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, GridDescription::kFitToContents);
    return out;
}

void finishMultiStats(GridDescription& g) {
    g.setBold({0, 0, kMultiStatsHeaderRows - 1, g.cols() - 1}, true);
    g.setBold({0, col::kSeat, g.rows() - 1, col::kSeat}, true);
    g.setMergeCol(col::kDi, true);
    for (int c = 0; c < g.cols(); ++c)
        g.setColWidth(c, GridDescription::kFitToContents);
}

MultiLoadOutcome DoMLoad(GridDescription& g, const MultiLoadRequest& request) {
    MultiLoadOutcome out;
    GameFactor ownFactor;
    GameFactor& factor = request.factor ? *request.factor : ownFactor;
    auto show = [&](const std::string& text) {
        if (request.showMessage) request.showMessage(text);
    };
    const int total = static_cast<int>(request.keys.size());
    for (int i = 0; i < total; ++i) {
        if (request.keepGoing && !request.keepGoing(i, total)) return out;
        // 3. Only run archives, named exactly "sl<N>.SZP".
        const std::string& key = request.keys[static_cast<std::size_t>(i)];
        if (key.size() <= 4 || key.compare(key.size() - 4, 4, ".SZP") != 0) continue;
        const auto number = archiveNumberOf(key, ".SZP");
        if (!number) continue;
        // 4-6. Unpack the run's payload; a failure ends the load.
        if (const ZipResult unpacked = unpackArchive(request.dataFolder, *number, nullptr); !unpacked.ok()) {
            show(unpacked.message());
            return out;
        }
        // 7. Its set-up pair and results.
        try {
            const fs::path payload = dataFilePath(request.dataFolder, archive::kPayloadName);
            const ArchivedSetup setup = ReadArchiveHeader(payload);
            ResultsBlock results;
            ReadResultsBlock(results, payload);
            // 8-9. Its rows.
            const FillOutcome filled =
                DoFill(g, out.rowBase, {setup.pair.sim, setup.pair.seat, results}, factor);
            out.rowBase += filled.rows;
            ++out.runsLoaded;
        } catch (const std::exception& e) {
            show(e.what());
            return out;
        }
    }
    // 10. The load is complete.
    finishMultiStats(g);
    out.completed = true;
    return out;
}

}  // namespace zb::setup
