// Depth betting in the several-seat batch build: a set-up that bets by depth
// without its table is refused with a message naming it; a table that gives
// every count its ordinary slot leaves the tables as they are without depth
// betting; a table by depth row alone puts every round of the player in the
// slot of the row its first card lies in.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/records/file_io.h"
#include "engine/quillam/batch_tables.h"
#include "engine/quillam/several_seat/tests/seat_support.h"
#include "engine/quillam/tests/batch_support.h"
#include "engine/tests/fixtures/fixtures.h"

namespace seat_depth_betting_cases {

namespace q = zbg::quillam;
namespace fs = std::filesystem;
using batch_support::kLowestCountCode;
using batch_support::roundsByDepth;
using batch_support::writeDepthTable;
using seat_support::SeatGame;
using seat_support::writeSeatGame;

class SeatDepthFolder : public ::testing::Test {
protected:
    void SetUp() override { folder = std::make_unique<zbfix::FixtureFolder>("seat_depth_betting"); }
    // Three players, shoes of many rounds to the batch cut, with and without
    // depth betting.
    void writeGames() {
        SeatGame plain{3, 1000};
        writeSeatGame(*folder, "Plain", plain);
        SeatGame byDepth = plain;
        byDepth.depthBetting = true;
        writeSeatGame(*folder, "By Depth", byDepth);
    }
    // One block of 62,500 rounds; the tables of the call.
    static void playOneBlock(zbg::ZbG& z) {
        z.setYieldFunction([](void* e) { static_cast<zbg::ZbG*>(e)->props.Abort = -1; }, &z);
        z.props.QLMTop = 1;
        z.DoSimM();
        z.setYieldFunction(nullptr, nullptr);
        ASSERT_EQ(z.props.Rounds, 62'500);
    }
    std::unique_ptr<zbfix::FixtureFolder> folder;
};

TEST_F(SeatDepthFolder, WithoutItsTableTheRunIsRefused) {
    writeGames();
    auto z = std::make_unique<zbg::ZbG>();
    std::string shown;
    z->setMessageFunction([](void* s, const char* text) { *static_cast<std::string*>(s) = text; }, &shown);
    z->props.Path = folder->enginePath();
    z->Init();
    std::string name = "By Depth";
    EXPECT_THROW(z->NewSim(name), zb::EngineError);
    EXPECT_NE(shown.find("\"Temp.df\", which is not in the data folder"), std::string::npos) << shown;
    EXPECT_EQ(z->props.Abort, -1);
    EXPECT_FALSE(fs::exists(folder->path() / "Temp.df")) << "a read creates nothing";
}

TEST_F(SeatDepthFolder, ATableOfTheOrdinarySlotsChangesNothing) {
    writeGames();
    writeDepthTable(*folder, [](int decks, int, int c) { return decks == 6 ? q::countSlot(c, kLowestCountCode) : 36; });
    auto a = folder->startRun("Plain", 41);
    auto b = folder->startRun("By Depth", 41);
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

// Six decks: start depth 182, cut 287, rows of 52 cards; depth index d > 0
// is the round whose first card is 182 + d, in row (181 + d) / 52 + 1, and
// depth 0 gathers rows 1 to 4.
TEST_F(SeatDepthFolder, ATableByRowPutsEachRoundInItsFirstCardsRow) {
    writeGames();
    writeDepthTable(*folder, [](int decks, int row, int) { return decks == 6 ? row : 36; });
    auto a = folder->startRun("Plain", 42);
    auto b = folder->startRun("By Depth", 42);
    playOneBlock(*a);
    playOneBlock(*b);
    EXPECT_EQ(roundsByDepth(*a), roundsByDepth(*b));
    batch_support::expectRoundsInTheirFirstCardsRow(*b);
}

}  // namespace seat_depth_betting_cases
