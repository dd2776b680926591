// The viewer's spinner conversions as plain functions: the shoe display
// (percent dealt and decks dealt from the cards behind the cut card), the
// decks-dealt steps, percent to cards, the bankroll positions and the risk
// and Kelly tables that set each other.
//
// Promises: every function is pure; no input (a position outside its table,
// a shoe of 0 cards) ends in a crash. Risk positions are held to 1..20 and
// Kelly positions to 1..16 before they are looked up.
#pragma once

#include <cstdint>
#include <string>

namespace zb::quillam {

// The shoe on display. The deck words "Three", "Five" and "Seven" read the
// tables of 2, 4 and 6 decks; the shoe itself holds one deck more.
struct ShoeFigures {
    int cards = 0;
    int decks = 0;
};
ShoeFigures shoeFigures(const std::string& deckWord, int viewedCards, int viewedDecks);
// The slot deck count of a deck word: 1, 2 ("Double", "Three"), 4 ("Four",
// "Five"), 6 ("Six", "Seven") or 8 ("Eight"); 0 for any other text.
int slotDecksOf(const std::string& deckWord);

// The percent spinner's text: 100 - cut x 100 / shoe cards as "#0.0".
std::string percentDealtText(double cutCards, const ShoeFigures& shoe);
// The decks-dealt caption: shoe decks - cut / 52 as "#0.00", "/", shoe decks.
std::string decksDealtCaption(double cutCards, const ShoeFigures& shoe);

// The cut card after one decks-dealt step (down: fewer decks dealt), held
// within lowest..highest, before the cut-card spinner rounds it.
double cutCardsAfterDeckStep(int viewedDecks, int viewedCards, double cutCards, bool down, double lowest,
                             double highest);
// The cut card for a percent dealt, held within lowest..highest.
int cutCardsForPercent(double percent, int shoeCards, int lowest, int highest);

// The bankroll amount of a bankroll step position (32-bit arithmetic).
std::int32_t bankrollAmount(int position);

// The risk table: the risk of ruin in percent at a risk position and the
// Kelly position it gives; the Kelly table likewise.
struct RiskRow {
    double riskPercent = 0;
    int kellyPosition = 0;
};
struct KellyRow {
    double factor = 0;
    int riskPosition = 0;
};
RiskRow riskRow(int position);
KellyRow kellyRow(int position);
inline constexpr int kRiskPositions = 20;
inline constexpr int kKellyPositions = 16;

// A number in its shortest text (0.025, 13.53, 30).
std::string shortestNumberText(double value);
// The Kelly caption of a risk in percent: -2 / ln(risk / 100) as "#0.00".
std::string kellyCaptionOfRisk(double riskPercent);
// The risk caption of a Kelly factor: e^(-2 / factor) as "#0.00%".
std::string riskCaptionOfKelly(double factor);

}  // namespace zb::quillam
