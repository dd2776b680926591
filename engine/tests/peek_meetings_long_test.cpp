// The peek settings against each family of rules that acts on a hand the
// dealer's natural meets: the custom rules' automatic win, the card
// bonuses, the rescue of a double, late surrender, surrender after hits,
// early surrender against a ten and against an ace. Game R1 (a new shoe
// every round, one seat betting one unit flat with the chart, surrendering
// hard 15 against a ten and hard 16 against a 9, a ten and an ace where the
// rules surrender), played on every build that plays the family (loaded by
// name, driven through the engine interface alone):
// - a natural nobody peeked at settles as a peeked one would, so the game
//   with the peek under an ace only, or none, pays on the same seeded cards
//   what it pays where the dealer peeks under both;
// - without a hole card, each loss rule takes the same bets on every build:
//   builds that deal the same cards pay the same money under it.
// A batch plays the rest of a shoe again once a split ace drew an ace: the
// batch builds play the games with aces not split, beside the Standard and
// the Multi-Tracking builds on the same games, which deal them the same
// cards; the fullest build deals the Multi-Tracking build's cards.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "engine/builds/build_support.h"
#include "engine/tests/fixtures/blocks_by_name.h"
#include "engine/tests/fixtures/fixtures.h"
#include "tools/exact_calc/strategy_cells.h"

