// The hand-depth tables of a seat: tables 3 and 22 (results by hand number
// within the shoe, or by shoe depth in quarter decks, as they are and summed)
// and tables 4 and 23 (their percentages). The layouts are steps of the
// drawing; the figures are the second cell filler's.
#include <array>
#include <cmath>
#include <string>

#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

constexpr int kDepthRows = 80;
constexpr int kQuarterDeckRows = 32;

bool byShoeDepth(const TableJob& job) {
    return job.inputs.sim.DepthByQuarterDecks != 0;
}

// Column 0: the hand numbers 1 to 80, or the depths .00 to 7.75 in decks.
void writeDepthLabels(TableJob& job) {
    GridDescription& g = job.grid();
    if (byShoeDepth(job)) {
        for (int i = 0; i < kQuarterDeckRows; ++i)
            g.setText(i + 2, 0, job.text(i / 4.0, "#.00"));
    } else {
        for (int n = 1; n <= kDepthRows; ++n)
            g.setText(n + 1, 0, std::to_string(n));
    }
}

// The figures of one depth row of the seat.
struct DepthRow {
    double occurrences, cardsSum;  // rounds dealt at the row and the cards dealt before them (all seats)
    double won, lost, tied, splits, unitsBet, unitsWon, rcSum, tcSum;
    double hands() const { return won + lost + tied; }
    double played() const { return hands() - splits; }  // without the hands splits added
};

DepthRow depthRowOf(const TableJob& job, int i) {
    const ResultsFigures& f = job.figures;
    const int s = job.seat();
    return {f.single(step::kDepthOccurrences, i),  f.single(step::kDepthCardsSum, i),
            f.single(step::kDepthHandsWon, i, s),  f.single(step::kDepthHandsLost, i, s),
            f.single(step::kDepthHandsTied, i, s), f.single(step::kDepthSplitHands, i, s),
            f.single(step::kDepthUnitsBet, i, s),  f.single(step::kDepthUnitsWon, i, s),
            f.single(step::kDepthRcSum, i, s),     f.single(step::kDepthTcSum, i, s)};
}

// The data rows 2..81 in the order a cumulative table adds them up: from the
// bottom up, or from the top down when the direction is reversed.
template <typename F>
void forEachDepthRowInOrder(const TableJob& job, F&& visit) {
    for (int n = 0; n < kDepthRows; ++n)
        visit(job.window.reverseAccumulation ? n : kDepthRows - 1 - n);
}

// The cards of the shoe the engine deals: its contents, which a modified
// shoe sets apart from its decks (the decks where no contents are kept).
int shoeCardsOf(const SimSetupRecord& sim) {
    int cards = 0;
    for (const auto c : sim.ShoeContents)
        cards += c;
    return cards > 0 ? cards : sim.DecksChar * 52;
}

// Columns 1 and 2: where in the shoe the row's rounds were dealt, on average,
// in cards and as a share of the shoe (not when the rows are shoe depths).
void writeAverageDepth(TableJob& job, int r, const DepthRow& d) {
    if (byShoeDepth(job) || !(d.occurrences > 0)) return;
    GridDescription& g = job.grid();
    const double cards = d.cardsSum / d.occurrences;
    g.setText(r, 1, job.text(cards, "####.00"));
    const int shoeCards = shoeCardsOf(job.inputs.sim);
    if (shoeCards > 0) g.setText(r, 2, job.percent(cards / shoeCards * 100, "###0.00"));
}

// Columns 9 and 10: dollars bet and won per hour; a loss is red.
void writeDepthDollars(TableJob& job, int r, double unitsBet, double unitsWon) {
    GridDescription& g = job.grid();
    const float hours = job.figures.hoursPlayed();
    if (hours > 0 && unitsBet > 0) {
        const double perHour = job.unitSize() / hours;
        g.setText(r, 10, job.text(unitsWon / 10 * perHour, "currency"));
        g.setText(r, 9, job.text(unitsBet / 10 * perHour, "currency"));
    }
    if (unitsWon < 0) markRed(g, r, 10);
}

// Columns 11 and 12: the average running and true count at the start of the
// hands, the sums being of the counts plus 70 and plus 40.
void writeAverageCounts(TableJob& job, int r, double hands, double rcSum, double tcSum) {
    GridDescription& g = job.grid();
    if (hands > 0 && rcSum > 0) g.setText(r, 11, job.text(rcSum / hands - 70, "##0.0"));
    if (hands > 0 && tcSum > 0) g.setText(r, 12, job.text(tcSum / hands - 40, "##0.0"));
}

// The standard error of an advantage over n hands, each of variance 1.04.
std::string depthErrorText(double hands) {
    return standardErrorText(hands > 0 ? std::sqrt(1.04 * hands) * 100 / hands : 0.0);
}

}  // namespace

