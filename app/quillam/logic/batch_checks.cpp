// Go's checks of a batch, in the order the user meets them, and the automatic lowest count tracked; see
// batch_checks.h.
#include "app/quillam/logic/batch_checks.h"

#include <algorithm>

#include "common/ask/typed_values.h"

namespace zb::quillam::batch {

namespace {

constexpr std::int16_t kRunningCountOnly = 2;  // the true-count divisor code of an unbalanced count
constexpr std::int16_t kNoStrategy = -1;
constexpr std::size_t kTenValue = 10;
// The rounds box by the label the page shows beside it.
constexpr const char* kRoundsLabel = "Rounds (Millions)";

}  // namespace

bool unbalancedCount(const PlayStrategyRecord& strategy) {
    return strategy.TrueCountDivisor == kRunningCountOnly;
}

bool wongs(const BetStrategyRecord& strategy) {
    return strategy.WongOutCondition > 0 || strategy.WongInCondition > 0;
}

int automaticLowestCount(const PlayStrategyRecord& strategy, int decks) {
    if (!unbalancedCount(strategy) || decks < 1) return -1;
    // 1. The point values of one deck: ace..nine, red and black averaged, then the tens
    double sum = 0;
    for (std::size_t card = 1; card <= 9; ++card)
        sum += strategy.CardValues[card];
    if (strategy.SeparateRedBlack != 0) {
        double black = 0;
        for (std::size_t card = 1; card <= 9; ++card)
            black += strategy.BlackCardValues[card];
        sum = roundToEven((sum + black) / 2);
    }
    sum = (sum + 4.0 * strategy.CardValues[kTenValue]) * 4;
    // 2. Over the shoe, in whole points (the values are in tenths)
    const double shoe = roundToEven(sum * decks / 10);
    // 3. The pivot below the initial running count of the deck count
    const int initial = strategy.StartingCounts[static_cast<std::size_t>(std::min(decks, 8) - 1)];
    return roundToEven((shoe + initial - 4 - decks) - shoe / decks);
}

GoDecision checkGo(const GoInputs& in, const std::function<bool(const std::string&)>& confirm) {
    GoDecision d;
    const auto refuse = [&d](std::string message) {
        d.go = false;
        d.message = std::move(message);
        return d;
    };
    // 1. Companion mode needs a strategy attached on the Rules page
    if (in.companion && in.seatStrategyNumber == kNoStrategy)
        return refuse("You must select a strategy on the Rules page.");
    // 2. Seat 0's playing strategy: readable, one set of values
    if (const auto* failed = std::get_if<std::string>(&in.strategy)) return refuse(*failed);
    const auto& strategy = std::get<PlayStrategyRecord>(in.strategy);
    if (strategy.SeparateRedBlack != 0)
        return refuse(
            "Sorry, playing strategies with different values for red and black are not supported by ZbQm. "
            "This "
            "requires ZbData");
    // 3. The Wonging strategy: readable; backing off needs a second player at every ticked deck count
    if (const auto* failed = std::get_if<std::string>(&in.wongingStrategy)) return refuse(*failed);
    d.wonging = wongs(std::get<BetStrategyRecord>(in.wongingStrategy));
    if (d.wonging) {
        for (std::size_t b = 0; b < kDeckBoxes.size(); ++b)
            if (in.page.decks[b] && in.page.players[b] < 2)
                return refuse("Must be more than one player when Wonging.");
    }
    // 4. An unbalanced count normally takes the automatic lowest count
    if (!in.page.autoLowest && !d.wonging && !in.depthBetting && unbalancedCount(strategy) &&
        !confirm(kUnbalancedQuestion))
        return refuse("");
    // 5. The rounds box, clamped to 50 .. 300,000
    d.roundsText = in.page.roundsText;
    if (auto message = clampRoundsText(d.roundsText)) return refuse(*message);
    if (d.roundsText != in.page.roundsText) {
        const bool raised = roundsValue(in.page.roundsText) < roundsValue(d.roundsText);
        d.roundsNotice = raised ? tooSmallMessage(kRoundsLabel, d.roundsText)
                                : tooLargeMessage(kRoundsLabel, d.roundsText);
    }
    // 6. A name, a deck count and a rule
    if (in.page.simName.empty()) return refuse("Enter a name for the sim.");
    if (std::none_of(in.page.decks.begin(), in.page.decks.end(), [](bool b) { return b; }))
        return refuse("No Sims Included");
    if (std::none_of(in.page.rules.begin(), in.page.rules.end(), [](bool b) { return b; }))
        return refuse("No Rules Included");
    d.go = true;
    return d;
}

}  // namespace zb::quillam::batch
