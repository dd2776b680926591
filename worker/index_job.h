// The worker's index job: the cells of one dealer column of an index stage,
// each searched by the index-generation engine (zbgo4a) and handed on twice,
// as a row of the index database "ZbD.mdb" (which the index window paints
// while the workers run) and as a record of the worker's report file
// "temp<i>.rep" (merged by the window when the stage is complete).
//
// The cells are those the stage's layout marks in the worker's column
// (common/index_stage/stage_tables.h), read from the set-up pair "zzzztempIx"
// that the window wrote for the stage, table by table (hard hit/stand, soft
// hit/stand, hard doubling, soft doubling, splitting, surrender), rows from
// the top; then, when it qualifies, the insurance cell for as many decks as
// the worker's number, searched on a set-up pair of the worker's own
// ("zzzztempIx" followed by the number) that holds the set-up's own shoe and
// cut for that many decks (insuranceSetup).
//
// An "abort" from the master, read at the engine's yields, ends the job
// after the search in progress without writing that cell (status 0). A
// database that stays locked or cannot be opened, a failed write, or an
// engine that refuses the set-up or a cell ends it with status 1; a worker
// number outside the columns of the mode, or a missing engine build, with
// status 2. Every failure is told on the error output.
//
// Environment read: ZB_INDEX_DB_PATIENCE_MS, how long the database open and
// each write keep trying while the file is locked (30,000 when unset; a test
// seam to shorten the wait).
#pragma once

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"

namespace zb {

// One cell the job computes.
struct IndexJobCell {
    int kind = 0;  // table kind, 7 insurance
    int row = 0;
    int column = 0;  // the worker's column; the deck count for insurance
    std::int32_t player = 0, dealer = 0;
    int pairCard = 0;    // a surrender pair row: the card of the pair
    bool on88 = false;   // hard 16 surrender while the pair of eights is its own cell
    std::string rowLabel, columnLabel, tableName;
    bool operator==(const IndexJobCell&) const = default;
};

// The cells worker `instance` computes for the set-up, in order.
// `earlySurrender`: the playing strategy surrenders early.
std::vector<IndexJobCell> planIndexJob(const SimSetupRecord& setup, bool earlySurrender, int instance);

// Whether `instance` is a column of the set-up's mode.
bool indexJobColumnExists(const SimSetupRecord& setup, int instance);

// The set-up the insurance cell of `decks` decks is searched on: the
// set-up itself for its own deck count; for another count its shoe deck by
// deck (a standard shoe stays standard, a modified one keeps each rank's
// share) and its cut at the same share of the shoe, both to the nearest card.
SimSetupRecord insuranceSetup(const SimSetupRecord& setup, int decks);

// The report file of worker `instance`, "temp<i>.rep".
std::string indexJobReportName(int instance);

// Runs the job; returns the worker's exit status (worker_main.h). The
// report file starts empty and grows by whole records, each added by an
// atomic replacement.
int indexJob(int instance, const std::filesystem::path& dataFolder, const SetupPair& current, int masterInput,
             std::ostream& errors, const std::string& who);

}  // namespace zb
