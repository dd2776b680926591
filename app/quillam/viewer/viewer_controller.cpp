// The viewer's controller (viewer_controller.h).
#include "app/quillam/viewer/viewer_controller.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/viewer/viewer_conversions.h"
#include "common/format/number_format.h"

namespace zb::quillam {

namespace {

// Turns the viewer's control events into state changes and calls on the ViewerLibrary. setXP,
// setCheck and setListIndex store a value and run the control's handler at once, so handlers nest,
// and the guard flags in f_ decide how far a nested one gets. Bankroll typing and changes of
// spread or rounds per hour also start one-shot timers, which take effect when the owner calls
// runDueTimers. Edits in the custom bet grid go through ApplyCustomBets, which passes them from
// CustomBets to WorkingBets before recalculating.
std::string withoutDollars(std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '$'), text.end());
    return text;
}

std::string numberText(double value) {
    return shortestNumberText(value);
}

}  // namespace

// c_ and f_ are references into the same state as s_, so a write through one is seen through the
// other. The state, library, clock and messages must outlive the controller.
ViewerController::ViewerController(ViewerState& state, ViewerLibrary& library, const ViewerClock& clock,
                                   ViewerMessages& messages)
    : s_(state), c_(state.lib), f_(state.flags), lib_(library), clock_(clock), messages_(messages) {
    timer2_.setInterval(kTimer2IntervalMs);
    timer3_.setInterval(kTimer3IntervalMs);
}

// --- writes that raise the control's event

bool ViewerController::setXP(int k, double value) {
    // An unknown spinner, like a value the spinner refuses below, gives false and raises no event.
    if (k < 0 || k >= kSpinnerCount) return false;
    SpinnerControl& spinner = c_.XP[static_cast<std::size_t>(k)];
    // The cut-card spinner holds whole cards.
    if (k == kCutOff) value = static_cast<double>(fmt::roundHalfEven(value));
    // The event depends on the stored value, not the requested one. With 26 cards set, writing
    // 26.3 to the cut-card spinner rounds to 26 and XP_Change isn't run.
    const double before = spinner.value;
    if (!spinner.setValue(value)) return false;
    if (spinner.value != before) XP_Change(k);
    return true;
}

void ViewerController::setCheck(CheckControl& box, bool checked) {
    // Writing the state a box already has raises nothing, which ends the chains in which handlers
    // untick one another.
    if (box.checked == checked) return;
    // The new state is stored before the handler runs, because the handlers read the box itself.
    // The box is recognised by address, so a copy of a control would get no handler.
    box.checked = checked;
    if (&box == &c_.optEst)
        optEst_Click();
    else if (&box == &c_.optBC)
        optBC_Click();
    else if (&box == &c_.Opt2)
        Opt2_Click();
    else if (&box == &c_.optHalf)
        optHalf_Click();
    else if (&box == &c_.OptRounds)
        OptRounds_Click();
    else if (&box == &c_.OptAuto0)
        OptAuto_Click();
    else if (&box == &s_.OptBC2)
        OptBC2_Click();
    else if (&box == &s_.optCBC)
        optCBC_Click();
    else if (&box == &s_.OptBC3)
        OptBC3_Click();
}

void ViewerController::setListIndex(ComboControl& list, int index) {
    // Index -1, meaning no entry chosen, is accepted.
    if (index < -1 || index >= static_cast<int>(list.entries.size())) return;  // the list refuses it
    if (list.index == index) return;
    list.index = index;
    if (&list == &c_.optDecks)
        optDecks_Click();
    else if (&list == &c_.Combo1)
        Combo1_Click();
    else if (&list == &c_.cmbHU)
        cmbHU_Click();
    else if (&list == &s_.cmbSimplify)
        cmbSimplify_Click();
    else if (&list == &s_.OptTable)
        OptTable_Click();
    else if (&list == &s_.OptDecks2)
        OptDecks2_Click();
    else if (&list == &s_.OptDecks3)
        OptDecks3_Click();
    else if (&list == &s_.OptRules3)
        OptRules3_Click();
    else if (&list == &s_.WidP[0] || &list == &s_.WidP[1] || &list == &s_.WidP[2])
        WidP_Click();
}

void ViewerController::markStale() {
    f_.PenChartStale = true;
    f_.PenTableStale = true;
    f_.PenChartSecondPass = false;
}

// --- spinners

