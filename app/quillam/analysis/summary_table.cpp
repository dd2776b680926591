// The summary table of a Quillam batch (see summary_table.h).
#include "app/quillam/analysis/summary_table.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <optional>

#include "app/quillam/analysis/analysis_numbers.h"
#include "common/format/number_format.h"
#include "common/records/file_io.h"

namespace zb::quillam::summary {

namespace {

namespace qf = quillam_file;
namespace colours = grid::colours;

// Builds the summary grid by running the cell calculation for each simulated rule pair,
// penetration and spread. DoSumm hands over to the builder, whose build reads the batch's records
// first and then fills the grid pair by pair; each value passes from cellRoutine through evaluate
// and runSummaryCell to fillPenetrationGroup, which writes it as text. Differences are taken from
// texts already in the grid, so the first pair and the first penetration have to be filled before
// the others. The cells share the spread ramp, the stop flag and the viewer's controls, where an
// automatic minimum bet carries over from cell to cell.
constexpr double kNoValue = std::numeric_limits<double>::quiet_NaN();
// Turns the position in the deck list into a number of decks. Record numbers use the position,
// while DeckIncluded is indexed by the number of decks itself.
constexpr int kDeckCountOfIndex[5] = {8, 6, 4, 2, 1};
constexpr int kRulePairs = 8;
// The row before each penetration group, by group number; entry 0 is not a group. Group 1 has one
// row per spread, rows 2 to 4. The later groups have two, a value and its difference, so group 2
// fills rows 5 to 10 and group 4 rows 17 to 22.
constexpr int kGroupRow[5] = {0, 1, 4, 10, 16};
constexpr int kLastEntry = 9;
// Stands for the bankroll in chips when the unit's chip comes out as 0, so that evaluate does not
// divide by it.
constexpr double kNoChipBankroll = 9'999'999'999;
constexpr double kSmallestChip = 0.001;
constexpr grid::Colour kBodyGreen = colours::kGreen;
const char* const kNotNumeric = "Bankroll not numeric";

std::size_t place(int i) {
    return static_cast<std::size_t>(i);
}

bool isSet(std::int16_t flag) {
    return flag != 0;
}

// The rule pair's columns: its value column (the difference column follows).
int ruleColumn(int pair) {
    // Callers add 1 to reach the value column: pair 0 has column 2, pair 1 column 3 and pair 7
    // column 15. Pair 0 is the base of the comparison and has no difference column, which is why
    // it breaks the step of two.
    return pair == 0 ? 1 : 2 * pair;
}

// Applies what every build sets: rows, body colours, the difference cells.
void prepareGrid(grid::GridDescription& GS, int rows) {
    GS.setRows(rows);
    const int last = rows - 1;
    // The whole body is painted first, which also clears the grey that an earlier run left on
    // unplayed pairs; the difference cells are then whitened over it. Difference columns are the
    // even ones from 4, difference rows the even ones from 6, matching ruleColumn and kGroupRow.
    GS.paint({2, 2, last, kSummaryColumns - 1}, kBodyGreen, colours::kBlack);
    GS.setBold({2, 2, last, kSummaryColumns - 1}, true);
    for (int col = 4; col < kSummaryColumns; col += 2)
        GS.setBack({2, col, last, col}, colours::kWhite);
    for (int row = 6; row <= last; row += 2)
        GS.setBack({row, 2, row, kSummaryColumns - 1}, colours::kWhite);
}

// The shuffle-point range of the viewer's shoe.
void setShufflePointRange(ViewerControls& c) {
    SpinnerControl& spinner = c.XP[kCutOff];
    // The wide range stays for a deck count without a case below. The cases go by cards: six decks
    // are 312 cards and allow 26 to 104.
    spinner.setRange(0, 999);
    switch (52 * tableDecksOfWord(c.optDecks.text())) {
        case 52:
            spinner.setRange(13, 26);
            break;
        case 104:
            spinner.setRange(26, 52);
            break;
        case 208:
            spinner.setRange(26, 78);
            break;
        case 312:
            spinner.setRange(26, 104);
            break;
        case 416:
            spinner.setRange(52, 130);
            break;
        default:
            break;
    }
}

// The records of one rule pair.
struct PairTables {
    bool present = false;
    QuillamTableRecordA a;
    QuillamTableRecordB b;
};

// The batch's parameters (the same in every record A the batch wrote): from
// the chosen deck count's first record when the batch wrote it, else from the
// first deck count's that it did. Throws the chosen record's FileError when
// no record of the batch can be read.
QuillamTableRecordA batchParameters(const std::filesystem::path& file, int deckIndex) {
    std::optional<FileError> firstError;
    std::optional<QuillamTableRecordA> readable;
    // The chosen deck count is tried first, so its error is the one kept if nothing can be read.
    // Meeting it again among 0 to 4 does no harm.
    for (int d : {deckIndex, 0, 1, 2, 3, 4}) {
        try {
            QuillamTableRecordA a =
                QuillamTableRecordA::fromBytes(readQuillamRecord(file, qf::recordNumberA(d, 0)));
            // A record of the current layout ends the search at once. The first readable one of
            // another layout is kept as a fallback and used when no deck count has a current one.
            if (a.LayoutVersion == qf::kLayoutVersion) return a;
            if (!readable) readable = std::move(a);
        } catch (const FileError& e) {
            if (!firstError) firstError = e;
        }
    }
    if (readable) return *readable;
    // Reached when every read has failed, so firstError holds a value here.
    throw *firstError;
}

// One run of the summary: the working values its routines share.
class SummaryBuilder {
public:
    // Keeps references to all its arguments, so they have to outlive the builder; DoSumm uses it
    // up within a single statement.
    SummaryBuilder(const SummaryChoices& choices, const SummaryViewer& viewer, ViewerControls& controls,
                   grid::GridDescription& GS, SummaryRun& run)
        : choices_(choices), viewer_(viewer), c_(controls), GS_(GS), run_(run) {}

