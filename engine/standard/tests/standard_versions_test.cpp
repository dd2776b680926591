// The lean and the general version of the Standard round play a game that
// uses none of the features the lean version leaves out alike: from the same
// seed, one chunk of each leaves every statistics table byte for byte the
// same; so does the lean version with the plain count for a game whose count
// is plain. The set-ups are read from disk as a run reads them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "common/testing/optimised_tree_only.h"
#include "engine/class/zbg.h"
#include "engine/standard/round/bet.h"
#include "engine/standard/round/count.h"
#include "engine/standard/round/frame.h"
#include "engine/standard/round/variant.h"
#include "engine/tests/fixtures/fixtures.h"

namespace {

namespace st = zbg::standard;

// Every table's bytes, in declaration order.
std::vector<std::pair<std::string, std::vector<std::byte>>> tablesOf(const zbg::ZbG& z) {
    std::vector<std::pair<std::string, std::vector<std::byte>>> tables;
    zbg::forEachStatTable(z.stats, [&](const zbg::StatTableView& view) {
        tables.emplace_back(view.name, std::vector<std::byte>(view.bytes.begin(), view.bytes.end()));
    });
    return tables;
}

// `adjust`, when given, changes both runs' rules alike before they play.
template <class Lean, class General>
void expectTheSameTables(const zbfix::FixtureFolder& folder, const char* setup, bool mass,
                         void (*adjust)(zbg::ZbG&) = nullptr) {
    auto lean = folder.startRun(setup, 77);
    auto general = folder.startRun(setup, 77);
    for (auto* z : {lean.get(), general.get()}) {
        z->props.Mass = mass ? -1 : 0;
        if (adjust != nullptr) adjust(*z);
    }
    ASSERT_TRUE(st::leanRound(*lean)) << setup << " is a game for the lean round";
    if constexpr (Lean::plain) {
        ASSERT_TRUE(st::plainCount(*lean)) << setup << " is counted plainly";
    }
    st::playChunk<Lean>(*lean);
    st::playChunk<General>(*general);
    ASSERT_EQ(lean->props.Rounds, 1'000'000);
    ASSERT_EQ(general->props.Rounds, 1'000'000);
    EXPECT_EQ(lean->props.xnumshuffle, general->props.xnumshuffle) << setup;
    const auto a = tablesOf(*lean), b = tablesOf(*general);
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t t = 0; t < a.size(); ++t)
        EXPECT_TRUE(a[t].second == b[t].second) << setup << ": " << a[t].first;
    int64_t rounds = 0;
    for (int32_t n : lean->stats.zxsttccntRounds_)
        rounds += n;
    EXPECT_EQ(rounds, 1'000'000) << setup;
}

TEST(StandardVersions, GameR1PenetratedPlaysTheSameInBothVersions) {
    zbfix::FixtureFolder folder("standard_versions");
    expectTheSameTables<st::RoundVersion<false, false, true>, st::RoundVersion<true, false, false>>(
        folder, zbfix::kGameR1Penetrated, false);
}

TEST(StandardVersions, TheCountingGamePlaysTheSameInBothVersions) {
    zbfix::FixtureFolder folder("standard_versions");
    expectTheSameTables<st::RoundVersion<false, true, true>, st::RoundVersion<true, true, false>>(
        folder, zbfix::kCountingOneSeat, true);
    expectTheSameTables<st::RoundVersion<false, false, true>, st::RoundVersion<true, false, false>>(
        folder, zbfix::kCountingOneSeat, false);
}

TEST(StandardVersions, ThePlainCountPlaysTheSameAsTheGeneralRound) {
    zbfix::FixtureFolder folder("standard_versions");
    expectTheSameTables<st::RoundVersion<false, false, true, true>, st::RoundVersion<true, false, false>>(
        folder, zbfix::kGameR1Penetrated, false);
    expectTheSameTables<st::RoundVersion<false, true, true, true>, st::RoundVersion<true, true, false>>(
        folder, zbfix::kCountingOneSeat, true);
    expectTheSameTables<st::RoundVersion<false, true, false, true>, st::RoundVersion<true, true, false>>(
        folder, zbfix::kCountingOneSeat, true);
}

