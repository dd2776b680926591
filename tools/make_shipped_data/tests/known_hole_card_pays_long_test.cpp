// The games in which the player knows the dealer's hole card, or the group
// of cards it belongs to (Down Under), played on the Standard build as their
// templates ship: knowing it and playing the game's own strategies wins
// clearly more than the same game played by basic strategy with the card
// unseen (hole-carding off, the seat's basic strategy playing every hand);
// and with the whole hole card known, it wins what the exact calculator
// works out for the strategy's plays.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <iostream>

#include "common/records/file_io.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "engine/tests/fixtures/fixtures.h"
#include "platform/engine_loader.h"
#include "tools/make_shipped_data/tests/standard_build_run.h"
#include "tools/exact_calc/known_dealer_tables.h"

namespace fs = std::filesystem;
using namespace zb;

namespace {

constexpr int kChunks = 3;  // of a million rounds

using zbshipped::Played;

Played play(const zbfix::FixtureFolder& folder, const std::string& name, std::uint64_t seed) {
    return zbshipped::playOnStandardBuild(folder, name, seed, kChunks);
}

TEST(KnownHoleCardPays, TheGamesOwnStrategyWithTheCardSeenBeatsBasicStrategy) {
    const fs::path shipped = runningProgramFolder() / kShippedFolderName;
    zbfix::FixtureFolder folder("known_hole_card");
    for (const auto& entry : fs::directory_iterator(shipped))
        fs::copy_file(entry.path(), folder.path() / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    for (const std::string name : {"Hole-Carding", "Double Exposure", "Down Under Blackjack"}) {
        SCOPED_TRACE(name);
        SetupPair unseen = loadSetupPair(folder.path(), name);
        unseen.sim.HoleCardingOn = 0;
        unseen.sim.PartialHoleCarding = 0;
        unseen.sim.PartialHoleCarding = 0;
        folder.writeSetup(name + " unseen", unseen);
        const Played seen = play(folder, name, 11);
        const Played plain = play(folder, name + " unseen", 12);
        const double error = std::hypot(seen.error, plain.error);
        std::cout << name << ": hole card seen " << 100 * seen.mean << " % per round, basic strategy "
                  << 100 * plain.mean << " %, difference " << (seen.mean - plain.mean) / error
                  << " standard errors (" << seen.rounds << " rounds each)" << std::endl;
        EXPECT_EQ(seen.rounds, plain.rounds);
        EXPECT_GT(seen.mean - plain.mean, 10 * error);
    }
}

// With one split allowed (the calculator values a split without
// resplitting) the shipped strategy played by the engine wins what the
// exact calculator works out for its plays. Double Exposure, dealt face up,
// offers no insurance: its template insured every ten under an ace, a gain
// of more than two per cent that the game does not give.
TEST(KnownHoleCardPays, TheRunWinsWhatTheCalculatorWorksOut) {
    const fs::path shipped = runningProgramFolder() / kShippedFolderName;
    zbfix::FixtureFolder folder("known_hole_card_exact");
    for (const auto& entry : fs::directory_iterator(shipped))
        fs::copy_file(entry.path(), folder.path() / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    struct Case {
        const char* name;
        bool dealerWinsTies;
        double naturalPays;
        bool insuranceOffered;
    };
    for (const Case& c :
         {Case{"Hole-Carding", false, 1.5, true}, Case{"Double Exposure", true, 1.0, false}}) {
        SCOPED_TRACE(c.name);
        calc::KnownDealerRules rules;
        rules.dealerWinsTies = c.dealerWinsTies;
        rules.insuranceOffered = c.insuranceOffered;
        const double exact =
            calc::knownDealerRoundValue(rules, calc::chooseKnownDealerPlays(rules), c.naturalPays);
        SetupPair pair = loadSetupPair(folder.path(), c.name);
        ASSERT_EQ(pair.sim.DecksChar, rules.decks);
        pair.sim.MaxSplitHands = 2;
        const std::string name = std::string(c.name) + " one split";
        folder.writeSetup(name, pair);
        const Played run = play(folder, name, 21);
        std::cout << c.name << ", one split: " << 100 * run.mean << " % per round, exact " << 100 * exact
                  << " %, " << (run.mean - exact) / run.error << " standard errors" << std::endl;
        EXPECT_NEAR(run.mean, exact, 3 * run.error);
    }
}

}  // namespace
