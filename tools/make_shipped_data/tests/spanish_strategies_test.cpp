// The Spanish 21 strategies made by the number of cards in the hand, as a
// run reads them: the templates' multi-strategies start the engine switching
// by cards between their members, a member alone plays itself, and a member
// made for both soft-17 rules plays the one of the game; split aces and the
// soft hands drawn to them play the calculator's best under the templates'
// own rules. (That each member holds the calculator's table for its cards
// is checked beside the long runs, which compute the tables anyway.)
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "engine/tests/fixtures/fixtures.h"
#include "tools/exact_calc/card_tables.h"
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

// Under each template's own rules (split aces drawn to), the calculator's
// value of the round played by the template's multi-strategy, a member for
// each number of cards: against no up card does the play of a pair of aces,
// or of a soft two-card hand (what a split ace becomes) doubling or not,
// gain by being turned the other way. One card to each split ace would
// leave the aces unsplit against a 9, a ten and an ace.
TEST(SpanishStrategies, SplitAcesAndTheHandsDrawnToThemPlayTheCalculatorsBestUnderTheTemplatesRules) {
    struct Case {
        const char* setup;
        int multi;
        bool hitsSoft17, redouble;
    };
    const Case cases[] = {
        {"Spanish 21", 30120, true, false},
        {"Spanish 21", 30221, false, false},
        {"Spanish 21 Redouble", 30145, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.multi);
        calc::Rules rules = calc::rulesOf(loadSetupPair(shippedFolder(), c.setup).sim);
        ASSERT_TRUE(rules.drawToSplitAces);
        rules.hitsSoft17 = c.hitsSoft17;
        const PlayStrategyRecord multi = LoadPlayerRecord(shippedFolder(), c.multi);
        calc::CardTables tables;
        for (int cards = 2; cards <= 6; ++cards) {
            const int member = multi.MultiStrategyNumbers[static_cast<std::size_t>(cards - 2)];
            tables.forCards(cards) = calc::tablesFor(LoadPlayerRecord(shippedFolder(), member), rules);
        }
        calc::CardCountCalculator calculator(rules, spanishSixDeckShoe(), spanishBonuses(c.redouble));
        const double shipped = calculator.expectation(tables);
        auto turned = [&](int up, auto cellOf) {
            calc::CardTables other = tables;
            for (auto& table : other.byCards)
                cellOf(table[up]) = !cellOf(table[up]);
            return calculator.expectation(other);
        };
        for (int up = 1; up <= 10; ++up) {
            EXPECT_GE(shipped, turned(up, [](calc::UpCardPlays& p) -> bool& { return p.split[calc::kAce]; }))
                << "aces against " << up;
            for (std::size_t soft = 13; soft <= 20; ++soft)
                EXPECT_GE(shipped,
                          turned(up, [&](calc::UpCardPlays& p) -> bool& { return p.softDouble[soft]; }))
                    << "soft " << soft << " doubling against " << up;
        }
    }
}

}  // namespace
