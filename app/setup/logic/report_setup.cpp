// The set-up pages as the printed reports read them; see report_setup.h.
#include "app/setup/logic/report_setup.h"

namespace zb::setup {

namespace {

constexpr int kHoleCardRule = 23;  // "No dealer hole card dealt"
// "Run low priority" sits among the rule boxes but is how the program runs,
// not a rule of the game: the rules leave it out.
constexpr int kRunLowPriorityBox = 10;
constexpr int kFirstBonusBox = 80;
constexpr int kLastBonusBox = 93;
constexpr int kBonusMustWin = 94;
constexpr int kBlackjackPays = 95;
constexpr int kBlackjackPayoff = 15;  // its payoff field
constexpr int kSplitHands = 2;
constexpr int kDoubleCards = 3;

// The text a control shows: a list's chosen entry, a spin button's value,
// another control's text.
std::string shownText(const FormControls& controls, ControlId id) {
    if (!controls.has(id)) return {};
    const ControlState& s = controls.state(id);
    switch (s.kind) {
        case ControlKind::List:
            return s.value >= 0 && s.value < static_cast<int>(s.items.size())
                       ? s.items[static_cast<std::size_t>(s.value)]
                       : s.text;
        case ControlKind::Spin:
            return std::to_string(s.value);
        default:
            return s.text;
    }
}

// Every box of an array from `first` to `last` that exists, in index order.
void collectBoxes(const FormControls& controls, Ctl array, int first, int last,
                  std::vector<report::RuleEntry>& entries) {
    for (int i = first; i <= last; ++i) {
        const ControlId id{array, i};
        if (!controls.has(id) || (array == Ctl::optx && i == kRunLowPriorityBox)) continue;
        entries.push_back({controls.ticked(id), report::captionText(controls.caption(id))});
    }
}

}  // namespace

std::array<std::string, 8> reportConfigurationValues(const FormControls& controls) {
    std::array<std::string, 8> values;
    for (std::size_t i = 0; i < kConfigurationFields.size(); ++i)
        values[i] = shownText(controls, {Ctl::sp, kConfigurationFields[i]});
    return values;
}

std::vector<report::RuleEntry> collectRuleEntries(const FormControls& controls) {
    std::vector<report::RuleEntry> entries;
    // 1-3. The rule and option boxes.
    collectBoxes(controls, Ctl::optx, 0, 79, entries);
    collectBoxes(controls, Ctl::optx, 200, 220, entries);
    collectBoxes(controls, Ctl::opte, 173, 178, entries);
    // 4. The bonuses with their payoffs in tenths.
    for (int i = kFirstBonusBox; i <= kLastBonusBox; ++i) {
        const ControlId id{Ctl::optx, i};
        if (!controls.has(id)) continue;
        entries.push_back({controls.ticked(id), report::captionText(controls.caption(id)) + " pays " +
                                                    shownText(controls, {Ctl::BonusP, i - kFirstBonusBox}) +
                                                    ":10"});
    }
    // 5-7. "Bonus must win to pay", the blackjack payoff, the dealer's wins.
    collectBoxes(controls, Ctl::optx, kBonusMustWin, kBonusMustWin, entries);
    if (const ControlId id{Ctl::optx, kBlackjackPays}; controls.has(id))
        entries.push_back({controls.ticked(id), report::captionText(controls.caption(id)) + " " +
                                                    shownText(controls, {Ctl::BonusP, kBlackjackPayoff}) +
                                                    ":10"});
    collectBoxes(controls, Ctl::optx, 96, 102, entries);
    // 8-11. Doubling and splitting, always marked.
    entries.push_back({true, "DD on " + shownText(controls, {Ctl::cmbHDD, 0})});
    entries.push_back({true, "DD on " + shownText(controls, {Ctl::cmbSDD, 0})});
    entries.push_back({true, "Split to " + shownText(controls, {Ctl::sp, kSplitHands}) + " hands"});
    entries.push_back({true, "DD on " + shownText(controls, {Ctl::sp, kDoubleCards}) + " cards"});
    // 12. What a dealer blackjack without a hole card takes.
    const ControlId holeCard{Ctl::optx, kHoleCardRule};
    const bool noHoleCard = controls.has(holeCard) && controls.ticked(holeCard);
    for (int i = 0; i <= 3; ++i) {
        const ControlId id{Ctl::OptNH, i};
        if (!controls.has(id)) continue;
        entries.push_back({noHoleCard && controls.ticked(id), report::captionText(controls.caption(id))});
    }
    return entries;
}

}  // namespace zb::setup
