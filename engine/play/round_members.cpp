// The round loop's members: a chunk of rounds, its initialisation and the
// card routines of the class.
#include <algorithm>
#include <cstring>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/play/round_loop.h"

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
    using namespace round;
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

int32_t ZbG::GetNextCard() {
    const auto& checks = setup.SimSetup.NcCardChecks;
    int32_t d = props.NCPtr;
    for (int32_t step = 0; step < 13; ++step) {
        d = d >= 13 || d < 0 ? 1 : d + 1;
        if (checks[static_cast<std::size_t>(d)] != 0) {
            props.NCPtr = d;
            return std::min(d, 10);
        }
    }
    return 0;
}

int32_t ZbG::DoNC(int32_t& upcard, int32_t& pt, int32_t& tc) {
    const int32_t plain = pt + upcard * 30 - 30;
    if (tc == 1 && setup.SimSetup.NcFirstSeat != 0) return plain;
    int32_t next = setup.ShoeValues[std::clamp<int32_t>(run.NextCard, 1, 470)];
    if (rnd() * 100.0f >= 100.0f - static_cast<float>(setup.SimSetup.NcErrorRate)) {
        // A misread card: any other value than the up card.
        const int32_t others = upcard >= 1 && upcard <= 10 ? 9 : 10;
        int32_t k = static_cast<int32_t>(rnd() * static_cast<float>(others)) + 1;
        if (k > others) k = others;
        if (others == 9 && k >= upcard) ++k;
        next = k;
    }
    if (rnd() * 100.0f < static_cast<float>(setup.SimSetup.NcSeenPercent)) return plain + 300 * next;
    return plain;
}

}  // namespace ZBG_NS
}  // namespace zbg
