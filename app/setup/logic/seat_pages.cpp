// The seats of the set-up pages: the seat layout `doseats`, the page strip's
// tab change and the seat-tab changes of the Playing, Betting and TC Calc.
// pages, which save the pending edits and show the chosen seat's values.
#include <algorithm>
#include <cmath>
#include <string>

#include "app/setup/logic/setup_form.h"
#include "app/setup/logic/text_numbers.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/file_io.h"

namespace zb::setup {

namespace {


constexpr const char* kOtherSeatsNote =
    "You can specify exact strategy details for the other players if you set the 'Define/Track Multiple "
    "Players' "
    "option on the Setup page. If not, use the below dropdown box to specify a general strategy for all "
    "other "
    "players.";
constexpr const char* kNoVacantSeats =
    "The betting strategy selected requires multiple hands. There are not enough vacant seats. You must "
    "reduce the "
    "number of players on the configuration screen to use this betting strategy.";

constexpr const char* kReservedSeatNote =
    "This seat has been reserved for the player in the previous seat because a multi-hand betting strategy "
    "has been "
    "specified.";

int pageOfStrip(Ctl strip) {
    switch (strip) {
        case Ctl::vtab3:
            return kPlayingPage;
        case Ctl::vtab5:
            return kBettingPage;
        default:
            return kTcCalcPage;
    }
}

int& globalOfStrip(SetupForm& form, Ctl strip) {
    switch (strip) {
        case Ctl::vtab3:
            return form.PlaySeatTab;
        case Ctl::vtab5:
            return form.BetSeatTab;
        default:
            return form.TcSeatTab;
    }
}

}  // namespace

void SetupForm::doseats() {
    // Laying out the seats uses nothing of the configuration: its saves name
    // an unfinished composition-dependent row only on the Indexes page.
    const CdListScope cdList(*this, cdListCheckOnPage());
    // 1. At most seven players.
    controls_.setMaximum({Ctl::sp, 9}, 7);
    // 2. Nothing more while a set-up is being opened; the open lays out the seats afterwards.
    if (OpeningSetup) return;
    // 3.-5. The seat tabs: one per player under the multi-seat simulators, else the user and the others.
    const int n = controls_.value({Ctl::sp, 9});
    const ControlId strips[] = {{Ctl::vtab5}, {Ctl::vtab3}, {Ctl::VTab9}};
    std::string captions;
    if (multiSeat(pair_.sim.SimulatorType)) {
        for (int k = 1; k <= n; ++k)
            captions += (k > 1 ? "|" : "") + std::string("Seat #") + std::to_string(k);
        for (ControlId strip : strips)
            controls_.setTabsPerRow(strip, 7);
    } else {
        captions = "Sim Player|Other Players";
        for (ControlId strip : strips)
            controls_.setTabsPerRow(strip, 5);
    }
    for (ControlId strip : strips)
        controls_.setTabCaptions(strip, captions);

    // 6. Burn cards leave six cards per seat and six for the dealer, and stay below the shuffle point.
    const int tabs = controls_.tabCount({Ctl::vtab3});
    const int decks = controls_.value({Ctl::sp, 0});
    const int burnLimit = 52 * decks - (6 * tabs + 6);
    if (controls_.value({Ctl::sp, 12}) > burnLimit) controls_.setValue({Ctl::sp, 12}, burnLimit);
    if (controls_.value({Ctl::sp, 12}) >= controls_.value({Ctl::sp, 10}))
        controls_.setValue({Ctl::sp, 12}, controls_.value({Ctl::sp, 10}) - 1);

    // 7.-9. The player fields of the set-up record.
    pair_.sim.PlayersChar = static_cast<std::uint8_t>(n);
    pair_.sim.SkipPlayers = static_cast<std::int16_t>(controls_.value({Ctl::sp, 14}));
    pair_.sim.YourSeat = static_cast<std::int16_t>(std::min(controls_.value({Ctl::sp, 82}), n));

    // 10. Rounds per shoe: at most what the shoe can deal to all seats, by
    // the same rule as the spinners' (one rule, so the order of the two does
    // not decide the maximum).
    limitRoundsPerShoe();

    // 11. Every seat page shows its current seat, whether it is on show or not.
    SeatTabRefresh = true;
    seatTabChange(Ctl::vtab3);
    seatTabChange(Ctl::vtab5);
    seatTabChange(Ctl::VTab9);
    SeatTabRefresh = false;

    // 12.-13. A current tab beyond the last one: the last seat.
    for (Ctl strip : {Ctl::vtab3, Ctl::vtab5, Ctl::VTab9}) {
        const int count = controls_.tabCount({strip});
        if (controls_.value({strip}) >= count) {
            SeatTabRefresh = true;
            seatTabChange(strip);
            globalOfStrip(*this, strip) = count - 1;
            SeatTabRefresh = false;
        }
    }
    for (Ctl strip : {Ctl::vtab5, Ctl::vtab3, Ctl::VTab9}) {
        const int count = controls_.tabCount({strip});
        if (controls_.value({strip}) >= count && count > 0) controls_.setValue({strip}, count - 1);
    }
}

void SetupForm::pageChange() {
    const int page = currentPage();
    // 1.-2. The pending edits are saved and the seats laid out again.
    SaveTcPageToSetup();
    if (SetupOpen) doseats();
    // 3. The partial hole-carding panel that fits the simulator.
    const bool partial = controls_.ticked({Ctl::optPartial});
    const bool indexGenerator = pair_.sim.SimulatorType == kZbIndex;
    controls_.setVisible({Ctl::SSPanel2, 32}, indexGenerator && partial);
    controls_.setVisible({Ctl::SSPanel2, 12}, !indexGenerator && partial);
    // 4. The seat page shows its seat; the History page refreshes its tree.
    if (page == kPlayingPage) seatTabChange(Ctl::vtab3);
    if (page == kBettingPage) seatTabChange(Ctl::vtab5);
    if (page == kTcCalcPage) seatTabChange(Ctl::VTab9);
    if (page == kArchivePage) host_.refreshArchiveTree();
    // 5.-6. Copy serves the seat pages of the multi-seat simulators; Multi the pages that define a run.
    tools_[kToolCopy].enabled = (page == kPlayingPage || page == kBettingPage || page == kTcCalcPage) &&
                                multiSeat(pair_.sim.SimulatorType);
    tools_[kToolMulti].enabled = page == kComplexPage || page == kTcCalcPage || page < kArchivePage;
    // 7. The help topic follows the page.
    helpTopic_ = pageHelpTopic(page);
    pageShown_ = page;
}

void SetupForm::seatTabChange(Ctl strip) {
    const int s = controls_.value({strip});
    // 1.-2. The edits of the seat shown so far are saved; the page now belongs to seat s.
    SaveTcPageToSetup();
    int& shown = globalOfStrip(*this, strip);
    shown = s;
    const bool onShow = currentPage() == pageOfStrip(strip);
    // 3. A page that is not on show is only loaded while the seat layout asks for it.
    if (!onShow && !SeatTabRefresh) {
        shown = -1;
        if (strip == Ctl::VTab9) return;
    } else {
        // 4. Under a one-player simulator the other seats share one general strategy.
        if (s > 0 && !multiSeat(pair_.sim.SimulatorType)) {
            controls_.setCaption({Ctl::pnlres}, kOtherSeatsNote);
            controls_.setVisible({Ctl::pnlres}, true);
            controls_.setVisible({Ctl::cmbOther}, true);
            return;
        }
        // 5.-6. The seat's values.
        controls_.setCaption({Ctl::pnlres}, kReservedSeatNote);
        int seat = s;
        if (strip != Ctl::VTab9) seat = std::min(s, controls_.tabCount({strip}) - 1);
        loadSeatPage(strip, std::clamp(seat, 0, 6));
        controls_.setVisible({Ctl::pnlres}, false);
    }
    // 7. The Playing page shows the no-hole-card loss rule.
    if (strip == Ctl::vtab3) showOptionCode(Ctl::OptNH, pair_.sim.NoHoleCardLoss);
}

void SetupForm::loadSeatPage(Ctl strip, int seat) {
    const auto e = static_cast<std::size_t>(seat);
    SeatSetupRecord& seats = pair_.seat;
    auto rowsOf = [&](SeatPage page, auto&& each) {
        for (const SeatFieldRow& row : seatFieldRows())
            if (row.page == page) each(row);
    };
    if (strip == Ctl::vtab3) {
        controls_.setVisible({Ctl::cmbOther}, false);
        // A strategy that fixes the true-count method fixes the division and the deck estimate.
        const bool free = seats.SeatTcRoundingLocked[e] != -1;
        for (int i = 0; i <= 3; ++i)
            controls_.setEnabled({Ctl::opttcd, i}, free);
        for (int i = 0; i <= 2; ++i)
            controls_.setEnabled({Ctl::opttde, i}, free);
        controls_.setCaption({Ctl::SSPanel2, 11},
                             "Player #" + std::to_string(seat + 1) + " Playing Strategies");
        rowsOf(SeatPage::Playing, [&](const SeatFieldRow& row) {
            if (row.rule == Rule::TrimmedText)
                controls_.setCaption(row.control, trimBlanks(textBeforeNul(row.field.text(pair_, seat))));
        });
        showOptionCode(Ctl::opttde, seats.SeatDeckRounding[e]);
        rowsOf(SeatPage::Playing, [&](const SeatFieldRow& row) {
            if (row.rule == Rule::Flag) controls_.setChecked(row.control, row.field.number(pair_, seat) != 0);
            if (row.rule == Rule::Value)
                controls_.setValue(row.control, static_cast<int>(row.field.number(pair_, seat)));
        });
        return;
    }
    if (strip == Ctl::vtab5) {
        controls_.setCaption({Ctl::SSPanel2, 15},
                             "Player #" + std::to_string(seat + 1) + " Betting Strategy");
        controls_.setCaption({Ctl::pnlbbbased}, trimBlanks(trimRight(seats.SeatBetName[e])));
        controls_.setChecked({Ctl::optTrueEdge}, seats.SeatHalfTcChar[e] == 'Y');
        controls_.setText({Ctl::sp5}, std::to_string(pair_.sim.SeatUnitSize[e + 1]));
        controls_.setValue({Ctl::sp, 6}, pair_.sim.SeatBetErrors[e + 1]);
        controls_.setCaption({Ctl::pnlh}, std::to_string(seats.SeatHands[e]));
        controls_.setValue({Ctl::sp, 15}, seats.SeatAceAdjust[e]);
        // "Betting SC active" while any of the seat's examined card values is not 0.
        controls_.setCaption({Ctl::pnlSCB}, "");
        convertSideCountTable(seats);
        const int lastCard = seats.SeatSuitsAndFaces[e] != 0 ? 52 : 10;
        bool active = false;
        for (int card = 1; card <= lastCard; ++card)
            if (seats.SeatBetCardValues[e][static_cast<std::size_t>(card)] != 0) active = true;
        if (active) controls_.setCaption({Ctl::pnlSCB}, "Betting SC active");
        return;
    }
    // TC Calc. page: "Before betting" is always set.
    controls_.setChecked({Ctl::optCalc, 0}, true);
    rowsOf(SeatPage::TcCalc, [&](const SeatFieldRow& row) {
        const int value = static_cast<int>(row.field.number(pair_, seat));
        if (row.control == ControlId{Ctl::optCalc, 0}) return;
        switch (row.rule) {
            case Rule::Flag:
                controls_.setChecked(row.control, value != 0);
                break;
            case Rule::OptionIndex:
                showOptionCode(row.control.array, value);
                break;
            default:
                controls_.setValue(row.control, value);
                break;
        }
    });
}

std::optional<BetStrategyRecord> SetupForm::seatBetStrategy(int number) const {
    if (number == 0) return std::nullopt;
    BetStrategyRecord strategy = readBetStrategy(dataFolder_, number);
    WidenLegacyBetTables(strategy);
    return strategy;
}

void SetupForm::seatPlaysHands(int seat, int number, const std::optional<BetStrategyRecord>& strategy) {
    const int hands = strategy ? strategy->SeatsRequired : 1;
    controls_.setCaption({Ctl::pnlh}, std::to_string(hands));
    pair_.seat.SeatHands[static_cast<std::size_t>(seat)] = static_cast<std::int16_t>(hands);
    if (strategy && number < kFirstIncludedBetStrategy) {
        try {
            writeBetStrategy(dataFolder_, number, *strategy);
        } catch (const std::exception& error) {
            host_.showMessage(std::string(error.what()) + " The strategy file was left as it was.");
        }
    }
}

bool SetupForm::CheckMultiHandBetSeats() {
    const int s = std::clamp(controls_.value({Ctl::vtab5}), 0, 6);
    const auto e = static_cast<std::size_t>(s);
    const int number = pair_.seat.SeatBetNumber[e];
    // 1. The seat's betting strategy (none for 0). A file that cannot be
    // read is reported and nothing of the seat changes; no file is written
    // for it.
    std::optional<BetStrategyRecord> strategy;
    try {
        strategy = seatBetStrategy(number);
    } catch (const std::exception& error) {
        host_.showMessage(std::string(error.what()) + " The seat keeps its hands and nothing was saved.");
        return false;
    }
    // 2.-3. The most hands it plays must fit the seven seats.
    const int hands = strategy ? strategy->SeatsRequired : 1;
    if (multiSeat(pair_.sim.SimulatorType)) {
        int taken = 0;
        for (int tab = 0; tab < std::min(controls_.tabCount({Ctl::vtab5}), 7); ++tab)
            taken += pair_.seat.SeatHands[static_cast<std::size_t>(tab)];
        if (hands + taken - pair_.seat.SeatHands[e] > kMostSeats) {
            host_.showMessage(kNoVacantSeats);
            return false;
        }
    }
    // 4.-5. The seat plays that many hands; the widened tables go back to
    // the user's own strategies only.
    seatPlaysHands(s, number, strategy);
    // 6.-8. The seats again, the seat's name and half-count betting, and the pair saved.
    doseats();
    pair_.seat.SeatBetName[e] = controls_.caption({Ctl::pnlbbbased});
    pair_.seat.SeatHalfTcChar[e] = controls_.ticked({Ctl::optTrueEdge}) ? 'Y' : 'N';
    SaveTcPageToSetup();
    return true;
}

}  // namespace zb::setup
