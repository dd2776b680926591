// The several-seat batch build's search for the lowest count worth playing:
// the search by hand over rows of rounds and results, and the results it
// keeps (each round that began within the start depth, by seat). (A call
// that stops early runs it: several_seat_batch_test.cpp.)
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "engine/quillam/batch_tables.h"
#include "engine/quillam/several_seat/tests/seat_support.h"
#include "engine/quillam/several_seat_batch.h"
#include "engine/quillam/tests/batch_support.h"
#include "engine/tests/fixtures/fixtures.h"

namespace find_lowest_count_cases {

namespace q = zbg::quillam;
using seat_support::SeatGame;
using seat_support::writeSeatGame;

struct Row {
    int32_t rounds, win;
};

struct SearchCase {
    const char* what;
    std::map<int32_t, Row> rows;  // count index -> seat 0's row; others empty
    int32_t findBot;              // before the search
    int32_t expected;
};

// Rows often played have more than 400,000 rounds.
constexpr int32_t kOften = 400'001;

const SearchCase kSearches[] = {
    {"a loss below a win", {{50, {kOften, 10}}, {45, {kOften, -5}}, {44, {0, -1}}}, 1, 45 - 42},
    {"no win above the losses", {{45, {kOften, -5}}, {44, {kOften, -5}}}, 1, -23},
    {"the win itself not often played", {{50, {400'000, 10}}, {45, {kOften, -5}}, {44, {kOften, -5}}}, 1, -23},
    {"the loss not often played", {{50, {kOften, 10}}, {45, {400'000, -5}}, {44, {kOften, -5}}, {43, {0, -1}}}, 1, 44 - 42},
    {"the count below wins", {{50, {kOften, 10}}, {45, {kOften, -5}}, {44, {kOften, 3}}}, 1, -23},
    {"the count below pushes", {{50, {kOften, 10}}, {45, {kOften, -5}}, {44, {kOften, 0}}}, 1, -23},
    {"the lowest row looks at the row below it", {{60, {kOften, 1}}, {20, {kOften, -1}}, {19, {0, -1}}}, 1, 20 - 42},
    {"rows above 60 are not looked at", {{61, {kOften, 10}}, {45, {kOften, -5}}, {44, {0, -1}}}, 1, -23},
    {"no search asked for", {{50, {kOften, 10}}, {45, {kOften, -5}}, {44, {0, -1}}}, 0, 0},
};

TEST(FindLowestCount, TheFirstOftenPlayedLossBelowAWin) {
    for (const SearchCase& c : kSearches) {
        auto z = std::make_unique<zbg::ZbG>();
        // Another seat's rows are not seat 0's.
        z->stats.zxsttccntRounds_[81 + 45] = kOften;
        z->batch.startDepthWin[81 + 45] = -100;
        for (const auto& [index, row] : c.rows) {
            z->stats.zxsttccntRounds_[index] = row.rounds;
            z->batch.startDepthWin[static_cast<std::size_t>(index)] = row.win;
        }
        z->props.FindBot = c.findBot;
        q::findLowestCount(*z);
        EXPECT_EQ(z->props.FindBot, c.expected) << c.what;
    }
}

class FindFolder : public ::testing::Test {
protected:
    void SetUp() override { folder = std::make_unique<zbfix::FixtureFolder>("find_lowest_count"); }
    std::unique_ptr<zbfix::FixtureFolder> folder;
};

// With the search asked for, the results kept are the player's results of
// the rounds that began within the start depth: without ace splits (no
// replay) and one hand, the batch tables' depth-0 column. Without it nothing
// is kept.
TEST_F(FindFolder, TheResultsKeptAreThoseOfTheStartDepth) {
    SeatGame game{1, 1000};
    game.splitAces = false;
    writeSeatGame(*folder, "Seats", game);
    for (const int32_t findBot : {1, 0}) {
        auto z = folder->startRun("Seats", 51);
        z->props.FindBot = findBot;
        z->setYieldFunction([](void* e) { static_cast<zbg::ZbG*>(e)->props.Abort = -1; }, z.get());
        z->props.QLMTop = 1;
        z->DoSimM();
        int64_t kept = 0, startDepth = 0, deeper = 0;
        for (int32_t c = 0; c <= 80; ++c) kept += z->batch.startDepthWin[static_cast<std::size_t>(c)];
        for (int32_t slot = 0; slot < q::kSlots; ++slot) {
            startDepth += z->zQLMwl(q::kDepths * slot);
            for (int32_t d = 1; d < q::kDepths; ++d) deeper += z->zQLMocc(q::kDepths * slot + d);
        }
        ASSERT_GT(deeper, 0) << "shoes of many rounds";
        EXPECT_EQ(kept, findBot != 0 ? startDepth : 0) << findBot;
        EXPECT_EQ(z->props.FindBot, findBot) << "an aborted call does not search";
    }
}

}  // namespace find_lowest_count_cases
