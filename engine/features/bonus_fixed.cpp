// The fixed bonuses of the set-up: blackjack variants, 777, 678 and five-
// and six-card hands, paid on a seat's first hand.
#include <algorithm>

#include "engine/class/zbg.h"

namespace zbg {
inline namespace ZBG_NS {

namespace {

// Fixed bonuses by their set-up index.
enum FixedBonus {
    // These values index BonusValue and BonusChance, and the two-card loop runs from this entry to
    // kSpadesBlackjack, so the first six must stay contiguous.
    kAjBlackjack = 0,
    kAjSpades = 1,
    kAjBlack = 2,
    kAjSuited = 3,
    kSuitedBlackjack = 4,
    kSpadesBlackjack = 5,
    kFiveCardsUnbusted = 6,
    kSixCardsUnbusted = 7,
    kFiveCard21 = 8,
    kSixCard21 = 9,
    kTripleSeven = 10,
    kSuitedTripleSeven = 11,
    kSixSevenEight = 12,
    kSuitedSixSevenEight = 13,
};

// A first hand split into several hands holds this card count.
constexpr int32_t kSplitCards = 100;

}  // namespace

// Adds each bonus straight into Winloss, so the caller sees the raised result. Each group of
// bonuses notes Winloss before paying and books the difference times BetsM in its own statistics.
void ZbG::NormalBonuses(int16_t& seat, int32_t& SplitHands, int32_t& Winloss, int32_t& pt1, int32_t& BetsM,
                        int32_t& WinLossX) {
    const int s = seat;
    // Baseline for booking: gains up to this value are already counted.
    int32_t a = Winloss;
    const bool mustWin = setup.FixedBonusAny != 0;
    // With mustWin set, a result of 0 or less earns nothing; the test uses Winloss before any
    // bonus is added.
    if (SplitHands == 0 && !(a <= 0 && mustWin)) {
        const int32_t cards = play.FirstHandCards[s];
        // Pays bonus k when it is on; with a chance below 1 only when the
        // draw falls below it (the suits are not dealt for these bonuses).
        auto on = [&](int k) { return setup.BonusValue[k] > 0; };
        auto drawn = [&](int k) { return rnd() < static_cast<float>(setup.BonusChance[k]); };

        if (pt1 == 21) {
            for (int k = kAjBlackjack; k <= kSpadesBlackjack; ++k) {
                if (!on(k)) continue;
                // The draw comes before the card count, so each enabled index uses up a random
                // number on any 21. Swapping the operands would shift the later draws.
                if (drawn(k) && cards == 2) {
                    Winloss += setup.BonusValue[k];
                    ++stats.zxBonusN1_[s];
                }
            }
            stats.zxBonusU1_[s] += (Winloss - a) * BetsM;
            const int32_t c = Winloss;

            const int16_t* v = play.HandCardValues[0][s];
            // The split marker 100 would pass the test for three or more cards, so it is excluded
            // by name.
            const bool threeCards = cards >= 3 && cards != kSplitCards;
            const bool sevens = threeCards && v[1] == 7 && v[2] == 7 && v[3] == 7;
            const int lo = std::min({v[1], v[2], v[3]});
            const int hi = std::max({v[1], v[2], v[3]});
            // With 6 lowest and 8 highest, a sum of 21 forces the third card to be 7, in whatever
            // order they came.
            const bool sixSevenEight = threeCards && lo == 6 && hi == 8 && v[1] + v[2] + v[3] == 21;
            auto pay3 = [&](int k) {
                Winloss += setup.BonusValue[k];
                ++stats.zxBonusN3_[s];
            };
            if (sevens && on(kTripleSeven)) pay3(kTripleSeven);
            // Paid on top of the plain 777 bonus when both are on, and counted as a second hit.
            if (sevens && on(kSuitedTripleSeven) && drawn(kSuitedTripleSeven)) pay3(kSuitedTripleSeven);
            if (sixSevenEight && on(kSuitedSixSevenEight) && drawn(kSuitedSixSevenEight)) pay3(kSuitedSixSevenEight);
            if (sixSevenEight && on(kSixSevenEight)) pay3(kSixSevenEight);
            stats.zxBonusU3_[s] += (Winloss - c) * BetsM;

            const int32_t f = Winloss;
            auto pay2 = [&](int k) {
                Winloss += setup.BonusValue[k];
                ++stats.zxBonusN2_[s];
            };
            if (cards == 6 && on(kSixCard21)) pay2(kSixCard21);
            if (cards == 5 && on(kFiveCard21)) pay2(kFiveCard21);
            stats.zxBonusU2_[s] += (Winloss - f) * BetsM;
            // Moves the baseline past the 21 bonuses, which would otherwise be booked again below.
            a = Winloss;
        }
        if (pt1 < 22) {
            if (cards != kSplitCards) {
                // Thresholds overlap: six cards totalling 18 collect both unbusted bonuses, five
                // cards only the second.
                if (cards > 5 && on(kSixCardsUnbusted)) {
                    Winloss += setup.BonusValue[kSixCardsUnbusted];
                    ++stats.zxBonusN2_[s];
                }
                if (cards > 4 && on(kFiveCardsUnbusted)) {
                    Winloss += setup.BonusValue[kFiveCardsUnbusted];
                    ++stats.zxBonusN2_[s];
                }
            }
            stats.zxBonusU2_[s] += (Winloss - a) * BetsM;
            a = Winloss;
        }
    }
    // When no bonus was paid, a still equals the Winloss passed in.
    if (setup.LogRounds > 0) log.BonusLog.FixedBonusResult += a - WinLossX;
}

}  // namespace ZBG_NS
}  // namespace zbg
