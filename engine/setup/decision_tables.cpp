// The decision tables of one playing strategy for the seat being set up:
// the rule variant's plane, the double-after-split and no-hole-card overlays,
// the reference strategy's cells where the seat's option asks for them, the
// symbolic cells resolved and every index clamped into the seat's range.
#include <array>
#include <cmath>
#include <filesystem>
#include <string>

#include "common/records/file_io.h"
#include "engine/class/rounding.h"
#include "engine/class/zbg.h"

namespace zbg {
// Builds the six decision tables in setup from one strategy file, adapted to the seat's deck count
// and rules. ccload reads the seat's strategy and the reference strategy, picks a base plane for
// each, lays the rule overlays on top, turns symbolic codes into numbers, and may then take cells
// from the reference before clamping. Codes have to be resolved before the clamp, which would
// otherwise treat them as indexes. The caller sets the Load, Strategy and IndexRange fields of
// setup first; the results stay there until the next load.
inline namespace ZBG_NS {

namespace {

// The strategy every seat can fall back on.
constexpr int16_t kReferenceStrategy = 5;
// Overlay cells below this mean "no change".
constexpr int32_t kOverlayFloor = -32221;
constexpr int kTableKinds = 6;

using Table = int16_t[kDecisionCells];

// The position in this array is the kind number used in the strategy file, so the order is fixed:
// other code here relies on 0 being split, 1 hard stand and 4 soft stand.
std::array<Table*, kTableKinds> tablesByKind(ZbG& z) {
    return {&z.setup.SplitTable, &z.setup.HardStandTable, &z.setup.SoftDoubleTable, &z.setup.HardDoubleTable, &z.setup.SoftStandTable,
            &z.setup.SurrenderTable};
}

// The plane varies fastest, then 7 kinds of 8 planes, 11 hand rows and the up-card column. Plane
// 3, kind 1, row 2, column 4 is 3 + 8 + 112 + 2464 = 2587. The cell comes back as stored, without
// the translation and range check of XTables, so the column must stay within 0..9.
int16_t cellOf(const zb::PlayStrategyRecord& r, int plane, int kind, int h, int c) {
    return r.IndexCells[static_cast<std::size_t>(plane + 8 * kind + 56 * h + 616 * c)];
}
void setCellOf(zb::PlayStrategyRecord& r, int plane, int kind, int h, int c, int16_t v) {
    r.IndexCells[static_cast<std::size_t>(plane + 8 * kind + 56 * h + 616 * c)] = v;
}

// Apart from multiDeckColumns, the flags tell whether the strategy has separate planes for a rule,
// not whether the game is played with it. Callers combine them with the seat's own rules.
struct PlaneFlags {
    bool multiDeckColumns;  // M: the deck count is beyond the single-deck columns
    bool das, multiDeck, h17, noHole;
};

PlaneFlags planeFlags(const zb::PlayStrategyRecord& r, int32_t decks) {
    PlaneFlags f;
    // With SingleColumnsDecks at 1, two decks still use the single-deck columns and three decks
    // are the first to leave them.
    f.multiDeckColumns = r.SingleColumnsDecks + 1 < decks;
    f.das = r.AffectingOptions[0] != 0;
    f.multiDeck = r.AffectingOptions[1] != 0;
    f.h17 = r.AffectingOptions[2] != 0;
    f.noHole = r.AffectingOptions[3] != 0;
    return f;
}

// The most specific plane is tested first. A multi-deck game where the dealer hits soft 17 uses
// plane 3 only if the strategy has planes for both; without a soft-17 plane it falls back to 1,
// and without a multi-deck plane to 2.
int basePlane(const PlaneFlags& f, bool seatH17) {
    if (f.multiDeckColumns && f.multiDeck && seatH17 && f.h17) return 3;
    if (f.multiDeckColumns && f.multiDeck) return 1;
    if (f.h17 && seatH17) return 2;
    return 0;
}

// Computed values go through here because a bare cast to 16 bits would wrap silently and give a
// plausible but false index.
int16_t toCell(int32_t v, const std::string& file, const char* what) {
    if (v < -32768 || v > 32767)
        throw zb::EngineError("Playing strategy " + file + ": " + what + " " + std::to_string(v) +
                              " does not fit a decision cell");
    return static_cast<int16_t>(v);
}

// Overwrites both records in place. File errors are rethrown as EngineError, so callers handle one
// type, and a failed check reports only its first problem.
void readStrategy(const std::string& folder, int16_t number, zb::PlayStrategyRecord& record,
                  zb::PlayStrategyExtension& extension) {
    const int fileNumber = std::stoi(SetupState::StrategyCodeText(number));
    try {
        zb::readPlayStrategy(folder, fileNumber, record, extension, zb::IfMissing::ReadZeros);
    } catch (const zb::FileError& e) {
        throw zb::EngineError(e.what());
    }
    const auto problems = zb::checkPlayStrategy(record);
    if (!problems.empty())
        throw zb::EngineError("Playing strategy " + zb::playStrategyPath(folder, fileNumber).string() + ": " +
                              problems.front());
}

}  // namespace

// Reads one cell by plane, kind, hand row and up-card column. Columns 0..9 come from the strategy
// record and 10..22 from the extension, where column 10 is stored as 0. The arguments are
// references but are left unchanged.
int32_t ZbG::XTables(int16_t& cc, int16_t& rr, int16_t& k, int16_t& l) {
    if (cc < 0 || cc > 7 || rr < 0 || rr > 6 || k < 0 || k > 10 || l < 0 || l > 22)
        throw zb::EngineError("XTables: cell (" + std::to_string(cc) + ", " + std::to_string(rr) + ", " +
                              std::to_string(k) + ", " + std::to_string(l) + ") is outside the strategy's tables");
    int32_t cell;
    if (l <= 9)
        cell = setup.StrategyRecord.IndexCells[static_cast<std::size_t>(cc + 8 * rr + 56 * k + 616 * l)];
    else
        cell = setup.StrategyExtension.ExtensionCells[static_cast<std::size_t>(cc + 8 * rr + 56 * k + 616 * (l - 10))];
    // A running-count cell is stored as its value less 25,000. The index
    // build reads it as the plain value in every table; the others keep the
    // stand tables' cells as running-count codes 24,901 to 25,099.
    if constexpr (kBuild.indexSearches) {
        // A stored -24995 comes back as 5.
        if (cell > -25100 && cell < -24900) return cell + 25000;
    } else {
        // The same -24995 becomes 25005 in the hard and soft stand tables, while in the other
        // kinds it is returned as stored.
        if ((rr == 1 || rr == 4) && cell > -25100 && cell < -24900) return cell + 50000;
    }
    return cell;
}

// Rebuilds everything from the files on each call, so results of an earlier load do not mix in. An
// exception partway leaves setup partly updated.
void ZbG::ccload() {
    // 1. The seat's option.
    int32_t option = setup.IndexRangeOption;
    // Adding 100 to an option turns on the surrender exceptions: 102 acts as option 2 with them.
    const bool surrenderExceptions = option > 50;
    if (surrenderExceptions) option -= 100;
    bool blendA = option == 1;
    bool blendB = option == 2;
    const bool replace = option == 4;
    setup.RedSevenInsurance = 0;
    setup.CountKind = 0;

    const int32_t d = setup.StrategyDecks;
    if (d < 1 || d > 8)
        throw zb::EngineError("ccload: " + std::to_string(d) + " decks is outside 1..8 for the strategy tables");

    // 2, 3. The reference strategy and the seat's strategy.
    zb::PlayStrategyRecord reference;
    zb::PlayStrategyExtension referenceExtension;
    readStrategy(props.strategyFolder(), kReferenceStrategy, reference, referenceExtension);
    readStrategy(props.strategyFolder(), setup.LoadStrategy, setup.StrategyRecord, setup.StrategyExtension);
    const std::string file =
        zb::playStrategyPath(props.strategyFolder(), std::stoi(setup.StrategyCodeText(setup.LoadStrategy))).string();
    const auto& s = setup.StrategyRecord;
    const bool doubleExposure = s.DoubleExposure != 0;
    const int lastColumn = doubleExposure ? 22 : 9;
    // The blends loop up to lastColumn, but the reference is merged only for columns 0..9.
    // Blending a strategy with 22 as its last column would read past that.
    if (doubleExposure) blendA = blendB = false;

    // 4. Point values and the true-count divisor.
    for (int v = 1; v <= 10; ++v) {
        // The code 10000 stands for 5 tenths, which is half a point.
        setup.PointValues[v] = s.CardValues[static_cast<std::size_t>(v)] == 10000 ? 5 : s.CardValues[static_cast<std::size_t>(v)];
        setup.PointValues2[v] = s.BlackCardValues[static_cast<std::size_t>(v)];
    }
    setup.CountKind = s.TrueCountDivisor;

    // 5. Insurance.
    if (s.InsuranceRule == 9999 || s.InsuranceRule == -9999) {
        // For -9999 this is only a placeholder: the real index needs the deck total and is set in
        // step 12.
        setup.StrategyInsurance = s.InsuranceRule;
        setup.StrategyRecord.TenthsIndexes = 0;
    } else {
        setup.StrategyInsurance = s.InsuranceByDecks[static_cast<std::size_t>(d)];
        // An index of 35 needs tenths, whereas 30 can be held as a whole number.
        setup.StrategyRecord.TenthsIndexes = (setup.StrategyInsurance % 10 != 0) ? -1 : 0;
    }

    // 6, 7. The rule variant's plane.
    const bool seatH17 = setup.StrategyH17 != 0;
    const PlaneFlags flags = planeFlags(s, d);
    const int plane = basePlane(flags, seatH17);
    auto tables = tablesByKind(*this);
    for (int kind = 0; kind < kTableKinds; ++kind)
        for (int c = 0; c <= lastColumn; ++c)
            for (int h = 0; h <= 9; ++h) {
                // XTables takes its arguments by non-const reference to int16_t, so the loop
                // counters need copies of that type.
                int16_t pc = static_cast<int16_t>(plane), pk = static_cast<int16_t>(kind);
                int16_t ph = static_cast<int16_t>(h), pl = static_cast<int16_t>(c);
                (*tables[kind])[h + 10 * c] = static_cast<int16_t>(XTables(pc, pk, ph, pl));
            }
    auto overlay = [&](int overlayPlane, int kind) {
        for (int c = 0; c <= lastColumn; ++c)
            for (int h = 0; h <= 9; ++h) {
                int16_t pc = static_cast<int16_t>(overlayPlane), pk = static_cast<int16_t>(kind);
                int16_t ph = static_cast<int16_t>(h), pl = static_cast<int16_t>(c);
                const int32_t v = XTables(pc, pk, ph, pl);
                // Cells under the floor leave the table's earlier value standing. A running-count
                // cell such as -24995 lies above it and is copied like an ordinary index.
                if (v >= kOverlayFloor) (*tables[kind])[h + 10 * c] = static_cast<int16_t>(v);
            }
    };

    // 8. Double after split.
    if (flags.das && setup.StrategyDas != 0) {
        const int dasPlane = (flags.multiDeckColumns && flags.multiDeck) ? 5 : 4;
        overlay(dasPlane, 0);
        for (int i = 0; i < 10 * (lastColumn + 1); ++i) {
            int16_t& cell = setup.SplitTable[i];
            if (cell >= -19999 && cell <= -12902) {
                // Two indexes: the first for a dealer who hits soft 17.
                const int32_t packed = cell + 20000;
                cell = static_cast<int16_t>(setup.StrategyH17 == -1 ? packed / 100 - 50 : packed % 100 - 50);
            }
        }
        // A double-exposure strategy takes only the split overlay from this plane.
        if (s.DoubleExposure != -1)
            for (int kind = 1; kind < kTableKinds; ++kind) overlay(dasPlane, kind);
    }
    // 9. No hole card.
    if (flags.noHole && setup.StrategyNoHole != 0)
        for (int kind = 0; kind < kTableKinds; ++kind) overlay(6, kind);

    // 10. The reference strategy's own rule variant, merged into its plane 0.
    const PlaneFlags refFlags = planeFlags(reference, d);
    const int refPlane = basePlane(refFlags, seatH17);
    // Merging into plane 0 of the local copy lets the later steps read the reference from one
    // plane, whatever the rules are.
    for (int kind = 0; kind < kTableKinds; ++kind)
        for (int c = 0; c <= 9; ++c)
            for (int h = 0; h <= 9; ++h) setCellOf(reference, 0, kind, h, c, cellOf(reference, refPlane, kind, h, c));
    auto refOverlay = [&](int overlayPlane) {
        for (int kind = 0; kind < kTableKinds; ++kind)
            for (int c = 0; c <= 9; ++c)
                for (int h = 0; h <= 9; ++h) {
                    const int16_t v = cellOf(reference, overlayPlane, kind, h, c);
                    if (v >= kOverlayFloor) setCellOf(reference, 0, kind, h, c, v);
                }
    };
    if (refFlags.das && setup.StrategyDas != 0) refOverlay((refFlags.multiDeckColumns && refFlags.multiDeck) ? 5 : 4);
    // When NoHoleCardLoss is 2 the reference skips its no-hole-card overlay, although the seat's
    // own strategy still takes its one in step 9.
    if (setup.SimSetup.NoHoleCardLoss != 2 && refFlags.noHole && setup.StrategyNoHole != 0) refOverlay(6);

    // 11. Running-count strategies: the symbolic cells by deck count.
    setup.DeckTotal = 1;
    if (setup.LoadSeat < 0 || setup.LoadSeat >= kMaxSeats)
        throw zb::EngineError("ccload: seat " + std::to_string(setup.LoadSeat) + " is outside 0..6");
    setup.StrategyStartCount[setup.LoadSeat] = 0;
    if (setup.CountKind == 2) {
        int32_t sum = 0;
        for (int v = 1; v <= 9; ++v) sum += setup.PointValues[v];
        if (s.SeparateRedBlack != 0) {
            int32_t sum2 = 0;
            for (int v = 1; v <= 9; ++v) sum2 += setup.PointValues2[v];
            // Half the cards of a rank are of each colour, so the deck's sum uses the mean of the
            // two sets of values.
            sum = roundToLong((sum + sum2) / 2.0);
        }
        // A suit has one card of each value 1..9 and four worth ten, and there are four suits.
        // With 2 to 7 at 10 and aces and tens at -10, that is 4 * (50 - 40) = 40 tenths, or 4
        // points a deck.
        setup.DeckTotal = 4 * (sum + 4 * setup.PointValues[10]);
        if (s.HalfPoints != 0) setup.DeckTotal *= 2;
        // Each deck after the first adds one step. With a step of -40, a base of 0 and a deck
        // total of 40, six decks start at -160.
        setup.StrategyStartCount[setup.LoadSeat] = s.StartingCountStep * (d - 1) + s.StartingCountBase + setup.DeckTotal;
        const int32_t insurance = s.InsuranceByDecks[static_cast<std::size_t>(d)];
        for (int kind = 0; kind < kTableKinds; ++kind)
            for (int c = 0; c <= lastColumn; ++c)
                for (int h = 0; h <= 9; ++h) {
                    int16_t& cell = (*tables[kind])[h + 10 * c];
                    switch (cell) {
                        case 1015: cell = toCell(roundToLong(insurance / 10.0), file, "insurance index"); break;
                        case 1016:
                            // With an insurance index of 30 this code becomes -3, but -2 in the
                            // hard-stand table.
                            cell = toCell(roundToLong(-insurance / 10.0) + (kind == 1 ? 1 : 0), file, "insurance index");
                            break;
                        case 1010: cell = toCell(setup.DeckTotal, file, "deck total"); break;
                        case 1040: cell = toCell(setup.StepTable[d], file, "step"); break;
                        case 1041: cell = s.StartingCounts[static_cast<std::size_t>(d - 1)]; break;
                        case 1011: cell = toCell(setup.DeckTotal + 4, file, "deck total"); break;
                        default: break;
                    }
                }
    }
    // 12. The red-seven insurance rule.
    if (s.InsuranceRule == -9999) {
        // Uses DeckTotal, so it has to follow step 11. A total of 4 gives 20 with two decks and 40
        // with six.
        setup.StrategyInsurance = toCell(5 * setup.DeckTotal + (d > 2 ? 20 : 0), file, "insurance index");
        setup.RedSevenInsurance = -1;
    }
    // 13. Group indexes by deck count.
    for (int kind = 0; kind < kTableKinds; ++kind)
        for (int c = 0; c <= 9; ++c)
            for (int h = 0; h <= 9; ++h) {
                int16_t& cell = (*tables[kind])[h + 10 * c];
                // Five groups of eight deck counts lie one after another: code 1045 with six decks
                // reads entry 5 + 16 = 21.
                if (cell >= 1043 && cell <= 1047) cell = s.GroupIndexes[static_cast<std::size_t>((d - 1) + 8 * (cell - 1043))];
            }

    // 14. The reference strategy where the seat's option asks for it. Replace
    // takes the reference strategy's merged tables, as the blends do: its
    // overlay planes alone hold "no change" cells.
    if (replace) {
        for (int kind = 0; kind < kTableKinds; ++kind)
            for (int c = 0; c <= 9; ++c)
                for (int h = 0; h <= 9; ++h) (*tables[kind])[h + 10 * c] = cellOf(reference, 0, kind, h, c);
    } else if (blendA || blendB) {
        // Names the cells that stay the seat's own in a blend. In the ordinary layout hard-stand
        // row h is total 17 - h and column 0 is a two, so row 1 with columns 7 and 8 is 16 against
        // nine and ten, and row 5 is 12 against two to six. The two blends differ only in the
        // split of tens against five and six, which blendA keeps. Soft tables come wholly from the
        // reference.
        auto keep = [&](int kind, int h, int c) {
            switch (kind) {
                case 0: return blendA && h == 1 && (c == 3 || c == 4);
                case 1:
                    return (h == 1 && (c == 7 || c == 8)) || (h == 2 && c == 8) || (h == 4 && (c == 0 || c == 1)) ||
                           (h == 5 && c <= 4);
                case 3: return (h == 0 && c == 9) || (h == 1 && (c == 8 || c == 9)) || (h == 2 && (c == 0 || c == 5));
                case 5: return surrenderExceptions && ((h == 2 && c >= 7 && c <= 9) || (h == 3 && c == 8));
                default: return false;
            }
        };
        for (int kind = 0; kind < kTableKinds; ++kind)
            for (int c = 0; c <= lastColumn; ++c)
                for (int h = 0; h <= 9; ++h)
                    if (!keep(kind, h, c)) (*tables[kind])[h + 10 * c] = cellOf(reference, 0, kind, h, c);
    }

    // 15. Every index within the seat's range.
    if (!(setup.IndexRangeHigh > 98 && setup.IndexRangeLow < -98))
        for (int kind = 0; kind < kTableKinds; ++kind)
            for (int c = 0; c <= lastColumn; ++c)
                for (int h = 0; h <= 9; ++h) {
                    int16_t& cell = (*tables[kind])[h + 10 * c];
                    int32_t clamped;
                    setup.ClampStrategyCell(cell, clamped);
                    cell = static_cast<int16_t>(clamped);
                }
}

}  // namespace ZBG_NS
}  // namespace zbg
