// The hand-shuffle machine: plays a shuffle script on numbered cards laid out
// over numbered piles. The shuffle designer's windows and the engine's real
// shuffle both play their scripts with it.
//
// Header-only and plain C++, templated on
// - the pile store (anything shaped like PileTable: card and count access,
//   and where a riffle keeps its copy of the lower side and a strip builds
//   its new order),
// - the random source (a callable giving a uniform number in [0, 1)), so
//   that tests can hand it fixed numbers,
// - the rules (shaped like DesignerRules): the script record and how its
//   fields are read, how sizes and riffle drops are drawn, and the few points
//   where the designer's machine and the engine's real shuffle play a script
//   differently. DesignerRules are the designer's; the engine keeps its own
//   beside its real shuffle.
//
// Promises under DesignerRules with PileTable:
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
// Under any rules: no step reads or writes outside the piles, nothing
// allocates and nothing reads or writes files.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <random>
#include <type_traits>
#include <utility>

#include "common/records/shuffle_script_record.h"

namespace zb::shuffle {

inline constexpr int kHand = -1;
inline constexpr int kScratchPile = 0;
inline constexpr int kLowestPile = -1;
inline constexpr int kHighestPile = 149;
inline constexpr int kMostPositions = 416;
inline constexpr int kCardsPerDeck = 52;
inline constexpr int kMostDecks = 8;
// What a store names as the pile behind one of its working copies when the
// copy is kept apart from every pile.
inline constexpr int kNoPile = -2;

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

// The default pile store: a fixed table of card numbers and the counts. A
// riffle keeps its copy of the lower side in the scratch pile and a strip
// builds its new order in the hand, so those piles must be free for them.
struct PileTable {
    std::array<std::array<std::int16_t, kMostPositions + 1>, kHighestPile + 2> cards{};
    std::array<std::int16_t, kHighestPile + 2> counts{};

    static constexpr int kRiffleCopyPile = kScratchPile;
    static constexpr int kStripWorkPile = kHand;

    std::int16_t& card(int pile, int position) {
        return cards[static_cast<std::size_t>(pile + 1)][static_cast<std::size_t>(position)];
    }
    std::int16_t card(int pile, int position) const {
        return cards[static_cast<std::size_t>(pile + 1)][static_cast<std::size_t>(position)];
    }
    std::int16_t& count(int pile) { return counts[static_cast<std::size_t>(pile + 1)]; }
    std::int16_t count(int pile) const { return counts[static_cast<std::size_t>(pile + 1)]; }
    void clearCounts() { counts.fill(0); }
    std::int16_t& riffleCopy(int position) { return card(kRiffleCopyPile, position); }
    std::int16_t& stripWork(int position) { return card(kStripWorkPile, position); }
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

// A riffle packet drawn as a chance: `fixed` cards (0 refuses the riffle)
// when it is at least 0, else the size whose chances `roll` falls into.
template <class Real>
struct DropRoll {
    int fixed = -1;
    Real roll = 0;
};

// How any rules read a step of the script record of the shuffle files.
struct ScriptFields {
    using Script = ShuffleScriptRecord;

    static char code(const Script& s, int k) { return s.StepCode[at(k)]; }
    static int fromPile(const Script& s, int k) { return s.FromPile[at(k)]; }
    static int toPile(const Script& s, int k) { return s.ToPile[at(k)]; }
    static int unit(const Script& s, int k) { return s.SizeUnit[at(k)]; }
    static int size(const Script& s, int k) { return s.Size[at(k)]; }
    static int size2(const Script& s, int k) { return s.Size2[at(k)]; }
    static int spread(const Script& s, int k) { return s.Spread[at(k)]; }
    static bool holds(const Script& s, int k) { return s.HoldGrab[at(k)] != 0; }
    static int grabs(const Script& s, int k) { return s.PlaceYOrGrabs[at(k)]; }
    static int grabSpread(const Script& s, int k) { return s.PlaceXOrGrabSpread[at(k)]; }
    // The chance in percent of a drop of c + 1 cards (c 0..3) at step k.
    static int drop(const Script& s, int k, int c) { return s.RiffleDrop[at(k)][static_cast<std::size_t>(c + 1)]; }

protected:
    static std::size_t at(int k) { return static_cast<std::size_t>(k); }
};

// The rules of the shuffle designer's machine.
struct DesignerRules : ScriptFields {
    // The arithmetic of a riffle's drop chances.
    using Real = double;

