// The tables of bonuses, sessions and side bets:
//   126       the fixed bonuses of every seat (blackjack, five/six cards,
//             6-7-8/7-7-7): number, units and dollars per hour;
//   127       the first eleven custom bonus rules of every seat;
//   128, 207, 208  the sessions of every seat;
//   129 to 131  three custom side bets each, by true count, for the seat shown;
//   220       the paying custom rules of the seat shown, with their odds.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/results/logic/count_labels.h"
#include "app/results/logic/table_families.h"

namespace zb::results {
namespace {

// Turns the accumulated figures of a run into the cell text of several result grids. Each fill
// function takes a TableJob, sizes and colours its grid, writes the headings and then loops over
// seats, rules or count buckets to write formatted values. Stored amounts come in different
// scales, some as twice the units and some in tenths, so they are scaled on the way to a cell.
// Where nothing was recorded or a divisor is zero, the cell concerned is mostly left unwritten.
constexpr int kSeats = 7;

// A grey header band over row 1.
void greyHeaderRow(GridDescription& g) {
    // The four numbers are first row, first column, last row and last column, ends included, so
    // the column count must be set before this is called.
    g.paint({1, 0, 1, g.cols() - 1}, colours::kLightGrey, colours::kBlack);
}

// Dollars an hour of units won by a seat; nothing before the first hour.
bool writeDollarsPerHour(TableJob& job, int row, int col, double units, int seat) {
    // Callers pass whole units, already halved where the store holds twice the units. For example,
    // 50 units in 100 hours at a $10 unit give 5 dollars an hour.
    const float hours = job.figures.hoursPlayed();
    if (!(hours > 0)) return false;
    job.grid().setText(row, col, job.text(units / hours * job.unitSize(seat), "currency"));
    return true;
}

// A stored rule name without its padding; empty when it begins with a blank
// or a NUL.
std::string ruleName(const std::string& stored) {
    if (stored.empty() || stored[0] == ' ' || stored[0] == '\0') return {};
    std::string name = stored.substr(0, stored.find('\0'));
    // Without a NUL the find above gives npos and the whole string is kept. The first character is
    // known not to be a blank here, so trimming leaves at least that one.
    name.erase(name.find_last_not_of(' ') + 1);
    return name;
}

// The session parameters as the run used them: a stored 0 stands for the
// default the engine plays with.
int sessionParameter(std::int32_t stored, int otherwise) {
    return stored != 0 ? stored : otherwise;
}

}  // namespace

// --- Table 126 --------------------------------------------------------------------

void fillBonuses(TableJob& job) {
    GridDescription& g = job.grid();
    g.setFixedRows(1);
    g.setCols(10);
    g.setRows(9);
    g.setFixedRows(2);
    g.paint({1, 1, 8, 9}, colours::kGreen, colours::kBlack);
    for (int c = 0; c < 10; ++c)
        g.setColWidth(c, twipsOf(job.W() / 10 * job.T()));
    g.setText(0, 0, "Seat");
    g.setText(1, 0, "Seat");
    const char* families[3] = {"Blackjack Bonuses", "Five/Six Card Hands", "678/777 Bonuses"};
    for (int f = 0; f < 3; ++f)
        for (int k = 0; k < 3; ++k) {
            // The family name is repeated over its three columns so that merging row 0 can show it
            // as one heading. Family 2 with k = 1 lands in column 8.
            g.setText(0, 1 + 3 * f + k, families[f]);
            g.setText(1, 1 + 3 * f + k, k == 0 ? "Number" : (k == 1 ? "Units Won" : "Win Rate"));
        }
    for (int c = 7; c <= 9; ++c)
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    g.setMergeCol(0, true);
    for (int s = 0; s < kSeats; ++s)
        g.setText(s + 2, 0, std::to_string(s + 1));
    greyHeaderRow(g);
    g.setMergeRow(0, true);
    const int counts[3] = {step::kBlackjackBonusCount, step::kFiveSixCardBonusCount, step::kBonus678777Count};
    const int units[3] = {step::kBlackjackBonusUnits, step::kFiveSixCardBonusUnits, step::kBonus678777Units};
    for (int s = 0; s < kSeats; ++s)
        for (int f = 0; f < 3; ++f) {
            const int c = 1 + 3 * f;
            const double won = job.figures.dbl(units[f], s);  // twice the units
            g.setText(s + 2, c, job.count(job.figures.dbl(counts[f], s)));
            g.setText(s + 2, c + 1, job.count(won / 2));
            // The rate is written only for a positive result, so a seat without bonus winnings
            // shows its number and units but an empty rate cell. A stored 30 is 15 units.
            if (won > 0) writeDollarsPerHour(job, s + 2, c + 2, won / 2, s);
        }
}

// --- Table 127 --------------------------------------------------------------------

void fillCustomBonuses(TableJob& job) {
    constexpr int kRules = 11;
    GridDescription& g = job.grid();
    g.setCols(14);
    g.setRows(23);
    g.setFixedRows(2);
    g.setFixedCols(2);
    g.paint({1, 2, 22, 13}, colours::kGreen, colours::kBlack);
    const double W = job.W(), T = job.T();
    for (int c = 0; c < 14; ++c) {
        // Twelve columns gain 4T each and the two label columns below give up 28T each, so the
        // grid ends 8T narrower than the full W * T. Columns 0 and 1 must therefore be set after
        // this loop.
        g.setColWidth(c, twipsOf(W / 14 * T + 4 * T));
        g.setColAlignment(c, grid::Alignment::CentreCentre);
        g.setText(0, c, "Rule");
    }
    g.setColWidth(0, twipsOf(W / 14 * T - 28 * T));
    g.setColWidth(1, twipsOf(W / 14 * T - 28 * T));
    g.setText(0, 0, "");
    g.setText(0, 1, "");
    for (int n = 1; n <= kSeats; ++n) {
        // Seat n owns rows 3n - 1 to 3n + 1: seat 1 has rows 2 to 4 and seat 7 rows 20 to 22, the
        // last of the 23. The value loop below reaches the same rows as 3 * s + 2 to 3 * s + 4.
        for (int k = 0; k < 3; ++k)
            g.setText(3 * n - 1 + k, 0, std::to_string(n));
        writeRow(g, 3 * n - 1, 1, {"#"});
        writeRow(g, 3 * n, 1, {"IBA"});
        writeRow(g, 3 * n + 1, 1, {"WR"});
    }
    for (int k = 1; k <= kRules; ++k) {
        // Rule k is stored at index k - 1 and shown in column k + 1, after the two label columns.
        // A rule without a usable name is headed by its number.
        const std::string name = ruleName(job.inputs.sim.CustomRuleNames[static_cast<std::size_t>(k - 1)]);
        g.setText(1, k + 1, name.empty() ? std::to_string(k) : name);
    }
    g.setText(1, 13, "Total");
    g.setText(1, 0, "Seat");
    g.setText(1, 1, "Stat");
    g.setMergeCol(0, true);
    greyHeaderRow(g);
    g.setMergeRow(0, true);

    for (int s = 0; s < kSeats; ++s) {
        const double initialBets = job.figures.seatInitialBets(s);  // tenths
        double allWins = 0, allUnits = 0;
        auto writeShareAndRate = [&](int col, double units, bool share, bool rate) {
            // Units are doubled and initial bets are in tenths, so the factor 1000 is 100 for
            // percent times 10 for the tenths. With units 40 and initial bets 10000, that is 20
            // units on 1000, or 2.000%.
            if (share) g.setText(3 * s + 3, col, job.text(units / 2 / initialBets * 1000, "##.000") + "%");
            if (rate) writeDollarsPerHour(job, 3 * s + 4, col, units / 2, s);
        };
        for (int r = 0; r < kRules; ++r) {
            const double wins = job.figures.single(step::kCustomBonusCount, r, s);
            // A rule without wins leaves its three cells empty and adds nothing to the totals.
            if (!(wins > 0)) continue;
            const double units = job.figures.single(step::kCustomBonusUnits, r, s);  // twice the units
            allWins += wins;
            allUnits += units;
            g.setText(3 * s + 2, r + 2, job.count(wins));
            writeShareAndRate(r + 2, units, initialBets != 0, true);
        }
        g.setText(3 * s + 2, 13, job.count(allWins));
        // The total count is written even when it is 0, but share and rate need units other than
        // 0. The check on the initial bets keeps the share from dividing by zero.
        writeShareAndRate(13, allUnits, initialBets != 0 && allUnits != 0, allUnits != 0);
    }
}

// --- Tables 128, 207 and 208 ----------------------------------------------------------

void fillSessions(TableJob& job) {
    GridDescription& g = job.grid();
    const int cols = job.table == 128 ? 10 : 9;
    g.setCols(cols);
    g.setRows(9);
    g.setFixedRows(2);
    g.setFixedCols(1);
    g.paint({2, 1, 8, cols - 1}, colours::kGreen, colours::kBlack);
    for (int c = 0; c < cols; ++c) {
        g.setColWidth(c, twipsOf(job.W() / cols * job.T() + 4 * job.T()));
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    }
    // The label column gives up 40T while each other column gained 4T, which keeps the grid
    // slightly narrower than W * T for both 9 and 10 columns.
    g.setColWidth(0, twipsOf(job.W() / cols * job.T() - 40 * job.T()));
    switch (job.table) {
        case 128:
            writeRow(g, 0, 0,
                     {"", "Parameters", "Parameters", "Parameters", "Results", "Results", "Results",
                      "Results", "Results", "Results"});
            writeRow(g, 1, 0,
                     {"Seat", "Bankroll", "Target", "Max Rounds", "Sessions", "Won", "Lost", "Pushed",
                      "Hit Target", "Bankrupt"});
            break;
        case 207:
            writeRow(g, 0, 0, {"", "Won", "Won", "Won", "Won", "Lost", "Lost", "Lost", "Lost"});
            writeRow(
                g, 1, 0,
                {"Seat", "Mean $", "S.D.", "Mean Rounds", "S.D.", "Mean $", "S.D.", "Mean Rounds", "S.D."});
            break;
        // Table 208 takes the default branch here and again in the switch that writes the values,
        // so headings and values must be changed together.
        default:
            writeRow(g, 0, 0,
                     {"", "Total", "Total", "Total", "Total", "Target", "Target", "Bankrupt", "Bankrupt"});
            writeRow(g, 1, 0,
                     {"Seat", "Mean $", "S.D.", "Mean Rounds", "S.D.", "Mean Rounds", "S.D.", "Mean Rounds",
                      "S.D."});
            break;
    }
    g.setMergeCol(0, true);
    greyHeaderRow(g);
    g.setMergeRow(0, true);

    const ResultsFigures& f = job.figures;
    const SimSetupRecord& sim = job.inputs.sim;
    for (int s = 0; s < kSeats; ++s) {
        const double n = f.dbl(step::kSessionCount, s);
        if (!(n > 0)) continue;
        const int r = s + 2;
        g.setText(r, 0, std::to_string(s + 1));
        const double won = f.dbl(step::kSessionsWon, s), lost = f.dbl(step::kSessionsLost, s);
        const double target = f.dbl(step::kSessionsHitTarget, s),
                     bankrupt = f.dbl(step::kSessionsBankrupt, s);
        const double unit = job.unitSize(s);
        // Each seat has eight consecutive entries. Kinds 0 to 2 are money for won, lost and all
        // sessions, 3 to 5 the rounds of the same groups, 6 and 7 the rounds to target and to
        // bankruptcy. Seat index 1 with kind 3 reads entry 11.
        auto sum = [&](int kind) { return f.dbl(step::kSessionSums, s * 8 + kind); };
        auto squares = [&](int kind) { return f.dbl(step::kSessionSquares, s * 8 + kind); };
        // A mean and a deviation of one kind over `count` sessions; money in
        // tenths of a unit becomes dollars.
        auto writeMoney = [&](int col, int kind, double count, bool gainShown, bool lossPrefix) {
            if (count == 0) return;
            const double mean = sum(kind) / count / 10 * unit;
            // A loss is written as one, the minus sign before the dollar sign.
            const double shown = gainShown ? -mean : mean;
            g.setText(r, col,
                      fmt::formatMoney(lossPrefix ? -shown : shown, "$", "######.00", job.inputs.locale));
            // Squares of tenths are divided by 100 inside the root. A sum of 40000 over 4 sessions
            // gives 100, whose root is 10 units, or $100 at a $10 unit.
            g.setText(r, col + 1, "$" + job.text(std::sqrt(squares(kind) / count / 100) * unit, "###.00"));
        };
        auto writeRounds = [&](int col, int kind, double count) {
            if (count == 0) return;
            g.setText(r, col, job.text(sum(kind) / count, "######.00"));
            g.setText(r, col + 1, job.text(std::sqrt(squares(kind) / count), "###.00"));
        };
        switch (job.table) {
            case 128: {
                // Both settings are in units and become dollars below: with stored zeros and a $10
                // unit the row shows $5000 and $6000. The 64-bit type keeps the products from
                // overflowing an int.
                const std::int64_t bankroll = sessionParameter(sim.SessionBankrollSetting, 500);
                const std::int64_t goal = sessionParameter(sim.SessionTargetSetting, 600);
                g.setText(r, 1, "$" + std::to_string(static_cast<std::int64_t>(unit) * bankroll));
                g.setText(r, 2, "$" + std::to_string(static_cast<std::int64_t>(unit) * goal));
                g.setText(r, 3, std::to_string(sessionParameter(sim.SessionMaxLength, 400)));
                g.setText(r, 4, job.count(n));
                // Sessions that ended at the target or bankrupt are counted apart from the won and
                // lost ones, so they are added here and what remains is a push. Of 100 sessions
                // with 20 won, 30 lost, 25 at target and 15 bankrupt, 45% are won, 45% lost and
                // 10% pushed.
                g.setText(r, 5, job.text((target + won) / n, "##.00%"));
                g.setText(r, 6, job.text((bankrupt + lost) / n, "##.00%"));
                g.setText(r, 7, job.text((n - won - lost - bankrupt - target) / n, "##.00%"));
                g.setText(r, 8, job.text(target / n, "##.00%"));
                g.setText(r, 9, job.text(bankrupt / n, "##.00%"));
                break;
            }
            case 207:
                writeMoney(1, 0, target + won, true, false);
                writeRounds(3, 3, target + won);
                writeMoney(5, 1, bankrupt + lost, false, true);
                writeRounds(7, 4, bankrupt + lost);
                break;
            default:
                writeMoney(1, 2, bankrupt + lost + target + won, true, false);
                writeRounds(3, 5, bankrupt + lost + target + won);
                writeRounds(5, 6, target);
                writeRounds(7, 7, bankrupt);
                break;
        }
    }
    // The seat labels of the rows without sessions.
    for (int s = 0; s < kSeats; ++s)
        g.setText(s + 2, 0, std::to_string(s + 1));
}

// --- Tables 129, 130 and 131 -----------------------------------------------------------

void fillCustomSideBets(TableJob& job) {
    GridDescription& g = job.grid();
    g.setCols(13);
    // Three heading rows, the third holding the totals, plus 81 count buckets. Bucket b is written
    // to row b + 3.
    g.setRows(84);
    g.setFixedRows(3);
    g.setFixedCols(1);
    g.paint({2, 1, 83, 12}, colours::kGreen, colours::kBlack);
    // Painted after the green area because it covers the first row of it.
    g.paint({2, 1, 2, 12}, colours::kYellow, colours::kBlue);
    for (int c = 0; c < 13; ++c) {
        g.setColWidth(c, twipsOf(job.W() / 13 * job.T() + job.T()));
        g.setColAlignment(c, grid::Alignment::CentreCentre);
    }
    g.setColWidth(0, twipsOf(job.W() / 14 * job.T() - 28 * job.T()));
    // Zero-based index of the first bet: table 129 starts at 0, 130 at 3 and 131 at 6. The
    // headings add 1, so table 130 shows side bets 4 to 6.
    const int first = (job.table - 129) * 3;
    for (int group = 0; group < 3; ++group)
        for (int k = 1; k <= 4; ++k) {
            g.setText(0, 4 * group + k, "Side Bet " + std::to_string(first + group + 1));
            g.setText(1, 4 * group + k, k == 1 ? "Units Bet" : (k == 2 ? "# Won" : (k == 3 ? "EV" : "WR")));
        }
    g.setText(2, 0, "TOT");
    // Labels from -39 to 39 make 79 rows, and the two open-ended buckets bring them to 81.
    writeCountLabels(g, 3, false, 39);
    g.setMergeCol(0, true);
    greyHeaderRow(g);
    g.setMergeRow(0, true);

    const int s = job.seat();
    const float hours = job.figures.hoursPlayed();
    const double unit = job.unitSize();
    for (int group = 0; group < 3; ++group) {
        const int side = first + group, c = 4 * group + 1;
        double wins = 0, net = 0, staked = 0;
        for (int b = 0; b <= 80; ++b) {
            const double amount = job.figures.sideBetCell(step::kSideBetAmount, side, s, b);
            const double won = job.figures.sideBetCell(step::kSideBetsWon, side, s, b);
            const double result = job.figures.sideBetCell(step::kSideBetNet, side, s, b);
            // A bucket is skipped only when all three figures are empty; a negative net result
            // still gets its row.
            if (amount <= 0 && won <= 0 && result == 0) continue;
            wins += won;
            net += result;
            staked += amount;
            const int r = b + 3;
            g.setText(r, c, job.count(amount / 10));
            g.setText(r, c + 1, job.count(won));
            // Stake and result are both in tenths, so the scale cancels in the percentage, while
            // the rate needs the division by 10. A stake of 2000 with a result of -100 gives
            // -5.000%, and over 50 hours at a $10 unit -2 dollars an hour.
            if (amount != 0)
                g.setText(r, c + 2,
                          job.singleText(static_cast<float>(result / amount * 100), "##.000") + "%");
            if (hours != 0)
                g.setText(r, c + 3,
                          job.singleText(static_cast<float>(result / 10 / hours * unit), "currency"));
        }
        g.setText(2, c, job.count(staked / 10));
        g.setText(2, c + 1, job.count(wins));
        // The total advantage divides the summed result by the summed stake, so buckets weigh in
        // by the money bet and not equally.
        if (staked != 0 && net != 0) g.setText(2, c + 2, job.text(net / staked * 100, "##.000") + "%");
        if (hours != 0) g.setText(2, c + 3, job.text(net / 10 / hours * unit, "currency"));
    }
}

// --- Table 220 --------------------------------------------------------------------

void fillSideBetProbabilities(TableJob& job) {
    constexpr int kRules = 20;
    GridDescription& g = job.grid();
    const int s = job.seat();
    const double placed = job.figures.dbl(step::kCustomSideBetCount, s);
    // One row per paying rule, then "Loser" and "Total".
    int paying = 0;
    // This test must match the one in the writing loop below, since the number of rows is fixed
    // from this count.
    if (placed != 0)
        for (int e = 0; e < kRules; ++e)
            paying += job.figures.dbl(step::kCustomRuleWins, e, s) > 0 ? 1 : 0;
    g.setCols(6);
    // The 3 stands for the heading, "Loser" and "Total". Without any bet placed only the heading
    // remains, and the early return below keeps placed from being used as a zero divisor.
    g.setRows(placed != 0 ? paying + 3 : 1);
    g.setFixedRows(1);
    if (g.rows() > 1) g.paint({1, 1, g.rows() - 1, 5}, colours::kGreen, colours::kBlack);
    writeRow(g, 0, 0, {"Side Bet", "Number Won", "Payoff", "Probability", "Return"});
    g.setColWidth(0, 4000);
    for (int c = 1; c <= 5; ++c)
        g.setColWidth(c, 2200);
    g.setColAlignment(0, grid::Alignment::LeftCentre);
    g.setColAlignment(1, grid::Alignment::RightCentre);
    if (placed == 0) return;

    // The wins of the first side bet over every true count.
    double sideBetWins = 0;
    for (int b = 0; b <= 80; ++b)
        sideBetWins += job.figures.sideBetCell(step::kSideBetsWon, 0, s, b);
    const double unit = job.unitSize();
    double returned = 0;
    int row = 1;
    for (int e = 0; e < kRules; ++e) {
        const double wins = job.figures.dbl(step::kCustomRuleWins, e, s);
        if (!(wins > 0)) continue;
        const auto& payoffs = job.inputs.sim.CustomRulePayoffs[static_cast<std::size_t>(e)];
        // Payoffs are stored in tenths, so 15 reads as 1.5:1. A first entry other than 0 selects
        // odds; otherwise the second entry is taken as a fixed amount.
        const double odds = payoffs[0] / 10.0, fixed = payoffs[1] / 10.0;
        std::string name = job.inputs.sim.CustomRuleNames[static_cast<std::size_t>(e)];
        name = name.substr(0, name.find('\0'));
        name.erase(name.find_last_not_of(' ') + 1);
        g.setText(row, 0, name);
        g.setText(row, 1, job.text(wins, "###,###,###,##0"));
        g.setText(row, 3, job.text(wins / placed, "0.0000000"));
        if (payoffs[0] != 0) {
            g.setText(row, 2, job.text(odds, "0.0") + ":1");
            g.setText(row, 4, job.text(odds * wins / placed, "0.00000"));
            // Winnings are summed in units and divided by the bets placed only in the "Total" row.
            // With 1000 bets, 50 wins at 10:1 show a return of 0.5 and add 500 here.
            returned += odds * wins;
        } else {
            // A fixed payoff in dollars, per side bet placed, in units.
            g.setText(row, 2, job.text(fixed, "0.0"));
            // Dividing by the unit size turns dollars into units, so $25 at a $10 unit counts as
            // 2.5. With a unit size of 0 the return stays empty and the total is unchanged.
            if (unit != 0) g.setText(row, 4, job.text(fixed * wins / placed / unit, "0.00000"));
            if (unit != 0) returned += fixed * wins / unit;
        }
        ++row;
    }
    const double lost = placed - sideBetWins;
    writeRow(g, row, 0, {"Loser"});
    g.setText(row, 1, job.text(lost, "###,###,###,##0"));
    g.setText(row, 3, job.text(lost / placed, "0.0000"));
    // A losing bet costs one unit, so its return is the negated probability.
    g.setText(row, 4, job.text(-lost / placed, "0.0000"));
    ++row;
    writeRow(g, row, 0, {"Total"});
    g.setText(row, 1, job.text(placed, "###,###,###,##0"));
    g.setText(row, 3, job.text(1, "0.0000"));
    // With 500 units returned and 950 of 1000 bets lost, the total is -0.45.
    g.setText(row, 4, job.text((returned - lost) / placed, "0.0000"));
}

}  // namespace zb::results
