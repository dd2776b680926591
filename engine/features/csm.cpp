// The continuous shuffling machine: the cards of every round go back into a
// machine of slots and come out again in random slot-loads, so the buffer of
// cards in front of the dealer is refilled before each round. The machine
// works on card values only.
#include <algorithm>
#include <string>

#include "engine/class/zbg.h"
#include "engine/features/real_shuffle.h"
#include "engine/play/shoe_mix.h"

namespace zbg {
inline namespace ZBG_NS {

static_assert(kBuild.continuousShuffler, "only the builds with the shuffling machine carry it");

namespace {

int32_t slotCount(const ZbG& g) { return g.setup.SimSetup.CsmSettings[1]; }
int32_t slotCapacity(const ZbG& g) { return std::min<int32_t>(g.setup.SimSetup.CsmSettings[2], kCsmSlotCards); }

bool machineUsable(const ZbG& g) {
    return ::zbg::csmSetupError(slotCount(g), g.setup.SimSetup.CsmSettings[2], g.setup.ShoeSize).empty();
}

// A slot drawn at random, 0..K-1.
int32_t drawSlot(ZbG& g, int32_t k) { return std::min(static_cast<int32_t>(g.rnd() * static_cast<double>(k)), k - 1); }

// Ejects random slots into the buffer until it holds more than `least`
// cards, or until the machine is empty.
void ejectUntil(ZbG& g, int32_t least) {
    const int32_t k = slotCount(g);
    while (g.csm.CsmFill - 1 < least && g.csm.CsmCardsInSlots > 0) {
        const int32_t c = drawSlot(g, k);
        int32_t& held = g.csm.CsmSlotCounts[c];
        // The last card put in comes out first.
        for (int32_t i = held; i >= 1 && g.csm.CsmFill <= 470; --i)
            g.setup.ShoeValues[g.csm.CsmFill++] = static_cast<int16_t>(g.csm.CsmSlots[c][i]);
        g.csm.CsmCardsInSlots -= held;
        held = 0;
    }
}

void setRoundCounts(ZbG& g, int32_t first, int32_t last) {
    const int32_t seats = std::clamp(g.setup.SeatCount, 0, kMaxSeats);
    first = std::max(first, 1);
    last = std::min(last, 470);
    for (int32_t seat = 0; seat < seats; ++seat) {
        int32_t count = 70;
        for (int32_t p = first; p <= last; ++p) count += g.run.CountValues[seat][std::clamp<int32_t>(g.setup.ShoeValues[p], 0, 10)];
        g.play.RunCount[seat] = count;
        g.play.RoundStartCount[seat] = count;
    }
}

}  // namespace

std::string csmSetupError(const ZbG& g) {
    if (g.setup.SimSetup.CsmOn == 0) return {};
    return ::zbg::csmSetupError(slotCount(g), g.setup.SimSetup.CsmSettings[2], g.setup.ShoeSize);
}

void csmEjectUntil(ZbG& g, int32_t lastPosition) {
    if (!machineUsable(g)) return;
    ejectUntil(g, lastPosition);
}

void ZbG::DoCSM() {
    // A machine that cannot hold the shoe never starts (the run set-up of a
    // library that deals it refuses such a set-up).
    if (!machineUsable(*this)) return;
    const int32_t n = setup.ShoeSize;
    // 1. The round is counted: the machine is filled afresh every 400 rounds.
    ++csm.CsmRounds;
    // 2. Fill from fresh decks.
    if ((run.NextCard == 10000 || csm.CsmRounds > 400) && csm.CsmLoad != 0) {
        layOutFreshShoe(*this);
        mixShoeAtRandom(*this);
        for (int32_t seat = 0; seat < kMaxSeats; ++seat) play.RunCount[seat] = 70;
        csm.CsmRounds = 0;
        std::fill(std::begin(csm.CsmSlotCounts), std::end(csm.CsmSlotCounts), 0);
        csm.CsmCardsInSlots = 0;
        run.NextCard = n + 1;
        csm.CsmFill = 1;
        DoCSM2();
    }
    // 3. A new shoe counts the cards already in front of the dealer.
    if (run.NextCard != 10000 && play.ShoeRound == -1) setRoundCounts(*this, 1, run.NextCard - 1);
    // 4. Enough cards in front of the dealer for the round's first cards.
    ejectUntil(*this, run.NextCard + 2 * setup.SeatCount + 3);
}

void ZbG::DoCSM2() {
    // 1. Once for each new shoe (the round loop asks by CsmLoad).
    if (csm.CsmLoad == 0) return;
    csm.CsmLoad = 0;
    if (!machineUsable(*this)) return;
    const int32_t n = setup.ShoeSize;
    const int32_t k = slotCount(*this);
    const int32_t capacity = slotCapacity(*this);
    // 2. The count restarts from the last round's cards.
    const bool freshFill = run.NextCard == n + 1;
    if (freshFill)
        play.CountedFrom = run.NextCard;
    else
        setRoundCounts(*this, play.CountedFrom, run.NextCard - 1);
    // 3. The cards before the last round go back into the machine.
    for (int32_t p = 1; p <= play.CountedFrom - 1; ++p) {
        if (csm.CsmCardsInSlots >= k * capacity) break;
        int32_t c = drawSlot(*this, k);
        while (csm.CsmSlotCounts[c] >= capacity) c = drawSlot(*this, k);
        csm.CsmSlots[c][++csm.CsmSlotCounts[c]] = setup.ShoeValues[p];
        ++csm.CsmCardsInSlots;
    }
    // 4. The buffer moves down to position 1.
    const int32_t shift = play.CountedFrom - 1;
    for (int32_t p = play.CountedFrom; p < csm.CsmFill; ++p) setup.ShoeValues[p - shift] = setup.ShoeValues[p];
    // 5. The end of the cards in front of the dealer moves with them; with
    //    cards still in play, the machine ejects enough for the next round.
    if (freshFill) {
        csm.CsmFill = 1;
    } else {
        csm.CsmFill -= shift;
        ejectUntil(*this, 7 * setup.SeatCount + run.NextCard + 13);
    }
    // 6. The next card and the cut card for the moved cards.
    run.NextCard -= shift;
    play.CutCard = setup.CutBase;
}

}  // namespace ZBG_NS
}  // namespace zbg