    // A step is there, and names its target, unless its code is a blank or a NUL.
    static bool namesTarget(char c) { return c != ' ' && c != '\0'; }
    // A step of no known code is passed over.
    static constexpr bool kUnknownStepEndsScript = false;
    // A grab onto a pile that still holds cards, or onto its own pile, fails.
    static constexpr bool kGrabNeedsEmptyTarget = true;
    // A grab or plug from an empty pile (or from no pile) fails before any draw.
    static constexpr bool kEmptySourceFails = true;
    // A size draw below 1 fails the step.
    static constexpr bool kDrawBelowOneFails = true;
    // The sub-riffles of a restack take the chances of the restack's own
    // step (false: those of the work step 198).
    static constexpr bool kRestackDropsFromItsStep = true;
    // Once one side of a riffle is out, the other side drops by the end
    // chances (false: by the chances of the first side's last drop).
    static constexpr bool kDriftReachesEndChances = true;
    // A strip from both ends draws its bottom packet even when the top
    // packet took the last cards.
    static constexpr bool kStripDrawsEveryBottomPacket = true;

    // The work step 198 records each action of a restack.
    static void recordWork(Script& s, int from, int to) {
        s.StepCode[kWork] = step_code::kWork;
        s.HoldGrab[kWork] = 0;
        s.FromPile[kWork] = static_cast<std::int16_t>(from);
        s.ToPile[kWork] = static_cast<std::int16_t>(to);
    }
    static void recordWorkSize(Script& s, int unit, int amount, int spread) {
        s.SizeUnit[kWork] = static_cast<std::int16_t>(unit);
        s.Size[kWork] = static_cast<std::int16_t>(amount);
        s.Spread[kWork] = static_cast<std::int16_t>(spread);
    }
    static constexpr bool kWorkNamesTarget = true;

    // One random number per size draw (randomGrabSize).
    template <class Random>
    static int drawSize(int nominal, int spread, std::int16_t precision, Random& random) {
        return randomGrabSize(nominal, spread, precision, random);
    }
    // One riffle packet: a draw scaled by the side's weight, or one card under
    // "Exact"; no packet (the riffle fails) for an unknown precision.
    template <class Random>
    static DropRoll<Real> drawDrop(std::int16_t precision, Real weight, Random& random) {
        switch (precision) {
            case static_cast<std::int16_t>(Precision::AsDefined):
                return {-1, 100.0 * weight * random()};
            case static_cast<std::int16_t>(Precision::Sloppy):
                return {-1, 200.0 * weight * random()};
            case static_cast<std::int16_t>(Precision::Exact):
                return {1, 0};
            default:
                return {0, 0};
        }
    }

private:
    static constexpr std::size_t kWork = static_cast<std::size_t>(ShuffleScriptRecord::kWorkStep);
};

template <class Store, class Random, class Rules = DesignerRules>
class ShuffleExecutor {
public:
    using Script = typename Rules::Script;
    using Real = typename Rules::Real;
    static constexpr int kStartStep = 1;
    static constexpr int kFirstStep = 2;
    static constexpr int kLastStep = 197;
    static constexpr int kWorkStep = 198;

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
        const int decks = Rules::size(script, kStartStep);
        if (decks < 1 || decks > kMostDecks) return false;
        const int total = kCardsPerDeck * decks;
        int discards = nearest(Rules::size2(script, kStartStep) * static_cast<double>(total) / 100.0);
        if (discards < 0) discards = 0;
        if (discards > total) discards = total;
        for (int pile = kLowestPile; pile <= kHighestPile; ++pile)
            setCount(pile, 0);
        // 3. Pile 2 gets the stub, pile 1 the discards after it.
        for (int i = 1; i <= total - discards; ++i)
            piles_.card(2, i) = static_cast<Card>(i);
        for (int i = 1; i <= discards; ++i)
            piles_.card(1, i) = static_cast<Card>(total - discards + i);
        setCount(2, total - discards);
        setCount(1, discards);
        return true;
    }

