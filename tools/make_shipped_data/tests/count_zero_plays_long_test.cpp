// The splitting and surrender tables of the complete shipped strategies with
// a balanced count, at count 0, against the exact calculator: wherever the
// exact gain of splitting a pair (or surrendering a hand) keeps its sign from
// two counts below 0 to two above (shoes made rich or poor by swapping low
// cards for high ones), the shipped cell must take that play at count 0. A
// pair that should never be split (5,5, or 4,4 against a ten) read as
// "always split" fails here.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/services/data_folder.h"
#include "tools/exact_calc/calculator.h"
#include "tools/make_shipped_data/catalogue_strategies.h"

using namespace zb;
using namespace zb::shipped;

namespace {

constexpr int kSplitKind = 0, kSurrenderKind = 5;  // the record's tables
constexpr int kMargin = 2;     // counts either side of 0
constexpr double kClear = 2e-5;  // a gain (bets per round) clearly away from 0

// Whether a splitting or surrender cell takes its action at count 0: the two
// ends, a reverse index (act below value + 31500), or an ordinary one (act at
// or above it).
bool actsAtZero(std::int16_t v) {
    if (v <= -32000) return true;
    if (v >= 32000) return false;
    if (v < -31000) return 0 < v + 31500;
    return 0 >= v;
}

// A cell of one of the two tables: its exact gains at -kMargin, 0 and
// kMargin, and its place in the record.
struct Cell {
    std::string name;
    int kind, row, column;
    std::map<int, double> gain;
};

int upColumn(int up) { return up == 1 ? 9 : up - 2; }

std::vector<Cell> exactCells(calc::Rules rules) {
    rules.surrender = true;  // the calculator's surrender gains with the dealer peeking
    std::vector<Cell> cells;
    for (int pair = 1; pair <= 10; ++pair)
        for (int up = 1; up <= 10; ++up)
            cells.push_back({std::to_string(pair) + "," + std::to_string(pair) + " v " + std::to_string(up), kSplitKind,
                             pair == 1 ? 0 : 11 - pair, upColumn(up), {}});
    for (int up = 1; up <= 10; ++up) {
        for (int total = 12; total <= 17; ++total)
            cells.push_back({"surrender " + std::to_string(total) + " v " + std::to_string(up), kSurrenderKind,
                             17 - total, upColumn(up), {}});
        cells.push_back({"surrender 8,8 v " + std::to_string(up), kSurrenderKind, 7, upColumn(up), {}});
        cells.push_back({"surrender 7,7 v " + std::to_string(up), kSurrenderKind, 8, upColumn(up), {}});
    }
    for (const int t : {-kMargin, 0, kMargin}) {
        calc::Calculator calculator(rules, calc::Shoe::atHiLoCount(rules.decks, t));
        const calc::Choice choice = calculator.choose();
        for (Cell& c : cells) {
            const int up = c.column == 9 ? 1 : c.column + 2;
            const calc::UpCardGains& g = choice.gains[static_cast<std::size_t>(up)];
            if (c.kind == kSplitKind) {
                const int pair = c.row == 0 ? 1 : 11 - c.row;
                c.gain[t] = g.split[static_cast<std::size_t>(pair)];
            } else {
                c.gain[t] = c.row == 7   ? g.surrenderEights
                            : c.row == 8 ? g.surrenderSevens
                                         : g.surrender[static_cast<std::size_t>(17 - c.row)];
            }
        }
    }
    return cells;
}

TEST(ShippedCountZeroPlays, ClearSplitsAndSurrendersAreTheExactOnes) {
    const std::filesystem::path built = runningProgramFolder() / kShippedFolderName;
    const std::filesystem::path source = ZB_GENERATED_INDEXES_DIR;
    std::map<int, std::vector<Cell>> byDecks;
    int checked = 0;
    for (const CatalogueStrategy& s : catalogueStrategies()) {
        if (s.level != IndexLevel::Complete || !s.count || !countSystem(*s.count).balanced) continue;
        if (!readGeneratedIndexes(source, s.number)) continue;
        SCOPED_TRACE(s.caption);
        const calc::Rules rules = rulesFor(s);
        if (!byDecks.count(rules.decks)) byDecks[rules.decks] = exactCells(rules);
        const PlayStrategyRecord r = LoadPlayerRecord(built, s.number);
        for (const Cell& c : byDecks[rules.decks]) {
            const bool gainsAll = c.gain.at(-kMargin) > kClear && c.gain.at(0) > kClear && c.gain.at(kMargin) > kClear;
            const bool losesAll =
                c.gain.at(-kMargin) < -kClear && c.gain.at(0) < -kClear && c.gain.at(kMargin) < -kClear;
            if (!gainsAll && !losesAll) continue;
            const std::int16_t v = r.indexCell(0, c.kind, c.row, c.column);
            EXPECT_EQ(actsAtZero(v), gainsAll) << c.name << ": cell " << v << ", exact gain at 0 " << c.gain.at(0);
            ++checked;
        }
    }
    EXPECT_GT(checked, 0);
}

}  // namespace
