// Archiving the run that has just ended: the results in memory, the current
// set-up pair and every seat's strategies.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "common/archive/run_archive.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/results/results_block.h"

namespace zb {

struct ArchiveSimInput {
    std::filesystem::path dataFolder;
    // Where the seats' strategies are read: the run's own copy of them, which
    // it played (empty: the data folder).
    std::filesystem::path strategyFolder;
    const SettingsRecord* settings = nullptr;  // LastArchiveNumber
    // The batch the run is an entry of, as the run holds it: its entry
    // (0: none) and the batch list's file.
    int batchPosition = 0;
    std::string batchName;
    // Keeps the new archive number as the settings' LastArchiveNumber and
    // saves the settings at once (the settings update).
    std::function<void(int32_t number)> keepArchiveNumber;
    const SetupPair* current = nullptr;       // the run's set-up pair
    ResultsBlock* results = nullptr;          // the run's results
    int multiSimCount = 0;                    // steps of the current multi-sim
    bool stopped = false;                     // the run ended before its rounds were played
    double roundsToRun = 0;                   // the rounds it was to play
    std::time_t when = 0;                     // 0: now
    ShowMessageFunction showMessage;          // where a zip failure is shown
};

// Archives the run as "sl<N>.SZP" with record N of "ARC.LOG"; the new
// archive number is saved in the settings once the run is stored. A zip
// failure is shown through `showMessage` as "Compression error: " and the
// code, and returned in the result; the numbering and "ARC.LOG" stay as
// they were ("temp.SZZ" holds the run). File errors throw FileError, with
// the numbering and "ARC.LOG" as they were.
ArchiveResult ArchiveSim(const ArchiveSimInput& input);

}  // namespace zb