    // Runs steps 2 to 197 over the piles as they stand. Returns false when a
    // step failed (the run stops there).
    bool runSteps(Script& script) {
        bool held = false;
        for (int step = kFirstStep; step <= kLastStep; ++step) {
            const char code = Rules::code(script, step);
            // 1. A step that names a target makes it the final pile.
            const int to = Rules::toPile(script, step);
            if (Rules::namesTarget(code) && to != 0) finalPile_ = to;
            // 2. The step's action, on the hand when the step before held its grab.
            const int from = Rules::fromPile(script, step);
            const int source = held ? kHand : from;
            bool ok = true;
            switch (code) {
                case step_code::kGrab:
                    ok = grab(from, Rules::holds(script, step) ? kHand : to, Rules::unit(script, step),
                              Rules::size(script, step), Rules::spread(script, step));
                    break;
                case step_code::kRiffle:
                    ok = riffle(source, to, script, step);
                    break;
                case step_code::kTop:
                    ok = insert(source, to, 0);
                    break;
                case step_code::kBottom:
                    ok = insert(source, to, -1);
                    break;
                case step_code::kPlug:
                    ok = plug(source, to, Rules::unit(script, step), Rules::size(script, step),
                              Rules::spread(script, step));
                    break;
                case step_code::kStrip:
                    ok = strip(from, Rules::unit(script, step) != 0, Rules::size(script, step),
                               Rules::size2(script, step), Rules::spread(script, step));
                    break;
                case step_code::kRiffleRestack:
                    ok = restack(script, step, false);
                    break;
                case step_code::kStepladder:
                    ok = restack(script, step, true);
                    break;
                case step_code::kMove:
                    break;  // names a target, moves nothing
                default:
                    // START, the work step and no step change nothing.
                    if constexpr (Rules::kUnknownStepEndsScript) return true;
                    break;
            }
            if (!ok) return false;
            held = Rules::holds(script, step);
        }
        return true;
    }

    // The whole check: the shoe laid out, the steps run, the result complete.
    bool runComplete(Script& script) {
        if (!layOutShoe(script)) return false;
        return runSteps(script) && holdsWholeShoe(piles_, finalPile_, Rules::size(script, kStartStep));
    }

private:
    using Count = std::remove_cvref_t<decltype(std::declval<Store&>().count(0))>;
    using Card = std::remove_cvref_t<decltype(std::declval<Store&>().card(0, 1))>;
    void setCount(int pile, int n) { piles_.count(pile) = static_cast<Count>(n); }
    int countOf(int pile) { return piles_.count(pile) < 0 ? 0 : piles_.count(pile); }

    int draw(int nominal, int spread) {
        return Rules::drawSize(nominal, spread, options_.precision, random_);
    }

    // GRAB: the top g cards of `from` become `to` (the hand when held). g is
    // the drawn size; a draw beyond the source leaves four cards.
    bool grab(int from, int to, int unit, int amount, int spread) {
        if (!validPile(from) || !validPile(to)) return false;
        // The target is made anew: cards it still held would be lost.
        if constexpr (Rules::kGrabNeedsEmptyTarget)
            if (from == to || piles_.count(to) > 0) return false;
        const int have = piles_.count(from);
        if constexpr (Rules::kEmptySourceFails)
            if (have <= 0) return false;
        const int nominal = unit != 0 ? amount : nearest(have * static_cast<double>(amount) / 100.0);
        int taken = draw(nominal, spread);
        if constexpr (Rules::kDrawBelowOneFails)
            if (taken < 1) return false;
        if (taken > have) taken = have - 4;
        if (taken < 0) taken = 1;
        if (taken > have) return false;  // nothing to take
        if (from == to) {
            // A pile grabbed onto itself keeps its top cards only.
            setCount(to, taken);
            return true;
        }
        for (int i = 1; i <= taken; ++i)
            piles_.card(to, i) = piles_.card(from, i);
        for (int i = taken + 1; i <= have; ++i)
            piles_.card(from, i - taken) = piles_.card(from, i);
        setCount(to, taken);
        setCount(from, have - taken);
        return true;
    }

    // TOP (depth 0), BOTTOM (depth -1: after the target's last card) and
    // PLUG: the source's cards go in after `depth` cards of the target.
    bool insert(int from, int to, int depth) {
        if (!validPile(from) || !validPile(to) || from == to) return false;
        const int moved = countOf(from);
        const int have = countOf(to);
        if (depth < 0) depth = have;
        if (depth > have || have + moved > kMostPositions) return false;
        for (int i = have; i > depth; --i)
            piles_.card(to, i + moved) = piles_.card(to, i);
        for (int i = 1; i <= moved; ++i)
            piles_.card(to, depth + i) = piles_.card(from, i);
        setCount(to, have + moved);
        setCount(from, 0);
        return true;
    }

