// Saving the pages: `SaveFormToSetup` (the set-up-wide controls into the set-up
// record and "<name>.zba") and `SaveTcPageToSetup` (the seat pages' controls,
// then both files of the pair).
//
// The typed values that can stop a save (the shuffles before new decks and the
// rounds to play) are checked before anything is stored: a refused value is
// reported and leaves the records and the files as they were. The other checks
// correct the value or keep the field's previous value, with their messages,
// and the save goes on.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <exception>

#include "app/setup/logic/composition_list_format.h"
#include "app/setup/logic/setup_form.h"
#include "app/setup/logic/text_numbers.h"
#include "common/records/file_io.h"
#include "common/records/rounds_count.h"

namespace zb::setup {

namespace {

constexpr std::int64_t kMostRoundsInMillions = 200000;
constexpr std::int64_t kFewestRounds = 8'000'000;
constexpr std::int64_t kMostSessionValue = 2'000'000'000;
constexpr std::int64_t kMostPayout = 32000;
constexpr std::int64_t kLeastPayout = -32768;
constexpr std::int64_t kMostShoeCount = 32000;
constexpr std::size_t kMostDebugCards = 80;
constexpr int kMostUnitSize = 10000;

// The number rounded to four decimal places, in ten-thousandths.
std::int64_t tenThousandths(double value) {
    return roundHalfEven(value * 10000.0);
}

std::vector<std::string> splitAt(const std::string& text, char separator) {
    std::vector<std::string> pieces;
    if (text.empty()) return pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        pieces.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) break;
        start = at + 1;
    }
    return pieces;
}

std::int16_t cappedCard(double value) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(roundHalfEven(value), -32768, 10));
}

}  // namespace

bool SetupForm::SaveFormToSetup() {
    if (!storeFormControls()) return false;
    return writeSimFile();
}

// Steps 1 to 22 of the save: the controls into the set-up record.
bool SetupForm::storeFormControls() {
    // 1. Nothing is stored while a load fills the controls.
    if (SetupLoading) return false;
    // The typed values that would stop the save are checked before anything is stored.
    typedValueRefused_ = !checkTypedValues();
    if (typedValueRefused_) return false;

    SimSetupRecord& r = pair_.sim;
    // 2. The notes and the version that saved the set-up.
    r.SaveScratch = 0;
    r.SimNotes = controls_.text({Ctl::SimNotes});
    r.SavedByVersion = kSavedByVersion;
    // 3. The composition-dependent list, then the grid redrawn from what was stored.
    storeCompositionList();
    // 4. Plain fields of the shuffling machine and the Indexes page.
    storeRows(SaveStep::Plain4);
    // 5. The speed, precision and cut groups show the stored choice.
    for (const FieldRow& row : setupFieldRows())
        if (row.rule == Rule::OptionIndex &&
            (row.control.array == Ctl::optSpeed || row.control.array == Ctl::optP ||
             row.control.array == Ctl::optCut))
            setOptionFromField(row);
    // 6. The new strategy's name and the risk-aversion ratio ("1.0" for a text that is not a number).
    storeRows(SaveStep::Index6);
    // 7. Index options, "Keep a log", session data and the session extension count.
    storeRows(SaveStep::Plain7);
    // 8. The MRI slice: the highest ticked box is the kind.
    storeMri();
    // 9. EasyCount, speed, no-hole-card loss, dealer errors, session options, players, Rule of X.
    storeRows(SaveStep::Plain9);
    // 10. Setup and Rules pages.
    storeRows(SaveStep::SetupRules10);
    r.LegacyDoubleCode = 0;
    // 11. Rule codes built from several boxes.
    storeRows(SaveStep::Codes11);
    r.LegacyCode1166 = 0;
    r.LegacyBlackjackPay = 0;
    r.CurrentFormatChar = 0;
    // 12. Rounds per hour, the table's maximum bet, burn cards and the cut's spread.
    storeRows(SaveStep::Setup12);
    r.MaxBetUnits = 50;
    // 13. Shuffles before new decks (checked above).
    r.ShufflesPerDecks = static_cast<std::int32_t>(std::clamp<std::int64_t>(
        roundHalfEven(static_cast<double>(tenThousandths(*parseNumber(controls_.text({Ctl::TextShuf})))) /
                      10000.0),
        INT32_MIN, INT32_MAX));
    // 14. Session barriers and the rebate percentage.
    storeSessionTexts();
    // 15. Heat, hole-carding and next-carding, rebates and the card groups.
    storeRows(SaveStep::Complex15);
    // 16. Rounds to play (checked above).
    storeRounds();
    // 17. Dealing rules, the simulator, data options and the penetration.
    storeRows(SaveStep::Dealing17);
    storePenetration();
    r.CurrentFormatChar = 1;
    // 18. Bonus and payoff boxes.
    storeRows(SaveStep::Bonuses18);
    // 19. Payouts.
    storePayouts();
    // 20. Shoe contents.
    storeShoe();
    // 21. Team play and the rounds to entry.
    storeRows(SaveStep::Teams21);
    // 22. The debug deck.
    storeDebugCards();
    return true;
}

