// What the casino-conditions lookup hands back when the user has loaded a
// casino's game: its rules are in the settings record already (option
// cells and the deck count, saved); this says that a game was applied and
// what its caller shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zb::quillam {

struct ChosenGame {
    std::int16_t lookupPenetration = 0;  // percent, 10..100 (33 when the game gave none)
    std::int16_t deckCount = 0;          // the settings' deck count after the game
    std::string casino;                  // the casino chosen in the list
    std::optional<std::int32_t> gameId;  // the service's number of the game, when it gave one
};

}  // namespace zb::quillam
