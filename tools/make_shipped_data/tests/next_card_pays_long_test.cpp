// The shipped next-card strategies played by the Standard build in their
// own game: one player at the last seat who sees the next card before every
// decision, playing the strategy of that card (a next-carding
// multi-strategy listing the series), the card going to the dealer when he
// stands. Without splits (the calculator's round leaves them out) and with
// every round dealt from a fresh shoe, the run wins what the exact
// calculator works out for the strategies' plays.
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
#include "tools/exact_calc/next_card_tables.h"
#include "tools/exact_calc/strategy_cells.h"
#include "tools/make_shipped_data/next_card_strategies.h"

namespace fs = std::filesystem;
using namespace zb;

namespace {

constexpr int kChunks = 2;  // of a million rounds
constexpr std::int16_t kOn = -1;
constexpr std::int16_t kByNextCard = 3;   // a multi-strategy switching by the next card
constexpr int kBasicStrategy = 1;         // the sample's seat plays it
constexpr std::int16_t kFixedRounds = 1;  // penetration by a fixed number of rounds

using zbshipped::Played;

Played play(const zbfix::FixtureFolder& folder, const std::string& name, std::uint64_t seed) {
    return zbshipped::playOnStandardBuild(folder, name, seed, kChunks);
}

calc::Rules ordinaryRules(const calc::NextCardRules& game) {
    calc::Rules r;
    r.decks = game.decks;
    r.hitsSoft17 = game.hitsSoft17;
    r.doubleAfterSplit = game.doubleAfterSplit;
    r.peek = game.peek;
    return r;
}

TEST(NextCardPays, TheLastSeatWinsWhatTheCalculatorWorksOut) {
    const fs::path shipped = runningProgramFolder() / kShippedFolderName;
    zbfix::FixtureFolder folder("next_card_pays");
    for (const auto& entry : fs::directory_iterator(shipped))
        fs::copy_file(entry.path(), folder.path() / entry.path().filename(),
                      fs::copy_options::overwrite_existing);
    const SetupPair sample = loadSetupPair(folder.path(), "Simple Six Deck Simulation");
    int listNumber = 20500;
    for (const shipped::NextCardSeries& series : shipped::nextCardSeries()) {
        if (series.rules.seat != calc::NextCardSeat::Last || series.rules.decks != 6) continue;
        SCOPED_TRACE(series.title);
        // The multi-strategy that names the series' strategy of each card.
        PlayStrategyRecord list;
        list.StrategyName = std::string("Next cards ") + series.shortName;
        list.MultiDecisionFactor = kByNextCard;
        for (int next = 1; next <= 10; ++next)
            list.MultiStartCards[static_cast<std::size_t>(next - 1)] =
                static_cast<std::int16_t>(series.first + next - 1);
        SavePlayerRecord(folder.path(), listNumber, list, {});

        SetupPair pair = sample;
        pair.sim.NextCardingOn = kOn;
        pair.sim.NcLastSeat = kOn;
        pair.sim.NcFirstSeat = 0;
        pair.sim.NcPartial = 0;
        pair.sim.NcSeenPercent = 100;
        pair.sim.NcErrorRate = 0;
        pair.sim.NcStrategyNumber = static_cast<std::int16_t>(listNumber++);
        pair.sim.HcBlockSet = kOn;
        pair.sim.MaxSplitHands = 1;
        // Every round from a fresh shoe, as the calculator deals it (a cut
        // card would weigh the rounds by the cards they use).
        pair.sim.PenetrationMode = kFixedRounds;
        pair.sim.RoundsPerShoe = 1;
        if (!series.rules.peek) {
            constexpr char kEarlySurrenderAgainstTen = 3;
            pair.sim.NoHoleCardChar = 1;
            pair.sim.NoHoleCardLoss = 0;  // a natural takes every bet
            pair.sim.SurrenderChar = kEarlySurrenderAgainstTen;
        }
        ASSERT_EQ(pair.sim.DecksChar, series.rules.decks);
        ASSERT_EQ(pair.seat.SeatPlayNumber[0], kBasicStrategy);
        const std::string name = std::string("Next card ") + series.shortName;
        folder.writeSetup(name, pair);

        // The plays as the run reads them from the files.
        const calc::Rules rules = ordinaryRules(series.rules);
        PlayStrategyRecord record;
        PlayStrategyExtension extension;
        readPlayStrategy(folder.path(), kBasicStrategy, record, extension);
        const calc::PlayTables basic = calc::tablesFor(record, rules);
        calc::NextCardTables tables;
        for (int next = 1; next <= 10; ++next) {
            readPlayStrategy(folder.path(), series.first + next - 1, record, extension);
            tables[next] = calc::tablesFor(record, rules);
        }
        const double exact = calc::nextCardRoundValue(series.rules, tables, basic, 1.5);

        const Played run = play(folder, name, 31);
        std::cout << series.title << ", no splits: " << 100 * run.mean << " % per round, exact "
                  << 100 * exact << " %, " << (run.mean - exact) / run.error << " standard errors ("
                  << run.rounds << " rounds)" << std::endl;
        EXPECT_NEAR(run.mean, exact, 3 * run.error);
    }
}

}  // namespace
