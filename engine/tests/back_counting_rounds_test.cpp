// A back-counter who leaves the shoe, on every build with a round loop that
// plays one seat (the Standard build, the one-player batch build, the
// Multi-Tracking build and the fullest build), each loaded by name as the
// programs load it and driven through the engine interface alone: every
// round the run counts is one the seat played or sat out (the rounds of the
// search for a new table are sat out, the moment of leaving is no round),
// and the builds leave the same number of shoes.
//
// Then several seats at one table, on the builds that seat them (the
// Multi-Tracking build, the fullest build and the several-seat batch build),
// where what one seat does must not change another's books: each seat's
// rounds played and sat out add up to the rounds, whichever seat leaves the
// shoe, and the batch's player's rounds and skips add up to the rounds of
// the call, once each, whoever else sits out.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "common/records/bet_strategy_record.h"
#include "common/records/quillam_table_record.h"
#include "common/records/setup_pair.h"
#include "engine/tests/fixtures/fixtures.h"
#include "engine/tests/fixtures/seat_letters.h"
#include "platform/engine_loader.h"

namespace back_counting_rounds_cases {
namespace {

constexpr int kBackCounterBet = 60;
constexpr int kRoundsOfOneBlock = 62'500;

// One seat, 6 decks cut 78 cards from the end, Hi-Lo: the seat watches,
// enters at a true count of +2 or more, leaves the shoe while watching at -1
// or less (and goes back to watching when the count falls to 0 while it
// plays), and looks `delay` rounds for a new table. Aces are not split, so
// that the batch build plays no shoe twice.
void writeLeavingGame(const zbfix::FixtureFolder& folder, const std::string& name, int16_t delay) {
    zb::SetupPair pair = zbfix::countingGame(1);
    pair.sim.ShufflePointCards = 78;
    pair.sim.NoSplitAcesChar = 1;
    pair.sim.QmLowestCountCode = 37;  // the batch's lowest count tracked: -4
    pair.seat.SeatBetNumber[0] = kBackCounterBet;
    pair.seat.SetupName = pair.seat.SetupTitle = name;
    ASSERT_EQ(zb::prepareSetupForSave(pair), "");
    folder.writeSetup(name, pair);
    zb::BetStrategyRecord bet = zbfix::backCountingRamp(0);
    bet.WongValuesSet = 1;
    bet.WongInValues.fill(2);
    bet.WongOutValues.fill(0);
    bet.ObserveStopValues.fill(-1);
    bet.FindTableDelay = delay;
    zb::writeBetStrategy(folder.path(), kBackCounterBet, bet);
}

struct Figures {
    int64_t rounds = 0;     // the rounds the build says it played
    int64_t satOut = 0;     // the seat's rounds sat out
    int64_t played = 0;     // the rounds the seat was dealt a hand
    int64_t shoesLeft = 0;  // shoes the seat left while watching
};

// The build's engine seeded and set up on the game `name` of `folder` (a
// batch build's call at most a million rounds), ready to play.
zb::IZbG& readyToPlay(zb::EngineObject& object, const zbfix::FixtureFolder& folder, const std::string& name,
                      uint64_t seed) {
    zb::IZbG& e = *object.engine;
    object.testSeam->seedForTest(seed);
    e.put_Path(folder.enginePath());
    e.put_MultiNum(1);
    e.Init();
    e.put_QLMTop(1);
    std::string setup = name;
    e.NewSim(setup);
    e.put_Abort(0);
    return e;
}

// The rounds `seat` was dealt a hand, over every true count.
int64_t roundsDealt(zb::IZbG& e, int seat) {
    int64_t played = 0;
    for (int tc = 0; tc <= 80; ++tc)
        played += e.zxsttccntocc(81 * seat + tc);
    return played;
}

// One block of the game on `build`.
Figures playOneBlock(const std::string& build, const zbfix::FixtureFolder& folder, const std::string& name,
                     uint64_t seed) {
    zb::EngineObject& object = zb::platform::engineByName(build);
    zb::IZbG& e = readyToPlay(object, folder, name, seed);
    object.host->setYieldFunction([](void* engine) { static_cast<zb::IZbG*>(engine)->put_Abort(-1); }, &e);
    if (build == "zbgo1a" || build == "zbgo2a")
        e.DoSim();
    else
        e.DoSimM();
    object.host->setYieldFunction(nullptr, nullptr);
    Figures f;
    f.rounds = e.get_Rounds();
    f.satOut = e.zxhndskptot1(0);
    f.played = roundsDealt(e, 0);
    f.shoesLeft = e.zMiscPots(13);
    return f;
}

const char* const kBuilds[] = {"zbgo1a", "zbgo2a", "zbgo3a", "zbgo5a"};

TEST(BackCountingRounds, EveryRoundIsPlayedOrSatOut) {
    zbfix::FixtureFolder folder("back_counting_rounds");
    for (const int16_t delay : {0, 1, 5}) {
        const std::string name = "Leaves " + std::to_string(delay);
        writeLeavingGame(folder, name, delay);
        for (const char* build : kBuilds) {
            SCOPED_TRACE(std::string(build) + ", delay " + std::to_string(delay));
            const Figures f = playOneBlock(build, folder, name, 31);
            ASSERT_EQ(f.rounds, kRoundsOfOneBlock);
            EXPECT_GT(f.shoesLeft, 500) << "the set-up leaves shoes";
            EXPECT_EQ(f.played + f.satOut, f.rounds);
        }
    }
}

// The entry rule by the true count leaves the shoe at its leave threshold on
// the Standard, Multi-Tracking and fullest builds (the batch cuts the shoe
// where the batch says): the builds leave as many shoes, within 3 standard errors of
// the difference (counts of rare events, so each about its own square root).
TEST(BackCountingRounds, EveryBuildLeavesAsManyShoes) {
    zbfix::FixtureFolder folder("back_counting_shoes");
    writeLeavingGame(folder, "Leaves", 0);
    const Figures standard = playOneBlock("zbgo1a", folder, "Leaves", 41);
    ASSERT_GT(standard.shoesLeft, 500);
    for (const char* build : {"zbgo1a", "zbgo3a", "zbgo5a"}) {
        SCOPED_TRACE(build);
        const Figures f = playOneBlock(build, folder, "Leaves", 43);
        const double error = std::sqrt(static_cast<double>(standard.shoesLeft + f.shoesLeft));
        EXPECT_LT(std::abs(static_cast<double>(f.shoesLeft - standard.shoesLeft)), 3 * error)
            << f.shoesLeft << " shoes left against " << standard.shoesLeft;
    }
}

// ---------------------------------------------------------------------------
// Several seats at one table.

// The seats as letters (fixtures/seat_letters.h), on 6 decks or on a
// Spanish shoe of 288 cards; aces split unless `noAceSplits`.
void writeSeatsGame(const zbfix::FixtureFolder& folder, const std::string& name, const std::string& letters,
                    int16_t delay, bool spanish, bool noAceSplits = false) {
    zb::SetupPair pair = zbfix::seatsGame(letters);
    pair.sim.NoSplitAcesChar = noAceSplits ? 1 : 0;
    if (spanish) {
        pair.sim.BonusFlags[23] = -1;  // the shoe is not the standard one
        pair.sim.ShoeContents = {24, 24, 24, 24, 24, 24, 24, 24, 24, 72};
    }
    pair.seat.SetupName = pair.seat.SetupTitle = name;
    ASSERT_EQ(zb::prepareSetupForSave(pair), "");
    folder.writeSetup(name, pair);
    zbfix::writeSeatLetterStrategies(folder, delay);
}

struct TableFigures {
    int64_t rounds = 0;           // the rounds the build says it played
    std::vector<int64_t> played;  // each seat's rounds dealt a hand
    std::vector<int64_t> satOut;  // each seat's rounds sat out
    int64_t batchRounds = 0;      // the batch's player's rounds in its tables
    int64_t batchSkips = 0;       // and its skips
};

// The first `blocks` blocks of the game on `build` (the batch build: of a
// call, whose last block goes on past its end while a shoe waits to be
// replayed).
TableFigures playTableBlock(const std::string& build, const zbfix::FixtureFolder& folder,
                            const std::string& name, int seats, uint64_t seed, int blocks = 1) {
    zb::EngineObject& object = zb::platform::engineByName(build);
    zb::IZbG& e = readyToPlay(object, folder, name, seed);
    // The engine yields at the end of each block: the last one stops it.
    struct Stop {
        zb::IZbG* engine;
        int blocksLeft;
    } stop{&e, blocks};
    object.host->setYieldFunction(
        [](void* context) {
            auto& s = *static_cast<Stop*>(context);
            if (--s.blocksLeft == 0) s.engine->put_Abort(-1);
        },
        &stop);
    e.DoSimM();
    object.host->setYieldFunction(nullptr, nullptr);
    TableFigures f;
    f.rounds = e.get_Rounds();
    for (int seat = 0; seat < seats; ++seat) {
        f.played.push_back(roundsDealt(e, seat));
        f.satOut.push_back(e.zxhndskptot1(seat));
    }
    for (int32_t i = 0; i < zb::quillam_file::kCells; ++i)
        f.batchRounds += e.zQLMocc(i);
    for (int32_t i = 0; i < zb::quillam_file::kSkipDepths; ++i)
        f.batchSkips += e.zQLMSkip(i);
    return f;
}

struct TableCase {
    const char* seats;
    int16_t delay;
    bool spanish;
};

void PrintTo(const TableCase& c, std::ostream* os) {
    *os << c.seats << ", delay " << c.delay << (c.spanish ? ", Spanish shoe" : "");
}

// The seat orders in which a later seat leaves the shoe while an earlier
// one watches (W L ...), those in which the leaver comes first or nobody
// watches, and the searches for a new table of one and five rounds.
const TableCase kTables[] = {
    {"W L", 0, false},   {"W L F", 0, false}, {"W W L", 0, false}, {"F W L", 0, false},
    {"L W", 0, false},   {"L L", 0, false},   {"L F", 0, false},   {"F L", 0, false},
    {"L L F", 0, false}, {"W L F", 0, true},  {"L F", 1, false},   {"L F", 5, false},
    {"L F F", 1, false}, {"L F F", 5, false}, {"W L", 1, false},   {"F W L", 5, false},
};

class SeveralSeats : public ::testing::TestWithParam<TableCase> {};

// Every round a seat does not play is booked once, whichever seat ends the
// shoe.
TEST_P(SeveralSeats, EachSeatsRoundsArePlayedOrSatOutOnce) {
    const TableCase& c = GetParam();
    const std::string letters = zbfix::seatLetters(c.seats);
    zbfix::FixtureFolder folder("several_seats_rounds");
    writeSeatsGame(folder, "Seats", letters, c.delay, c.spanish);
    for (const char* build : {"zbgo3a", "zbgo5a"}) {
        SCOPED_TRACE(build);
        const TableFigures f = playTableBlock(build, folder, "Seats", static_cast<int>(letters.size()), 53);
        ASSERT_EQ(f.rounds, kRoundsOfOneBlock);
        for (std::size_t seat = 0; seat < letters.size(); ++seat)
            EXPECT_EQ(f.played[seat] + f.satOut[seat], f.rounds)
                << "seat " << seat + 1 << " (" << letters[seat] << "): " << f.played[seat] << " played, "
                << f.satOut[seat] << " sat out";
    }
}

// The batch's skip table holds the rounds its player (the first seat) did
// not play, once each: a round of the search for a new table once, however
// many seats sit at the table, and no round another seat sits out. Aces are
// not split, so that no shoe is replayed (a replay with aces resplit may
// deal other rounds than its first pass) and the block's rounds are exactly
// those of its tables.
TEST_P(SeveralSeats, TheBatchPlayersRoundsAndSkipsAddUpToTheBlock) {
    const TableCase& c = GetParam();
    const std::string letters = zbfix::seatLetters(c.seats);
    zbfix::FixtureFolder folder("several_seats_batch");
    writeSeatsGame(folder, "Seats", letters, c.delay, c.spanish, true);
    const TableFigures f = playTableBlock("zbgo7a", folder, "Seats", static_cast<int>(letters.size()), 57);
    ASSERT_EQ(f.rounds, kRoundsOfOneBlock);
    EXPECT_EQ(f.batchRounds + f.batchSkips, f.rounds)
        << f.batchRounds << " rounds played, " << f.batchSkips << " skipped";
    // Each seat's own books hold on the batch build too.
    for (std::size_t seat = 0; seat < letters.size(); ++seat)
        EXPECT_EQ(f.played[seat] + f.satOut[seat], f.rounds)
            << "seat " << seat + 1 << " (" << letters[seat] << "): " << f.played[seat] << " played, "
            << f.satOut[seat] << " sat out";
}

// With aces split, a shoe is played again with aces resplit from the round
// of its first ace split, and the block's count goes back with it: the first
// pass's rounds and skips are the game as set, the second pass books none.
// A second pass may deal a few rounds more or fewer than its first did, and
// the call ends only between replays, so over a call of a million rounds the
// player's rounds and skips may run over or short of the rounds by those
// differences alone: a few hundred at most (the tables of these rows stay
// within 350). A search for a new table booked twice over a replay would
// add its rounds at each such shoe, some thousands a million at a search of
// five rounds.
constexpr int kBlocksOfACall = 16;
constexpr int64_t kMostPassDifferenceInACall = 500;

TEST_P(SeveralSeats, TheBatchPlayersRoundsAndSkipsWithAcesSplitStayWithinTheOverrun) {
    const TableCase& c = GetParam();
    const std::string letters = zbfix::seatLetters(c.seats);
    zbfix::FixtureFolder folder("several_seats_batch_aces");
    writeSeatsGame(folder, "Seats", letters, c.delay, c.spanish);
    const TableFigures f =
        playTableBlock("zbgo7a", folder, "Seats", static_cast<int>(letters.size()), 57, kBlocksOfACall);
    ASSERT_EQ(f.rounds, kBlocksOfACall * kRoundsOfOneBlock);
    EXPECT_LE(std::abs(f.batchRounds + f.batchSkips - f.rounds), kMostPassDifferenceInACall)
        << f.batchRounds << " rounds played, " << f.batchSkips << " skipped";
}

INSTANTIATE_TEST_SUITE_P(BackCountingRounds, SeveralSeats, ::testing::ValuesIn(kTables),
                         [](const auto& info) {
                             std::string name = zbfix::seatLetters(info.param.seats) + "_delay" +
                                                std::to_string(info.param.delay);
                             return info.param.spanish ? name + "_Spanish" : name;
                         });

}  // namespace
}  // namespace back_counting_rounds_cases
