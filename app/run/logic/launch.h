// The Simulate command, split in two halves. The window's half, cmdsim_click,
// makes the set-up window's pages into a pair: the checks a user answers on
// the pages (each refusal is one message, shown by the caller; what the pages
// stored of themselves stays), the boxes it rewrites, and the pages' own save
// of the user's configuration. The launch's half, planRun, makes a pair (the
// one the pages made, a multi-sim series' or batch entry's own copy, or an
// archived run's) into the pair a run plays: the step of a multi-sim, the
// shoe, session and heat fields, the run length and first segment, the
// per-seat sample names. It reads strategy files and writes nothing: not the
// set-up in memory, not the open configuration's name, not a configuration's
// files, not the pages. The caller hands its pair to the run's own session.
//
// No door is open while the pages or the caller are called, and neither half
// calls back into a window: what the user is to be told comes back in the
// outcome. The arithmetic is in plain functions of its own (run length,
// segments, Extend, the Wonging test).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/context/launch_pages_port.h"
#include "app/run/logic/multi_sim.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/records/sim_setup_record.h"
#include "common/services/settings_service.h"
#include "common/services/setup_document.h"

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
    // cannot be read, a page save that could not be written.
    StrategyUnreadable,
    PagesNotSaved,
    // The engine build the run would play on cannot play an option of the
    // set-up (refused with the engine's own text).
    EngineBuildCannotPlay,
    // A player's playing or betting strategy file is not in the data folder
    // (refused naming the seat and the file).
    StrategyFileMissing,
    // An Extend of a run that has played (nearly) all the rounds its set-up
    // asks for: no entry can give it rounds to play.
    NothingLeftToExtend,
};

// The message of a check (the shoe check has two).
const char* launchCheckMessage(LaunchCheck check);

// --- the set-up window as the command sees it

// LaunchText and LaunchPages, the set-up pages as the command sees them:
// app/context/launch_pages_port.h.

// The caller's situation.
struct LaunchRequest {
    bool extendMode = false;         // the Extend command of the archive
    double roundsAlreadyDone = 0;    // with extendMode: the rounds total of the results in memory
    bool startGenRunning = false;    // an index-generation pass sets the rounds itself
    bool startGenLaunching = false;  // an index-generation pre-simulation: no page saves
    int multiSimStep = 1;            // the step of a multi-sim series the run plays, 1-based
};

// The shared records the window's half reads through their doors, and the
// folder it reads the strategies from.
struct LaunchDoors {
    SetupDocument& setup;
    SettingsService& settings;
    std::filesystem::path dataFolder;
};

struct LaunchOutcome {
    // The launch went through: the pair is ready and the caller starts the
    // run (marks it as running and shows the results window).
    bool started = false;
    // The window's half: the pair the pages made, which the run is launched
    // from (the launch's half makes the run's own copy of it).
    SetupPair pair;
    LaunchCheck refusedBy = LaunchCheck::None;
    // What the user is told of a refusal; `messageInBox`: in a box with an OK
    // button rather than the program's message window.
    std::string message;
    bool messageInBox = false;
    int segmentLength = 0;            // SegmentLength, once worked out
    bool debugRun = false;            // the run is a debug run
    bool keepLogBeforeDebug = false;  // the Keep Log box before the debug run set it
    // Seats the set-up keeps from playing (idle_seats.h): the question the
    // caller asks before it starts the run; empty when every seat can play.
    std::string idleSeatsQuestion;
    // Said once the run has started, when there is something to say of how
    // it plays (a hand-shuffle run whose script file is empty plays fresh
    // decks); empty otherwise.
    std::string notice;
};

// The launch as a value: the pair as the run is to play it and what the
// pages are to show.
struct LaunchPlan {
    LaunchOutcome outcome;  // refusedBy and message set when the set-up is refused
    // The pair as the run is to play it: the run's own copy.
    SimSetupRecord sim;
    SeatSetupRecord seat;
    // The settings' hand-log option is to be set (a debug run).
    bool keepHandLog = false;
    // Boxes whose text is rewritten (capped figures, a reset box), in order,
    // and the box that takes the focus; shown whether or not the launch is
    // refused.
    std::vector<std::pair<LaunchText, std::string>> texts;
    std::optional<LaunchText> focus;
    // The shoe grid is to show the standard shoe of the decks spinner.
    std::optional<std::array<int, 10>> shoeRow;
};

// Steps 7 to 22 of the command, and the engine-build check, as a value: from
// the pair after the pages' save and the multi-sim step, the settings, the
// pages as they read now and the request. Reads strategy files; changes
// nothing.
LaunchPlan planLaunch(const SimSetupRecord& sim, const SeatSetupRecord& seat, const SettingsRecord& settings,
                      const LaunchPages& pages, const LaunchRequest& request,
                      const std::filesystem::path& dataFolder);

// The launch's half: `pair` (a multi-sim's pair at `request.multiSimStep`,
// an Extend's archived pair as it was played) made into the pair the run
// plays, with the checks of the simulator's options. `pages`: the window's
// pages when they are what is launched (their boxes are read), else nothing
// (the pair's own figures are read). Reads strategy files; writes nothing.
LaunchPlan planRun(const SetupPair& pair, const SettingsRecord& settings, const LaunchRequest& request,
                   const std::filesystem::path& dataFolder, const LaunchPages* pages = nullptr);

// The window's half of Simulate (the order of its steps is in launch.cpp):
// the pages made into the pair a run is launched from (outcome.pair), after
// the checks a user answers. It changes nothing but what the pages store of
// themselves. No door may be open when it is called.
LaunchOutcome cmdsim_click(LaunchDoors& doors, LaunchPages& pages, const LaunchRequest& request);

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
// are not checked here (nor are the passes of an index generation). A
// seat's multi-strategy (playing or betting) is read together with the
// members it lists, so each of them must be there too.
std::string missingStrategyFile(const std::filesystem::path& dataFolder, const SimSetupRecord& sim,
                                const SeatSetupRecord& seat, int simulator);

// The same check for every step of a multi-sim, made before its first step
// runs: each step's pair as the step writes it (applyMultiSimStep), with the
// players it puts in play. The first step whose seats miss a file is named
// before the message; empty when every step's files are there.
std::string missingStrategyFileInSteps(const std::filesystem::path& dataFolder, const SimSetupRecord& sim,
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