    bool plug(int from, int to, int unit, int amount, int spread) {
        if (!validPile(to)) return false;
        if constexpr (Rules::kEmptySourceFails)
            if (!validPile(from) || piles_.count(from) <= 0) return false;
        const int have = piles_.count(to);
        const int nominal = unit != 0 ? amount : nearest(have * static_cast<double>(amount) / 100.0);
        int depth = draw(nominal, spread);
        if constexpr (Rules::kDrawBelowOneFails)
            if (depth < 1) return false;
        if (depth > have) depth = have - 4;
        if (depth < 0) depth = 1;
        return insert(from, to, depth);
    }

    // STRIP: packets from the top (and, with `bothEnds`, alternately from the
    // bottom) laid one on the other, then back into the pile.
    bool strip(int pile, bool bothEnds, int topSize, int bottomSize, int spread) {
        if (!validPile(pile)) return false;
        // A new order built in a pile: the pile is neither stripped nor holding cards.
        if constexpr (Store::kStripWorkPile != kNoPile)
            if (pile == Store::kStripWorkPile || piles_.count(Store::kStripWorkPile) > 0) return false;
        const int total = piles_.count(pile);
        if (total < 0) return false;
        int top = 1, bottom = total, free = total;
        while (top <= bottom) {
            int packet = draw(topSize, spread);
            if (packet < 1) return false;
            if (packet > bottom - top + 1) packet = bottom - top + 1;
            for (int i = packet - 1; i >= 0; --i)
                piles_.stripWork(free--) = piles_.card(pile, top + i);
            top += packet;
            if (!bothEnds) continue;
            if constexpr (!Rules::kStripDrawsEveryBottomPacket)
                if (top > bottom) break;
            int under = draw(bottomSize, spread);
            if (under < 1) return false;
            if (under > bottom - top + 1) under = bottom - top + 1;
            for (int i = 0; i < under; ++i)
                piles_.stripWork(free--) = piles_.card(pile, bottom - i);
            bottom -= under;
        }
        for (int i = 1; i <= total; ++i)
            piles_.card(pile, i) = piles_.stripWork(i);
        return true;
    }

    // One riffle packet size: 1 to 4 cards by the chances `chance`; 0 when
    // the precision gives none.
    int dropSize(Real weight, const Real chance[3]) {
        const DropRoll<Real> d = Rules::drawDrop(options_.precision, weight, random_);
        if (d.fixed >= 0) return d.fixed;
        if (d.roll < chance[0]) return 1;
        if (d.roll < chance[0] + chance[1]) return 2;
        if (d.roll < chance[0] + chance[1] + chance[2]) return 3;
        return 4;
    }

    // RIFFLE: A (`from`) riffled into B (`to`); the drop chances come from
    // script step `dropStep`.
    bool riffle(int from, int to, const Script& script, int dropStep) {
        if (!validPile(from) || !validPile(to) || from == to) return false;
        // B's copy kept in a pile: the pile takes part in no riffle and is free.
        if constexpr (Store::kRiffleCopyPile != kNoPile)
            if (from == Store::kRiffleCopyPile || to == Store::kRiffleCopyPile ||
                piles_.count(Store::kRiffleCopyPile) > 0)
                return false;
        const int a = countOf(from);
        const int b = countOf(to);
        if (a + b > kMostPositions) return false;
        // 1. The step's chances, or 80, 17 and 3 when it has none.
        Real chance[3] = {static_cast<Real>(Rules::drop(script, dropStep, 0)),
                          static_cast<Real>(Rules::drop(script, dropStep, 1)),
                          static_cast<Real>(Rules::drop(script, dropStep, 2))};
        if (Rules::drop(script, dropStep, 0) == 0 && Rules::drop(script, dropStep, 1) == 0 &&
            Rules::drop(script, dropStep, 2) == 0 && Rules::drop(script, dropStep, 3) == 0) {
            chance[0] = 80;
            chance[1] = 17;
            chance[2] = 3;
        }
        // 2. B's cards are copied aside.
        for (int i = 1; i <= b; ++i)
            piles_.riffleCopy(i) = piles_.card(to, i);
        // 3. The larger side drops larger packets when the grabs are matched.
        Real weightA = 1, weightB = 1;
        if (options_.matchUnevenGrabs) {
            if (b < a && b > 0) weightA = static_cast<Real>(std::sqrt(static_cast<double>(a) / b));
            if (b > a && a > 0) weightB = static_cast<Real>(std::sqrt(static_cast<double>(b) / a));
        }
        // 4. The larger side drops first; a toss between equal sides.
        bool bFirst = b > a || (a == b && random_() > 0.5);
        // 5. Towards the end the chances drift to the seat's end chances.
        const auto& ends = options_.seatRiffleEnd;
        const bool drift = ends[0] + ends[1] + ends[2] + ends[3] != 0 &&
                           (ends[0] != chance[0] || ends[1] != chance[1] || ends[2] != chance[2]);
        const Real start[3] = {chance[0], chance[1], chance[2]};
        // 6. Turns until both sides are empty.
        int nextA = 1, nextB = 1, out = 1;
        while (nextA <= a || nextB <= b) {
            if (drift && (Rules::kDriftReachesEndChances || nextA <= a)) {
                const Real done = a == 0 ? Real(1) : Real(1) - static_cast<Real>(a - nextA + 1) / static_cast<Real>(a);
                for (int i = 0; i < 3; ++i)
                    chance[i] = start[i] + done * (static_cast<Real>(ends[static_cast<std::size_t>(i)]) - start[i]);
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
                    piles_.card(to, out++) = piles_.riffleCopy(nextB++);
            }
        }
        // 7. B holds both.
        setCount(to, a + b);
        setCount(from, 0);
        return true;
    }

