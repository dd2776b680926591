// The one shuffle in memory that the set-up page and every shuffle window
// share: the script (`ShuffleScript`), and the piles the machine left after
// its last run, kept from run to run. Which file the script belongs to is
// `CurrentShuffle` of the settings record.
//
// Loading and saving go through here: a load that fails (a missing, short or
// unreadable file) leaves the script as it was and hands back a message
// naming the file; a save is atomic and, when it fails, leaves the file as it
// was and hands back the message. Shuffle 0, the standard shuffle every new
// user starts on, is never written.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "common/records/shuffle_script_record.h"
#include "common/services/change_signal.h"
#include "common/shuffle/shuffle_executor.h"

namespace zb {

class ShuffleService {
public:
    ShuffleService() : piles(std::make_unique<shuffle::PileTable>()) {}
    ShuffleService(const ShuffleService&) = delete;
    ShuffleService& operator=(const ShuffleService&) = delete;

    ShuffleScriptRecord ShuffleScript;
    std::unique_ptr<shuffle::PileTable> piles;  // the machine's piles
    int finalPile = 0;                          // the pile the last run should have ended in

    // Reads shuffle `number` into ShuffleScript; nothing on success, else the
    // message (ShuffleScript unchanged).
    std::optional<std::string> load(const std::filesystem::path& dataFolder, std::int32_t number);
    // Writes ShuffleScript as shuffle `number`; nothing on success, else the
    // message. Shuffle 0 is refused.
    std::optional<std::string> save(const std::filesystem::path& dataFolder, std::int32_t number) const;

    // Told after ShuffleScript was loaded or changed by a window.
    ChangeSignal<> onChanged;
};

// Why shuffle `number` may not be written: shuffle 0 is the standard shuffle.
inline constexpr const char* kStandardShuffleIsKept =
    "The standard shuffle cannot be changed. Use New/Open to make a shuffle of your own from it.";

}  // namespace zb
