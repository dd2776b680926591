// The viewer's opening and closing (viewer_controller.h): the settings cells
// restored into the controls, the first reading and calculation, and the
// choices saved back when the window closes.
#include <algorithm>
#include <cmath>
#include <limits>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/viewer/viewer_controller.h"
#include "common/format/number_format.h"

namespace zb::quillam {

namespace {

std::string trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void fillList(ComboControl& list, const char* const* entries, int count, int index) {
    list.entries.assign(entries, entries + count);
    list.index = index;
}

// A Single in its shortest text (13.5, 1).
std::string singleText(float value) {
    std::string text = fmt::formatSingle(value, "0.##########");
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

int checkState(const CheckControl& box) {
    return box.checked ? -1 : 0;
}

// A text read as a whole number into a cell; a text that is not a number
// (or does not fit) leaves the cell as it was.
template <class Cell>
void storeWhole(Cell& cell, const std::string& text) {
    const auto value = numberOfText(text);
    if (!value) return;
    const double whole = std::nearbyint(*value);
    if (whole < static_cast<double>(std::numeric_limits<Cell>::min()) ||
        whole > static_cast<double>(std::numeric_limits<Cell>::max()))
        return;
    cell = static_cast<Cell>(fmt::roundHalfEven(*value));
}

}  // namespace

void ViewerController::open(const ViewerOpening& opening, ViewerSettings& cells) {
    // 1. Money format.
    s_.CurrencyPrefix = opening.currencyZeroIsDollar ? "$" : "";
    s_.MoneyFormat = s_.CurrencyPrefix + "#####0.00";
    // 2. The viewed archive; no events recalculate yet.
    s_.ViewedArchiveKind = opening.archiveKind;
    s_.ViewedArchiveExtend = opening.archiveFlag;
    f_.SummaryShown = false;
    f_.ControlEventsOn = false;
    f_.ViewerReady = false;
    s_.ViewerFromResults = opening.fromResults;
    // 4. Caption.
    c_.caption = "Quillam It! - " + trimmed(opening.simName) + " " + trimmed(opening.archiveNotes);
    // 6. Screen.
    s_.LargeScreen = opening.screenWidth > 1023 && opening.screenHeight > 767 ? 1 : 0;
    // 8. Widget lists and the big chart's columns.
    for (auto& list : s_.WidP)
        fillList(list, kConfidenceLevels, 11, -1);
    fillList(s_.cmbBigChart, kBigCharts, 8, 0);
    s_.ChartColumnByChoice = {9, 9, 8, 7, 4, 2, 1, 6, 9};
    // 9. Table defaults.
    applyTableDefaults(cells);
    // 10. The saved custom bets are not in place yet.
    f_.CustomBetsPending = true;
    // 14. Lists of rule sets, deck words and players.
    s_.OptRules3.entries = c_.Combo1.entries;
    s_.OptRules3.index = 0;
    s_.OptDecks2.entries = c_.optDecks.entries;
    s_.OptDecks2.index = 0;
    s_.OptDecks3.entries = c_.optDecks.entries;
    s_.OptDecks3.index = -1;
    c_.optDecks.index = 0;
    f_.HandsListLoading = true;
    c_.cmbHU.entries = {"1"};
    c_.cmbHU.index = -1;
    f_.HandsListLoading = false;
    // 15. Frozen custom bets.
    setCheck(c_.optFreeze, cells.ViewerCells(19) != 0);
    // 16. Summary tables.
    fillList(s_.OptTable, kSummaryTables, 8, 0);
    // 18.-19. First-opening defaults, written once, and the corrections of every opening.
    applyFirstOpeningDefaults(cells);
    applyEveryOpeningCorrections(cells, s_.LargeScreen);
    // 20. Restore the choices; a value a control refuses leaves it as it was.
    setListIndex(c_.Combo1, cells.ViewerCells(0));
    setListIndex(c_.optDecks, cells.ViewerCells(1));
    setXP(kCutOff, cells.ViewerCells(2));
    setXP(kRoundsPerHour, cells.ViewerCells(4));
    setXP(kMinimumBet, cells.ViewerCells(6));
    setXP(kChipSize, cells.ViewerCells(7));
    setXP(kSpread, cells.ViewerCells(8));
    setXP(kRiskSpinner, cells.ViewerCells(14));
    setXP(kKellySpinner, cells.ViewerCells(15));
    if (const int simplify = cells.ViewerCells(12); simplify >= 0 && simplify <= 3) {
        c_.OptSimp.fill(false);
        c_.OptSimp[static_cast<std::size_t>(simplify)] = true;
    }
    c_.txtBankroll = fmt::formatNumber(cells.ViewerBankroll(), "$######0");
    s_.txtKelly = singleText(cells.ViewerKellyFactor());
    s_.txtRisk = singleText(cells.ViewerRiskOfRuin()) + "%";
    s_.txtbankroll2 = fmt::formatNumber(cells.ViewerAmounts(1), "$######0");
    s_.WidHands = std::to_string(cells.ViewerAmounts(2));
    s_.txtResult = std::to_string(cells.ViewerAmounts(3));
    s_.txtGoal[0] = std::to_string(cells.ViewerAmounts(4));
    s_.txtExp = std::to_string(cells.ViewerAmounts(5));
    s_.txtGoal[1] = s_.txtGoal[0];
    setCheck(c_.OptRounds, cells.ViewerOptionCells(1) != 0);
    setCheck(c_.optHalf, cells.ViewerOptionCells(1) != 0);
    for (int i = 0; i < 3; ++i)
        setListIndex(s_.WidP[static_cast<std::size_t>(i)], cells.ViewerOptionCells(3 + i));
    setCheck(c_.OptAuto0, cells.ViewerOptionCells(6) != 0);
    setXP(kHoursPerDay, cells.ViewerOptionCells(7));
    f_.HandsListLoading = true;
    setListIndex(c_.cmbHU, cells.ViewerOptionCells(8));
    f_.HandsListLoading = false;
    // 21. The two-hands weights.
    lib_.readWeights();
    // 22. The simplification choice.
    fillList(s_.cmbSimplify, kSimplifyChoices, 3, -1);
    if (c_.OptSimp[kOnlyMinChip])
        s_.cmbSimplify.index = 0;
    else if (c_.OptSimp[kMinBetMultiples])
        s_.cmbSimplify.index = 1;
    else if (c_.OptSimp[kRationalBets])
        s_.cmbSimplify.index = 2;
    // 24. The wait panel covers the window.
    s_.pnlwaitVisible = true;
    // 25.-26. The saved custom bets.
    for (int i = 2; i <= 38 && i < c_.GCB.rows(); ++i) {
        const auto saved = cells.SavedCustomBets(i);
        if (saved != 0) s_.CustomBets[static_cast<std::size_t>(i)] = saved;
        c_.GCB.setText(i, 0, std::to_string(s_.CustomBets[static_cast<std::size_t>(i)]));
    }
    f_.CustomBetsPending = false;
    // 29. Events recalculate from here; read the chosen tables.
    f_.ControlEventsOn = true;
    Combo1_Click();
    // 32. The simplification table.
    for (int i = 0; i < 11; ++i)
        s_.GSimp[static_cast<std::size_t>(i)] = singleText(cells.SimplifyLevels(i));
    // 35. The default spread.
    layDefaultSpread();
    // 36. Ready: move onto decks and rules the batch ran, then calculate.
    f_.ViewerReady = true;
    if (!s_.CalculatorChartShowing) {
        if (!s_.ViewerFromResults) {
            f_.CorrectingChoice = true;
            const auto viewed = static_cast<std::size_t>(std::clamp(s_.ViewedDecks, 0, 8));
            if (!s_.DecksRun[viewed]) {
                for (int decks : {1, 2, 4, 6, 8}) {
                    if (!c_.OptDeck[static_cast<std::size_t>(decks)].checked) continue;
                    setListIndex(c_.optDecks, decks == 1   ? 4
                                              : decks == 2 ? 3
                                              : decks == 4 ? 2
                                              : decks == 6 ? 1
                                                           : 0);
                    break;
                }
            }
            const int pair = std::clamp(c_.Combo1.index, 0, 15) / 2;
            if (!c_.OptRules[static_cast<std::size_t>(pair)].checked) {
                for (int i = 0; i <= 7; ++i) {
                    if (!c_.OptRules[static_cast<std::size_t>(i)].checked) continue;
                    setListIndex(c_.Combo1, 2 * i);
                    break;
                }
            }
            f_.CorrectingChoice = false;
        }
        lib_.docalc();
    }
    // 37. The archive list.
    lib_.LoadCMB();
    // 38. One delayed recalculation right after the opening takes the wait panel down.
    timer2_.setInterval(0);
    timer2_.restart(clock_);
}

void ViewerController::close(ViewerSettings& cells, const std::function<void()>& save) {
    auto spinnerCell = [&](int k) {
        return static_cast<std::int16_t>(
            wholeWithin(c_.XP[static_cast<std::size_t>(k)].value, -32768, 32767));
    };
    // 1. Lists, spinners and boxes.
    cells.ViewerCells(0) = static_cast<std::int16_t>(c_.Combo1.index);
    cells.ViewerCells(1) = static_cast<std::int16_t>(c_.optDecks.index);
    cells.ViewerCells(2) = spinnerCell(kCutOff);
    cells.ViewerCells(3) = spinnerCell(kEntryCount);
    cells.ViewerCells(4) = spinnerCell(kRoundsPerHour);
    cells.ViewerCells(6) = spinnerCell(kMinimumBet);
    cells.ViewerCells(7) = spinnerCell(kChipSize);
    cells.ViewerCells(8) = spinnerCell(kSpread);
    cells.ViewerCells(9) = static_cast<std::int16_t>(checkState(c_.optBC));
    cells.ViewerCells(10) = static_cast<std::int16_t>(checkState(c_.Opt2));
    cells.ViewerCells(11) = static_cast<std::int16_t>(checkState(c_.optBC));
    cells.ViewerCells(17) = spinnerCell(kDeparture);
    // 2. The simplification chosen; none on keeps the cell.
    for (int i = 0; i < 4; ++i)
        if (c_.OptSimp[static_cast<std::size_t>(i)]) cells.ViewerCells(12) = static_cast<std::int16_t>(i);
    // 3. Bankroll step, risk, Kelly and frozen bets.
    cells.ViewerCells(13) = spinnerCell(kBankrollSpinner);
    cells.ViewerCells(14) = spinnerCell(kRiskSpinner);
    cells.ViewerCells(15) = spinnerCell(kKellySpinner);
    cells.ViewerCells(19) = static_cast<std::int16_t>(checkState(c_.optFreeze));
    // 4. The amounts typed; a text that is not a number leaves its cell.
    if (!s_.txtRisk.empty()) {
        if (auto risk = numberOfText(s_.txtRisk.substr(0, s_.txtRisk.size() - 1)))
            cells.setViewerRiskOfRuin(static_cast<float>(*risk));
    }
    storeWhole(cells.ViewerBankroll(), c_.txtBankroll);
    storeWhole(cells.ViewerAmounts(1), s_.txtbankroll2);
    if (auto kelly = numberOfText(s_.txtKelly)) cells.ViewerKellyFactor() = static_cast<float>(*kelly);
    storeWhole(cells.ViewerAmounts(2), s_.WidHands);
    storeWhole(cells.ViewerAmounts(3), s_.txtResult);
    storeWhole(cells.ViewerAmounts(4), s_.txtGoal[0]);
    storeWhole(cells.ViewerAmounts(5), s_.txtExp);
    // 5. Option cells: one cell for both penetration in rounds and half counts.
    cells.ViewerOptionCells(1) = static_cast<std::int16_t>(checkState(c_.OptRounds));
    cells.ViewerOptionCells(1) = static_cast<std::int16_t>(checkState(c_.optHalf));
    cells.ViewerOptionCells(2) = static_cast<std::int16_t>(checkState(c_.OptDD));
    for (int i = 0; i < 3; ++i)
        cells.ViewerOptionCells(3 + i) =
            static_cast<std::int16_t>(s_.WidP[static_cast<std::size_t>(i)].index);
    cells.ViewerOptionCells(6) = static_cast<std::int16_t>(checkState(c_.OptAuto0));
    cells.ViewerOptionCells(7) = spinnerCell(kHoursPerDay);
    cells.ViewerOptionCells(8) = static_cast<std::int16_t>(c_.cmbHU.index);
    // 6. Custom bets, held to 32000.
    for (int i = 2; i < c_.GCB.rows() && i <= 39; ++i) {
        auto& bet = s_.CustomBets[static_cast<std::size_t>(i)];
        bet = std::clamp<std::int32_t>(bet, -32768, 32000);
        cells.SavedCustomBets(i) = static_cast<std::int16_t>(bet);
    }
    // 7. The simplification table: a cell that is no number becomes 0.
    for (int i = 0; i < 11; ++i) {
        auto& text = s_.GSimp[static_cast<std::size_t>(i)];
        auto value = numberOfText(text);
        if (!value) {
            text = "0";
            value = 0;
        }
        cells.SimplifyLevels(i) = static_cast<float>(*value);
    }
    // 8. Save the record.
    if (save) save();
}

}  // namespace zb::quillam
