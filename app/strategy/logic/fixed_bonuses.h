// The fixed bonuses of the house rules as the Quillam batches' "ZbQm -
// Bonuses" window edits them: fourteen bonuses, each a check box (80 + k,
// stored at index k of the set-up's `BonusFlags`) and an amount in tenths of
// the bet (`BonusPayoffs` k), and the option "Bonus must win to pay" (box 94).
//
// Nothing is stored until the window closes; the close checks the amounts
// in order and stops at the first one that is not a number.
#pragma once

#include <array>
#include <string>

#include "common/records/sim_setup_record.h"

namespace zb::strategy::fixed_bonuses {

inline constexpr int kBonuses = 14;
inline constexpr int kBoxes = 15;  // the fourteen bonuses and "Bonus must win to pay"
inline constexpr int kFirstBoxNumber = 80;
inline constexpr int kHighestAmount = 32000;

// Captions of boxes 80 + k, k = 0..14.
const std::array<const char*, kBoxes>& boxCaptions();

struct FixedBonusView {
    std::array<std::string, kBonuses> amounts;
    std::array<bool, kBoxes> boxes{};
};

FixedBonusView loadFixedBonuses(const SimSetupRecord& sim);
// An amount box is enabled while its bonus is ticked ("Bonus must win to
// pay" enables none).
bool amountEnabled(const FixedBonusView& view, int bonus);

// The close: returns an empty text when the window may close, otherwise the
// message to show (the window stays open). A box that is not a number is
// set to "0" and named in the message; the amounts before it are already
// stored, the boxes are not. Amounts above 32,000 become 32,000; amounts
// below the field's range are refused by name.
std::string closeFixedBonuses(FixedBonusView& view, SimSetupRecord& sim);

}  // namespace zb::strategy::fixed_bonuses
