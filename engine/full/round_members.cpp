// The round loop's members: a chunk of rounds, its initialisation and the
// card routines of the class.
#include <algorithm>
#include <cstring>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/full/round_loop.h"

namespace zbg {
inline namespace ZBG_NS {

static_assert(kBuild.generalRound, "the general round loop belongs to the builds that play every feature");

void ZbG::DoSim() {}

void ZbG::DoSimMInit() {
    // 1. Every table of the chunk, the bonus and session tables included.
    stats.clearStatistics();
    // 2.
    realShuffle.ShuffleCounter = int64_t{setup.SimSetup.ShufflesPerDecks} + 1;
    ++play.ChunkCount;
    props.xnumshuffle = 0;
    // 3.
    play.SpareCards = 5 * setup.SeatCount + setup.CutBase - setup.ShoeSize + 10;
    play.ExactPairP = setup.ExactPairFactor != 0 ? 1.0 / setup.ExactPairFactor : 0.0;
}

void ZbG::DoSimM() {
    using namespace full;
    DoSimMInit();
    RoundLoop loop(*this);
    const auto& sim = setup.SimSetup;
    const auto& seats = setup.SeatSetup;
    for (int32_t pass = 1; pass <= kPasses; ++pass) {
        for (int32_t block = 1; block <= kBlocksPerPass; ++block) {
            // 1. A variable cut card is placed afresh.
            if (setup.PenetrationMode == 2) {
                const double v = sim.PenetrationVariation;
                setup.CutBase = setup.ShoeSize - sim.ShufflePointCards + 1 + roundToLong(2.0 * v * rnd() - v);
                setup.CutBase = std::max(std::min(setup.CutBase, setup.ShoeSize - 1), 5);
            }
            // 2.
            if (setup.PenetrationMode == 1 && seats.PlayersPlusRoundsOn != 0)
                setup.MaxShoeRounds = std::max<int32_t>(seats.PlayersPlusRounds - setup.SeatCount, 1);
            // 3.
            play.SpareCards = 5 * setup.SeatCount + setup.CutBase - setup.ShoeSize + 10;
            // 4. Cards each seat has not seen at decision time; every seat
            //    that counts the cards it has seen gets its own.
            for (int32_t s = 0; s < kMaxSeats; ++s) {
                play.UnseenCards[s] = 0;
                if (s >= setup.SeatCount || setup.SeenBasisCards[s] == 0) continue;
                int32_t n = setup.CardsFaceDown != 0 ? 2 * s - 1 : 1;
                if (run.NoHoleCard != 0) n -= 1;
                play.UnseenCards[s] = std::max(n, 0);
            }
            // 5.
            InitRNG();
            // 6.
            // With debug cards one call plays one round.
            if (sim.DebugOn != 0) {
                loop.playRounds(1);
                props.Abort = -1;
                props.Rounds = 1;
                return;
            }
            loop.playRounds(kBlockRounds);
            // 7.
            yieldToHost();
            if (props.Abort != 0) {
                props.Rounds = (pass - 1) * 500000 + block * kBlockRounds;
                return;
            }
        }
    }
    DoCalcSDs();
    props.Rounds = 1000000;
}

}  // namespace ZBG_NS
}  // namespace zbg