bool SetupForm::checkTypedValues() {
    if (!isNumeric(controls_.text({Ctl::TextShuf}))) {
        host_.showMessage("Shuffles before new decks is not numeric");
        controls_.setText({Ctl::TextShuf}, "1000");
        host_.focusControl({Ctl::TextShuf});
        return false;
    }
    if (!isNumeric(controls_.text({Ctl::Text2}))) {
        host_.showMessage("Number of hands is not numeric");
        return false;
    }
    // The composition-dependent list: a cell that does not follow its format
    // is named and kept as typed, and nothing is stored.
    // Away from the Indexes page the cell is only refused (see CdListCheck).
    const ControlId list{Ctl::GCD};
    const int rows = std::clamp<int>(pair_.sim.CdCount, 0, static_cast<int>(pair_.sim.CdDealerCard.size()));
    for (int i = 1; i <= rows; ++i)
        for (const CdColumn column : {CdColumn::Dealer, CdColumn::Player, CdColumn::Decision})
            if (const auto problem = cdCellProblem(column, i, controls_.cell(list, i, static_cast<int>(column)))) {
                if (cdListCheck_ == CdListCheck::Report) {
                    host_.showMessage(*problem);
                    host_.focusControl(list);
                }
                return false;
            }
    return true;
}

void SetupForm::storeCompositionList() {
    SimSetupRecord& r = pair_.sim;
    const ControlId grid{Ctl::GCD};
    const int count = std::clamp<int>(r.CdCount, 0, static_cast<int>(r.CdDealerCard.size()));
    for (int i = 1; i <= count; ++i) {
        const auto e = static_cast<std::size_t>(i - 1);
        // 1. "Dlr": A for an Ace, T or X for a ten.
        std::string dealer = trimBlanks(controls_.cell(grid, i, 0));
        if (dealer == "A" || dealer == "a") dealer = "1";
        if (dealer == "T" || dealer == "t" || dealer == "X" || dealer == "x") dealer = "10";
        controls_.setCell(grid, i, 0, dealer);
        const auto dealerValue = parseNumber(dealer);
        r.CdDealerCard[e] = dealerValue ? cappedCard(*dealerValue) : 0;
        // 2. "Player": up to five cards separated by ",".
        std::string player;
        for (char ch : controls_.cell(grid, i, 1)) {
            if (ch == 't' || ch == 'T' || ch == 'x' || ch == 'X')
                player += "10";
            else if (ch == 'a' || ch == 'A')
                player += "1";
            else
                player += ch;
        }
        for (std::size_t k = 0; k < 5; ++k)
            r.CdPlayerCards[e][k] = 0;
        const std::vector<std::string> pieces = splitAt(player, ',');
        for (std::size_t k = 0; k < std::min<std::size_t>(5, pieces.size()); ++k)
            if (const auto card = parseNumber(pieces[k])) r.CdPlayerCards[e][k] = cappedCard(*card);
        // 3. "Decision": an empty cell, or one that is not a number, leaves the code.
        if (const auto decision = parseNumber(controls_.cell(grid, i, 2)))
            r.CdValue[e] = cappedCard(*decision);
        // 4. "S": suited.
        r.CdDecision[e] = controls_.cellCheck(grid, i, 3) == -1 ? -1 : 0;
    }
    DoIndMaskCD();
}

