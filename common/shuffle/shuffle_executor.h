// The hand-shuffle machine: plays a shuffle script (shuffle_script_record.h)
// on numbered cards laid out over numbered piles.
//
// Header-only and plain C++: templated on the pile store (anything shaped
// like PileTable) and on the random source (a callable giving a uniform
// number in [0, 1)), so that tests can hand it fixed numbers.
//
// Promises:
// - Pile -1 is the hand (a held grab, a strip's new order), pile 0 the
//   scratch pile, piles 1..149 the script's; positions run 1..416, 1 the top.
// - Cards are only ever moved, never made or lost: a step that cannot be
//   carried out inside the piles (a pile number outside -1..149, more than
//   416 cards, a grab or plug from an empty pile, a plug deeper than its
//   target, a grab onto a pile that still holds cards, a pile moved onto
//   itself, a size draw below 1, a restack of 0 grabs) ends the run at once
//   as failed, with the piles as they then are.
// - A run is complete when the final pile holds exactly 52 x decks cards
//   and each card number 1..52 x decks once.
// - Running a riffle and restack or a stepladder writes its work step into
//   element 198 of the script (code "X" and the last action's values).
// - Nothing allocates; nothing reads or writes files.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "common/records/shuffle_script_record.h"

namespace zb::shuffle {

inline constexpr int kHand = -1;
inline constexpr int kScratchPile = 0;
inline constexpr int kLowestPile = -1;
inline constexpr int kHighestPile = 149;
inline constexpr int kMostPositions = 416;
inline constexpr int kCardsPerDeck = 52;
inline constexpr int kMostDecks = 8;

// How exactly the script is followed (the set-up's precision).
enum class Precision : std::int16_t { AsDefined = 0, Sloppy = 1, Exact = 2 };

struct ShuffleOptions {
    std::int16_t precision = 0;  // 0 as Defined, 1 Sloppy, 2 Exact; others fail every draw
    bool matchUnevenGrabs = false;
    std::array<std::int16_t, 4> seatRiffleEnd{};  // percent chances of a 1..4-card drop at a riffle's end
};

// The nearest integer, halves to the even neighbour.
inline int nearest(double x) {
    return static_cast<int>(std::nearbyint(x));
}

// The default pile store: a fixed table of card numbers and the counts.
struct PileTable {
    std::array<std::array<std::int16_t, kMostPositions + 1>, kHighestPile + 2> cards{};
    std::array<std::int16_t, kHighestPile + 2> counts{};

    std::int16_t& card(int pile, int position) {
        return cards[static_cast<std::size_t>(pile + 1)][static_cast<std::size_t>(position)];
    }
    std::int16_t card(int pile, int position) const {
        return cards[static_cast<std::size_t>(pile + 1)][static_cast<std::size_t>(position)];
    }
    std::int16_t& count(int pile) { return counts[static_cast<std::size_t>(pile + 1)]; }
    std::int16_t count(int pile) const { return counts[static_cast<std::size_t>(pile + 1)]; }
    void clearCounts() { counts.fill(0); }
};

inline bool validPile(int pile) {
    return pile >= kLowestPile && pile <= kHighestPile;
}

// A grab, plug or strip size drawn around `nominal` with `spread`: "as
// Defined" nominal +/- spread (the ends half as often), "Sloppy" from
// nominal - spread to nominal + 3 spread (nominal to nominal + 2 without a
// spread), both at least 1; "Exact" the nominal (1 for 0). Any other
// precision gives 0, which the steps refuse.
template <class Random>
int randomGrabSize(double nominal, double spread, std::int16_t precision, Random& random) {
    double x = 0;
    switch (precision) {
        case static_cast<std::int16_t>(Precision::AsDefined):
            x = nominal - spread + nearest(2.0 * spread * random());
            break;
        case static_cast<std::int16_t>(Precision::Sloppy):
            x = spread == 0 ? nominal + nearest(2.0 * random())
                            : nominal - spread + nearest(4.0 * spread * random());
            break;
        case static_cast<std::int16_t>(Precision::Exact):
            return nominal == 0 ? 1 : nearest(nominal);
        default:
            return 0;
    }
    return x < 1 ? 1 : nearest(x);
}

// The random source of the windows: uniform numbers in [0, 1).
class UniformRandom {
public:
    explicit UniformRandom(std::uint32_t seed = std::random_device{}()) : engine_(seed) {}
    // One 32-bit draw scaled into [0, 1): as fine as the machine needs, and
    // half the work of a 53-bit double.
    double operator()() { return static_cast<double>(engine_()) * (1.0 / 4294967296.0); }

private:
    std::mt19937 engine_;
};

// Whether pile `finalPile` holds exactly the cards 1..52 x decks, each once.
template <class Store>
bool holdsWholeShoe(const Store& piles, int finalPile, int decks) {
    const int total = kCardsPerDeck * decks;
    if (!validPile(finalPile) || decks < 1 || total > kMostPositions) return false;
    if (piles.count(finalPile) != total) return false;
    std::array<bool, kMostPositions + 1> seen{};
    for (int position = 1; position <= total; ++position) {
        const int card = piles.card(finalPile, position);
        if (card < 1 || card > total || seen[static_cast<std::size_t>(card)]) return false;
        seen[static_cast<std::size_t>(card)] = true;
    }
    return true;
}

template <class Store, class Random>
class ShuffleExecutor {
public:
    using Script = ShuffleScriptRecord;