void ViewerController::XP_Change(int k) {
    // 1. Silent while code sets ranges, rescales or rewrites the penetration.
    if (f_.BackCountRangeSetting || f_.HalfCountRescaling || f_.WeightSpinnerBusy || f_.ShoeSpinnersBusy)
        return;
    // 2. The departure adjustments count only while "Departure Adj." is ticked.
    if ((k == kDeparture || k == kTwoHandsSpinner) && !c_.OptDD.checked) return;
    // 3. A new weight set re-reads the tables.
    if (k == kTwoHandsEntry) lib_.DoRead();
    // 4. The back-counting entry and the departure change the viewed results.
    if (k == kEntryCount || k == kDeparture) markStale();
    // 5. Spread and rounds per hour recalculate once more after the last change.
    if (k == kRoundsPerHour || k == kSpread) {
        // This comes before the guards of step 6, so a spread changed under those flags still gets
        // its later recalculation. Restarting lets a run of clicks end in one Timer2_Timer.
        timer2_.setInterval(kTimer2IntervalMs);
        timer2_.restart(clock_);
    }
    // 6. Nothing more while code sets the controls.
    if (f_.CustomBetsPending || f_.SpinnersByCode || f_.RereadBlocked) return;
    // 7. The departure adjustment recalculates at once.
    if (k == kDeparture) lib_.docalc();
    // 8. The penetration shown three ways.
    if (k == kCutOff)
        cutCardChange();
    else if (k == kDecksStepper)
        decksDealtStep();
    else if (k == kPenetration)
        percentChange();
    // 9. Minimum bet, chip size and spread lay the spread.
    if (k == kMinimumBet || k == kChipSize || k == kSpread) layDefaultSpread();
    // 10. Nothing more while code sets the controls.
    if (f_.CustomBetsPending || f_.SpinnersByCode) return;
    // 11. The back-counting sums.
    if (k == kEntryCount) lib_.DoSums();
    // 12. A minimum bet lays the spread again and recalculates, and ends there.
    if (k == kMinimumBet) {
        // While the flag is set, ApplyCustomBets stores edited bets but returns before its own
        // recalculation, leaving that to the docalc here.
        f_.MinBetUpdating = true;
        lib_.DoSpread();
        lib_.docalc();
        f_.MinBetUpdating = false;
        return;
    }
    // 13. The summary's back-counting entry.
    if (k == kCountRange && !f_.BackCountRangeSetting) lib_.DoSumm();
    // 14. The bet report's entry becomes the main view's, then the report.
    if (k == kReportEntry) {
        // The nested XP_Change for the entry count renews the sums, and recalculates once the
        // viewer is ready, before DoGOP builds the report. If the entry is unchanged or refused,
        // the report is built from the figures at hand.
        setXP(kEntryCount, c_.XP[kReportEntry].value);
        lib_.DoGOP();
    }
    // 15. Bankroll, risk and Kelly positions.
    if (k == kBankrollSpinner)
        bankrollStep();
    else if (k == kRiskSpinner)
        riskPosition();
    else if (k == kKellySpinner)
        kellyPosition();
    // 16. Chip size and spread lay the spread once more.
    if (k == kChipSize || k == kSpread) layDefaultSpread();
    // 17. No recalculation before the opening is done.
    if (!f_.ViewerReady) return;
    // 18. The closing recalculation.
    lib_.docalc();
    // 19. A chip size changes the spread's processing too.
    if (k == kChipSize) XP_Change(kSpread);
    // 20. Rounds per shoe set the cut card (rounds 1..9: 26..18 cards), then once more.
    if (k == kRoundsSpinner) {
        // Four rounds, for example, put the cut at 23 cards. The nested change also updates the
        // percentage and decks shown; the docalc after it runs even if the cut was already there.
        setXP(kCutOff, 27 - c_.XP[kRoundsSpinner].value);
        lib_.docalc();
    }
    // 21. The penetration widgets rebuild.
    markStale();
    lib_.DoWidgets();
}

void ViewerController::XPPlayer_Change() {
    lib_.DoRead();
}

void ViewerController::layDefaultSpread() {
    // SpreadUpdating makes ApplyCustomBets return before docalc, so bets written to the grid while
    // the spread is laid don't start a recalculation of their own.
    f_.SpreadUpdating = true;
    lib_.DoSpread();
    f_.SpreadUpdating = false;
}

// --- conversions

