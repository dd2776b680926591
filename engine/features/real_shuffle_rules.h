// The engine's rules for the hand-shuffle machine (common/shuffle): how the
// real shuffle reads its script and draws its sizes and riffle drops, where
// it plays a script otherwise than the shuffle designer, and its piles as
// the machine's store.
//
// Plain C++, no allocation; every function is inline, so that the machine's
// steps fold into the engine's shuffle.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/shuffle/shuffle_executor.h"
#include "engine/class/build_traits.h"
#include "engine/class/rounding.h"
#include "engine/features/feature_state.h"
#include "engine/setup/table_setup_script.h"

namespace zbg {
inline namespace ZBG_NS {

static_assert(kLowestPile == zb::shuffle::kLowestPile && kHighestPile == zb::shuffle::kHighestPile &&
                  kPileSlots == zb::shuffle::kMostPositions,
              "the engine's piles are the machine's");

// A grab, plug or strip size around `ii` with `jj` either side: "as defined"
// the sum of two random numbers spreads it (its ends half as often),
// "sloppy" one spreads it from ii - jj to ii + 3 jj (a second draw gives
// ii..ii + 2 when jj is 0), both at least 1; "exact" ii itself (1 for 0); 0
// for any other precision. In single precision, as the engine always drew.
template <class Random>
inline int32_t drawEngineSize(float ii, float jj, int16_t precision, Random&& rnd) {
    switch (precision) {
        case 0: {
            const float b = static_cast<float>(roundHalfEven(jj * (rnd() + rnd())));
            return std::max(roundToLong(ii + b - jj), 1);
        }
        case 1: {
            float b = static_cast<float>(roundHalfEven(jj * 4.0f * rnd()));
            if (jj == 0) b = static_cast<float>(roundHalfEven(2.0f * rnd()));
            return std::max(roundToLong(ii + b - jj), 1);
        }
        case 2: return ii == 0 ? 1 : roundToLong(ii);
        default: return 0;
    }
}

// The engine's piles as the machine's store. A riffle's copy of its lower
// side and a strip's new order are kept in working arrays of their own, so
// every pile, the hand and pile 0 included, takes part in any step.
struct EnginePiles {
    RealShuffleState& s;

    static constexpr int kRiffleCopyPile = zb::shuffle::kNoPile;
    static constexpr int kStripWorkPile = zb::shuffle::kNoPile;

    int32_t& card(int pile, int position) { return s.ShufflePiles[pile + 1][position]; }
    int32_t& count(int pile) { return s.PileSizes[pile + 1]; }
    int32_t& riffleCopy(int position) { return s.RiffleToCards[position]; }
    int32_t& stripWork(int position) { return s.StripCards[position]; }
};

// How the engine plays a script, where it differs from the designer's
// machine (both read the one script record alike): two random numbers per
// "as defined" size draw; riffle chances in single precision that drift only
// while the first side drops; a restack's riffles by the work step's
// chances; the first step of no known code ends the script; a grab may land
// on a pile that holds cards (they are replaced) or on its own pile; a plug
// from an empty pile puts nothing in; no size draw fails for being below 1;
// nothing is written into the script.
struct EngineRules : zb::shuffle::ScriptFields {
    using Real = float;

    static bool namesTarget(char c) { return c != ' '; }
    static constexpr bool kUnknownStepEndsScript = true;
    static constexpr bool kGrabNeedsEmptyTarget = false;
    static constexpr bool kEmptySourceFails = false;
    static constexpr bool kDrawBelowOneFails = false;
    static constexpr bool kRestackDropsFromItsStep = false;
    static constexpr bool kDriftReachesEndChances = false;
    static constexpr bool kStripDrawsEveryBottomPacket = false;

    static void recordWork(Script&, int, int) {}
    static void recordWorkSize(Script&, int, int, int) {}
    static constexpr bool kWorkNamesTarget = false;

    template <class Random>
    static int drawSize(int nominal, int spread, int16_t precision, Random& random) {
        return drawEngineSize(static_cast<float>(nominal), static_cast<float>(spread), precision, random);
    }
    // "As defined" scales one draw by the side's weight and by 100, "sloppy"
    // by 200; any other precision drops one card.
    template <class Random>
    static zb::shuffle::DropRoll<float> drawDrop(int16_t precision, float weight, Random& random) {
        switch (precision) {
            case 0: return {-1, static_cast<float>(random() * weight) * 100.0f};
            case 1: return {-1, random() * weight * 2.0f * 100.0f};
            default: return {1, 0.0f};
        }
    }
};

}  // namespace ZBG_NS
}  // namespace zbg
