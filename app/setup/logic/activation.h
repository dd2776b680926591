// What the set-up window decides when it becomes active again, when a key is
// typed, and when it is minimised or restored.
//
// After a run the results window closes; the next activation of the set-up
// window reloads the open configuration and goes on with the next step of a
// multi-sim or the next entry of a batch, so that a multi-sim or a batch
// runs through by itself.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zb::setup {

// What an activation that follows a finished run does next.
enum class AfterRun {
    Nothing,           // no multi-sim step and no batch entry is left
    NextMultiSimStep,  // the auto-run step starts the next step of the multi-sim
    NextBatchEntry,    // the configuration of the batch entry is opened and run
    BatchEntryMissing  // the batch names a configuration that does not exist: the batch ends
};

struct AfterRunInput {
    int multiSimCount = 1;  // runs of the configuration's multi-sim (CountMultiSims)
    int multiSimStep = 0;   // the multi-sim step to run next, from 1 (the results window counts it up
                            // when a run ends, and sets 9999 when the multi-sim is stopped)
    int batchPosition = 0;  // the batch entry to run next, from 1; 0 = no batch
    std::vector<std::string> batchList;  // configuration names of the batch
};

struct AfterRunDecision {
    AfterRun action = AfterRun::Nothing;
    std::string configuration;  // NextBatchEntry and BatchEntryMissing: the entry's name
};

// The multi-sim goes on while the step to run is one of its runs;
// otherwise a batch goes on with its entry `batchPosition`, when that is set
// and names a configuration that `pairExists` finds.
template <typename PairExists>
AfterRunDecision decideAfterRun(const AfterRunInput& in, PairExists&& pairExists) {
    if (in.multiSimCount > 1 && in.multiSimStep - 1 < in.multiSimCount)
        return {AfterRun::NextMultiSimStep, {}};
    if (in.batchPosition < 1) return {};
    const std::size_t entry = static_cast<std::size_t>(in.batchPosition) - 1;
    if (entry >= in.batchList.size()) return {};
    const std::string& name = in.batchList[entry];
    if (!pairExists(name)) return {AfterRun::BatchEntryMissing, name};
    return {AfterRun::NextBatchEntry, name};
}

// The message of a batch that names a missing configuration.
std::string missingBatchEntryMessage(const std::string& configuration);
// The message of a batch whose next configuration exists but cannot be
// read (damaged or short); `why` is the reader's reason.
std::string unreadableBatchEntryMessage(const std::string& configuration, const std::string& why);

// The keys the set-up window answers wherever the focus is.
enum class WindowKey { None, AbortAllWorkers, ShowFileNumbers, ShowDiagnostics };
inline constexpr int kCtrlA = 1, kCtrlT = 20, kCtrlY = 25;
WindowKey windowKeyFor(int characterCode);

// Where the assistant stands beside the set-up window, in pixels: against the
// window's right edge, or at 674 on a screen narrower than 801 pixels; either
// way within the screen (`screenLeft`, `screenWidth`), against its right edge
// where it would reach past it.
int assistantLeft(int windowLeft, int windowWidth, int characterWidth, int screenLeft, int screenWidth);

// The assistant when the window is minimised or restored: hidden while the
// window is minimised (and only then shown again on restore).
enum class AssistantOnResize { Nothing, Hide, Show };
AssistantOnResize assistantOnResize(bool minimised, bool characterVisible, bool& hiddenByMinimise);

}  // namespace zb::setup