namespace peek_meetings_cases {

namespace {

namespace calc = zb::calc;

constexpr int kStrategy = 61;  // the chart with its surrender cells
constexpr std::int16_t kOn = -1;
constexpr int kBlocks = 8;       // half a million rounds a game
constexpr int kBatchBlocks = 4;  // a batch books its rounds twice over

// The chart with hard 15 surrendered against a ten and hard 16 against a 9,
// a ten and an ace, in every table set.
zb::PlayStrategyRecord surrenderingChart() {
    zb::PlayStrategyRecord s = zbfix::chartStrategy();
    struct Cell {
        int total, up;
    };
    for (const Cell c : {Cell{15, 10}, Cell{16, 9}, Cell{16, 10}, Cell{16, 1}})
        for (int plane = calc::kPlaneSingleDeck; plane <= calc::kPlaneMultiDeckH17; ++plane)
            s.indexCell(plane, calc::kSurrenderCells, 17 - c.total, calc::upColumn(c.up)) = calc::kAlways;
    return s;
}

using Family = std::function<void(zb::SetupPair&)>;

struct FamilyCase {
    const char* name;
    Family rules;
};

// A 21 of three or more cards wins.
void automaticWin(zb::SetupPair& p) {
    p.sim.CustomRulesConverted = kOn;
    p.sim.CustomRuleBonusCount = 2;
    p.sim.CustomRuleFlags[0][0] = kOn;
    p.sim.CustomRuleFlags[0][1] = 4;    // every split hand judged
    p.sim.CustomRuleFlags[0][3] = kOn;  // doubled hands too
    p.sim.CustomRuleAutoWin[0] = kOn;
    p.sim.CustomRulePlayerHand[0][0] = 7;       // more than two cards
    p.sim.CustomRulePlayerHand[0][1] = 21 - 1;  // a total of 21
    p.sim.CustomRuleNames[0] = "21 of three or more cards";
}

// Five- and six-card 21s, 777 and 678, five and six cards unbusted.
void cardBonuses(zb::SetupPair& p) {
    p.sim.BonusPayoffsScaled = kOn;
    for (const int flag : {6, 7, 8, 9, 10, 12}) {
        p.sim.BonusFlags[static_cast<std::size_t>(flag)] = kOn;
        p.sim.BonusPayoffs[static_cast<std::size_t>(flag)] = 5;
    }
}

const FamilyCase kFamilies[] = {
    {"plain", [](zb::SetupPair&) {}},
    {"automatic win", automaticWin},
    {"card bonuses", cardBonuses},
    {"rescue", [](zb::SetupPair& p) { p.sim.DoubleDownRescue = kOn; }},
    {"late surrender", [](zb::SetupPair& p) { p.sim.SurrenderChar = 1; }},
    {"surrender after hits",
     [](zb::SetupPair& p) {
         p.sim.SurrenderChar = 1;
         p.sim.MultiCardSurrender = kOn;
     }},
    {"early surrender against a ten", [](zb::SetupPair& p) { p.sim.SurrenderChar = 3; }},
    {"early surrender against an ace", [](zb::SetupPair& p) { p.sim.EarlySurrenderAce = kOn; }},
};

struct Setting {
    const char* name;
    int peek;      // the set-up's peek code
    int lossRule;  // -1: a hole card; else no hole card, with this loss rule
};

const Setting kSettings[] = {
    {"peeks under both", 1, -1},  {"peeks under an ace only", 2, -1},
    {"never peeks", 0, -1},       {"no hole card, Blackjack Wins All", 0, 0},
    {"no hole card, OBBO", 0, 1}, {"no hole card, OBO", 0, 2},
    {"no hole card, BB+1", 0, 3},
};

struct BuildRun {
    const char* build;
    int number;
    bool batchGame;   // the game with aces not split
    int sameCardsAs;  // the run (index in kRuns) that deals the same cards, or -1
};

const BuildRun kRuns[] = {
    {"zbgo1a", 1, false, -1}, {"zbgo3a", 3, false, -1}, {"zbgo5a", 5, false, 1}, {"zbgo1a", 1, true, -1},
    {"zbgo2a", 2, true, 3},   {"zbgo3a", 3, true, -1},  {"zbgo7a", 7, true, 5},
};

// Whether the build plays the family as it stands: the several-seat batch
// plays a game with custom rules without them.
bool plays(const BuildRun& run, const zb::SimSetupRecord& sim) {
    if (!zbg::unsupportedSetupOption(run.number, sim).empty()) return false;
    if (run.number == 7)
        for (const auto& rule : sim.CustomRuleFlags)
            if (rule[0] != 0) return false;
    return true;
}

std::string setupName(int family, int setting, bool batch) {
    return "Meeting " + std::to_string(family) + "-" + std::to_string(setting) + (batch ? " Batch" : "");
}

TEST(PeekMeetings, EveryPeekSettingPaysThePeekedGameAndEveryLossRuleTheSameBetsOnEveryBuild) {
    zbfix::FixtureFolder folder("peek_meetings");
    zb::SavePlayerRecord(folder.path(), kStrategy, surrenderingChart(), zb::PlayStrategyExtension());
    constexpr int kFamilyCount = static_cast<int>(std::size(kFamilies));
    constexpr int kSettingCount = static_cast<int>(std::size(kSettings));
    for (int f = 0; f < kFamilyCount; ++f)
        for (int s = 0; s < kSettingCount; ++s)
            for (const bool batch : {false, true}) {
                zb::SetupPair pair = zbfix::gameR1();
                pair.seat.SeatPlayNumber[0] = kStrategy;
                kFamilies[f].rules(pair);
                pair.sim.PeekChar = static_cast<std::uint8_t>(kSettings[s].peek);
                if (kSettings[s].lossRule >= 0) {
                    pair.sim.NoHoleCardChar = 1;
                    pair.sim.NoHoleCardLoss = static_cast<std::int16_t>(kSettings[s].lossRule);
                }
                if (batch) pair.sim.NoSplitAcesChar = 1;
                const std::string name = setupName(f, s, batch);
                pair.seat.SetupName = pair.seat.SetupTitle = name;
                folder.writeSetup(name, pair);
            }

    for (int f = 0; f < kFamilyCount; ++f) {
        SCOPED_TRACE(kFamilies[f].name);
        int played = 0;
        // [setting][run]
        std::vector<std::vector<zbfix::BlockBooks>> books(kSettingCount,
                                                          std::vector<zbfix::BlockBooks>(std::size(kRuns)));
        for (int s = 0; s < kSettingCount; ++s) {
            SCOPED_TRACE(kSettings[s].name);
            for (std::size_t k = 0; k < std::size(kRuns); ++k) {
                const BuildRun& run = kRuns[k];
                SCOPED_TRACE(std::string(run.build) + (run.batchGame ? ", aces not split" : ""));
                zb::SetupPair probe = zbfix::gameR1();
                kFamilies[f].rules(probe);
                if (!plays(run, probe.sim)) continue;
                const int blocks = run.batchGame ? kBatchBlocks : kBlocks;
                books[s][k] =
                    zbfix::playBlocksByName(run.build, folder, setupName(f, s, run.batchGame), 120, blocks);
                const zbfix::BlockBooks& b = books[s][k];
                ASSERT_TRUE(b.played) << b.refusal;
                ASSERT_EQ(b.rounds, int64_t{blocks} * zbfix::kRoundsOfOneBlock);
                ++played;
                // The same cards, the same money under every setting.
                if (run.sameCardsAs >= 0) {
                    const zbfix::BlockBooks& twin = books[s][static_cast<std::size_t>(run.sameCardsAs)];
                    if (!twin.played) continue;
                    EXPECT_EQ(b.moneyTenths, twin.moneyTenths)
                        << "money, the same cards as " << kRuns[run.sameCardsAs].build;
                }
            }
        }
        EXPECT_GT(played, 0) << "no build plays the family";
        // The peek unticked pays what the peek pays.
        for (std::size_t k = 0; k < std::size(kRuns); ++k) {
            SCOPED_TRACE(std::string(kRuns[k].build) + (kRuns[k].batchGame ? ", aces not split" : ""));
            const zbfix::BlockBooks& peeked = books[0][k];
            if (!peeked.played) continue;
            for (int s = 1; s < kSettingCount; ++s) {
                if (kSettings[s].lossRule >= 0) continue;
                SCOPED_TRACE(kSettings[s].name);
                EXPECT_EQ(books[s][k].moneyTenths, peeked.moneyTenths);
                EXPECT_EQ(books[s][k].won, peeked.won);
                EXPECT_EQ(books[s][k].pushed, peeked.pushed);
            }
        }
    }
}

}  // namespace

}  // namespace peek_meetings_cases
