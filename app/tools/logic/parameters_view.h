// The parameters view "Parameters for Current Sim": the game of a set-up on
// one page, a parameters table (G8) and a rules table (G9), read from the
// set-up pages' controls and the set-up records; and the seat strategies of
// a run's archive payload that its Playing and Betting buttons show.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/setup/logic/form_controls.h"
#include "common/grid/grid_description.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::tools {

inline constexpr const char* kParametersCaption = "Parameters for Current Sim";
inline constexpr int kParameterRows = 11;  // the header and ten parameters
inline constexpr int kRuleRows = 57;
inline constexpr const char* kRuleOn = "\u2713";  // the check mark of a rule that is on

// What the view lists: the set-up controls and the set-up records (the
// viewer's detached copy of its batch's, or the set-up of the moment).
struct ParametersSource {
    const setup::FormControls* controls = nullptr;
    SimSetupRecord sim;
    SeatSetupRecord seat;
};

struct RuleRow {
    std::string label;
    bool on = false;
};

struct ParametersTables {
    grid::GridDescription G8;
    grid::GridDescription G9;
    std::vector<RuleRow> rules;  // sorted by label, as G9 shows them
    int seatMaximum = 1;
};

// Both tables for the controls and records given.
ParametersTables buildParametersTables(const setup::FormControls& controls, const SimSetupRecord& sim,
                                       const SeatSetupRecord& seat);

// One seat's strategies of a run's archive payload "temp.SZZ".
struct ArchivedSeatStrategies {
    std::optional<BetStrategyRecord> bet;  // none: the older layout's betting records (not shown)
    PlayStrategyRecord play;
};

// Reads seat `seat` (1-based) of the payload; throws std::runtime_error with
// the message for the user (naming the file) when the payload is missing,
// short or foreign, or the seat's records lie past its end. Reading creates
// nothing.
ArchivedSeatStrategies readArchivedSeat(const std::filesystem::path& payload, int seat);

inline constexpr const char* kCannotDisplayWhileRunning = "Cannot display while simulation is running.";
inline constexpr const char* kMultiBetNotShown = "Multi-Bet strategies cannot be displayed";
inline constexpr const char* kOlderBettingRecord =
    "The betting strategies of this archive are kept in an older layout and cannot be displayed.";

}  // namespace zb::tools
