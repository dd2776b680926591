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
    // 2. The chunk is counted and its shuffles counted afresh; the scripted
    //    shuffle's counter starts past its limit, so that the chunk's first
    //    shuffle brings fresh decks.
    realShuffle.ShuffleCounter = int64_t{setup.SimSetup.ShufflesPerDecks} + 1;
    ++play.ChunkCount;
    props.xnumshuffle = 0;
    // 3. How many cards of the front of the shoe are copied behind its end
    //    (a round dealt past the cut card reads them), and the chance that a
    //    pair of tens is an exact pair (a reciprocal: no round divides).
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
            // 2. Fixed rounds counted with the players: the rounds of a shoe
            //    less the seats at the table.
            if (setup.PenetrationMode == 1 && seats.PlayersPlusRoundsOn != 0)
                setup.MaxShoeRounds = std::max<int32_t>(seats.PlayersPlusRounds - setup.SeatCount, 1);
            // 3. The cards copied behind the shoe's end, for the cut card of
            //    this block.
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
            // 5. The random card positions are refilled for the block.
            InitRNG();
            // 6. The block's rounds; with debug cards one call plays one
            //    round.
            if (sim.DebugOn != 0) {
                loop.playRounds(1);
                props.Abort = -1;
                props.Rounds = 1;
                return;
            }
            loop.playRounds(kBlockRounds);
            // 7. The host gets the processor back between blocks, and an abort
            //    it asked for ends the chunk with the rounds played so far.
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
