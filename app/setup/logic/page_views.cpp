// Views the pages compute from the controls and the set-up: the highlighted
// tabs of the Complex page (`OrangeTabs`) and of the custom-bonus button
// (`DoBlink1`), the penetration displays (`DoPanels`), the tabs of the index
// tables and the composition-dependent list (`DoIndMaskCD`).
#include <algorithm>
#include <string>

#include "app/setup/logic/setup_form.h"
#include "app/setup/logic/text_numbers.h"

namespace zb::setup {

namespace {

constexpr int kCustomRulesTested = 20;  // every bonus and side bet

std::string cardText(int card) {
    return card == 1 ? "A" : std::to_string(card);
}

}  // namespace

void SetupForm::OrangeTabs() {
    // 1. The rebate types are worded for bonus chips when those are not discounted.
    const bool bonusChips = controls_.ticked({Ctl::RSessOpt1, 1});
    controls_.setCaption({Ctl::optRType, 2},
                         bonusChips ? "Bonus non-negotiable chips" : "Discounted non-negotiable chips");
    controls_.setCaption({Ctl::optRType, 3}, bonusChips ? "Bonus action chips" : "Discounted action chips");

    // 2.-3. A tab is orange while a setting on it changes the results.
    auto any = [&](Ctl array, int first, int last) {
        for (int i = first; i <= last; ++i)
            if (controls_.ticked({array, i})) return true;
        return false;
    };
    const ControlId tabs{Ctl::VTABD};
    auto colour = [&](int tab, bool orange) { controls_.setTabColour(tabs, tab, orange ? kOrange : kBlack); };
    colour(kTabTeams, controls_.ticked({Ctl::optTeam}));
    colour(kTabRebates, controls_.ticked({Ctl::OptRebate}));
    colour(kTabDebug, controls_.ticked({Ctl::optDebugOn}));
    colour(kTabSessions, any(Ctl::SessOpt1, 3, 7));
    colour(kTabDealerErrors, any(Ctl::OptDlrErr, 0, 6));
    colour(kTabShuffling, pair_.sim.SimulatorType == kRodoZozired || controls_.ticked({Ctl::OptCSM, 0}));
    colour(kTabHeat, any(Ctl::HeatOn, 0, 1));
    // Next-carding counts its partial-information box as hole-carding does.
    colour(kTabNextCard, controls_.ticked({Ctl::HeatOn, 3}) || controls_.ticked({Ctl::OptPartialNC}));
    colour(kTabHoleCard, controls_.ticked({Ctl::HeatOn, 2}) || controls_.ticked({Ctl::optPartial}));
    colour(kTabOtherStuff, controls_.ticked({Ctl::optx, 9}) || controls_.ticked({Ctl::optx, 3}) ||
                               controls_.ticked({Ctl::optx, 11}));
    colour(kTabEasyCount, any(Ctl::optWeak, 0, 6));

    // 4.-5. The Complex tool reads "Nuances" and blinks while any tab is orange.
    tools_[kToolComplex].caption = "Nuances";
    bool anyOrange = false;
    for (std::uint32_t c : controls_.state(tabs).itemColours)
        anyOrange = anyOrange || c == kOrange;
    timer4Enabled_ = anyOrange;
}

void SetupForm::DoBlink1() {
    bool on = false;
    for (int k = 0; k < kCustomRulesTested; ++k)
        if (pair_.sim.CustomRuleFlags[static_cast<std::size_t>(k)][0] != 0) on = true;
    controls_.setStyle({Ctl::SSBonus}, on ? 3 : 0);
}

void SetupForm::DoPanels() {
    const int decks = controls_.value({Ctl::sp, 0});
    const int shufflePoint = controls_.value({Ctl::sp, 10});
    int cards = 0;
    for (std::int16_t count : pair_.sim.ShoeContents)
        cards += count;
    if (decks == 0 || cards == 0) {
        SetupError = true;
        return;
    }
    const std::int64_t perDeck = roundHalfEven(static_cast<double>(cards) / decks);
    if (perDeck == 0) {
        SetupError = true;
        return;
    }
    const double shoe = static_cast<double>(perDeck) * decks;
    const double behind = shufflePoint / shoe;
    controls_.setCaption({Ctl::Panel3D8}, formatPercent(1.0 - behind) + " (" + formatPercent(behind) + ")");
    const double decksBehind = shufflePoint / static_cast<double>(perDeck);
    controls_.setCaption({Ctl::Panel3D9}, formatTwoDecimals(decks - decksBehind) + "/" +
                                              std::to_string(decks) + " (" + formatTwoDecimals(decksBehind) +
                                              ")");
}

// The tabs of the index tables: one per ticked table, in the tables' order.
void SetupForm::rebuildIndexTableTabs() {
    if (IndexTypesLoading) return;
    std::string captions;
    for (int k = 1; k <= 6; ++k)
        if (controls_.ticked({Ctl::optType, k})) captions += controls_.caption({Ctl::optType, k}) + "|";
    if (!captions.empty()) captions.pop_back();
    controls_.setTabCaptions({Ctl::VTabI}, captions);
    DoIndMask();
    // The composition-dependent list does not follow the tables: it keeps
    // what the user typed, which only a save stores (a load draws it after
    // the tables, rebuildIndexTabs).
}

void SetupForm::DoIndMaskCD() {
    if (IndexTypesLoading) return;
    SimSetupRecord& r = pair_.sim;
    if (r.CdCount == 0) r.CdCount = 1;
    const int count = std::clamp<int>(r.CdCount, 1, static_cast<int>(r.CdDealerCard.size()));
    controls_.setValue({Ctl::sp, 11}, count);
    const ControlId grid{Ctl::GCD};
    controls_.setGridSize(grid, count + 1, 4);
    for (int i = 0; i < count; ++i) {
        const auto e = static_cast<std::size_t>(i);
        controls_.setCell(grid, i + 1, 0, cardText(r.CdDealerCard[e]));
        std::string player = r.CdPlayerCards[e][0] == 0 ? "" : cardText(r.CdPlayerCards[e][0]);
        for (std::size_t k = 1; k < 5; ++k)
            if (r.CdPlayerCards[e][k] != 0) player += "," + cardText(r.CdPlayerCards[e][k]);
        controls_.setCell(grid, i + 1, 1, player);
        controls_.setCell(grid, i + 1, 2, std::to_string(r.CdValue[e]));
        controls_.setCellCheck(grid, i + 1, 3, r.CdDecision[e] == -1 ? -1 : 0);
    }
}

}  // namespace zb::setup
