// Composition-dependent and insurance entries of each sub-strategy, and the
// counting values, initial count, true-count tables, side counts and
// per-card values of each seat.
#include <algorithm>
#include <cstring>
#include <string>

#include "engine/class/rounding.h"
#include "engine/setup/newsim_steps.h"

namespace zbg {
// Turns the strategy held in z.setup into what one seat plays from in z.run. Composition bytes
// start as copies of the seat's index-table cells for each total; the strategy's own hand entries
// then overwrite them and leave a marker in the total's cell, so the index tables must be filled
// beforehand. Insurance entries are laid out by hand total in a block per seat and sub-strategy.
// The seat counts come from the seat's first sub-strategy, which is loaded again for them and so
// replaces the record that the other two builders read.
inline namespace ZBG_NS {

namespace {

// Index-table cell minus the stored-count bias, limited to -99..99, + 100.
uint8_t compositionByte(int32_t cell, int32_t bias) {
    // The result lies in 1..199. With a bias of 40, cell 45 becomes 105, while a code such as 9999
    // saturates at 199 and -9876 at 1. The clamp has to come before the cast, or large codes would
    // wrap into ordinary-looking bytes.
    return static_cast<uint8_t>(std::clamp(cell - bias, -99, 99) + 100);
}

}  // namespace

// Expects StrategyRecord and the z.run cells of block (seat, k) to belong to the same
// sub-strategy. Each table is first filled from the totals and then overwritten by the strategy's
// entries. That order matters, because an entry also replaces its total's cell with a marker, and
// a copy taken afterwards would hold the saturated marker instead of an index.
void buildComposition(ZbG& z, int32_t seat, int32_t k) {
    const int32_t base = blockBase(z, seat, k);
    const bool runningOnly = z.setup.RunningCountOnly[seat] != 0;
    // A running-count seat is biased by 70, and 30 is added to its stand and double bytes later,
    // so unsaturated cells still end as cell + 60: cell 75 gives 105, then 135. The larger bias
    // only moves the window that the clamp lets through.
    const int32_t bias = runningOnly ? 70 : 40;
    const auto& s = z.setup.StrategyRecord;
    auto& stand2 = z.run.CdHardStand2[seat][k];
    auto& flags2 = z.run.CdHardStandFlags[seat][k];
    auto& stand3 = z.run.CdHardStand3[seat][k];
    auto& surrender2 = z.run.CdSurrender2[seat][k];
    auto& double2 = z.run.CdHardDouble2[seat][k];
    auto& split = z.run.CdSplit[seat][k];
    auto count = [&](int j) { return std::min<int32_t>(s.CdIndexCounts[static_cast<std::size_t>(j)], 100); };

    // 1, 2. Two- and three-card hard hands take the total's index.
    for (int32_t a = 1; a <= 10; ++a)
        for (int32_t u = 0; u <= 9; ++u)
            for (int32_t b = 1; b <= 10; ++b) {
                // Here u counts up cards from 0, but the composition tables count them from 1,
                // hence u + 1. The entries below use the 1-based form and subtract 1 to get back
                // to the index-table row.
                if (a + b >= 12 && a + b <= 17)
                    stand2[u + 1][a][b] = compositionByte(z.run.HardStandCells[base + u * kUpCardCells + a + b], bias);
                for (int32_t c = 1; c <= 10; ++c)
                    if (a + b + c >= 12 && a + b + c <= 17)
                        stand3[u + 1][a][b][c] =
                            compositionByte(z.run.HardStandCells[base + u * kUpCardCells + a + b + c], bias);
            }

    // 3. The strategy's own hard-stand entries.
    for (int32_t e = 0; e < count(0); ++e) {
        // A card number of 100 or more marks an entry to skip; it would also lie far outside the
        // tables.
        const int32_t up = s.cdIndexCard(0, e);
        if (up >= 100) continue;
        const int32_t a = s.cdIndexHand(0, e, 0), b = s.cdIndexHand(0, e, 1), c = s.cdIndexHand(0, e, 2);
        const uint8_t value = s.cdIndexValue(0, e);
        if (c != 0) {
            z.run.CdPresent3 = -1;
            // A lookup may meet the three cards in whatever order they were dealt, so all six
            // orders get the value. With equal cards some orders coincide and the same byte is
            // simply written again.
            const int32_t cards[3] = {a, b, c};
            const int orders[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
            for (const auto& o : orders) stand3[up][cards[o[0]]][cards[o[1]]][cards[o[2]]] = value;
            z.run.HardStandCells[base + (up - 1) * kUpCardCells + a + b + c] = 9876;
        } else {
            z.run.CdPresent2 = -1;
            stand2[up][a][b] = value;
            stand2[up][b][a] = value;
            const uint8_t flag = s.CdIndexFlags[static_cast<std::size_t>(e)];
            flags2[up][a][b] = flag;
            flags2[up][b][a] = flag;
            // The marker takes the place of the total's count, for instance at 16 for an entry of
            // 10 and 6. The other hands of that total keep the old index in the bytes copied
            // above.
            z.run.HardStandCells[base + (up - 1) * kUpCardCells + a + b] = 9876;
        }
    }

    // 4. A running-count seat's hard-stand bytes are 30 higher.
    if (runningOnly) {
        // Runs after the strategy's entries, so they are raised together with the copied ones. The
        // loops cover the whole arrays, which means the addition may be applied only once to a
        // given filling.
        for (auto& x : stand2) for (auto& y : x) for (auto& v : y) v = static_cast<uint8_t>(v + 30);
        for (auto& x : stand3) for (auto& y : x) for (auto& w : y) for (auto& v : w) v = static_cast<uint8_t>(v + 30);
    }

    // 5. Two-card surrender: totals 12..17, and 5..7 through the cell of
    //    15 minus the total.
    for (int32_t a = 1; a <= 10; ++a)
        for (int32_t u = 0; u <= 9; ++u)
            for (int32_t b = 1; b <= 10; ++b) {
                const int32_t sum = a + b;
                if (sum >= 12 && sum <= 17)
                    surrender2[u + 1][a][b] = compositionByte(z.run.SurrenderCells[base + u * kUpCardCells + sum], bias);
                if (sum >= 5 && sum <= 7)
                    surrender2[u + 1][a][b] =
                        compositionByte(z.run.SurrenderCells[base + u * kUpCardCells + 15 - sum], bias);
            }

    // 6. The strategy's surrender entries.
    for (int32_t e = 0; e < count(2); ++e) {
        const int32_t up = s.cdIndexCard(2, e);
        if (up >= 100) continue;
        const int32_t a = s.cdIndexHand(2, e, 0), b = s.cdIndexHand(2, e, 1);
        z.run.CdSurrenderPresent = -1;
        surrender2[up][a][b] = s.cdIndexValue(2, e);
        surrender2[up][b][a] = s.cdIndexValue(2, e);
        // The surrender and double markers are negative, unlike the 9876 of the stand cells. Code
        // that tests for a marker has to use the sign belonging to its table.
        z.run.SurrenderCells[base + (up - 1) * kUpCardCells + a + b] = -9876;
    }

    // 7. Two-card hard doubles, totals 5..11.
    for (int32_t a = 1; a <= 10; ++a)
        for (int32_t u = 0; u <= 9; ++u)
            for (int32_t b = 1; b <= 10; ++b)
                if (a + b >= 5 && a + b <= 11)
                    double2[u + 1][a][b] = compositionByte(z.run.HardDoubleCells[base + u * kUpCardCells + a + b], bias);

    // 8. The strategy's double entries.
    for (int32_t e = 0; e < count(1); ++e) {
        const int32_t up = s.cdIndexCard(1, e);
        if (up >= 100) continue;
        const int32_t a = s.cdIndexHand(1, e, 0), b = s.cdIndexHand(1, e, 1);
        z.run.CdDoublePresent = -1;
        double2[up][a][b] = s.cdIndexValue(1, e);
        double2[up][b][a] = s.cdIndexValue(1, e);
        z.run.HardDoubleCells[base + (up - 1) * kUpCardCells + a + b] = -9876;
    }

    // 9. A running-count strategy's double bytes are 30 higher.
    if (runningOnly)
        for (auto& x : double2) for (auto& y : x) for (auto& v : y) v = static_cast<uint8_t>(v + 30);

    // 10. The strategy's split entries (the insurance decision reads them).
    for (int32_t e = 0; e < count(3); ++e) {
        const int32_t a = s.cdIndexHand(3, e, 0), b = s.cdIndexHand(3, e, 1);
        // Split entries are raised as they are stored, since no later pass goes over this table.
        // They are keyed by the two cards alone, without an up card.
        const auto value = static_cast<uint8_t>(s.cdIndexValue(3, e) + (runningOnly ? 30 : 0));
        z.run.CdSplitPresent = -1;
        split[a][b] = value;
        split[b][a] = value;
    }
}

// Fills slots 2..21 of the block for (seat, k), the slot being the hand total. Later rules
// overwrite earlier ones: the single index comes first, then the natural-only form, then the table
// by hand. An index of 9999 skips the first fill and leaves slots 12..21 as they were.
void buildInsurance(ZbG& z, int32_t seat, int32_t k) {
    const auto& sim = z.setup.SimSetup;
    auto& s = z.setup.StrategyRecord;
    const int32_t player = z.setup.SeatPlayer[seat];
    const bool half = z.setup.SeatSetup.SeatHalfTcChar[static_cast<std::size_t>(player)] == 'Y';
    const int32_t rcExtra = z.setup.RunningCountOnly[seat] != 0 ? 30 : 0;
    int32_t* cells = &z.run.InsuranceCells[seat * z.run.InsuranceStride + k * kInsuranceSlots];
    const int32_t index = z.setup.StrategyInsurance;

    if (sim.InsuranceChar == 1) {
        // a. One index for every total.
        auto entry = [&](int32_t value, bool halfRule, bool tenthsRule) {
            // Indexes arrive in tenths. An index of 30 is stored as 43, as 46 for a seat with half
            // true counts, or as plain 30 when the strategy keeps tenths; a running-count seat
            // adds 30 to whichever applies.
            int32_t e = roundToLong(value / 10.0 + 40);
            if (half && halfRule) e = roundToLong(value / 5.0 + 40);
            if (tenthsRule && s.TenthsIndexes != 0) e = value;
            return e + rcExtra;
        };
        if (index != 9999)
            for (int32_t i = 0; i <= 9; ++i) cells[12 + i] = entry(index, s.InsuranceRule != -9999, true);
        // b. Even money only: the natural alone carries the index.
        if (sim.InsureBlackjackOnly != 0) {
            for (int32_t i = 0; i <= 8; ++i) cells[12 + i] = 9999;
            cells[21] = entry(index, s.InsuranceRule != -9999, false);
        }
        // c. Insurance by hand.
        if (s.InsuranceRule == 9998) {
            // One hand index that is not a multiple of ten puts the whole table in tenths, so that
            // all slots share a scale. If 35 stands beside 20, the 20 is stored as 20 and not as
            // 42. The flag must be settled before entry() is called, because entry() reads it from
            // the record.
            bool tenths = false;
            for (const auto v : s.InsuranceHandTable)
                if (v % 10 != 0) tenths = true;
            s.TenthsIndexes = tenths ? -1 : 0;
            for (int32_t i = 0; i <= 9; ++i)
                cells[12 + i] = entry(s.InsuranceHandTable[static_cast<std::size_t>(i)], true, true);
        }
        // d.
        z.run.InsuranceTenths[seat] = s.TenthsIndexes;
    }
    // 2. Totals below 13 share the entry of 12.
    for (int32_t slot = 2; slot <= 11; ++slot) cells[slot] = cells[12];
}

// Expects StrategyDecks and the seat's rule settings to be in place already, since ccload reads
// them. The switches it raises are only set to -1 here and are not cleared, so they must start at
// zero.
void buildSeatCounts(ZbG& z, const SeatPlan& plan) {
    const int32_t seat = plan.seat;
    int32_t player = plan.player;
    const auto playerIdx = static_cast<std::size_t>(player);
    const auto& seatRecord = z.setup.SeatSetup;

    // The seat's own strategy again.
    z.setup.LoadStrategy = static_cast<int16_t>(z.run.SubStrategyNumber[seat][0]);
    // ccload writes its starting count under this seat and fills the point values and CountKind
    // used below, so both load fields have to be set before the call.
    z.setup.LoadSeat = seat;
    z.ccload();
    const auto& s = z.setup.StrategyRecord;

    // 1, 2. Point values; a value of 1000 or more is no point value.
    const bool half = seatRecord.SeatHalfTcChar[playerIdx] == 'Y' || s.HalfPoints != 0;
    // Point values are in tenths, so 10 becomes 1. With half points the scale doubles: 10 becomes
    // 2 and 5 becomes 1, which keeps a half point a whole number.
    const double divisor = half ? 5.0 : 10.0;
    for (int32_t v = 1; v <= 10; ++v) {
        if (z.setup.PointValues[v] < 1000) z.run.CountValues[seat][v] = roundToInteger(z.setup.PointValues[v] / divisor);
        if (s.SeparateRedBlack != 0) {
            if (z.setup.PointValues2[v] < 1000)
                z.run.ColourValues[seat][v] = roundToInteger((z.setup.PointValues2[v] - z.setup.PointValues[v]) / divisor);
        } else {
            // Cleared explicitly so that no colour difference from an earlier set-up stays in
            // force.
            z.run.ColourValues[seat][v] = 0;
        }
    }

    // 3. The count at the start of a shoe.
    const int32_t decks = z.setup.SimSetup.DecksChar;
    if (decks < 1 || decks > 8)
        throw zb::EngineError(setupFileForMessages(z) + ": " + std::to_string(decks) +
                              " decks is outside 1..8, so no starting count can be chosen");
    // Doubled for half points to match the doubled card values: a starting count of -3 is kept as
    // -6.
    z.run.InitialCount[seat] = s.StartingCounts[static_cast<std::size_t>(decks - 1)] * (s.HalfPoints != 0 ? 2 : 1);

    // 4. True-count tables, and what they were built with.
    int32_t slot = seat;
    z.TCTable(slot, player);
    z.TCTableIns(slot, player);
    auto& kept = z.run.SeatCountKept[seat];
    kept.countKind = z.setup.CountKind;
    kept.tcRounding = z.props.namtcd;
    kept.deckRounding = z.setup.DeckRounding;
    std::memcpy(kept.pointValues, z.setup.PointValues, sizeof kept.pointValues);
    std::memcpy(kept.pointValues2, z.setup.PointValues2, sizeof kept.pointValues2);
    kept.separateRedBlack = s.SeparateRedBlack;

    // 5, 6. Ace and ten side counts.
    if (seatRecord.SeatAceAdjust[playerIdx] != 0) {
        z.run.SideCountOn[seat] = -1;
        z.run.AceAdjust[seat] = seatRecord.SeatAceAdjust[playerIdx];
        z.run.AceAdjustOn[seat] = -1;
    }
    if (seatRecord.SeatTenSideCount[playerIdx] != 0) {
        z.run.SideCountOn[seat] = -1;
        z.run.TenSideCountOn[seat] = -1;
    }

    // 7. Per-card values of the seat's player, with the flags at the seat.
    const auto& values = seatRecord.SeatBetCardValues[playerIdx];
    const bool nextCardOnly = seatRecord.SeatNextCardOnly[playerIdx] == -1;
    for (int32_t c = 1; c <= 52; ++c) {
        const int32_t v = values[static_cast<std::size_t>(c)];
        z.run.CardCountValues[c][seat] = roundToLong(v / 10.0);
        // With the next-card-only option the values are still stored, but they do not switch on
        // the side count.
        if (!nextCardOnly && v != 0) {
            z.run.PerCardValuesOn[seat] = -1;
            z.run.SideCountOn[seat] = -1;
        }
    }
    // Slot 53, just past the cards, holds the side count's starting value, which is not divided by
    // ten as the card values are.
    z.run.CardCountValues[53][seat] = seatRecord.SeatSideCountIrc[playerIdx];
    if (seatRecord.SeatSuitsAndFaces[playerIdx] != -1) {
        // The faces must take the ten's value before the suits are copied. Card 11 then passes it
        // on to cards 24, 37 and 50.
        for (int32_t c = 11; c <= 13; ++c) z.run.CardCountValues[c][seat] = z.run.CardCountValues[10][seat];
        for (int32_t c = 1; c <= 13; ++c) {
            z.run.CardCountValues[c + 13][seat] = z.run.CardCountValues[c][seat];
            z.run.CardCountValues[c + 26][seat] = z.run.CardCountValues[c][seat];
            z.run.CardCountValues[c + 39][seat] = z.run.CardCountValues[c][seat];
        }
    }
}

}  // namespace ZBG_NS
}  // namespace zbg
