// The shuffle designer's fields of the settings record, by name, over the
// record's arrays; the first-use defaults; and the machine's options taken
// from the set-up pair.
//
// Settings offsets: 1154 grab unit, 1156 grab plus-or-minus, 1160 top strip
// (0: the defaults were never set), 1162 bottom strip, 1164 strip
// plus-or-minus, 1166 plug unit, 1168 plug plus-or-minus, 1170 riffle
// plus-or-minus, 1172 riffle size, 1174 keep piles neat, 1182-1189 the four
// riffle percentages, 1276-1283 the four riffle-end percentages, 1292-1314
// the analysis window's options, 1330 cards numbered top down.
#pragma once

#include <array>
#include <cstdint>

#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/sim_setup_record.h"
#include "common/shuffle/shuffle_executor.h"

namespace zb::shuffle {

inline constexpr std::int16_t kTrue = -1;

// Each field by reference in a record being changed, by value in one read.
inline std::int16_t& DefaultGrabUnit(SettingsRecord& s) {
    return s.ShuffleDesignerOptions[0];
}
inline std::int16_t DefaultGrabUnit(const SettingsRecord& s) {
    return s.ShuffleDesignerOptions[0];
}
inline std::int16_t& DefaultGrabSpread(SettingsRecord& s) {
    return s.ShuffleDesignerOptions[1];
}
inline std::int16_t DefaultGrabSpread(const SettingsRecord& s) {
    return s.ShuffleDesignerOptions[1];
}
inline std::int16_t& DefaultTopStrip(SettingsRecord& s) {
    return s.ShuffleDesignerOptions[3];
}
inline std::int16_t DefaultTopStrip(const SettingsRecord& s) {
    return s.ShuffleDesignerOptions[3];
}
inline std::int16_t& DefaultBottomStrip(SettingsRecord& s) {
    return s.ShuffleDesignerOptions[4];
}
inline std::int16_t DefaultBottomStrip(const SettingsRecord& s) {
    return s.ShuffleDesignerOptions[4];
}
inline std::int16_t& DefaultStripSpread(SettingsRecord& s) {
    return s.ShuffleDesignerOptions[5];
}
inline std::int16_t DefaultStripSpread(const SettingsRecord& s) {
    return s.ShuffleDesignerOptions[5];
}
inline std::int16_t& DefaultPlugUnit(SettingsRecord& s) {
    return s.ShuffleDesignerOptions[6];
}
inline std::int16_t DefaultPlugUnit(const SettingsRecord& s) {
    return s.ShuffleDesignerOptions[6];
}
inline std::int16_t& DefaultPlugSpread(SettingsRecord& s) {
    return s.ShuffleDesignerOptions[7];
}
inline std::int16_t DefaultPlugSpread(const SettingsRecord& s) {
    return s.ShuffleDesignerOptions[7];
}
inline std::int16_t& DefaultRiffleSpread(SettingsRecord& s) {
    return s.ShuffleDesignerOptions[8];
}
inline std::int16_t DefaultRiffleSpread(const SettingsRecord& s) {
    return s.ShuffleDesignerOptions[8];
}
inline std::int16_t& DefaultRiffleSize(SettingsRecord& s) {
    return s.ShuffleDesignerOptions[9];
}
inline std::int16_t DefaultRiffleSize(const SettingsRecord& s) {
    return s.ShuffleDesignerOptions[9];
}
inline std::int16_t& KeepPilesNeat(SettingsRecord& s) {
    return s.ShuffleDesignerOptions[10];
}
inline std::int16_t KeepPilesNeat(const SettingsRecord& s) {
    return s.ShuffleDesignerOptions[10];
}
// k = 1..4
inline std::int16_t& DefaultRiffle(SettingsRecord& s, int k) {
    return s.ShuffleDesignerFlags[static_cast<std::size_t>(k - 1)];
}
inline std::int16_t DefaultRiffle(const SettingsRecord& s, int k) {
    return s.ShuffleDesignerFlags[static_cast<std::size_t>(k - 1)];
}
inline std::int16_t& RiffleEnd(SettingsRecord& s, int k) {
    return s.ShuffleRunOptions[static_cast<std::size_t>(k - 1)];
}
inline std::int16_t RiffleEnd(const SettingsRecord& s, int k) {
    return s.ShuffleRunOptions[static_cast<std::size_t>(k - 1)];
}
inline std::int16_t& CardsNumberedTopDown(SettingsRecord& s) {
    return s.ShuffleTopBottom;
}
inline std::int16_t CardsNumberedTopDown(const SettingsRecord& s) {
    return s.ShuffleTopBottom;
}
// The analysis window's segment size (1292) and its other options (1294 on).
inline std::int16_t& AnalysisSegSize(SettingsRecord& s) {
    return s.ShuffleAnalysisMode;
}
inline std::int16_t AnalysisSegSize(const SettingsRecord& s) {
    return s.ShuffleAnalysisMode;
}
inline std::int16_t& AnalysisOption(SettingsRecord& s, int i) {
    return s.ShuffleAnalysisOptions[static_cast<std::size_t>(i)];
}
inline std::int16_t AnalysisOption(const SettingsRecord& s, int i) {
    return s.ShuffleAnalysisOptions[static_cast<std::size_t>(i)];
}

// The set-up's shuffle fields under their names.
inline std::int16_t& MatchUnevenGrabs(SimSetupRecord& s) {
    return s.ShuffleDefaultMatch;
}
inline std::int16_t MatchUnevenGrabs(const SimSetupRecord& s) {
    return s.ShuffleDefaultMatch;
}
inline std::int16_t& PickupSeatsAscending(SimSetupRecord& s) {
    return s.ShuffleDefaultPick1Off;
}
inline std::int16_t PickupSeatsAscending(const SimSetupRecord& s) {
    return s.ShuffleDefaultPick1Off;
}
inline std::int16_t& PickupDealerInOrder(SimSetupRecord& s) {
    return s.ShuffleDefaultPick2;
}
inline std::int16_t PickupDealerInOrder(const SimSetupRecord& s) {
    return s.ShuffleDefaultPick2;
}

// Writes the first-use defaults when the top strip is 0 (never set); true
// when it did.
bool applyFirstUseDefaults(SettingsRecord& settings);

// What the set-up window's Complex tool seeds: the first-use defaults as
// above, and 80, 17, 3 in the four riffle percentages (1182) when all four
// are 0. The riffle-end chances are never touched. True when it wrote
// anything.
bool seedComplexToolDefaults(SettingsRecord& settings);

// Settings an earlier Complex tool wrote as if the designer's fields were
// one array from 1154: 13, 13, 6 at 1154-1158, 6, 3, 1, -1, 1, 2 at
// 1164-1174, and 80, 17, 3 into the riffle-end chances (1276), which every
// run then played as the real shuffle's drift. Told by a plug unit of 3 (no
// window writes more than 1) with 6 at 1158: then 1158 and the plug unit go
// back to 0; while the grab unit still holds 13, the other fields that write
// touched get their first-use values (a top or bottom strip of 0 gets 13);
// riffle-end chances of exactly 80, 17, 3, 0 go back to none; riffle
// percentages all 0 get 80, 17, 3. Anything else is left alone. True when it
// repaired anything.
bool repairMisplacedDesignerDefaults(SettingsRecord& settings);

// How the machine plays in the designer: the set-up's precision and match
// option, the seat record's riffle-end chances.
ShuffleOptions designerOptions(const SimSetupRecord& setup, const SeatSetupRecord& seats);

}  // namespace zb::shuffle
