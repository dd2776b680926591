// Multi-strategies; see multi_strategy.h.
#include "app/strategy/logic/multi_strategy.h"

#include <algorithm>
#include <cctype>
#include <functional>

#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/logic/strategy_keys.h"
#include "common/records/field_text.h"

namespace zb::strategy {

namespace {

// Checks the rows of a multi-strategy window and packs them into a betting or playing record as
// parallel arrays closed by an end marker. Row 0 is the starting strategy and has no threshold of
// its own; rows 1 to 5 take part in switching only while inUse is set. A save runs checkMultiRows
// first, which may fill rows, and then packBetMulti or packPlayMulti, which test nothing
// themselves. The header's unpack templates start from newMultiRows and turn a record back into
// rows. kAlternate and kCards share the value 2, so only the playing flag or the record type tells
// them apart.
constexpr int kDesignStartCards[10] = {0, 53, 105, 157, 209, 261, 261, 261, 261, 261};
// Both tables are indexed by row number and entry 0 is a filler, since newMultiRows starts at row
// 1. Rows 1 to 5 rise strictly in both, so the defaults pass the order checks.
constexpr const char* kDesignBankrolls[10] = {"", "50", "200", "1000", "2000", "3000", "3000", "2000", "3000", "2000"};

// A bankroll box as a threshold in betting units: digits only (the box
// takes no other key); an empty box is 0 and a number too large for the
// threshold is held just below the end marker.
std::int32_t bankrollOf(const std::string& text) {
    std::string t = trimBlanks(text);
    long long value = 0;
    for (char c : t) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
        // Limiting at each digit, not once at the end, keeps the product small however long the
        // text is: value never exceeds 999999998, so 10 * value + 9 fits easily in a long long.
        value = std::min<long long>(10 * value + (c - '0'), kEndBankroll - 1);
    }
    return static_cast<std::int32_t>(value);
}

// The rows that switch: rows 1..5 in use, in order.
std::vector<int> switchRows(const MultiRows& rows) {
    std::vector<int> out;
    // Row 0 is left out because it applies from the start. The size test lets a shorter row list
    // through without reading past its end.
    for (int r = 1; r <= 5 && r < static_cast<int>(rows.rows.size()); ++r)
        if (rows.rows[static_cast<std::size_t>(r)].inUse) out.push_back(r);
    return out;
}

}  // namespace

MultiRows newMultiRows(int rowCount) {
    MultiRows rows;
    rows.rows.resize(static_cast<std::size_t>(rowCount));
    for (int r = 1; r < rowCount && r < 10; ++r) {
        rows.rows[static_cast<std::size_t>(r)].startCard = kDesignStartCards[r];
        rows.rows[static_cast<std::size_t>(r)].bankroll = kDesignBankrolls[r];
    }
    return rows;
}

int maxSeats(const MultiRows& rows) {
    int most = 0;
    // Looks at the first six rows whether in use or not; a removed row adds nothing because
    // removeRow sets its seats to 0.
    for (std::size_t r = 0; r < rows.rows.size() && r < 6; ++r) most = std::max(most, rows.rows[r].seats);
    return most;
}

// The -1 is what nextCardIncomplete looks for, and the cleared name is what the checks count. The
// start card and bankroll keep their values. A row number outside the list makes at() throw.
void removeRow(MultiRows& rows, int row) {
    MultiRow& r = rows.rows.at(static_cast<std::size_t>(row));
    r.strategy = -1;
    r.seats = 0;
    r.name.clear();
    if (row > 0) r.inUse = false;
}

std::optional<std::string> checkMultiRows(MultiRows& rows, bool playing) {
    // 2 (playing, "Cards"): every row up to row 5 plays a hand size, so a
    // row left empty takes the strategy of the row before it.
    if (playing && rows.mode == kCards) {
        auto used = switchRows(rows);
        if (!used.empty() || !rows.rows[0].name.empty())
            for (int r = 1; r <= 5; ++r) {
                // Going upward lets a copied row serve as the source for the next one. With A in
                // row 0 and B in row 3, rows 1 and 2 become A and rows 4 and 5 become B. The rows
                // are indexed without a size test, so the list must hold at least six.
                MultiRow& row = rows.rows[static_cast<std::size_t>(r)];
                if (row.inUse) continue;
                const MultiRow& before = rows.rows[static_cast<std::size_t>(r - 1)];
                row.name = before.name;
                row.strategy = before.strategy;
                row.seats = before.seats;
                row.inUse = true;
            }
    }
    // The start cards rise in "Shoe Depth" mode, the bankrolls in "Bankroll".
    int previousCard = 0;
    std::int32_t previousBankroll = 0;
    for (int r : switchRows(rows)) {
        const MultiRow& row = rows.rows[static_cast<std::size_t>(r)];
        // Equal values fail too: 53, 105, 105 stops at the third row. Because the previous value
        // starts at 0, the first switching row needs a start card of at least 1; the same holds
        // for bankrolls, where an empty box counts as 0.
        if (rows.mode == kShoeDepth && row.startCard <= previousCard) return "Start cards are not in order.";
        if (rows.mode == kBankroll && bankrollOf(row.bankroll) <= previousBankroll) return "Bankrolls are not in order.";
        previousCard = row.startCard;
        previousBankroll = bankrollOf(row.bankroll);
    }
    if (rows.name.empty()) return "You must supply a strategy name.";
    if (!(playing && rows.mode == kNextCard)) {
        int named = 0;
        // Counts names, not distinct strategies, and runs after the "Cards" fill. One name in row
        // 0 has by then been copied to rows 1 to 5, so it counts as six.
        for (std::size_t r = 0; r < rows.rows.size() && r < 6; ++r) named += !rows.rows[r].name.empty();
        if (named < 2) return "Must have at least two strategies.";
    }
    if (rows.rows[0].name.empty()) return "No starting strategy.";
    return std::nullopt;
}