void layoutHandDepth(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(13);
    g.setRows(kDepthRows + 2);
    g.setFixedRows(2);
    g.paint({2, 1, g.rows() - 1, 12}, colours::kGreen, colours::kBlack);
    const double W = job.W(), T = job.T();
    const double widths[13] = {
        W / 14 * T - 8 * T, W / 12 * T - 13 * T, W / 12 * T - 11 * T, W / 12 * T + 5 * T, W / 12 * T + 5 * T,
        W / 12 * T + 5 * T, W / 12 * T + 5 * T,  W / 12 * T - 9 * T,  W / 12 * T + 5 * T, W / 12 * T - 3 * T,
        W / 12 * T - 4 * T, W / 22 * T + 2 * T,  W / 22 * T + 2 * T};
    for (int c = 0; c < 13; ++c)
        g.setColWidth(c, twipsOf(widths[c]));
    for (int c = 7; c <= 12; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    g.setText(0, 0, "");
    g.setText(1, 0, job.table == 3 ? (byShoeDepth(job) ? "Depth" : "Hand") : "");
    writeRow(g, 0, 1,
             {"Avg. Depth", "Avg. Depth", "Hands", "Hands", "Hands", "Units", "Units", "Units",
              "Dollars per Hour", "Dollars per Hour", "Average", "Average"});
    writeRow(g, 1, 1,
             {"Cards", "Shoe", "Won", "Lost", "Tied", "Total Bet", "Avg Bet", "Won/Lost", "Action",
              "Win Rate", "RC", "TC"});
    writeDepthLabels(job);
}

void layoutHandDepthPercentages(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(12);
    g.setRows(kDepthRows + 2);
    g.setFixedRows(2);
    g.paint({2, 1, g.rows() - 1, 11}, colours::kGreen, colours::kBlack);
    const double base = job.W() / 12 * job.T(), F = job.F();
    g.setColWidth(0, twipsOf(base - 9 * job.T()));
    g.setColWidth(1, twipsOf(base + 168 * F));
    for (int c = 2; c <= 11; ++c)
        g.setColWidth(c, twipsOf(base - 30 * F));
    g.setColWidth(9, twipsOf(base + 30 * F));
    g.setColWidth(10, twipsOf(base - 50 * F));
    for (int c = 7; c <= 11; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    if (job.table == 4) {
        g.setText(0, 0, byShoeDepth(job) ? "Shoe" : "Hand");
        g.setText(1, 0, "Depth");
    }
    writeRow(g, 0, 2,
             {"Including Ties", "Including Ties", "Including Ties", "Excluding Ties", "Excluding Ties",
              "Distribution", "Distribution", "Advantage", "Advantage"});
    writeRow(g, 1, 1,
             {"Bets", "Won", "Lost", "Tied", "Won", "Lost", "Percent", "Bets", "Units", "S.E.", "Splits"});
    writeDepthLabels(job);
    g.setMergeRow(0, true);
}

// --- Tables 3 and 22 -------------------------------------------------------------

void fillHandDepth(TableJob& job) {
    GridDescription& g = job.grid();
    // In the all-seats view an average bet per round means nothing: "-".
    const bool allSeats = job.window.allSeatsView;
    if (job.table == 3) {
        for (int i = 0; i < kDepthRows; ++i) {
            const int r = i + 2;
            const DepthRow d = depthRowOf(job, i);
            writeAverageDepth(job, r, d);
            g.setText(r, 3, job.count(d.won));
            g.setText(r, 4, job.count(d.lost));
            g.setText(r, 5, job.count(d.tied));
            g.setText(r, 6, job.count(d.unitsBet / 10));
            if (d.occurrences > 0) g.setText(r, 7, job.text(d.unitsBet / 10 / d.occurrences, "#######.000"));
            if (allSeats) g.setText(r, 7, "-");
            g.setText(r, 8, job.count(d.unitsWon / 10));
            colourBySign(g, r, 8, d.unitsWon);
            writeDepthDollars(job, r, d.unitsBet, d.unitsWon);
            writeAverageCounts(job, r, d.played(), d.rcSum, d.tcSum);
        }
        return;
    }
    // Table 22: each written row sums itself and the rows before it.
    job.showAccumulationArrow();
    double unitsBet = 0, occurrences = 0, won = 0, lost = 0, tied = 0, unitsWon = 0, rcSum = 0, tcSum = 0,
           played = 0;
    forEachDepthRowInOrder(job, [&](int i) {
        const DepthRow d = depthRowOf(job, i);
        if (!(d.occurrences > 0)) return;
        const int r = i + 2;
        unitsBet += d.unitsBet;
        occurrences += d.occurrences;
        won += d.won;
        lost += d.lost;
        tied += d.tied;
        unitsWon += d.unitsWon;
        rcSum += d.rcSum;
        tcSum += d.tcSum;
        played += d.played();
        writeAverageDepth(job, r, d);
        g.setText(r, 3, job.count(won));
        g.setText(r, 4, job.count(lost));
        g.setText(r, 5, job.count(tied));
        g.setText(r, 6, job.count(unitsBet / 10));
        g.setText(r, 7, allSeats ? "-" : job.text(unitsBet / 10 / occurrences, "#######.000"));
        g.setText(r, 8, job.count(unitsWon / 10));
        colourBySign(g, r, 8, unitsWon);
        writeDepthDollars(job, r, unitsBet, unitsWon);
        // The average counts are over the hands the seat played, as in table 3.
        writeAverageCounts(job, r, played, rcSum, tcSum);
    });
}

// --- Tables 4 and 23 -------------------------------------------------------------

void fillHandDepthPercentages(TableJob& job) {
    GridDescription& g = job.grid();
    auto writeShares = [&](int r, double hands, double won, double lost, double tied, double splits) {
        g.setText(r, 2, job.percent(won * 100 / hands, "#######.00"));
        g.setText(r, 3, job.percent(lost * 100 / hands, "#######.00"));
        g.setText(r, 4, job.percent(tied * 100 / hands, "#######.00"));
        g.setText(r, 11, job.percent(splits * 100 / hands, "#######.00"));
    };
    auto writeDecided = [&](int r, double won, double lost) {
        if (won + lost == 0) return;
        g.setText(r, 5, job.percent(won * 100 / (won + lost), "#######.00"));
        g.setText(r, 6, job.percent(lost * 100 / (won + lost), "#######.00"));
    };
    auto writeAdvantage = [&](int r, double advantage) {
        g.setText(r, 9, job.percent(advantage, "#######.000"));
        colourBySign(g, r, 9, advantage);
    };
    if (job.table == 4) {
        double allBets = 0, allHands = 0;
        std::array<DepthRow, kDepthRows> rows{};
        for (int i = 0; i < kDepthRows; ++i) {
            const int r = i + 2;
            const DepthRow d = rows[static_cast<std::size_t>(i)] = depthRowOf(job, i);
            const double hands = d.hands();
            allBets += d.unitsBet;
            allHands += hands;
            g.setText(r, 1, job.count(hands));
            if (hands != 0) writeShares(r, hands, d.won, d.lost, d.tied, d.splits);
            writeDecided(r, d.won, d.lost);
            writeAdvantage(r, d.unitsBet > 0 ? d.unitsWon / d.unitsBet * 100 : 0.0);
            g.setText(r, 10, depthErrorText(hands));
        }
        for (int i = 0; i < kDepthRows; ++i) {
            const DepthRow& d = rows[static_cast<std::size_t>(i)];
            if (allHands != 0) g.setText(i + 2, 7, job.percent(d.hands() / allHands * 100, "###0.00"));
            if (allBets != 0) g.setText(i + 2, 8, job.percent(d.unitsBet / allBets * 100, "###0.00"));
        }
        return;
    }
    // Table 23: the rows summed in the direction of the arrow; the two
    // distribution columns always from the top down.
    job.showAccumulationArrow();
    double unitsBet = 0, hands = 0, won = 0, lost = 0, tied = 0, unitsWon = 0, splits = 0;
    forEachDepthRowInOrder(job, [&](int i) {
        const int r = i + 2;
        const DepthRow d = depthRowOf(job, i);
        unitsBet += d.unitsBet;
        won += d.won;
        lost += d.lost;
        tied += d.tied;
        unitsWon += d.unitsWon;
        splits += d.splits;
        hands += d.hands();
        if (d.hands() != 0) {
            g.setText(r, 1, job.count(hands));
            writeShares(r, hands, won, lost, tied, splits);
            writeDecided(r, won, lost);
        }
        writeAdvantage(r, d.unitsBet > 0 && unitsBet != 0 ? unitsWon / unitsBet * 100 : 0.0);
        g.setText(r, 10, d.hands() > 0 ? depthErrorText(hands) : "");
    });
    double handsSoFar = 0, betSoFar = 0;
    for (int i = 0; i < kDepthRows; ++i) {
        const DepthRow d = depthRowOf(job, i);
        handsSoFar += d.hands();
        betSoFar += d.unitsBet;
        if (d.hands() == 0) continue;
        if (hands != 0) g.setText(i + 2, 7, job.percent(handsSoFar / hands * 100, "###0.00"));
        if (unitsBet != 0) g.setText(i + 2, 8, job.percent(betSoFar / unitsBet * 100, "###0.00"));
    }
}

}  // namespace zb::results
