// A dealer natural nobody peeked at is found after play and settles every
// hand as the peeked one would: a seat's natural against it pushes, and the
// other hands lose the initial bet only. So, a new shoe every round, game R1
// with the dealer peeking under an ace only, or not at all, pays on the same
// seeded cards exactly what it pays when he peeks under both: the same
// money, hands won and hands pushed, on every build that plays it (loaded by
// name, driven through the engine interface alone).
#include <gtest/gtest.h>

#include <string>

#include "engine/tests/fixtures/blocks_by_name.h"
#include "engine/tests/fixtures/fixtures.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace peek_settings_cases {

namespace {

TEST(PeekSettings, ANaturalNobodyPeekedAtSettlesAsAPeekedOneOnEveryBuild) {
    zbfix::FixtureFolder folder("peek_settings");
    const struct {
        const char* name;
        int peek;  // the set-up's peek code
    } settings[] = {{"Peeks under an ace and a ten", 1}, {"Peeks under an ace only", 2}, {"Never peeks", 0}};
    // A batch plays the rest of a shoe again, aces resplit, once a split ace
    // drew an ace, and books both passes: the batch builds play the games
    // with aces not split, so that their rounds are the game's own.
    for (const bool batch : {false, true})
        for (const auto& s : settings) {
            zb::SetupPair pair = zbfix::gameR1();
            pair.sim.PeekChar = static_cast<uint8_t>(s.peek);
            if (batch) pair.sim.NoSplitAcesChar = 1;
            const std::string name = std::string(s.name) + (batch ? " Batch" : "");
            pair.seat.SetupName = pair.seat.SetupTitle = name;
            folder.writeSetup(name, pair);
        }
    // A million rounds: a natural against an unpeeked natural comes about a
    // thousand times under an ace-only peek, two busted split hands against
    // one about ten times.
    constexpr int kBlocks = 16;
    for (const char* build : {"zbgo1a", "zbgo2a", "zbgo3a", "zbgo5a", "zbgo7a"}) {
        SCOPED_TRACE(build);
        const bool batch = std::string(build) == "zbgo2a" || std::string(build) == "zbgo7a";
        const auto nameOf = [&](const char* setting) { return std::string(setting) + (batch ? " Batch" : ""); };
        const zbfix::BlockBooks peeked = zbfix::playBlocksByName(build, folder, nameOf(settings[0].name), 120, kBlocks);
        ASSERT_TRUE(peeked.played) << peeked.refusal;
        ASSERT_EQ(peeked.rounds, kBlocks * zbfix::kRoundsOfOneBlock);
        for (const auto& s : settings) {
            if (s.peek == 1) continue;
            SCOPED_TRACE(s.name);
            const zbfix::BlockBooks b = zbfix::playBlocksByName(build, folder, nameOf(s.name), 120, kBlocks);
            ASSERT_EQ(b.rounds, peeked.rounds);
            EXPECT_EQ(b.moneyTenths, peeked.moneyTenths);
            EXPECT_EQ(b.won, peeked.won);
            EXPECT_EQ(b.pushed, peeked.pushed);
        }
    }
}

}  // namespace

}  // namespace peek_settings_cases
