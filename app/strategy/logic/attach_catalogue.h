// The catalogue the attach-playing-strategy window offers: the included
// strategies grouped by the family they come from, the user's strategies,
// multi-strategies, multi-parameter (side-count) strategies and
// counting-by-inference strategies, in one of three views; and the line
// that describes the group of a chosen strategy.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/strategy/logic/play_catalogue.h"
#include "app/strategy/logic/strategy_tree.h"

namespace zb::strategy {

enum class AttachView { MultiParameter, Inference, Full };

inline constexpr const char* kAttachMultiParameterGroup = "Multi-Parameter Strategies";
inline constexpr const char* kAttachUserMultiGroup = "User Multi-Strategies";

// The included strategies in the order the attach window adds them: 14
// groups, 69 strategies.
const std::vector<IncludedGroup>& attachCatalogue();

// The view for an attach: the multi-parameter view for a side-count
// strategy while none of the rules that borrow its slot is on, the inference
// view for a counting-by-inference strategy, else the full view.
AttachView attachViewFor(bool sideCountAttach, bool inferenceAttach, bool slotBorrowedByARule);

// Builds the tree (`FillStrategyCatalogue`). `listMulti` adds the group of
// user multi-strategies (an ordinary attach). Files that cannot be read or
// keyed are passed over without a message; nothing is written.
StrategyTree loadAttachTree(const std::filesystem::path& dataFolder, AttachView view, bool listMulti);

// What the description of every count family adds: the true count its
// indexes were generated for.
inline constexpr const char* kIndexTrueCountNote =
    " The indexes of a balanced count assume a true count rounded half up and divided by whole decks "
    "remaining: on a seat that floors or truncates the true count they are played about half a count late, "
    "and beside published tables most cells read one higher.";

// The description key of a strategy's group (`GroupDescriptionKey`).
int groupDescriptionKey(int number);
// The description of a key (`ShowGroupDescription`); nothing leaves the
// line as it was.
std::optional<std::string> groupDescription(int key);

// What the description says of the next-card strategies that come with the
// program ("Next Ace, First 6D", ...): they stand among the user's
// strategies but play only inside a next-card multi-strategy.
inline constexpr const char* kNextCardStrategyNote =
    "A next-card strategy: the play when the next card to be dealt is the card its name gives. It belongs in "
    "a next-card multi-strategy (Playing page, Assemble Multi-Strategy, NextCard: ten strategies, one for "
    "each next card from Ace to Ten), played with Next-Carding Enabled on the NextCard tab of the Nuances "
    "page. Attached on its own it plays every hand as if that card came next, and loses heavily in a plain "
    "game.";
// Whether `number` is one of the fifty next-card strategies that come with
// the program.
bool isShippedNextCardStrategy(int number);

}  // namespace zb::strategy