// Clearing the arrays first keeps entries of a longer multi-strategy in the base record from
// surviving past the new end marker. Rows are packed without gaps: if rows 1 and 3 are in use they
// land in entries 1 and 2, and unpackBetMulti later shows them in rows 1 and 2.
void packBetMulti(const MultiRows& rows, BetStrategyRecord& base) {
    base.MultiBetNumbers.fill(0);
    base.MultiBetSwitchValues.fill(0);
    base.MultiBetBankrolls.fill(0);
    base.MultiBetNumbers[0] = static_cast<std::int16_t>(rows.rows[0].strategy);
    // Entry 0 needs a non-zero start value, because unpackBetMulti skips an entry whose value is 0
    // and would lose the starting strategy.
    base.MultiBetSwitchValues[0] = 1;
    base.MultiBetBankrolls[0] = 1;
    std::size_t e = 1;
    for (int r : switchRows(rows)) {
        const MultiRow& row = rows.rows[static_cast<std::size_t>(r)];
        base.MultiBetNumbers[e] = static_cast<std::int16_t>(row.strategy);
        base.MultiBetSwitchValues[e] = static_cast<std::int16_t>(row.startCard);
        base.MultiBetBankrolls[e] = bankrollOf(row.bankroll);
        ++e;
    }
    // With all five switching rows in use, e is 6 here, so the switch arrays need room for a
    // seventh entry.
    base.MultiBetSwitchValues[e] = kEndStartCard;
    base.MultiBetBankrolls[e] = kEndBankroll;
    base.BetName = rows.name;
    base.BetSpare0 = cutText(rows.name, 12);
    base.MultiBetOn = -1;
    base.SeatsRequired = static_cast<std::int16_t>(maxSeats(rows));
    base.MultiBetFactor = static_cast<std::int16_t>(rows.mode);
}

// Uses the same gapless layout and end marker as packBetMulti. Start card and bankroll are both
// stored in every mode; the mode saved below tells which one applies.
void packPlayMulti(const MultiRows& rows, PlayStrategyRecord& base) {
    base.MultiStrategyNumbers.fill(0);
    base.MultiSwitchValues.fill(0);
    base.MultiSwitchBankrolls.fill(0);
    base.MultiStrategyNumbers[0] = static_cast<std::int16_t>(rows.rows[0].strategy);
    base.MultiSwitchValues[0] = 1;
    base.MultiSwitchBankrolls[0] = 1;
    std::size_t e = 1;
    for (int r : switchRows(rows)) {
        const MultiRow& row = rows.rows[static_cast<std::size_t>(r)];
        base.MultiStrategyNumbers[e] = static_cast<std::int16_t>(row.strategy);
        base.MultiSwitchValues[e] = static_cast<std::int16_t>(row.startCard);
        base.MultiSwitchBankrolls[e] = bankrollOf(row.bankroll);
        ++e;
    }
    base.MultiSwitchValues[e] = kEndStartCard;
    base.MultiSwitchBankrolls[e] = kEndBankroll;
    // This array goes by position, not packed, since unpackPlayMulti reads entry i back into row
    // i. Positions beyond the row list become 0, and a removed row is written as -1, so
    // nextCardIncomplete has to be asked beforehand.
    if (rows.mode == kNextCard)
        for (std::size_t i = 0; i < 10; ++i)
            base.MultiStartCards[i] = static_cast<std::int16_t>(i < rows.rows.size() ? rows.rows[i].strategy : 0);
    base.StrategyName = rows.name;
    base.MultiIndexStrategy = -1;
    base.MultiDecisionFactor = static_cast<std::int16_t>(rows.mode);
}

bool nextCardIncomplete(const MultiRows& rows) {
    // Only a negative number counts as incomplete. 0 passes, as it is also the number of an
    // included strategy in editorCatalogue.
    return std::any_of(rows.rows.begin(), rows.rows.end(), [](const MultiRow& r) { return r.strategy < 0; });
}

std::optional<int> nextBetMultiNumber(int last, const std::function<bool(int)>& taken) {
    return nextFreeNumber(last, kFirstUserBetNumber, kLastUserBetNumber, taken);
}

std::optional<int> nextPlayMultiNumber(int last, const std::function<bool(int)>& taken) {
    return nextFreeNumber(last, kFirstPlayMultiNumber, kLastPlayMultiNumber, taken);
}

}  // namespace zb::strategy