void SetupForm::storeMri() {
    SimSetupRecord& r = pair_.sim;
    r.DataLimitKind = 0;
    for (int i = 1; i <= 7; ++i) {
        const bool ticked = controls_.ticked({Ctl::OptMRI, i});
        if (ticked) r.DataLimitKind = static_cast<std::int16_t>(i);
        r.DataLimitChecks[static_cast<std::size_t>(i)] = ticked ? -1 : 0;
    }
    const bool on = r.DataLimitKind != 0;
    controls_.setCaption({Ctl::Label6}, on ? "MRI On" : "MRI Off");
    controls_.setColour({Ctl::Label6}, on ? kRed : kBlack);
    for (const FieldRow& row : setupFieldRows())
        if (row.save == SaveStep::Mri8 && row.rule != Rule::MriKindBox) storeRow(row);
}

double SetupForm::keepTypedNumber(ControlId box, const std::string& label, double low, double high,
                                  double fallback) {
    const auto shown = [](double value) { return std::to_string(static_cast<std::int64_t>(value)); };
    const auto typed = parseNumber(controls_.text(box));
    if (!typed) {
        controls_.setText(box, shown(fallback));
        host_.showMessage(notNumericMessage(label, shown(fallback)));
        return fallback;
    }
    if (*typed > high) {
        controls_.setText(box, shown(high));
        host_.showMessage(tooLargeMessage(label, shown(high)));
        return high;
    }
    if (*typed < low) {
        controls_.setText(box, shown(low));
        host_.showMessage(tooSmallMessage(label, shown(low)));
        return low;
    }
    return *typed;
}

std::int16_t SetupForm::typedUnitSize() {
    return static_cast<std::int16_t>(
        roundHalfEven(keepTypedNumber({Ctl::sp5}, "Unit Size ($)", 1, kMostUnitSize, 1)));
}

void SetupForm::storeSessionTexts() {
    // Every correction is shown with its message (the boxes take digits only,
    // so a text that is not numeric can only have been pasted).
    struct Box {
        int index;
        const char* label;
        bool capped;
    };
    for (const Box& b : {Box{0, "Session Bankroll", false}, Box{1, "Session Target", false},
                         Box{2, "Max Session Length", true}, Box{3, "Rebate Percentage", false},
                         Box{7, "Min Session Length", false}, Box{8, "Action Required", true}})
        keepTypedNumber({Ctl::SessText, b.index}, b.label, -HUGE_VAL,
                        b.capped ? static_cast<double>(kMostSessionValue) : HUGE_VAL, 0);
    storeRows(SaveStep::Sessions14);
}

void SetupForm::storeRounds() {
    SimSetupRecord& r = pair_.sim;
    // At most 200,000 million rounds and at least 8 million: the box shows
    // what is stored, and a message says so when a typed value was changed.
    const double millions =
        keepTypedNumber({Ctl::Text2}, "Rounds (Millions)", -HUGE_VAL, kMostRoundsInMillions, 0);
    // Millions to four decimal places, as a count of rounds (in ten-thousandths on file).
    std::int64_t rounds = tenThousandths(millions) * 100;
    if (rounds < kFewestRounds) {
        rounds = kFewestRounds;
        const std::string fewest = std::to_string(kFewestRounds / kRoundsPerMillion);
        controls_.setText({Ctl::Text2}, fewest);
        host_.showMessage(tooSmallMessage("Rounds (Millions)", fewest));
    }
    setTotalRoundsCount(r, rounds);
    r.SegmentRoundsCopy = r.SegmentRounds;
}

