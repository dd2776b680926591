// The decisions of the multi-process index window, kept apart from the
// window so that they can be checked without one: the rule-set stages of a
// generation, the grid a stage lays out with its cells to compute, the start
// of one worker per dealer column, the take-over of the workers' rows of
// "Ind" into the grid and into the strategy being created, and the test for
// a complete stage.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/index_stage/stage_tables.h"
#include "common/index_db/index_db.h"
#include "common/records/index_report_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"
#include "common/records/sim_setup_record.h"

namespace zb::multiindex {

// ---- Stages ----

// The table-set options the stages depend on, and the set-up's own
// rule characters.
struct StageOptions {
    bool addDas = false;      // "Add DAS"
    bool s17AndH17 = false;   // "S17 && H17"
    bool holeCarding = false;
    bool nextCarding = false;
    std::uint8_t dasChar = 0;  // 1: doubling after a split allowed
    std::uint8_t h17Char = 0;  // 0: the dealer stands on soft 17
};

struct Stage {
    std::string label;           // ": nDAS/S17" and the like
    int tableSet = 0;            // table set of the strategy the results go to
    bool dasStage = false;       // only the pair-splitting table
    bool skipSoftTables = false; // no soft hit/stand, no soft doubling
    std::uint8_t dasChar = 0;    // the rules the stage's workers play
    std::uint8_t h17Char = 0;
    // The ": DAS/S17" stage after ": DAS/H17": a result that differs from
    // the one the stage before wrote into the same element is stored as one
    // code holding both.
    bool combineWithPrevious = false;
};

// Every stage of a generation, in order.
std::vector<Stage> stagePlan(const StageOptions& options);

// The label of a single stage from its rule characters.
std::string stageLabel(std::uint8_t dasChar, std::uint8_t h17Char);

// The set-up the workers of a stage read: a copy of the generation's set-up
// with the stage's rules and tables, `decks` decks (a standard shoe of them
// unless `modifiedDeck`), the side bets off, and no insurance row once a
// stage has been completed (`stageFinished`).
SimSetupRecord stageSetup(const SimSetupRecord& setup, const Stage& stage, bool stageFinished, int decks,
                          bool modifiedDeck);

// ---- The grid of a stage ----

inline constexpr std::int32_t kGridBack = 0xC4C4C4;   // cells not computed
inline constexpr std::int32_t kWhite = 16777215;      // a cell to compute
inline constexpr std::int32_t kHeaderBack = 65792;
inline constexpr std::int32_t kHeaderFore = 65280;
inline constexpr std::int32_t kLabelBack = 65536;
inline constexpr std::int32_t kInsuranceBlock = 7;

struct GridCell {
    std::string text;
    std::int32_t back = kGridBack;
    std::int32_t fore = 0;
    bool operator==(const GridCell&) const = default;
};

struct GridRow {
    std::vector<GridCell> cells;  // column 0 the label, 1..N the dealer columns
    bool merged = false;          // a title line merged across all columns
};

// The grid of the window. Rows and columns count from 0 as the grid does;
// rows of a table count from 1 directly under its header line.
struct StageGrid {
    int cellColumns = 10;                 // N: 10, or 23 with hole-carding
    std::vector<GridRow> rows;
    std::array<int, 8> tableRowBase{};    // header line of each table, by its block number
    std::array<int, 8> tableRows{};       // rows laid out in the current stage, by block (0: none)
    std::vector<int> columnCells;         // [c], c 1..N: cells to compute in column c this stage
};

// Lays out the tables of a stage as the set-up `setup` (its stageSetup)
// holds them: the hard hit/stand table empties the grid first, every other
// table is added below the rows already there. The insurance row follows
// while `withInsurance`. Cells to compute are white and counted per column.
void layOutStage(StageGrid& grid, const SimSetupRecord& setup, bool earlySurrender, const std::string& label,
                 bool withInsurance);

// ---- Starting the workers ----

// One worker per grid column with cells, columns in order, at most
// `slots` at a time; a completed column frees its slot for the next.
class StartSchedule {
public:
    StartSchedule(std::vector<int> columnCells, int slots);  // columnCells[c], c 1..N
    // The columns (1..N) whose workers start now; each counted as started.
    std::vector<int> startNow();
    // A column's worker finished its column: its slot is free again.
    void columnCompleted();
    int running() const { return running_; }
    int started() const { return started_; }

private:
    std::vector<int> cells_;
    int slots_ = 1;
    int running_ = 0;
    int started_ = 0;
    int nextColumn_ = 0;  // zero-based
};

// Worker slots of a threads setting.
int workerSlots(int threadsSetting);

// ---- The poll ----

// What the grid shows for a result value: its text (when shown) and its
// fore colour (when changed).
struct ResultShow {
    bool setText = false;
    std::string text;
    bool setFore = false;
    std::int32_t fore = 0;
};
ResultShow showResult(double value, const std::string& valText);

// Where the results of a stage go in the strategy being created.
struct StrategyTarget {
    int tableSet = 0;
    bool holeCarding = false;
    bool nextCarding = false;
    bool combineWithPrevious = false;
};

// Writes one result into the strategy. Returns false, writing nothing, for
// a cell outside the strategy's tables.
bool writeResult(PlayStrategyRecord& strategy, PlayStrategyExtension& extension, const StrategyTarget& target,
                 int tnus, int row, int col, double value);

struct PollOutcome {
    int taken = 0;             // rows taken over in this tick
    int columnsCompleted = 0;  // columns that became complete in this tick
};

// The poll's state of one stage over the grid.
class StagePoll {
public:
    explicit StagePoll(StageGrid& grid);
    // Takes over the rows not taken yet: paints their cells and, when
    // `strategy` is given, writes their results. A row whose cell is not a
    // white cell of a table the stage laid out is ignored.
    PollOutcome take(const std::vector<indexdb::IndRow>& rows, PlayStrategyRecord* strategy,
                     PlayStrategyExtension* extension, const StrategyTarget& target);
    int taken(int column) const;
    // Every column has all its cells (a column without cells from the start).
    bool stageComplete() const;

private:
    StageGrid& grid_;
    std::vector<int> taken_;
    std::set<std::pair<int, int>> takenCells_;  // (grid row, column): a cell is taken once
};

// ---- A strategy made in key-card mode ----

// The results of key-card generation are the key card's effect on each
// play, not count indexes: the strategy to be created is marked as
// multi-parameter tables with `keyCardRank` (1 = ace .. 10) as its key
// card, and its index tables, card values and composition-dependent
// entries start empty. A rank outside 1 .. 10 is taken as the nearest.
void prepareKeyCardStrategy(PlayStrategyRecord& strategy, int keyCardRank);

// ---- The end of a stage ----

// Saves the strategy being created as records 1 and 2 of "USP<n>.dat" in one
// atomic replacement, the extension always (it holds the hole-carding
// columns whatever the strategy's extension flag says); bytes after the two
// records stay. Throws FileError when the file cannot be written.
void saveCreatedStrategy(const std::filesystem::path& dataFolder, int fileNumber, const PlayStrategyRecord& record,
                         const PlayStrategyExtension& extension);

// The stage's own copy of what its workers read as they start (run_inputs.h):
// the stage's set-up pair, and the settings "zzzztempIx.dat" that name it.
inline constexpr const char* kStageSetupName = kIndexStageSetupName;

// The report file of the worker of column `column`, "temp<i>.rep".
std::string workerReportName(int column);

// The name a strategy keeps when its generation was stopped before the end:
// its name (cut where it must be) with " (stopped)", within the record's 30
// characters, so that every list of strategies shows it incomplete. A name
// that says so already is kept.
std::string stoppedStrategyName(const std::string& name);
// The same, unlike every name in `taken` (the names of the data folder's
// other playing strategies): a stopped name another strategy has already
// gets a number, " (stopped 2)", " (stopped 3)", ..., so that no two
// strategies share one name.
std::string stoppedStrategyName(const std::string& name, const std::vector<std::string>& taken);

// The names of the user playing strategies of the data folder ("USP<n>.dat",
// n from 100 to 19999), but that of number `except`; a file that cannot be
// read is passed over.
std::vector<std::string> userStrategyNames(const std::filesystem::path& dataFolder, int except);

// Removes what a generation leaves in the data folder for its workers: the
// workers' report files of every column ("temp1.rep" .. "temp23.rep") and
// the stage's own copy of its workers' inputs "zzzztempIx" (its pair and its
// settings, run_inputs.h). Missing files are no error; a file that cannot be
// removed stays.
void removeGenerationFiles(const std::filesystem::path& dataFolder);

// Empties the report files of columns 1 to `columns` (each replaced by an
// empty file), so that a stage's merge finds only that stage's records.
void emptyWorkerReports(const std::filesystem::path& dataFolder, int columns);

// Appends the records of the workers' report files of columns 1 to
// `columns`, column by column, each in the order its worker wrote them, to
// `report`; a missing worker file holds nothing. Returns the last record
// appended, if any. A worker file that cannot be read adds nothing of the
// stage: the error names the column, the file and why.
std::optional<IndexReportRecord> mergeWorkerReports(const std::filesystem::path& dataFolder, int columns,
                                                    const std::filesystem::path& report);

// What the window says when the worker of a column could not be started or
// ended before its column was complete: the column named by its heading in
// the window's tables (`columnHeading`: "8" for the dealer's 8, "X" for the
// ten), `exitStatus` as the worker master gives it (nothing for a worker
// that never ran), `errorOutput` what it wrote on its error output.
std::string workerFailureMessage(const std::string& columnHeading, const std::optional<int>& exitStatus,
                                 const std::string& errorOutput);

}  // namespace zb::multiindex
