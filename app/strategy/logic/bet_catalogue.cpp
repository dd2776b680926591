// The catalogue of betting strategies as the betting-strategy editor's tree lists it; see bet_catalogue.h.
#include "app/strategy/logic/bet_catalogue.h"

#include <cctype>

#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/logic/play_catalogue.h"
#include "app/strategy/logic/strategy_keys.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/field_text.h"
#include "common/records/strategy_files.h"

namespace zb::strategy {

namespace {

// Numbered placeholder strategies keep their names until the user changes
// them, and are not listed till then.
bool isPlaceholder(const std::string& name, int number) {
    // Both tests must hold, and letter case does not matter: number 20 named "strategy 20" counts
    // as a placeholder, while number 40 with the same name is an ordinary user strategy.
    return number <= 33 && startsWithNoCase(name, "Strategy");
}

}  // namespace

const std::vector<IncludedBetStrategy>& includedBetStrategies() {
    // The order of the rows is the order shown, not the order of the numbers: loadBetTree walks
    // the list from top to bottom, so 30006 comes before 30000. The group of a row must match one
    // of the two folder keys used there, or the row would never be listed.
    static const std::vector<IncludedBetStrategy> strategies = {
        {30006, "Flat Bet", kStandardBetGroup},
        {30000, "1-4 Spread", kStandardBetGroup},
        {30008, "1-15 Spread", kStandardBetGroup},
        {30001, "1-4 Spread Heavy Cover", kStandardBetGroup},
        {30009, "1-15 Spread Heavy Cover", kStandardBetGroup},
        {30002, "Two Hands", kStandardBetGroup},
        {30003, "Wong in at +2", kStandardBetGroup},
        {30004, "Depth Charging", kAdvancedBetGroup},
        {30005, "Progression", kAdvancedBetGroup},
        {30007, "True Count +1", kAdvancedBetGroup},
    };
    return strategies;
}

bool isListedBetNumber(int number) {
    // Both ends are exclusive, so the accepted numbers are 17 to 26 and 37 to 29997.
    return (number > 16 && number < 27) || (number > 36 && number < kWongOnlyBetNumber);
}

StrategyTree loadBetTree(const std::filesystem::path& dataFolder, const BetTreeOptions& options) {
    StrategyTree tree;
    // 2. The root.
    tree.add({kBetRootKey, kBetRootKey, "", kFolderPicture, kSelectedPicture});
    // 3. The included strategies, when a strategy is to be opened, based on
    // or attached.
    const bool included = equalNoCase(options.currentAction, "new") || equalNoCase(options.currentAction, "open") ||
                          options.attachMode;
    if (included) {
        for (const char* group : {kStandardBetGroup, kAdvancedBetGroup}) {
            tree.add({group, group, kBetRootKey, kFolderPicture, kSelectedPicture});
            // The whole list is scanned once for each folder and compared by text, which keeps the
            // list's order inside a folder.
            for (const auto& s : includedBetStrategies())
                if (std::string(s.group) == group)
                    tree.add({std::to_string(s.number), s.caption, group, kBetStrategyPicture, kSelectedPicture});
        }
    }
    // 4, 5. The user's groups, ordered by caption.
    if (options.listMulti)
        tree.add({kUserMultiBetGroup, kUserMultiBetGroup, kBetRootKey, kFolderPicture, kSelectedPicture,
                  equalNoCase(options.currentAction, "open"), true});
    // This folder is added even when no file qualifies, unlike the multi-strategy folder, which
    // depends on listMulti.
    tree.add({kUserBetGroup, kUserBetGroup, kBetRootKey, kFolderPicture, kSelectedPicture, true, true});
    // 6. The user's strategy files.
    for (const std::string& name : listStrategyFiles(dataFolder, strategy_files::kBetPrefix, strategy_files::kBetExtension)) {
        // The 6 and 3 are the lengths of "sambet" and ".zb", so "sambet40.zb" yields 40.
        auto number = fileNameNumber(name, 6, 3);
        if (!number || !isListedBetNumber(*number)) continue;
        BetStrategyRecord record;
        // One unreadable file must not cost the user the rest of the tree, so the exception ends
        // here and the loop goes on with the next name.
        try {
            record = readBetStrategy(dataFolder, *number);
        } catch (const std::exception&) {
            continue;
        }
        if (record.BetName.empty() || record.BetName.front() == '\0') continue;
        if (isPlaceholder(record.BetName, *number)) continue;
        const bool multi = record.MultiBetOn == -1;
        // Without listMulti the multi-strategy folder was not added above, so these records would
        // have no folder to go under.
        if (multi && !options.listMulti) continue;
        std::string caption = trimBlanks(record.BetName);
        // With file numbers on, a strategy named "Mine" reads "Mine [sambet40.zb]".
        if (options.showFileNumbers) caption += " [" + name + "]";
        tree.add({std::to_string(*number), caption, multi ? kUserMultiBetGroup : kUserBetGroup, kBetStrategyPicture,
                  kSelectedPicture});
    }
    // 7. The root is expanded.
    tree.find(kBetRootKey)->expanded = true;
    return tree;
}

}  // namespace zb::strategy
