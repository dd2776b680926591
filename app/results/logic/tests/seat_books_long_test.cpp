// Every seat's books as the results tables show them, over random tables of
// back-counting and flat seats (fixtures/drawn_tables.h: 1 to 7 seats,
// delays 0 to 5, standard, modified and Spanish shoes, cuts 26 to 104 cards)
// on every engine library that plays rounds, each loaded by its name and
// driven through the engine interface alone for one block: whatever the
// other seats do, each seat's initial hands by true count and rounds sat out
// add up to the rounds of the run (so do its rounds by true count, where the
// library counts there the rounds the seat played rather than how often each
// count came up), its hands won, lost and tied by true count are
// the hands it won, lost and tied, each count table's TOT row is the sum of
// its rows, and "All" is the sum of the seats. The figures are read from the
// tables a user reads (the true-count won/lost table) and from the results
// block; none of them is worked out by the code under test from another.
//
// The libraries that track every seat are checked seat by seat and for
// "All"; those that track one player (the Standard build and the one-player
// batch builds) play the table as the Standard simulator seats it, the
// tracked player in seat 1, and are checked for that seat. The batch builds
// play it with aces not split: a shoe replayed with aces resplit may deal
// other rounds than its first pass, so only then are the block's rounds
// exactly those the seats were dealt. A table a library refuses is left out
// of that library's count, with the library's own words. The index library
// has no round loop and plays no table.
//
// A failure names its table, the library and the seat (ZB_SEAT_BOOKS_ONLY=n
// plays table n alone, ZB_SEAT_BOOKS_BUILD=zbgo<n>a that library alone).
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <random>
#include <string>

#include "app/results/logic/show_results_table.h"
#include "common/format/number_format.h"
#include "common/results/results_figures.h"
#include "common/run/chunk_harvest.h"
#include "engine/tests/fixtures/drawn_tables.h"
#include "platform/engine_loader.h"

