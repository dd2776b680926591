// The real shuffle: the played cards are picked up, joined with the stub and
// put through the user's shuffle script (grabs, riffles, strips, plugs and
// restacks over numbered piles), then cut.
//
// The script machine works in the engine's fixed pile arrays and allocates
// nothing. A step that would reach outside the piles (a pile number outside
// -1..149, more cards than a pile holds or has room for) stops the script
// as failed; the shuffle then counts as failed and fresh decks are used.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iterator>

#include "engine/class/rounding.h"
#include "engine/class/zbg.h"
#include "engine/features/real_shuffle.h"
#include "engine/play/shoe_mix.h"

namespace zbg {
inline namespace ZBG_NS {

static_assert(kBuild.realShuffle, "only the builds with the real shuffle carry it");

namespace {

int16_t valueOfIdentity(int32_t id) { return static_cast<int16_t>(std::min((id - 1) % 13 + 1, 10)); }

bool validPile(int32_t p) { return p >= kLowestPile && p <= kHighestPile; }

// The script machine over the engine's piles. Every operation returns false
// when it cannot be carried out inside the arrays.
class PileMachine {
public:
    explicit PileMachine(ZbG& g) : g_(g) {}

    int32_t* cards(int32_t p) { return g_.realShuffle.ShufflePiles[p + 1]; }
    int32_t& size(int32_t p) { return g_.realShuffle.PileSizes[p + 1]; }

    // "G": the top s cards of `from` replace the contents of `to`.
    bool grab(int32_t from, int32_t to, int32_t unit, int32_t amount, int32_t spread) {
        if (!validPile(from) || !validPile(to)) return false;
        const int32_t n = size(from);
        int32_t s = unit != 0 ? amount : roundToLong(amount * static_cast<double>(n) / 100.0);
        s = g_.PMIt(static_cast<float>(s), static_cast<float>(spread));
        if (n < s) s = n - 4;
        if (s < 0) s = 1;
        if (s > n) return false;
        int32_t* src = cards(from);
        int32_t* held = g_.realShuffle.RiffleFromCards;
        std::copy(src + 1, src + 1 + s, held + 1);
        std::copy(src + 1 + s, src + 1 + n, src + 1);
        size(from) = n - s;
        std::copy(held + 1, held + 1 + s, cards(to) + 1);
        size(to) = s;
        return true;
    }

    // "R": `from` riffled into `to`; drops are the step's four riffle-drop
    // columns.
    bool riffle(int32_t from, int32_t to, const int16_t drops[4]) {
        if (!validPile(from) || !validPile(to) || from == to) return false;
        const int32_t a = size(from);
        const int32_t b = size(to);
        if (a + b > kPileSlots) return false;
        int32_t* fromCards = g_.realShuffle.RiffleFromCards;
        int32_t* toCards = g_.realShuffle.RiffleToCards;
        std::copy(cards(from) + 1, cards(from) + 1 + a, fromCards + 1);
        std::copy(cards(to) + 1, cards(to) + 1 + b, toCards + 1);

        float p[3] = {static_cast<float>(drops[0]), static_cast<float>(drops[1]), static_cast<float>(drops[2])};
        if (drops[0] == 0 && drops[1] == 0 && drops[2] == 0 && drops[3] == 0) {
            p[0] = 80;
            p[1] = 17;
            p[2] = 3;
        }
        float target[3] = {p[0], p[1], p[2]};

        // The larger side drops larger packets.
        float factorFrom = 1, factorTo = 1;
        if (g_.setup.SimSetup.ShuffleDefaultMatch == -1 && a > 0 && b > 0 && a != b) {
            if (a > b)
                factorFrom = static_cast<float>(std::sqrt(static_cast<double>(a) / b));
            else
                factorTo = static_cast<float>(std::sqrt(static_cast<double>(b) / a));
        }

        // Towards the end of the riffle the packet mix drifts to the seat
        // record's end-of-riffle targets.
        const auto& ends = g_.setup.SeatSetup.ShuffleStackSizes;
        const bool drift = ends[3] != -(ends[0] + ends[1] + ends[2]) &&
                           (ends[0] != p[0] || ends[1] != p[1] || ends[2] != p[2]);

        bool fromTurn;
        if (a > b)
            fromTurn = true;
        else if (a < b)
            fromTurn = false;
        else
            fromTurn = !(g_.rnd() > 0.5f);

        int32_t* out = cards(to);
        int32_t ia = 1, ib = 1, o = 1;
        while (ia <= a || ib <= b) {
            if (fromTurn) {
                if (ia <= a) {
                    const int32_t left = a - ia + 1;
                    if (drift) {
                        const float done = 1.0f - static_cast<float>(left) / static_cast<float>(a);
                        for (int c = 0; c < 3; ++c) target[c] = p[c] + done * (static_cast<float>(ends[c]) - p[c]);
                    }
                    const int32_t k = std::min(packet(factorFrom, target), left);
                    for (int32_t i = 0; i < k; ++i) out[o++] = fromCards[ia++];
                }
            } else if (ib <= b) {
                const int32_t k = std::min(packet(factorTo, target), b - ib + 1);
                for (int32_t i = 0; i < k; ++i) out[o++] = toCards[ib++];
            }
            fromTurn = !fromTurn;
        }
        size(to) = a + b;
        size(from) = 0;
        return true;
    }

    // "T" (onTop) and "B": `from` put on top of or under `to`.
    bool stack(int32_t from, int32_t to, bool onTop) {
        return insert(from, to, onTop ? 0 : (validPile(to) ? size(to) : 0));
    }

    // `from` inserted into `to` after its e-th card.
    bool insert(int32_t from, int32_t to, int32_t e) {
        if (!validPile(from) || !validPile(to) || from == to) return false;
        const int32_t a = size(from);
        const int32_t b = size(to);
        if (a + b > kPileSlots || e < 0 || e > b) return false;
        int32_t* work = g_.realShuffle.RiffleToCards;
        int32_t* dst = cards(to);
        int32_t* src = cards(from);
        int32_t o = 1;
        for (int32_t i = 1; i <= e; ++i) work[o++] = dst[i];
        for (int32_t i = 1; i <= a; ++i) work[o++] = src[i];
        for (int32_t i = e + 1; i <= b; ++i) work[o++] = dst[i];
        std::copy(work + 1, work + 1 + a + b, dst + 1);
        size(to) = a + b;
        size(from) = 0;
        return true;
    }

    // "P": depth from the step, then `from` inserted into `to`.
    bool plug(int32_t from, int32_t to, int32_t unit, int32_t amount, int32_t spread) {
        if (!validPile(to)) return false;
        const int32_t b = size(to);
        int32_t e = unit != 0 ? amount : roundToLong(amount * static_cast<double>(b) / 100.0);
        e = g_.PMIt(static_cast<float>(e), static_cast<float>(spread));
        if (b < e) e = b - 4;
        if (e < 0) e = 1;
        return insert(from, to, e);
    }

    // "S": `from` stripped into packets from its top (and, with bothEnds,
    // alternately from its bottom), each laid above the previous ones.
    bool strip(int32_t from, bool bothEnds, int32_t amount, int32_t amount2, int32_t spread) {
        if (!validPile(from)) return false;
        const int32_t n = size(from);
        int32_t* src = g_.realShuffle.RiffleFromCards;
        int32_t* out = g_.realShuffle.StripCards;
        std::copy(cards(from) + 1, cards(from) + 1 + n, src + 1);
        int32_t top = 1, bottom = n, write = n;
        while (top <= bottom) {
            int32_t k = g_.PMIt(static_cast<float>(amount), static_cast<float>(spread));
            if (k < 1) return false;
            k = std::min(k, bottom - top + 1);
            for (int32_t i = k - 1; i >= 0; --i) out[write--] = src[top + i];
            top += k;
            if (bothEnds && top <= bottom) {
                int32_t k2 = g_.PMIt(static_cast<float>(amount2), static_cast<float>(spread));
                if (k2 < 1) return false;
                k2 = std::min(k2, bottom - top + 1);
                for (int32_t i = 0; i < k2; ++i) out[write--] = src[bottom - i];
                bottom -= k2;
            }
        }
        std::copy(out + 1, out + 1 + n, cards(from) + 1);
        return true;
    }

    // "&" (ladder false) and "L" (ladder true) of script step k. Sets
    // `result` to the pile that holds the restacked cards.
    bool restack(int k, bool ladder, int32_t& result) {
        const auto& s = g_.run.ShuffleScript;
        const std::size_t ks = static_cast<std::size_t>(k);
        const int32_t f = s.FromPile[ks];
        const int32_t to = s.ToPile[ks];
        const int32_t grabs = s.Grabs[ks];
        const int32_t g = std::abs(grabs);
        const int32_t roundSpread = s.RoundSpread[ks];
        if (g == 0) return false;
        const int32_t h = to - 1;
        // Sub-riffles take the working step's riffle drops.
        const int16_t drops[4] = {s.RiffleDrops[0][198], s.RiffleDrops[1][198], s.RiffleDrops[2][198],
                                  s.RiffleDrops[3][198]};
        if (!grab(f, h, 0, 50, s.Size2[ks])) return false;
        int32_t a = size(f);
        int32_t b = size(h);
        int32_t ga = roundToLong(static_cast<double>(a) / g);
        int32_t gb = roundToLong(static_cast<double>(b) / g);
        int32_t next = to;
        int32_t r0 = 0;  // the result stack R
        const int32_t rounds = ladder ? 2 * g - 1 : g;
        for (int32_t r = 1; r <= rounds; ++r) {
            int32_t roundPile;
            if (!ladder) {
                if (r == g) {
                    if (!riffle(h, f, drops)) return false;
                    roundPile = f;
                } else {
                    const int32_t x = next++;
                    const int32_t y = next++;
                    if (!grab(f, x, 1, ga, roundSpread) || !grab(h, y, 1, gb, roundSpread) || !riffle(y, x, drops))
                        return false;
                    roundPile = x;
                }
            } else {
                const int32_t x = next++;
                if (!grab(r == 1 ? f : r0, x, 1, ga, roundSpread)) return false;
                // The second grab alternates between the two halves; the
                // sign of the grab count chooses which half the even rounds
                // take.
                int32_t second = h;
                if (r > 1) second = ((grabs > 0) == (r % 2 == 0)) ? f : h;
                if (r >= 2 * g - 2) {
                    if (!riffle(second, x, drops)) return false;
                } else {
                    const int32_t y = next++;
                    if (!grab(second, y, 1, gb, roundSpread) || !riffle(y, x, drops)) return false;
                }
                roundPile = x;
            }
            if (r == 1)
                r0 = roundPile;
            else if (!stack(roundPile, r0, true))
                return false;
            // Bookkeeping of the remaining sizes.
            if (!ladder || r == 1) {
                if (!ladder && r + 1 == g) {
                    ga = a - ga;
                    gb = b - gb;
                } else {
                    a -= ga;
                    b -= gb;
                }
            } else if (r % 2 == 1) {
                if (r >= 2 * g - 3)
                    ga = a - ga;
                else
                    a -= ga;
            } else {
                if (r >= 2 * g - 3)
                    gb = b - gb;
                else
                    b -= gb;
            }
        }
        result = r0;
        return true;
    }

private:
    // Size of one riffle packet for a side with balance factor `factor`.
    int32_t packet(float factor, const float target[3]) {
        float x;
        switch (g_.setup.SimSetup.ShufflePrecision) {
            case 0: x = static_cast<float>(g_.rnd() * factor) * 100.0f; break;
            case 1: x = g_.rnd() * factor * 2.0f * 100.0f; break;
            default: return 1;
        }
        if (x < target[0]) return 1;
        if (x < target[0] + target[1]) return 2;
        if (x < target[0] + target[1] + target[2]) return 3;
        return 4;
    }

    ZbG& g_;
};

}  // namespace

int32_t ZbG::PMIt(float ii, float jj) {
    switch (setup.SimSetup.ShufflePrecision) {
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

int32_t ZbG::StShuf() {
    PileMachine m(*this);
    const auto& s = run.ShuffleScript;
    bool held = false;
    for (int k = 2; k <= 197; ++k) {
        const std::size_t ks = static_cast<std::size_t>(k);
        const char code = s.StepCode[ks];
        const int32_t from = s.FromPile[ks];
        const int32_t to = s.ToPile[ks];
        if (code != ' ' && to != 0) realShuffle.ResultPile = to;
        const int32_t source = held ? -1 : from;
        const int16_t drops[4] = {s.RiffleDrops[0][ks], s.RiffleDrops[1][ks], s.RiffleDrops[2][ks],
                                  s.RiffleDrops[3][ks]};
        bool ok;
        switch (code) {
            case 'G': ok = m.grab(from, s.Hold[ks] != 0 ? -1 : to, s.Unit[ks], s.Size[ks], s.Spread[ks]); break;
            case 'R': ok = m.riffle(source, to, drops); break;
            case 'T': ok = m.stack(source, to, true); break;
            case 'B': ok = m.stack(source, to, false); break;
            case 'P': ok = m.plug(source, to, s.Unit[ks], s.Size[ks], s.Spread[ks]); break;
            case 'S': ok = m.strip(from, s.Unit[ks] != 0, s.Size[ks], s.Size2[ks], s.Spread[ks]); break;
            case 'M': ok = true; break;
            case '&':
            case 'L': {
                int32_t result = 0;
                ok = m.restack(k, code == 'L', result);
                if (ok) realShuffle.ResultPile = result;
                break;
            }
            default: return -1;
        }
        if (!ok) return 0;
        held = s.Hold[ks] != 0;
    }
    return -1;
}

void ZbG::stshufClean() {
    const int32_t total = run.ShuffleScript.Size[1] * 52;
    if (total < 1 || total > kPileSlots) return;
    int32_t first = roundToLong(run.ShuffleScript.Size2[1] * static_cast<double>(total) / 100.0);
    first = std::clamp(first, 0, total);
    std::fill(std::begin(realShuffle.PileSizes), std::end(realShuffle.PileSizes), 0);
    for (int32_t c = 1; c <= total; ++c) {
        if (c <= first)
            realShuffle.ShufflePiles[1 + 1][c] = c;
        else
            realShuffle.ShufflePiles[2 + 1][c - first] = c;
    }
    realShuffle.PileSizes[1 + 1] = first;
    realShuffle.PileSizes[2 + 1] = total - first;
    StShuf();
}

int32_t ZbG::DoZbSHuf() {
    const int32_t n = setup.ShoeSize;
    const bool tracking = setup.SimSetup.CutKind == 4;
    bool real = run.RealShuffleOn != 0 && n >= 1 && n <= kPileSlots;
    if (real) {
        // 2. The slug's counts start again; every so many shuffles the
        //    decks are fresh instead of shuffled by hand.
        cut.ZoneCounts[0] = cut.ZoneCounts[1] = 0;
        cut.ZoneCount = 0;
        if (realShuffle.ShuffleCounter > setup.SimSetup.ShufflesPerDecks) {
            realShuffle.ShuffleCounter = 0;
            real = false;
        } else {
            ++realShuffle.ShuffleCounter;
        }
    }
    if (real) {
        // 3. A tray holding more cards than the shoe cannot be shuffled: it
        //    is counted as a failed shuffle, and fresh decks follow.
        const int32_t c = play.DiscardTrayCount;
        if (c > n) {
            run.NextCard = n;
            ++stats.zMiscPots_[9];
            ++stats.zMiscPots_[10];
            real = false;
        } else {
            // 4. Card numbers: the stub is pile 2, the tray pile 1 (the last
            // card picked up on top).
            std::fill(std::begin(realShuffle.PileSizes), std::end(realShuffle.PileSizes), 0);
            for (int32_t j = 1; j <= n - c; ++j) {
                realShuffle.ShuffleDeck[j] = setup.ShoeCards[c + j];
                realShuffle.ShufflePiles[2 + 1][j] = j;
            }
            for (int32_t i = 1; i <= c; ++i) {
                realShuffle.ShuffleDeck[n - c + i] = play.DiscardTray[c - i + 1];
                realShuffle.ShufflePiles[1 + 1][i] = n - c + i;
            }
            realShuffle.PileSizes[1 + 1] = c;
            realShuffle.PileSizes[2 + 1] = n - c;
            // 5. Shuffle tracking: the counts of the zones the tracker follows
            //    in the discard tray, before they are shuffled.
            if (tracking) computeZoneCounts(*this);
            // 6. The script shuffles the piles; a script that fails, or that
            //    does not end with the whole shoe in one pile, leaves fresh
            //    decks instead.
            if (StShuf() == 0 || !validPile(realShuffle.ResultPile) || realShuffle.PileSizes[realShuffle.ResultPile + 1] != n) {
                ++stats.zMiscPots_[9];
                real = false;
            } else {
                // 7. Cut: m cards go from the bottom to the top. A cut outside
                // 0..n turns the stack round by m modulo n.
                int32_t m = DoCut();
                if (m < 0 || m > n) m = ((m % n) + n) % n;
                const int32_t* result = realShuffle.ShufflePiles[realShuffle.ResultPile + 1];
                int32_t sum = 0;
                for (int32_t i = 1; i <= n; ++i) {
                    const int32_t card = i <= m ? result[n - m + i] : result[i - m];
                    const int16_t id = (card >= 1 && card <= n) ? realShuffle.ShuffleDeck[card] : 0;
                    setup.ShoeCards[i] = id;
                    setup.ShoeValues[i] = valueOfIdentity(id);
                    sum += id;
                }
                if (static_cast<int16_t>(sum) == run.ShoeChecksum) {
                    ++stats.zMiscPots_[8];
                    play.DiscardTrayCount = 0;
                    return -1;
                }
                ++stats.zMiscPots_[9];
            }
        }
    }
    // 8. Fresh decks. A slug placed in the previous shoe means nothing in
    // freshly mixed decks: the tracking window and its table are dropped.
    cut.ZoneCounts[0] = cut.ZoneCounts[1] = 0;
    cut.ZoneCount = 0;
    if (tracking) clearTrackingSlug(*this);
    layOutAndMixFreshShoe(*this);
    play.DiscardTrayCount = 0;
    return 0;
}

}  // namespace ZBG_NS
}  // namespace zbg
