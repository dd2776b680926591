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

// One table generated alone, over a strategy's earlier results.
enum class OneTable { None, Splitting, Surrender };

// The set-up of a run of one table alone: the cells of that table the
// strategy's level marks (surrender: every cell, for a complete strategy),
// without insurance.
SetupPair oneTableSetup(const CatalogueStrategy& s, int speed, OneTable table);

// The record's table kind of a table run alone.
int recordKind(OneTable table);

// The results of an earlier generation with the cells of record table
// `kind` replaced by those of `strategy` (the cells it holds otherwise than
// `played`, the strategy the run started from), and `note` added to its
// notes.
GeneratedIndexes withTableCells(const GeneratedIndexes& earlier, const PlayStrategyRecord& played,
                                const PlayStrategyRecord& strategy, int kind, const std::string& note);

struct GenerationRun {
    std::filesystem::path dataFolder;   // the built data folder (copied, never written)
    std::filesystem::path workFolder;   // emptied and filled for the run
    std::filesystem::path workerProgram;
    int speed = 1;
    int slots = 2;                      // workers at a time
    // One table alone, generated over `earlier` (the strategy's results so
    // far, whose other cells the hands play); its earlier cells are replaced.
    OneTable only = OneTable::None;
    std::optional<GeneratedIndexes> earlier;
    std::function<void(const std::string&)> progress;
};

// Generates the indexes of `s` and returns them with notes on the rules,
// speed and time taken; with `only`, the earlier results with that table
// generated (again). Throws std::runtime_error when a worker fails (or, with
// `only`, when there are no earlier results, or a surrender table is asked
// of a strategy that is not complete).
GeneratedIndexes generateIndexes(const CatalogueStrategy& s, const GenerationRun& run);

}  // namespace zb::shipped