    ShuffleExecutor(Store& piles, Random& random, const ShuffleOptions& options)
        : piles_(piles), random_(random), options_(options) {}

    // The pile that should hold the whole shoe after a run. Kept from run to
    // run when no step names one.
    int finalPile() const { return finalPile_; }
    // Takes the final pile a run before this machine left (the windows keep
    // it with their piles).
    void restoreFinalPile(int pile) { finalPile_ = pile; }

    // Lays the shoe of the START step out: pile 2 the undealt stub (cards 1
    // to N - c), pile 1 the c discards (cards N - c + 1 to N), c the START
    // step's percentage of N = 52 x decks. False (and nothing laid out) when
    // the decks are outside 1..8.
    bool layOutShoe(const Script& script) {
        const int decks = script.Size[1];
        if (decks < 1 || decks > kMostDecks) return false;
        const int total = kCardsPerDeck * decks;
        int discards = nearest(script.Size2[1] * static_cast<double>(total) / 100.0);
        if (discards < 0) discards = 0;
        if (discards > total) discards = total;
        piles_.clearCounts();
        // 3. Pile 2 gets the stub, pile 1 the discards after it.
        for (int i = 1; i <= total - discards; ++i)
            piles_.card(2, i) = static_cast<std::int16_t>(i);
        for (int i = 1; i <= discards; ++i)
            piles_.card(1, i) = static_cast<std::int16_t>(total - discards + i);
        piles_.count(2) = static_cast<std::int16_t>(total - discards);
        piles_.count(1) = static_cast<std::int16_t>(discards);
        return true;
    }

    // Runs steps 2 to 197 over the piles as they stand. Returns false when a
    // step failed (the run stops there).
    bool runSteps(Script& script) {
        for (int step = Script::kFirstStep; step <= Script::kLastStep; ++step) {
            // 1. A step that names a target makes it the final pile.
            noteTarget(script, step);
            // 2. The step's action.
            if (!runStep(script, step)) return false;
        }
        return true;
    }

    // The whole check: the shoe laid out, the steps run, the result complete.
    bool runComplete(Script& script) {
        if (!layOutShoe(script)) return false;
        return runSteps(script) && holdsWholeShoe(piles_, finalPile_, script.Size[1]);
    }

private:
    void noteTarget(const Script& script, int step) {
        if (script.hasStep(step) && script.ToPile[static_cast<std::size_t>(step)] != 0)
            finalPile_ = script.ToPile[static_cast<std::size_t>(step)];
    }

    // The source of a riffle, top, bottom or plug at `step`: the hand when
    // the step before held its grab.
    static int sourceOf(const Script& script, int step) {
        const int before = step == Script::kWorkStep ? Script::kLastStep : step - 1;
        return script.HoldGrab[static_cast<std::size_t>(before)] != 0
                   ? kHand
                   : script.FromPile[static_cast<std::size_t>(step)];
    }

