// The scripted hand shuffle as the run set-up reads it; see table_setup_script.h.
#include "engine/setup/table_setup_script.h"

#include <system_error>

#include "common/records/file_io.h"

namespace zbg {

ShuffleScriptRecord readShuffleScript(const std::filesystem::path& dataFolder, int32_t number) {
    const auto found = zb::findFileNoCase(dataFolder, zb::shuffleFileName(number));
    if (!found) return ShuffleScriptRecord{};
    // An empty file is read as a missing one: the empty script (fresh decks).
    std::error_code ec;
    if (std::filesystem::file_size(*found, ec) == 0 && !ec) return ShuffleScriptRecord{};
    return zb::readShuffleFile(*found);
}

}  // namespace zbg
