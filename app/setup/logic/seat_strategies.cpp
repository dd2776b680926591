// Strategies of a seat: attaching, defining, modifying and displaying the
// playing and betting strategies of the seat shown on the Playing or Betting
// page, with the question which strategy the seat keeps; side-count and
// inference strategies, the betting side count and the multi-strategies; and
// copying one seat's settings to all seats.
//
// The windows these open belong to other areas; they are reached through
// SetupWindows, whose requests and results carry what the windows read and
// leave in the shared settings.
#include <algorithm>
#include <string>

#include "app/setup/logic/setup_form.h"
#include "app/setup/logic/text_numbers.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"

namespace zb::setup {

namespace {

constexpr int kNoIndexRange = 99;
// The character code of a seat the betting copy leaves out.
constexpr std::uint8_t kSeatLeftOut = 4;

constexpr const char* kIncludedStrategy =
    "You cannot modify one of the included strategies as they are included primarily as examples. Click on "
    "Define "
    "Strategy and create a User Strategy based on the included strategy.";
constexpr const char* kHandsDoNotFit =
    "The betting strategy requires multiple hands. There are not enough vacant seats. You must reduce the "
    "number of "
    "players on the configuration screen to use this betting strategy.";
constexpr const char* kOnlyMultiSeat =
    "This feature is only used when Multi-Tracking or Rodo Zozired is in effect.";
constexpr const char* kMoreThanSevenSeats =
    "Copying this strategy to all players would result in more than seven seats";

}  // namespace

SetupWindows::AttachRequest SetupForm::seatAttachRequest(SetupWindows::AttachMode mode, int strategy) {
    const int s = std::clamp(controls_.value({Ctl::vtab3}), 0, 6);
    const auto e = static_cast<std::size_t>(s);
    const SeatSetupRecord& seats = pair_.seat;
    SetupWindows::AttachRequest request;
    request.mode = mode;
    request.seat = s;
    request.strategy = strategy;
    request.decks = seats.SeatTablesMultiDeck[e] != 0 ? 6 : 1;
    request.indexLimit = seats.SeatIndexSet[e];
    // The seat's index range once a chooser has set it, else no limit.
    const bool rangeSet = seats.SeatIndexRangeSetChar[e] == 'Y';
    request.indexHigh = rangeSet ? seats.SeatIndexRangeTo[e] : kNoIndexRange;
    request.indexLow = rangeSet ? seats.SeatIndexRangeFrom[e] : -kNoIndexRange;
    request.useSeatTables = controls_.ticked({Ctl::optvary});
    request.setupDecks = controls_.value({Ctl::sp, 0});
    // What the chooser opens on, as the settings record hands it over.
    changeSettings([&request, strategy](SettingsRecord& s) {
        s.CurrentPlayStrategy = static_cast<std::int16_t>(strategy);
        s.TableDecks = static_cast<std::int16_t>(request.decks);
        s.TableIndexHigh = static_cast<std::int16_t>(request.indexHigh);
        s.TableIndexLow = static_cast<std::int16_t>(request.indexLow);
    });
    return request;
}

// The seat takes the tables' context the chooser settled on.
void SetupForm::seatTakesAttach(int seat, const SetupWindows::AttachResult& result) {
    const auto e = static_cast<std::size_t>(seat);
    SeatSetupRecord& seats = pair_.seat;
    changeSettings([&result](SettingsRecord& s) {
        s.SetOptionFlag(OptionFlag::DoubleAfterSplit, result.doubleAfterSplit ? -1 : 0);
        s.SetOptionFlag(OptionFlag::DealerHitsSoft17, result.hitsSoft17 ? -1 : 0);
        s.SetOptionFlag(OptionFlag::NoHoleCard, result.noHoleCard ? -1 : 0);
    });
    seats.SeatTablesMultiDeck[e] = result.decks >= 3 ? -1 : 0;
    seats.SeatTablesDas[e] = settings_.GetOptionFlag(OptionFlag::DoubleAfterSplit);
    seats.SeatTablesH17[e] = settings_.GetOptionFlag(OptionFlag::DealerHitsSoft17);
    seats.SeatTablesNoHoleCard[e] = settings_.GetOptionFlag(OptionFlag::NoHoleCard);
    seats.SeatIndexRangeTo[e] = static_cast<std::int16_t>(result.indexHigh);
    seats.SeatIndexRangeFrom[e] = static_cast<std::int16_t>(result.indexLow);
    seats.SeatIndexSet[e] = static_cast<std::int16_t>(result.indexLimit);
    seats.SeatIndexRangeSetChar[e] = 'Y';
}

// "Attach a Strategy" of the Playing page.
void SetupForm::attachPlayingStrategy() {
    const int s = std::clamp(controls_.value({Ctl::vtab3}), 0, 6);
    const auto e = static_cast<std::size_t>(s);
    const int kept = pair_.seat.SeatPlayNumber[e];
    const SetupWindows::AttachResult result =
        windows_->attachPlayingStrategy(seatAttachRequest(SetupWindows::AttachMode::Playing, kept));
    if (result.cancelled) return;
    int chosen = result.strategy;
    SetupWindows::LoadedStrategy loaded = windows_->loadStrategyTables(chosen);
    if (loaded.name.empty()) loaded.name = result.name;
    // A strategy defined from the chooser is taken only when the user says so.
    if (chosen != kept && result.defined &&
        !windows_->takeNewStrategy(controls_.caption({Ctl::pnlbased}), loaded.name)) {
        chosen = kept;
        loaded = windows_->loadStrategyTables(kept);
    }
    controls_.setCaption({Ctl::pnlbased}, loaded.name);
    seatTakesAttach(s, result);
    pair_.seat.SeatPlayNumber[e] = static_cast<std::int16_t>(chosen);
    pair_.seat.SeatHalfPointsChar[e] = loaded.halfPoints ? 'Y' : 'N';
    changeSettings(
        [chosen](SettingsRecord& s) { s.CurrentPlayStrategy = static_cast<std::int16_t>(chosen); });
    SaveTcPageToSetup();
    doseats();
}

// "Define/Edit Strategies" of the Playing page.
void SetupForm::definePlayingStrategies() {
    const int s = std::clamp(controls_.value({Ctl::vtab3}), 0, 6);
    const auto e = static_cast<std::size_t>(s);
    const int kept = pair_.seat.SeatPlayNumber[e];
    changeSettings([kept](SettingsRecord& s) { s.CurrentPlayStrategy = static_cast<std::int16_t>(kept); });
    const int last = windows_->definePlayingStrategy(kept, false);
    if (last == kept) return;
    int chosen = last;
    const SetupWindows::LoadedStrategy loaded = windows_->loadStrategyTables(last);
    if (windows_->takeNewStrategy(controls_.caption({Ctl::pnlbased}), loaded.name)) {
        controls_.setCaption({Ctl::pnlbased}, loaded.name);
    } else {
        chosen = kept;
        windows_->loadStrategyTables(kept);
    }
    changeSettings(
        [chosen](SettingsRecord& s) { s.CurrentPlayStrategy = static_cast<std::int16_t>(chosen); });
    // The name reaches the seat with the next save of the pages.
    pair_.seat.SeatPlayNumber[e] = static_cast<std::int16_t>(chosen);
}

void SetupForm::EditSeatPlayStrategy(bool openDirect) {
    const int s = std::clamp(controls_.value({Ctl::vtab3}), 0, 6);
    const auto e = static_cast<std::size_t>(s);
    const int strategy = pair_.seat.SeatPlayNumber[e];
    // The tables of the seat's own rules when it uses them, else of the Rules page.
    applyRuleCellsToSettings();
    seatAttachRequest(SetupWindows::AttachMode::Playing, strategy);
    const auto decks = controls_.ticked({Ctl::optvary})
                           ? (pair_.seat.SeatTablesMultiDeck[e] != 0 ? 6 : 1)
                           : static_cast<std::int16_t>(controls_.value({Ctl::sp, 0}));
    changeSettings([decks](SettingsRecord& s) { s.TableDecks = static_cast<std::int16_t>(decks); });
    windows_->loadStrategyTables(strategy);
    windows_->definePlayingStrategy(strategy, openDirect);
}

// "Modify Strategy": a single strategy in the playing editor, a multi-strategy in its window.
void SetupForm::modifyStrategyOfSeat() {
    const int s = std::clamp(controls_.value({Ctl::vtab3}), 0, 6);
    const int strategy = pair_.seat.SeatPlayNumber[static_cast<std::size_t>(s)];
    if (isPlayMultiStrategyNumber(strategy))
        playingMultiStrategy(strategy);
    else
        EditSeatPlayStrategy(true);
}

// Step 3 of attaching or defining a betting strategy: a strategy other than
// the seat's, defined in the editor, is taken when its hands fit and the user
// keeps it.
void SetupForm::settleBettingChoice(int kept, const SetupWindows::BetResult& result) {
    const int b = std::clamp(controls_.value({Ctl::vtab5}), 0, 6);
    const auto e = static_cast<std::size_t>(b);
    pair_.seat.SeatBetNumber[e] = static_cast<std::int16_t>(result.strategy);
    CheckMultiHandBetSeats();
    if (windows_->takeNewStrategy(controls_.caption({Ctl::pnlbbbased}), result.name)) {
        controls_.setCaption({Ctl::pnlbbbased}, result.name);
        pair_.seat.SeatBetName[e] = result.name;
    } else {
        pair_.seat.SeatBetNumber[e] = static_cast<std::int16_t>(kept);
        CheckMultiHandBetSeats();
    }
}

void SetupForm::giveSeatsABettingStrategy(int players) {
    // A first seat without a betting strategy takes the included "Flat
    // Bet"; the seats brought into play that a one-seat template never
    // filled then play as the first seat, so that no message is raised for a
    // value nobody typed and no seat plays a strategy nobody chose.
    if (pair_.seat.SeatBetNumber[0] == 0) {
        pair_.seat.SeatBetNumber[0] = kFlatBetStrategy;
        pair_.seat.SeatBetName[0] = kFlatBetName;
    }
    newSeatsTakeTheFirstSeat(pair_.sim, pair_.seat, players);
}

// "Attach a Strategy" of the Betting page.
void SetupForm::attachBettingStrategy() {
    const int b = std::clamp(controls_.value({Ctl::vtab5}), 0, 6);
    const auto e = static_cast<std::size_t>(b);
    const int kept = pair_.seat.SeatBetNumber[e];
    SetupWindows::BetRequest request;
    request.seat = b;
    request.strategy = kept;
    request.attach = true;
    const SetupWindows::BetResult result = windows_->betStrategyEditor(request);
    if (result.cancelled) return;
    // Attaching in the editor gives the seat the strategy and its name.
    if (result.attached) {
        pair_.seat.SeatBetNumber[e] = static_cast<std::int16_t>(result.strategy);
        controls_.setCaption({Ctl::pnlbbbased}, result.name);
    }
    if (result.strategy != pair_.seat.SeatBetNumber[e] && result.defined) settleBettingChoice(kept, result);
    CheckMultiHandBetSeats();
}

// "Define/Edit Strategies" of the Betting page, with the hands check.
void SetupForm::defineBettingStrategies() {
    const int b = std::clamp(controls_.value({Ctl::vtab5}), 0, 6);
    const auto e = static_cast<std::size_t>(b);
    const int kept = pair_.seat.SeatBetNumber[e];
    const std::string keptName = pair_.seat.SeatBetName[e];
    SetupWindows::BetRequest request;
    request.seat = b;
    request.strategy = kept;
    const SetupWindows::BetResult result = windows_->betStrategyEditor(request);
    if (result.cancelled) return;
    if (result.strategy != pair_.seat.SeatBetNumber[e]) settleBettingChoice(kept, result);

    // The hands check: the seat's strategy, and no strategy (0, one hand)
    // when it does not fit. The check ends there, whether or not that fits.
    int hands = 0;
    bool fits = false;
    std::optional<BetStrategyRecord> strategy;
    for (int attempt = 0; attempt < 2 && !fits; ++attempt) {
        const int number = pair_.seat.SeatBetNumber[e];
        try {
            strategy = seatBetStrategy(number);
        } catch (const std::exception& error) {
            host_.showMessage(std::string(error.what()) + " The seat keeps its hands and nothing was saved.");
            return;
        }
        controls_.setCaption({Ctl::pnlbbbased}, trimBlanks(trimRight(pair_.seat.SeatBetName[e])));
        hands = strategy ? strategy->SeatsRequired : 1;
        int taken = 0;
        for (int tab = 0; tab < std::min(controls_.tabCount({Ctl::vtab5}), 7); ++tab)
            taken += pair_.seat.SeatHands[static_cast<std::size_t>(tab)];
        fits = !multiSeat(pair_.sim.SimulatorType) || hands + taken - pair_.seat.SeatHands[e] <= kMostSeats;
        if (!fits && attempt == 0) {
            host_.showMessage(kHandsDoNotFit);
            pair_.seat.SeatBetNumber[e] = 0;
            pair_.seat.SeatBetName[e] = keptName;
        }
    }
    if (fits) {
        seatPlaysHands(b, pair_.seat.SeatBetNumber[e], strategy);
    }
    doseats();
    controls_.setCaption({Ctl::pnlbbbased}, trimBlanks(trimRight(pair_.seat.SeatBetName[e])));
    SaveTcPageToSetup();
}

// "Modify Current Strategy" (change) and "Display Current Strategy".
void SetupForm::modifyOrDisplayBettingStrategy(bool display) {
    const int b = std::clamp(controls_.value({Ctl::vtab5}), 0, 6);
    const auto e = static_cast<std::size_t>(b);
    const int strategy = pair_.seat.SeatBetNumber[e];
    if (!display && strategy >= kFirstIncludedBetStrategy) {
        host_.showMessage(kIncludedStrategy);
        return;
    }
    BetStrategyRecord record;
    try {
        record = readBetStrategy(dataFolder_, strategy);
    } catch (const std::exception& error) {
        host_.showMessage(std::string(error.what()) + " Nothing was opened.");
        return;
    }
    // A betting multi-strategy opens in its own window, to display it too.
    if (record.MultiBetOn == -1) {
        const SetupWindows::MultiResult saved = windows_->betMultiStrategy(b, strategy);
        if (saved.number != 0) {
            pair_.seat.SeatBetNumber[e] = static_cast<std::int16_t>(saved.number);
            controls_.setCaption({Ctl::pnlbbbased}, saved.name);
            CheckMultiHandBetSeats();
        }
        return;
    }
    SetupWindows::BetRequest request;
    request.seat = b;
    request.strategy = strategy;
    request.openDirect = true;
    request.displayOnly = display;
    windows_->betStrategyEditor(request);
    if (!display) CheckMultiHandBetSeats();
}

// "Attach a SC Strategy": the seat's side-count strategy, without the question.
void SetupForm::attachSideCountStrategy() {
    const int s = std::clamp(controls_.value({Ctl::vtab3}), 0, 6);
    const auto e = static_cast<std::size_t>(s);
    const SetupWindows::AttachResult result = windows_->attachPlayingStrategy(
        seatAttachRequest(SetupWindows::AttachMode::SideCount, pair_.seat.SeatSideCountNumber[e]));
    if (result.cancelled) return;
    seatTakesAttach(s, result);
    controls_.setCaption({Ctl::pnlSC}, result.strategy == 0 ? "" : result.name);
    pair_.seat.SeatSideCountNumber[e] = static_cast<std::int16_t>(result.strategy);
    SaveTcPageToSetup();
}

// The "Clear" buttons: side-count strategy, inference tables, betting side count.
void SetupForm::clearStrategy(int index) {
    if (index == 0 || index == 1) {
        const auto e = static_cast<std::size_t>(std::clamp(controls_.value({Ctl::vtab3}), 0, 6));
        if (index == 0) {
            controls_.setCaption({Ctl::pnlSC}, "");
            pair_.seat.SeatSideCountNumber[e] = 0;
            pair_.seat.SeatSideCountName[e] = std::string(30, ' ');
        } else {
            controls_.setCaption({Ctl::pnlInf}, "");
            pair_.seat.SeatInferenceNumber[e] = 0;
            pair_.seat.SeatInferenceName[e] = std::string(30, ' ');
        }
    } else if (index == 2) {
        const auto e = static_cast<std::size_t>(std::clamp(controls_.value({Ctl::vtab5}), 0, 6));
        controls_.setCaption({Ctl::pnlSCB}, "");
        for (int card = 1; card <= 52; ++card)
            pair_.seat.SeatBetCardValues[e][static_cast<std::size_t>(card)] = 0;
        // Marked converted, so that the older table is not copied back over the cleared one.
        pair_.seat.BetCountsConverted = -1;
        pair_.seat.SeatSideCountIrc[e] = 0;
    }
    SaveTcPageToSetup();
}

void SetupForm::refreshBettingSideCountCaption(int seat) {
    const auto e = static_cast<std::size_t>(seat);
    controls_.setCaption({Ctl::pnlSCB}, "");
    convertSideCountTable(pair_.seat);
    const int lastCard = pair_.seat.SeatSuitsAndFaces[e] != 0 ? 52 : 10;
    for (int card = 1; card <= lastCard; ++card)
        if (pair_.seat.SeatBetCardValues[e][static_cast<std::size_t>(card)] != 0) {
            controls_.setCaption({Ctl::pnlSCB}, "Betting SC active");
            break;
        }
}

// "Betting Side Counts" of the Betting page (the page is not saved here).
void SetupForm::editBettingSideCount() {
    const int b = std::clamp(controls_.value({Ctl::vtab5}), 0, 6);
    windows_->betSideCount(pair_.seat, b);
    refreshBettingSideCountCaption(b);
}

// "Assemble Multi-Strategy" of the Playing page; `open` names a multi-strategy to change.
void SetupForm::playingMultiStrategy(int open) {
    const int s = std::clamp(controls_.value({Ctl::vtab3}), 0, 6);
    const SetupWindows::MultiResult saved = windows_->playMultiStrategy(s, open);
    if (saved.number > 0) {
        pair_.seat.SeatPlayNumber[static_cast<std::size_t>(s)] = static_cast<std::int16_t>(saved.number);
        controls_.setCaption({Ctl::pnlbased}, saved.name);
    }
    SaveTcPageToSetup();
    doseats();
}

// "Assemble Multi-Strategy" of the Betting page.
void SetupForm::bettingMultiStrategy() {
    const int b = std::clamp(controls_.value({Ctl::vtab5}), 0, 6);
    const SetupWindows::MultiResult saved = windows_->betMultiStrategy(b, 0);
    if (saved.number > 0) {
        pair_.seat.SeatBetNumber[static_cast<std::size_t>(b)] = static_cast<std::int16_t>(saved.number);
        controls_.setCaption({Ctl::pnlbbbased}, saved.name);
        CheckMultiHandBetSeats();
    }
}

// The copy buttons of the seat pages: the page on show decides what is copied.
void SetupForm::copyToAllSeats() {
    SimSetupRecord& r = pair_.sim;
    SeatSetupRecord& seats = pair_.seat;
    // 1. Only the simulators that track every seat have seats to copy to.
    if (!multiSeat(r.SimulatorType)) {
        host_.showMessage(kOnlyMultiSeat);
        return;
    }
    const int page = currentPage();
    if (page == kPlayingPage) {
        // 2. The Playing page.
        if (!host_.askYesNo("Confirm Copy",
                            "Are you sure you want to copy this Playing Strategy to all seats?"))
            return;
        const auto src = static_cast<std::size_t>(std::clamp(controls_.value({Ctl::vtab3}), 0, 6));
        const int deckEstimate = controls_.selectedOption(Ctl::opttde);
        for (std::size_t i = 0; i < 7; ++i) {
            seats.SeatPlayName[i] = controls_.caption({Ctl::pnlbased});
            seats.SeatSideCountName[i] = controls_.caption({Ctl::pnlSC});
            seats.SeatSideCountBetName[i] = controls_.caption({Ctl::pnlSCB});
            seats.SeatUseSpecifiedTables[i] = controls_.ticked({Ctl::optvary}) ? -1 : 0;
            seats.SeatTenSideCount[i] = controls_.ticked({Ctl::OptTenSC}) ? -1 : 0;
            seats.SeatPeekRight[i] = controls_.ticked({Ctl::optPeekRL, 1}) ? -1 : 0;
            seats.SeatPeekLeft[i] = controls_.ticked({Ctl::optPeekRL, 0}) ? -1 : 0;
            seats.SeatPlayNumber[i] = seats.SeatPlayNumber[src];
            seats.SeatTablesNoHoleCard[i] = seats.SeatTablesNoHoleCard[src];
            seats.SeatTablesH17[i] = seats.SeatTablesH17[src];
            seats.SeatTablesDas[i] = seats.SeatTablesDas[src];
            if (deckEstimate >= 0) seats.SeatDeckRounding[i] = static_cast<std::int16_t>(deckEstimate);
            seats.SeatTcRounding[i] = seats.SeatTcRounding[src];
            seats.SeatHalfPointsChar[i] = seats.SeatHalfPointsChar[src];
            seats.SeatSideCountNumber[i] = seats.SeatSideCountNumber[src];
            seats.SeatIndexRangeTo[i] = seats.SeatIndexRangeTo[src];
            seats.SeatIndexRangeFrom[i] = seats.SeatIndexRangeFrom[src];
            seats.SeatIndexSet[i] = seats.SeatIndexSet[src];
            seats.SeatReservedC7[i] = static_cast<std::int16_t>(controls_.value({Ctl::sp, 14}));
            r.SeatPlayErrors[i + 1] = static_cast<std::int16_t>(controls_.value({Ctl::sp, 7}));
            // The pair codes go to a seat whose strategy did not fix its own
            // true count, as the seat stood before the copy.
            if (seats.SeatTcRoundingLocked[i] != 0) {
                seats.SeatCodes[i] = seats.SeatCodes[src];
                seats.SeatReservedChars[i] = seats.SeatReservedChars[src];
            }
            seats.SeatTcRoundingLocked[i] = seats.SeatTcRoundingLocked[src];
        }
    } else if (page == kTcCalcPage) {
        // 3. The TC Calc. page.
        if (!host_.askYesNo("Confirm Copy",
                            "Are you sure you want to copy this TC Calculation Strategy to all seats?"))
            return;
        const auto src = static_cast<std::size_t>(std::clamp(controls_.value({Ctl::VTab9}), 0, 6));
        // The division is the strategy's own when the Playing page's seat's strategy fixes it
        // (with no seat shown there, the copied seat's own strategy decides).
        const auto fixer = PlaySeatTab >= 0 ? static_cast<std::size_t>(std::min(PlaySeatTab, 6)) : src;
        const bool divisionFree = seats.SeatTcRoundingLocked[fixer] != -1;
        const int seen = controls_.selectedOption(Ctl::optseen);
        const int division = controls_.selectedOption(Ctl::opttcd);
        const int estimate = controls_.selectedOption(Ctl::opttde);
        for (std::size_t i = 0; i < 7; ++i) {
            seats.SeatTcBeforeBet[i] = controls_.ticked({Ctl::optCalc, 0}) ? -1 : 0;
            seats.SeatTcBeforeInsurance[i] = controls_.ticked({Ctl::optCalc, 1}) ? -1 : 0;
            seats.SeatTcBeforeFirstDecision[i] = controls_.ticked({Ctl::optCalc, 2}) ? -1 : 0;
            seats.SeatTcBeforeCloseDecision[i] = controls_.ticked({Ctl::optCalc, 3}) ? -1 : 0;
            if (seen >= 0) seats.SeatCardsSeenBasis[i] = static_cast<std::int16_t>(seen);
            if (divisionFree && division >= 0) seats.SeatTcRounding[i] = static_cast<std::int16_t>(division);
            if (estimate >= 0) seats.SeatDeckRounding[i] = static_cast<std::int16_t>(estimate);
            seats.SeatDepthRange1[i] = static_cast<std::int16_t>(controls_.value({Ctl::sp, 8}));
            seats.SeatDepthRange2[i] = static_cast<std::int16_t>(controls_.value({Ctl::sp, 4}));
            seats.SeatDepthResolution1[i] = static_cast<std::int16_t>(controls_.value({Ctl::cmbTCR, 0}));
            seats.SeatDepthResolution2[i] = static_cast<std::int16_t>(controls_.value({Ctl::cmbTCR, 1}));
            seats.SeatDepthResolution3[i] = static_cast<std::int16_t>(controls_.value({Ctl::cmbTCR, 2}));
            r.SeatCustomTcOn[i] = controls_.ticked({Ctl::optCustTCOn}) ? -1 : 0;
            r.SeatCountByRound[i] = controls_.ticked({Ctl::optRoundCount}) ? -1 : 0;
            r.CustomTcDepth[i] = r.CustomTcDepth[src];
            r.CustomTcDivisor[i] = r.CustomTcDivisor[src];
            r.CustomTcEstimate[i] = r.CustomTcEstimate[src];
            r.CustomTcRows[i] = r.CustomTcRows[src];
        }
    } else {
        // 4. The Betting page (and any other page).
        const auto src = static_cast<std::size_t>(std::clamp(controls_.value({Ctl::vtab5}), 0, 6));
        int players = controls_.tabCount({Ctl::vtab5});
        for (std::size_t seat = 1; seat <= 7; ++seat)
            if (static_cast<std::uint8_t>(r.SeatReservedB[seat]) == kSeatLeftOut) --players;
        const int hands = static_cast<int>(wholeNumberOr(controls_.caption({Ctl::pnlh}), 1, 0, 7));
        if (players * hands > kMostSeats) {
            host_.showMessage(kMoreThanSevenSeats);
            return;
        }
        if (!host_.askYesNo("Confirm Copy",
                            "Are you sure you want to copy this Betting Strategy to all seats?"))
            return;
        // The source seat's strategy must be readable (it is not written).
        try {
            seatBetStrategy(seats.SeatBetNumber[src]);
        } catch (const std::exception& error) {
            host_.showMessage(std::string(error.what()) + " Nothing was copied.");
            return;
        }
        // The unit size as the seat save takes it.
        const std::int16_t unitSize = typedUnitSize();
        convertSideCountTable(seats);
        for (std::size_t i = 0; i < 7; ++i) {
            seats.SeatHands[i] = static_cast<std::int16_t>(hands);
            seats.SeatHalfTcChar[i] = controls_.ticked({Ctl::optTrueEdge}) ? 'Y' : 'N';
            seats.SeatBetNumber[i] = seats.SeatBetNumber[src];
            seats.SeatBetName[i] = controls_.caption({Ctl::pnlbbbased});
            r.SeatUnitSize[i + 1] = unitSize;
            r.SeatBetErrors[i + 1] = static_cast<std::int16_t>(controls_.value({Ctl::sp, 6}));
            seats.SeatAceAdjust[i] = static_cast<std::int16_t>(controls_.value({Ctl::sp, 15}));
            for (int card = 1; card <= 52; ++card)
                seats.SeatBetCardValues[i][static_cast<std::size_t>(card)] =
                    seats.SeatBetCardValues[src][static_cast<std::size_t>(card)];
            seats.SeatSideCountIrc[i] = seats.SeatSideCountIrc[src];
        }
        controls_.setValue({Ctl::sp, 9}, players);
        doseats();
        seatTabChange(Ctl::vtab5);
    }
    // 5. The pair is written at once, both files as one save: the copy changes
    // fields of both records (unit sizes, error rates and true-count tables are
    // kept in the set-up record), and a seat file written without its set-up
    // file would leave the two disagreeing on disk.
    writePair();
}

}  // namespace zb::setup
