// Go's checks of a batch, in the order the user meets them, and the
// automatic lowest count tracked.
//
// The checks read only what they are handed: the Sim page, seat 0's playing
// strategy and the Wonging betting strategy as read (or the message of a
// read that failed), and a few set-up values. They change nothing and write
// nothing; a refused Go leaves every control and file as it was.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>

#include "app/quillam/logic/batch_plan.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/play_strategy_record.h"

namespace zb::quillam::batch {

// A file read for Go: its record, or the message naming the file that could
// not be read.
template <class Record>
using ReadRecord = std::variant<Record, std::string>;

struct GoInputs {
    SimPage page;
    bool companion = false;
    std::int16_t seatStrategyNumber = 0;  // seat 0's playing strategy
    ReadRecord<PlayStrategyRecord> strategy;
    ReadRecord<BetStrategyRecord> wongingStrategy;  // "sambet29998.zb"
    bool depthBetting = false;
};

struct GoDecision {
    bool go = false;
    std::string message;     // why not; empty when the user declined the question
    bool wonging = false;    // the Wonging strategy backs off: heads-up is dropped
    std::string roundsText;  // the rounds box after its clamp
    // What the window tells when the batch goes on with the rounds box
    // changed ("Rounds (Millions) must be at least 50: it was set to 50");
    // empty when the box was kept.
    std::string roundsNotice;
};

// The question of an unbalanced count without the automatic lowest count.
inline constexpr const char* kUnbalancedQuestion =
    "Normally when using an unbalanced strategy, the 'Automatically calculate lowest count tracked' option "
    "is "
    "used. Do you wish to continue without this option?";

// Runs the checks in order: companion mode without a strategy; the
// strategy's file and its red and black values; the Wonging strategy's file
// and the players of each ticked deck count while Wonging; the question on
// an unbalanced count (`confirm` asks it, titled "Confirm"; No ends Go
// without a message); the rounds box; the name; the deck counts; the rules.
GoDecision checkGo(const GoInputs& inputs, const std::function<bool(const std::string& question)>& confirm);

// Whether a playing strategy is an unbalanced count (its count is used as
// it runs, without a true count).
bool unbalancedCount(const PlayStrategyRecord& strategy);
// Whether a betting strategy backs off (Wong-in or Wong-out mode set).
bool wongs(const BetStrategyRecord& strategy);

// The lowest count tracked that the automatic option gives for a strategy
// and a deck count: for a balanced count -1; for an unbalanced one the
// pivot below the initial count worked out from the point values of one
// deck (red and black values averaged), the initial running count of the
// deck count and the deck count.
int automaticLowestCount(const PlayStrategyRecord& strategy, int decks);

}  // namespace zb::quillam::batch
