// The state the strategy windows share while the program runs: the six
// decision tables and the strategy they were built from, the index set and
// deck count of the last attach, and the table windows' hand-over (which
// table is shown, in which mode, from which table set).
//
// One session belongs to the program (the main program keeps it with its
// context); the windows of the strategy area are given it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>

#include "app/strategy/logic/decision_tables.h"
#include "common/records/play_strategy_record.h"
#include "common/records/settings_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::strategy {

struct StrategySession {
    DecisionTables tables;
    PlayStrategyRecord strategy;       // `PlayStrategy`
    PlayStrategyExtension extension;   // `PlayStrategyExt`
    std::string curStrategyName;       // `CurStrategyName`
    int curStrategy = 0;               // `CurStrategy`: the strategy the table-set chooser saves
    int indexLimits = kFullIndexes;    // `IndexLimits`
    int deckCount = 1;                 // `DeckCount`

    // The table windows' hand-over.
    int tableKind = kHardStandKind;    // `TableKind`
    bool tablesEditable = false;       // `TableEditorMode` -1
    int editedTableSet = 0;            // `EditedTableSet`
    int lastChosenTableSet = 0;        // `LastChosenTableSet`
    int cdIndexKind = 0;               // `CDIndexKind`
    bool chooserNoSave = false;        // `ChooserNoSave`

    // The folders the user has open in the attach window's tree, kept open
    // while another opens and shown open again the next time it opens.
    std::set<std::string> attachOpenFolders;
};

// `LoadStrategyTables`: rebuilds the tables for the strategy the settings
// choose (`CurrentPlayStrategy`), the settings' decks, range and rule
// options, the session's index set and the set-up's no-hole-card rule.
// With `fromMemory` the session's strategy record is used as it is. The
// settings take the decks and range the loader settles on. Returns the
// message of a failure (the session's tables are then left as they were).
std::optional<std::string> loadStrategyTables(StrategySession& session, SettingsRecord& settings,
                                              const SimSetupRecord* setup, const std::filesystem::path& dataFolder,
                                              bool fromMemory = false);

}  // namespace zb::strategy
