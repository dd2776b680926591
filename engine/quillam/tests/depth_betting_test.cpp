// Depth betting in the one-player batch build: the depth rows of the shoe
// positions and the slot lookup by hand; a set-up that bets by depth without
// a readable table is refused with a message naming it; a table that gives
// every count its ordinary slot leaves the tables as they are without depth
// betting, and a table by depth row alone puts every round in the slot of
// the row its first card lies in.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "common/records/file_io.h"
#include "engine/quillam/batch_tables.h"
#include "engine/quillam/depth_betting.h"
#include "engine/quillam/tests/batch_support.h"
#include "engine/tests/fixtures/fixtures.h"

namespace depth_betting_cases {

namespace q = zbg::quillam;
namespace fs = std::filesystem;
using batch_support::GameOptions;
using batch_support::kLowestCountCode;
using batch_support::roundsByDepth;
using batch_support::writeBatchGame;
using batch_support::writeDepthTable;

// ---- By hand ----

TEST(DepthRows, QuarterDecksUpToTwoDecksWholeDecksAbove) {
    struct Case {
        int32_t decks, position, row;  // row 0-based
    };
    const Case cases[] = {
        {1, 1, 0},   {1, 13, 0},  {1, 14, 1},  {1, 52, 3},  {2, 91, 6},  {2, 92, 7},
        {2, 104, 7}, {3, 52, 0},  {3, 53, 1},  {6, 182, 3}, {6, 183, 3}, {6, 286, 5},
        {8, 364, 6}, {8, 365, 7}, {8, 416, 7},
        // Beyond the eighth row (no shoe reaches there) the eighth row holds.
        {1, 105, 7},
    };
    for (const Case& c : cases) {
        q::DepthBetting d;
        q::fillDepthRows(d, c.decks);
        EXPECT_EQ(d.rowOfCard[static_cast<std::size_t>(c.position)], c.row) << c.decks << " decks, card " << c.position;
    }
}

TEST(DepthSlots, TheDeckCountsBytesHeldToTheTable) {
    zb::DepthBetRecord table;
    table.bet(6, 2, -3) = 5;   // count index 37, second row
    table.bet(5, 2, -3) = 7;   // another deck count: not taken
    table.bet(6, 2, 40) = 9;   // count index 80
    table.bet(6, 3, 0) = 200;  // past the last slot
    q::DepthBetting d;
    q::takeDepthSlots(d, table, 6);
    q::fillDepthRows(d, 6);
    d.on = true;
    struct Case {
        int32_t position, countIndex, slot;
    };
    const Case cases[] = {
        {60, 37, 5},   // cards 53..104 are the second row
        {60, 36, 0},   // nothing set
        {60, 80, 9},   //
        {60, 95, 9},   // above 80 counts as 80
        {120, 40, 36}, // held to slot 36
        {20, 37, 0},   // the first row
    };
    for (const Case& c : cases) EXPECT_EQ(d.countSlot(c.position, c.countIndex), c.slot) << c.position << ", " << c.countIndex;
}

// ---- The build's set-up and calls ----

class DepthFolder : public ::testing::Test {
protected:
    void SetUp() override { folder = std::make_unique<zbfix::FixtureFolder>("depth_betting"); }
    // One block of 62,500 rounds; the tables of the call.
    static void playOneBlock(zbg::ZbG& z) {
        z.setYieldFunction([](void* e) { static_cast<zbg::ZbG*>(e)->props.Abort = -1; }, &z);
        z.props.QLMTop = 1;
        z.DoSim();
        z.setYieldFunction(nullptr, nullptr);
        ASSERT_EQ(z.props.Rounds, 62'500);
    }
    std::unique_ptr<zbfix::FixtureFolder> folder;
};

// A missing or short table stops the run: told through the message function,
// Abort -1, the call fails; no file is created.
TEST_F(DepthFolder, WithoutAReadableTableTheRunIsRefused) {
    struct Case {
        const char* what;
        const char* contents;  // nullptr: no file
        const char* mentions;
    };
    const Case cases[] = {
        {"missing", nullptr, "\"Temp.df\", which is not in the data folder"},
        {"short", "short", "\"Temp.df\": file is too short"},
        {"empty", "", "\"Temp.df\": file is empty"},
    };
    GameOptions game;
    game.depthBetting = true;
    writeBatchGame(*folder, "Depth", game);
    for (const Case& c : cases) {
        const fs::path file = folder->path() / "Temp.df";
        fs::remove(file);
        if (c.contents) std::ofstream(file, std::ios::binary) << c.contents;
        auto z = std::make_unique<zbg::ZbG>();
        std::string shown;
        z->setMessageFunction([](void* s, const char* text) { *static_cast<std::string*>(s) = text; }, &shown);
        z->props.Path = folder->enginePath();
        z->Init();
        std::string name = "Depth";
        std::string error;
        try {
            z->NewSim(name);
        } catch (const zb::EngineError& e) {
            error = e.what();
        }
        EXPECT_NE(error.find(c.mentions), std::string::npos) << c.what << ": " << error;
        EXPECT_NE(error.find("the run was not started"), std::string::npos) << c.what << ": " << error;
        EXPECT_EQ(shown, error) << c.what;
        EXPECT_EQ(z->props.Abort, -1) << c.what;
        EXPECT_EQ(fs::exists(file), c.contents != nullptr) << c.what << ": a read creates nothing";
    }
}

// A table that gives each count index the slot the lowest count tracked
// gives it (six decks only; other deck counts hold slot 36) records every
// round where the same game without depth betting does, shoes of many rounds.
TEST_F(DepthFolder, ATableOfTheOrdinarySlotsChangesNothing) {
    writeDepthTable(*folder, [](int decks, int, int c) { return decks == 6 ? q::countSlot(c, kLowestCountCode) : 36; });
    GameOptions plain{6, 1000};
    writeBatchGame(*folder, "Plain", plain);
    GameOptions byDepth = plain;
    byDepth.depthBetting = true;
    writeBatchGame(*folder, "By Depth", byDepth);
    auto a = folder->startRun("Plain", 31);
    auto b = folder->startRun("By Depth", 31);
    playOneBlock(*a);
    playOneBlock(*b);
    int64_t differing = 0, rounds = 0;
    for (int32_t i = 0; i < q::kCells; ++i) {
        differing += a->zQLMocc(i) != b->zQLMocc(i) || a->zQLMwl(i) != b->zQLMwl(i) ||
                     a->zQLMwlsq(i) != b->zQLMwlsq(i) || a->zQLMwlRSA(i) != b->zQLMwlRSA(i);
        rounds += b->zQLMocc(i);
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GE(rounds, 62'500);
}

// A table by depth row alone (slot = row, whatever the count): six decks,
// start depth 182, cut 287, rows of 52 cards. Depth index d > 0 is the round
// whose first card is 182 + d, in row (181 + d) / 52 + 1; depth 0 gathers
// rows 1 to 4. The rounds by depth are those of the same game without depth
// betting.
TEST_F(DepthFolder, ATableByRowPutsEachRoundInItsFirstCardsRow) {
    writeDepthTable(*folder, [](int decks, int row, int) { return decks == 6 ? row : 36; });
    GameOptions plain{6, 1000};
    writeBatchGame(*folder, "Plain", plain);
    GameOptions byDepth = plain;
    byDepth.depthBetting = true;
    writeBatchGame(*folder, "By Depth", byDepth);
    auto a = folder->startRun("Plain", 32);
    auto b = folder->startRun("By Depth", 32);
    playOneBlock(*a);
    playOneBlock(*b);
    EXPECT_EQ(roundsByDepth(*a), roundsByDepth(*b));
    batch_support::expectRoundsInTheirFirstCardsRow(*b);
}

}  // namespace depth_betting_cases
