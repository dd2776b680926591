// The catalogue of results tables; see results_table_catalogue.h.
#include "app/results/logic/results_table_catalogue.h"

#include <algorithm>
#include <array>

namespace zb::results {
namespace {

// Holds one fixed row per results table and finds rows by number. The short constants here fill
// the four flags that end a row, so each letter belongs in its own column. A title doubles as the
// key of the tool built for the table, and toolsDisabledForRun picks tools by that same text, so a
// title changed here must be changed there too. The popups are filled from the lists behind
// tablesOfPopup, not from the menu column.
constexpr bool L = true, S = true, A = true, B = true, _ = false;

// Each row sets exactly one of S, A and B: table 1 adds L to A, while table 20 has B alone. The
// array size must match the count of rows: one row too many fails to compile, and one too few
// leaves a blank row numbered 0 at the end.
constexpr std::array<TableInfo, 61> kTables = {{
    {0, "Summary Chart", "&Summary", "GBar", _, S, _, _},
    {1, "Hand Types Won/Lost", "", "Won/Lost", L, _, A, _},
    {2, "Hand Types Percentages", "", "Percent", L, _, A, _},
    {3, "Hand Depth Won/Lost", "", "Won/Lost", L, _, _, B},
    {4, "Hand Depth Percentages", "", "Percent", L, _, _, B},
    {5, "Hands in a Row", "", "Streaks", L, S, _, _},
    {6, "Number Dealt", "", "Dealt", L, S, _, _},
    {7, "Units Won/Lost", "", "Dealt", L, S, _, _},
    {8, "Advantage (TBA)", "", "Dealt", L, S, _, _},
    {9, "Average Bet", "", "Dealt", L, S, _, _},
    {10, "Total Bet", "", "Dealt", L, S, _, _},
    {11, "Percentage of Dealt Hands", "", "Dealt", L, S, _, _},
    {12, "True Count Won/Lost", "", "Won/Lost", L, _, A, _},
    {13, "Running Count Won/Lost", "", "Won/Lost", L, _, A, _},
    {14, "True Count Percentages", "", "Percent", L, _, A, _},
    {15, "Running Count Percentages", "", "Percent", L, _, A, _},
    {16, "Bankroll Excursions", "", "Streaks", L, S, _, _},
    {17, "", "", "", L, S, _, _},
    {18, "True Count Cumulative", "", "Cumulative", L, _, A, _},
    {19, "Running Count Cumulative", "", "Cumulative", L, _, A, _},
    {20, "True Count Cum. Distributions", "", "Cumulative", _, _, _, B},
    {21, "Running Count Cum. Distributions", "", "Cumulative", _, _, _, B},
    {22, "Hand Depth Cumulative", "", "Cumulative", L, _, _, B},
    {23, "Depth Cum. Percentages", "", "Cumulative", L, _, _, B},
    {24, "Units per Hour", "", "Streaks", L, S, _, _},
    {25, "Win Rate", "", "Dealt", L, S, _, _},
    {26, "Won/Lost per Hand", "", "Dealt", L, S, _, _},
    {27, "Standard Deviations", "", "Won/Lost", L, _, A, _},
    {28, "Variances", "", "Won/Lost", L, _, A, _},
    {30, "Hours in a Row", "", "Streaks", L, S, _, _},
    {101, "Floating Advantage", "", "Won/Lost", _, _, A, _},
    {102, "Floating Advantage Percentages", "", "Percent", _, _, A, _},
    {103, "Counting by Inference/Hand Length", "", "Won/Lost", _, _, A, _},
    {104, "Counting by Inference/Draw", "", "Won/Lost", _, _, A, _},
    {110, "True Count Distributions", "", "Percent", _, _, _, B},
    {111, "Running Count Distributions", "", "Percent", _, _, _, B},
    {112, "True Count Contributions", "", "Won/Lost", _, _, _, B},
    {113, "Running Count Contributions", "", "Won/Lost", _, _, _, B},
    {116, "True Count Cum. Contributions", "", "Cumulative", _, _, _, B},
    {117, "Running Count Cum. Contributions", "", "Cumulative", _, _, _, B},
    {121, "Units Bet Won Lost", "", "Won/Lost", L, _, A, _},
    {122, "Units Bet Percentages", "", "Percent", L, _, A, _},
    {126, "Bonuses", "", "Won/Lost", _, _, _, B},
    {127, "Custom Bonuses", "", "Won/Lost", _, _, _, B},
    {128, "Session Data", "Session Data I", "Streaks", _, _, _, B},
    {129, "Custom Side Bets", "", "Won/Lost", _, _, _, B},
    {130, "Custom Side Bets 2", "", "Won/Lost", _, _, _, B},
    {131, "Custom Side Bets 3", "", "Won/Lost", _, _, _, B},
    {132, "Dealer Totals", "", "Streaks", _, _, _, B},
    {133, "Dealer Totals Percents", "", "Streaks", _, _, _, B},
    {134, "Miscellaneous Stats", "", "Streaks", _, _, _, B},
    {200, "Hands Won", "", "Dealt", L, S, _, _},
    {201, "Hands Lost", "", "Dealt", L, S, _, _},
    {202, "Hands Pushed", "", "Dealt", L, S, _, _},
    {203, "Won (excluding pushes)", "", "Dealt", L, S, _, _},
    {204, "Lost (excluding pushes)", "", "Dealt", L, S, _, _},
    {205, "Advantage (IBA)", "", "Dealt", L, S, _, _},
    {206, "Total Bet/Initial Bet", "", "Dealt", L, S, _, _},
    {207, "Session Data II", "", "Streaks", _, _, _, B},
    {208, "Session Data III", "", "Streaks", _, _, _, B},
    {220, "Side Bet Probabilities", "", "Won/Lost", _, _, _, B},
}};

}  // namespace

// The rows have static storage, so this span and pointers to its rows stay valid for the whole
// run.
std::span<const TableInfo> resultsTables() {
    return kTables;
}

// Searches from the front and does not rely on the numbers being in order. 128 gives the Session
// Data row and 29, a gap in the numbering, gives nullptr, so a caller that uses the result
// unchecked must pass a listed number.
const TableInfo* findResultsTable(int number) {
    auto it =
        std::find_if(kTables.begin(), kTables.end(), [&](const TableInfo& t) { return t.number == number; });
    return it == kTables.end() ? nullptr : &*it;
}

// No row is numbered 100, so the mapping hides no table. Other numbers pass through unchecked: 12
// stays 12, and so does 29, which findResultsTable then turns down.
int tableOfTool(int toolNumber) {
    return toolNumber == 100 ? 0 : toolNumber;
}

}  // namespace zb::results
