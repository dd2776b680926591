// Multi-strategies: a betting strategy (or a playing strategy) that names
// two or more member strategies and the rule by which a seat moves from one
// to the next: by shoe depth (a start card), by the session bankroll, by
// turns (betting), by the cards in the hand or the next card (playing).
//
// `MultiRows` is the window's rows (member, name, start card, bankroll);
// the save checks them in a fixed order and packs them into the record.
#pragma once

#include <array>
#include <functional>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/records/bet_strategy_record.h"
#include "common/records/play_strategy_record.h"

namespace zb::strategy {

enum MultiMode : int { kShoeDepth = 0, kBankroll = 1, kAlternate = 2, kCards = 2, kNextCard = 3 };

inline constexpr int kEndStartCard = 9999;
inline constexpr std::int32_t kEndBankroll = 999999999;

struct MultiRow {
    int strategy = 0;        // `RowStrategy`: 0 never set, -1 removed
    std::string name;        // the name panel (empty: no strategy)
    int seats = 0;           // betting: the seats the member plays
    int startCard = 0;       // the start-card spinner (rows from 1)
    std::string bankroll;    // the bankroll box (rows from 1)
    bool inUse = false;      // the spinner and the box are enabled (rows from 1)
};

struct MultiRows {
    std::vector<MultiRow> rows;  // 6 rows (10 for a playing multi-strategy in "NextCard" mode)
    int mode = kShoeDepth;
    std::string name;            // the name box
};

// Rows as a new window shows them: the design's start cards and bankrolls.
MultiRows newMultiRows(int rowCount);

// The most seats a member plays ("Maximum Seats Required", `DoCH`).
int maxSeats(const MultiRows& rows);

// "Remove": the row holds no strategy any more.
void removeRow(MultiRows& rows, int row);

// The checks of "Save" in their order; the message of the first that
// fails. `playing` skips the count check in "NextCard" mode and first
// fills the rows after the last one in use in "Cards" mode.
std::optional<std::string> checkMultiRows(MultiRows& rows, bool playing);

// The record of a betting multi-strategy from checked rows, over `base`.
void packBetMulti(const MultiRows& rows, BetStrategyRecord& base);
// The record of a playing multi-strategy from checked rows, over `base`.
void packPlayMulti(const MultiRows& rows, PlayStrategyRecord& base);

// The rows of an existing multi-strategy (edit mode); `nameOf` gives a
// member's name and seats (nothing when its file cannot be read).
struct MemberInfo {
    std::string name;
    int seats = 0;
};
template <class NameOf>
MultiRows unpackBetMulti(const BetStrategyRecord& record, NameOf nameOf);
template <class NameOf>
MultiRows unpackPlayMulti(const PlayStrategyRecord& record, NameOf nameOf);

// The number a new multi-strategy takes from `last` (the settings'
// counter), skipping numbers whose file exists; nothing when no number is
// free below the included strategies.
std::optional<int> nextBetMultiNumber(int last, const std::function<bool(int)>& taken);
std::optional<int> nextPlayMultiNumber(int last, const std::function<bool(int)>& taken);

// Whether the "NextCard" rows leave a card without its strategy.
bool nextCardIncomplete(const MultiRows& rows);

// ---------------------------------------------------------------- templates

template <class NameOf>
MultiRows unpackBetMulti(const BetStrategyRecord& record, NameOf nameOf) {
    MultiRows rows = newMultiRows(6);
    rows.mode = record.MultiBetFactor;
    for (int i = 0; i < 6; ++i) {
        const int start = record.MultiBetSwitchValues[static_cast<std::size_t>(i)];
        if (start == 0 || start == kEndStartCard) continue;
        MultiRow& row = rows.rows[static_cast<std::size_t>(i)];
        row.strategy = record.MultiBetNumbers[static_cast<std::size_t>(i)];
        const MemberInfo info = nameOf(row.strategy);
        row.name = info.name;
        row.seats = info.seats;
        if (i > 0) {
            row.startCard = start;
            row.bankroll = std::to_string(record.MultiBetBankrolls[static_cast<std::size_t>(i)]);
            row.inUse = true;
        }
    }
    return rows;
}

template <class NameOf>
MultiRows unpackPlayMulti(const PlayStrategyRecord& record, NameOf nameOf) {
    const int mode = record.MultiDecisionFactor;
    MultiRows rows = newMultiRows(mode == kNextCard ? 10 : 6);
    rows.mode = mode;
    if (mode == kNextCard) {
        for (int i = 0; i < 10; ++i) {
            MultiRow& row = rows.rows[static_cast<std::size_t>(i)];
            row.strategy = record.MultiStartCards[static_cast<std::size_t>(i)];
            row.name = nameOf(row.strategy).name;
            if (i > 0) row.inUse = true;
        }
        return rows;
    }
    for (int i = 0; i < 6; ++i) {
        const int start = record.MultiSwitchValues[static_cast<std::size_t>(i)];
        if ((start == 0 || start == kEndStartCard) && mode != kCards) continue;
        MultiRow& row = rows.rows[static_cast<std::size_t>(i)];
        row.strategy = record.MultiStrategyNumbers[static_cast<std::size_t>(i)];
        row.name = nameOf(row.strategy).name;
        if (i > 0) {
            if (mode != kCards) {
                row.startCard = start;
                row.bankroll = std::to_string(record.MultiSwitchBankrolls[static_cast<std::size_t>(i)]);
            }
            row.inUse = true;
        }
    }
    return rows;
}

}  // namespace zb::strategy
