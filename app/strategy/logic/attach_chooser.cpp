// What the attach-playing-strategy window decides; see attach_chooser.h.
#include "app/strategy/logic/attach_chooser.h"

#include <array>
#include <cmath>

#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/logic/strategy_keys.h"

namespace zb::strategy {

namespace {

constexpr int kAttachChooserScreen = 48;
constexpr int kFallbackPosition = 3;
constexpr const char* kRangeMessage = "Non-numeric character found in Point Count Range";

int ruleSlot(int box) {
    switch (box) {
        case kBoxDoubleAfterSplit: return 0;
        case kBoxMultipleDeck: return 1;
        case kBoxHitsSoft17: return 2;
        case kBoxNoHoleCard: return 3;
        default: return -1;
    }
}

}  // namespace

void prepareSeatAttach(SettingsRecord& settings, StrategySession& session, const SeatSetupRecord& seats, int seat) {
    const auto s = static_cast<std::size_t>(seat);
    session.deckCount = seats.SeatTablesMultiDeck.at(s) != 0 ? 6 : 1;
    settings.TableDecks = static_cast<std::int16_t>(session.deckCount);
    if (seats.SeatIndexRangeSetChar.at(s) == 'Y') {
        settings.TableIndexHigh = seats.SeatIndexRangeTo[s];
        settings.TableIndexLow = seats.SeatIndexRangeFrom[s];
    } else {
        settings.TableIndexHigh = 99;
        settings.TableIndexLow = -99;
    }
    session.indexLimits = seats.SeatIndexSet[s];
}

void adoptSeatAttach(const SettingsRecord& settings, const StrategySession& session, SeatSetupRecord& seats, int seat) {
    const auto s = static_cast<std::size_t>(seat);
    seats.SeatTablesMultiDeck.at(s) = settings.TableDecks > 2 ? -1 : 0;
    seats.SeatTablesDas[s] = settings.GetOptionFlag(OptionFlag::DoubleAfterSplit);
    seats.SeatTablesH17[s] = settings.GetOptionFlag(OptionFlag::DealerHitsSoft17);
    seats.SeatTablesNoHoleCard[s] = settings.GetOptionFlag(OptionFlag::NoHoleCard);
    seats.SeatIndexRangeTo[s] = settings.TableIndexHigh;
    seats.SeatIndexRangeFrom[s] = settings.TableIndexLow;
    seats.SeatIndexSet[s] = static_cast<std::int16_t>(session.indexLimits);
    seats.SeatIndexRangeSetChar[s] = 'Y';
}

AttachChooser::AttachChooser(AttachEnvironment environment, AttachChooserUi& ui, AttachRequest request)
    : env_(std::move(environment)), ui_(ui), request_(request) {
    callerStrategy_ = env_.settings->CurrentPlayStrategy;
}

bool AttachChooser::specialContext() const {
    return request_.sideCountAttach || request_.inferenceAttach || request_.attachContext > 1;
}

bool& AttachChooser::boxState(int box) {
    if (box >= kBoxFullIndexes && box <= kBoxNoIndexes) return view_.limitChecked[box - kBoxFullIndexes];
    return view_.ruleChecked[ruleSlot(box)];
}

void AttachChooser::setBox(int box, bool checked) {
    bool& state = boxState(box);
    if (state == checked) return;
    state = checked;
    click(box, checked);  // a box changed by the window has the effects of a click
}

void AttachChooser::changeSettings(const std::function<void(SettingsRecord&)>& change) {
    if (env_.updateSettings) env_.updateSettings(change);
}

void AttachChooser::rebuildTables() {
    // The loader settles the settings' decks and range.
    std::optional<std::string> error;
    changeSettings([&](SettingsRecord& settings) {
        error = loadStrategyTables(*env_.session, settings, env_.setup, env_.dataFolder);
    });
    chosenUnavailable_ = error.has_value();
    if (error) ui_.ask().message(*error + " It cannot be attached until its file is installed.");
}

void AttachChooser::enableRuleOptions() {
    const auto& flags = env_.session->strategy.AffectingOptions;
    view_.ruleEnabled = {flags[0] != 0, flags[1] != 0, flags[2] != 0, flags[3] != 0};
}

void AttachChooser::showDescription(int number) {
    if (isShippedNextCardStrategy(number)) {
        view_.description = kNextCardStrategyNote;
        return;
    }
    if (auto text = groupDescription(groupDescriptionKey(number))) view_.description = *text;
}

void AttachChooser::showPanels() {
    if (specialContext()) {
        view_.limitsPanel = view_.rulesPanel = view_.rangePanel = view_.optionsNote = false;
        view_.multiNote = true;
    } else {
        view_.limitsPanel = view_.rangePanel = !env_.session->tables.doubleExposure;
    }
}

// ---------------------------------------------------------------- A. load

void AttachChooser::load() {
    const SettingsRecord& settings = *env_.settings;
    // 3. The catalogue in the view of the caller's context.
    const bool borrowed = env_.setup && (env_.setup->DoubleDownRescue != 0 || env_.setup->DiscardSplit != 0 ||
                                         env_.setup->DiscardDouble != 0);
    tree_ = loadAttachTree(env_.dataFolder, attachViewFor(request_.sideCountAttach, request_.inferenceAttach, borrowed),
                           request_.attachContext == 0);
    // 4. The strategy the slot holds is chosen in the tree.
    std::string preselect;
    bool fellBack = false;
    const auto seat = static_cast<std::size_t>(request_.seat);
    if (request_.sideCountAttach || request_.inferenceAttach) {
        const int number = env_.seats ? (request_.sideCountAttach ? env_.seats->SeatSideCountNumber[seat]
                                                                  : env_.seats->SeatInferenceNumber[seat])
                                      : 0;
        if (tree_.find(std::to_string(number))) preselect = std::to_string(number);
    } else if (tree_.find(std::to_string(settings.CurrentPlayStrategy))) {
        preselect = std::to_string(settings.CurrentPlayStrategy);
    } else {
        preselect = tree_.keyAtPosition(kFallbackPosition).value_or("");
        fellBack = !preselect.empty();
    }
    ui_.showTree(tree_, preselect);
    // 5. The set-up wizard.
    view_.wizard = request_.wizardActive;
    view_.seatText = "Seat " + std::to_string(request_.seat + 1);
    // 6. The range.
    view_.rangeTo = std::to_string(settings.TableIndexHigh) + " ";
    view_.rangeFrom = std::to_string(settings.TableIndexLow) + " ";
    // 7. The index set: each box the window ticks has the effects of a click.
    int limits = env_.session->indexLimits;
    if (limits >= 51) {
        setBox(kBoxFab4, true);
        limits -= 100;
    } else {
        view_.limitEnabled[kBoxFab4 - kBoxFullIndexes] = false;
    }
    if (limits >= 0 && limits <= 4) setBox(kBoxFullIndexes + limits, true);
    // 9. The rule variants the tables are built for.
    setBox(kBoxMultipleDeck, settings.TableDecks != 1);
    setBox(kBoxHitsSoft17, settings.GetOptionFlag(OptionFlag::DealerHitsSoft17) != 0);
    setBox(kBoxDoubleAfterSplit, settings.GetOptionFlag(OptionFlag::DoubleAfterSplit) != 0);
    setBox(kBoxNoHoleCard, settings.GetOptionFlag(OptionFlag::NoHoleCard) != 0);
    // 11, 12. Which rule options may change, and the chosen strategy's description.
    enableRuleOptions();
    showDescription(settings.CurrentPlayStrategy);
    showPanels();
    ui_.showView(view_);
    // A strategy that is not in the tree is not shown beside the node the
    // window falls back to: that node is chosen as a click would choose it,
    // so that its description, its tables and what Attach takes agree.
    if (fellBack) select(preselect);
    ui_.greet(kAttachChooserScreen);
}

// ---------------------------------------------------------------- B. a node chosen

void AttachChooser::select(const std::string& key) {
    // 1. A group leads to its first strategy, or to the node at position 3.
    std::string current = key;
    for (int guard = 0; !keyNumber(current) && guard < 100; ++guard) {
        const auto children = tree_.children(current);
        if (!children.empty()) {
            current = children.front()->key;
            continue;
        }
        auto fallback = tree_.keyAtPosition(kFallbackPosition);
        if (!fallback || !keyNumber(*fallback)) {
            ui_.ask().message("There are no strategies.");
            return;
        }
        current = *fallback;
    }
    auto number = keyNumber(current);
    if (!number) {
        ui_.ask().message("There are no strategies.");
        return;
    }
    ui_.showTree(tree_, current);
    // 2, 3. The chosen strategy becomes the current one.
    changeSettings(
        [&](SettingsRecord& settings) { settings.CurrentPlayStrategy = static_cast<std::int16_t>(*number); });
    env_.session->curStrategyName = std::to_string(*number);
    if (request_.inferenceAttach) return;
    // 4..7.
    rebuildTables();
    if (!specialContext()) showPanels();
    enableRuleOptions();
    showDescription(*number);
    ui_.showView(view_);
}

// ---------------------------------------------------------------- C. a box clicked

void AttachChooser::click(int box, bool checked) {
    boxState(box) = checked;
    // 1. No hole card: the dealer does not peek.
    if (box == kBoxNoHoleCard && checked) {
        changeSettings([](SettingsRecord& settings) {
            settings.SetOptionFlag(OptionFlag::DealerPeeksOnTen, 0);
            settings.SetOptionFlag(OptionFlag::DealerPeeksOnAce, 0);
        });
    }
    if (box == kBoxMultipleDeck) {
        // 2. One deck or six.
        int& decks = env_.session->deckCount;
        if (decks == 1 && checked) decks = 6;
        else if (decks >= 2 && !checked) decks = 1;
        changeSettings(
            [decks](SettingsRecord& settings) { settings.TableDecks = static_cast<std::int16_t>(decks); });
        if (env_.editSeats)
            env_.editSeats([this, decks](SeatSetupRecord& seats) {
                seats.SeatTablesMultiDeck[static_cast<std::size_t>(request_.seat)] = decks > 2 ? -1 : 0;
            });
    } else if (box >= kBoxFullIndexes && box <= kBoxNoIndexes) {
        // 3. The index set: one of Full, Illustrious 18 and Sweet 16, with
        // Fab 4 only beside the last two. Choosing among them ends "No
        // Indexes" (a set-up's limits 4 or 104), which the window does not show.
        if (indexLimitBusy_) return;
        indexLimitBusy_ = true;
        auto& on = view_.limitChecked;
        auto& enabled = view_.limitEnabled;
        auto slot = [](int b) { return static_cast<std::size_t>(b - kBoxFullIndexes); };
        if (box == kBoxFullIndexes || box == kBoxIllustrious18 || box == kBoxSweet16)
            on[slot(kBoxNoIndexes)] = false;
        if (box == kBoxFullIndexes) {
            if (checked) {
                on[slot(kBoxIllustrious18)] = on[slot(kBoxSweet16)] = on[slot(kBoxFab4)] = false;
                enabled[slot(kBoxFab4)] = false;
            } else {
                on[slot(kBoxIllustrious18)] = true;
                enabled[slot(kBoxFab4)] = true;
            }
        } else if (box == kBoxIllustrious18 || box == kBoxSweet16) {
            const int other = box == kBoxIllustrious18 ? kBoxSweet16 : kBoxIllustrious18;
            if (checked) {
                on[slot(kBoxFullIndexes)] = on[slot(other)] = false;
                enabled[slot(kBoxFab4)] = true;
            } else {
                on[slot(kBoxFullIndexes)] = true;
                on[slot(kBoxFab4)] = false;
                enabled[slot(kBoxFab4)] = false;
            }
        }
        int base = env_.session->indexLimits % 100;
        if (on[slot(kBoxFullIndexes)]) base = kFullIndexes;
        if (on[slot(kBoxIllustrious18)]) base = kIllustrious18;
        if (on[slot(kBoxSweet16)]) base = kSweet16;
        if (on[slot(kBoxNoIndexes)]) base = kNoIndexes;
        env_.session->indexLimits = base + (on[slot(kBoxFab4)] ? kFab4 : 0);
        indexLimitBusy_ = false;
    } else {
        // 4. The rule cells.
        changeSettings(
            [box, checked](SettingsRecord& settings) { settings.SetOptionFlag(box, checked ? -1 : 0); });
    }
    // 5, 6. The tables follow the box (the settings kept it above).
    if (!request_.inferenceAttach) rebuildTables();
    ui_.showView(view_);
}

// ---------------------------------------------------------------- D. the range

void AttachChooser::rangeChanged(const std::string& toText, const std::string& fromText) {
    const SettingsRecord& settings = *env_.settings;
    auto to = parseNumber(toText);
    if (!to) {
        ui_.ask().message(kRangeMessage);
        return;
    }
    const double high = std::min(99.0, std::fabs(roundHalfEven(*to)));
    changeSettings(
        [high](SettingsRecord& changed) { changed.TableIndexHigh = static_cast<std::int16_t>(high); });
    view_.rangeTo = std::to_string(settings.TableIndexHigh) + " ";
    auto from = parseNumber(fromText);
    if (!from) {
        ui_.showView(view_);
        ui_.ask().message(kRangeMessage);
        return;
    }
    const double low = std::max(-99.0, -std::fabs(roundHalfEven(*from)));
    changeSettings(
        [low](SettingsRecord& changed) { changed.TableIndexLow = static_cast<std::int16_t>(low); });
    view_.rangeFrom = std::to_string(settings.TableIndexLow) + " ";
    if (!request_.inferenceAttach) rebuildTables();
    ui_.showView(view_);
}

// ---------------------------------------------------------------- E..G. ways out

void AttachChooser::attach() {
    if (!request_.inferenceAttach) {
        rebuildTables();
        if (chosenUnavailable_) {
            // A strategy whose file is missing is never attached: the slot
            // keeps what it held.
            changeSettings([this](SettingsRecord& settings) {
                settings.CurrentPlayStrategy = static_cast<std::int16_t>(callerStrategy_);
                loadStrategyTables(*env_.session, settings, env_.setup, env_.dataFolder);
            });
        }
    }
    ui_.closeWindow();
}

void AttachChooser::wizard(bool next) {
    if (env_.wizardStep) {
        int& step = *env_.wizardStep;
        if (next) ++step;
        else if (--step == 4) step = 3;
    }
    attach();
}

void AttachChooser::displayTables(bool useSeatTables, int deckSpinner) {
    if ((request_.sideCountAttach || request_.inferenceAttach) && env_.settings->CurrentPlayStrategy == 0) {
        ui_.ask().message("Select a strategy.");
        return;
    }
    // The settings given back are the settings kept: the display changes
    // them for as long as the tables window is open, as one change.
    changeSettings(
        [&](SettingsRecord& settings) { displayTablesWith(settings, useSeatTables, deckSpinner); });
}

void AttachChooser::displayTablesWith(SettingsRecord& settings, bool useSeatTables, int deckSpinner) {
    StrategySession& session = *env_.session;
    // The display builds the tables for variants of its own; what Attach
    // stores (the settings' decks and rule cells, the session's decks) is
    // given back once the tables window has closed, with the tables for it.
    const std::int16_t keptDecks = settings.TableDecks;
    const int keptDeckCount = session.deckCount;
    const std::array<OptionFlag, 3> ruleCells = {OptionFlag::DoubleAfterSplit, OptionFlag::DealerHitsSoft17,
                                                 OptionFlag::NoHoleCard};
    std::array<std::int16_t, 3> keptRules{};
    for (std::size_t k = 0; k < ruleCells.size(); ++k)
        keptRules[k] = settings.GetOptionFlag(ruleCells[k]);
    auto giveBack = [&] {
        settings.TableDecks = keptDecks;
        session.deckCount = keptDeckCount;
        for (std::size_t k = 0; k < ruleCells.size(); ++k)
            settings.SetOptionFlag(ruleCells[k], keptRules[k]);
    };
    session.tablesEditable = false;
    session.tableKind = kHardStandKind;
    int decks = deckSpinner;
    const auto seat = static_cast<std::size_t>(request_.seat);
    if (useSeatTables && env_.seats) {
        settings.SetOptionFlag(OptionFlag::DoubleAfterSplit, env_.seats->SeatTablesDas[seat] != 0 ? -1 : 0);
        settings.SetOptionFlag(OptionFlag::DealerHitsSoft17, env_.seats->SeatTablesH17[seat] != 0 ? -1 : 0);
        settings.SetOptionFlag(OptionFlag::NoHoleCard, env_.seats->SeatTablesNoHoleCard[seat] != 0 ? -1 : 0);
        decks = env_.seats->SeatTablesMultiDeck[seat] != 0 ? 6 : 1;
    } else {
        settings.SetOptionFlag(OptionFlag::DoubleAfterSplit, view_.ruleChecked[0] ? -1 : 0);
        settings.SetOptionFlag(OptionFlag::DealerHitsSoft17, view_.ruleChecked[2] ? -1 : 0);
        settings.SetOptionFlag(OptionFlag::NoHoleCard, view_.ruleChecked[3] ? -1 : 0);
    }
    settings.TableDecks = static_cast<std::int16_t>(decks);
    session.deckCount = decks;
    if (auto error = loadStrategyTables(session, settings, env_.setup, env_.dataFolder)) {
        giveBack();
        ui_.ask().message(*error);
        return;
    }
    ui_.openTables();
    giveBack();
    loadStrategyTables(session, settings, env_.setup, env_.dataFolder);
}

void AttachChooser::define() {
    const bool adopt = !request_.sideCountAttach;
    const int defined = ui_.openDefine(adopt);
    if (adopt && defined != 0)
        changeSettings([defined](SettingsRecord& settings) {
            settings.CurrentPlayStrategy = static_cast<std::int16_t>(defined);
        });
    defineUsed_ = true;
    ui_.closeWindow();
}

}  // namespace zb::strategy