void ViewerController::shoeDisplay() {
    // Callers must hold RereadBlocked. Without it, setting the percentage would run percentChange,
    // which writes the cut card again. The spinner takes its value from the displayed text, so
    // both show the same rounded figure.
    const ShoeFigures shoe = shoeFigures(c_.optDecks.text(), s_.ViewedCards, s_.ViewedDecks);
    const double cut = c_.XP[kCutOff].value;
    const std::string percent = percentDealtText(cut, shoe);
    if (auto value = numberOfText(percent)) setXP(kPenetration, *value);
    c_.XPx.caption = decksDealtCaption(cut, shoe);
}

void ViewerController::cutCardChange() {
    f_.RereadBlocked = true;
    shoeDisplay();
    s_.CurrentPenetration = static_cast<int>(fmt::roundHalfEven(c_.XP[kCutOff].value));
    f_.RereadBlocked = false;
}

void ViewerController::decksDealtStep() {
    f_.RereadBlocked = true;
    const SpinnerControl& cut = c_.XP[kCutOff];
    // The stepper serves only as a direction: below its rest value means down, otherwise up. It
    // has to be read before it is put back to rest for the next click.
    const bool down = c_.XP[kDecksStepper].value < kDeckStepperRest;
    const double cards =
        cutCardsAfterDeckStep(s_.ViewedDecks, s_.ViewedCards, cut.value, down, cut.minimum, cut.maximum);
    // RereadBlocked stops the nested XP_Change at step 6 for both writes, so the shoe figures are
    // refreshed once, by shoeDisplay.
    setXP(kDecksStepper, kDeckStepperRest);
    setXP(kCutOff, cards);
    shoeDisplay();
    f_.RereadBlocked = false;
}

void ViewerController::percentChange() {
    f_.RereadBlocked = true;
    const ShoeFigures shoe = shoeFigures(c_.optDecks.text(), s_.ViewedCards, s_.ViewedDecks);
    const SpinnerControl& cut = c_.XP[kCutOff];
    // setXP rounds the cut to whole cards. shoeDisplay then derives the percentage from that cut,
    // so the spinner may settle slightly off the percentage asked for.
    setXP(kCutOff, cutCardsForPercent(c_.XP[kPenetration].value, shoe.cards, static_cast<int>(cut.minimum),
                                      static_cast<int>(cut.maximum)));
    shoeDisplay();
    f_.RereadBlocked = false;
}

void ViewerController::bankrollStep() {
    const auto position = static_cast<int>(wholeWithin(c_.XP[kBankrollSpinner].value, -32768, 32767));
    const std::int32_t amount = bankrollAmount(position);
    c_.txtBankroll = fmt::formatNumber(amount, "Currency");
    const auto typed = numberOfText(c_.txtBankroll).value_or(0);
    // The calculation works with at least 100, whatever amount the spinner position gives.
    s_.CalcBankroll =
        static_cast<std::int32_t>(std::max<std::int64_t>(wholeWithin(typed, INT32_MIN, INT32_MAX), 100));
    // Bankroll units are minimum bets: 10000 with a minimum of 25 gives 400. A minimum of 0 gives
    // 0 units instead of a division by zero.
    const double minimum = c_.XP[kMinimumBet].value;
    s_.BankrollUnits =
        minimum != 0 ? static_cast<std::int32_t>(wholeWithin(s_.CalcBankroll / minimum, INT32_MIN, INT32_MAX))
                     : 0;
}

void ViewerController::riskPosition() {
    const RiskRow row = riskRow(static_cast<int>(c_.XP[kRiskSpinner].value));
    // The flag keeps the Kelly spinner's change from reaching kellyPosition, which would set the
    // risk spinner in turn and overwrite both texts.
    f_.RereadBlocked = true;
    setXP(kKellySpinner, row.kellyPosition);
    s_.txtRisk = numberText(row.riskPercent);
    f_.RereadBlocked = false;
    s_.txtKelly = kellyCaptionOfRisk(numberOfText(s_.txtRisk).value_or(row.riskPercent));
    // The sign is added last because the Kelly caption above is worked out by reading this text
    // back as a number.
    s_.txtRisk += "%";
}

void ViewerController::kellyPosition() {
    const KellyRow row = kellyRow(static_cast<int>(c_.XP[kKellySpinner].value));
    // Mirror image of riskPosition: the risk spinner follows silently, and the risk caption is
    // derived from the Kelly text just written.
    f_.RereadBlocked = true;
    setXP(kRiskSpinner, row.riskPosition);
    s_.txtKelly = numberText(row.factor);
    s_.txtRisk = riskCaptionOfKelly(numberOfText(s_.txtKelly).value_or(row.factor));
    f_.RereadBlocked = false;
}

