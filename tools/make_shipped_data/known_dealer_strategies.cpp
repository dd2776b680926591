// The included strategies of the games in which the player knows something of the dealer's hole card; see
// known_dealer_strategies.h.
#include "tools/make_shipped_data/known_dealer_strategies.h"

#include "tools/exact_calc/strategy_cells.h"

namespace zb::shipped {

std::vector<int> downUnderGroupOf(int number) {
    switch (number) {
        case kDownUnderBlueStrategy:
            return {2, 3, 4, 5};
        case kDownUnderRedStrategy:
            return {6, 7, 8, 9};
        case kDownUnderGoldStrategy:
            return {calc::kAce, calc::kTen};
        default:
            return {};
    }
}

std::optional<calc::KnownDealerRules> knownDealerRulesFor(const CatalogueStrategy& s) {
    const bool downUnder = !downUnderGroupOf(s.number).empty();
    if (s.number != kHoleCardingStrategy && s.number != kDoubleExposureStrategy && !downUnder)
        return std::nullopt;
    calc::KnownDealerRules rules;
    rules.decks = s.decks;
    rules.hitsSoft17 = s.hitsSoft17;
    rules.doubleAfterSplit = true;
    rules.dealerWinsTies = s.number == kDoubleExposureStrategy;
    rules.dealer22Pushes = downUnder;
    return rules;
}

ShippedPlayStrategy knownDealerStrategy(const CatalogueStrategy& s, const calc::KnownDealerRules& rules,
                                        const PlayStrategyRecord& complete) {
    ShippedPlayStrategy out{s.number, startingStrategy(s, complete), {}};
    const std::vector<int> group = downUnderGroupOf(s.number);
    if (group.empty()) {
        calc::writeKnownDealerStrategy(out.record, out.extension,
                                       calc::knownDealerCells(calc::chooseKnownDealerPlays(rules)));
        return out;
    }
    // One table set by up card, as the starting strategy has it.
    const calc::TableSet cells = calc::cellsOf(calc::chooseHoleGroupPlays(rules, group));
    for (int plane = calc::kPlaneSingleDeck; plane <= calc::kPlaneMultiDeckH17; ++plane)
        calc::writePlane(out.record, plane, cells);
    return out;
}

}  // namespace zb::shipped
