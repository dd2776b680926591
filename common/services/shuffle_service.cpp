// The shared shuffle; see shuffle_service.h.
#include "common/services/shuffle_service.h"

#include <exception>

namespace zb {

// Moves the shared script between memory and its numbered file, handing back a standard
// exception's text instead of letting it escape. Listeners are notified only after a successful
// load; saving notifies nobody.
std::optional<std::string> ShuffleService::load(const std::filesystem::path& dataFolder,
                                                std::int32_t number) {
    try {
        ShuffleScript = loadShuffle(dataFolder, number);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    onChanged.notify();
    return std::nullopt;
}

std::optional<std::string> ShuffleService::save(const std::filesystem::path& dataFolder,
                                                std::int32_t number) const {
    // Tested before saveShuffle is reached, so file 0 is not touched.
    if (number == 0) return std::string(kStandardShuffleIsKept);
    try {
        saveShuffle(dataFolder, number, ShuffleScript);
    } catch (const std::exception& e) {
        return std::string(e.what());
    }
    return std::nullopt;
}

}  // namespace zb