// --- options

void ViewerController::optEst_Click() {
    if (c_.optEst.checked) {
        // The Wonging test comes first; a refused box is unticked again, and
        // its handler runs once more on the unticked path.
        const char* refusal = nullptr;
        if (s_.BatchWongShare != 0)
            refusal = kEstimateWonging;
        else if (s_.BatchTwoHandMode != 0)
            refusal = kEstimateTwoHand;
        if (refusal != nullptr) {
            messages_.showMessage(refusal);
            // Unticking runs this handler again inside the call. That inner run clears the
            // dependent boxes and recalculates, so the outer one must stop here.
            setCheck(c_.optEst, false);
            return;
        }
    }
    s_.OptBC3.visible = c_.optEst.checked;
    if (!c_.optEst.checked) {
        // A box that was ticked runs its own handler here, with its own recalculation; one already
        // clear does nothing. The docalc below therefore sees the final combination.
        setCheck(c_.optBC, false);
        setCheck(s_.OptBC2, false);
        setCheck(c_.Opt2, false);
    }
    lib_.docalc();
}

void ViewerController::optBC_Click() {
    // Back-counting and two hands exclude each other, and the box ticked last wins. The nested
    // Opt2_Click finds its box already unticked, so the message appears once.
    if (c_.optBC.checked && c_.Opt2.checked) {
        messages_.showMessage(kBackcountTwoHands);
        setCheck(c_.Opt2, false);
    }
    markStale();
    lib_.DoSums();
    lib_.docalc();
}

void ViewerController::Opt2_Click() {
    // The same exclusion from the other side; here optBC gives way.
    if (c_.Opt2.checked && c_.optBC.checked) {
        messages_.showMessage(kBackcountTwoHands);
        setCheck(c_.optBC, false);
    }
    markStale();
    lib_.DoRead();
    lib_.docalc();
}

void ViewerController::optHalf_Click() {
    // The flag makes XP_Change return at its first step, so the entry is converted without sums or
    // recalculation; DoRead follows once the flag is down.
    f_.HalfCountRescaling = true;
    const double entry = c_.XP[kEntryCount].value;
    // An entry of 3 becomes 6 in half counts, and 6 becomes 3 again on unticking.
    setXP(kEntryCount, c_.optHalf.checked ? entry * 2 : entry / 2);  // a value out of range is refused
    f_.HalfCountRescaling = false;
    lib_.DoRead();
    markStale();
    lib_.DoWidgets();
}

void ViewerController::OptRounds_Click() {
    markStale();
    SpinnerControl& rounds = c_.XP[kRoundsSpinner];
    if (c_.OptRounds.checked) {
        rounds.maximum = 9;
        setXP(kRoundsSpinner, 1);
        // Needed even though the rounds handler sets the cut too: that handler does so only when
        // the spinner's value changes and the viewer is ready. One round gives 26 cards.
        setXP(kCutOff, 27 - rounds.value);
        // While rereading is blocked, the switch of the visible controls is skipped along with the
        // read. The unticked branch switches them regardless.
        if (f_.RereadBlocked) return;
        rounds.visible = true;
        s_.roundsLabelVisible = true;
        s_.GDCPVisible = false;
        c_.XP[kPenetration].visible = false;
        c_.XP[kDecksStepper].visible = false;
        c_.XP[kCutOff].visible = false;
        c_.XPx.visible = false;
    } else {
        rounds.visible = false;
        s_.roundsLabelVisible = false;
        s_.GDCPVisible = true;
        c_.XP[kPenetration].visible = true;
        c_.XP[kDecksStepper].visible = true;
        c_.XP[kCutOff].visible = true;
        c_.XPx.visible = true;
    }
    if (!f_.RereadBlocked) lib_.DoRead();
}

void ViewerController::OptAuto_Click() {
    lib_.docalc();
}