    // The actions of a restack, each as the work step.
    void noteWork(Script& script, int from, int to) {
        Rules::recordWork(script, from, to);
        if (Rules::kWorkNamesTarget && to != 0) finalPile_ = to;
    }
    bool workGrab(Script& script, int from, int to, int unit, int amount, int spread) {
        noteWork(script, from, to);
        Rules::recordWorkSize(script, unit, amount, spread);
        return grab(from, to, unit, amount, spread);
    }
    bool workRiffle(Script& script, int from, int to, int dropStep) {
        noteWork(script, from, to);
        return riffle(from, to, script, dropStep);
    }
    bool workTop(Script& script, int from, int to) {
        noteWork(script, from, to);
        return insert(from, to, 0);
    }

    // RIFFLE & RESTACK (`ladder` false) and STEPLADDER at script step `step`.
    bool restack(Script& script, int step, bool ladder) {
        // 1. Grabs, the left pile and the right pile.
        const int signedGrabs = Rules::grabs(script, step);
        const int grabs = std::abs(signedGrabs);
        if (grabs == 0) return false;
        const int left = Rules::fromPile(script, step);
        const int right = Rules::toPile(script, step) - 1;
        const int grabSpread = Rules::grabSpread(script, step);
        const int dropStep = Rules::kRestackDropsFromItsStep ? step : kWorkStep;
        // 2. The split: half of the left pile to the right pile.
        if (!workGrab(script, left, right, 0, 50, Rules::size2(script, step))) return false;
        // 3. Grab sizes, the next pile, the parity and the passes.
        int leftCount = piles_.count(left);
        int leftGrab = nearest(static_cast<double>(leftCount) / grabs);
        int rightCount = piles_.count(right);
        int rightGrab = nearest(static_cast<double>(rightCount) / grabs);
        int next = Rules::toPile(script, step);
        const int parity = signedGrabs <= 0 ? 1 : 0;
        const int passes = ladder ? 2 * grabs - 1 : grabs;
        int restacked = 0;
        // 4. The passes.
        for (int pass = 1; pass <= passes; ++pass) {
            int packet;
            if (!ladder && pass == passes) {
                // a. The last pass of a riffle and restack riffles what is left.
                if (!workRiffle(script, right, left, dropStep)) return false;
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
                    if (!workRiffle(script, second, packet, dropStep)) return false;
                } else {
                    const int grabbed = next++;
                    if (!workGrab(script, second, grabbed, 1, rightGrab, grabSpread)) return false;
                    if (!workRiffle(script, grabbed, packet, dropStep)) return false;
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
        // 5. The restacked pile holds the shoe.
        finalPile_ = restacked;
        return true;
    }

    Store& piles_;
    Random& random_;
    ShuffleOptions options_;
    int finalPile_ = 0;
};

}  // namespace zb::shuffle