void SetupForm::storePenetration() {
    SimSetupRecord& r = pair_.sim;
    if (controls_.value({Ctl::cmbPen}) < 0) {
        controls_.setValue({Ctl::cmbPen}, 0);
        r.PenetrationMode = 0;
    }
    // Fixed rounds given as players plus rounds.
    if (r.PenetrationMode == 1 && pair_.seat.PlayersPlusRoundsOn != 0)
        r.RoundsPerShoe =
            static_cast<std::int16_t>(std::max(1, pair_.seat.PlayersPlusRounds - r.PlayersChar));
}

void SetupForm::storePayouts() {
    SimSetupRecord& r = pair_.sim;
    for (int k = 0; k <= 15; ++k) {
        if (k == 14) continue;
        const ControlId box{Ctl::BonusP, k};
        const auto number = parseNumber(controls_.text(box));
        if (!number) {
            controls_.setText(box, "0");
            host_.showMessage("Non-Numeric Bonus amount for " + controls_.caption({Ctl::optx, 80 + k}));
            continue;
        }
        std::int64_t payout = roundHalfEven(*number);
        const std::string label = controls_.caption({Ctl::optx, 80 + k});
        if (payout > kMostPayout) {
            payout = kMostPayout;
            host_.showMessage(tooLargeMessage(label, std::to_string(payout)));
        } else if (payout < kLeastPayout) {
            payout = kLeastPayout;
            host_.showMessage(tooSmallMessage(label, std::to_string(payout)));
        }
        r.BonusPayoffs[static_cast<std::size_t>(k)] = static_cast<std::int16_t>(payout);
        controls_.setText(box, std::to_string(payout));
    }
}

void SetupForm::storeShoe() {
    SimSetupRecord& r = pair_.sim;
    const ControlId grid{Ctl::GShoe};
    for (int col = 0; col < 10; ++col) {
        const auto number = parseNumber(controls_.cell(grid, 2, col));
        if (!number) {
            controls_.setCell(grid, 2, col, "0");
            host_.showMessage("Non-numeric in Shoe Contents table");
            continue;
        }
        const std::int64_t count = std::min<std::int64_t>(std::llabs(roundHalfEven(*number)), kMostShoeCount);
        r.ShoeContents[static_cast<std::size_t>(col)] = static_cast<std::int16_t>(count);
        controls_.setCell(grid, 2, col, std::to_string(count));
    }
}

void SetupForm::storeDebugCards() {
    SimSetupRecord& r = pair_.sim;
    r.DebugCardList = DebugCardList;
    r.DebugCardText = controls_.text({Ctl::DCardsC});
    const std::vector<std::string> pieces = splitAt(DebugCardList, ',');
    const std::size_t count = std::min(pieces.size(), kMostDebugCards);
    r.DebugCardCount = static_cast<std::int16_t>(count);
    for (std::size_t i = 0; i < count; ++i)
        r.DebugCardValues[i] = static_cast<std::int16_t>(wholeNumberOr(pieces[i], 0, -32768, 32767));
    if (count == 0) controls_.setChecked({Ctl::optDebugOn}, false);
    storeRows(SaveStep::Debug22);
}

// 23. The set-up record as record 1 of "<name>.zba".
bool SetupForm::writeSimFile() {
    changeSettings([](SettingsRecord& s) { s.CurrentSetupName = trimBlanks(trimRight(s.CurrentSetupName)); });
    try {
        const std::string stem = setupStem();
        writeFileAtomic(dataFilePath(dataFolder_, stem + kSimSetupExtension), pair_.sim.toBytes());
    } catch (const std::exception& e) {
        reportWriteFailure(e);
        return false;
    }
    return true;
}