    bool runStep(Script& script, int step) {
        const auto s = static_cast<std::size_t>(step);
        switch (script.StepCode[s]) {
            case step_code::kGrab:
                return grab(script, step);
            case step_code::kRiffle:
                return riffle(sourceOf(script, step), script.ToPile[s], script, step);
            case step_code::kTop:
                return insert(sourceOf(script, step), script.ToPile[s], 0);
            case step_code::kBottom:
                return insert(sourceOf(script, step), script.ToPile[s], -1);
            case step_code::kPlug:
                return plug(script, step);
            case step_code::kStrip:
                return strip(script, step);
            case step_code::kRiffleRestack:
                return restack(script, step, false);
            case step_code::kStepladder:
                return restack(script, step, true);
            default:
                return true;  // MOVE, START and no step change nothing
        }
    }

    int draw(double nominal, double spread) {
        return randomGrabSize(nominal, spread, options_.precision, random_);
    }

    // GRAB: the top g cards of the source become the target (the hand when
    // held). g is the drawn size; a draw beyond the source leaves four cards.
    bool grab(const Script& script, int step) {
        const auto s = static_cast<std::size_t>(step);
        const int from = script.FromPile[s];
        const int to = script.HoldGrab[s] != 0 ? kHand : script.ToPile[s];
        // The target is made anew: cards it still held would be lost.
        if (!validPile(from) || !validPile(to) || from == to || piles_.count(to) > 0) return false;
        const int have = piles_.count(from);
        if (have <= 0) return false;
        const double nominal = script.SizeUnit[s] != 0
                                   ? script.Size[s]
                                   : nearest(have * static_cast<double>(script.Size[s]) / 100.0);
        int taken = draw(nominal, script.Spread[s]);
        if (taken < 1) return false;
        if (taken > have) taken = have - 4;
        if (taken < 0) taken = 1;
        for (int i = 1; i <= taken; ++i)
            piles_.card(to, i) = piles_.card(from, i);
        for (int i = taken + 1; i <= have; ++i)
            piles_.card(from, i - taken) = piles_.card(from, i);
        piles_.count(to) = static_cast<std::int16_t>(taken);
        piles_.count(from) = static_cast<std::int16_t>(have - taken);
        return true;
    }

    // TOP (depth 0), BOTTOM (depth -1: after the target's last card) and
    // PLUG: the source's cards go in after `depth` cards of the target.
    bool insert(int from, int to, int depth) {
        if (!validPile(from) || !validPile(to) || from == to) return false;
        const int moved = piles_.count(from) < 0 ? 0 : piles_.count(from);
        const int have = piles_.count(to) < 0 ? 0 : piles_.count(to);
        if (depth < 0) depth = have;
        if (depth > have || have + moved > kMostPositions) return false;
        for (int i = have; i > depth; --i)
            piles_.card(to, i + moved) = piles_.card(to, i);
        for (int i = 1; i <= moved; ++i)
            piles_.card(to, depth + i) = piles_.card(from, i);
        piles_.count(to) = static_cast<std::int16_t>(have + moved);
        piles_.count(from) = 0;
        return true;
    }

    bool plug(const Script& script, int step) {
        const auto s = static_cast<std::size_t>(step);
        const int from = sourceOf(script, step);
        const int to = script.ToPile[s];
        if (!validPile(from) || !validPile(to)) return false;
        if (piles_.count(from) <= 0) return false;
        const int have = piles_.count(to);
        const double nominal = script.SizeUnit[s] != 0
                                   ? script.Size[s]
                                   : nearest(have * static_cast<double>(script.Size[s]) / 100.0);
        int depth = draw(nominal, script.Spread[s]);
        if (depth < 1) return false;
        if (depth > have) depth = have - 4;
        if (depth < 0) depth = 1;
        return insert(from, to, depth);
    }

    // STRIP: packets from the top (and, with a unit, alternately from the
    // bottom) laid one on the other in the hand, then back into the pile.
    bool strip(const Script& script, int step) {
        const auto s = static_cast<std::size_t>(step);
        const int pile = script.FromPile[s];
        // The new order is built in the hand: a held grab there would be lost.
        if (!validPile(pile) || pile == kHand || piles_.count(kHand) > 0) return false;
        const int total = piles_.count(pile);
        if (total < 0) return false;
        const bool bothEnds = script.SizeUnit[s] != 0;
        int top = 1, bottom = total, free = total;
        while (top <= bottom) {
            int packet = draw(script.Size[s], script.Spread[s]);
            if (packet < 1) return false;
            if (packet > bottom - top + 1) packet = bottom - top + 1;
            for (int i = packet - 1; i >= 0; --i)
                piles_.card(kHand, free--) = piles_.card(pile, top + i);
            top += packet;
            if (!bothEnds) continue;
            int under = draw(script.Size2[s], script.Spread[s]);
            if (under < 1) return false;
            if (under > bottom - top + 1) under = bottom - top + 1;
            for (int i = 0; i < under; ++i)
                piles_.card(kHand, free--) = piles_.card(pile, bottom - i);
            bottom -= under;
        }
        for (int i = 1; i <= total; ++i)
            piles_.card(pile, i) = piles_.card(kHand, i);
        return true;
    }

