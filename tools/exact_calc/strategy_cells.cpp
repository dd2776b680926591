// A playing strategy's decision cells as plays of the calculator's tables, and tables written back as cells;
// see strategy_cells.h.
#include "tools/exact_calc/strategy_cells.h"

#include <algorithm>
#include <stdexcept>
#include <string>

namespace zb::calc {

namespace {

// Only the two fixed codes are ever produced here, so tables written back as cells carry no count
// indexes.
std::int16_t code(bool act) {
    return act ? kAlways : kNever;
}

// Whether a cell acts at a count of 0.
bool acts(std::int16_t cell, int kind, int row, int column) {
    // The fixed codes are settled first, so that the range test below sees only count indexes and
    // unusable codes.
    if (cell == kAlways) return true;
    if (cell == kNever) return false;
    // An index is the lowest count at which the play is made, so at a count of 0 an index of -2 or
    // 0 acts and one of 3 does not.
    if (cell >= -300 && cell <= 300) return cell <= 0;
    // Any other code stops the conversion with its position, rather than being taken silently for
    // a play.
    throw std::invalid_argument("cell code " + std::to_string(cell) + " (kind " + std::to_string(kind) +
                                ", row " + std::to_string(row) + ", column " + std::to_string(column) +
                                ") has no play without a count");
}

// Cells below this in a modification set leave the base cell.
constexpr int kOverlayFloor = -32221;

}  // namespace

// Columns follow the layout's order, not the card values: 2 gives column 0, 10 gives column 8 and
// the ace, value 1, comes last in column 9.
int upColumn(int up) {
    if (up < 1 || up > 10)
        throw std::invalid_argument("up card " + std::to_string(up) + " is not a card value");
    return up == kAce ? 9 : up - 2;
}

// Each index is bounds-checked: a negative one becomes a huge size_t in the cast, so it throws
// std::out_of_range just as one too large does.
std::int16_t& TableSet::at(int kind, int row, int column) {
    return cell.at(static_cast<std::size_t>(kind))
        .at(static_cast<std::size_t>(row))
        .at(static_cast<std::size_t>(column));
}
std::int16_t TableSet::at(int kind, int row, int column) const {
    return cell.at(static_cast<std::size_t>(kind))
        .at(static_cast<std::size_t>(row))
        .at(static_cast<std::size_t>(column));
}

// Writes each up card's plays into one column. Every cell starts as kNever, so rows without a
// play, such as surrender row 6, still hold a defined code and compare equal in changesOf.
TableSet cellsOf(const PlayTables& tables) {
    TableSet s;
    for (auto& kind : s.cell)
        for (auto& row : kind)
            row.fill(kNever);
    for (int up = 1; up <= 10; ++up) {
        const UpCardPlays& p = tables[up];
        const int c = upColumn(up);
        auto at = [&](int kind, int row) -> std::int16_t& { return s.at(kind, row, c); };
        // Hard hit/stand: rows 0..6 are hard 17..11, row 7 hard 10 and less.
        for (int t = 11; t <= 17; ++t)
            at(kHardStandCells, 17 - t) = code(p.hardStand[static_cast<std::size_t>(t)]);
        // One play covers all the low hard totals, so the cell of hard 10 is repeated down to the
        // last row; playsOf reads back row 7 alone.
        for (int row = 7; row <= 9; ++row)
            at(kHardStandCells, row) = code(p.hardStand[10]);
        // Soft hit/stand: rows 1..7 are soft 19..13; soft 20 stands, soft 12 hits.
        at(kSoftStandCells, 0) = kAlways;
        for (int t = 13; t <= 19; ++t)
            at(kSoftStandCells, 20 - t) = code(p.softStand[static_cast<std::size_t>(t)]);
        // Doubles: hard rows 0..6 are 11..5, soft rows 0..7 are A,9..A,2.
        for (int t = 5; t <= 11; ++t)
            at(kHardDoubleCells, 11 - t) = code(p.hardDouble[static_cast<std::size_t>(t)]);
        for (int t = 13; t <= 20; ++t)
            at(kSoftDoubleCells, 20 - t) = code(p.softDouble[static_cast<std::size_t>(t)]);
        // Splits: row 0 aces, rows 1..9 the pairs of 10..2.
        at(kSplitCells, 0) = code(p.split[kAce]);
        for (int v = 2; v <= 10; ++v)
            at(kSplitCells, 11 - v) = code(p.split[static_cast<std::size_t>(v)]);
        // Surrender: rows 0..5 are hard 17..12, row 7 is 8,8 and row 8 is 7,7.
        for (int t = 12; t <= 17; ++t)
            at(kSurrenderCells, 17 - t) = code(p.surrender[static_cast<std::size_t>(t)]);
        // The pairs have cells apart from their totals: 8,8 is not read from hard 16 in row 1, nor
        // 7,7 from hard 14 in row 3.
        at(kSurrenderCells, 7) = code(p.surrenderEights);
        at(kSurrenderCells, 8) = code(p.surrenderSevens);
    }
    return s;
}

// Builds a modification set: cells that differ keep the code of `changed`, and equal ones become
// kNoChange. Both sides come from cellsOf, so a plain comparison of codes is a comparison of
// plays.
TableSet changesOf(const PlayTables& base, const PlayTables& changed) {
    const TableSet from = cellsOf(base);
    TableSet to = cellsOf(changed);
    for (int kind = 0; kind < kCellKinds; ++kind)
        for (int row = 0; row < 10; ++row)
            for (int c = 0; c < 10; ++c)
                if (to.at(kind, row, c) == from.at(kind, row, c)) to.at(kind, row, c) = kNoChange;
    return to;
}

// The inverse of cellsOf for tables that keep the layout's fixed cells. Count indexes are reduced
// to their play at a count of 0, and one unusable code in a cell read here throws, even if the
// rules would never use that play.
PlayTables playsOf(const TableSet& s) {
    PlayTables tables;
    for (int up = 1; up <= 10; ++up) {
        UpCardPlays& p = tables[up];
        const int c = upColumn(up);
        auto act = [&](int kind, int row) { return acts(s.at(kind, row, c), kind, row, c); };
        for (int t = 4; t <= 10; ++t)
            p.hardStand[static_cast<std::size_t>(t)] = act(kHardStandCells, 7);
        for (int t = 11; t <= 17; ++t)
            p.hardStand[static_cast<std::size_t>(t)] = act(kHardStandCells, 17 - t);
        // These totals have no cells of their own, so their plays are set here instead of being
        // read.
        for (int t = 18; t <= 21; ++t)
            p.hardStand[static_cast<std::size_t>(t)] = true;
        p.softStand[12] = false;
        for (int t = 13; t <= 19; ++t)
            p.softStand[static_cast<std::size_t>(t)] = act(kSoftStandCells, 20 - t);
        // Row 0 of the soft cells is not consulted; soft 20 stands whatever code it holds.
        p.softStand[20] = p.softStand[21] = true;
        for (int t = 5; t <= 11; ++t)
            p.hardDouble[static_cast<std::size_t>(t)] = act(kHardDoubleCells, 11 - t);
        for (int t = 13; t <= 20; ++t)
            p.softDouble[static_cast<std::size_t>(t)] = act(kSoftDoubleCells, 20 - t);
        p.split[kAce] = act(kSplitCells, 0);
        for (int v = 2; v <= 10; ++v)
            p.split[static_cast<std::size_t>(v)] = act(kSplitCells, 11 - v);
        for (int t = 12; t <= 17; ++t)
            p.surrender[static_cast<std::size_t>(t)] = act(kSurrenderCells, 17 - t);
        p.surrenderEights = act(kSurrenderCells, 7);
        p.surrenderSevens = act(kSurrenderCells, 8);
    }
    return tables;
}

// Replaces the whole plane, rows without a play included, so nothing of its earlier contents
// remains.
void writePlane(PlayStrategyRecord& record, int plane, const TableSet& cells) {
    for (int kind = 0; kind < kCellKinds; ++kind)
        for (int row = 0; row < 10; ++row)
            for (int c = 0; c < 10; ++c)
                record.indexCell(plane, kind, row, c) = cells.at(kind, row, c);
}

TableSet readPlane(const PlayStrategyRecord& record, int plane) {
    TableSet cells;
    for (int kind = 0; kind < kCellKinds; ++kind)
        for (int row = 0; row < 10; ++row)
            for (int c = 0; c < 10; ++c)
                cells.at(kind, row, c) = record.indexCell(plane, kind, row, c);
    return cells;
}

// Starts from one complete base plane, then lays the double-after-split changes and the
// no-hole-card changes over it. The order matters: where both change a cell, the later overlay
// wins. The merged cells become plays only at the end.
PlayTables tablesFor(const PlayStrategyRecord& record, const Rules& rules) {
    // A rule affects the choice of planes only when its flag is set; with the flag off, the base
    // plane is used whatever the rule says.
    const bool dasSets = record.AffectingOptions[0] != 0;
    const bool deckSets = record.AffectingOptions[1] != 0;
    const bool soft17Sets = record.AffectingOptions[2] != 0;
    const bool noHoleSet = record.AffectingOptions[3] != 0;
    // The stored number is one less than the most decks the single-deck planes serve: a stored 1
    // covers games of up to 2 decks, so 6 decks count as multi-deck.
    const bool multiDeck = record.SingleColumnsDecks + 1 < rules.decks;

    // The most specific plane is tested first. A multi-deck game whose deck flag is off falls
    // through to the single-deck planes, where the soft 17 rule can still pick its own.
    int plane = kPlaneSingleDeck;
    if (multiDeck && deckSets && rules.hitsSoft17 && soft17Sets)
        plane = kPlaneMultiDeckH17;
    else if (multiDeck && deckSets)
        plane = kPlaneMultiDeck;
    else if (rules.hitsSoft17 && soft17Sets)
        plane = kPlaneSingleDeckH17;
    TableSet cells = readPlane(record, plane);

    auto overlay = [&](int from, int kind) {
        for (int row = 0; row < 10; ++row)
            for (int c = 0; c < 10; ++c) {
                const std::int16_t v = record.indexCell(from, kind, row, c);
                // Packed split indexes lie above the floor too, so they are copied here and
                // unpacked afterwards.
                if (v >= kOverlayFloor) cells.at(kind, row, c) = v;
            }
    };
    if (dasSets && rules.doubleAfterSplit) {
        const int das = multiDeck && deckSets ? kPlaneMultiDeckDas : kPlaneSingleDeckDas;
        for (int kind = 0; kind < kCellKinds; ++kind)
            overlay(das, kind);
        // Two split indexes in one cell: the first for a dealer who hits
        // soft 17, the second for one who stands.
        for (int row = 0; row < 10; ++row)
            for (int c = 0; c < 10; ++c) {
                // Unpacking is done in place, since acts accepts only plain indexes.
                std::int16_t& cell = cells.at(kSplitCells, row, c);
                if (cell >= -19999 && cell <= -12902) {
                    // For example, -14753 gives 5247: 52 - 50 = 2 for a dealer who hits soft 17,
                    // and 47 - 50 = -3 for one who stands. At a count of 0 the pair is then split
                    // only against the second.
                    const int packed = cell + 20000;
                    cell =
                        static_cast<std::int16_t>(rules.hitsSoft17 ? packed / 100 - 50 : packed % 100 - 50);
                }
            }
    }
    if (noHoleSet && !rules.peek)
        for (int kind = 0; kind < kCellKinds; ++kind)
            overlay(kPlaneNoHoleCard, kind);
    return playsOf(cells);
}

Rules rulesOf(const SimSetupRecord& setup) {
    constexpr std::int16_t kOn = -1;
    constexpr int kLateSurrender = 1, kEarlySurrenderTen = 3;
    constexpr std::size_t kNaturalPayoff = 15;  // the payoff's flag and amount (tenths of the bet)
    constexpr int kEvenMoneyTenths = 10;
    Rules rules;
    rules.decks = setup.DecksChar;
    rules.hitsSoft17 = setup.H17Char != 0;
    rules.doubleAfterSplit = setup.DasChar != 0;
    rules.peek = setup.NoHoleCardChar == 0;
    // The clamp keeps the stored number within 0 to 3 before the cast to the enum.
    rules.noHoleLoss = static_cast<NaturalLoss>(std::clamp<int>(setup.NoHoleCardLoss, 0, 3));
    rules.earlySurrenderTen = setup.SurrenderChar == kEarlySurrenderTen;
    rules.earlySurrenderAce = setup.EarlySurrenderAce != 0;
    // Either early form also switches on the general surrender flag, so both must be set before
    // this line.
    rules.surrender = setup.SurrenderChar == kLateSurrender || rules.earlySurrenderTen || rules.earlySurrenderAce;
    rules.maxSplitHands = setup.MaxSplitHands;
    rules.resplitAces = setup.ResplitAcesChar != 0;
    rules.drawToSplitAces = setup.DrawSplitAcesChar != 0;
    // The payoff counts only if its flag is exactly -1, unlike the rule fields above, where any
    // nonzero value is on. Otherwise a natural pays even money.
    const int naturalTenths = setup.BonusFlags[kNaturalPayoff] == kOn ? setup.BonusPayoffs[kNaturalPayoff]
                                                                       : kEvenMoneyTenths;
    // Dividing by 10.0 keeps the fraction: 15 tenths give 1.5 bets, where integer division would
    // give 1.
    rules.naturalPays = naturalTenths / 10.0;
    return rules;
}

}  // namespace zb::calc
