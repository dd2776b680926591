// The index generation of an included count strategy, as the multi-process
// index window runs it: the strategy's starting file and an index-generation
// set-up for its rules in a working data folder, one stage of the tables
// its level keeps, one worker process per dealer column (the worker's index
// job on the index engine), a few at a time, and the workers' results taken
// into the strategy by the window's own take-over of the index database.
#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "common/records/setup_pair.h"
#include "tools/make_shipped_data/catalogue_strategies.h"

namespace zb::shipped {

// The index-generation set-up of a strategy: its decks and soft-17 rule,
// doubling after splits, the strategy in the seat, speed option `speed`, the
// tables of its level (every cell of every table for a complete strategy;
// for a basic one the insurance index and the first plays a counter
// learns), and the insurance index for its decks.
SetupPair generationSetup(const CatalogueStrategy& s, int speed);

// The set-up of a run of the splitting table alone: the cells of that table
// the strategy's level marks, without insurance.
SetupPair splittingSetup(const CatalogueStrategy& s, int speed);

// The results of an earlier generation with its splitting cells replaced by
// those of `strategy` (the cells it holds otherwise than `played`, the
// strategy the splitting run started from), and `note` added to its notes.
GeneratedIndexes withSplittingCells(const GeneratedIndexes& earlier, const PlayStrategyRecord& played,
                                    const PlayStrategyRecord& strategy, const std::string& note);

struct GenerationRun {
    std::filesystem::path dataFolder;   // the built data folder (copied, never written)
    std::filesystem::path workFolder;   // emptied and filled for the run
    std::filesystem::path workerProgram;
    int speed = 1;
    int slots = 2;                      // workers at a time
    // Only the splitting table, generated again over `earlier` (the
    // strategy's results so far, whose other cells the split hands play).
    bool splittingOnly = false;
    std::optional<GeneratedIndexes> earlier;
    std::function<void(const std::string&)> progress;
};

// Generates the indexes of `s` and returns them with notes on the rules,
// speed and time taken; with `splittingOnly`, the earlier results with the
// splitting table generated again. Throws std::runtime_error when a worker
// fails (or, with `splittingOnly`, when there are no earlier results).
GeneratedIndexes generateIndexes(const CatalogueStrategy& s, const GenerationRun& run);

}  // namespace zb::shipped
