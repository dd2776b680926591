// The one-player batch build plays a shoe's second pass only where it can
// differ from the first: the same game and seed played by the lean round
// (which draws nothing at random, and leaves out the second pass wherever no
// split ace drew an ace) and by the general round (which always plays it)
// give the same batch tables cell by cell, the lean round having dealt fewer
// rounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/class/zbg.h"
#include "engine/quillam/batch_tables.h"
#include "engine/quillam/tests/batch_support.h"
#include "engine/standard/round/count.h"
#include "engine/standard/round/frame.h"
#include "engine/standard/round/variant.h"
#include "engine/tests/fixtures/fixtures.h"

namespace one_player_second_pass_cases {

namespace q = zbg::quillam;
namespace st = zbg::standard;
using batch_support::GameOptions;
using batch_support::writeBatchGame;

struct Played {
    std::unique_ptr<zbg::ZbG> engine;
    int64_t dealt = 0;  // the tracked player's rounds, both passes of a replayed shoe
};

// One block of a batch call in the version asked for.
template <class V>
Played playAs(const zbfix::FixtureFolder& folder, const std::string& name, uint64_t seed) {
    Played p;
    p.engine = folder.startRun(name, seed);
    zbg::ZbG& z = *p.engine;
    z.props.QLMTop = 1;
    z.props.Mass = z.props.CBI = 0;
    z.setYieldFunction([](void* e) { static_cast<zbg::ZbG*>(e)->props.Abort = -1; }, &z);
    EXPECT_TRUE(st::leanRound(z)) << name << " is a game for the lean round";
    EXPECT_TRUE(st::plainCount(z)) << name << " is counted plainly";
    st::playChunk<V>(z);
    EXPECT_EQ(z.props.Rounds, 62'500);
    for (int32_t c = 0; c <= 80; ++c) p.dealt += z.zxsttccntRounds(c);
    return p;
}

TEST(OnePlayerSecondPass, LeftOutOnlyWhereItWouldPlayAsTheFirst) {
    zbfix::FixtureFolder folder("one_player_second_pass");
    struct Case {
        const char* name;
        GameOptions game;
    };
    // Shoes of many rounds: many split aces, some of them onto an ace. A
    // single deck records each round in two cells. Rules that resplit aces
    // already never need the second pass.
    const Case cases[] = {{"Six Decks", GameOptions{6, 1000, false, true}},
                          {"One Deck", GameOptions{1, 1000, false, true}},
                          {"Aces Resplit", GameOptions{6, 1000, true, true}}};
    for (const Case& c : cases) {
        writeBatchGame(folder, c.name, c.game);
        const Played lean = playAs<st::RoundVersion<false, false, true, true, true>>(folder, c.name, 61);
        const Played general = playAs<st::RoundVersion<true, false, false>>(folder, c.name, 61);
        const zbg::ZbG& a = *lean.engine;
        const zbg::ZbG& b = *general.engine;
        int64_t differing = 0, adjusted = 0, recorded = 0;
        for (int32_t i = 0; i < q::kCells; ++i) {
            differing += a.batch.tables.QLMwl()[i] != b.batch.tables.QLMwl()[i] ||
                         a.batch.tables.QLMwlsq()[i] != b.batch.tables.QLMwlsq()[i] ||
                         a.batch.tables.QLMocc()[i] != b.batch.tables.QLMocc()[i] ||
                         a.batch.tables.QLMwlRSAdj()[i] != b.batch.tables.QLMwlRSAdj()[i] ||
                         a.batch.tables.QLMwlsqRSAdj()[i] != b.batch.tables.QLMwlsqRSAdj()[i] ||
                         a.batch.tables.QLMoccRSAdj()[i] != b.batch.tables.QLMoccRSAdj()[i];
            adjusted += b.batch.tables.QLMwlRSAdj()[i] != 0;
            recorded += a.batch.tables.QLMocc()[i];
        }
        EXPECT_EQ(differing, 0) << c.name;
        EXPECT_GT(recorded, 0) << c.name;
        EXPECT_LT(lean.dealt, general.dealt) << c.name << ": some second passes were left out";
        if (!c.game.resplitAces) {
            EXPECT_GT(adjusted, 0) << c.name << ": some second passes were played";
        }
    }
}

}  // namespace one_player_second_pass_cases
