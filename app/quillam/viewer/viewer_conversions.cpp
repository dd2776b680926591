// The viewer's spinner conversions (viewer_conversions.h).
#include "app/quillam/viewer/viewer_conversions.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "common/format/number_format.h"

namespace zb::quillam {

namespace {

// Turns spinner positions into cut cards, amounts and captions, keeping no state between calls.
// The figures made by shoeFigures feed the two caption functions, while the deck step works on the
// viewed slot's own decks and cards. Two constant tables tie risk and Kelly positions to each
// other, and their lookups clamp the position before indexing.
bool isOddDeckWord(const std::string& word) {
    return word == "Three" || word == "Five" || word == "Seven";
}

// The second number is a 1-based Kelly position. The tables are not exact inverses: risk position
// 1 gives Kelly position 4, whose row gives risk position 2.
constexpr std::array<RiskRow, kRiskPositions> kRiskTable{{
    {0.01, 4}, {0.025, 4},  {0.05, 4}, {0.1, 5}, {0.25, 5}, {0.5, 6}, {1, 6},
    {2, 7},    {3, 8},      {4, 8},    {5, 9},   {6, 9},    {8, 10},  {10, 11},
    {12, 11},  {13.53, 12}, {15, 12},  {20, 13}, {25, 14},  {30, 15},
}};

constexpr std::array<KellyRow, kKellyPositions> kKellyTable{{
    {0.1, 1},
    {0.125, 1},
    {0.2, 1},
    {0.25, 2},
    {0.333, 5},
    {0.4, 6},
    {0.5, 8},
    {0.6, 10},
    {0.7, 12},
    {0.8, 13},
    {0.9, 15},
    {1, 16},
    {1.25, 18},
    {1.5, 19},
    {1.75, 20},
    {2, 20},
}};

}  // namespace

int slotDecksOf(const std::string& deckWord) {
    if (deckWord == "Single") return 1;
    if (deckWord == "Double" || deckWord == "Three") return 2;
    if (deckWord == "Four" || deckWord == "Five") return 4;
    if (deckWord == "Six" || deckWord == "Seven") return 6;
    if (deckWord == "Eight") return 8;
    return 0;
}

ShoeFigures shoeFigures(const std::string& deckWord, int viewedCards, int viewedDecks) {
    if (isOddDeckWord(deckWord)) return {viewedCards + 52, viewedDecks + 1};
    return {viewedCards, viewedDecks};
}

std::string percentDealtText(double cutCards, const ShoeFigures& shoe) {
    // An empty shoe gives an empty text, since the division below needs a card count.
    if (shoe.cards == 0) return {};
    return fmt::formatNumber(100 - cutCards * 100 / shoe.cards, "#0.0");
}

std::string decksDealtCaption(double cutCards, const ShoeFigures& shoe) {
    return fmt::formatNumber(shoe.decks - cutCards / 52, "#0.00") + "/" + std::to_string(shoe.decks);
}

// The result is not rounded. In one deck the middle stop is 19.552 cards, and the tests against 20
// expect the caller to hand back the rounded 20; with 19.552 a step down would land on the same
// stop again. In six decks, 78 cards behind the cut mean 4.5 decks dealt: down gives 4 decks (104
// cards), up gives 5 (52 cards). Subtracting 0.001 makes a step down leave an exact half deck.
double cutCardsAfterDeckStep(int viewedDecks, int viewedCards, double cutCards, bool down, double lowest,
                             double highest) {
    // Decks dealt, counted in the deck slot, as a single-precision number.
    const float dealt = static_cast<float>(viewedDecks - cutCards / 52);
    float next = 0;
    if (viewedDecks == 1) {
        // Three stops: 26, 20 (0.624 deck dealt, 19.552 cards) and 13 cards behind the cut.
        if (down)
            next = cutCards >= 20 ? 0.5F : 0.624F;
        else
            next = cutCards > 20 ? 0.624F : 0.75F;
    } else if (viewedDecks == 2) {
        // Three stops: 52, 39 and 26 cards behind the cut.
        if (down)
            next = cutCards >= 39 ? 1.0F : 1.25F;
        else
            next = cutCards > 39 ? 1.25F : 1.5F;
    } else {
        // The next half deck below or above.
        next = down ? std::trunc(2 * dealt - 0.001F) / 2 : std::trunc(2 * dealt + 1) / 2;
    }
    double x = next;
    // Limits apply to the cut card, so each is turned back into decks dealt. The lowest is tested
    // last and wins if the two conflict.
    if (highest < viewedCards - 52 * x) x = (viewedCards - highest) / 52;
    if (lowest > viewedCards - 52 * x) x = (viewedCards - lowest) / 52;
    return viewedCards - 52 * x;
}

// Halves round to even: 37.5 percent of 52 cards is 19.5 dealt, leaving 32.5, which becomes 32.
// The clamp needs lowest to be no greater than highest.
int cutCardsForPercent(double percent, int shoeCards, int lowest, int highest) {
    const auto dealtTimes100 = fmt::roundHalfEven(percent * shoeCards);
    const auto n = fmt::roundHalfEven(shoeCards - static_cast<double>(dealtTimes100) / 100);
    return static_cast<int>(std::clamp<std::int64_t>(n, lowest, highest));
}

// Steps widen with the position, so position 450 gives 1700 + 25 * 50 = 2950. The sums run in 64
// bits so that a huge position reaches the final clamp without overflowing.
std::int32_t bankrollAmount(int position) {
    const std::int64_t v = position;
    std::int64_t amount = 0;
    if (v < 100)
        amount = v;
    else if (v < 200)
        amount = 100 + 2 * (v - 100);
    else if (v < 300)
        amount = 300 + 5 * (v - 200);
    else if (v < 400)
        amount = 700 + 10 * (v - 300);
    else if (v < 500)
        amount = 1700 + 25 * (v - 400);
    else if (v < 600)
        amount = 4200 + 100 * (v - 500);
    else if (v < 700)
        amount = 15000 + 1000 * (v - 600);
    else
        amount = 115000 + 5000 * (v - 700);
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, INT32_MIN, INT32_MAX));
}

RiskRow riskRow(int position) {
    return kRiskTable[static_cast<std::size_t>(std::clamp(position, 1, kRiskPositions) - 1)];
}

KellyRow kellyRow(int position) {
    return kKellyTable[static_cast<std::size_t>(std::clamp(position, 1, kKellyPositions) - 1)];
}

std::string shortestNumberText(double value) {
    std::string text = fmt::formatNumber(value, "0.##########");
    // A whole number can come back with a bare decimal point, which is dropped here.
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

// The risk must lie above 0 and below 100, because the logarithm of 1 is 0; the table's rows run
// from 0.01 to 30. A risk of 13.53 gives 1.00.
std::string kellyCaptionOfRisk(double riskPercent) {
    return fmt::formatNumber(-2 / std::log(riskPercent / 100), "#0.00");
}

std::string riskCaptionOfKelly(double factor) {
    return fmt::formatNumber(std::exp(-2 / factor), "#0.00%");
}

}  // namespace zb::quillam
