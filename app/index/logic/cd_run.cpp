// The composition-dependent index run; see cd_run.h.
#include "app/index/logic/cd_run.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "common/records/file_io.h"
#include "common/records/setup_pair.h"

namespace zb::index {

namespace {

// Engine indexes of exactly 38 and -38 stand for the top and bottom edge; rowValue turns them into
// the codes the cells use.
constexpr int kRowEdge = 38;
constexpr int kRowSplit = 3;
constexpr int kRowInsurance = 7;
constexpr int kRowsMost = 18;

// The no-count rule: the bottom edge when the kind's condition on the
// advantage holds.
bool bottomEdgeByAdvantage(int kind, float advantage) {
    // The kinds differ at an advantage of exactly 0: kinds up to 3 and insurance give the bottom
    // edge, the others the top edge.
    if (kind <= kRowSplit) return advantage >= 0;
    if (kind == kRowInsurance) return advantage <= 0;
    return advantage > 0;
}

}  // namespace

// Index 12 with an adjustment of 4 gives 8, while 38 skips the adjustment and becomes kTopEdge.
// Decimal insurance skips both steps and keeps the engine's number, or a plain 38 or -38 under the
// no-count rule.
long rowValue(int kind, bool decimalInsurance, bool tensUncounted, int engineIndex, float advantage, int ircAdjust,
              int firstCard, int dealer) {
    long v = engineIndex;
    if (tensUncounted) v = bottomEdgeByAdvantage(kind, advantage) ? -kRowEdge : kRowEdge;
    if (!(kind == kRowInsurance && decimalInsurance)) {
        if (v != -kRowEdge && v < kRowEdge) v -= ircAdjust;
        if (v == -kRowEdge) v = kBottomEdge;
        if (v == kRowEdge) v = kTopEdge;
    }
    // For a first card of 8 against dealer 9 or 10, values from -99 to 99 move down by
    // kReversedOffset; values outside that range stay.
    if (kind == kRowSplit && (dealer == 9 || dealer == 10) && firstCard == 8 && v >= -99 && v <= 99)
        v -= kReversedOffset;
    return v;
}

CdRunOutcome runCompositionIndexes(const CdRunInputs& in, CdEngine& engine,
                                   const std::function<void(const CdRowShown&)>& shown) {
    CdRunOutcome out;
    SimSetupRecord& sim = in.sim;
    try {
        // Saved before the loop because every row's reload reads the pair back by this name.
        saveSetupPair(in.dataFolder, kRunSetupName, SetupPair{sim, in.seat});
    } catch (const std::exception& e) {
        out.end = CdRunEnd::Failed;
        out.message = std::string("The index run could not start: ") + e.what();
        return out;
    }
    const bool decimal = sim.IndexDecimalInsurance != 0;
    const bool full = sim.IndexFullReport != 0;
    // The count is held within 1 to 18: 0 still runs one row, and 25 runs 18.
    const int rows = std::clamp<int>(sim.CdCount == 0 ? 1 : sim.CdCount, 1, kRowsMost);
    for (int i = 1; i <= rows; ++i) {
        const auto e = static_cast<std::size_t>(i - 1);
        try {
            engine.reload(kRunSetupName);
        } catch (const std::exception& ex) {
            out.end = CdRunEnd::Failed;
            out.message = std::string("The index engine could not load the set-up ") + kRunSetupName +
                          ".zba: " + ex.what();
            return out;
        }
        auto& stored = sim.CdPlayerCards[e];
        // This changes the set-up in memory after the pair was saved, so the engine learns the new
        // order through setCards below.
        if (stored[1] == 1) std::swap(stored[0], stored[1]);  // an ace always first
        std::array<int, 5> cards{};
        for (std::size_t k = 0; k < cards.size(); ++k) cards[k] = stored[k];
        // Only -1 in CdDecision means suited; any other value is passed as false.
        engine.setCards(cards, sim.CdDecision[e] == -1, sim.CdDealerCard[e]);
        const int kind = sim.CdValue[e];
        const auto words = run::indexTableWords(kind);
        // A kind without table words is passed over with no record and no call of `shown`, so a
        // Finished run can have fewer rowsDone than rows.
        if (!words) continue;
        CdRowShown row;
        row.row = i;
        row.caption = std::string(run::kIndexCaptionHead) + words->title;
        row.legends = Legends{words->green, words->red, words->cyan, words->blue};
        if (auto tableSet = run::tableSetFor(kind, sim)) engine.setTableSet(*tableSet);
        engine.search(run::indexSearchFor(kind, decimal));
        // Asked before any result is read, so a stopped search leaves no record; the rows before
        // it stay in the report and in rowsDone.
        if (engine.aborted()) {
            out.end = CdRunEnd::Aborted;
            out.message = kAborted;
            return out;
        }
        IndexCell cell;
        cell.cards = engine.cards();
        cell.dealer = engine.dealer();
        const ReportTables tables = engine.reportTables();
        cell.value = rowValue(kind, decimal, in.tensUncounted, engine.index(), engine.advantage(), tables.ircAdjust,
                              cell.cards[0], cell.dealer);
        cell.kind = kind;
        cell.decimalInsurance = decimal;
        cell.fullReport = full;
        cell.tensUncounted = in.tensUncounted;
        // Works on the filled cell, so the raw value, kind and flags have to be set above; the
        // view and the record below then use the converted value.
        cell.value = valueOnItsData(cell, tables);
        cell.caption = row.caption;
        cell.legends = row.legends;
        row.value = cell.value;
        row.view = viewOfCell(cell);
        row.record = reportOfCell(cell, row.view, tables);
        try {
            // Written row by row, so a later failure or stop keeps the records already appended. A
            // row is counted and shown only once its record is written.
            appendIndexReportRecords(in.reportFile, {row.record});
        } catch (const std::exception& ex) {
            out.end = CdRunEnd::Failed;
            out.message = std::string("The index report could not be written: ") + ex.what();
            return out;
        }
        ++out.rowsDone;
        shown(row);
    }
    return out;
}

}  // namespace zb::index
