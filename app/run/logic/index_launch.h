// The launch of an index-generation window from the set-up, and the words of
// the index tables that the index windows, their report records and the
// workers share.
//
// The launch check looks at the shoe and the start card of the set-up, keeps
// a copy of the playing strategy in "USPtemp.dxt" while the index step runs,
// starts the step in the in-process window (composition-dependent indexes)
// or the multi-process window, and once the step has ended puts the strategy
// back as it was before it and removes the copy. It lives with the run commands that launch the
// windows, below the index step that checks a launch again.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/records/play_strategy_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::run {

// --- the index tables

// The table kinds, numbered as the set-up's table choices and the
// composition-dependent list number them (0 = none chosen).
enum IndexTableKind : int {
    kIndexNone = 0,
    kIndexHardDouble = 1,
    kIndexSoftDouble = 2,
    kIndexSplit = 3,
    kIndexSoftHitStand = 4,
    kIndexSurrender = 5,
    kIndexHardHitStand = 6,
    kIndexInsurance = 7,
};

// The search of the index engine that computes one cell of a kind.
enum class IndexSearch { Double, Split, SoftHitStand, Surrender, HardHitStand, Insurance, DecimalInsurance };

// What the windows call a kind: its set-up caption, its title and the four
// legend captions (green, red, cyan, blue; an empty blue caption leaves the
// panel as it was). "Value" in the cyan and blue captions stands for the count.
struct IndexTableWords {
    int kind = 0;
    const char* setupCaption = "";
    const char* title = "";
    const char* green = "";
    const char* red = "";
    const char* cyan = "";
    const char* blue = "";
};

// The words of kind 1 to 7; nothing for any other number.
std::optional<IndexTableWords> indexTableWords(int kind);

// The list of kinds the composition-dependent list offers, in the form the
// grid's column takes it.
inline constexpr const char* kCdKindList =
    "#0;- - - Select - - -|#1;Hard DD|#4;Soft H/S|#5;Surrender|#6;Hard H/S|#7;Insurance";
// The caption in front of every title of the in-process window.
inline constexpr const char* kIndexCaptionHead = "ZbIndex Results: ";

// The search a kind uses (insurance by the decimal-insurance option).
// Kind must be 1 to 7.
IndexSearch indexSearchFor(int kind, bool decimalInsurance);

// The engine's table set before a cell of `kind`: "HD" and "SD" for the
// doubling kinds; for pairs and surrender "DAS" or "nDAS" by the set-up's
// double-after-split rule (as the worker sets it); nothing for the others,
// which leave the engine's value as it is.
std::optional<std::string> tableSetFor(int kind, const SimSetupRecord& setup);

// --- the launch check

inline constexpr const char* kStrategyCopyName = "USPtemp.dxt";
inline constexpr const char* kTooManyCards = "Cannot specify more than 416 cards.";
inline constexpr const char* kTooFewCards = "Cannot specify fewer than 36 cards.";
inline constexpr const char* kStartCardTooHigh = "The Starting Card is too high.";

// A failed launch check: its message, and whether it goes through the
// second message routine (the shoe checks) or the first (the start card).
struct IndexLaunchRefusal {
    std::string message;
    bool secondRoutine = false;
};

// The shoe and start-card checks, in their order, the first failing one
// reported. `shoe` holds the cards of each rank; `decks` and
// `cardsBehindCut` are the set-up's deck and cut-card values; the dealt
// fraction uses 52 cards a deck whatever the shoe holds.
std::optional<IndexLaunchRefusal> checkIndexLaunch(const std::array<std::int16_t, 10>& shoe, int decks,
                                                   int cardsBehindCut, int startCard);

// Which window a launch opens: the in-process window only when the set-up's
// composition-dependent option is -1.
enum class IndexWindow { InProcess, MultiProcess };
IndexWindow indexWindowFor(std::int16_t compDependent);

// The playing strategy that is kept across the window.
struct IndexLaunchStrategy {
    PlayStrategyRecord record;
    PlayStrategyExtension extension;
};

// What the launch needs of the program.
struct IndexLaunchServices {
    std::filesystem::path dataFolder;
    std::function<void(const std::string&)> showMessage;
    std::function<void(const std::string&)> showMessage2;
    // Opens the window and starts its step (returns at once).
    std::function<void(IndexWindow)> openWindow;
};

// The launch check, in two halves, for a step that starts without waiting
// for its end: openIndexSetup checks the set-up (`decks`, `cardsBehindCut`
// as the set-up page shows them), writes the strategy copy atomically (a
// failed write is reported and nothing opens) and starts the step in its
// window (false when nothing started, the user told why); indexSetupClosed,
// once the step has ended, reads the copy back into `strategy` and removes
// it once read (a copy that could not be read stays). When the copy cannot
// be read back, the strategy is put back from `before` (the strategy as it
// was kept) and the user is told.
bool openIndexSetup(const SimSetupRecord& setup, int decks, int cardsBehindCut, const IndexLaunchStrategy& strategy,
                    const IndexLaunchServices& services);
void indexSetupClosed(IndexLaunchStrategy& strategy, const IndexLaunchStrategy& before,
                      const IndexLaunchServices& services);

// The strategy copy file: record 1, and record 2 when the strategy has its
// extension. Writing replaces the file atomically (FileError on failure);
// reading fills the strategy (FileError on a missing or short file, the
// strategy then left as it was).
void writeStrategyCopy(const std::filesystem::path& file, const IndexLaunchStrategy& strategy);
void readStrategyCopy(const std::filesystem::path& file, IndexLaunchStrategy& strategy);

}  // namespace zb::run
