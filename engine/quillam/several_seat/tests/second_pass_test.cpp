// The several-seat batch build plays a shoe's second pass only where it can
// differ from the first: the same game and seed played by the round that
// draws nothing at random (which leaves out the second pass wherever no split
// ace drew an ace) and by the general round (which always plays it) give the
// same batch tables cell by cell, the first having dealt fewer rounds.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/class/zbg.h"
#include "engine/multi/multi_round.h"
#include "engine/quillam/batch_tables.h"
#include "engine/quillam/several_seat/tests/seat_support.h"
#include "engine/quillam/several_seat_batch.h"
#include "engine/tests/fixtures/fixtures.h"

namespace second_pass_cases {

namespace q = zbg::quillam;
using seat_support::SeatGame;
using seat_support::writeSeatGame;
using zbg::multi::MultiPath;

struct Played {
    std::unique_ptr<zbg::ZbG> engine;
    int64_t dealt = 0;  // seat 0's rounds, both passes of a replayed shoe
};

// One block of a batch call in the version asked for.
Played playAs(const zbfix::FixtureFolder& folder, MultiPath path, uint64_t seed) {
    Played p;
    p.engine = folder.startRun("Seats", seed);
    zbg::ZbG& z = *p.engine;
    z.props.QLMTop = 1;
    z.setYieldFunction([](void* e) { static_cast<zbg::ZbG*>(e)->props.Abort = -1; }, &z);
    z.DoSimMInit();
    q::beginSeatsCall(z);
    zbg::multi::MultiRound loop(z);
    EXPECT_EQ(loop.path(), MultiPath::Plain);
    loop.forcePath(path);
    loop.playChunk();
    EXPECT_EQ(z.props.Rounds, 62'500);
    for (int32_t c = 0; c <= 80; ++c) p.dealt += z.zxsttccntRounds(c);
    return p;
}

TEST(SecondPass, LeftOutOnlyWhereItWouldPlayAsTheFirst) {
    zbfix::FixtureFolder folder("second_pass");
    struct Case {
        const char* what;
        SeatGame game;
    };
    // Seven seats and shoes of many rounds: many shoes split aces, some of
    // them onto an ace. Rules that resplit aces already: a second pass is
    // needed only where a round ran out of cards and dealt on from the
    // reshuffled discards.
    SeatGame resplit{7, 1000};
    resplit.resplitAces = true;
    const Case cases[] = {{"seven seats", SeatGame{7, 1000}}, {"aces resplit by the rules", resplit}};
    for (const Case& c : cases) {
        writeSeatGame(folder, "Seats", c.game);
        const Played plain = playAs(folder, MultiPath::Plain, 61);
        const Played general = playAs(folder, MultiPath::General, 61);
        int64_t differing = 0, adjusted = 0;
        for (int32_t i = 0; i < q::kCells; ++i) {
            const zbg::ZbG& a = *plain.engine;
            const zbg::ZbG& b = *general.engine;
            differing += a.batch.tables.QLMwl()[i] != b.batch.tables.QLMwl()[i] ||
                         a.batch.tables.QLMwlsq()[i] != b.batch.tables.QLMwlsq()[i] ||
                         a.batch.tables.QLMocc()[i] != b.batch.tables.QLMocc()[i] ||
                         a.batch.tables.QLMwlRSAdj()[i] != b.batch.tables.QLMwlRSAdj()[i] ||
                         a.batch.tables.QLMwlsqRSAdj()[i] != b.batch.tables.QLMwlsqRSAdj()[i] ||
                         a.batch.tables.QLMoccRSAdj()[i] != b.batch.tables.QLMoccRSAdj()[i];
            adjusted += b.batch.tables.QLMwlRSAdj()[i] != 0;
        }
        EXPECT_EQ(differing, 0) << c.what;
        EXPECT_LT(plain.dealt, general.dealt) << c.what << ": some second passes were left out";
        if (!c.game.resplitAces) {
            EXPECT_GT(adjusted, 0) << c.what << ": some second passes were played";
        }
    }
}

}  // namespace second_pass_cases
