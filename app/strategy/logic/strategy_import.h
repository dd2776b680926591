// Importing playing strategies from two older programs: the user strategies
// "usp<n>.dat" of the simulator's folder and the ten strategy slots
// "US<k>.bin" of the game program. Each imported strategy becomes a new
// user strategy under the next free number, written as "USP<m>.DAT".
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/records/play_strategy_record.h"
#include "common/records/settings_record.h"

namespace zb::strategy {

enum class ImportSource { Simulator, GameProgram };

struct ListedStrategy {
    std::string fileName;  // as the folder lists it
    std::string name;      // the stored name, 30 characters
};

struct ImportListing {
    std::optional<std::string> message;  // why nothing was listed
    std::vector<ListedStrategy> entries;
};

// The simulator's user strategies in `folder` (numbers 100 to 19999), in
// the order the folder lists them. The data folder itself is refused.
ImportListing listSimulatorStrategies(const std::string& folderText, const std::filesystem::path& dataFolder);

// The file of the game program's slot chosen with the spinner (1..10).
std::filesystem::path gameProgramStrategyPath(const std::string& folderText, int spinner);

// The seven's value as the older programs wrote it, converted.
void convertOlderSeven(PlayStrategyRecord& record, ImportSource source);

struct ImportEnvironment {
    std::filesystem::path dataFolder;
    // The settings, read only; a change goes through updateSettings, which
    // keeps it by the settings' save policy and returns false when the save
    // failed (the user has been told).
    const SettingsRecord* settings = nullptr;
    std::function<bool(const std::function<void(SettingsRecord&)>&)> updateSettings;
};

struct ImportResult {
    bool imported = false;
    int number = 0;
    std::string message;  // why it failed
};

// Imports one strategy file: reads it, converts it, takes the next number
// (saving the settings) and writes the new strategy. A failure takes no
// number and leaves no file behind.
ImportResult importStrategy(const std::filesystem::path& file, ImportSource source, const ImportEnvironment& env);

}  // namespace zb::strategy
