// The extended bet report: one row per depth slot of a batch's tables, from
// the first to the last card count the deck count allows, with the optimal
// bet of each count and the row's risk of ruin, win rate, DI and Score.
//
// Each row is the viewer's per-count calculation at that depth: the Kelly
// bets, the optimal ramp improved in eighteen passes over every played
// count, its shown money bets, and (unless the minimum bet is set by hand)
// the minimum bet the bankroll carries, after which the row is calculated
// once more. With "Rational Bets" each row is first calculated to find the
// rounded money unit of the bankroll, then again on that unit.
//
// A plain function of its inputs: the caller hands over the count windows
// (the summary's per-count sums up to a depth slot) and the controls' values.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/quillam/analysis/summary_cell.h"

namespace zb::quillam {

struct ExtendedReportInput {
    // The count window of depth slot p (its count slots from the report's
    // first slot to `lastSlot`); called once per row.
    std::function<summary::CountWindow(int firstSlot, int lastSlot, int depthSlot, bool backCounting)> window;

    std::string decks = "Six";          // the deck list's text: "Single", "Double", "Four", "Six", "Eight"
    bool deckIncluded = true;           // the batch holds that deck count
    std::array<bool, 8> pairSkipped{};  // rule pairs the batch skipped
    int ruleListPosition = 0;           // the chosen rule set's place in the rule list ("H17" is 8)
    int batchDepthMark = 0;
    bool rounds = false;        // rows by round instead of by card count
    int roundsSpinMaximum = 9;  // the rounds spinner's maximum (single deck by rounds)

    std::vector<std::string> countLabels;  // the count grid's labels, count rows 2 on
    int countGridRows = 16;                // 21 rows give 19 count columns, else 14

    bool backCounting = false;
    int backCountEntry = 0;  // the entry true count of the back-count spinner
    int batchCountParam = 0;
    int lastSlot = 36;

    std::array<std::int64_t, summary::kCountRows> viewerBets{};  // money, count rows 2..rampTop
    int rampTop = 15;

    double minimumBet = 10;
    double chip = 1;
    double roundsPerHour = 100;
    double bankroll = 10000;  // the bankroll text as a number
    double kellyFactor = 1;   // the Kelly factor the bankroll is played at
    bool twoHands = false;
    bool wholeUnits = false;    // "Minimum Bet Size"
    bool listedLevels = false;  // "Use Simplify Table"
    std::array<float, 11> levels{2, 4, 6, 8};
    bool rationalBets = false;
    bool manualMinimumBet = true;  // "Manually Adjust Min Bet"
    int plainBetsSetting = 0;      // the viewer setting 20: -1 skips the optimal ramp
};

// What one row calculation leaves for the viewer.
struct ExtendedRowFigures {
    summary::PerCount optimalUnits{};
    std::array<std::int64_t, summary::kCountRows> betMoney{};
    double sdPerRound = 0;
    double sdPerHour = 0;
    double optimalEVPercent = 0;
    double bankrollPerUnit = 0;
    double winHour = 0;  // the W/R cell's figure
    double di = 0;
    double score = 0;
    double risk = 1;
};

struct ExtendedReport {
    // Row 0 the headings, then one row per depth slot (empty when the deck
    // count or rule set is not in the batch, or "H17" with more than one deck).
    std::vector<std::vector<std::string>> table;
    int countColumns = 14;
    double minimumBet = 0;  // the minimum bet after the run
    int rationalPass = 0;
    ExtendedRowFigures last;  // the last row's figures
};

// The first and last card count of the report for a deck list text; false
// for an unknown text.
bool reportCardRange(const std::string& decks, bool rounds, int roundsSpinMaximum, int batchDepthMark,
                     int& deckCount, int& first, int& last);

ExtendedReport DoGOPx(const ExtendedReportInput& in);

}  // namespace zb::quillam
