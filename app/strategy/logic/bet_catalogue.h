// The catalogue of betting strategies as the betting-strategy editor's tree
// lists it: the ten included strategies in two groups, the user's own
// strategy files and, where the target may take one, the user's betting
// multi-strategies.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/strategy/logic/strategy_tree.h"

namespace zb::strategy {

inline constexpr const char* kBetRootKey = "Betting Strategies";
inline constexpr const char* kStandardBetGroup = "Standard Strategies";
inline constexpr const char* kAdvancedBetGroup = "Advanced Strategies";
inline constexpr const char* kUserMultiBetGroup = "User Multi-Strategies";
inline constexpr const char* kUserBetGroup = "User Strategies";

struct IncludedBetStrategy {
    int number;
    const char* caption;
    const char* group;
};
// The ten included betting strategies (30000 to 30009) in tree order.
const std::vector<IncludedBetStrategy>& includedBetStrategies();

inline constexpr int kWongOnlyBetNumber = 29998;
inline constexpr int kFirstIncludedBetNumber = 30000;

// Whether a number of "sambet<n>.zb" may be listed as a user strategy:
// above 16 and below 27, or above 36 and below 29998.
bool isListedBetNumber(int number);

struct BetTreeOptions {
    std::string currentAction;  // the editor's last tool: "new" and "open" list the included strategies
    bool attachMode = false;    // attaching also lists them
    bool listMulti = false;     // the target may take a multi-strategy
    bool showFileNumbers = false;
};

// Builds the tree (`LoadSST3`). Files that cannot be read, whose number part
// is not a plain number, whose record is empty, or whose name is still a
// numbered placeholder ("Strategy..." up to number 33) are passed over
// without a message. Reads only; never writes or creates a file.
StrategyTree loadBetTree(const std::filesystem::path& dataFolder, const BetTreeOptions& options);

}  // namespace zb::strategy
