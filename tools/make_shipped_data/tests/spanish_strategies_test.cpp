// The Spanish 21 strategies made by the number of cards in the hand, as a
// run reads them: the templates' multi-strategies start the engine switching
// by cards between their members, and each member file, read back, plays the
// calculator's table for its cards under either soft-17 rule.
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

TEST(SpanishStrategies, EachMemberPlaysTheTableOfItsCardsForTheGamesSoft17Rule) {
    struct Case {
        int number, cards;
        bool redouble;
        bool forS17, forH17;  // the rules whose table the file plays
    };
    const Case cases[] = {
        {30130, 2, false, false, true}, {30220, 2, false, true, false}, {30131, 3, false, true, true},
        {30132, 4, false, true, true},  {30133, 5, false, true, true},  {30134, 6, false, true, true},
        {30140, 2, true, true, true},   {30141, 3, true, true, true},   {30144, 4, true, true, true},
        {30142, 5, true, true, true},   {30143, 6, true, true, true},
    };
    for (const Case& c : cases) {
        const PlayStrategyRecord r = LoadPlayerRecord(shippedFolder(), c.number);
        for (const bool h17 : {false, true}) {
            SCOPED_TRACE(std::to_string(c.number) + (h17 ? " H17" : " S17"));
            const calc::PlayTables played = calc::tablesFor(r, spanishRules(h17));
            // A two-card file named for one rule plays that rule's table
            // whatever the game's rule.
            const bool own = h17 ? c.forH17 : c.forS17;
            const bool rule = own ? h17 : !h17;
            EXPECT_EQ(played, spanishChoice(rule, c.redouble).tables.forCards(c.cards));
        }
    }
}

}  // namespace
