// The end's note of a run in which no seat played a round: a table whose
// seats all sat out says so; a seat that played a hand, or a run of no
// rounds, adds nothing to "Simulation Complete.".
#include "app/results/logic/nobody_played.h"

#include <gtest/gtest.h>

#include "common/results/results_steps.h"

namespace nobody_played_cases {
namespace {

namespace bstep = zb::step;

TEST(NobodyPlayed, SaidOnlyWhenEverySeatSatOutEveryRound) {
    struct Case {
        const char* what;
        double rounds;
        int seatThatPlayed;  // -1 none
        int players;
        const char* note;
    };
    const Case cases[] = {
        {"three seats, none played", 1'000'000, -1, 3,
         "No seat played a round: every seat sat out all 1,000,000 rounds."},
        {"the third seat won a hand", 1'000'000, 2, 3, ""},
        {"a seat beyond the players is not the table's", 1'000'000, 4, 3,
         "No seat played a round: every seat sat out all 1,000,000 rounds."},
        {"no round was played", 0, -1, 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zb::ResultsBlock block;
        block.single(bstep::RoundsPlayed) = c.rounds;
        for (int s = 0; s < 7; ++s)
            block.singles(bstep::HandsSkippedByPlayer)[static_cast<std::size_t>(s)] = c.rounds;
        if (c.seatThatPlayed >= 0)
            block.singles(bstep::HandsPushedByPlayer)[static_cast<std::size_t>(c.seatThatPlayed)] = 1;
        EXPECT_EQ(zb::results::nobodyPlayedNote(block, c.players), c.note);
    }
}

}  // namespace
}  // namespace nobody_played_cases
