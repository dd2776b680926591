// What the shuffle analysis decides, without a window: the colour table, the
// stretch of cards followed (by segment, by From and To card, or all), the
// numbering shown (from the top or the bottom), each followed card's
// positions before and after the shuffle and its colour, the number lists
// and their copy text, the analysis run over a shoe with a given discard
// count, the re-shuffle's drawn discard count, the picture heights of the
// layout and the settings' first-use values.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/grid/grid_description.h"
#include "common/records/settings_record.h"
#include "common/records/shuffle_script_record.h"
#include "common/shuffle/shuffle_executor.h"

namespace zb::shuffle {

inline constexpr int kStackPicMargin = 80;
inline constexpr int kStackPicBreadth = 203;
inline constexpr int kNotFound = 417;  // the other position of a card the final pile does not hold
inline constexpr int kPaintInterval = 15;  // milliseconds between two lines while "Paint" draws them

struct Rgb {
    int red, green, blue;
    bool operator==(const Rgb&) const = default;
};
// Colour number n (n >= 0) of the table, taken modulo 32, and the colour of
// numbers written on it.
Rgb xQBColor(int n);
Rgb bandTextColour(int n);

// How the followed stretch is chosen, the line origin and the colouring (the
// numbers are the options' indices as the settings keep them).
enum class SegmentMode { SizeAndNumber = 0, FromAndTo = 1, All = 2 };
enum class LineOrigin { FromStack = 0, ToStack = 1 };
enum class Colouring { AllRed = 0, QuarterDecks = 1, ByCard = 2, ByBand = 3, HalfDecks = 4, OneDecks = 5 };

// Segments of `size` cards in `cards`: the number rounded up.
int segmentCount(int cards, int size);

struct Stretch {
    int first = 1;
    int last = 0;
};
struct StretchChoice {
    SegmentMode mode = SegmentMode::SizeAndNumber;
    int segmentSize = 26;
    int segmentNumber = 1;
    int fromCard = 1;
    int toCard = 26;
    bool topDown = true;  // cards numbered from the top
};
// The positions of the origin stack followed.
Stretch followedStretch(int cards, const StretchChoice& choice);

// Position q as the user sees it.
inline int shownNumber(int position, int cards, bool topDown) {
    return topDown ? position : cards + 1 - position;
}

int colourNumber(Colouring colouring, int x, int cards, int bandSize, bool topDown);

// One followed card: its loop position x, before (a) and after (b).
struct FollowedCard {
    int x, before, after, colour;
};
std::vector<FollowedCard> followCards(const PileTable& piles, int finalPile, int cards, LineOrigin origin,
                                      Stretch stretch, Colouring colouring, int bandSize, bool topDown);

// The two number lists: rows of (shown x, shown other, colour number), one
// list sorted by its second column ("From Stack": list 1; "To Stack": list 0).
using NumberList = std::vector<std::array<int, 3>>;
std::array<NumberList, 2> numberLists(const std::vector<FollowedCard>& cards, int cardCount,
                                      LineOrigin origin, bool topDown);

// A list as the clipboard gets it: each of the two cells of a row followed
// by a tab, each row by a carriage return.
std::string copyText(const NumberList& rows);

// A list as a grid of two columns, each row in its card's colour.
grid::GridDescription numberGrid(const NumberList& rows);

// Lays the shoe out with `discards` cards in pile 1 and runs the script:
// true when the final pile holds the whole shoe once.
template <class Random>
bool analysisRun(PileTable& piles, int& finalPile, ShuffleScriptRecord& script, int discards,
                 const ShuffleOptions& options, Random& random) {
    const int decks = script.Size[1];
    const int cards = kCardsPerDeck * decks;
    if (decks < 1 || decks > kMostDecks || discards < 0 || discards > cards) return false;
    // 1. Every pile empty.
    piles.clearCounts();
    // 2. The stub in pile 2, the discards in pile 1.
    for (int i = 1; i <= cards - discards; ++i)
        piles.card(2, i) = static_cast<std::int16_t>(i);
    for (int i = 1; i <= discards; ++i)
        piles.card(1, i) = static_cast<std::int16_t>(cards - discards + i);
    piles.count(2) = static_cast<std::int16_t>(cards - discards);
    piles.count(1) = static_cast<std::int16_t>(discards);
    // 3. The script, with the shuffle's own decks.
    ShuffleExecutor<PileTable, Random> executor(piles, random, options);
    executor.restoreFinalPile(finalPile);
    const bool ran = executor.runSteps(script);
    finalPile = executor.finalPile();
    // 4. Every card once in the final pile.
    return ran && holdsWholeShoe(piles, finalPile, decks);
}

// The discards of the first run: the START step's percentage of the cards.
int firstDiscards(const ShuffleScriptRecord& script);
// The discards of a re-shuffle: the percentage drawn within the START
// step's spread; above the cards, 10 cards are left in the stub.
template <class Random>
int reshuffleDiscards(const ShuffleScriptRecord& script, std::int16_t precision, Random& random) {
    const int cards = kCardsPerDeck * script.Size[1];
    const int percent = randomGrabSize(script.Size2[1], script.Spread[1], precision, random);
    int discards = nearest(cards * static_cast<double>(percent) / 100.0);
    if (discards > cards) discards = cards - 10;
    return discards;
}

// The height of the pictures for a window `innerHeight` pixels high: the
// cards plus a margin.
int pictureHeight(int innerHeight, int decks);

// The kept options, with first-use values for fields never set, and the
// segment size brought within half the cards.
struct AnalysisOptions {
    int segmentSize, lineOrigin, colourMode, segmentMode, segmentNumber, bandSize, fromCard, toCard;
    bool extendLines, showNumbers;
};
AnalysisOptions analysisOptions(SettingsRecord& settings, int cards);
void keepAnalysisOptions(SettingsRecord& settings, const AnalysisOptions& options);

}  // namespace zb::shuffle
