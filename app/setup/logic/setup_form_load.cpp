// Loading a set-up into the pages: `getcfg` and the open of a set-up pair.
//
// The load applies the control-to-field table in a fixed order; every control
// it sets raises the control's own handling, so dependent controls follow the
// loaded values. The first phase (steps 1 to 5) ends the load when it fails;
// in the second a failing step is skipped and the next one runs.
#include <algorithm>
#include <cstdint>
#include <exception>

#include "app/setup/logic/configurations.h"
#include "app/setup/logic/setup_form.h"
#include "app/setup/logic/text_numbers.h"
#include "common/records/file_io.h"

namespace zb::setup {

namespace {

constexpr const char* kBadFile = "Bad file found.";
constexpr std::int16_t kAllSplitHandsOld = -1;
constexpr std::int16_t kAllSplitHands = 4;

}  // namespace

bool SetupForm::openSetup(const std::string& name) {
    SetupPair read;
    try {
        read = loadSetupPair(dataFolder_, name);
    } catch (const std::exception&) {
        // Nothing of the pair reaches the pages, and the saves stay blocked
        // until a later load completes, so the file is never written over
        // with a half-loaded record.
        SetupLoading = true;
        SetupError = true;
        PlaySeatTab = BetSeatTab = TcSeatTab = -1;
        host_.showMessageBox(kBadFile);
        return false;
    }
    // Older configurations: bonus amounts in the older unit and retired rule codes.
    scaleBonusPayoffs(read.sim);
    convertLegacyRuleCodes(read.sim);
    pair_.sim = std::move(read.sim);
    pair_.seat = std::move(read.seat);
    changeSettings([&name](SettingsRecord& s) { s.CurrentSetupName = trimBlanks(name); });
    OpeningSetup = true;
    const bool loaded = getcfg();
    OpeningSetup = false;
    if (!loaded) return false;
    doseats();
    SetupOpen = true;
    return true;
}

void SetupForm::runStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception&) {
        // A step whose control or value fails is skipped; the load goes on.
    }
}

bool SetupForm::getcfg() {
    // Phase 1: a failure here ends the load.
    try {
        // 1. The saves stand still while the controls are filled; no seat is shown yet.
        //    A failure of an earlier load or of its shoe displays is forgotten.
        SetupLoading = true;
        SetupError = false;
        PlaySeatTab = BetSeatTab = TcSeatTab = -1;
        // 2. The notes.
        controls_.setText({Ctl::SimNotes}, trimBlanks(trimRight(pair_.sim.SimNotes)));
        // 3. The stacked debug cards kept with the set-up.
        loadDebugCardsFirst();
        // 4. A custom rule's split-hand condition -1 (older set-ups, older resets) means all
        //    split hands, 4, in every rule.
        for (auto& rule : pair_.sim.CustomRuleFlags)
            if (rule[1] == kAllSplitHandsOld) rule[1] = kAllSplitHands;
        // 5. Custom-rule tables of set-ups made before there were twenty rules are widened.
        convertLegacyCustomRules(pair_.sim);
    } catch (const std::exception&) {
        SetupError = true;
        host_.showMessageBox(kBadFile);
        return false;
    }

    // Phase 2: each step that fails is skipped.
    // 6. Shuffling tab: the shuffling machine.
    runStep([&] { loadRows(LoadStep::Shuffling); });
    // 7. Indexes page, with the index-table boxes set while IndexTypesLoading holds.
    runStep([&] { loadIndexPage(); });
    // 8. Data tab: the MRI slice and its default bounds.
    runStep([&] { loadDataTab(); });
    // 9.-11. EasyCount tab, dealer errors with their default rates, session options.
    runStep([&] { loadRows(LoadStep::EasyCount); });
    runStep([&] { loadRows(LoadStep::DealerErrors); });
    runStep([&] { loadRows(LoadStep::Sessions); });
    // 12. The tabs of the index tables, their grid and the composition-dependent list.
    runStep([&] { rebuildIndexTabs(); });
    // 13. Bonus and payoff boxes.
    runStep([&] { loadRows(LoadStep::Bonuses); });
    // 14. Players and shoe, then the data captured, with option 188 following "Keep a log".
    runStep([&] { loadSetupPageAndLog(); });
    // 15. Payouts and the shoe contents.
    runStep([&] { loadRows(LoadStep::Payouts); });
    // 16. Rules page, the codes shown on several boxes last.
    runStep([&] { loadRulesPage(); });
    // 17. Rounds per hour, the threads setting, burn cards, spread and rounds to play.
    runStep([&] { loadRoundsAndThreads(); });
    // 18. Shuffles, session barriers and heat periods with their defaults.
    runStep([&] { loadSessionTexts(); });
    // 19. Heat, hole-carding, next-carding and rebate boxes.
    runStep([&] { loadRows(LoadStep::ComplexBoxes); });
    // 20. The card groups of partial hole- and next-carding.
    runStep([&] { loadCardGroups(); });
    // 21. Insurance percentage, next card, peek and the feature strategies' names.
    runStep([&] { loadRows(LoadStep::ComplexPanels); });
    // 22. Dealing and odd rules.
    runStep([&] { loadRows(LoadStep::DealingRules); });
    // 23. The simulator, then the view it implies.
    runStep([&] { loadSimulator(); });
    // 24. Data options, the first card range, penetration and rounds per shoe.
    runStep([&] { loadRows(LoadStep::AfterSimulator); });
    // 25. The window caption names the set-up.
    runStep([&] { loadWindowCaption(); });
    // 26. The strategy panels of the seats the Playing and Betting pages show.
    runStep([&] { loadSeatPanels(); });
    // 27. Teams tab with the Big Player defaults.
    runStep([&] { loadTeams(); });
    // 28. Debug tab.
    runStep([&] { loadDebugCardsLast(); });
    // 29. The settings cells that follow the loaded rules.
    runStep([&] { applyRuleCellsToSettings(); });
    // 30. The seat tabs follow the number of players.
    runStep([&] { doseats(); });
    //     The penetration displays are worked on the shoe just loaded: a set-up
    //     of the same decks and shuffle point as the last changes no box that
    //     would work them out again.
    runStep([&] { DoPanels(); });
    // 31. The saves may run again.
    SetupLoading = false;

    // Phase 3.
    // 32. The custom-bonus button shows whether a custom rule is on.
    DoBlink1();
    return true;
}

