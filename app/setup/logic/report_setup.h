// What the printed reports take from the set-up pages: the configuration
// values of the results report's set-up page, and the rule entries of the
// rules description, read from the pages' controls as they stand (the set-up
// now loaded, with edits not yet saved), their captions as the control
// catalogue gives them.
//
// The rule entries come in their order of collection: the rule and option
// boxes optx 0 to 79, optx 200 to 220 and opte 173 to 178 that exist; the
// bonus boxes optx 80 to 93 with their payoffs ("<caption> pays <n>:10");
// optx 94; "Blackjack pays <n>:10"; optx 96 to 102; the doubling totals, the
// split limit and the doubling card limit (always marked); the four losses to
// a dealer blackjack without a hole card (marked only with "No dealer hole
// card dealt" ticked). The report sorts them (common/report).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "app/setup/logic/form_controls.h"
#include "common/report/rules_description.h"

namespace zb::setup {

// The spin fields of the configuration table, in its order: rounds per shoe,
// burn cards, shuffle point, decks, hands per hour, players, players come
// and go, the user's seat.
inline constexpr std::array<int, 8> kConfigurationFields = {13, 12, 10, 0, 1, 9, 14, 82};

std::array<std::string, 8> reportConfigurationValues(const FormControls& controls);
std::vector<report::RuleEntry> collectRuleEntries(const FormControls& controls);

}  // namespace zb::setup
