#include "engine/setup/table_setup_script.h"

#include "common/records/file_io.h"

namespace zbg {

ShuffleScriptRecord readShuffleScript(const std::filesystem::path& dataFolder, int32_t number) {
    const auto found = zb::findFileNoCase(dataFolder, zb::shuffleFileName(number));
    if (!found) return ShuffleScriptRecord{};
    return zb::readShuffleFile(*found);
}

}  // namespace zbg