void ViewerController::optDecks_Click() {
    f_.SpreadUpdating = true;
    // The link passes CalcHeld to the library as DeckChanging, so calls made during the change can
    // be told from ordinary ones. It is lowered before the final DoRead.
    f_.CalcHeld = true;
    // One deck gets a spread of 3, two decks 6 and larger shoes 12. Slot 0 keeps the present
    // spread.
    const int slot = slotDecksOf(c_.optDecks.text());
    if (slot == 1)
        setXP(kSpread, 3);
    else if (slot == 2)
        setXP(kSpread, 6);
    else if (slot != 0)
        setXP(kSpread, 12);
    // Laid here as well because setXP raises nothing when the spread already had the deck's value.
    lib_.DoSpread();
    f_.SpreadUpdating = false;
    f_.CalcHeld = false;
    lib_.DoRead();
}

void ViewerController::Combo1_Click() {
    lib_.DoRead();
    markStale();
    lib_.DoWidgets();
}

void ViewerController::cmbHU_Click() {
    // A choice made while the list is being loaded must not read the tables.
    if (f_.HandsListLoading) return;
    lib_.DoRead();
}

void ViewerController::cmbSimplify_Click() {
    // The chooser selects the hidden option the calculation reads; none selects the table.
    constexpr SimplifyOption kByEntry[] = {kOnlyMinChip, kMinBetMultiples, kRationalBets};
    const int entry = s_.cmbSimplify.index;
    // Without a valid entry the options stay as they are. Otherwise they are cleared first,
    // leaving exactly one set.
    if (entry < 0 || entry > 2) return;
    c_.OptSimp.fill(false);
    c_.OptSimp[static_cast<std::size_t>(kByEntry[entry])] = true;
    lib_.docalc();
    // Called directly, since the spread's value hasn't changed. It lays the spread under the new
    // simplification and starts the delayed recalculation as well.
    XP_Change(kSpread);
}

void ViewerController::OptBC2_Click() {
    lib_.DoSumm();
}

void ViewerController::optCBC_Click() {
    f_.ControlEventsOn = false;
    if (s_.optCBC.checked) setCheck(s_.OptBC2, true);
    c_.XP[kCountRange].visible = !s_.optCBC.checked;
    f_.ControlEventsOn = true;
    lib_.DoSumm();
}

void ViewerController::OptTable_Click() {
    if (f_.ControlEventsOn) lib_.DoSumm();
}

void ViewerController::OptDecks2_Click() {
    if (f_.SummaryDecksSetting) return;
    // The index is copied, not the text, so both deck lists must hold their entries in the same
    // order. optDecks_Click runs only if the index differs; the DoRead after it covers the other
    // case.
    setListIndex(c_.optDecks, s_.OptDecks2.index);
    lib_.DoRead();
    lib_.DoSumm();
}

void ViewerController::OptBC3_Click() {
    if (s_.OptBC3.checked && c_.Opt2.checked) {
        messages_.showMessage(kBackcountTwoHands);
        setCheck(c_.Opt2, false);
    }
    // Opt2 has been cleared by now, so optBC_Click finds no conflict and doesn't repeat the
    // message. The report is rebuilt last, after the recalculation.
    setCheck(c_.optBC, s_.OptBC3.checked);
    lib_.DoGOP();
}

void ViewerController::OptDecks3_Click() {
    // As in OptDecks2_Click, this relies on matching entry order. A real change lays the spread
    // and reads the tables before the report is built.
    setListIndex(c_.optDecks, s_.OptDecks3.index);
    lib_.DoRead();
    lib_.DoGOP();
}

void ViewerController::OptRules3_Click() {
    setListIndex(c_.Combo1, s_.OptRules3.index);
    lib_.DoGOP();
}

// --- entry fields

bool ViewerController::isNumber(const std::string& text) const {
    return numberOfText(text).has_value();
}

std::string ViewerController::wholeMoneyText(double value) const {
    // Whole amounts without separators: with "$" as the prefix, 10000 gives "$10000".
    return s_.CurrencyPrefix +
           fmt::formatNumber(static_cast<double>(wholeWithin(value, INT32_MIN, INT32_MAX)), "######0");
}

void ViewerController::txtBankroll_KeyUp(int key) {
    if (f_.SpinnersByCode) return;
    // Moving the caret changes no text, so it doesn't postpone a check that is already pending.
    if (key == kKeyLeft || key == kKeyRight) return;
    timer3_.setInterval(kTimer3IntervalMs);
    timer3_.restart(clock_);
}