// Debug cards, first step: a list whose first character is NUL or a blank is empty.
void SetupForm::loadDebugCardsFirst() {
    SimSetupRecord& r = pair_.sim;
    const bool empty = r.DebugCardList.empty() || r.DebugCardList[0] == '\0' || r.DebugCardList[0] == ' ';
    if (!empty) {
        DebugCardList = r.DebugCardList;
        controls_.setText({Ctl::DCardsC}, r.DebugCardText);
    } else {
        r.DebugCardList = std::string(240, ' ');
        r.DebugCardText = std::string(240, ' ');
        DebugCardList.clear();
        controls_.setText({Ctl::DCardsC}, "");
    }
}

void SetupForm::loadIndexPage() {
    loadRows(LoadStep::IndexFirst);
    IndexTypesLoading = true;
    try {
        loadRows(LoadStep::IndexTables);
    } catch (...) {
        IndexTypesLoading = false;
        throw;
    }
    IndexTypesLoading = false;
    loadRows(LoadStep::IndexLast);
}

void SetupForm::loadDataTab() {
    applyDataLimitDefaults(pair_.sim);
    loadRows(LoadStep::DataTab);
}

void SetupForm::rebuildIndexTabs() {
    rebuildIndexTableTabs();
    DoIndMask();
    DoIndMaskCD();
}

void SetupForm::loadSetupPageAndLog() {
    loadRows(LoadStep::SetupPage);
    loadRows(LoadStep::DataCapture);
    const int keepLog = pair_.sim.HandLogOn == -1 ? -1 : 0;
    changeSettings([keepLog](SettingsRecord& s) { s.SetOptionFlag(OptionFlag::KeepHandLog, keepLog); });
}

void SetupForm::loadRulesPage() {
    loadRows(LoadStep::RulesFirst);
    // "Push 22" and "Burn card after each round" are set from their fields in step 22.
    controls_.setChecked({Ctl::optx, 3}, false);
    controls_.setChecked({Ctl::optx, 79}, false);
    loadRows(LoadStep::RulesMiddle);
    loadRows(LoadStep::RulesLast);
}

void SetupForm::loadRoundsAndThreads() {
    if (settings_.ThreadsSetting == 0) changeSettings([](SettingsRecord& s) { s.ThreadsSetting = 4; });
    loadRows(LoadStep::SetupRounds);
}

void SetupForm::loadSessionTexts() {
    auto& heat = pair_.sim.HeatPeriods;
    if (heat[0] == 0) heat = {100, 5, 300, 25};
    loadRows(LoadStep::SessionTexts);
}

// Partial next-carding and hole-carding generation rows card by card, then
// the three hole-carding simulation rows.
void SetupForm::loadCardGroups() {
    const auto& rows = setupFieldRows();
    auto loadBox = [&](int box) {
        for (const FieldRow& row : rows)
            if (row.load == LoadStep::CardGroups && row.control == ControlId{Ctl::optParts, box})
                loadRow(row);
    };
    for (int card = 0; card < 13; ++card) {
        loadBox(13 + card);
        loadBox(card);
    }
    for (int box = 26; box <= 64; ++box)
        loadBox(box);
}

