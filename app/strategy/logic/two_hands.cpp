// The two-hand option of the Quillam batches ("Two Hands" window); see two_hands.h.
#include "app/strategy/logic/two_hands.h"

#include <algorithm>

#include "app/strategy/logic/bet_table_generation.h"

namespace zb::strategy::two_hands {

namespace {

// Moves the two-hand choice between its window form and the strategy and set-up records, and
// builds and stores the strategy that carries it. choiceOf brings stored values into range on the
// way out, while applyChoice writes the choice and regenerates both bet tables from it.
// shippedStrategy ends with applyChoice too, so a fresh strategy and an edited one get their
// tables by the same rule.
constexpr std::int16_t kOneUnitOneHand = 1;
constexpr std::int16_t kOneUnitTwoHands = 1001;
constexpr int kSwitchColumn = 1;  // the count column that plays two hands in mode 2

}  // namespace

TwoHandsChoice choiceOf(const BetStrategyRecord& strategy) {
    TwoHandsChoice choice;
    const int mode = strategy.BetTwoHandsMode;
    choice.mode = (mode >= kOneHand && mode <= kSwitchAtCount) ? mode : kOneHand;
    // The explicit int gives std::clamp one common type for the stored field and the two limits.
    choice.switchCount = std::clamp<int>(strategy.BetTwoHandsCount, kLowestSwitchCount, kHighestSwitchCount);
    return choice;
}

// The choice is stored as given, without a range check, so callers pass values already within the
// limits. Previous table contents are lost.
void applyChoice(const TwoHandsChoice& choice, BetStrategyRecord& strategy, SimSetupRecord& sim) {
    strategy.BetTwoHandsMode = static_cast<std::int16_t>(choice.mode);
    strategy.BetTwoHandsCount = static_cast<std::int16_t>(choice.switchCount);
    strategy.SeatsRequired = choice.mode != kOneHand ? 2 : 1;
    for (int row = 0; row < BetStrategyRecord::kCountRows; ++row)
        for (int bet = 0; bet < BetStrategyRecord::kAdvancedBets; ++bet) {
            // Mode 1 gives two hands in each row, mode 2 in row 1 alone, and mode 0 in none.
            const bool twoHands =
                choice.mode == kTwoHands || (choice.mode == kSwitchAtCount && row == kSwitchColumn);
            strategy.advancedTable(row, bet) = twoHands ? kOneUnitTwoHands : kOneUnitOneHand;
        }
    // The copy has to follow the loop, since it takes over the finished first table.
    strategy.AdvancedTable2 = strategy.AdvancedTable;
    sim.TwoHandsMode = static_cast<std::int16_t>(choice.mode);
    sim.TwoHandsCount = static_cast<std::int16_t>(choice.switchCount);
}

BetStrategyRecord shippedStrategy() {
    constexpr std::int16_t kOn = -1;
    BetStrategyRecord r;
    r.BetName = "Quillam Batch";
    // One level and no count: the editor's strategy without a count.
    r.CountRangeStart = -1;
    r.CountRangeBase = 0;
    r.CountRangeEnd = -1;
    r.BasicStrategy = kOn;
    r.ShuffleBet = 1;
    r.ShuffleHands = 1;
    r.TablesWidened = kOn;
    r.LastHandStatus = lastHandDefaults(false);
    applyBetEditorDefaults(r);
    fillDepthColumns(r, true);
    r.StandardBets[0] = 1;
    r.StandardHands[0] = 1;
    auto rows = basicTableRows(r);
    DoConv(r, rows, coverOptionsOf(r), r.ShuffleHands);
    completeBetTables(r);
    // The Advanced tool: the tables are kept and edited from now on.
    r.BasicStrategy = 0;
    // applyChoice also fills a set-up, but here just the strategy is wanted, so this record is
    // dropped.
    SimSetupRecord unused;
    // Runs after the table building because it overwrites the cells: the default choice leaves 1,
    // one hand of one unit, in each.
    applyChoice(TwoHandsChoice{}, r, unused);
    return r;
}

BetStrategyRecord readStrategy(const std::filesystem::path& dataFolder) {
    // A zero-filled record has mode 0, which choiceOf reads as one hand.
    return readBetStrategy(dataFolder, kStrategyNumber, IfMissing::ReadZeros);
}

void writeStrategy(const std::filesystem::path& dataFolder, const BetStrategyRecord& strategy) {
    writeBetStrategy(dataFolder, kStrategyNumber, strategy);
}

}  // namespace zb::strategy::two_hands
