// Tables 101 and 102, the floating advantage of a seat: its results by deck
// section (the part of the shoe between two section starts of the set-up) and
// by count level (the true count less the seat's pivot, 0 to 10), in eight
// blocks of eleven level rows under a caption row.
//   101  hands won, lost and tied, blackjacks, dollars per hour, advantage and
//        its standard error;
//   102  units bet and won, won, lost and tied percentages and each cell's
//        share of all the seat's hands and units.
#include <cmath>
#include <string>

#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

// Eight sections of twelve rows, a caption and eleven levels each, take 96 rows, and the two
// heading rows bring the grid to the 98 that layoutFloatingAdvantage sets. A change to any of
// these constants has to be carried into that number too.
constexpr int kSections = 8;
constexpr int kLevels = 11;
constexpr int kBlockRows = 12;

// The 2 skips the heading rows: section 0 has its caption in row 2, section 7 in row 86.
int captionRow(int section) {
    return kBlockRows * section + 2;
}
// Levels run downwards under the caption, the highest first. In section 0, level 10 is in row 3
// and level 0 in row 13, just above the next caption in row 14; section 7 ends in row 97, the
// grid's last.
int levelRow(int section, int level) {
    return kBlockRows * section + 13 - level;
}

// "Cards 1-52", "Cards 53-104", ... "Cards 365-End", from the set-up's
// section starts.
std::string captionOf(const TableJob& job, int section) {
    // Only starts 1 to 7 are read, since the first section begins at card 1 by definition.
    const auto start = [&](int n) {
        return static_cast<int>(job.inputs.sim.FloatDeckRanges[static_cast<std::size_t>(n)]);
    };
    // A section ends one card before the next one starts, so a start(1) of 53 gives "Cards 1-52".
    // The first and last sections are handled apart because they lack a start or an end in the
    // set-up.
    if (section == 0) return "Cards 1-" + std::to_string(start(1) - 1);
    if (section == kSections - 1) return "Cards " + std::to_string(start(7)) + "-End";
    return "Cards " + std::to_string(start(section)) + "-" + std::to_string(start(section + 1) - 1);
}

// Unit amounts are kept in tenths of a unit, so they are divided by 10 before being shown, while a
// ratio of two of them needs no scaling. Splits add hands: 100 hands with 3 splits count as 103
// played.
struct LevelFigures {
    double hands, won, lost, tied, blackjacks, unitsBet, unitsWon, splits;
    double played() const { return hands + splits; }
};

// The values are matched to the fields of LevelFigures by position alone. They are all numbers, so
// a changed order would still compile and put figures under the wrong headings.
LevelFigures levelOf(const TableJob& job, int section, int level) {
    const ResultsFigures& f = job.figures;
    const int s = job.seat();
    return {
        f.single(step::kFaHands, section, level, s),        f.single(step::kFaHandsWon, section, level, s),
        f.single(step::kFaHandsLost, section, level, s),    f.single(step::kFaHandsTied, section, level, s),
        f.single(step::kFaBlackjacks, section, level, s),   f.single(step::kFaUnitsBet, section, level, s),
        f.single(step::kFaUnitsWonLost, section, level, s), f.single(step::kFaSplits, section, level, s)};
}