    // One riffle packet size: 1 to 4 cards by the chances `chance`.
    int dropSize(double weight, const double chance[3]) {
        double x = 0;
        switch (options_.precision) {
            case static_cast<std::int16_t>(Precision::AsDefined):
                x = 100.0 * weight * random_();
                break;
            case static_cast<std::int16_t>(Precision::Sloppy):
                x = 200.0 * weight * random_();
                break;
            case static_cast<std::int16_t>(Precision::Exact):
                return 1;
            default:
                return 0;
        }
        if (x < chance[0]) return 1;
        if (x < chance[0] + chance[1]) return 2;
        if (x < chance[0] + chance[1] + chance[2]) return 3;
        return 4;
    }

    // RIFFLE: A (`from`) riffled into B (`to`); the drop chances come from
    // script step `step`.
    bool riffle(int from, int to, const Script& script, int step) {
        // The scratch pile takes a copy of B: cards put there would be lost.
        if (!validPile(from) || !validPile(to) || from == to || from == kScratchPile || to == kScratchPile ||
            piles_.count(kScratchPile) > 0)
            return false;
        const int a = piles_.count(from) < 0 ? 0 : piles_.count(from);
        const int b = piles_.count(to) < 0 ? 0 : piles_.count(to);
        if (a + b > kMostPositions) return false;
        // 1. The step's chances, or 80, 17 and 3 when it has none.
        const auto& drops = script.RiffleDrop[static_cast<std::size_t>(step)];
        double chance[3] = {static_cast<double>(drops[1]), static_cast<double>(drops[2]),
                            static_cast<double>(drops[3])};
        if (drops[1] == 0 && drops[2] == 0 && drops[3] == 0 && drops[4] == 0) {
            chance[0] = 80;
            chance[1] = 17;
            chance[2] = 3;
        }
        // 2. B's cards are copied to the scratch pile.
        for (int i = 1; i <= b; ++i)
            piles_.card(kScratchPile, i) = piles_.card(to, i);
        // 3. The larger side drops larger packets when the grabs are matched.
        double weightA = 1, weightB = 1;
        if (options_.matchUnevenGrabs) {
            if (b < a && b > 0) weightA = std::sqrt(static_cast<double>(a) / b);
            if (b > a && a > 0) weightB = std::sqrt(static_cast<double>(b) / a);
        }
        // 4. The larger side drops first; a toss between equal sides.
        bool bFirst = b > a || (a == b && random_() > 0.5);
        // 5. Towards the end the chances drift to the seat's end chances.
        const auto& ends = options_.seatRiffleEnd;
        const bool drift = ends[0] + ends[1] + ends[2] + ends[3] != 0 &&
                           (ends[0] != chance[0] || ends[1] != chance[1] || ends[2] != chance[2]);
        const double start[3] = {chance[0], chance[1], chance[2]};
        // 6. Turns until both sides are empty.
        int nextA = 1, nextB = 1, out = 1;
        while (nextA <= a || nextB <= b) {
            if (drift) {
                const double done = a == 0 ? 1.0 : 1.0 - static_cast<double>(a - nextA + 1) / a;
                for (int i = 0; i < 3; ++i)
                    chance[i] = start[i] + done * (ends[static_cast<std::size_t>(i)] - start[i]);
            }
            if (nextA <= a && !bFirst) {
                const int k = dropSize(weightA, chance);
                if (k < 1) return false;
                for (int i = 0; i < k && nextA <= a; ++i)
                    piles_.card(to, out++) = piles_.card(from, nextA++);
            }
            bFirst = false;
            if (nextB <= b) {
                const int k = dropSize(weightB, chance);
                if (k < 1) return false;
                for (int i = 0; i < k && nextB <= b; ++i)
                    piles_.card(to, out++) = piles_.card(kScratchPile, nextB++);
            }
        }
        // 7. B holds both.
        piles_.count(to) = static_cast<std::int16_t>(a + b);
        piles_.count(from) = 0;
        return true;
    }

