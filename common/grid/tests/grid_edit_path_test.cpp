// The edit path of a grid description: an entry reaches the logic through the
// checker, a refused entry leaves both the logic and the cell as they were,
// fixed and plain cells take no entry, and ticks are kept as marks.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "common/grid/grid_description.h"

namespace {

using zb::grid::CellEntry;
using zb::grid::CellRange;
using zb::grid::EntryCheck;
using zb::grid::GridDescription;
using zb::grid::Tick;

// The logic behind a grid: whole numbers 0..99 by cell, kept as numbers.
struct Counts {
    std::map<std::pair<int, int>, int> values;
    EntryCheck enter(const CellEntry& e) {
        std::size_t used = 0;
        int value = 0;
        try {
            value = std::stoi(e.text, &used);
        } catch (const std::exception&) {
            return EntryCheck::refuse("Non-numeric character found.");
        }
        if (used != e.text.size()) return EntryCheck::refuse("Non-numeric character found.");
        if (value < 0 || value > 99) return EntryCheck::refuse("Out of range.", false);
        values[{e.row, e.col}] = value;
        return EntryCheck::accept(std::to_string(value));  // "07" is kept as 7
    }
};

// A header row and column, editable values in the rest, all "0".
GridDescription countsGrid(Counts& logic) {
    GridDescription g(3, 3);
    g.setFixedRows(1);
    g.setFixedCols(1);
    for (int r = 1; r < 3; ++r)
        for (int c = 1; c < 3; ++c)
            g.setText(r, c, "0");
    g.setEditable({0, 0, 2, 2}, true);  // the fixed cells stay out all the same
    g.setChecker([&logic](const CellEntry& e) { return logic.enter(e); });
    return g;
}

TEST(GridEditPath, EntriesReachTheLogicOnlyWhenTheCheckerAcceptsThem) {
    struct Case {
        const char* typed;
        bool accepted;
        const char* shown;    // the cell afterwards
        const char* message;  // the refusal
        bool reopen;
    };
    const Case cases[] = {
        {"07", true, "7", "", true},
        {"abc", false, "0", "Non-numeric character found.", true},
        {"12x", false, "0", "Non-numeric character found.", true},
        {"150", false, "0", "Out of range.", false},
    };
    for (const Case& c : cases) {
        Counts logic;
        GridDescription g = countsGrid(logic);
        const EntryCheck check = g.enter({1, 2, c.typed, false});
        EXPECT_EQ(check.accepted, c.accepted) << c.typed;
        EXPECT_EQ(g.text(1, 2), c.shown) << c.typed;
        EXPECT_EQ(check.message, c.message) << c.typed;
        EXPECT_EQ(check.reopen, c.reopen) << c.typed;
        // A refused entry leaves the logic as it was.
        EXPECT_EQ(logic.values.count({1, 2}), c.accepted ? 1u : 0u) << c.typed;
    }
}

TEST(GridEditPath, FixedPlainAndOutsideCellsTakeNoEntry) {
    Counts logic;
    GridDescription g = countsGrid(logic);
    g.setEditable({2, 2, 2, 2}, false);
    for (auto [row, col] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{2, 2}, std::pair{5, 1}}) {
        const EntryCheck check = g.enter({row, col, "5", false});
        EXPECT_FALSE(check.accepted) << row << "," << col;
        EXPECT_TRUE(check.message.empty());
        EXPECT_FALSE(check.reopen);
    }
    EXPECT_TRUE(logic.values.empty());
    EXPECT_TRUE(g.anyEditable());
    EXPECT_FALSE(GridDescription(2, 2).anyEditable());
}

TEST(GridEditPath, WithoutACheckerTheTextIsTakenAsTypedAndTicksAreMarks) {
    GridDescription g(2, 2);
    g.setEditable({0, 0, 1, 1}, true);
    g.cell(1, 1).tick = Tick::Clear;
    EXPECT_TRUE(g.enter({0, 1, "as typed", false}).accepted);
    EXPECT_EQ(g.text(0, 1), "as typed");
    EXPECT_TRUE(g.enter({1, 1, "", true}).accepted);
    EXPECT_EQ(g.cell(1, 1).tick, Tick::Ticked);
    EXPECT_EQ(g.text(1, 1), "");
    // What was entered stays apart from what compares: a checker does not.
    GridDescription same = g;
    same.setChecker([](const CellEntry&) { return EntryCheck::refuse("no"); });
    EXPECT_EQ(same, g);
    EXPECT_FALSE(same.enter({0, 1, "x", false}).accepted);
}

}  // namespace
