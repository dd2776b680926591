// The Spanish 21 strategies made by the number of cards in the hand, as a
// run reads them: the templates' multi-strategies start the engine switching
// by cards between their members, a member alone plays itself, and a member
// made for both soft-17 rules plays the one of the game. (That each member
// holds the calculator's table for its cards is checked beside the long
// runs, which compute the tables anyway.)
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "engine/tests/fixtures/fixtures.h"
#include "tools/exact_calc/strategy_cells.h"
#include "tools/make_shipped_data/spanish_game.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::shipped;

namespace {

fs::path shippedFolder() { return runningProgramFolder() / kShippedFolderName; }

TEST(SpanishStrategies, TheTemplatesSwitchByTheCardsOfTheHandAndAMemberAlonePlaysItself) {
    zbfix::FixtureFolder folder("spanish_switch");
    for (const auto& entry : fs::directory_iterator(shippedFolder()))
        fs::copy_file(entry.path(), folder.path() / entry.path().filename(), fs::copy_options::overwrite_existing);
    struct Case {
        const char* setup;
        int seatStrategy;  // 0: the template's own
        bool byCards;
        std::vector<int> members;  // hands of 2, 3, 4, 5, 6 and more cards
    };
    const Case cases[] = {
        {"Spanish 21", 0, true, {30130, 30131, 30132, 30133, 30134}},
        {"Spanish 21 Redouble", 0, true, {30140, 30141, 30144, 30142, 30143}},
        {"Spanish 21", 30130, false, {30130}},
        {"Spanish 21", 30133, false, {30133}},
    };
    for (const Case& c : cases) {
        std::string setup = c.setup;
        if (c.seatStrategy != 0) {
            SetupPair pair = loadSetupPair(folder.path(), c.setup);
            pair.seat.SeatPlayNumber[0] = static_cast<std::int16_t>(c.seatStrategy);
            setup = "Alone " + std::to_string(c.seatStrategy);
            pair.seat.SetupName = pair.seat.SetupTitle = setup;
            folder.writeSetup(setup, pair);
        }
        SCOPED_TRACE(setup);
        auto z = folder.startRun(setup, 1);
        EXPECT_EQ(z->run.CardSwitching[0] != 0, c.byCards);
        ASSERT_EQ(z->run.SubStrategyCount[0], static_cast<int>(c.members.size()));
        for (std::size_t i = 0; i < c.members.size(); ++i)
            EXPECT_EQ(z->run.SubStrategyNumber[0][i], c.members[i]) << i + 2 << " cards";
    }
}

TEST(SpanishStrategies, AMemberForBothRulesChangesWithTheRuleAndATwoCardOneForOneRuleDoesNot) {
    struct Case {
        int number;
        bool followsTheRule;
    };
    const Case cases[] = {{30130, false}, {30220, false}, {30131, true}, {30134, true}, {30140, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        const PlayStrategyRecord r = LoadPlayerRecord(shippedFolder(), c.number);
        EXPECT_EQ(calc::tablesFor(r, spanishRules(true)) != calc::tablesFor(r, spanishRules(false)), c.followsTheRule);
    }
}

}  // namespace
