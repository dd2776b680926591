// The table reader: the two records of the chosen deck count, rule set and
// players of a Quillam batch, or one seat of the simulation in memory, read
// into the per-count tables; the count labels, the controls that follow the
// batch's parameters, and the calculation.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <exception>

#include "app/quillam/analysis/analysis_numbers.h"
#include "app/quillam/analysis/batch_analysis.h"
#include "common/format/number_format.h"
#include "common/records/file_io.h"
#include "common/results/results_steps.h"

namespace zb::quillam {

namespace {

namespace qf = quillam_file;
using grid::colours::kLightGrey;

constexpr int kDeckCountOfIndex[5] = {8, 6, 4, 2, 1};
constexpr int kSlotsStored = 37;
constexpr int kRoundsColumnShift = 30;  // a single-deck batch's depth-by-rounds cells
constexpr int kNoWeighting = -999;

std::size_t at(int i) {
    return static_cast<std::size_t>(i);
}

// The deck count of the deck combo's place (0..4), held to the list.
int deckCountOfIndex(int index) {
    return kDeckCountOfIndex[std::clamp(index, 0, 4)];
}

// The players the batch set for a deck count, as the players list shows it.
std::string playersText(const QuillamTableRecordA& a, int deckCount) {
    return std::to_string(a.PlayersByDecks[at(deckCount)]);
}

// The results block's per-count arrays of one seat, by count index
// (40 - true count, 0..80).
struct SeatCounts {
    const ResultsBlock& block;
    int seat;
    double hands(int i) const { return block.singles(step::HandsByTrueCount)[at(i + 81 * seat)]; }
    double rounds(int i) const { return block.singles(step::RoundsByTrueCount)[at(i + 81 * seat)]; }
    double total(int i) const { return block.singles(step::MoneyByTrueCount)[at(i + 81 * seat)]; }
    double unitsBet(int i) const { return block.singles(step::InitialBetByTrueCount)[at(i + 81 * seat)]; }
    double squares(int i) const { return block.doubles(step::ResultSquaresByTrueCount)[at(i + 81 * seat)]; }
    // The summed results of count index i in tenths of a unit, for `n` hands.
    double resultTerm(int i, double n) const { return n * total(i) / (2 * unitsBet(i)) * 10; }
};

// Hands per round at a count, at least 1 where the count has no rounds.
int handsPerRound(const SeatCounts& seat, int i) {
    const double rounds = seat.rounds(i);
    if (rounds == 0) return 1;
    return static_cast<int>(wholeWithin(seat.hands(i) / rounds, -32768, 32767));
}

}  // namespace

void BatchAnalysis::setSimulation(const ResultsBlock* results, std::string simulationName) {
    simulation_ = results;
    simulationName_ = std::move(simulationName);
}

void BatchAnalysis::DoRead(ViewerControls& controls, const ViewerFlags& flags) {
    readTables(controls, flags, true);
}

void BatchAnalysis::fillPlayersList(ViewerControls& c, bool chartPass,
                                    const std::string& chartPlayers) const {
    const QuillamTableRecordA& a = tables_.recordA;
    const int decks = deckCountOfIndex(c.optDecks.index);
    const bool headsUpToo = a.HeadsUpSims != 0;
    if (c.cmbHU.index != 1 || headsUpToo) {
        const int remembered = c.cmbHU.index;
        c.cmbHU.entries = {playersText(a, decks)};
        if (headsUpToo) {
            c.cmbHU.entries.push_back("1");
            c.cmbHU.index = std::clamp(remembered, 0, 1);
            if (chartPass)
                for (std::size_t i = 0; i < c.cmbHU.entries.size(); ++i)
                    if (c.cmbHU.entries[i] == chartPlayers) c.cmbHU.index = static_cast<int>(i);
        } else {
            c.cmbHU.index = 0;
        }
    }
    if (chartPass && c.cmbHU.index == 1 && !headsUpToo) {
        c.cmbHU.entries = {playersText(a, decks)};
        c.cmbHU.index = 0;
    }
}

void BatchAnalysis::showPenetration(ViewerControls& c) const {
    const std::string word = c.optDecks.text();
    const bool odd = oddDeckWord(word);
    const int decksShown = values_.NumDecks + (odd ? 1 : 0);
    const int shoe = values_.ShoeCards + (odd ? 52 : 0);
    if (shoe <= 0) return;
    const double cut = c.XP[kCutOff].value;
    if (const auto shown = numberOfText(fmt::formatNumber(100 - cut * 100 / shoe, "#0.0")))
        c.XP[kPenetration].setValue(*shown);
    c.XPx.caption = fmt::formatNumber(decksShown - cut / 52, "#0.00") + "/" + std::to_string(decksShown);
}

void BatchAnalysis::readTables(ViewerControls& c, const ViewerFlags& flags, bool andCalculate) {
    // A. Start.
    // 1. The entry count beside its spinner.
    DoHalves(c);
    // 2. The "not included" panels hidden.
    c.SSPanel1.visible = false;
    c.SSPanel3.visible = false;
    // 3. Depth by rounds is offered for a single deck only.
    const bool singleDeck = c.optDecks.text() == "Single";
    if (!singleDeck) {
        c.OptRounds.visible = false;
        c.OptRounds.checked = false;
        c.XP[kRoundsSpinner].visible = false;
    } else {
        c.OptRounds.visible = true;
    }
    const std::filesystem::path file = dataFilePath(values_.dataFolder, qf::kFileName);
    auto reportUnreadable = [&](const std::exception& e) {
        shell_.showMessage(std::string(e.what()) +
                           ". The batch's tables were not read; the figures are unchanged.");
    };
    // 4. "chart it!" reads the set without the players offset to rebuild the
    //    players list.
    if (flags.ChartPass && !values_.SimViewMode) {
        try {
            const QuillamTablePair pair = readQuillamTablePair(
                file, std::clamp(c.Combo1.index, 0, 15) * 2 +
                          std::clamp(c.optDecks.index, 0, 4) * qf::kRecordsPerDeckIndex + 1);
            tables_.recordA = pair.a;
            tables_.recordB = pair.b;
        } catch (const std::exception& e) {
            reportUnreadable(e);
            return;
        }
        fillPlayersList(c, true, flags.ChartPlayers);
    }
    // 5. The players at the table, 1..6 (the weighting's range).
    int players = 1;
    if (const auto typed = fmt::readShownNumber(c.cmbHU.text()))
        players = static_cast<int>(wholeWithin(*typed, 1, 6));

    // B. A seat of the simulation in memory.
    if (values_.SimViewMode) {
        if (readSimulationSeat(c, flags) && andCalculate) docalc(c, flags);
        return;
    }

    // C. Preliminaries of a batch's tables.
    c.SSPanel1.caption = "Sims were not included for the selected decks or rules.";
    tables_.MaxSlot = 36;
    tables_.LastRow = 38;
    tables_.TabCells = qf::kCells;
    const bool halfSlots = tables_.recordA.HalfCounts == "Y";
    if (!flags.FormReady) {
        if (halfSlots && !c.optHalf.checked) {
            tables_.MaxSlot = 18;
            tables_.LastRow = 20;
        }
        DoSums(c);
        return;
    }

    // D. The records of the deck count, rule set and players. The whole set
    //    is read before anything changes, so that a missing or short file
    //    leaves the tables as they were.
    const int ruleSet = std::clamp(c.Combo1.index, 0, 15);
    const int deckBase = std::clamp(c.optDecks.index, 0, 4) * qf::kRecordsPerDeckIndex;
    const int playersBase = c.cmbHU.index >= 1 ? qf::kHeadsUpRecordOffset : 0;
    const int base = ruleSet * 2 + deckBase + playersBase;
    QuillamTablePair pair;
    std::array<float, qf::kSkipDepths> twinSkips{};
    try {
        // An odd rule set is the resplit-aces twin of the one before it,
        // whose record B carries the skip counts of both.
        if (ruleSet % 2 == 1)
            twinSkips = QuillamTableRecordB::fromBytes(readQuillamRecord(file, base)).SkipsByDepth;
        pair = readQuillamTablePair(file, base + 1);
    } catch (const std::exception& e) {
        reportUnreadable(e);
        return;
    }
    c.OptRounds.enabled = true;
    tables_.recordA = std::move(pair.a);
    tables_.recordB = std::move(pair.b);
    tables_.tableFileName = file.filename().string();
    tables_.SkipTab = ruleSet % 2 == 1 ? twinSkips : tables_.recordB.SkipsByDepth;
    tables_.TopCountIdx = 79;
    auto& occRaw = tables_.recordA.RoundsByCell;
    auto& wlRaw = tables_.recordA.ResultsByCell;
    auto& sqRaw = tables_.SqRaw;
    for (int i = 0; i < qf::kCells; ++i)
        sqRaw[at(i)] = tables_.recordB.SquaresByCell[at(i)];
    const QuillamTableRecordA& a = tables_.recordA;
    const int lowIndex = a.LowestCountPlus41;
    const bool halfCounts = a.HalfCounts == "Y";

    // E. Preparing the tables.
    // 1. A single deck by rounds: each block's cells 30 columns up moved down.
    if (singleDeck && c.OptRounds.checked) {
        for (int b = 0; b <= 3780; b += qf::kDepths)
            for (int k = 0; k <= 36; ++k) {
                wlRaw[at(b + k)] = wlRaw[at(b + k + kRoundsColumnShift)];
                occRaw[at(b + k)] = occRaw[at(b + k + kRoundsColumnShift)];
            }
        for (int b = 0; b <= 3780; b += qf::kDepths)
            for (int k = 0; k <= 36; ++k)
                sqRaw[at(b + k)] = sqRaw[at(b + k + kRoundsColumnShift)];
    }
    // 2. Half counts are offered for a batch that recorded them.
    c.optHalf.visible = halfCounts;
    if (!halfCounts) c.optHalf.checked = false;
    // 3. Rows: merged half counts show 19 whole counts.
    const int rows = (halfCounts && !c.optHalf.checked) ? kMergedCountRows : kWholeCountRows;
    c.GA.setRows(rows);
    c.GCB.setRows(rows);
    // 4. Without half counts the two-hands entry count is hidden and 0.
    if (!halfCounts) {
        c.XP[kTwoHandsEntry].visible = false;
        c.XP[kTwoHandsEntry].setValue(0);
    }
    // 5. The count grid's figures on light grey.
    c.GA.setBack({2, 1, rows - 1, 4}, kLightGrey);
    // 6. Count labels: the lowest row holds its count and below, the highest
    //    its count and above.
    int base6 = lowIndex == 0 ? -3 : lowIndex - 43;
    const int first = base6 + 1;
    const int spinnerBase = base6;
    if (c.optHalf.checked) base6 = 2 * base6 + 2;
    c.GA.setText(2, 0, HalfCStr(base6 + 2, c) + "<=");
    for (int r = 3; r <= rows - 2; ++r)
        c.GA.setText(r, 0, HalfCStr(base6 + r, c));
    c.GA.setText(rows - 1, 0, HalfCStr(base6 + rows - 1, c) + ">=");
    if (a.DepthBetting != 0)
        for (int r = 2; r < rows; ++r)
            c.GA.setText(r, 0, std::to_string(r - 2) + "B");
    // 7. The ranges of the entry-count spinners.
    c.XP[kEntryCount].setRange(spinnerBase + 2, spinnerBase + 16);
    c.XP[kCountRange].setRange(spinnerBase + 2, spinnerBase + 12);

    // F. Weighting of the two-hands estimate.
    const double twoHandsEntry = c.XP[kTwoHandsEntry].value;
    const double entryCount = c.XP[kEntryCount].value;
    double weightingEntry = twoHandsEntry;
    bool enteringWithTwoHands = false;
    if (c.optBC.checked && c.Opt2.checked && weightingEntry < entryCount) weightingEntry = entryCount;
    if (c.optBC.checked && c.Opt2.checked && weightingEntry == entryCount) enteringWithTwoHands = true;
    values_.MaxBet = static_cast<int>(wholeWithin(c.XP[kSpread].value, -32768, 32767));
    weightingEntry = weightingEntry != 0 ? weightingEntry - lowIndex + 42 : kNoWeighting;
    if (!c.Opt2.checked) weightingEntry = kNoWeighting;
    const bool weighted = weightingEntry != kNoWeighting && !enteringWithTwoHands;
    const int firstNonNegativeSlot = 41 - lowIndex;
    const int weightEntryCount = static_cast<int>(wholeWithin(twoHandsEntry, 1, BetLobWeights::kEntryCounts));

    // G. Accumulation of the stored slots into the table slots, then the
    //    cumulation over the depth columns.
    for (auto& row : tables_.WLTab)
        row.fill(0);
    for (auto& row : tables_.OccTab)
        row.fill(0);
    for (auto& row : tables_.SqTab)
        row.fill(0);
    const bool mergeHalves = halfCounts && !c.optHalf.checked;
    for (int g = 0; g <= tables_.MaxSlot && g < kSlotsStored; ++g) {
        // 1. The weight of the stored slot.
        double weight = 1;
        if (weighted) {
            const int offset = std::clamp((39 - lowIndex) * 2 + g, BetLobWeights::kLowestOffset,
                                          BetLobWeights::kHighestOffset);
            weight = values_.BetLobTable.weight(players, offset, weightEntryCount);
        }
        // 2. Merged half counts: a half is cut toward zero, or rounded down
        //    when the batch rounded half counts downward.
        int target = g;
        if (mergeHalves) {
            if (g < 2 * firstNonNegativeSlot)
                target = a.HalfRounding == 2 ? g / 2 : (g + 1) / 2;
            else
                target = g / 2;
        }
        target = std::clamp(target, 0, kSlotsStored - 1);
        // 3. The cells of the slot.
        auto& occ = tables_.OccTab[at(target)];
        auto& wl = tables_.WLTab[at(target)];
        auto& sq = tables_.SqTab[at(target)];
        for (int j = 0; j <= 104; ++j) {
            const int x = g * qf::kDepths + j;
            occ[at(j + 1)] += occRaw[at(x)] * weight;
            sq[at(j)] += sqRaw[at(x)] * 0.01 * weight;
            wl[at(j + 1)] += wlRaw[at(x)] * weight;
        }
    }
    for (int s = 0; s <= tables_.MaxSlot; ++s)
        for (int k = 1; k <= 104; ++k) {
            tables_.SqTab[at(s)][at(k)] += tables_.SqTab[at(s)][at(k - 1)];
            tables_.OccTab[at(s)][at(k + 1)] += tables_.OccTab[at(s)][at(k)];
            tables_.WLTab[at(s)][at(k + 1)] += tables_.WLTab[at(s)][at(k)];
        }

    // H. First calculation.
    if (mergeHalves) {
        tables_.MaxSlot = 18;
        tables_.LastRow = 20;
    }
    DoSums(c);
    if (andCalculate) docalc(c, flags);

    // I. Controls from the batch's parameters.
    // 1. The included deck counts and rule pairs.
    for (int n : {1, 2, 4, 6, 8})
        c.OptDeck[at(n)].checked = a.DeckIncluded[at(n)] != 0;
    for (int d = 0; d <= 8; ++d)
        c.OptRules[at(d)].checked = a.RuleExcluded[at(d)] != -1;
    // 2. The deck words of an odd-deck batch.
    if (c.optDecks.entries.size() >= 4) {
        if (a.OddDeckSims != 0 && c.optDecks.entries[1] != "Seven") {
            c.optDecks.entries[1] = "Seven";
            c.optDecks.entries[2] = "Five";
            c.optDecks.entries[3] = "Three";
            c.OptDeck[6].caption = "Seven Deck";
            c.OptDeck[4].caption = "Five Deck";
            c.OptDeck[2].caption = "Three Deck";
        } else if (a.OddDeckSims == 0 && c.optDecks.entries[1] != "Six") {
            c.optDecks.entries[1] = "Six";
            c.optDecks.entries[2] = "Four";
            c.optDecks.entries[3] = "Double";
            c.OptDeck[6].caption = "Six Deck";
            c.OptDeck[4].caption = "Four Deck";
            c.OptDeck[2].caption = "Double Deck";
        }
    }
    // 3. The players list.
    fillPlayersList(c, false, {});
    // 4. The penetration, as a percentage and as decks dealt.
    showPenetration(c);
    // 5. A batch whose player back-counted offers no back-counting of its own.
    if (tables_.SkipTab[0] != 0) {
        c.optBC.checked = false;
        c.OptDD.checked = false;
    }

    // J. Two hands: hands per round by slot, and the results per hand.
    tables_.HandsAt.fill(0);
    if (a.TwoHandsMode > 0) tables_.HandsAt.fill(2);
    if (a.TwoHandsMode == 2) {
        const int last = c.optHalf.checked ? 2 * a.TwoHandsCount - first - 1 : a.TwoHandsCount - first - 2;
        for (int s = 0; s <= std::min(last, kSlotsStored - 1); ++s)
            tables_.HandsAt[at(s)] = 1;
    }
    tables_.TwoHandsMode = a.TwoHandsMode;
    if (tables_.TwoHandsMode != 0)
        for (int s = 0; s < kSlotsStored; ++s)
            if (tables_.HandsAt[at(s)] > 0)
                for (double& cell : tables_.WLTab[at(s)])
                    cell /= tables_.HandsAt[at(s)];

    // K. Second calculation.
    if (andCalculate) docalc(c, flags);
}

bool BatchAnalysis::readSimulationSeat(ViewerControls& c, const ViewerFlags& flags) {
    // 1. The window's caption, the full table of slots, the seat.
    c.caption = "Quillam It! - " + simulationName_;
    tables_.MaxSlot = 36;
    tables_.LastRow = 38;
    tables_.TabCells = 36 * qf::kDepths + qf::kDepths;
    const int seatIndex = static_cast<int>(wholeWithin(c.XPPlayer.value, 1, 7)) - 1;
    // 2. Back-counting, half counts and two hands belong to batches.
    c.optHalf.checked = false;
    c.optBC.checked = false;
    c.Opt2.checked = false;
    c.seatPanelInDeckPlace = true;
    c.SSPanel2_7.visible = false;
    c.SSPanel2_9.visible = true;
    c.optBC.visible = false;
    c.optHalf.visible = false;
    c.OptDD.visible = false;
    c.Opt2.visible = false;
    c.PNL21.visible = false;
    for (int i : {kEntryCount, kTwoHandsEntry, kDeparture, kTwoHandsSpinner})
        c.XP[at(i)].visible = false;
    c.Widget[7] = false;
    // 3. A seat without hands at the sample counts is no player.
    if (!simulation_) {
        shell_.showMessage("No such player number");
        return false;
    }
    const SeatCounts seat{*simulation_, seatIndex};
    double sample = 0;
    for (int i : {40, 45, 48, 56, 35, 30, 25})
        sample += seat.hands(i);
    if (sample == 0) {
        shell_.showMessage("No such player number");
        return false;
    }
    // 4. The low tail: every true count from -40 up into slot 0, until the
    //    counts 4, 5 and 6 higher all win and the next but three has more
    //    than 10,000 hands.
    tables_.HandsAt.fill(0);
    for (auto& row : tables_.SqTab)
        row.fill(0);
    for (auto& row : tables_.WLTab)
        row.fill(0);
    for (auto& row : tables_.OccTab)
        row.fill(0);
    auto addInto = [&](int slot, int i) {
        tables_.OccTab[at(slot)][1] += seat.hands(i);
        if (seat.unitsBet(i) != 0) tables_.WLTab[at(slot)][1] += seat.resultTerm(i, seat.hands(i));
        tables_.SqTab[at(slot)][0] += seat.squares(i) / 100;
    };
    int stop = 40;
    for (int i = 80; i >= 40; --i) {
        addInto(0, i);
        stop = i;
        if (seat.total(i - 4) > 0 && seat.total(i - 5) > 0 && seat.total(i - 6) > 0 &&
            seat.hands(i - 4) > 10000)
            break;
    }
    // 5. The grids' rows and slot 0's hands per round.
    c.GA.setRows(kWholeCountRows);
    c.GCB.setRows(kWholeCountRows);
    tables_.HandsAt[0] = handsPerRound(seat, stop);
    // 6. Slots 1..36 one true count each, upward from the stop.
    for (int k = 1; k <= 36; ++k) {
        const int j = stop - k;
        tables_.OccTab[at(k)][1] = seat.hands(j);
        tables_.HandsAt[at(k)] = handsPerRound(seat, j);
        if (seat.unitsBet(j) != 0) tables_.WLTab[at(k)][1] = seat.resultTerm(j, tables_.OccTab[at(k)][1]);
        tables_.SqTab[at(k)][0] = seat.squares(j) / 100;
        c.GA.setText(k + 1, 0, HalfCStr(k + 39 - stop, c));
    }
    // 7. The high tail into slot 36.
    for (int j = stop - 37; j >= 0; --j)
        addInto(36, j);
    // 8. Hands become rounds.
    for (int s = 0; s <= 36; ++s) {
        int& hands = tables_.HandsAt[at(s)];
        if (hands == 0) hands = 1;
        tables_.OccTab[at(s)][1] /= hands;
        tables_.WLTab[at(s)][1] /= hands;
    }
    // 9. The lowest row holds its count and below.
    c.GA.setText(2, 0, c.GA.text(2, 0) + "<=");
    if (tables_.recordA.DepthBetting != 0)
        for (int r = 2; r < c.GA.rows(); ++r)
            c.GA.setText(r, 0, std::to_string(r - 2) + "B");
    // 10. The share of the rounds the seat played.
    const double rounds = simulation_->single(step::RoundsPlayed);
    const double skipped = simulation_->singles(step::HandsSkippedByPlayer)[at(seatIndex)];
    tables_.SkipTab[0] = rounds > 0 ? static_cast<float>((rounds - skipped) / rounds) : 1.0f;
    return true;
}

}  // namespace zb::quillam
