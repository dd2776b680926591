// The fixed bonuses of the house rules as the Quillam batches' "ZbQm - Bonuses" window edits them; see
// fixed_bonuses.h.
#include "app/strategy/logic/fixed_bonuses.h"

#include <limits>

#include "app/strategy/logic/numeric_text.h"

namespace zb::strategy::fixed_bonuses {

namespace {

// Moves fourteen bonus amounts and fifteen check boxes between a set-up record and an editable
// view made of texts and bools. loadFixedBonuses fills the view, the window edits it, and
// closeFixedBonuses writes it back, giving an empty string on success. Amount k, box k and caption
// k belong together by index alone, so a change of order in one array must be made in the others;
// the last box has no amount.
constexpr std::int16_t kTrue = -1;
constexpr int kLowestAmount = std::numeric_limits<std::int16_t>::min();

}  // namespace

const std::array<const char*, kBoxes>& boxCaptions() {
    static const std::array<const char*, kBoxes> captions = {"AJ Blackjack",
                                                             "AJ Spades",
                                                             "AJ Black",
                                                             "AJ Suited",
                                                             "Suited BJ",
                                                             "Spades BJ",
                                                             "Five cards unbusted",
                                                             "Six cards unbusted",
                                                             "Five card 21",
                                                             "Six card 21",
                                                             "777",
                                                             "Suited 777",
                                                             "678",
                                                             "Suited 678",
                                                             "Bonus must win to pay"};
    return captions;
}

FixedBonusView loadFixedBonuses(const SimSetupRecord& sim) {
    FixedBonusView view;
    for (std::size_t k = 0; k < kBonuses; ++k)
        view.amounts[k] = std::to_string(sim.BonusPayoffs[k]);
    // Any non-zero flag reads as ticked, while the close writes -1 for a tick, so a record that
    // held 1 holds -1 after a load and a close.
    for (std::size_t i = 0; i < kBoxes; ++i)
        view.boxes[i] = sim.BonusFlags[i] != 0;
    return view;
}

bool amountEnabled(const FixedBonusView& view, int bonus) {
    // The bound is kBonuses, not kBoxes: index 14 has a box but no amount, so it gives false. The
    // test for negatives must come before the cast, which would turn -1 into a huge index.
    return bonus >= 0 && bonus < kBonuses && view.boxes[static_cast<std::size_t>(bonus)];
}

std::string closeFixedBonuses(FixedBonusView& view, SimSetupRecord& sim) {
    for (std::size_t k = 0; k < kBonuses; ++k) {
        const auto value = parseNumber(view.amounts[k]);
        if (!value) {
            view.amounts[k] = "0";
            return std::string("Non-Numeric Bonus amount for ") + boxCaptions()[k];
        }
        // Rounding, the upper limit and the range test all work on the double, because casting a
        // value outside the 16-bit range is undefined. For example 12.5 is stored as 12, 40000 as
        // 32000, and -32768.5 rounds to -32768 and still passes.
        double amount = roundHalfEven(*value);
        if (amount > kHighestAmount) amount = kHighestAmount;
        if (amount < kLowestAmount)
            return std::string("Bonus amount for ") + boxCaptions()[k] + " is below " +
                   std::to_string(kLowestAmount) + ": it was not stored";
        sim.BonusPayoffs[k] = static_cast<std::int16_t>(amount);
        // The text is rewritten from the stored value, so "1e2" shows as "100" even when a later
        // amount keeps the window open.
        view.amounts[k] = std::to_string(sim.BonusPayoffs[k]);
    }
    for (std::size_t i = 0; i < kBoxes; ++i)
        sim.BonusFlags[i] = view.boxes[i] ? kTrue : 0;
    return {};
}

}  // namespace zb::strategy::fixed_bonuses
