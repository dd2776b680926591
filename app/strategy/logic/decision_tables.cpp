// The six decision tables of a playing strategy, and the loader that builds them (`codeccload`); see
// decision_tables.h.
#include "app/strategy/logic/decision_tables.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "app/strategy/logic/numeric_text.h"
#include "common/records/file_io.h"

namespace zb::strategy {

namespace {

// Fills the tables in layers, each step working on the cells the one before it left: a base set,
// overlays for the rules in play, codes that depend on the deck count, basic strategy cells, and
// last the range clamp. chooseSets picks the store's sets from the record's options, and storeCell
// reads single cells from them. The order matters, because a later layer replaces what an earlier
// one wrote and the clamp must see final cells. A failed read returns early with error set, so
// callers must check that before using the tables.
constexpr int kBasicStrategyNumber = 5;  // the basic strategy of the index-limited plays

// Takes this module's table kind, not the store's, and translates it; passing a store kind here
// would read the wrong table.
std::int16_t storeCell(const PlayStrategyRecord& r, const PlayStrategyExtension& e, int set, int tableKind, int hand,
                       int column) {
    return lookupIndexCell(r, e, set, storeKindOf(tableKind), hand, column);
}

struct SetChoice {
    bool multi;
    int base;
    int doubleAfterSplit;
};

// 6. The base set for the rules and decks, and the double-after-split set.
SetChoice chooseSets(const PlayStrategyRecord& r, int decks, bool hitsSoft17) {
    // Multi-deck play begins at SingleColumnsDecks + 2: with 1 stored, two decks still count as
    // single and three are the first multi.
    const bool multi = decks > r.SingleColumnsDecks + 1;
    const bool separateDecks = r.AffectingOptions[1] != 0;
    const bool separateSoft17 = r.AffectingOptions[2] != 0;
    int base = 0;
    // The most specific case is tested first. Six decks with soft 17 hit give set 3 if the record
    // separates both options, set 1 if only decks are separated, set 2 if only soft 17 is, and set
    // 0 if neither is.
    if (hitsSoft17 && multi && separateDecks && separateSoft17) base = 3;
    else if (multi && separateDecks) base = 1;
    else if (hitsSoft17 && separateSoft17) base = 2;
    return {multi, base, (multi && separateDecks) ? 5 : 4};
}

// Tells which cells keep the strategy's own index in index-limited play. The hard stand and hard
// double cells are kept for either limited set, the two split cells only with illustrious18, and
// the surrender cells only with fab4. Soft tables reach the default and keep nothing.
bool inIndexList(int tableKind, int hand, int column, bool illustrious18, bool fab4) {
    auto is = [&](int h, int c) { return hand == h && column == c; };
    switch (tableKind) {
        case kSplitKind: return illustrious18 && (is(1, 3) || is(1, 4));
        case kHardStandKind:
            return is(1, 7) || is(1, 8) || is(2, 8) || is(4, 0) || is(4, 1) || (hand == 5 && column <= 4);
        case kHardDoubleKind: return is(0, 9) || is(1, 8) || is(1, 9) || is(2, 0) || is(2, 5);
        case kSurrenderKind: return fab4 && (is(2, 7) || is(2, 8) || is(2, 9) || is(3, 8));
        default: return false;
    }
}

std::int16_t toCell(double value) { return roundToInt16(value); }

}  // namespace

int storeKindOf(int tableKind) {
    // Indexed by table kind, so hard stand (0) reads store kind 1 and split (3) reads store kind
    // 0. The insurance page (6) has no table and throws.
    static constexpr int kStore[6] = {1, 3, 2, 0, 4, 5};
    if (tableKind < 0 || tableKind > 5) throw std::out_of_range("table kind " + std::to_string(tableKind));
    return kStore[tableKind];
}

std::int16_t& DecisionTables::cell(int kind, int hand, int column) {
    // Both indexes are checked separately because they share one flat array: hand 3, column 2 is
    // element 23, but hand 10, column 0 would silently land on hand 0, column 1.
    if (kind < 0 || kind > 5 || hand < 0 || hand >= kTableHands || column < 0 || column >= kTableColumns)
        throw std::out_of_range("decision table cell (" + std::to_string(kind) + ", " + std::to_string(hand) + ", " +
                                std::to_string(column) + ")");
    return tables[static_cast<std::size_t>(kind)][static_cast<std::size_t>(hand + kTableHands * column)];
}

std::int16_t DecisionTables::cell(int kind, int hand, int column) const {
    // Borrows the other overload for its bounds check; that overload writes nothing, and the value
    // is returned as a copy, so constness holds.
    return const_cast<DecisionTables*>(this)->cell(kind, hand, column);
}

std::int16_t clampIndexCell(std::int16_t code, int tableKind, int low, int high) {
    auto limit = [&](int index) { return std::clamp(index, low, high); };
    // These codes must leave before the plain comparisons at the end, which would turn -32222 or
    // -1049 into kAlways because both lie below any low limit.
    if (code == kNever || code == kAlways || code == kRemovedEntry || code == kSuitedSplitCode) return code;
    if (code >= 1000 && code < 31001) return code;  // special plays
    // Reverse indexes, in their two forms.
    if (code >= 31001 && code <= 31999) return static_cast<std::int16_t>(limit(code - 31500) + 31500);
    // The index is taken out of the code, limited and put back. With a range of -10..10, -31525
    // holds index -25 and becomes -31510.
    if (code >= -31599 && code <= -31401) return static_cast<std::int16_t>(limit(code - kReverseBase) + kReverseBase);
    // Running-count indexes.
    if (code >= -25099 && code <= -24901)
        return static_cast<std::int16_t>(limit(code - kRunningCountBase) + kRunningCountBase);
    if (tableKind == kSplitKind) {
        // Two indexes: a for the first split and b for splitting again (0..99).
        if (code >= -9999 && code <= -2902) {
            // With a high limit of 10, -8475 unpacks to 1525, so a = 15 and b = 25; both drop to
            // 10 and repack as -8990. The inner clamp keeps each half within two digits, so
            // neither spills into the other.
            const int packed = code + 10000;
            const int a = std::clamp(limit(packed / 100), 0, 99), b = std::clamp(limit(packed % 100), 0, 99);
            return static_cast<std::int16_t>(100 * a + b - 10000);
        }
        // Two indexes by the dealer's soft-17 rule (-50..49 each).
        if (code >= -19999 && code <= -12902) {
            // Each half is stored with 50 added so that negative indexes pack as two digits. For
            // -13455 the packed value is 6545, giving 15 and -5; a range of -10..10 makes them 10
            // and -5, stored as -13955.
            const int packed = code + 20000;
            const int a = std::clamp(limit(packed / 100 - 50), -50, 49), b = std::clamp(limit(packed % 100 - 50), -50, 49);
            return static_cast<std::int16_t>(100 * (a + 50) + (b + 50) - 20000);
        }
    }
    // A count index.
    if (code < low) return kAlways;
    if (code > high) return kNever;
    return code;
}

LoaderResult loadDecisionTables(const LoaderInputs& in) {
    LoaderResult out;
    out.rangeHigh = in.rangeHigh;
    out.rangeLow = in.rangeLow;
    DecisionTables& t = out.tables;

    // 1. The index set.
    int limits = in.indexLimits;
    bool fab4 = false;
    // The fab4 flag travels as an added 100: 101 becomes set 1 with the flag. A bare 100 leaves
    // set 0, where the flag has no effect because the limited step is skipped.
    if (limits > 50) {
        fab4 = true;
        limits -= 100;
    }
    bool illustrious18 = limits == kIllustrious18;
    bool sweet16 = limits == kSweet16;

    // 2. The strategy.
    if (in.record) {
        out.record = *in.record;
        // Without an extension the result keeps its default-constructed one, which the lookups
        // below then use.
        if (in.extension) out.extension = *in.extension;
        t.doubleExposure = in.recordDoubleExposure;
        t.lastColumn = in.recordLastColumn;
    } else {
        try {
            readPlayStrategy(in.dataFolder, playerFileNumberOf(in.strategy), out.record, out.extension, IfMissing::Fail);
        } catch (const std::exception& e) {
            out.error = std::string("The playing strategy could not be read: ") + e.what() + ".";
            return out;
        }
        t.doubleExposure = out.record.DoubleExposure != 0;
        t.lastColumn = t.doubleExposure ? 22 : 9;
        if (t.doubleExposure) {
            // Widening the range here makes the clamp of step 13 skip itself. Only a strategy read
            // from file gets this; a given record keeps the caller's range.
            out.rangeHigh = 99;
            out.rangeLow = -99;
            illustrious18 = sweet16 = false;
        }
    }
    const PlayStrategyRecord& s = out.record;
    const PlayStrategyExtension& x = out.extension;
    // Bounds a caller-supplied column so the loops stay inside the array. Columns past it keep
    // their initial zero.
    const int lastColumn = std::clamp(t.lastColumn, 0, kTableColumns - 1);

    // 4. Point values.
    for (int v = 1; v <= 10; ++v) {
        t.countValues[v] = s.CardValues[v];
        t.blackCountValues[v] = s.BlackCardValues[v];
    }
    // 5. Decks.
    out.tableDecks = in.tableDecks > 8 ? 6 : in.tableDecks;
    const int decks = out.tableDecks;

    // 6, 7. The base set.
    const SetChoice sets = chooseSets(s, decks, in.hitsSoft17);
    for (int kind = 0; kind < 6; ++kind)
        for (int h = 0; h < kTableHands; ++h)
            for (int c = 0; c <= lastColumn; ++c) t.cell(kind, h, c) = storeCell(s, x, sets.base, kind, h, c);
    auto overlay = [&](int set, int kind) {
        for (int h = 0; h < kTableHands; ++h)
            for (int c = 0; c <= lastColumn; ++c) {
                const std::int16_t v = storeCell(s, x, set, kind, h, c);
                // A removed entry means the set has no say on this cell, so the earlier layer
                // shows through. kAlways (-32000) is above -32222 and therefore does overwrite.
                if (v > kRemovedEntry) t.cell(kind, h, c) = v;
            }
    };
    // 8. Double after split.
    if (in.doubleAfterSplit && s.AffectingOptions[0] != 0)
        for (int kind = 0; kind < 6; ++kind)
            if (kind == kSplitKind || s.DoubleExposure != -1) overlay(sets.doubleAfterSplit, kind);
    // 9. No hole card.
    if (in.noHoleCard && s.AffectingOptions[3] != 0)
        for (int kind = 0; kind < 6; ++kind) overlay(6, kind);

    // 11. Running-count strategies: the symbolic cells by deck count.
    if (s.TrueCountDivisor == 2) {
        double sum = 0;
        for (int v = 1; v <= 9; ++v) sum += s.CardValues[v];
        if (s.SeparateRedBlack != 0) {
            for (int v = 1; v <= 9; ++v) sum += s.BlackCardValues[v];
            sum = roundHalfEven(sum / 2);
        }
        // Ranks 1 to 9 count once and ten-valued cards four times, over four suits, in tenths.
        // With ranks 2 to 7 at 10 and ace and ten at -10, sum is 50, a deck is (-40 + 50) * 4 =
        // 40, and six decks give an imbalance of 24.
        const double deck = (4.0 * s.CardValues[10] + sum) * 4;
        const double imbalance = roundHalfEven(deck * decks / 10);
        const double insurance = s.InsuranceByDecks[static_cast<std::size_t>(std::clamp(decks, 1, 8))];
        for (int kind : {kSplitKind, kHardStandKind, kSoftDoubleKind, kHardDoubleKind, kSoftStandKind, kSurrenderKind})
            for (int h = 0; h < kTableHands; ++h)
                for (int c = 0; c <= lastColumn; ++c) {
                    std::int16_t& cell = t.cell(kind, h, c);
                    // The codes must be replaced before step 13, which would pass them through as
                    // special plays instead of limiting the resulting index. With insurance at 30,
                    // 1015 becomes 3 and 1016 becomes -3, or -2 in the hard stand table.
                    if (cell == 1015) cell = toCell(insurance / 10);
                    if (cell == 1016) cell = toCell(kind == kHardStandKind ? -insurance / 10 + 1 : -insurance / 10);
                    if (cell == 1010) cell = toCell(imbalance);
                    if (cell == 1011) cell = toCell(imbalance + 2);
                }
    }

    // 10, 12. Index-limited play: the basic strategy's cells outside the
    // indexes kept.
    if ((illustrious18 || sweet16) && !t.doubleExposure) {
        PlayStrategyRecord basic;
        PlayStrategyExtension basicExtension;
        try {
            readPlayStrategy(in.dataFolder, kBasicStrategyNumber, basic, basicExtension, IfMissing::Fail);
        } catch (const std::exception& e) {
            out.error = std::string("The basic strategy for the limited index set could not be read: ") + e.what() + ".";
            return out;
        }
        // The basic record has its own options, so its sets are chosen afresh and may differ from
        // the strategy's for the same rules.
        const SetChoice basicSets = chooseSets(basic, decks, in.hitsSoft17);
        DecisionTables b;
        for (int kind = 0; kind < 6; ++kind)
            for (int h = 0; h < kTableHands; ++h)
                for (int c = 0; c <= 9; ++c) b.cell(kind, h, c) = storeCell(basic, basicExtension, basicSets.base, kind, h, c);
        auto basicOverlay = [&](int set) {
            for (int kind = 0; kind < 6; ++kind)
                for (int h = 0; h < kTableHands; ++h)
                    for (int c = 0; c <= 9; ++c) {
                        const std::int16_t v = storeCell(basic, basicExtension, set, kind, h, c);
                        if (v > kRemovedEntry) b.cell(kind, h, c) = v;
                    }
        };
        if (in.doubleAfterSplit && basic.AffectingOptions[0] != 0) basicOverlay(basicSets.doubleAfterSplit);
        // A noHoleCardRule of 2 holds this overlay back from the basic cells only; step 9 does not
        // look at the rule.
        if (in.noHoleCardRule != 2 && in.noHoleCard && basic.AffectingOptions[3] != 0) basicOverlay(6);
        for (int kind = 0; kind < 6; ++kind)
            for (int h = 0; h < kTableHands; ++h)
                for (int c = 0; c <= std::min(lastColumn, 9); ++c)
                    if (!inIndexList(kind, h, c, illustrious18, fab4)) t.cell(kind, h, c) = b.cell(kind, h, c);
    }

    // 13. The index range.
    if (out.rangeHigh < 99 || out.rangeLow > -99)
        for (int kind = 0; kind < 6; ++kind)
            for (int h = 0; h < kTableHands; ++h)
                for (int c = 0; c <= lastColumn; ++c) {
                    std::int16_t& cell = t.cell(kind, h, c);
                    // Uses the result's range rather than the input's, since step 2 may have
                    // widened it.
                    cell = clampIndexCell(cell, kind, out.rangeLow, out.rangeHigh);
                }

    // 14. The strategy's name, without its padding.
    out.strategyName = trimBlanks(trimRight(s.StrategyName));
    return out;
}

}  // namespace zb::strategy
