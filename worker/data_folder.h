// The worker's data folder: the one the main program gives it in
// ZB_DATA_DIR, otherwise the desktop's standard place, "tolvane/zbdata"
// under $XDG_DATA_HOME (or ~/.local/share). The worker never creates or
// fills the folder; the main program does that at its first start.
#pragma once

#include <filesystem>
#include <string>
#include <variant>

namespace zb {

// The folder, or the message saying why there is none to use.
std::variant<std::filesystem::path, std::string> workerDataFolder();

}  // namespace zb
