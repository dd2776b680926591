// The scripted hand shuffle as the run set-up reads it: record 1 of
// "ush<n>.dat" of the data folder, decoded by the shuffle designer's own
// record (common/records/shuffle_script_record.h), so that the engine plays
// exactly the script the designer wrote.
#pragma once

#include <cstdint>
#include <filesystem>

#include "common/records/shuffle_script_record.h"

namespace zbg {

using zb::ShuffleScriptRecord;

// Reads record 1 of the shuffle script number `number` from the data folder
// ("ush<n>.dat", the name matched without regard to case). A script that
// has no file, or an empty file, reads as an all-zero record (an empty
// script, whose shuffles fail and leave fresh decks); no file is created. A
// file shorter than one record but not empty is reported as damaged
// (zb::FileError naming the file).
ShuffleScriptRecord readShuffleScript(const std::filesystem::path& dataFolder, int32_t number);

}  // namespace zbg