void SetupForm::loadSimulator() {
    controls_.setValue({Ctl::cmbSim}, pair_.sim.SimulatorType);
    try {
        DoSimV();
    } catch (const std::exception&) {
        // Errors of the view are ignored during a load.
    }
}

void SetupForm::loadWindowCaption() {
    windowCaption_ = productWord_ + " High Speed Simulator V" + std::to_string(kVersionMajor) + "." +
                     std::to_string(kVersionMinor) + ": " + trimBlanks(textBeforeNul(pair_.seat.SetupName)) +
                     " " + shownSetupTitle(pair_.seat.SetupTitle);
}

// The strategy panels and seat boxes of the seats on show: the Playing page's
// seat for the playing panels and the side-count betting panel, the Betting
// page's seat for the betting panels.
void SetupForm::loadSeatPanels() {
    const int s = controls_.value({Ctl::vtab3});
    const int b = controls_.value({Ctl::vtab5});
    for (const SeatFieldRow& row : seatFieldRows()) {
        const ControlId id = row.control;
        const bool playingPanel = id.array == Ctl::pnlbased || id.array == Ctl::pnlSC ||
                                  id.array == Ctl::pnlSCB || id.array == Ctl::pnlInf;
        const bool playingBox =
            id.array == Ctl::optvary || id.array == Ctl::OptTenSC || id.array == Ctl::optPeekRL;
        const bool bettingPart = id.array == Ctl::optTrueEdge || id.array == Ctl::pnlbbbased;
        if (!playingPanel && !playingBox && !bettingPart) continue;
        const int seat = bettingPart ? b : s;
        if (seat < 0 || seat > 6) continue;
        if (row.rule == Rule::TrimmedText)
            controls_.setCaption(id, trimBlanks(textBeforeNul(row.field.text(pair_, seat))));
        else if (row.rule == Rule::HalfTcBox)
            controls_.setChecked(id, static_cast<int>(row.field.number(pair_, seat)) == 'Y');
        else
            controls_.setChecked(id, row.field.number(pair_, seat) != 0);
    }
}

void SetupForm::loadTeams() {
    applyBigPlayerDefaults(pair_.sim);
    loadRows(LoadStep::Teams);
}

// Debug cards, last step: the list is rebuilt from the stored card numbers
// (the text shown in the card box is not).
void SetupForm::loadDebugCardsLast() {
    loadRows(LoadStep::Debug);
    DebugCardList.clear();
    const int count =
        std::min<int>(pair_.sim.DebugCardCount, static_cast<int>(pair_.sim.DebugCardValues.size()));
    for (int i = 0; i < count; ++i) {
        if (i > 0) DebugCardList += ",";
        DebugCardList += std::to_string(pair_.sim.DebugCardValues[static_cast<std::size_t>(i)]);
    }
}

// Option cells 0, 6 and 23 and the deck kind of the strategy choosers follow
// the Playing page seat's rule variations when "Use specified tables" is
// ticked, otherwise the Rules page.
void SetupForm::applyRuleCellsToSettings() {
    if (controls_.ticked({Ctl::optvary})) {
        const auto c = static_cast<std::size_t>(std::clamp(controls_.value({Ctl::vtab3}), 0, 6));
        const SeatSetupRecord& seat = pair_.seat;
        changeSettings([&seat, c](SettingsRecord& s) {
            s.SetOptionFlag(OptionFlag::DoubleAfterSplit, seat.SeatTablesDas[c] == -1 ? -1 : 0);
            s.SetOptionFlag(OptionFlag::DealerHitsSoft17, seat.SeatTablesH17[c] == -1 ? -1 : 0);
            s.SetOptionFlag(OptionFlag::NoHoleCard, seat.SeatTablesNoHoleCard[c] == -1 ? -1 : 0);
            s.TableDecks = seat.SeatTablesMultiDeck[c] != 0 ? 6 : 1;
        });
    } else {
        const int das = controls_.ticked({Ctl::optx, 0}) ? -1 : 0;
        const int h17 = controls_.ticked({Ctl::optx, 6}) ? -1 : 0;
        const int noHoleCard = controls_.ticked({Ctl::optx, 23}) ? -1 : 0;
        const auto decks = static_cast<std::int16_t>(controls_.value({Ctl::sp, 0}));
        changeSettings([=](SettingsRecord& s) {
            s.SetOptionFlag(OptionFlag::DoubleAfterSplit, das);
            s.SetOptionFlag(OptionFlag::DealerHitsSoft17, h17);
            s.SetOptionFlag(OptionFlag::NoHoleCard, noHoleCard);
            s.TableDecks = decks;
        });
    }
}

}  // namespace zb::setup
