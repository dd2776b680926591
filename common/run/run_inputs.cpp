// The run's own copy of its workers' inputs; see run_inputs.h.
#include "common/run/run_inputs.h"

#include <algorithm>
#include <system_error>

#include "common/records/field_text.h"
#include "common/records/file_io.h"

namespace zb {
namespace fs = std::filesystem;

namespace {
constexpr const char* kRunSettingsExtension = ".dat";
constexpr std::size_t kSetupNameWidth = 50;  // CurrentSetupName's field
}  // namespace

std::string runSettingsFileName(const std::string& name) {
    return name + kRunSettingsExtension;
}

void writeRunInputs(const fs::path& dataFolder, const std::string& name, const SettingsRecord& settings,
                    const SetupPair& pair) {
    // The pair first: the settings never name a pair not yet written.
    saveSetupPair(dataFolder, name, pair);
    SettingsRecord copy = settings;
    std::string field = name.substr(0, std::min(name.size(), kSetupNameWidth));
    field.resize(kSetupNameWidth, ' ');
    copy.CurrentSetupName = field;
    writeSettingsFile(dataFilePath(dataFolder, runSettingsFileName(name)), copy);
}

void removeRunInputs(const fs::path& dataFolder, const std::string& name) {
    for (const char* extension : {kSimSetupExtension, kSeatSetupExtension, kRunSettingsExtension}) {
        try {
            const auto file = findFileNoCase(dataFolder, name + extension);
            std::error_code ec;
            if (file && fs::is_regular_file(*file, ec)) fs::remove(*file, ec);
        } catch (const std::exception&) {
            // A folder that cannot be read keeps what it holds.
        }
    }
}

std::variant<std::monostate, std::string, RunSettingsRefused> runSettingsNamedBy(const char* value) {
    if (!value || !*value) return std::monostate{};
    const std::string name = value;
    if (const std::string why = checkFileBaseName(name); !why.empty() || name != trimBlanks(name))
        return RunSettingsRefused{std::string(kRunSettingsVariable) + " \"" + name +
                                  "\" names no file of the data folder."};
    return name;
}

}  // namespace zb
