// The index generation of an included count strategy, as the multi-process index window runs it; see
// generation.h.
#include "tools/make_shipped_strategies/generation.h"

#include <set>
#include <stdexcept>
#include <thread>
#include <tuple>

#include "app/index/logic/multi_index.h"
#include "common/index_stage/stage_tables.h"
#include "app/run/logic/worker_master.h"
#include "common/index_db/index_db.h"
#include "common/records/file_io.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "tools/make_shipped_data/shipped_files.h"
#include "worker/worker_main.h"

namespace zb::shipped {
namespace fs = std::filesystem;
namespace is = zb::indexstage;

namespace {

constexpr std::int16_t kOn = -1;
constexpr std::int16_t kZbIndex = 3;
constexpr const char* kStageSetup = kIndexStageSetupName;
constexpr int kSplitTableKind = 0;      // the record's pair-splitting table
constexpr int kSurrenderTableKind = 5;  // and its surrender table

// The first plays a counter learns: (table, row label, dealer column label).
const std::set<std::tuple<int, std::string, std::string>>& firstPlays() {
    static const std::set<std::tuple<int, std::string, std::string>> plays = {
        {is::kHardStand, "16", "X"}, {is::kHardStand, "15", "X"}, {is::kHardStand, "16", "9"},
        {is::kHardStand, "12", "2"}, {is::kHardStand, "12", "3"}, {is::kHardStand, "12", "4"},
        {is::kHardStand, "12", "5"}, {is::kHardStand, "12", "6"}, {is::kHardStand, "13", "2"},
        {is::kHardStand, "13", "3"}, {is::kHardDouble, "10", "X"}, {is::kHardDouble, "10", "A"},
        {is::kHardDouble, "11", "A"}, {is::kHardDouble, "9", "2"},  {is::kHardDouble, "9", "7"},
        {is::kSplit, "X,X", "5"},    {is::kSplit, "X,X", "6"},
    };
    return plays;
}

// The few plays worth most, of a "Lite" strategy: a part of the first plays.
const std::set<std::tuple<int, std::string, std::string>>& litePlays() {
    static const std::set<std::tuple<int, std::string, std::string>> plays = {
        {is::kHardStand, "16", "X"}, {is::kHardStand, "15", "X"},  {is::kHardStand, "12", "2"},
        {is::kHardStand, "12", "3"}, {is::kHardDouble, "10", "X"}, {is::kHardDouble, "11", "A"},
    };
    return plays;
}

// Runs one worker per column with cells, `run.slots` at a time, until every
// one has ended; a worker that fails ends the generation.
void runColumns(const CatalogueStrategy& s, const GenerationRun& run, const std::vector<int>& columnCells) {
    multiindex::StartSchedule schedule(columnCells, run.slots);
    int withCells = 0;
    for (std::size_t c = 1; c < columnCells.size(); ++c)
        if (columnCells[c] > 0) ++withCells;
    WorkerMaster master(run.workerProgram, run.workFolder, run.workFolder / kWorkerRecordFileName);
    std::set<int> running;
    for (;;) {
        for (const int column : schedule.startNow()) {
            const std::string problem = master.start(column, std::to_string(column));
            if (!problem.empty()) throw std::runtime_error(problem);
            running.insert(column);
        }
        master.receive();
        for (auto it = running.begin(); it != running.end();) {
            if (master.isAlive(*it)) {
                ++it;
                continue;
            }
            const int status = master.exitStatus(*it).value_or(-1);
            if (status != kWorkerDone)
                throw std::runtime_error(std::string(s.caption) + ": the worker of column " + std::to_string(*it) +
                                         " ended with status " + std::to_string(status) + ": " +
                                         master.errorOutput(*it));
            if (run.progress) run.progress(std::string(s.caption) + ": column " + std::to_string(*it) + " done");
            schedule.columnCompleted();
            it = running.erase(it);
        }
        if (running.empty() && schedule.started() == withCells) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
}

}  // namespace

SetupPair generationSetup(const CatalogueStrategy& s, int speed) {
    SetupPair pair = sampleSixDeckSetup();
    const std::string name = std::string("Generate ") + s.caption;
    pair.seat.SetupName = name;
    pair.seat.SetupTitle = name;
    SimSetupRecord& r = pair.sim;
    r.DecksChar = static_cast<std::uint8_t>(s.decks);
    setStandardShoe(r, s.decks);
    r.ShufflePointCards = static_cast<std::int16_t>(s.decks >= 2 ? 78 : 13);
    r.H17Char = s.hitsSoft17 ? 1 : 0;
    r.DasChar = 1;
    r.SimulatorType = kZbIndex;
    r.IndexSpeed = static_cast<std::int16_t>(speed);
    r.IndexStartCard = 0;
    r.IndexAddInsurance = kOn;
    r.IndexAllInsurance = 0;
    for (std::size_t slot = 0; slot < 7; ++slot) {
        pair.seat.SeatPlayNumber[slot] = static_cast<std::int16_t>(s.number);
        pair.seat.SeatPlayName[slot] = s.caption;
    }
    const bool complete = s.level == IndexLevel::Complete;
    const bool lite = s.level == IndexLevel::Lite;
    // Every table; the basic level marks only its first plays, the lite
    // level only the few worth most (no splits among them).
    for (int k = 1; k <= 6; ++k)
        r.IndexTableTypes[static_cast<std::size_t>(k)] =
            (complete || k == is::kHardStand || k == is::kHardDouble || (k == is::kSplit && !lite)) ? kOn : 0;
    r.IndexTableTypes[is::kSurrender] = 0;  // the strategies are made without surrender
    for (auto& table : r.IndexMask)
        for (auto& row : table) row.fill(complete ? 255 : 0);
    if (!complete) {
        for (const is::StageTable& t : is::stageTables(r, false))
            for (int row = 1; row <= static_cast<int>(t.rows.size()); ++row)
                for (int c = 1; c <= 10; ++c)
                    if ((lite ? litePlays() : firstPlays())
                            .count({t.kind, t.rows[static_cast<std::size_t>(row - 1)].label,
                                    is::columnLabel(r, c)}))
                        r.IndexMask[static_cast<std::size_t>(t.kind)][static_cast<std::size_t>(row - 1)]
                                   [static_cast<std::size_t>(c - 1)] = 255;
    }
    const std::string problem = prepareSetupForSave(pair);
    if (!problem.empty()) throw std::logic_error(name + ": " + problem);
    return pair;
}

int recordKind(OneTable table) { return table == OneTable::Surrender ? kSurrenderTableKind : kSplitTableKind; }

SetupPair oneTableSetup(const CatalogueStrategy& s, int speed, OneTable table) {
    SetupPair pair = generationSetup(s, speed);
    const int kind = table == OneTable::Surrender ? is::kSurrender : is::kSplit;
    for (int k = 1; k <= 6; ++k)
        pair.sim.IndexTableTypes[static_cast<std::size_t>(k)] = k == kind ? kOn : 0;
    if (table == OneTable::Surrender && s.level != IndexLevel::Complete)
        pair.sim.IndexTableTypes[static_cast<std::size_t>(kind)] = 0;
    pair.sim.IndexAddInsurance = 0;
    const std::string problem = prepareSetupForSave(pair);
    if (!problem.empty()) throw std::logic_error(std::string(s.caption) + ": " + problem);
    return pair;
}

GeneratedIndexes withTableCells(const GeneratedIndexes& earlier, const PlayStrategyRecord& played,
                                const PlayStrategyRecord& strategy, int kind, const std::string& note) {
    GeneratedIndexes g = earlier;
    g.notes.push_back(note);
    g.cells.clear();
    for (const auto& c : earlier.cells)
        if (c.kind != kind) g.cells.push_back(c);
    for (int v = 0; v < PlayStrategyRecord::kPlanes; ++v)
        for (int h = 0; h < PlayStrategyRecord::kRows; ++h)
            for (int d = 0; d < PlayStrategyRecord::kColumns; ++d)
                if (strategy.indexCell(v, kind, h, d) != played.indexCell(v, kind, h, d))
                    g.cells.push_back({v, kind, h, d, strategy.indexCell(v, kind, h, d)});
    return g;
}

GeneratedIndexes generateIndexes(const CatalogueStrategy& s, const GenerationRun& run) {
    const bool oneTable = run.only != OneTable::None;
    if (oneTable && !run.earlier)
        throw std::runtime_error(std::string(s.caption) + ": no earlier results to generate one table over");
    if (run.only == OneTable::Surrender && s.level != IndexLevel::Complete)
        throw std::runtime_error(std::string(s.caption) + ": only a complete strategy carries a surrender table");
    const auto began = std::chrono::steady_clock::now();
    std::error_code ec;
    fs::remove_all(run.workFolder, ec);
    fs::create_directories(run.workFolder);
    for (const auto& entry : fs::directory_iterator(run.dataFolder))
        if (entry.is_regular_file()) fs::copy_file(entry.path(), run.workFolder / entry.path().filename());

    // The starting strategy, as the data folder ships it without results.
    const PlayStrategyRecord complete = LoadPlayerRecord(run.dataFolder, kCompleteBasicStrategy);
    PlayStrategyRecord start = startingStrategy(s, complete);
    if (oneTable) {
        // The hands play the earlier results of the other tables.
        GeneratedIndexes others = *run.earlier;
        const int kind = recordKind(run.only);
        std::erase_if(others.cells, [kind](const GeneratedIndexes::Cell& c) { return c.kind == kind; });
        others.insurance.clear();
        applyGenerated(start, others, true);
    }
    SavePlayerRecord(run.workFolder, s.number, start, PlayStrategyExtension());

    const SetupPair setup = oneTable ? oneTableSetup(s, run.speed, run.only) : generationSetup(s, run.speed);
    SettingsRecord settings;
    settings.WorkerIndexJob = kOn;
    writeSettingsFile(run.workFolder / settingsFileName(false), settings);

    multiindex::StageOptions options;
    options.dasChar = setup.sim.DasChar;
    options.h17Char = setup.sim.H17Char;
    PlayStrategyRecord strategy = start;
    PlayStrategyExtension extension;
    int cellsComputed = 0;
    for (const multiindex::Stage& stage : multiindex::stagePlan(options)) {
        SetupPair stagePair = setup;
        stagePair.sim = multiindex::stageSetup(setup.sim, stage, false, s.decks, false);
        saveSetupPair(run.workFolder, kStageSetup, stagePair);
        indexdb::writeEmptyDatabase(run.workFolder / indexdb::kFileName);
        multiindex::StageGrid grid;
        multiindex::layOutStage(grid, stagePair.sim, false, stage.label, true);
        multiindex::StagePoll poll(grid);
        multiindex::StrategyTarget target;
        target.tableSet = stage.tableSet;
        target.combineWithPrevious = stage.combineWithPrevious;
        // The columns to compute: at first every column with cells; then,
        // a few times at most, the columns a worker left short (its rows are
        // taken once, so a column computed again only fills what was missing).
        std::vector<int> columnCells = grid.columnCells;
        for (int round = 0; round < 3; ++round) {
            runColumns(s, run, columnCells);
            indexdb::IndexDatabase db(run.workFolder / indexdb::kFileName);
            std::vector<indexdb::IndRow> rows;
            for (const auto& stored : db.rowsAfter(0)) rows.push_back(stored.row);
            cellsComputed += poll.take(rows, &strategy, &extension, target).taken;
            if (poll.stageComplete()) break;
            std::string shortColumns;
            for (int c = 1; c < static_cast<int>(columnCells.size()); ++c) {
                const bool missing = poll.taken(c) < grid.columnCells[static_cast<std::size_t>(c)];
                columnCells[static_cast<std::size_t>(c)] = missing ? grid.columnCells[static_cast<std::size_t>(c)] : 0;
                if (missing) shortColumns += " " + std::to_string(c);
            }
            if (run.progress) run.progress(std::string(s.caption) + ": columns left short:" + shortColumns);
        }
        if (!poll.stageComplete()) throw std::runtime_error(std::string(s.caption) + ": a stage was left incomplete");
    }

    const auto minutes =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - began).count() / 60.0;
    char line[200];
    if (oneTable) {
        std::snprintf(line, sizeof line, "# %s table generated: speed option %d, %d workers at a time; "
                      "%d cells in %.1f minutes", run.only == OneTable::Surrender ? "Surrender" : "Splitting",
                      run.speed, run.slots, cellsComputed, minutes);
        return withTableCells(*run.earlier, start, strategy, recordKind(run.only), line);
    }
    GeneratedIndexes g;
    std::snprintf(line, sizeof line, "# %s: %d decks, dealer %s soft 17, doubles after splits; speed option %d, "
                  "%d workers at a time; %d cells in %.1f minutes",
                  s.caption, s.decks, s.hitsSoft17 ? "hits" : "stands on", run.speed, run.slots, cellsComputed,
                  minutes);
    g.notes.push_back("# Written by make_shipped_strategies from the index generator's results; do not edit.");
    g.notes.push_back(line);
    for (int v = 0; v < PlayStrategyRecord::kPlanes; ++v)
        for (int k = 0; k < PlayStrategyRecord::kKinds; ++k)
            for (int h = 0; h < PlayStrategyRecord::kRows; ++h)
                for (int d = 0; d < PlayStrategyRecord::kColumns; ++d)
                    if (strategy.indexCell(v, k, h, d) != start.indexCell(v, k, h, d))
                        g.cells.push_back({v, k, h, d, strategy.indexCell(v, k, h, d)});
    for (int d = 1; d <= 8; ++d)
        if (strategy.InsuranceByDecks[static_cast<std::size_t>(d)] != start.InsuranceByDecks[static_cast<std::size_t>(d)] ||
            d == s.decks)
            if (d == s.decks) g.insurance.emplace_back(d, strategy.InsuranceByDecks[static_cast<std::size_t>(d)]);
    return g;
}

}  // namespace zb::shipped