void ViewerController::txtBankroll_LostFocus() {
    // Leaving the field counts as a last key press, so the check is started even if nothing was
    // typed.
    txtBankroll_KeyUp(kKeyEnter);
    const auto value = numberOfText(c_.txtBankroll);
    // A value beyond 32 bits stays as typed; the check that follows holds it.
    if (value && *value >= INT32_MIN && *value <= INT32_MAX) c_.txtBankroll = wholeMoneyText(*value);
}

void ViewerController::txtbankroll2_Change() {
    lib_.DoWidgets();
}

void ViewerController::txtbankroll2_LostFocus() {
    const std::string rest = withoutDollars(s_.txtbankroll2);
    const auto value = numberOfText(rest);
    // Text that is no number, or is beyond 32 bits, stays as typed and nothing is repainted.
    if (!value || *value < INT32_MIN || *value > INT32_MAX) return;
    const std::string text = wholeMoneyText(*value);
    // Text already in standard form needs no change event and so no repaint.
    if (text == s_.txtbankroll2) return;
    s_.txtbankroll2 = text;
    txtbankroll2_Change();
}

void ViewerController::WidHands_Change() {
    lib_.DoWidgets();
}
void ViewerController::txtResult_Change() {
    lib_.DoWidgets();
}
void ViewerController::WidP_Click() {
    lib_.DoWidgets();
}
void ViewerController::txtExp_Change() {
    lib_.DoWidgets();
}

// Both goal fields hold one value: the field typed in is copied over the other before the repaint.
// An index other than 0 means the second field.
void ViewerController::txtGoal_KeyUp(int i) {
    if (i == 0)
        s_.txtGoal[1] = s_.txtGoal[0];
    else
        s_.txtGoal[0] = s_.txtGoal[1];
    lib_.DoWidgets();
}

bool ViewerController::txtGoal_Validate(int i) {
    if (isNumber(s_.txtGoal[static_cast<std::size_t>(i == 0 ? 0 : 1)])) return true;
    messages_.showMessage(kGoalNonNumeric);
    return false;
}

bool ViewerController::txtExp_Validate() {
    if (isNumber(s_.txtExp)) return true;
    messages_.showMessage(kExpensesNonNumeric);
    return false;
}

void ViewerController::txtRisk_Click() {
    messages_.showMessage(kUseTheSpinners);
}
void ViewerController::txtKelly_Click() {
    messages_.showMessage(kUseTheSpinners);
}

// --- timers

void ViewerController::Timer3_Timer() {
    // 1.-2. One check per burst of keys; the "$" signs go.
    timer3_.stop();
    // Has to be noted before the signs are stripped, as it decides below whether the amount is
    // written back as money.
    const bool shownAsMoney = c_.txtBankroll.find('$') != std::string::npos;
    c_.txtBankroll = withoutDollars(c_.txtBankroll);
    // 3.-4. A text that is no number becomes 10000, one above 1,000,000 that amount.
    auto value = numberOfText(c_.txtBankroll);
    if (!value) {
        messages_.showMessage(kBankrollNonNumeric);
        c_.txtBankroll = "10000";
        value = 10000;
    }
    if (*value > 1000000) {
        c_.txtBankroll = "1000000";
        value = 1000000;
    }
    // The box keeps the form it was in: money stays money (a recalculation
    // asked by another command leaves "$10000" as it found it).
    if (shownAsMoney && *value >= INT32_MIN && *value <= INT32_MAX) c_.txtBankroll = wholeMoneyText(*value);
    // 5. A value below the 32-bit range counts as below 100.
    const std::int64_t whole = *value < INT32_MIN ? 0 : fmt::roundHalfEven(*value);
    // 6. The bankroll for the calculation, at least 100.
    f_.SpinnersByCode = true;
    // SpinnersByCode stops the nested XP_Change before bankrollStep, which would replace the typed
    // amount with the one belonging to position 0.
    setXP(kBankrollSpinner, 0);
    // The cap above keeps the amount within 1000000, so the cast can't overflow; a typed 50 is
    // calculated as 100 though the box still shows 50.
    s_.CalcBankroll = static_cast<std::int32_t>(std::max<std::int64_t>(whole, 100));
    const double minimum = c_.XP[kMinimumBet].value;
    s_.BankrollUnits =
        minimum != 0 ? static_cast<std::int32_t>(wholeWithin(s_.CalcBankroll / minimum, INT32_MIN, INT32_MAX))
                     : 0;
    f_.SpinnersByCode = false;
    // 7. Recalculate.
    markStale();
    lib_.docalc();
}

