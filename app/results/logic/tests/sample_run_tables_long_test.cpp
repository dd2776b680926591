// The count distribution and the dealer totals after a real run of the
// shipped sample configuration (one player, flat bet), with every statistic
// gathered: every round the player plays is in the true-count distribution of
// table 110 exactly once, and every round's dealer hand in the dealer totals
// of tables 132 and 133 exactly once.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "common/results/results_figures.h"
#include "app/results/logic/show_results_table.h"
#include "common/run/chunk_harvest.h"
#include "common/format/number_format.h"
#include "common/records/setup_pair.h"
#include "common/services/data_folder.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

constexpr const char* kEverything = "Sample With Every Statistic";

// A cell's figure without its trailing percent sign; 0 for an empty cell.
double shownShare(const std::string& text) {
    if (text.empty()) return 0;
    return zb::fmt::readShownNumber(text.substr(0, text.size() - 1)).value_or(-1e9);
}

class SampleRunTables : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        zbfix::FixtureFolder folder("sample_tables");
        for (const auto& entry :
             std::filesystem::directory_iterator(zb::runningProgramFolder() / zb::kShippedFolderName))
            std::filesystem::copy_file(entry.path(), folder.path() / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
        pair = new zb::SetupPair(zb::loadSetupPair(folder.path(), zb::kSampleSetupName));
        pair->sim.MassiveData = -1;
        folder.writeSetup(kEverything, *pair);
        auto engine = folder.startRun(kEverything, 2024);
        zb::RunHarvest harvest(zb::EngineBuild::Full, *pair);
        block = new zb::ResultsBlock;
        engine->DoSimM();
        harvest.add(*engine, *block);
    }
    static void TearDownTestSuite() {
        delete block;
        delete pair;
    }

    static zb::results::ResultsTableView draw(int table) {
        zb::SettingsRecord settings;
        settings.ResultsTableNumber = static_cast<std::int16_t>(table);
        return zb::results::ShowResultsTable({*block, pair->sim, pair->seat, settings, {}}, {}, {}, {});
    }

    static zb::SetupPair* pair;
    static zb::ResultsBlock* block;
};
zb::SetupPair* SampleRunTables::pair = nullptr;
zb::ResultsBlock* SampleRunTables::block = nullptr;

TEST_F(SampleRunTables, TheTrueCountDistributionHoldsEveryRoundPlayed) {
    const zb::results::ResultsFigures figures(*block);
    ASSERT_EQ(figures.roundsPlayed(), 1'000'000);
    double rounds = 0;
    for (int b = 0; b <= 80; ++b)
        rounds += figures.single(zb::results::step::kTcRounds, b, 0);
    EXPECT_EQ(rounds, 1'000'000);
    // The shares of the rounds column add up to 100%, each cut to three decimals.
    const zb::grid::GridDescription g = draw(110).grid;
    double shares = 0, hands = 0;
    for (int r = 2; r < g.rows(); ++r) {
        shares += shownShare(g.text(r, 11));
        hands += shownShare(g.text(r, 1));
    }
    EXPECT_NEAR(shares, 100.0, 81 * 0.0005);
    EXPECT_NEAR(hands, 100.0, 81 * 0.0005);
}

TEST_F(SampleRunTables, TheDealerTotalsHoldEveryRound) {
    // One player betting every round: one dealer hand a round.
    zb::grid::GridDescription g = draw(132).grid;
    double hands = 0, busts = 0;
    for (int r = 2; r <= 28; ++r)
        hands += zb::fmt::readShownNumber(g.text(r, 11)).value_or(0);
    for (int r = 23; r <= 27; ++r)
        busts += zb::fmt::readShownNumber(g.text(r, 11)).value_or(0);
    EXPECT_EQ(hands, 1'000'000);
    EXPECT_EQ(zb::fmt::readShownNumber(g.text(29, 11)).value_or(0), busts);
    g = draw(133).grid;
    double shares = 0;
    for (int r = 2; r <= 28; ++r)
        shares += shownShare(g.text(r, 11));
    EXPECT_NEAR(shares, 100.0, 27 * 0.00005);
}

}  // namespace
