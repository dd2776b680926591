// Table 132, how the dealer's hands ended by up card (totals 1 to 26,
// blackjacks and busts), 133 the same as shares of all dealer hands, and 134,
// the run's miscellaneous counters.
#include <array>
#include <string>

#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

// Also the highest index read from the dealer figures. Total t sits on grid row t + 1, below two
// header rows, so 27 lands on row 28 and the bust row follows at 29.
constexpr int kTotals = 27;  // final totals 1..26 and blackjacks (27)
constexpr int kBustRow = 29;

}  // namespace

// Fills tables 132 and 133 through the same layout and the same counting pass; only the text
// lambda differs between them.
void fillDealerTotals(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(12);
    g.setRows(30);
    g.setFixedRows(2);
    g.setFixedCols(1);
    g.paint({2, 1, 29, 11}, colours::kGreen, colours::kBlack);
    for (int c = 0; c < 12; ++c) {
        g.setColWidth(c, twipsOf(job.W() / 12 * job.T()));
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    }
    // Replaces the width the loop gave column 0, so it has to come after it.
    g.setColWidth(0, twipsOf(job.W() / 12 * job.T() - 30 * job.T()));
    // The same text goes in all eleven cells so that the row merge set below can join them into
    // one heading.
    for (int c = 1; c <= 11; ++c)
        g.setText(0, c, "Dealer Upcard");
    writeRow(g, 1, 1, {"Ace", "2", "3", "4", "5", "6", "7", "8", "9", "Ten", "Totals"});
    for (int t = 1; t <= 26; ++t)
        g.setText(t + 1, 0, std::to_string(t));
    g.setText(28, 0, "BJs");
    g.setText(kBustRow, 0, "Bust");
    g.setMergeCol(0, true);
    g.paint({1, 0, 1, 11}, colours::kLightGrey, colours::kBlack);
    g.setMergeRow(0, true);

    // Counts by total (1..27) and up card (column 1..10), with the row sums in
    // column 11; the bust row sums the totals 22 to 26. Every figure comes
    // from the counts themselves.
    std::array<std::array<double, 12>, kTotals + 1> counts{};
    // Kept apart from the counts because busts are already included in totals 22 to 26; adding
    // them to the grand total would count those hands twice.
    std::array<double, 12> busts{};
    double all = 0;
    for (int t = 1; t <= kTotals; ++t) {
        // Up card index 0 is the ace and 9 the ten, so index u belongs in column u + 1.
        for (int u = 0; u < 10; ++u) {
            const double n = job.figures.single(step::kDealerTotals, u, t);
            counts[static_cast<std::size_t>(t)][static_cast<std::size_t>(u + 1)] = n;
            counts[static_cast<std::size_t>(t)][11] += n;
            all += n;
        }
        // Runs after the row's up cards are read, when its column 11 sum is complete, so the bust
        // row gets its own total too.
        if (t >= 22 && t <= 26)
            for (int c = 1; c <= 11; ++c)
                busts[static_cast<std::size_t>(c)] +=
                    counts[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)];
    }
    const bool shares = job.table == 133;
    // Shares are taken of all dealer hands, not of the column: 5 hands out of 200 show as 2.5000%.
    // A zero count leaves the cell empty in table 133, while table 132 passes it to job.count.
    // Needs the finished grand total, hence the second pass over the counts.
    auto text = [&](double n) {
        if (!shares) return job.count(n);
        if (n == 0 || all == 0) return std::string();
        return job.text(n * 100 / all, "##0.0000") + "%";
    };
    for (int t = 1; t <= kTotals; ++t)
        for (int c = 1; c <= 11; ++c)
            g.setText(t + 1, c, text(counts[static_cast<std::size_t>(t)][static_cast<std::size_t>(c)]));
    for (int c = 1; c <= 11; ++c)
        g.setText(kBustRow, c, text(busts[static_cast<std::size_t>(c)]));
}

// Rows 1 to 11 show plain counts, 12 to 15 percentages of the shoes dealt, 16 units and 17 a
// percentage of rounds. A percentage whose base is 0 leaves its cell empty.
void fillMiscellaneous(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(3);
    g.setRows(18);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.paint({1, 1, 17, 2}, colours::kGreen, colours::kBlack);
    g.setColWidth(0, twipsOf(270 * job.T()));
    g.setColWidth(1, twipsOf(100 * job.T()));
    // Zero width keeps the third column out of sight.
    g.setColWidth(2, 0);
    g.setColAlignment(0, grid::Alignment::LeftCentre);
    g.setColAlignment(1, grid::Alignment::CentreCentre);
    g.setText(0, 0, "Stat");
    g.setText(0, 1, "Value");
    // The order is tied to the counter indexes: label k goes with counter k for the first
    // fourteen. After that the rows part from the counters: "Shoes never played" is derived from
    // counter 11, and "Rebates" reads counter 14.
    const char* labels[17] = {"Dealer Errors: Pay Push",
                              "Dealer Errors: Push Losing Hands",
                              "Dealer Errors: Pay Early Bets",
                              "Dealer Errors: Bust on Long Hand 21",
                              "Dealer Errors: Lose Push",
                              "Dealer Errors: Push Winning Hands",
                              "Dealer Errors: No Bust on Long Hand 22",
                              "Random Shuffles",
                              "Real Shuffles",
                              "Failed Shuffles",
                              "Ran out of Cards",
                              "Shoes entered",
                              "Shoes exited",
                              "Shoes abandoned",
                              "Shoes never played",
                              "Rebates",
                              "Rounds played"};
    for (int r = 1; r <= 17; ++r)
        g.setText(r, 0, labels[r - 1]);

    const ResultsFigures& f = job.figures;
    auto counter = [&](int i) { return f.dbl(step::kMiscCounters, i); };
    for (int r = 1; r <= 11; ++r)
        g.setText(r, 1, job.count(counter(r - 1)));
    // Shares of all shoes dealt.
    const double shoes = f.shoesDealt();
    for (int r = 12; r <= 14; ++r)
        if (counter(r - 1) != 0 && shoes != 0)
            g.setText(r, 1, job.text(counter(r - 1) / shoes * 100, "##0.00") + "%");
    // The complement of row 12: with 950 of 1000 shoes entered, row 12 shows 95.00% and this row
    // 5.00%.
    if (counter(11) != 0 && shoes != 0)
        g.setText(15, 1, job.text(100 - counter(11) / shoes * 100, "##0.00") + "%");
    // The rebates paid, in units.
    g.setText(16, 1, job.count(counter(14) / 10));
    // The share of rounds played by the highest seat that sat rounds out.
    int seat = 0;
    // Searches from seat 6 down and stops at the first seat with skipped hands; if seats 6 to 1
    // have none, seat stays 0 and seat 0's figure is used.
    for (int s = 6; s >= 1 && seat == 0; --s)
        if (f.seatHandsSkipped(s) > 0) seat = s;
    const double skipped = f.seatHandsSkipped(seat);
    const double rounds = f.roundsPlayed();
    // With 1000 rounds and 250 skipped, the cell shows 75.00%. It stays empty when that seat
    // skipped nothing.
    if (skipped > 0 && rounds != 0)
        g.setText(17, 1, job.text((rounds - skipped) * 100 / rounds, "##0.00") + "%");
}

}  // namespace zb::results
