// The tables of a seat's first two cards against the dealer's up card: one
// row per starting hand (the hard totals 5 to 19 of two different cards
// without an ace, A2 to AA, 22 to TT), one column per up card (2 to 10, Ace),
// a "Totals" column and a "Tot" row.
//   6, 11        hands dealt, and as a share of all rounds;
//   7, 10, 25, 26  units won, units bet, dollars won per hour, units won a hand;
//   200 to 204   the share of hands won, lost, pushed, and won or lost of
//                those not pushed;
//   8, 205, 9, 206 the advantage over the total and the initial bet, the
//                average bet, and the total bet over the initial bet.
// Every total is worked out from summed figures of the cells it covers.
#include <array>
#include <string>

#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

constexpr int kTotalsRow = 41;
constexpr int kTotalsCol = 11;
constexpr int kSums = 41;  // working sums by grid row - 1 (0..40), by up card (0..9)

// One cell of the two passes: the hard pass over rows 5 to 19 (hand index
// row - 2), then the soft and pair pass over rows 22 to 40 (row - 21).
struct HandCell {
    int row, col;  // grid cell
    int upCard;    // 0 = a 2 .. 8 = a ten, 9 = an ace
    int hand;      // index into the pass's arrays
    bool hard;
    int sumRow;  // grid row - 1
};

template <typename F>
void forEachHandCell(F&& visit) {
    for (int h = 3; h <= 17; ++h)
        for (int u = 0; u < 10; ++u)
            visit(HandCell{h + 2, u + 1, u, h, true, h + 1});
    for (int h = 1; h <= 19; ++h)
        for (int u = 0; u < 10; ++u)
            visit(HandCell{h + 21, u + 1, u, h, false, h + 20});
}

// The grid rows of the "Totals" column, with their sum index.
template <typename F>
void forEachTotalsRow(F&& visit) {
    for (int r = 5; r <= 19; ++r)
        visit(r, r - 1);
    for (int r = 22; r <= kTotalsRow; ++r)
        visit(r, r - 1);
}

struct HandFigures {
    double count, unitsWon, unitsBet, initialBets, pushes, wins;
};

HandFigures figuresOf(const TableJob& job, const HandCell& c) {
    const ResultsFigures& f = job.figures;
    const int s = job.seat();
    auto at = [&](int hardStep, int softStep) {
        return f.single(c.hard ? hardStep : softStep, c.upCard, c.hand, s);
    };
    return {at(step::kHardHandCount, step::kSoftPairHandCount),
            at(step::kHardHandUnitsWon, step::kSoftPairHandUnitsWon),
            at(step::kHardHandUnitsBet, step::kSoftPairHandUnitsBet),
            at(step::kHardHandInitialBets, step::kSoftPairHandInitialBets),
            at(step::kHardHandPushes, step::kSoftPairHandPushes),
            at(step::kHardHandWins, step::kSoftPairHandWins)};
}

// The six working sums, by up card and by grid row - 1.
struct UpCardSums {
    std::array<double, kSums> col{}, row{}, colBase{}, rowBase{}, colNumerator{}, rowNumerator{};

    void add(const HandCell& c, double value, double base, double numerator) {
        col[static_cast<std::size_t>(c.upCard)] += value;
        row[static_cast<std::size_t>(c.sumRow)] += value;
        colBase[static_cast<std::size_t>(c.upCard)] += base;
        rowBase[static_cast<std::size_t>(c.sumRow)] += base;
        colNumerator[static_cast<std::size_t>(c.upCard)] += numerator;
        rowNumerator[static_cast<std::size_t>(c.sumRow)] += numerator;
    }
    static double total(const std::array<double, kSums>& a) {
        double t = 0;
        for (int u = 0; u < 10; ++u)
            t += a[static_cast<std::size_t>(u)];
        return t;
    }
};

void setGreen(GridDescription& g, int row, int col) {
    g.cell(row, col).back = colours::kGreen;
}

}  // namespace