// The grid's size is set first because the painted ranges are worked out from rows() and cols().
void layoutFloatingAdvantage(TableJob& job) {
    GridDescription& g = job.grid();
    const bool results = job.table == 101;
    g.setCols(results ? 11 : 12);
    g.setRows(98);
    g.setFixedRows(2);
    g.paint({2, 1, g.rows() - 1, g.cols() - 1}, colours::kGreen, colours::kBlack);
    g.paint({0, 1, 1, g.cols() - 1}, colours::kLightGrey, colours::kBlack);
    const double W = job.W(), T = job.T();
    if (results) {
        // Column 0 has its width set on its own, so the first offset is not used. The shares add
        // up to W, and the offsets with column 0's 3 bring the total to W less 19 times T.
        const double offsets[11] = {0, 2, 2, 3, 3, 3, -16, 6, 0, -8, -17};
        g.setColWidth(0, twipsOf(W / 21 * T + 3 * T));
        for (int c = 1; c <= 10; ++c)
            g.setColWidth(c, twipsOf(2 * W / 21 * T + offsets[c] * T));
        for (int c = 7; c <= 10; ++c)
            g.setColAlignment(c, grid::Alignment::CentreCentre);
        writeRow(g, 0, 0,
                 {"", "Hands", "Hands", "Hands", "Hands", "Blackjacks", "Blackjacks", "Dollars/Hour",
                  "Dollars/Hour", "Advantage", "Advantage"});
        writeRow(
            g, 1, 0,
            {"", "Win", "Lose", "Tie", "Total", "Total", "Avg.", "Action", "Win Rate", "Percent", "S. E."});
        // This replaces the empty text just written by writeRow. Because the heading carries the
        // plus sign, table 101 labels its levels "10" to "0", whereas table 102 writes "+10" to
        // "+1" and "0".
        g.setText(1, 0, "Pivot+");
    } else {
        const double offsets[12] = {-7, 11, 1, 11, 0, 0, 0, 0, 0, -2, -2, -2};
        for (int c = 0; c <= 11; ++c)
            g.setColWidth(c, twipsOf(2 * W / 25 * T + offsets[c] * T));
        for (int c = 7; c <= 11; ++c)
            g.setColAlignment(c, grid::Alignment::CentreCentre);
        writeRow(g, 0, 0,
                 {"", "Units", "Units", "Units", "Including Ties", "Including Ties", "Including Ties",
                  "Excluding Ties", "Excluding Ties", "Distribution", "Distribution", ""});
        writeRow(g, 1, 0,
                 {"", "Total Bet", "Avg. Bet", "Win/Lose", "Win", "Lose", "Tie", "Win", "Lose", "Percent",
                  "Units", "Splits"});
    }
    for (int s = 0; s < kSections; ++s)
        for (int k = 10; k >= 0; --k)
            g.setText(levelRow(s, k), 0, !results && k > 0 ? "+" + std::to_string(k) : std::to_string(k));
    g.setMergeRow(0, true);
}

// Table 101: one level row.
void writeResultsRow(TableJob& job, int r, const LevelFigures& f) {
    GridDescription& g = job.grid();
    const double played = f.played();
    g.setText(r, 1, job.count(f.won));
    g.setText(r, 2, job.count(f.lost));
    g.setText(r, 3, job.count(f.tied));
    g.setText(r, 4, job.count(played));
    g.setText(r, 5, job.count(f.blackjacks));
    // Hands per blackjack.
    if (f.blackjacks > 0 && played > 0)
        g.setText(r, 6, job.singleText(static_cast<float>(played / f.blackjacks), "####0.00"));
    // Both amounts are in tenths, so the ratio is right as it stands: 15 won on 1000 bet is 0.015,
    // shown as 1.5 percent. A level without bets shows zero.
    const double advantage = f.unitsBet != 0 ? f.unitsWon / f.unitsBet : 0.0;
    g.setText(r, 9, job.percent(advantage * 100, "###0.000"));
    if (advantage < 0) markRed(g, r, 9);
    // The error of a hand taken as 1.25 square units.
    const double error = played > 0 ? std::sqrt(1.25 * played) * 100 / played : 0.0;
    // At 10,000 hands the error is sqrt(12500) * 100 / 10000, about 1.118 percent; four times the
    // hands halve it.
    g.setText(r, 10, standardErrorText(error));
    const float hours = job.figures.hoursPlayed();
    // Without hours, or without a won hand at this level, both dollar cells stay blank. Otherwise
    // 500 tenths won at a $25 unit in 10 hours give 50 * 2.5 = $125 per hour.
    if (hours > 0 && f.won != 0) {
        const double perHour = job.unitSize() / hours;
        g.setText(r, 8, job.singleText(static_cast<float>(f.unitsWon / 10 * perHour), "$00.0000"));
        g.setText(r, 7, job.singleText(static_cast<float>(f.unitsBet / 10 * perHour), "currency"));
    }
    if (f.unitsWon < 0) markRed(g, r, 8);
}