    void build(const std::filesystem::path& dataFolder);

private:
    void fillPenetrationGroup(const PairTables& pair, int pairIndex, int group);
    // The value of one cell; nothing when the run ends.
    std::optional<double> runSummaryCell(const PairTables& pair, const std::array<double, 7>& units,
                                         int cellSlot);
    std::optional<double> evaluate(const PairTables& pair, int entry, int cellSlot);
    std::optional<double> cellRoutine(const PairTables& pair, int firstSlot, int cellSlot, int rationalPass,
                                      double bankrollInChips, double& bankrollPerUnit);
    // Ends the whole run, not just the cell: the loops in build test stopped_, and the cell
    // methods pass an empty optional up. An empty message stops without telling the user anything.
    bool fail(const std::string& message) {
        if (!message.empty()) run_.messages.push_back(message);
        stopped_ = true;
        return false;
    }

    const SummaryChoices& choices_;
    const SummaryViewer& viewer_;
    ViewerControls& c_;
    grid::GridDescription& GS_;
    SummaryRun& run_;
    bool stopped_ = false;
    int decks_ = 8;
    int entry_ = 0;
    double bankroll_ = 0;
    double bankrollAmount_ = 0;
    int countParam_ = 0;
    int lastSlot_ = 36;
    int rampTop_ = 38;
    bool firstPairSkipped_ = false;
    // Units by count index. Each cell overwrites indexes 2 to 15 with its spread; the higher ones
    // keep what build derived from the viewer's bets.
    std::array<int, kCountRows> spreadRamp_{};
    std::array<std::int16_t, 9> deckIncluded_{};
    std::array<std::int16_t, 10> ruleExcluded_{};
};

void SummaryBuilder::build(const std::filesystem::path& dataFolder) {
    // 2. The viewer's back-counting box follows the summary's.
    c_.optBC.checked = choices_.backCounting;
    // 3. The entry count and the minimum bet.
    entry_ = static_cast<int>(wholeWithin(c_.XP[kCountRange].value, -32768, 32767));
    const double minimumBet = c_.XP[kMinimumBet].value;
    // 5., 6. The bankroll: its text times the Kelly factor, whole money.
    const std::optional<double> bankroll = numberOfText(c_.txtBankroll);
    if (!bankroll || !std::isfinite(c_.kellyFactor)) {
        fail(kNotNumeric);
        return;
    }
    bankroll_ = *bankroll;
    const std::optional<std::int64_t> amount = wholeOf(bankroll_ * c_.kellyFactor);
    if (!amount) {
        fail(kNotNumeric);
        return;
    }
    bankrollAmount_ = static_cast<double>(*amount);

    // 9. The deck count; the batch's parameters and every simulated pair's
    //    records, read before anything is written.
    const int deckIndex = std::clamp(choices_.deckIndex, 0, 4);
    decks_ = kDeckCountOfIndex[deckIndex];
    const std::filesystem::path file = dataFilePath(dataFolder, qf::kFileName);
    std::array<PairTables, kRulePairs> pairs;
    QuillamTableRecordA parameters;
    try {
        parameters = batchParameters(file, deckIndex);
        if (!isSet(parameters.DeckIncluded[place(decks_)])) {
            // 7., 10. A deck count the batch did not play: a blank body.
            prepareGrid(GS_, kSummaryRows);
            // The cells get a blank rather than a figure, and the method returns without a message
            // and without setting run_.built.
            for (int row = 2; row < GS_.rows(); ++row)
                for (int col = 2; col < GS_.cols(); ++col)
                    GS_.setText(row, col, " ");
            return;
        }
        for (int i = 0; i < kRulePairs; ++i) {
            // An excluded pair has its flag at -1 and is not read; its present flag stays false,
            // which later greys its columns and skips its cells.
            if (parameters.RuleExcluded[place(i)] == -1) continue;
            QuillamTablePair read = readQuillamTablePair(file, qf::recordNumberA(deckIndex, 2 * i));
            pairs[place(i)].present = true;
            pairs[place(i)].a = std::move(read.a);
            pairs[place(i)].b = std::move(read.b);
        }
    } catch (const std::exception& e) {
        fail(std::string(e.what()) + ". The summary was not built.");
        return;
    }
    deckIncluded_ = parameters.DeckIncluded;
    ruleExcluded_ = parameters.RuleExcluded;
    countParam_ = parameters.LowestCountPlus41;
    firstPairSkipped_ = parameters.RuleExcluded[0] == -1;
    // A batch with half counts whose viewer does not show them uses slots up to 18, any other case
    // slots up to 36. The ramp top lies 2 higher, at 20 or 38, because a count index is its slot
    // plus 2.
    lastSlot_ = (parameters.HalfCounts == "Y" && !c_.optHalf.checked) ? 18 : 36;
    rampTop_ = lastSlot_ + 2;

    // 4. The whole-unit ramp of the count rows the spreads leave as they are.
    const double lowestBet = static_cast<double>(viewer_.viewerBets[2]);
    for (int i = 2; i <= rampTop_; ++i) {
        // The viewer's bet at index 2 is one unit: with 10 there, a bet of 50 becomes 5 units.
        // When that bet is 0 the minimum bet serves as the unit instead.
        const double divisor = lowestBet != 0 ? lowestBet : minimumBet;
        spreadRamp_[place(i)] = static_cast<int>(
            wholeWithin(static_cast<double>(viewer_.viewerBets[place(i)]) / divisor, -32768, 32767));
    }

    // 7. The grid. The columns of a rule pair the batch did not play are
    //    not painted as figures: they stay grey, as the headings are.
    prepareGrid(GS_, kSummaryRows);
    for (int i = 0; i < kRulePairs; ++i) {
        if (pairs[place(i)].present) continue;
        const int valueCol = ruleColumn(i) + 1;
        const int lastCol = i == 0 ? valueCol : valueCol + 1;
        GS_.paint({2, valueCol, GS_.rows() - 1, lastCol}, colours::kLightGrey, colours::kBlack);
        GS_.setBold({2, valueCol, GS_.rows() - 1, lastCol}, false);
    }

    // 12. Every simulated rule pair, four penetrations each.
    for (int i = 0; i < kRulePairs && !stopped_; ++i) {
        if (!pairs[place(i)].present) continue;
        for (int group = 1; group <= 4 && !stopped_; ++group)
            fillPenetrationGroup(pairs[place(i)], i, group);
    }
    if (stopped_) return;
    // 13. Four decks show three penetrations.
    GS_.setRows(decks_ == 4 ? kFourDeckRows : kSummaryRows);
    run_.built = true;
}

void SummaryBuilder::fillPenetrationGroup(const PairTables& pair, int pairIndex, int group) {
    const int groupRow = kGroupRow[group];
    const int cellSlot = groupDepthSlot(decks_, viewer_.archiveKind, group);
    // 1., 2. Labels, in every row of the group.
    const int firstRow = groupRow + 1;
    const int lastRow = group == 1 ? 4 : groupRow + 6;
    for (int row = firstRow; row <= lastRow; ++row)
        GS_.setText(row, 0, penetrationLabel(decks_, group));
    for (int s = 1; s <= 3; ++s) {
        const std::string label = spreadLabel(decks_, choices_.backCounting, s);
        if (group == 1) {
            GS_.setText(1 + s, 1, label);
        } else {
            GS_.setText(groupRow + 2 * s - 1, 1, label);
            GS_.setText(groupRow + 2 * s, 1, label);
        }
    }
    // 3., 4. The three spreads and their cells.
    const int valueCol = ruleColumn(pairIndex) + 1;
    // Differences between pairs need figures in column 2, so there are none when the batch left
    // out the first pair.
    const bool againstFirst = pairIndex != 0 && !firstPairSkipped_;
    for (int s = 1; s <= 3; ++s) {
        const std::optional<double> value =
            runSummaryCell(pair, spreadUnits(decks_, choices_.backCounting, s), cellSlot);
        if (!value) return;
        const std::string pattern = cellPattern(choices_.tableKind, *value);
        const std::string text = cellText(*value, pattern);
        // Spread s of group 1 sits in row 1 + s. In the other groups the value rows are odd and
        // the difference to group 1 goes right below: group 3, spread 2 has its value in row 13
        // and its difference in row 14.
        const int row = group == 1 ? 1 + s : groupRow + 2 * s - 1;
        GS_.setText(row, valueCol, text);
        // The subtraction uses the shown texts, so a difference always agrees with the two figures
        // a reader sees. It takes this cell's pattern: a c-SCORE shown as 104 against a base of
        // 98.7 differs by 5.3 and shows as 5.
        if (group != 1)
            GS_.setText(row + 1, valueCol, differenceText(text, GS_.text(1 + s, valueCol), pattern));
        if (againstFirst) GS_.setText(row, valueCol + 1, differenceText(text, GS_.text(row, 2), pattern));
    }
}

std::optional<double> SummaryBuilder::runSummaryCell(const PairTables& pair,
                                                     const std::array<double, 7>& units, int cellSlot) {
    // 1., 2. The spread's whole-unit ramp; the top bet stands for the counts
    //        above index 8.
    std::array<double, kTopRampIndex + 1> unitRamp{};
    // The seven units belong to indexes 2 to 8. For the units 1, 1, 1, 2, 6, 6, 6 index 5 gets 2,
    // indexes 6 to 8 get 6, and the next loop carries that 6 on to index 15.
    for (int i = 2; i <= 8; ++i)
        unitRamp[place(i)] = units[place(i - 2)];
    for (int i = 9; i <= kTopRampIndex; ++i)
        unitRamp[place(i)] = unitRamp[8];
    for (int i = 2; i <= kTopRampIndex; ++i)
        spreadRamp_[place(i)] =
            static_cast<int>(wholeWithin(unitRamp[place(i)] / unitRamp[2], -32768, 32767));
    // 3.-6. The evaluation, or the optimal back-count search.
    if (choices_.optimalBackCount && choices_.tableKind == SummaryKind::OptimalCScore) {
        // A failed evaluation is passed on as NaN, which ends the search because NaN is not
        // greater than any value. The stop flag then has to be tested, or the best value so far
        // would be written as if the cell had succeeded.
        const double best = bestBackCountValue([&](int entry) {
            const std::optional<double> value = evaluate(pair, entry, cellSlot);
            return value ? *value : kNoValue;
        });
        if (stopped_) return std::nullopt;
        return best;
    }
    // With optimal back-counting chosen for another table kind there is no search, and the entry
    // count is 1 instead of the viewer's.
    return evaluate(pair, choices_.optimalBackCount ? 1 : entry_, cellSlot);
}

std::optional<double> SummaryBuilder::evaluate(const PairTables& pair, int entry, int cellSlot) {
    const int firstSlot = firstSlotOf(countParam_, entry, choices_.backCounting);
    double perUnit = 0;
    if (!c_.OptSimp[kRationalBets]) return cellRoutine(pair, firstSlot, cellSlot, 0, 0, perUnit);
    // The rational bets need two passes. The first is run for its bankroll per unit, and its cell
    // value is dropped; the bankroll over that figure is the money of one unit, which picks the
    // chip. With a bankroll of 10,000 and 500 per unit, a unit stands for 20. The second pass gets
    // the bankroll counted in those chips.
    if (!cellRoutine(pair, firstSlot, cellSlot, 1, 0, perUnit)) return std::nullopt;
    const double chip = static_cast<double>(rationalUnitChip(bankroll_ / perUnit));
    const double inChips = chip < kSmallestChip ? kNoChipBankroll : bankroll_ / chip;
    return cellRoutine(pair, firstSlot, cellSlot, 2, inChips, perUnit);
}

std::optional<double> SummaryBuilder::cellRoutine(const PairTables& pair, int firstSlot, int cellSlot,
                                                  int rationalPass, double bankrollInChips,
                                                  double& bankrollPerUnit) {
    // 2.1 The bankroll in minimum bets must be a number.
    if (!std::isfinite(bankrollAmount_ / c_.XP[kMinimumBet].value) || c_.XP[kMinimumBet].value == 0) {
        fail(kNotNumeric);
        return std::nullopt;
    }
    bool minimumBetSet = false;
    // Runs at most twice: a second time when the automatic minimum bet has just been set, with
    // minimumBetSet preventing a third. The settings are read inside the loop because the new bet
    // has to reach the calculation through the control.
    while (true) {
        // 3.3, 3.4 The options the calculation reads.
        c_.XP[kMinimumBet].enabled = true;
        c_.XP[kChipSize].enabled = true;
        CellSettings s;
        s.minimumBet = c_.XP[kMinimumBet].value;
        s.chip = c_.XP[kChipSize].value;
        s.roundsPerHour = c_.XP[kRoundsPerHour].value;
        s.bankroll = bankroll_;
        s.bankrollAmount = bankrollAmount_;
        s.plainBetsSetting = viewer_.plainBetsSetting;
        // Two hands count when the plain bets setting is 0; with any other setting the box is
        // ignored.
        s.twoHands = c_.Opt2.checked && viewer_.plainBetsSetting == 0;
        c_.Opt2.enabled = viewer_.plainBetsSetting != -1;
        s.wholeUnits = c_.OptSimp[kMinBetMultiples];
        s.listedLevels = c_.OptSimp[kUseSimplifyTable];
        s.levels = c_.SimplifyValues;
        s.rationalPass = rationalPass;
        s.bankrollInChips = bankrollInChips;
        // 3.6 The viewer's rule set and the table's deck count must be in the batch.
        const int viewerPair = std::clamp(c_.Combo1.index, 0, 15) / 2;
        const bool included = isSet(deckIncluded_[place(decks_)]) && ruleExcluded_[place(viewerPair)] != -1;
        c_.GBDisplay.visible = included;
        c_.GADisplay.visible = included;
        c_.GCBDisplay.visible = included;
        c_.SSPanel2_1.visible = included;
        c_.SSPanel2_5.visible = included;
        c_.SSPanel2_7.visible = included;
        c_.SSPanel3.visible = false;
        c_.SSPanel6.visible = false;
        if (!included) {
            c_.SSPanel1.visible = true;
            c_.SSPanel3.atFront = true;
            // Stops the run silently; the panels switched above are what the user sees.
            fail("");
            return std::nullopt;
        }
        // 3.7 The viewer's grids wait for its next calculation.
        c_.GADisplay.redraw = false;
        c_.GBDisplay.redraw = false;
        // 3.8 The shuffle-point range of the viewer's shoe.
        setShufflePointRange(c_);
        // 3.9-3.11, the calculation and the value.
        const CountWindow window =
            buildCountWindow(pair.a, pair.b, firstSlot, lastSlot_, cellSlot, choices_.backCounting);
        const CellFigures figures = calculateCell(window, spreadRamp_, rampTop_, s);
        // Counts calculations, not cells: the automatic minimum bet, the two rational passes and
        // the back-count search each add to it.
        ++run_.cellCalculations;
        bankrollPerUnit = figures.bankrollPerUnit;
        // Written after each calculation, so the viewer's grids end up with the figures of the
        // last one that ran.
        writeViewerGrids(window, figures, s, rampTop_, choices_.backCounting, viewer_, c_);
        // The automatic minimum bet, then the cell once more.
        if (!minimumBetSet && !c_.OptAuto0.checked && !viewer_.chartFreeze) {
            c_.XP[kMinimumBet].setValue(
                automaticMinimumBet(bankrollAmount_, figures.bankrollPerUnit, s.chip));
            minimumBetSet = true;
            continue;
        }
        return cellValue(choices_.tableKind, window, figures, s);
    }
}

}  // namespace

int summaryDeckCount(int deckIndex) {
    return kDeckCountOfIndex[std::clamp(deckIndex, 0, 4)];
}

grid::GridDescription newSummaryGrid() {
    grid::GridDescription GS(kSummaryRows, kSummaryColumns);
    // The two fixed rows and columns are the offset of 2 that prepareGrid, kGroupRow and
    // ruleColumn all count from.
    GS.setFixedRows(2);
    GS.setFixedCols(2);
    static const char* const kTop[kRulePairs] = {"S17", "S17", "S17", "S17", "H17", "H17", "H17", "H17"};
    static const char* const kSecond[kRulePairs] = {"S17", "DAS", "LS", "DAS LS",
                                                    "H17", "DAS", "LS", "DAS LS"};
    for (int i = 0; i < kRulePairs; ++i) {
        const int valueCol = ruleColumn(i) + 1;
        const int lastCol = i == 0 ? valueCol : valueCol + 1;
        for (int col = valueCol; col <= lastCol; ++col) {
            GS.setText(0, col, kTop[i]);
            GS.setText(1, col, kSecond[i]);
        }
    }
    GS.setMergingOn(true);
    GS.setMergeRow(0, true);
    GS.setMergeRow(1, true);
    GS.setMergeCol(0, true);
    GS.setMergeCol(1, true);
    GS.setColAlignment(0, grid::Alignment::LeftCentre);
    GS.setColAlignment(1, grid::Alignment::RightCentre);
    for (int col = 2; col < kSummaryColumns; ++col)
        GS.setColAlignment(col, grid::Alignment::CentreCentre);
    GS.setFillWidth(true);
    prepareGrid(GS, kSummaryRows);
    return GS;
}

int groupDepthSlot(int decks, const std::string& archiveKind, int group) {
    // The slots follow the penetration labels: for one deck the label less 26 (31 gives slot 5),
    // for two decks the label less 52 (70 gives slot 18). The shoes move by 26 cards, half a deck,
    // for each group, and kind "C" starts one such step lower.
    static constexpr int kSingle[4] = {0, 5, 9, 13};
    static constexpr int kDouble[4] = {0, 10, 18, 26};
    static constexpr int kShoeC[4] = {0, 26, 52, 78};
    static constexpr int kShoe[4] = {26, 52, 78, 104};
    const int g = std::clamp(group, 1, 4) - 1;
    if (decks == 1) return kSingle[g];
    if (decks == 2) return kDouble[g];
    return archiveKind == "C" ? kShoeC[g] : kShoe[g];
}

std::string penetrationLabel(int decks, int group) {
    static const char* const kLabels[5][4] = {{"26", "31", "35", "39"},
                                              {"52", "62", "70", "78"},
                                              {"2.5", "3", "3.5", ""},
                                              {"4", "4.5", "5", "5.5"},
                                              {"5.5", "6", "6.5", "7"}};
    const int g = std::clamp(group, 1, 4) - 1;
    switch (decks) {
        case 1:
            return kLabels[0][g];
        case 2:
            return kLabels[1][g];
        case 4:
            return kLabels[2][g];
        case 6:
            return kLabels[3][g];
        default:
            return kLabels[4][g];
    }
}

std::string spreadLabel(int decks, bool backCounting, int spread) {
    static const char* const kNarrow[3] = {"1-2", "1-3", "1-4"};
    static const char* const kDouble[3] = {"1-4", "1-6", "1-8"};
    static const char* const kShoe[3] = {"1-8", "1-12", "1-16"};
    const int s = std::clamp(spread, 1, 3) - 1;
    // Back-counting gives every deck count the narrow spreads. The upper number has to match the
    // top bet that spreadUnits returns for the same arguments.
    if (decks == 1 || backCounting) return kNarrow[s];
    return decks == 2 ? kDouble[s] : kShoe[s];
}

std::array<double, 7> spreadUnits(int decks, bool backCounting, int spread) {
    static constexpr std::array<double, 7> kSingle[3] = {
        {1, 1, 2, 2, 2, 2, 2}, {1, 1, 2, 3, 3, 3, 3}, {1, 1, 2, 4, 4, 4, 4}};
    static constexpr std::array<double, 7> kDouble[3] = {
        {1, 1, 1, 2, 4, 4, 4}, {1, 1, 1, 2, 6, 6, 6}, {1, 1, 1, 2, 8, 8, 8}};
    static constexpr std::array<double, 7> kShoe[3] = {
        {1, 1, 1, 2, 4, 6, 8}, {1, 1, 1, 2, 4, 6, 12}, {1, 1, 1, 2, 4, 6, 16}};
    static constexpr std::array<double, 7> kBackCount[3] = {
        {1, 1, 1, 2, 2, 2, 2}, {1, 1, 1, 2, 3, 3, 3}, {1, 1, 1, 2, 4, 4, 4}};
    const int s = std::clamp(spread, 1, 3) - 1;
    // One deck comes before the back-counting test, so it keeps its own ramp either way, while its
    // label is the narrow one in both cases. Each ramp starts at 1, the unit that runSummaryCell
    // divides by.
    if (decks == 1) return kSingle[s];
    if (backCounting) return kBackCount[s];
    return decks == 2 ? kDouble[s] : kShoe[s];
}

std::string cellPattern(SummaryKind kind, double value) {
    switch (kind) {
        case SummaryKind::Risk:
        case SummaryKind::OptimalRisk:
            return "##0.0";
        case SummaryKind::OptimalCScore:
            // The choice goes by the value before rounding, so 99.96 still gets one decimal and
            // shows as 100.0.
            return value < 100 ? "##0.0" : "###0";
        default:
            return "##0.00";
    }
}

std::string cellText(double value, const std::string& pattern) {
    if (!std::isfinite(value)) return "";
    return fmt::formatNumber(value, pattern);
}

std::string differenceText(const std::string& text, const std::string& base, const std::string& pattern) {
    const std::optional<double> value = fmt::readShownNumber(text);
    const std::optional<double> baseValue = fmt::readShownNumber(base);
    // An empty cell on either side leaves the difference empty instead of counting as 0.
    if (!value || !baseValue) return "";
    return cellText(*value - *baseValue, pattern);
}

std::string percentCellText(double value, const std::string& pattern) {
    return std::isfinite(value) ? fmt::formatPercentCell(value, pattern) : std::string();
}

namespace {

std::string numberText(double value, const char* pattern) {
    return std::isfinite(value) ? fmt::formatNumber(value, pattern) : "";
}

// Dollars an hour: the sign before the currency sign, thousands separated.
std::string moneyText(double value, const std::string& prefix) {
    return std::isfinite(value) ? fmt::formatMoney(value, prefix, "#,##0.00") : "";
}

}  // namespace

void writeViewerGrids(const CountWindow& w, const CellFigures& f, const CellSettings& s, int rampTop,
                      bool backCounting, const SummaryViewer& viewer, ViewerControls& c) {
    grid::GridDescription& GA = c.GA;
    grid::GridDescription& GB = c.GB;
    // Everything below the headings is cleared first, because rows before the first slot or past
    // the last one are not written and would keep the previous cell's figures.
    for (int r = 2; r < GA.rows(); ++r)
        for (int col = 1; col < GA.cols(); ++col)
            GA.setText(r, col, "");
    const int lastRow = std::min(rampTop, GA.rows() - 1);
    for (int i = w.firstSlot + 2; i <= lastRow; ++i) {
        const int slot = i - 2;
        if (slot > w.lastSlot) break;
        const double n = w.rounds[place(slot)];
        // The share of the played rounds in percent: 50 of 200 rounds give 0.25, then 0.025, then
        // 25. slotRounds is 1 when there are none, so the division holds.
        GA.setText(i, 1, percentCellText(n / w.slotRounds / 10 * 1000, "##0.00"));
        const double mean = n > 0 ? w.results[place(slot)] / n : 0;
        // Results are in tenths of a unit, so times 10 makes them a percentage of one unit: a mean
        // of 0.05 tenths is 0.5 percent.
        GA.setText(i, 2, percentCellText(mean * 10, "###0.00"));
        // The standard error in percent for a variance of 1.25 a round: 12,500 rounds give 100 *
        // 125 / 12,500 = 1.00. Without rounds it is 0 and the cell stays empty.
        const double error = n > 0 ? 100 * std::sqrt(1.25 * n) / n : 0;
        GA.setText(i, 3, error == 0 ? "" : numberText(error, "0.00"));
        if (!f.hasBet[place(i)]) continue;
        GA.setText(i, 4, numberText(std::sqrt(f.countVariance[place(i)]), "###0.000"));
        const bool ramp = s.plainBetsSetting != -1;
        GA.setText(i, 5, numberText(f.optimalUnits[place(i)], ramp ? "##0.00" : "###0.00"));
        const std::string money = numberText(static_cast<double>(f.betMoney[place(i)]), "###0");
        // The first slot keeps the plain amount even with two hands.
        GA.setText(i, 6, ramp && s.twoHands && slot > 0 ? "2x" + money : money);
    }
    const std::string twice = s.twoHands ? "2x" : "";
    // Custom row.
    constexpr int custom = kGbCustomRow;
    GB.setText(custom, 1,
               twice + (viewer.valuesInUnits ? numberText(f.customAverageBet, "###0.000")
                                             : numberText(f.customAverageBet * s.minimumBet,
                                                          (viewer.moneyPrefix + "#####0.00").c_str())));
    GB.setText(custom, 2, percentCellText(f.customEVPercent, "###0.00"));
    GB.setText(custom, 3, numberText(f.customWinHour, "###0.00"));
    GB.setText(custom, 4, moneyText(f.customWinHour * s.minimumBet, viewer.moneyPrefix));
    const char* deviation = s.twoHands ? "###0.00" : "##0.00";
    GB.setText(custom, 5, numberText(f.customSDRound, deviation));
    GB.setText(custom, 6, numberText(f.customSDHour, deviation));
    GB.setText(custom, 7, numberText(f.customRisk, "###0.0%"));
    GB.setText(custom, 8, numberText(f.customDI, "###0.00"));
    // A losing ramp shows 0 in place of its score. A win that is NaN fails this test and goes
    // through numberText, which leaves the cell empty.
    GB.setText(custom, 9, f.customWinHour < 0 ? "0" : numberText(f.customScore, "###0.00"));
    // Optimal row.
    constexpr int optimal = kGbOptimalRow;
    GB.setText(optimal, 1, twice + numberText(f.optimalAverageBet, "###0.00"));
    // Cut to single precision before formatting, unlike the Custom row, so a value close to a
    // rounding half can show another last digit than the double would.
    GB.setText(optimal, 2, percentCellText(static_cast<float>(f.optimalEVPercent), "###0.00"));
    GB.setText(optimal, 3, numberText(f.optimalWinHour, "###0.00"));
    GB.setText(optimal, 4, moneyText(f.optimalWinHour * s.minimumBet, viewer.moneyPrefix));
    GB.setText(optimal, 5,
               backCounting ? numberText(std::sqrt(f.optimalVarSum / w.slotRounds), "##0.00")
                            : numberText(f.optimalSDRound, "###0.00"));
    GB.setText(optimal, 6, numberText(f.optimalSDHour, "###0.00"));
    GB.setText(optimal, 7, numberText(f.optimalRisk, "###0.0%"));
    GB.setText(optimal, 8, numberText(f.optimalDI, "###0.00"));
    GB.setText(optimal, 9, f.optimalWinSum < 0 ? "0" : numberText(f.optimalScore, "###0.00"));
}

// Climbs from entry 1 and stops at the first entry that does not beat the best so far, so later
// entries are not tried: values of 40, 45 and 43 return 45 after three calls. When the first value
// is NaN, 0 or negative, the result is 0.
double bestBackCountValue(const std::function<double(int entry)>& valueAt) {
    double best = 0;
    int entry = 1;
    while (true) {
        const double value = valueAt(entry);
        if (!(value > best) || entry >= kLastEntry) break;
        best = value;
        ++entry;
    }
    return best;
}

// The grid and the controls are changed in place, also by a run that stops partway; the returned
// run carries the messages, the built flag and the number of calculations.
SummaryRun DoSumm(const std::filesystem::path& dataFolder, const SummaryChoices& choices,
                  const SummaryViewer& viewer, ViewerControls& controls, grid::GridDescription& GS) {
    SummaryRun run;
    SummaryBuilder(choices, viewer, controls, GS, run).build(dataFolder);
    return run;
}

}  // namespace zb::quillam::summary