    // One action of a restack on the work step 198.
    bool workGrab(Script& script, int from, int to, std::int16_t unit, int amount, std::int16_t spread) {
        setWork(script, from, to);
        script.SizeUnit[Script::kWorkStep] = unit;
        script.Size[Script::kWorkStep] = static_cast<std::int16_t>(amount);
        script.Spread[Script::kWorkStep] = spread;
        return grab(script, Script::kWorkStep);
    }
    bool workRiffle(Script& script, int from, int to, int step) {
        setWork(script, from, to);
        return riffle(sourceOf(script, Script::kWorkStep), to, script, step);
    }
    bool workTop(Script& script, int from, int to) {
        setWork(script, from, to);
        return insert(sourceOf(script, Script::kWorkStep), to, 0);
    }
    void setWork(Script& script, int from, int to) {
        script.StepCode[Script::kWorkStep] = step_code::kWork;
        script.HoldGrab[Script::kWorkStep] = 0;
        script.FromPile[Script::kWorkStep] = static_cast<std::int16_t>(from);
        script.ToPile[Script::kWorkStep] = static_cast<std::int16_t>(to);
        noteTarget(script, Script::kWorkStep);
    }

    // RIFFLE & RESTACK (`ladder` false) and STEPLADDER at script step `step`.
    bool restack(Script& script, int step, bool ladder) {
        const auto s = static_cast<std::size_t>(step);
        // 1. Grabs, the left pile and the right pile.
        const int grabs = std::abs(static_cast<int>(script.PlaceYOrGrabs[s]));
        if (grabs == 0) return false;
        const int left = script.FromPile[s];
        const int right = script.ToPile[s] - 1;
        const std::int16_t grabSpread = script.PlaceXOrGrabSpread[s];
        // 2. The split: half of the left pile to the right pile.
        if (!workGrab(script, left, right, 0, 50, script.Size2[s])) return false;
        // 3. Grab sizes, the next pile, the parity and the passes.
        int leftCount = piles_.count(left);
        int leftGrab = nearest(static_cast<double>(leftCount) / grabs);
        int rightCount = piles_.count(right);
        int rightGrab = nearest(static_cast<double>(rightCount) / grabs);
        int next = script.ToPile[s];
        const int parity = script.PlaceYOrGrabs[s] <= 0 ? 1 : 0;
        const int passes = ladder ? 2 * grabs - 1 : grabs;
        int restacked = 0;
        // 4. The passes.
        for (int pass = 1; pass <= passes; ++pass) {
            int packet;
            if (!ladder && pass == passes) {
                // a. The last pass of a riffle and restack riffles what is left.
                if (!workRiffle(script, right, left, step)) return false;
                packet = left;
            } else {
                // b. A grab from the left pile (later stepladder passes: the restacked pile).
                packet = next++;
                const int first = ladder && pass >= 2 ? restacked : left;
                if (!workGrab(script, first, packet, 1, leftGrab, grabSpread)) return false;
                // c. The second source.
                const int second = ladder && pass >= 2 && pass % 2 == parity ? left : right;
                // d. The last two stepladder passes riffle the whole second source.
                if (ladder && pass >= passes - 1) {
                    if (!workRiffle(script, second, packet, step)) return false;
                } else {
                    const int grabbed = next++;
                    if (!workGrab(script, second, grabbed, 1, rightGrab, grabSpread)) return false;
                    if (!workRiffle(script, grabbed, packet, step)) return false;
                }
            }
            // e. The first packet starts the restacked pile; later ones go on top.
            if (pass == 1)
                restacked = packet;
            else if (!workTop(script, packet, restacked))
                return false;
            // f. The stepladder's grab sizes for the next pass.
            if (!ladder) continue;
            if (pass == 1) {
                leftCount -= leftGrab;
                rightCount -= rightGrab;
            } else if (pass % 2 == 1) {
                if (pass >= passes - 2)
                    leftGrab = leftCount - leftGrab;
                else
                    leftCount -= leftGrab;
            } else {
                if (pass >= passes - 2)
                    rightGrab = rightCount - rightGrab;
                else
                    rightCount -= rightGrab;
            }
        }
        return true;
    }

    Store& piles_;
    Random& random_;
    ShuffleOptions options_;
    int finalPile_ = 0;
};

}  // namespace zb::shuffle
