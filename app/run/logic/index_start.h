// "Start Gen": the index-generation sequence the set-up window starts for the
// ZbIndex simulator. It checks the index page of the set-up, chooses the
// strategy the new indexes go to, then runs an optional risk-averse
// pre-simulation (whose results per true count become the set-up's two RA
// tables), the index window, an optional second pass with the strategy just
// made, and an optional simulation with it ("Auto Sim"). The set-up the user
// sees is kept in the "zzzztemp" pair and read back at the end.
//
// The decisions are plain functions; IndexStart runs the sequence on the
// program's records through the services the set-up window gives it.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/records/play_strategy_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/sim_setup_record.h"
#include "common/results/results_block.h"

namespace zb::run {

inline constexpr int kIndexSimulator = 3;
inline constexpr int kStandardSimulator = 0;
inline constexpr int kCdRowsMost = 18;
inline constexpr std::int16_t kPreSimBetStrategy = 30006;
inline constexpr const char* kKeptSetupName = "zzzztemp";

// --- the checks

// The options a simulator cannot play, for every simulator: hole-carding and
// next-carding only in the standard and index simulators, the EasyCount
// options and the discard rules only in the standard one (and those the
// ZbQm simulator takes itself). The first refusal's message, or nothing.
std::optional<std::string> checkSimulatorOptions(const SimSetupRecord& setup);

// The composition-dependent rows, row 1 first: "Row <r>: ..." for the first
// row that fails its first failing check, nothing when every row passes.
// A row's decision is the list's decision column (CdValue).
std::optional<std::string> checkCdRows(const SimSetupRecord& setup);

// The count's sum over the shoe: zero for a balanced count. A red/black
// strategy adds its black values and halves the total (halves to even).
int countSumOverShoe(const PlayStrategyRecord& strategy, const std::array<std::int16_t, 10>& shoe);

// The strategy number a "usp*.dat" file name stands for: nothing for other
// names, backups ending in "2", numbers that are not 16-bit or lie outside
// the user strategies' range (100 to 19999).
std::optional<int> userStrategyNumberOfFile(const std::string& fileName);

// The scan for an existing strategy of the "Create" name.
struct StrategyScan {
    enum class Outcome { Found, NotFound, Terminated } outcome = Outcome::NotFound;
    int number = 0;                         // Found: the strategy to overwrite
    std::vector<std::string> unreadable;    // files skipped because they could not be read
};
// `names` are the data folder's file names in listing order; `nameOf`
// reads a strategy's name (throws when the file cannot be read); `confirm`
// asks whether to overwrite the strategy of that name.
StrategyScan scanForStrategyName(const std::vector<std::string>& names, const std::string& createName,
                                 const std::function<std::string(int number)>& nameOf,
                                 const std::function<bool(const std::string& name)>& confirm);

// The rounds a pre-simulation plays at an index speed; other speeds keep
// `rounds`.
std::int64_t preSimRounds(int indexSpeed, std::int64_t rounds);

// The two RA tables from a pre-simulation's results (seat 0): entry k is the
// true count k - 40; `topBetCount` is clamped to -40 .. 40.
struct RaTables {
    std::array<float, 81> advantage{};
    std::array<float, 81> variance{};
};
RaTables buildRaTables(const ResultsBlock& results, int topBetCount);

// --- the sequence

inline constexpr const char* kTerminated = "ZbIndex terminated.";

struct IndexStartServices {
    std::filesystem::path dataFolder;
    std::function<void(const std::string&)> showMessage;
    std::function<bool(const std::string& title, const std::string& text)> askYesNo;
    // The set-up pages' routines (SaveFormToSetup false: a field was refused
    // and reported).
    std::function<void()> saveTcPageToSetup;
    std::function<bool()> saveFormToSetup;
    std::function<void()> doseats;
    std::function<void()> yieldOnce;
    std::function<void()> saveSettings;
    // The Simulate command (with the results window modal while it plays):
    // false when it refused to start. `aborted` tells whether the user
    // stopped the run.
    std::function<bool(bool& aborted)> simulate;
    // The index window through the launch check; sets the engine's IRCAdjust
    // to 0 first. `aborted` as above.
    std::function<void(bool& aborted)> openIndexWindow;
    // Record 1 of the playing strategy of a file number ("USP<n>.dat";
    // throws when it cannot be read).
    std::function<PlayStrategyRecord(int number)> loadStrategy;
    // The data folder's file names.
    std::function<std::vector<std::string>()> listDataFiles;
};

struct IndexStartRecords {
    SimSetupRecord& sim;
    SeatSetupRecord& seat;
    SettingsRecord& settings;
    const ResultsBlock& results;
    bool& StartGenRunning;
    bool& StartGenLaunching;
};

// What the sequence leaves for the windows after it.
struct IndexStartState {
    int TargetStrategyNumber = 0;
    bool IndexSecondPass = false;
};

// Runs the sequence for a ZbIndex set-up; returns when it is over. False
// when a check refused it (the user has been told).
bool startIndexGeneration(IndexStartRecords records, IndexStartState& state, const IndexStartServices& services);

}  // namespace zb::run