// Table 102: one level row, with the seat's hands and units over every true
// count as the bases of its distribution.
void writePercentagesRow(TableJob& job, int r, const LevelFigures& f, double allHands, double allUnits) {
    GridDescription& g = job.grid();
    // Ties are taken out of the base of the last two percentages: 44 wins in 100 hands with 8 ties
    // are 44.00 including ties and 47.83 excluding them.
    const double played = f.played(), decided = played - f.tied;
    g.setText(r, 1, job.count(f.unitsBet / 10));
    if (played > 0 && f.unitsBet > 0) g.setText(r, 2, job.text(f.unitsBet / 10 / played, "####0.00"));
    g.setText(r, 3, job.count(f.unitsWon / 10));
    if (f.unitsWon < 0) markRed(g, r, 3);
    if (played != 0) {
        g.setText(r, 4, job.percent(100 * f.won / played, "###.00"));
        g.setText(r, 5, job.percent(100 * f.lost / played, "###.00"));
        g.setText(r, 6, job.percent(100 * f.tied / played, "###.00"));
    }
    // This needs its own test, because a level whose hands were all tied has played hands but no
    // decided ones.
    if (decided != 0) {
        g.setText(r, 7, job.percent(100 * f.won / decided, "###.00"));
        g.setText(r, 8, job.percent(100 * f.lost / decided, "###.00"));
    }
    // The splits percentage is taken of the hands before splitting, unlike the share in column 9,
    // which counts the split hands on both sides.
    if (f.hands != 0) {
        if (allHands != 0) g.setText(r, 9, job.percent(100 * played / allHands, "###.000"));
        if (allUnits != 0) g.setText(r, 10, job.percent(100 * f.unitsBet / allUnits, "###.00"));
        g.setText(r, 11, job.percent(100 * f.splits / f.hands, "###.00"));
    }
}

}  // namespace

// Layout and filling happen in one call, and the layout has to come first because it gives the
// grid the rows and columns written below.
void fillFloatingAdvantage(TableJob& job) {
    layoutFloatingAdvantage(job);
    GridDescription& g = job.grid();
    // The seat's hands and units bet over every true count.
    double allHands = 0, allUnits = 0;
    // These totals cover all 81 true counts, not just the eleven levels shown, so the shares in
    // the table need not add up to 100. Table 101 does not use them.
    if (job.table == 102) {
        for (int i = 0; i < 81; ++i) {
            allHands += static_cast<double>(job.figures.single(step::kTcHands, i, job.seat())) +
                        job.figures.single(step::kTcSplits, i, job.seat());
            allUnits += job.figures.single(step::kTcUnitsBet, i, job.seat());
        }
    }
    for (int s = 0; s < kSections; ++s) {
        const int caption = captionRow(s);
        g.paint({caption, 1, caption, g.cols() - 1}, colours::kLightGrey, colours::kBlack);
        g.setStyle({caption, 1, caption, g.cols() - 1}, grid::TextStyle::InsetLight);
        // The caption is repeated in each column after the first so that the merged row reads as
        // one heading.
        for (int c = 1; c < g.cols(); ++c)
            g.setText(caption, c, captionOf(job, s));
        g.setMergeRow(caption, true);
        for (int k = 0; k < kLevels; ++k) {
            const LevelFigures f = levelOf(job, s, k);
            if (job.table == 101)
                writeResultsRow(job, levelRow(s, k), f);
            else
                writePercentagesRow(job, levelRow(s, k), f, allHands, allUnits);
        }
    }
}

}  // namespace zb::results
