// The worker's data folder; see data_folder.h.
#include "worker/data_folder.h"

#include <cstdlib>

namespace zb {
namespace fs = std::filesystem;

namespace {
std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}
}  // namespace

std::variant<fs::path, std::string> workerDataFolder() {
    fs::path folder;
    if (const std::string given = variable("ZB_DATA_DIR"); !given.empty()) {
        folder = given;
    } else if (const std::string data = variable("XDG_DATA_HOME"); !data.empty()) {
        folder = fs::path(data) / "tolvane" / "zbdata";
    } else if (const std::string home = variable("HOME"); !home.empty()) {
        folder = fs::path(home) / ".local" / "share" / "tolvane" / "zbdata";
    } else {
        return std::string("No data folder is known (ZB_DATA_DIR and HOME are not set).");
    }
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return "The data folder " + folder.string() + " does not exist; the worker does not create it.";
    return folder;
}

}  // namespace zb