void ViewerController::Timer2_Timer() {
    // Stopped first, as due() would otherwise stay true and the tick would repeat at the next
    // runDueTimers.
    timer2_.stop();
    markStale();
    lib_.docalc();
    s_.pnlwaitVisible = false;
}

void ViewerController::runDueTimers() {
    // The bankroll check goes first, so when both timers are due the spread's recalculation
    // already uses the new CalcBankroll.
    if (timer3_.due(clock_)) Timer3_Timer();
    if (timer2_.due(clock_)) Timer2_Timer();
}

// --- custom bets

void ViewerController::ApplyCustomBets(int /*row*/, int col) {
    // 1. The penetration chart of "Custom vs. Optimal SCORE" follows each edit.
    constexpr int kCustomVsOptimalChart = 7;
    if (s_.cmbBigChart.index == kCustomVsOptimalChart && !f_.CustomBetsReapplying) {
        f_.PenChartStale = true;
        f_.PenChartSecondPass = false;
    }
    // 2. Every count row read back and put into its standard form.
    grid::GridDescription& gcb = c_.GCB;
    // Count rows start at grid row 2 and are read up to row 38, or to the last row of a shorter
    // grid.
    const int lastRow = std::min(gcb.rows() - 1, 38);
    for (int i = 2; i <= lastRow; ++i) {
        std::string text = gcb.text(i, col);
        // A hands prefix is dropped, so "2x50" is read as 50. Text that is no number counts as 1,
        // and a negative bet loses its sign.
        if (text.size() > 1) {
            for (const char* prefix : {"1x", "2x", "3x", "4x", "5x", "6x", "7x"})
                if (text.rfind(prefix, 0) == 0) text.erase(0, 2);
        }
        const double bet = numberOfText(text).value_or(1);
        s_.CustomBets[static_cast<std::size_t>(i)] =
            static_cast<std::int32_t>(wholeWithin(std::fabs(bet), 0, INT32_MAX));
        // The bet is stored by now; a row whose sixth GA column is empty just keeps its text as
        // typed.
        if (c_.GA.text(i, 6).empty()) continue;
        // Grid row 2 belongs to slot 0. The reference writes a missing hand count back as 1.
        auto& hands = s_.HandsPerRow[static_cast<std::size_t>(i - 2)];
        if (hands == 0) hands = 1;
        const std::string amount = std::to_string(s_.CustomBets[static_cast<std::size_t>(i)]);
        // The prefix comes from HandsPerRow, not from the typed text: "3x50" in a row played with
        // 2 hands becomes "2x50".
        gcb.setText(i, col, hands == 1 ? amount : std::to_string(hands) + "x" + amount);
    }
    // 3. No recalculation before the window is ready or while the spread is laid.
    if (!f_.ControlEventsOn || f_.SpreadUpdating || f_.MinBetUpdating) return;
    // 4.-5. The bets in force, and the recalculation that keeps them.
    for (int i = 2; i <= std::min(s_.CountSlotTop + 2, 40); ++i)
        s_.WorkingBets[static_cast<std::size_t>(i)] = s_.CustomBets[static_cast<std::size_t>(i)];
    // The flag makes the link's toLibrary hand WorkingBets over for this one calculation. The loop
    // above has filled them up to the top count slot: a CountSlotTop of 10 covers rows 2 to 12.
    f_.BetsFromGrid = true;
    lib_.docalc();
    f_.BetsFromGrid = false;
}

void ViewerController::FillCustomBetsDown() {
    grid::GridDescription& gcb = c_.GCB;
    const int last = gcb.rows() - 1;
    const int row = s_.gcbRow;
    // The two rows above the counts can't be a source, and the last row has nothing below it to
    // fill.
    if (row < 2 || row >= last) return;
    const std::string text = gcb.text(row, 0);
    for (int i = row + 1; i <= last; ++i)
        gcb.setText(i, 0, text);
    // One call after the loop standardises the filled rows and recalculates once instead of once
    // per row.
    ApplyCustomBets(0, 0);
}

void ViewerController::GCB_KeyUp(int key) {
    // Two Enter keys in a row fill the bet downwards; another key between them breaks the pair.
    if (key == kKeyEnter && s_.LastGridKey == kKeyEnter) {
        // Forgetting the key means a third Enter starts a new pair instead of filling again.
        s_.LastGridKey = 0;
        FillCustomBetsDown();
        return;
    }
    s_.LastGridKey = key;
}

}  // namespace zb::quillam