// The lean version of the no-hole-card game (the dealer's second card dealt
// only when the game needs it) against the general round, which asks the
// rules for the hole card at every step.
TEST(StandardVersions, TheNoHoleCardGamePlaysTheSameInBothVersions) {
    zbfix::FixtureFolder folder("standard_versions");
    const auto noHoleCard = [](zbg::ZbG& z) { z.run.NoHoleCard = -1; };
    expectTheSameTables<st::RoundVersion<false, false, true, true, false>,
                        st::RoundVersion<true, false, false>>(folder, zbfix::kGameR1Penetrated, false,
                                                              noHoleCard);
    expectTheSameTables<st::RoundVersion<false, true, true, true, false>,
                        st::RoundVersion<true, true, false>>(folder, zbfix::kCountingOneSeat, true,
                                                             noHoleCard);
    expectTheSameTables<st::RoundVersion<false, true, false, false, false>,
                        st::RoundVersion<true, true, false>>(folder, zbfix::kCountingOneSeat, true,
                                                             noHoleCard);
}

// The hours of the extended statistics, with hours of a few rounds: a 3 to 2
// natural leaves every result a whole number of fifths of the bet, a 6 to 5
// natural does not, and the hour's result is rounded round by round.
TEST(StandardVersions, TheHoursAreTheSameInBothVersions) {
    zbfix::FixtureFolder folder("standard_versions");
    const auto shortHours = [](zbg::ZbG& z) { z.run.HourRounds = 3; };
    const auto sixToFive = [](zbg::ZbG& z) {
        z.run.HourRounds = 3;
        z.setup.NaturalPayout = 12;
    };
    expectTheSameTables<st::RoundVersion<false, true, true, true>, st::RoundVersion<true, true, false>>(
        folder, zbfix::kCountingOneSeat, true, shortHours);
    expectTheSameTables<st::RoundVersion<false, true, true, true>, st::RoundVersion<true, true, false>>(
        folder, zbfix::kCountingOneSeat, true, sixToFive);
}

