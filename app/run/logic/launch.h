// The Simulate command, cmdsim_click: the last step before the results window
// takes over a run. It refuses set-ups whose options the chosen simulator
// cannot play (each refusal is one message and nothing later runs; what was
// done before stays), prepares the set-up pair for the run (the step of a
// multi-sim, the shoe, session and heat fields, the run length and first
// segment, the per-seat sample names), saves the pair, marks the run as
// running and shows the results window.
//
// The steps and checks run in a fixed order (cmdsim_click below). What the
// command needs of the set-up window goes through LaunchPages, what it needs
// of the program through LaunchServices, so that the whole command runs and
// is tested without a window. Its arithmetic is in plain functions of its
// own (run length, segments, Extend, the Wonging test).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/context/launch_pages_port.h"
#include "app/run/logic/multi_sim.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/sim_setup_record.h"

namespace zb::run {

// --- the checks, in the order they run

enum class LaunchCheck : int {
    None = 0,
    DebugWithSeveralPlayers = 1,
    DebugUnderStandard = 2,
    KeepLogUnderStandard = 3,
    PartialHoleCardingWithoutCards = 4,
    PartialNextCardingWithoutCards = 5,
    SessionDataWithSeatEffect = 6,
    InsuranceCounts = 7,
    DownUnder = 8,
    MriSlice = 9,
    MultiHandBetting = 10,
    MultiCardSurrender = 11,
    CustomBonuses = 12,
    RedBlackStrategy = 13,
    SuitsAndFacesSideCount = 14,
    MoreThan416Cards = 15,
    FewerThan36Cards,  // the second half of the shoe check
    ShufflesNotNumeric,
    RoundsNotNumeric,
    EveryoneWonging,
    // Failures that stop a launch beyond the checks: a strategy file that
    // cannot be read, a multi-sim step or a page save that could not be
    // written.
    StrategyUnreadable,
    MultiSimStepNotSaved,
    PagesNotSaved,
    // The engine build the run would play on cannot play an option of the
    // set-up (refused with the engine's own text).
    EngineBuildCannotPlay,
    // A player's playing or betting strategy file is not in the data folder
    // (refused naming the seat and the file).
    StrategyFileMissing,
};

// The message of a check (the shoe check has two).
const char* launchCheckMessage(LaunchCheck check);

// --- the set-up window as the command sees it

// LaunchText and LaunchPages, the set-up pages as the command sees them:
// app/context/launch_pages_port.h.

struct LaunchOutcome;

// What the command needs of the program.
struct LaunchServices {
    std::function<void(const std::string&)> showMessage;     // ShowMessage (and ShowMessage2)
    std::function<void(const std::string&)> showMessageBox;  // a system box with an OK button
    std::function<void()> closeBettingEditor;                // unloads the betting-strategy editor
    // Forgets the results window's comparison file, side-by-side mode and
    // frozen columns.
    std::function<void()> resetResultsDisplay;
    std::function<void()> saveSettings;
    // Writes the set-up record as "<CurrentSetupName>.zba"; empty when it
    // was written, else what went wrong (the step of a multi-sim is then
    // not run).
    std::function<std::string()> writeSimSetup;
    // Marks the run as running and shows the results window, which starts
    // it; told whether the run is a debug run and the state of the Keep Log
    // box before the debug run set it.
    std::function<void(const LaunchOutcome& soFar)> startRun;
};

// The caller's situation.
struct LaunchRequest {
    bool extendMode = false;         // the Extend command of the archive
    double roundsAlreadyDone = 0;    // with extendMode: the rounds total of the results in memory
    bool startGenRunning = false;    // an index-generation pass sets the rounds itself
    bool startGenLaunching = false;  // an index-generation pre-simulation: no page saves
};

struct LaunchContext {
    SimSetupRecord& sim;       // CurSimSetup
    SeatSetupRecord& seat;     // CurSeatSetup
    SettingsRecord& settings;  // Settings: MultiSimRunNumber, the option cells, the riffle defaults
    std::filesystem::path dataFolder;
    LaunchServices services;
};

struct LaunchOutcome {
    bool started = false;
    LaunchCheck refusedBy = LaunchCheck::None;
    int segmentLength = 0;            // SegmentLength, once worked out
    bool debugRun = false;            // the run is a debug run
    bool keepLogBeforeDebug = false;  // the Keep Log box before the debug run set it
};

// Runs the Simulate command (the order of its steps is in launch.cpp).
LaunchOutcome cmdsim_click(LaunchContext& context, LaunchPages& pages, const LaunchRequest& request);

// --- its arithmetic

inline constexpr std::int32_t kLongSegment = 10'000'000;
inline constexpr std::int32_t kShortSegment = 5'000'000;
inline constexpr std::int64_t kFewestLaunchRounds = 4'000'000;
inline constexpr double kMostRoundsInMillions = 300'000;

// SegmentLength: 5,000,000 when the set-up's resume character is 1 or some
// seat in play has both of its two segment flags set; 10,000,000 otherwise.
std::int32_t segmentLength(const SimSetupRecord& sim, const SeatSetupRecord& seat);

struct RunLength {
    std::optional<std::string> roundsText;  // the new text of the rounds box when it was capped
    std::int64_t roundsToPlay = 0;
    std::int32_t firstSegmentRounds = 0;
};
// The run length from the rounds box (millions, four decimals count): at
// most 300,000 millions (the box then reads "300000"), at least 4,000,000
// rounds; the first segment is the segment length when the rounds still to
// play exceed it, else those rounds (with Extend, the rounds to play less
// those already done).
RunLength runLength(double roundsInMillions, std::int32_t segment, bool extendMode, double roundsAlreadyDone);

// Extend with short segments: the first segment ends where the rounds in
// total reach the next multiple of 5,000,000; a first segment below 10,000
// rounds, or one that cannot be worked out in 32 bits, becomes 5,000,000.
std::int32_t extendFirstSegment(std::int32_t firstSegmentRounds, double roundsAlreadyDone);

// Whether an Extend in short segments makes the seats' mode characters 7:
// (round(done / 1,000,000 + 1) \ round(segment / 1,000,000)) is odd.
bool extendOddSegment(double roundsAlreadyDone, std::int32_t segment);

// A number typed into a box as the set-up stores it: rounded to a whole
// number, halves to even, held within 32 bits.
std::int32_t wholeNumber32(double value);

// The per-seat sample file names: "samply0<n>.ply" and "sambet0<n>.bet" for
// n = 1 to 8, each in its 64-character cell padded with NUL characters.
void writeSampleFileNames(SimSetupRecord& sim);

// The standard shoe of `decks` decks: 4 x decks of each rank ace to nine,
// 16 x decks ten-value cards.
std::array<int, 10> standardShoe(int decks);

// The first strategy file a player of the run reads that is not in the data
// folder, as the message that names the seat and the file; empty when every
// file is there. Under the simulators that track every player (Multi-
// Tracking, Rodo Zozired) every seat in play is a player whose playing and
// betting strategies are read; under the Standard simulator only the first
// seat's; the index and batch simulators read theirs by their own rules and
// are not checked here (nor are the passes of an index generation).
std::string missingStrategyFile(const std::filesystem::path& dataFolder, const SimSetupRecord& sim,
                                const SeatSetupRecord& seat, int simulator);

// The Wonging test: at least one seat in play sits down without waiting
// for a count (its entry choice is "Off", or "Shuffle" with "Force shuffle on
// exit"); under the simulators that track one player, two or more players
// pass after the first seat's strategy. `betStrategyOf(n)` reads betting
// strategy n as stored (no slot mapping); the seats' strategies are read in
// seat order and only as far as needed. No seat in play fails.
bool someoneNotWonging(const SimSetupRecord& sim, int simulator,
                       const std::function<BetStrategyRecord(int seat)>& betStrategyOfSeat);

}  // namespace zb::run