namespace {

using zb::results::ResultsFigures;
namespace step = zb::results::step;

// ZB_SEAT_BOOKS_TABLES widens or narrows a run by hand.
int tablesToDraw() {
    const char* v = std::getenv("ZB_SEAT_BOOKS_TABLES");
    return v != nullptr && std::atoi(v) > 0 ? std::atoi(v) : 200;
}

constexpr int kTrueCountTable = 12;
constexpr int kTotalsRow = 2;
constexpr int kFirstCountRow = 3;
// The hands columns of the true-count won/lost table: won, lost, tied, total.
constexpr std::array<int, 4> kHandColumns = {1, 2, 3, 4};
constexpr double kRoundsOfOneBlock = 62'500;

struct BuildRun {
    const char* name;
    bool roundLoop;             // plays rounds at all
    zb::EngineBuild harvestAs;  // the results block is read as this build's
    bool everySeat;             // tracks every seat (else the player in seat 1)
    bool batch;                 // keeps the batch tables
    // The rounds by true count are how often each count came up at the
    // table, for every seat whether it played or sat out (else the rounds
    // the seat played).
    bool countFrequency;
};

const std::array<BuildRun, 7> kBuilds = {{
    {"zbgo1a", true, zb::EngineBuild::Standard, false, false, false},
    {"zbgo2a", true, zb::EngineBuild::Standard, false, true, false},
    {"zbgo3a", true, zb::EngineBuild::MultiTracking, true, false, true},
    {"zbgo4a", false, zb::EngineBuild::Standard, false, false, false},
    {"zbgo5a", true, zb::EngineBuild::Full, true, false, false},
    {"zbgo6a", true, zb::EngineBuild::Standard, false, true, false},
    {"zbgo7a", true, zb::EngineBuild::MultiTracking, true, true, true},
}};

// The table as `run` plays it.
zb::SetupPair pairFor(const BuildRun& run, const zbfix::DrawnTable& t) {
    zb::SetupPair pair = t.pair;
    if (!run.everySeat) pair.sim.SimulatorType = zbfix::countingGame(1).sim.SimulatorType;
    if (run.batch) pair.sim.NoSplitAcesChar = 1;
    return pair;
}

// A cell's count; 0 for an empty cell.
double countIn(const zb::grid::GridDescription& g, int row, int col) {
    const std::string& text = g.text(row, col);
    if (text.empty()) return 0;
    const auto number = zb::fmt::readShownNumber(text);
    EXPECT_TRUE(number.has_value()) << "row " << row << ", column " << col << ": \"" << text << "\"";
    return number.value_or(0);
}

zb::results::ResultsTableView draw(const zb::ResultsBlock& block, const zb::SetupPair& pair, int seat,
                                   bool allSeats) {
    zb::SettingsRecord settings;
    settings.ResultsTableNumber = kTrueCountTable;
    zb::results::TableWindowState window;
    window.shownTable = kTrueCountTable;
    window.curPlayer = seat;
    window.allSeatsView = allSeats;
    return zb::results::ShowResultsTable({block, pair.sim, pair.seat, settings, {}}, window, {}, {});
}

// One block of the table stored as `name` on `run`, harvested into `block`
// as the run driver harvests a chunk. Returns the library's refusal, or an
// empty text when it played.
std::string playOneBlock(const BuildRun& run, const zbfix::FixtureFolder& folder, const std::string& name,
                         const zb::SetupPair& pair, uint64_t seed, zb::ResultsBlock& block) {
    zb::EngineObject& object = zb::platform::engineByName(run.name);
    zb::IZbG& engine = *object.engine;
    object.testSeam->seedForTest(seed);
    engine.put_Path(folder.enginePath());
    engine.put_MultiNum(1);
    engine.Init();
    engine.put_SDOn(-1);
    engine.put_QLMTop(1);
    std::string message;
    object.host->setMessageFunction([](void* c, const char* text) { *static_cast<std::string*>(c) = text; },
                                    &message);
    std::string setup = name;
    try {
        engine.NewSim(setup);
    } catch (const std::exception& error) {
        message = error.what();
    }
    object.host->setMessageFunction(nullptr, nullptr);
    if (!message.empty() || engine.get_Abort() != 0)
        return message.empty() ? std::string("(the run set-up stopped without a word)") : message;
    engine.put_Abort(0);
    // The host stops the chunk after its first block.
    object.host->setYieldFunction([](void* e) { static_cast<zb::IZbG*>(e)->put_Abort(-1); }, &engine);
    if (zb::playsEverySpot(run.harvestAs))
        engine.DoSimM();
    else
        engine.DoSim();
    object.host->setYieldFunction(nullptr, nullptr);
    zb::RunHarvest harvest(run.harvestAs, pair);
    harvest.add(engine, block);
    return {};
}

// The books of every seat `run` tracks, as the results tables show them.
void checkBooks(const BuildRun& run, const zbfix::DrawnTable& t, const zb::SetupPair& pair,
                const zb::ResultsBlock& block) {
    const ResultsFigures figures(block);
    const double rounds = figures.roundsPlayed();
    ASSERT_EQ(rounds, kRoundsOfOneBlock);
    const int seats = run.everySeat ? static_cast<int>(t.letters.size()) : 1;
    std::array<double, 4> seatSums{};
    for (int seat = 0; seat < seats; ++seat) {
        SCOPED_TRACE("seat " + std::to_string(seat + 1) + " (" + t.letters[static_cast<std::size_t>(seat)] +
                     ")");
        // 1. Its initial hands by true count and the rounds it sat out are
        //    the rounds; so are its rounds by true count and the rounds it
        //    sat out, where those count the rounds it played.
        double hands = 0, roundsByCount = 0;
        for (int row = 0; row <= 80; ++row) {
            hands += figures.single(step::kTcHands, row, seat);
            roundsByCount += figures.single(step::kTcRounds, row, seat);
        }
        const double satOut = figures.seatHandsSkipped(seat);
        EXPECT_EQ(hands + satOut, rounds) << hands << " initial hands, " << satOut << " rounds sat out";
        if (!run.countFrequency) {
            EXPECT_EQ(roundsByCount + satOut, rounds) << roundsByCount << " rounds by true count";
        }
        // 2. The TOT row is the sum of the count rows.
        const zb::grid::GridDescription g = draw(block, pair, seat, false).grid;
        for (const int col : kHandColumns) {
            double rows = 0;
            for (int row = kFirstCountRow; row < g.rows(); ++row)
                rows += countIn(g, row, col);
            EXPECT_EQ(countIn(g, kTotalsRow, col), rows) << "column " << col;
        }
        // 3. Its hands won, lost and tied by count are its hands won, lost
        //    and tied; together, its hands.
        EXPECT_EQ(countIn(g, kTotalsRow, 1), figures.seatHandsWon(seat));
        EXPECT_EQ(countIn(g, kTotalsRow, 2), figures.seatHandsLost(seat));
        EXPECT_EQ(countIn(g, kTotalsRow, 3), figures.seatHandsTied(seat));
        EXPECT_EQ(countIn(g, kTotalsRow, 4),
                  figures.seatHandsWon(seat) + figures.seatHandsLost(seat) + figures.seatHandsTied(seat));
        for (std::size_t k = 0; k < kHandColumns.size(); ++k)
            seatSums[k] += countIn(g, kTotalsRow, kHandColumns[k]);
    }
    // 4. "All" is the sum of the seats.
    if (seats > 1) {
        const zb::grid::GridDescription all = draw(block, pair, 0, true).grid;
        for (std::size_t k = 0; k < kHandColumns.size(); ++k)
            EXPECT_EQ(countIn(all, kTotalsRow, kHandColumns[k]), seatSums[k])
                << "All, column " << kHandColumns[k];
    }
}

TEST(SeatBooksLong, EverySeatsTablesAddUpOnEveryBuildWhateverTheOtherSeatsDo) {
    zbfix::FixtureFolder folder("seat_books_long");
    std::mt19937 rng(20261217);
    const char* onlyTable = std::getenv("ZB_SEAT_BOOKS_ONLY");
    const char* onlyBuild = std::getenv("ZB_SEAT_BOOKS_BUILD");
    const int tables = tablesToDraw();
    std::array<int, kBuilds.size()> played{}, refused{};
    for (int n = 0; n < tables; ++n) {
        const zbfix::DrawnTable t = zbfix::drawTable(rng);
        const uint64_t seed = rng();
        if (onlyTable != nullptr && std::atoi(onlyTable) != n) continue;
        SCOPED_TRACE("table " + std::to_string(n) + " (engine seed " + std::to_string(seed) + "): " + t.text);
        zbfix::writeSeatLetterStrategies(folder, t.delay);
        for (std::size_t b = 0; b < kBuilds.size(); ++b) {
            const BuildRun& run = kBuilds[b];
            if (!run.roundLoop || (onlyBuild != nullptr && std::string(onlyBuild) != run.name)) continue;
            SCOPED_TRACE(
                std::string(run.name) +
                (run.everySeat ? "" : ", seated as the Standard simulator seats them, seat 1 tracked") +
                (run.batch ? ", aces not split" : ""));
            zb::SetupPair pair = pairFor(run, t);
            const std::string name = std::string("Table ") + run.name;
            pair.seat.SetupName = pair.seat.SetupTitle = name;
            folder.writeSetup(name, pair);
            zb::ResultsBlock block;
            const std::string refusal = playOneBlock(run, folder, name, pair, seed, block);
            if (!refusal.empty()) {
                ++refused[b];
                std::cout << "table " << n << " (" << t.text << ") refused by " << run.name << ": " << refusal
                          << std::endl;
                continue;
            }
            ++played[b];
            checkBooks(run, t, pair, block);
            if (::testing::Test::HasFailure()) return;
        }
    }
    for (std::size_t b = 0; b < kBuilds.size(); ++b) {
        const BuildRun& run = kBuilds[b];
        if (!run.roundLoop) {
            std::cout << run.name << ": no round loop, no table played" << std::endl;
            continue;
        }
        std::cout << run.name << ": " << played[b] << " tables played, " << refused[b] << " refused"
                  << std::endl;
        if (onlyTable == nullptr && onlyBuild == nullptr) {
            EXPECT_GE(played[b], tables * 9 / 10) << run.name << " must play most of the tables drawn";
        }
    }
}

}  // namespace
