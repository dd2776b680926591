// A dealer natural nobody peeked at is found after play and settles every
// hand as the peeked one would: a seat's natural against it pushes, and the
// other hands lose the initial bet only. So, a new shoe every round, game R1
// with the dealer peeking under an ace only, or not at all, pays on the same
// seeded cards exactly what it pays when he peeks under both: the same
// money, hands won and hands pushed, on every build that plays it (loaded by
// name, driven through the engine interface alone).
#include <gtest/gtest.h>

#include <cstdint>
#include <exception>
#include <string>

#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace peek_settings_cases {

namespace {

struct Books {
    int64_t rounds = 0, moneyTenths = 0, won = 0, pushed = 0;
};

// Plays `blocks` blocks of 62,500 rounds of `setup` on `build`, seeded.
Books play(const char* build, const zbfix::FixtureFolder& folder, const std::string& setup, uint64_t seed,
           int blocks) {
    zb::EngineObject& object = zb::platform::engineByName(build);
    zb::IZbG& e = *object.engine;
    object.testSeam->seedForTest(seed);
    e.put_Path(folder.enginePath());
    e.put_MultiNum(1);
    e.Init();
    std::string message, name = setup;
    object.host->setMessageFunction([](void* c, const char* text) { *static_cast<std::string*>(c) = text; },
                                    &message);
    try {
        e.NewSim(name);
    } catch (const std::exception& error) {
        message = error.what();
    }
    object.host->setMessageFunction(nullptr, nullptr);
    EXPECT_TRUE(message.empty() && e.get_Abort() == 0) << "the run set-up refused " << setup << ": " << message;
    e.put_Abort(0);
    // The chunk stops at the yield after the last block wanted.
    struct Stop {
        zb::IZbG* engine;
        int left;
    } stop{&e, blocks};
    object.host->setYieldFunction(
        [](void* c) {
            auto& s = *static_cast<Stop*>(c);
            if (--s.left <= 0) s.engine->put_Abort(-1);
        },
        &stop);
    if (std::string(build) == "zbgo1a" || std::string(build) == "zbgo2a")
        e.DoSim();
    else
        e.DoSimM();
    object.host->setYieldFunction(nullptr, nullptr);
    Books b;
    b.rounds = e.get_Rounds();
    for (int tc = 0; tc <= 80; ++tc) {
        b.moneyTenths += e.zxsttccnttwl(tc);
        b.won += e.zxsttccnthdw(tc);
        b.pushed += e.zxsttccnthdt(tc);
    }
    return b;
}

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
    // 16 blocks: a million rounds, in which the settings differ on about
    // 80 hands with the rule broken (a natural against a natural, two
    // busted split hands against one).
    constexpr int kBlocks = 16;
    for (const char* build : {"zbgo1a", "zbgo2a", "zbgo3a", "zbgo5a", "zbgo7a"}) {
        SCOPED_TRACE(build);
        const bool batch = std::string(build) == "zbgo2a" || std::string(build) == "zbgo7a";
        const auto nameOf = [&](const char* setting) { return std::string(setting) + (batch ? " Batch" : ""); };
        const Books peeked = play(build, folder, nameOf(settings[0].name), 120, kBlocks);
        ASSERT_EQ(peeked.rounds, kBlocks * 62'500);
        for (const auto& s : settings) {
            if (s.peek == 1) continue;
            SCOPED_TRACE(s.name);
            const Books b = play(build, folder, nameOf(s.name), 120, kBlocks);
            ASSERT_EQ(b.rounds, peeked.rounds);
            EXPECT_EQ(b.moneyTenths, peeked.moneyTenths);
            EXPECT_EQ(b.won, peeked.won);
            EXPECT_EQ(b.pushed, peeked.pushed);
        }
    }
}

}  // namespace

}  // namespace peek_settings_cases