// A flat bettor's lean round without the extended statistics counts its
// common rounds by outcome and books them at the end of each block: its
// tables are those of the general round, which books every round as it is
// settled, for bets other than one unit (and one past the bet index's last
// row), for surrendered (late, and early with its lower minimum total) and
// insured rounds, for other payoffs and push rules, and for results too large
// to be counted by outcome.
TEST(StandardVersions, AFlatBettorsRoundsCountedByOutcomeBookTheSameTables) {
    ZB_OPTIMISED_TREE_ONLY();
    zbfix::FixtureFolder folder("standard_versions");
    struct Case {
        const char* name;
        void (*adjust)(zbg::ZbG&);
    };
    static constexpr auto flatBet = [](zbg::ZbG& g, int16_t units) {
        for (auto* table : {&g.setup.BetTable1[0], &g.setup.BetTable2[0]})
            for (auto& row : *table)
                for (auto& cell : row) cell = units;
        g.setup.MaxBet = std::max<int32_t>(g.setup.MaxBet, units);
    };
    const Case cases[] = {
        {"three units", [](zbg::ZbG& g) { flatBet(g, 3); }},
        {"sixty units", [](zbg::ZbG& g) { flatBet(g, 60); }},
        {"surrender of 15 and 16, insurance always",
         [](zbg::ZbG& g) {
             flatBet(g, 2);
             g.run.SurrenderMinimum = 11;
             for (int32_t up = 1; up <= 10; ++up)
                 for (int32_t total = 1; total < 30; ++total)
                     g.run.SurrenderCells[total + 30 * (up - 1)] = total == 15 || total == 16 ? 0 : 9999;
             g.setup.SimSetup.InsuranceChar = 1;
             for (int& cell : g.run.InsuranceCells) cell = 0;
         }},
        {"surrender of every total the minimum of 4 lets pass (a pair of 2s is played)",
         [](zbg::ZbG& g) {
             g.run.SurrenderMinimum = 4;
             for (auto& cell : g.run.SurrenderCells)
                 cell = 0;
         }},
        {"6 to 5 naturals that lose ties, the dealer's 22 a push",
         [](zbg::ZbG& g) {
             g.setup.NaturalPayout = 12;
             g.setup.TiedNaturalLoses = -1;
             g.setup.DownUnderTotal = 22;
         }},
        {"naturals paid 10 to 1", [](zbg::ZbG& g) { g.setup.NaturalPayout = 100; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        {
            auto z = folder.startRun(zbfix::kGameR1Penetrated, 77);
            c.adjust(*z);
            ASSERT_GE(st::flatBetOf(*z), 1) << "the player bets flat";
        }
        expectTheSameTables<st::RoundVersion<false, false, true, true>, st::RoundVersion<true, false, false>>(
            folder, zbfix::kGameR1Penetrated, false, c.adjust);
        expectTheSameTables<st::RoundVersion<false, false, true>, st::RoundVersion<true, false, false>>(
            folder, zbfix::kGameR1Penetrated, false, c.adjust);
    }
}

// The lean round with the extended statistics counts its common rounds by
// outcome at each statistics index and books them at the end of each block:
// its tables are those of the general round, which books every round as it
// is settled, for bets of hundreds of units (past the bet index's last row),
// for surrendered and insured rounds, for other payoffs and push rules, and
// for results too large to be counted by outcome.
TEST(StandardVersions, RoundsCountedByOutcomeWithTheExtendedStatisticsBookTheSameTables) {
    ZB_OPTIMISED_TREE_ONLY();
    zbfix::FixtureFolder folder("standard_versions");
    struct Case {
        const char* name;
        void (*adjust)(zbg::ZbG&);
    };
    // (Every bet lies within the cap of 200 units, the bet tables' last row.)
    static constexpr auto rampInHundreds = [](zbg::ZbG& g) {
        for (auto* table : {&g.setup.BetTable1[0], &g.setup.BetTable2[0]})
            for (auto& row : *table)
                for (auto& cell : row)
                    cell = static_cast<int16_t>(std::min<int32_t>(cell * 25, g.setup.MaxBet));
    };
    const Case cases[] = {
        {"the ramp", [](zbg::ZbG&) {}},
        {"the ramp in hundreds of units", rampInHundreds},
        {"surrender of 15 and 16, insurance always",
         [](zbg::ZbG& g) {
             g.run.SurrenderMinimum = 11;
             for (int32_t up = 1; up <= 10; ++up)
                 for (int32_t total = 1; total < 30; ++total)
                     g.run.SurrenderCells[total + 30 * (up - 1)] = total == 15 || total == 16 ? 0 : 9999;
             for (int& cell : g.run.InsuranceCells)
                 cell = 0;
         }},
        {"6 to 5 naturals that lose ties, the dealer's 22 a push",
         [](zbg::ZbG& g) {
             g.setup.NaturalPayout = 12;
             g.setup.TiedNaturalLoses = -1;
             g.setup.DownUnderTotal = 22;
         }},
        {"naturals paid 10 to 1", [](zbg::ZbG& g) { g.setup.NaturalPayout = 100; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectTheSameTables<st::RoundVersion<false, true, true, true>, st::RoundVersion<true, true, false>>(
            folder, zbfix::kCountingOneSeat, true, c.adjust);
        expectTheSameTables<st::RoundVersion<false, true, true>, st::RoundVersion<true, true, false>>(
            folder, zbfix::kCountingOneSeat, true, c.adjust);
    }
}

// The lean round with the plain count passes the insurance step by in a
// game without insurance: with counts that run past the true-count table's
// rows (where the insurance count holds the round's index at the table's
// edge), with insurance offered and without, its tables are those of the
// general round.
TEST(StandardVersions, TheInsuranceStepOfTheLeanRoundChangesNothingElse) {
    zbfix::FixtureFolder folder("standard_versions");
    struct Case {
        const char* name;
        void (*adjust)(zbg::ZbG&);
    };
    static constexpr auto steepCount = [](zbg::ZbG& g, int16_t points) {
        for (int32_t v = 1; v <= 10; ++v) g.run.CountValues[0][v] = points;
    };
    const Case cases[] = {
        {"a count that runs up, no insurance", [](zbg::ZbG& g) { steepCount(g, 3); }},
        {"a count that runs down, no insurance", [](zbg::ZbG& g) { steepCount(g, -3); }},
        {"a count that runs up, insurance offered",
         [](zbg::ZbG& g) {
             steepCount(g, 3);
             g.setup.SimSetup.InsuranceChar = 1;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectTheSameTables<st::RoundVersion<false, false, true, true>, st::RoundVersion<true, false, false>>(
            folder, zbfix::kGameR1Penetrated, false, c.adjust);
    }
}

// A player who looks the true count up again before insurance, the first
// decision or the close decisions is not counted plainly: the plain version
// never looks it up again.
TEST(StandardVersions, TheRecountsAreNotPlain) {
    zbfix::FixtureFolder folder("standard_versions");
    struct Case {
        const char* name;
        int32_t* (*flag)(zbg::ZbG&);
    };
    const Case cases[] = {
        {"before insurance", [](zbg::ZbG& z) { return &z.setup.TcBeforeInsurance[0]; }},
        {"before the first decision", [](zbg::ZbG& z) { return &z.setup.TcBeforeFirstDecision[0]; }},
        {"before the close decisions", [](zbg::ZbG& z) { return &z.setup.TcBeforeCloseDecision[0]; }},
    };
    for (const auto& c : cases) {
        auto z = folder.startRun(zbfix::kCountingOneSeat, 77);
        ASSERT_TRUE(st::plainCount(*z));
        *c.flag(*z) = -1;
        EXPECT_FALSE(st::plainCount(*z)) << c.name;
    }
}

}  // namespace
