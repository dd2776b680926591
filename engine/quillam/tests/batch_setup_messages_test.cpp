// What the one-player batch builds, loaded by name as the batch loads them,
// tell their client when a set-up cannot run: next-carding without its
// multi-strategy, and depth betting without its table, each through the
// message function with Abort left at -1 (a refused table also fails the
// call); and what they and the Standard build tell of a playing strategy
// that counts red and black cards apart, which none of them can play.
#include <gtest/gtest.h>

#include <exception>
#include <string>

#include "common/records/play_strategy_record.h"
#include "engine/quillam/tests/batch_support.h"
#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"

namespace batch_setup_messages_cases {

using batch_support::GameOptions;
using batch_support::writeBatchGame;

TEST(BatchSetupMessages, AreToldThroughTheMessageFunction) {
    zbfix::FixtureFolder folder("batch_setup_messages");
    writeBatchGame(folder, "Next Card", GameOptions{});
    {
        zb::SetupPair nc = zb::loadSetupPair(folder.path(), "Next Card");
        nc.sim.NextCardingOn = -1;
        nc.sim.NcStrategyNumber = 150;  // a built-in strategy, no list of next-card strategies
        folder.writeSetup("Next Card", nc);
    }
    GameOptions depth;
    depth.depthBetting = true;
    writeBatchGame(folder, "Depth", depth);  // no "Temp.df" in the folder
    struct Case {
        const char* setup;
        const char* message;
    };
    const Case cases[] = {
        {"Next Card", "Next-Carding multi-strategy not supplied"},
        {"Depth", "Depth betting needs the table \"Temp.df\", which is not in the data folder; the run was not "
                  "started."},
    };
    for (const char* build : {"zbgo2a", "zbgo6a"}) {
        zb::EngineObject& object = zb::platform::engineByName(build);
        zb::IZbG& e = *object.engine;
        for (const Case& c : cases) {
            std::string shown;
            object.host->setMessageFunction([](void* s, const char* text) { *static_cast<std::string*>(s) = text; },
                                            &shown);
            e.put_Path(folder.enginePath());
            e.Init();
            e.put_Abort(0);
            std::string name = c.setup;
            try {
                e.NewSim(name);
            } catch (const std::exception& error) {
                EXPECT_EQ(std::string(error.what()), c.message) << build;
            }
            object.host->setMessageFunction(nullptr, nullptr);
            EXPECT_EQ(shown, c.message) << build << ", " << c.setup;
            EXPECT_EQ(e.get_Abort(), -1) << build << ", " << c.setup;
        }
    }
}

// A black seven worth one point more than a red one: played as a red seven
// it would be a game nobody asked for. The same values for both colours play
// the same game and are taken.
TEST(BatchSetupMessages, AStrategyThatCountsColoursApartIsRefused) {
    zbfix::FixtureFolder folder("batch_colour_counts");
    writeBatchGame(folder, "Colours", GameOptions{});
    const zb::SetupPair pair = zb::loadSetupPair(folder.path(), "Colours");
    const int file = zb::playerFileNumberOf(pair.seat.SeatPlayNumber[0]);
    const auto countColours = [&](int blackSevenExtra) {
        zb::PlayStrategyRecord strategy = zb::LoadPlayerRecord(folder.path(), file);
        strategy.SeparateRedBlack = -1;
        strategy.BlackCardValues = strategy.CardValues;
        strategy.BlackCardValues[7] = static_cast<int16_t>(strategy.BlackCardValues[7] + blackSevenExtra);
        zb::SavePlayerRecord(folder.path(), file, strategy, zb::PlayStrategyExtension());
    };
    struct Case {
        const char* build;
        int blackSevenExtra;
        std::string message;  // empty: taken
    };
    const Case cases[] = {
        {"zbgo1a", 10,
         "Player 1's playing strategy counts red and black cards apart, which cannot be simulated with the "
         "Standard simulator; the run was not started."},
        {"zbgo2a", 10,
         "Player 1's playing strategy counts red and black cards apart, which cannot be simulated in a "
         "one-player Quillam batch; the run was not started."},
        {"zbgo6a", 10,
         "Player 1's playing strategy counts red and black cards apart, which cannot be simulated in a "
         "one-player Quillam batch; the run was not started."},
        {"zbgo1a", 0, ""},
        {"zbgo2a", 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.build) + " " + std::to_string(c.blackSevenExtra));
        countColours(c.blackSevenExtra);
        zb::EngineObject& object = zb::platform::engineByName(c.build);
        zb::IZbG& e = *object.engine;
        std::string shown;
        object.host->setMessageFunction(
            [](void* s, const char* text) { *static_cast<std::string*>(s) = text; }, &shown);
        e.put_Path(folder.enginePath());
        e.Init();
        e.put_Abort(0);
        std::string name = "Colours";
        std::string thrown;
        try {
            e.NewSim(name);
        } catch (const std::exception& error) {
            thrown = error.what();
        }
        object.host->setMessageFunction(nullptr, nullptr);
        EXPECT_EQ(shown, c.message);
        EXPECT_EQ(thrown, c.message);
        EXPECT_EQ(e.get_Abort(), c.message.empty() ? 0 : -1);
    }
}

}  // namespace batch_setup_messages_cases