bool SetupForm::writePair() {
    changeSettings([](SettingsRecord& s) { s.CurrentSetupName = trimBlanks(trimRight(s.CurrentSetupName)); });
    // The seat record saved as the configuration carries the configuration's
    // name, as an Open gives it: a set-up taken from an archived run (one
    // named "SumIt", say) is saved under the open configuration's name.
    const std::string name = trimRight(settings_.CurrentSetupName);
    if (!name.empty() && trimBlanks(textBeforeNul(pair_.seat.SetupName)) != name) {
        pair_.seat.SetupName = name;
        loadWindowCaption();
    }
    try {
        saveSetupPair(dataFolder_, setupStem(), SetupPair{pair_.sim, pair_.seat});
    } catch (const std::exception& e) {
        reportWriteFailure(e);
        return false;
    }
    return true;
}

bool SetupForm::SaveTcPageQuietly() {
    const CdListScope cdList(*this, CdListCheck::Quiet);
    return SaveTcPageToSetup();
}

bool SetupForm::savePagesBeforeReplacing() {
    typedValueRefused_ = false;
    SaveTcPageToSetup();
    return !typedValueRefused_;
}

bool SetupForm::SaveTcPageToSetup() {
    // 1. Nothing while a load runs or no set-up is open.
    if (SetupLoading || !SetupOpen) return false;
    // 2. The settings cells the strategy choosers read.
    applyRuleCellsToSettings();
    // 3. Everything that is not per seat. A refused value stops the writing of
    // the files below, but the seat pages are still stored in memory so that
    // a change of seat does not lose them.
    const bool formStored = storeFormControls();
    // 4.-6. The seat each seat page shows.
    if (PlaySeatTab >= 0) storeSeatPage(SeatPage::Playing, PlaySeatTab);
    if (TcSeatTab >= 0) storeSeatPage(SeatPage::TcCalc, TcSeatTab);
    if (BetSeatTab >= 0 && BetSeatTab < controls_.tabCount({Ctl::vtab3}))
        storeSeatPage(SeatPage::Betting, BetSeatTab);
    // 7. The scripted shuffle in use.
    pair_.sim.ShuffleScriptNumber = settings_.CurrentShuffle;
    // 8. Both files of the pair.
    if (!formStored) return false;
    return writePair();
}

void SetupForm::storeSeatPage(SeatPage page, int seat) {
    if (seat < 0 || seat > 6) return;
    for (const SeatFieldRow& row : seatFieldRows()) {
        if (row.page != page) continue;
        const ControlId id = row.control;
        const FieldRef& f = row.field;
        switch (row.rule) {
            case Rule::TrimmedText:
                f.setText(pair_, seat, controls_.caption(id));
                break;
            case Rule::Flag:
                f.setNumber(pair_, seat, controls_.ticked(id) ? -1 : 0);
                break;
            case Rule::Value:
            case Rule::ListIndex:
                f.setNumber(pair_, seat, controls_.value(id));
                break;
            case Rule::OptionIndex: {
                // The division is the strategy's own when the seat's strategy fixes it.
                if (id.array == Ctl::opttcd &&
                    pair_.seat.SeatTcRoundingLocked[static_cast<std::size_t>(seat)] == -1)
                    break;
                const int selected = controls_.selectedOption(id.array);
                if (selected >= 0) f.setNumber(pair_, seat, selected);
                break;
            }
            case Rule::HalfTcBox:
                f.setNumber(pair_, seat, controls_.ticked(id) ? 'Y' : 'N');
                break;
            case Rule::DecimalText:
                f.setNumber(pair_, seat, typedUnitSize());
                break;
            default:
                break;
        }
    }
}

}  // namespace zb::setup