void layoutUpCardTable(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(12);
    g.setRows(42);
    g.setFixedRows(2);
    g.paint({1, 1, 2, 11}, colours::kLightGrey, colours::kBlack);
    g.paint({2, 1, 41, 11}, colours::kWhite, colours::kBlack);
    for (int c = 7; c <= 11; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    const double W = job.W(), T = job.T();
    g.setColWidth(0, twipsOf(W / 23 * T - T));
    for (int c = 1; c <= 11; ++c)
        g.setColWidth(c, twipsOf(W / 11.5 * T - (c >= 3 && c <= 6 ? 2 : 1) * T));
    for (int c = 1; c <= 9; ++c)
        g.setText(1, c, std::to_string(c + 1));
    const std::pair<int, const char*> seeRows[] = {
        {2, "See AA"}, {3, "See A2"}, {4, "See A3 and 22"}, {20, "See A9 and TT"}, {21, "See AT"}};
    for (const auto& [row, text] : seeRows)
        for (int c = 1; c <= 11; ++c)
            g.setText(row, c, text);
    for (int c = 1; c <= 11; ++c)
        g.setText(0, c, "Dealer Up Card");
    for (int r = 2; r <= 21; ++r)
        g.setText(r, 0, std::to_string(r));
    for (int v = 2; v <= 9; ++v)
        g.setText(v + 20, 0, "A" + std::to_string(v));
    g.setText(30, 0, "AT");
    g.setText(31, 0, "AA");
    for (int v = 2; v <= 9; ++v)
        g.setText(v + 30, 0, std::to_string(v) + std::to_string(v));
    g.setText(40, 0, "TT");
    g.setText(41, 0, "Tot");
    g.setText(1, 10, "Ace");
    g.setText(1, 11, "Totals");
    g.setText(1, 0, "");
    for (int r : {0, 2, 3, 4, 20, 21})
        g.setMergeRow(r, true);
}

// --- Tables 6 and 11: hands dealt ---------------------------------------------

void upCardCountStatistics(TableJob& job) {
    GridDescription& g = job.grid();
    const bool share = job.table == 11;
    const double rounds = job.figures.roundsPlayed();
    // The share of all rounds needs rounds; before any the cells stay empty.
    const bool shown = !share || rounds != 0;
    auto text = [&](double x) { return share ? job.text(x, "#.000%") : job.count(x); };
    auto write = [&](int row, int col, double x) {
        if (shown) g.setText(row, col, text(x));
        colourBySign(g, row, col, x);
    };
    UpCardSums sums;
    forEachHandCell([&](const HandCell& c) {
        const double count = figuresOf(job, c).count;
        const double x = share ? (shown ? count / rounds : 0.0) : count;
        write(c.row, c.col, x);
        sums.add(c, x, 0, 0);
    });
    for (int u = 0; u < 10; ++u)
        write(kTotalsRow, u + 1, sums.col[static_cast<std::size_t>(u)]);
    forEachTotalsRow([&](int row, int i) { write(row, kTotalsCol, sums.row[static_cast<std::size_t>(i)]); });
    const double grand = UpCardSums::total(sums.col);
    if (shown) g.setText(kTotalsRow, kTotalsCol, share ? job.text(grand, "#.0%") : job.count(grand));
    colourBySign(g, kTotalsRow, kTotalsCol, grand);
}

// --- Tables 7, 10, 25 and 26: units and dollars -------------------------------

void upCardMoneyStatistics(TableJob& job) {
    GridDescription& g = job.grid();
    const int table = job.table;
    const double hours = job.figures.hoursPlayed();
    // The dollars per hour need hours; before any the cells stay empty.
    const bool shown = table != 25 || hours > 0;
    auto text = [&](double x) {
        if (table == 25) return job.text(x, "$###0.00");
        if (table == 26) return job.text(x, "##0.000");
        return job.count(x);
    };
    auto sumText = [&](double x) { return table == 25 ? job.text(x, "$###0.00") : job.count(x); };
    UpCardSums sums;
    forEachHandCell([&](const HandCell& c) {
        const HandFigures f = figuresOf(job, c);
        double x = 0;
        switch (table) {
            case 7:
                x = f.unitsWon / 10;
                break;
            case 10:
                x = f.unitsBet / 10;
                break;
            case 25:
                x = shown ? f.unitsWon / hours * job.unitSize() / 10 : 0.0;
                break;
            default:
                x = f.count != 0 ? f.unitsWon / 10 / f.count : 0.0;
                break;
        }
        if (shown) g.setText(c.row, c.col, text(x));
        colourBySign(g, c.row, c.col, x);
        sums.add(c, x, f.count, f.unitsWon);
    });
    // A total of table 26 is the units won over the hands of its cells.
    auto writeTotal = [&](int row, int col, double sum, double base, double numerator,
                          const char* averagePattern, bool colourWithoutHands) {
        if (shown) g.setText(row, col, sumText(sum));
        if (table != 26) {
            colourBySign(g, row, col, sum);
            return;
        }
        if (base != 0) {
            g.setText(row, col, job.text(numerator / base / 10, averagePattern));
            colourBySign(g, row, col, numerator);
        } else if (colourWithoutHands) {
            colourBySign(g, row, col, numerator);
        }
    };
    for (int u = 0; u < 10; ++u) {
        const auto i = static_cast<std::size_t>(u);
        writeTotal(kTotalsRow, u + 1, sums.col[i], sums.colBase[i], sums.colNumerator[i], "##0.000", false);
    }
    forEachTotalsRow([&](int row, int i) {
        const auto k = static_cast<std::size_t>(i);
        const bool hardRow = row <= 19;
        writeTotal(row, kTotalsCol, sums.row[k], sums.rowBase[k], sums.rowNumerator[k],
                   hardRow ? "##0.000" : "##0.00", !hardRow);
    });
    const double grand = UpCardSums::total(sums.col);
    const double won = UpCardSums::total(sums.colNumerator), hands = UpCardSums::total(sums.colBase);
    if (shown) g.setText(kTotalsRow, kTotalsCol, sumText(grand));
    double colourOf = grand;
    if (table == 26 && hands != 0) {
        // The average over every hand; its colour follows the average shown.
        g.setText(kTotalsRow, kTotalsCol, job.text(won / hands / 10, "##0.000"));
        colourOf = won / hands;
    }
    colourBySign(g, kTotalsRow, kTotalsCol, colourOf);
}

// --- Tables 200 to 204: hands won, lost and pushed ------------------------------

void upCardOutcomeStatistics(TableJob& job) {
    GridDescription& g = job.grid();
    const int table = job.table;
    UpCardSums sums;
    auto write = [&](int row, int col, double numerator, double base, const char* pattern) {
        if (base != 0) g.setText(row, col, job.text(numerator / base, pattern));
        setGreen(g, row, col);
    };
    forEachHandCell([&](const HandCell& c) {
        const HandFigures f = figuresOf(job, c);
        const double lost = f.count - f.pushes - f.wins;
        double numerator = 0, base = f.count;
        switch (table) {
            case 200:
                numerator = f.wins;
                break;
            case 201:
                numerator = lost;
                break;
            case 202:
                numerator = f.pushes;
                break;
            case 203:
                numerator = f.wins;
                base = f.count - f.pushes;
                break;
            default:
                numerator = lost;
                base = f.count - f.pushes;
                break;
        }
        write(c.row, c.col, numerator, base, "#0.000");
        sums.add(c, 0, base, numerator);
    });
    for (int u = 0; u < 10; ++u)
        write(kTotalsRow, u + 1, sums.colNumerator[static_cast<std::size_t>(u)],
              sums.colBase[static_cast<std::size_t>(u)], "#0.000");
    forEachTotalsRow([&](int row, int i) {
        write(row, kTotalsCol, sums.rowNumerator[static_cast<std::size_t>(i)],
              sums.rowBase[static_cast<std::size_t>(i)], "##0.000");
    });
    write(kTotalsRow, kTotalsCol, UpCardSums::total(sums.colNumerator), UpCardSums::total(sums.colBase),
          "##0.000");
}

// --- Tables 8, 9, 205 and 206: advantages and bets ------------------------------

void upCardRatioStatistics(TableJob& job) {
    GridDescription& g = job.grid();
    const int table = job.table;
    UpCardSums sums;
    forEachHandCell([&](const HandCell& c) {
        const HandFigures f = figuresOf(job, c);
        double shown = 0, numerator = 0, base = 0;
        switch (table) {
            case 8:
                shown = f.unitsBet != 0 ? 100 * f.unitsWon / f.unitsBet : 0.0;
                numerator = f.unitsWon;
                base = f.unitsBet;
                break;
            case 205:
                shown = f.initialBets != 0 ? 100 * f.unitsWon / (5 * f.initialBets) : 0.0;
                numerator = f.unitsWon;
                base = 5 * f.initialBets;
                break;
            case 9:
                shown = f.count != 0 ? f.unitsBet / f.count / 10 : 0.0;
                numerator = f.unitsBet / 1000;
                base = f.count;
                break;
            default:
                shown = f.initialBets != 0 ? f.unitsBet / (5 * f.initialBets) : 0.0;
                numerator = f.unitsBet;
                base = 500 * f.initialBets;
                break;
        }
        g.setText(c.row, c.col, job.text(shown, "##0.00"));
        sums.add(c, numerator, base, 0);
        colourBySign(g, c.row, c.col, shown);
    });
    for (int u = 0; u < 10; ++u) {
        const auto i = static_cast<std::size_t>(u);
        if (sums.colBase[i] != 0)
            g.setText(kTotalsRow, u + 1, job.text(100 * sums.col[i] / sums.colBase[i], "##0.00"));
        colourBySign(g, kTotalsRow, u + 1, sums.col[i]);
    }
    forEachTotalsRow([&](int row, int i) {
        const auto k = static_cast<std::size_t>(i);
        if (sums.rowBase[k] != 0)
            g.setText(row, kTotalsCol, job.text(sums.row[k] / sums.rowBase[k] * 100, "##0.00"));
        colourBySign(g, row, kTotalsCol, sums.row[k]);
    });
    const double numerator = UpCardSums::total(sums.col), base = UpCardSums::total(sums.colBase);
    const double grand = base != 0 ? numerator * 100 / base : 0.0;
    g.setText(kTotalsRow, kTotalsCol, job.text(grand, "##0.00"));
    colourBySign(g, kTotalsRow, kTotalsCol, grand);
}

}  // namespace zb::results
