// The seats a set-up keeps from playing, told before the run: a
// back-counting seat that waits for a count its playing strategy does not
// keep, and a watcher that leaves every fresh shoe with a find-a-new-table
// delay. Each case is worked from the entry and leave rules: a count that
// keeps nothing stays 0, and every fresh shoe starts at 0.
#include "app/run/logic/idle_seats.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace idle_seats_cases {
namespace {

using zb::BetStrategyRecord;
using zb::PlayStrategyRecord;
using zb::SimSetupRecord;
using zb::run::SeatStrategies;

constexpr int kStandard = 0, kMultiTracking = 1, kIndexGenerator = 3;
// Codes for WongInCondition. The two "at least" rules differ in the count they read, and the
// expected messages name that count; "at most" turns the comparison round, so there a negative
// entry is what a count of 0 fails.
constexpr int kTrueCountAtLeast = 4, kRunningCountAtLeast = 3, kTrueCountAtMost = 6;

// A strategy that does keep a count: +1 for 2 to 6, -1 for the ace (index 1) and the tens (index
// 10). Seats given this record are not reported as waiting for a count that stays 0.
PlayStrategyRecord hiLo() {
    PlayStrategyRecord play;
    for (int rank = 2; rank <= 6; ++rank)
        play.CardValues[static_cast<std::size_t>(rank)] = 10;  // tenths
    play.CardValues[1] = play.CardValues[10] = -10;
    return play;
}

// Enters at `entry` or more by the rule; leaves the table while watching at
// `leave` or less; `delay` rounds to find a new table.
BetStrategyRecord backCounter(int rule, int entry, int leave = -99, int delay = 0) {
    // The default leave level of -99 is far below the 0 of a fresh shoe, so a seat built without
    // `leave` and `delay` can be reported only for its entry rule.
    BetStrategyRecord bet;
    bet.WongInCondition = static_cast<std::int16_t>(rule);
    bet.WongInValue = static_cast<std::int16_t>(entry);
    // With this flag at 1 the per-level arrays below count, the leave levels among them. The entry
    // is written both to the single value and to the array, so it is the same whichever is read.
    bet.WongValuesSet = 1;
    bet.WongInValues.fill(static_cast<std::int16_t>(entry));
    bet.ObserveStopValues.fill(static_cast<std::int16_t>(leave));
    bet.FindTableDelay = static_cast<std::int16_t>(delay);
    return bet;
}

SimSetupRecord table(int players) {
    SimSetupRecord sim;
    sim.PlayersChar = static_cast<std::uint8_t>(players);
    return sim;
}

// Each seat line already ends in a newline, so the leading one here leaves a blank line between
// the seats and the question.
const char* const kQuestion = "\nRun the simulation as it is? Choose No to go back to the set-up.";
const char* const kWaitsAtPlusTwo =
    "Seat #2 waits for a true count of +2 or more to start playing, but its playing strategy keeps no count: "
    "it "
    "will sit out every round.\n";
// The wording depends on the numbers: a level of 0 has no sign where others read +1 or -1, and a
// delay of 1 says "round" where 5 says "rounds".
const char* const kLeavesAtZero =
    "Seat #1 leaves the table while watching at a true count of 0 or less, which every fresh shoe starts at: "
    "with its find-a-new-table delay of 1 round, no seat at the table will play a round.\n";

// Worked from a count of 0: entry "+2 or more" fails (0 < 2) and the seat is named, "0 or more" is
// met, "-1 or less" fails. For a watcher with a delay, leaving at "0 or less" is met by a fresh
// shoe, "-1 or less" is not.
TEST(IdleSeats, SeatsThatWillNotPlayAreNamedWithTheQuestion) {
    struct Case {
        const char* what;
        int simulator;
        std::array<SeatStrategies, 2> seats;  // seats 1 and 2 of a two-seat table
        std::string lines;                    // "" when nothing is asked
    };
    const PlayStrategyRecord noCount;
    const BetStrategyRecord flat;
    // The card values still keep no count, but the base of 3 moves the start away from 0, so the
    // reasoning that the count stays at 0 no longer holds and no line is expected.
    PlayStrategyRecord startsAtThree = noCount;
    startsAtThree.StartingCountBase = 3;
    const Case cases[] = {
        {"a flat seat and a seat waiting for +2 with no count",
         kMultiTracking,
         {SeatStrategies{noCount, flat}, SeatStrategies{noCount, backCounter(kTrueCountAtLeast, 2)}},
         kWaitsAtPlusTwo},
        {"the same seat with a count plays",
         kMultiTracking,
         {SeatStrategies{noCount, flat}, SeatStrategies{hiLo(), backCounter(kTrueCountAtLeast, 2)}},
         ""},
        {"an entry at 0 or less is met by a count of 0",
         kMultiTracking,
         {SeatStrategies{noCount, flat}, SeatStrategies{noCount, backCounter(kTrueCountAtLeast, 0)}},
         ""},
        {"a running count of +4 or more",
         kMultiTracking,
         {SeatStrategies{noCount, flat}, SeatStrategies{noCount, backCounter(kRunningCountAtLeast, 4)}},
         "Seat #2 waits for a running count of +4 or more to start playing, but its playing strategy keeps "
         "no "
         "count: it will sit out every round.\n"},
        {"a true count of -1 or less",
         kMultiTracking,
         {SeatStrategies{noCount, flat}, SeatStrategies{noCount, backCounter(kTrueCountAtMost, -1)}},
         "Seat #2 waits for a true count of -1 or less to start playing, but its playing strategy keeps no "
         "count: it will sit out every round.\n"},
        {"a multi-strategy's members keep the count",
         kMultiTracking,
         {SeatStrategies{noCount, flat}, SeatStrategies{noCount, backCounter(kTrueCountAtLeast, 2), true}},
         ""},
        {"a count of its own start is not judged",
         kMultiTracking,
         {SeatStrategies{noCount, flat}, SeatStrategies{startsAtThree, backCounter(kTrueCountAtLeast, 2)}},
         ""},
        {"the Standard simulator plays the first seat's strategies only",
         kStandard,
         {SeatStrategies{noCount, flat}, SeatStrategies{noCount, backCounter(kTrueCountAtLeast, 2)}},
         ""},
        {"the index generator is not judged",
         kIndexGenerator,
         {SeatStrategies{noCount, backCounter(kTrueCountAtLeast, 2)}, SeatStrategies{noCount, flat}},
         ""},
        {"a watcher leaving at 0 with a delay of 1 stops the table",
         kMultiTracking,
         {SeatStrategies{hiLo(), backCounter(kTrueCountAtLeast, 2, 0, 1)}, SeatStrategies{noCount, flat}},
         kLeavesAtZero},
        {"the same watcher under the Standard simulator",
         kStandard,
         {SeatStrategies{hiLo(), backCounter(kTrueCountAtLeast, 2, 0, 1)}, SeatStrategies{noCount, flat}},
         kLeavesAtZero},
        {"leaving at -1 or less is not met by a fresh shoe",
         kMultiTracking,
         {SeatStrategies{hiLo(), backCounter(kTrueCountAtLeast, 2, -1, 5)}, SeatStrategies{noCount, flat}},
         ""},
        {"with no delay the engine deals on",
         kMultiTracking,
         {SeatStrategies{hiLo(), backCounter(kTrueCountAtLeast, 2, 0, 0)}, SeatStrategies{noCount, flat}},
         ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The callback gets seat numbers from 0 while the messages count from 1, so index 1 is
        // "Seat #2". at() throws if a seat beyond the two of this table is asked for.
        const std::string asked = zb::run::idleSeatsQuestion(
            table(2), c.simulator, [&](int seat) { return c.seats.at(static_cast<std::size_t>(seat)); });
        // The question is expected only behind at least one seat line; with nothing to report the
        // whole text must be empty, not the bare question.
        EXPECT_EQ(asked, c.lines.empty() ? "" : c.lines + kQuestion);
    }
}

// Leave level 0 and a delay of 3 would stop the table if the flag were 1, as in the cases above.
// Clearing WongValuesSet is what makes the answer empty.
TEST(IdleSeats, AWatcherWithoutLevelsOfItsOwnNeverLeaves) {
    BetStrategyRecord bet = backCounter(kTrueCountAtLeast, 2, 0, 3);
    bet.WongValuesSet = 0;  // the levels are the single entry and exit values; no leave while watching
    const std::string asked = zb::run::idleSeatsQuestion(table(1), kMultiTracking, [&](int) {
        return SeatStrategies{hiLo(), bet};
    });
    EXPECT_EQ(asked, "");
}

TEST(IdleSeats, SeveralDelaysAreCountedInRounds) {
    const std::string asked = zb::run::idleSeatsQuestion(table(1), kMultiTracking, [&](int) {
        // Leaving at +1 or less is met by the fresh shoe's 0. The entry of +4 adds no line of its
        // own, because hiLo() keeps a count that can reach it.
        return SeatStrategies{hiLo(), backCounter(kTrueCountAtLeast, 4, 1, 5)};
    });
    EXPECT_EQ(
        asked,
        "Seat #1 leaves the table while watching at a true count of +1 or less, which every fresh shoe "
        "starts at: with its find-a-new-table delay of 5 rounds, no seat at the table will play a round.\n" +
            std::string(kQuestion));
}

}  // namespace
}  // namespace idle_seats_cases
