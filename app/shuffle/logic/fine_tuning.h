// What the fine-tuning window decides: loading the shuffle in use (a blank
// record shows a START step from the set-up's decks), the step list, the
// clearing of a user shuffle, the completeness check of "Map" and of the
// closing warning, and saving a step.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/ask/ask_user.h"
#include "common/services/shuffle_service.h"
#include "common/shuffle/shuffle_executor.h"

namespace zb::shuffle {

inline constexpr const char* kNotComplete =
    "The shuffle is not complete. There can only be one pile at the end of a shuffle.";
inline constexpr const char* kInvalid = "The shuffle is invalid. You can try again.";
inline constexpr const char* kNotCompleteOnClosing =
    "The current shuffle is not complete. There can only be one pile at the end of a shuffle.";

// Loads shuffle `number` into the service; a blank record's step 1 becomes
// START with `chooserDecks` decks, 70 % and plus-or-minus 13, in memory only.
// Nothing on success, else the message (the script unchanged).
std::optional<std::string> loadCurrentShuffle(ShuffleService& shuffles,
                                              const std::filesystem::path& dataFolder, std::int32_t number,
                                              int chooserDecks);

// The list's lines: each step with a text, and its number.
std::vector<std::pair<int, std::string>> stepLines(const ShuffleScriptRecord& script);

// "Clear": refuses standard shuffles (numbers up to 2000), asks, then writes
// the shuffle back empty but for its name. True when cleared.
bool clearShuffle(ShuffleService& shuffles, const std::filesystem::path& dataFolder, std::int32_t number,
                  int chooserDecks, AskUser& ask);

enum class Completeness { Complete, NotComplete, Invalid };

// Plays the shuffle over the shoe of its START step with the service's
// piles: complete when the final pile holds exactly 52 x decks cards, each
// once; not complete when it holds another count; invalid otherwise.
template <class Random>
Completeness checkShuffle(ShuffleService& shuffles, const ShuffleOptions& options, Random& random) {
    ShuffleExecutor<PileTable, Random> executor(*shuffles.piles, random, options);
    executor.restoreFinalPile(shuffles.finalPile);
    const bool laidOut = executor.layOutShoe(shuffles.ShuffleScript);
    const bool ran = laidOut && executor.runSteps(shuffles.ShuffleScript);
    shuffles.finalPile = executor.finalPile();
    const int decks = shuffles.ShuffleScript.Size[1];
    if (!laidOut || !validPile(shuffles.finalPile) ||
        shuffles.piles->count(shuffles.finalPile) != kCardsPerDeck * decks)
        return Completeness::NotComplete;
    return ran && holdsWholeShoe(*shuffles.piles, shuffles.finalPile, decks) ? Completeness::Complete
                                                                             : Completeness::Invalid;
}

// The message "Map" shows for a result, nothing when complete.
std::optional<std::string> mapMessage(Completeness result);

// Saves the script as shuffle `number` (shuffle 0 is refused with a message
// pointing to New). Nothing on success, else the message.
std::optional<std::string> saveStep(const ShuffleService& shuffles, const std::filesystem::path& dataFolder,
                                    std::int32_t number);

}  // namespace zb::shuffle
