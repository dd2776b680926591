// The worker's index job as the index window starts it: a stage's set-up
// pair "zzzztempIx" selecting the hard hit/stand cells of one column, the
// worker computing them with the index engine and handing each to the index
// database and to its report file; an abort, a locked database and a worker
// number outside the columns. Also: the cells a worker plans for its column
// are exactly the cells the stage's layout marks there.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>

#include "app/index/logic/cd_run.h"
#include "app/index/logic/index_engine.h"
#include "app/index/logic/multi_index.h"
#include "app/run/logic/worker_master.h"
#include "common/index_db/index_db.h"
#include "common/index_stage/stage_tables.h"
#include "common/records/field_text.h"
#include "common/records/index_report_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/settings_record.h"
#include "engine/index/tests/index_test_support.h"
#include "platform/engine_loader.h"
#include "worker/index_cells.h"
#include "worker/index_job.h"
#include "worker/worker_main.h"

namespace worker_index_job_cases {

namespace fs = std::filesystem;

fs::path workerProgram() { return fs::read_symlink("/proc/self/exe").parent_path() / zb::kWorkerProgramName; }

constexpr int kColumnX = 9;

// A stage of the hard hit/stand table alone, every row against a ten, on six
// decks at speed option `speed`, the Hi-Lo count.
void writeStage(const zbfix::FixtureFolder& folder, int speed) {
    zb::SetupPair pair = ixtest::indexGame(6, false, speed, zbfix::kHiLoStrategy);
    pair.sim.IndexTableTypes.fill(0);
    pair.sim.IndexTableTypes[6] = -1;
    for (auto& table : pair.sim.IndexMask)
        for (auto& row : table) row.fill(0);
    for (int r = 0; r < 6; ++r) pair.sim.IndexMask[6][static_cast<std::size_t>(r)][kColumnX - 1] = 255;
    pair.sim.IndexMask[6][0][0] = 255;  // another column's cell: not this worker's
    folder.writeSetup("zzzztempIx", pair);
    zb::SettingsRecord settings;
    settings.WorkerIndexJob = -1;
    zb::writeSettingsFile(folder.path() / "zuvuzira.dat", settings);
}

std::vector<zb::indexdb::StoredRow> databaseRows(const zbfix::FixtureFolder& folder) {
    zb::indexdb::IndexDatabase db(folder.path() / zb::indexdb::kFileName);
    return db.rowsAfter(0);
}

TEST(WorkerIndexJob, AColumnOfHardHitStandReachesTheDatabaseAndTheReport) {
    zbfix::FixtureFolder folder("worker_index");
    writeStage(folder, 3);
    zb::WorkerMaster master(workerProgram(), folder.path(), folder.path() / "record.lst");
    ASSERT_EQ(master.start(kColumnX, std::to_string(kColumnX)), "");
    ASSERT_TRUE(master.waitForAll(std::chrono::minutes(5)));
    ASSERT_EQ(master.exitStatus(kColumnX).value_or(-1), zb::kWorkerDone) << master.errorOutput(kColumnX);

    const auto rows = databaseRows(folder);
    const auto records = zb::readIndexReportFile(folder.path() / "temp9.rep");
    ASSERT_EQ(rows.size(), 6u);
    ASSERT_EQ(records.size(), 6u);
    const char* labels[] = {"17", "16", "15", "14", "13", "12"};
    for (std::size_t i = 0; i < 6; ++i) {
        SCOPED_TRACE(labels[i]);
        const auto& row = rows[i].row;
        EXPECT_EQ(row.row, static_cast<int>(i) + 1) << "rows from the top";
        EXPECT_EQ(row.col, kColumnX);
        EXPECT_EQ(row.tableSet, 0);
        EXPECT_EQ(row.tn, 6);
        EXPECT_EQ(row.tnus, 1);
        const auto value = zb::indexdb::parseValue(row.val);
        ASSERT_TRUE(value) << row.val;
        // The record says what the row says.
        zb::indexjob::CellToWrite cell;
        cell.kind = 6;
        cell.value = static_cast<std::int16_t>(*value);
        EXPECT_EQ(row.color, zb::indexjob::colourOf(6, cell.value).colour);
        EXPECT_EQ(zb::trimRight(records[i].Title), std::string("(DAS/S17) Hard Hit/Stand Table - ") + labels[i] +
                                        " vs. X: " + zb::indexjob::resultText(cell));
        EXPECT_EQ(zb::trimRight(records[i].FirstLabel), "Stand");
        EXPECT_EQ(zb::trimRight(records[i].SecondLabel), "Hit");
        EXPECT_EQ(records[i].EndMark, " ");
        // Counts listed lie in the cell's window.
        const auto [low, high] = zb::indexjob::countWindow(cell);
        for (const auto count : records[i].CountValues)
            if (count != zb::IndexReportRecord::kEmptySlot) {
                EXPECT_GE(count, low);
                EXPECT_LE(count, high);
            }
    }
    // Standing on hard 17 against a ten is right at every count.
    EXPECT_EQ(rows[0].row.val, "-32000");
}

TEST(WorkerIndexJob, AnAbortEndsTheJobWithoutTheCellInProgress) {
    zbfix::FixtureFolder folder("worker_index_abort");
    writeStage(folder, 1);  // long cells, so the abort falls inside one
    zb::WorkerMaster master(workerProgram(), folder.path(), folder.path() / "record.lst");
    ASSERT_EQ(master.start(kColumnX, std::to_string(kColumnX)), "");
    // Wait for the first cell's row, then abort.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(5);
    while (std::chrono::steady_clock::now() < deadline && master.isAlive(kColumnX)) {
        if (fs::exists(folder.path() / zb::indexdb::kFileName) && !databaseRows(folder).empty()) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(master.send(kColumnX, zb::protocol::Abort{}));
    ASSERT_TRUE(master.waitForAll(std::chrono::minutes(5)));
    EXPECT_EQ(master.exitStatus(kColumnX).value_or(-1), zb::kWorkerDone) << master.errorOutput(kColumnX);
    const auto rows = databaseRows(folder);
    const auto records = zb::readIndexReportFile(folder.path() / "temp9.rep");
    EXPECT_GE(rows.size(), 1u);
    EXPECT_LT(rows.size(), 6u) << "the job stopped";
    EXPECT_EQ(rows.size(), records.size()) << "every cell written is written whole, the aborted one not at all";
}

TEST(WorkerIndexJob, ALockedDatabaseFailsTheJobWithinItsBound) {
    zbfix::FixtureFolder folder("worker_index_locked");
    writeStage(folder, 3);
    const fs::path file = folder.path() / zb::indexdb::kFileName;
    { zb::indexdb::IndexDatabase create(file); }
    sqlite3* locker = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &locker), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(locker, "PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM Parms;", nullptr,
                           nullptr, nullptr),
              SQLITE_OK);
    ::setenv("ZB_INDEX_DB_PATIENCE_MS", "500", 1);
    zb::WorkerMaster master(workerProgram(), folder.path(), folder.path() / "record.lst");
    const std::string started = master.start(kColumnX, std::to_string(kColumnX));
    ::unsetenv("ZB_INDEX_DB_PATIENCE_MS");
    ASSERT_EQ(started, "");
    ASSERT_TRUE(master.waitForAll(std::chrono::minutes(5)));
    EXPECT_EQ(master.exitStatus(kColumnX).value_or(-1), zb::kWorkerRunFailed);
    EXPECT_NE(master.errorOutput(kColumnX).find(file.string()), std::string::npos) << master.errorOutput(kColumnX);
    sqlite3_exec(locker, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(locker);
}

TEST(WorkerIndexJob, AWorkerNumberOutsideTheColumnsCannotStart) {
    zbfix::FixtureFolder folder("worker_index_column");
    writeStage(folder, 3);
    zb::WorkerMaster master(workerProgram(), folder.path(), folder.path() / "record.lst");
    ASSERT_EQ(master.start(11, "11"), "");
    ASSERT_TRUE(master.waitForAll(std::chrono::minutes(1)));
    EXPECT_EQ(master.exitStatus(11).value_or(-1), zb::kWorkerCannotStart);
    EXPECT_NE(master.errorOutput(11).find("11"), std::string::npos);
}

// For random masks, modes and stage flags: the cells each worker plans are
// exactly the cells the stage's layout marks in its column, insurance
// included.
TEST(WorkerIndexJob, PlannedCellsAreTheMarkedCells) {
    std::mt19937 random(20261215);
    auto coin = [&](int oneIn) { return random() % static_cast<unsigned>(oneIn) == 0; };
    for (int trial = 0; trial < 200; ++trial) {
        zb::SimSetupRecord s;
        s.DecksChar = static_cast<std::uint8_t>(1 + random() % 8);
        s.HoleCardingOn = coin(3) ? -1 : 0;
        s.NextCardingOn = coin(3) ? -1 : 0;
        s.IndexAddInsurance = coin(2) ? -1 : 0;
        s.IndexAllInsurance = coin(2) ? -1 : 0;
        for (int k = 1; k <= 6; ++k) s.IndexTableTypes[static_cast<std::size_t>(k)] = coin(3) ? 0 : -1;
        for (auto& table : s.IndexMask)
            for (auto& row : table)
                for (auto& b : row) b = coin(2) ? 255 : 0;
        for (auto& table : s.IndexMaskHc)
            for (auto& row : table)
                for (auto& b : row) b = coin(2) ? 255 : 0;
        const zb::indexstage::StageFlags flags{coin(4), coin(3), coin(3)};
        const zb::SimSetupRecord stage = zb::indexstage::selectStage(s, flags);
        const bool early = coin(2);
        const auto marked = zb::indexstage::markedCells(stage, early);
        std::set<zb::indexstage::MarkedCell> planned;
        for (int c = 1; c <= 23; ++c)
            for (const auto& cell : zb::planIndexJob(stage, early, c)) {
                EXPECT_EQ(cell.column, c);
                EXPECT_TRUE(planned.insert({cell.kind, cell.row, cell.column}).second) << "a cell planned twice";
            }
        EXPECT_EQ(planned, std::set<zb::indexstage::MarkedCell>(marked.begin(), marked.end())) << "trial " << trial;
    }
}

// Hard 16 leaves the pair of eights to its own cell only when that cell is
// computed too; the pair rows carry their card.
TEST(WorkerIndexJob, SurrenderCellsOfAColumn) {
    zb::SimSetupRecord s;
    s.DecksChar = 6;
    s.IndexTableTypes[5] = -1;
    for (int r = 0; r < 10; ++r) s.IndexMask[5][static_cast<std::size_t>(r)][kColumnX - 1] = 255;
    auto find = [](const std::vector<zb::IndexJobCell>& cells, const std::string& label) {
        for (const auto& c : cells)
            if (c.rowLabel == label) return c;
        return zb::IndexJobCell{};
    };
    const auto plain = zb::planIndexJob(s, false, kColumnX);
    ASSERT_EQ(plain.size(), 8u) << "rows 1 to 6, 8,8 and 7,7";
    EXPECT_TRUE(find(plain, "16").on88);
    EXPECT_FALSE(find(plain, "15").on88);
    EXPECT_EQ(find(plain, "8,8").pairCard, 8);
    EXPECT_EQ(find(plain, "8,8").row, 8);
    EXPECT_EQ(find(plain, "7,7").pairCard, 7);
    EXPECT_EQ(find(plain, "7,7").player, 9);
    EXPECT_EQ(find(plain, "16").dealer, 10);
    const auto early = zb::planIndexJob(s, true, kColumnX);
    ASSERT_EQ(early.size(), 10u);
    EXPECT_EQ(find(early, "8,8").row, 7);
    EXPECT_TRUE(find(early, "16").on88);
    EXPECT_EQ(find(early, "5").player, 5);
    s.IndexMask[5][7][kColumnX - 1] = 0;  // no 8,8 cell
    EXPECT_FALSE(find(zb::planIndexJob(s, false, kColumnX), "16").on88);
    EXPECT_TRUE(zb::planIndexJob(s, false, 3).empty()) << "no surrender against a 4 in up-card mode";
}

// The set-up an insurance cell is searched on, worked by hand: the set-up's
// own for its deck count; another count keeps each rank's share of a deck
// and the cut's share of the shoe.
TEST(WorkerInsuranceSetUp, TheSetUpsOwnShoeAndCutForEveryDeckCount) {
    zb::SimSetupRecord standard;
    standard.DecksChar = 6;
    zb::setStandardShoe(standard, 6);
    standard.ShufflePointCards = 78;  // a quarter of 312 cards
    zb::SimSetupRecord spanish = standard;
    spanish.BonusFlags[23] = -1;
    spanish.ShoeContents[9] = 72;  // 288 cards
    zb::SimSetupRecord odd = spanish;
    odd.ShoeContents[0] = 25;  // one ace more: 289 cards
    odd.ShufflePointCards = 50;
    struct Case {
        const char* name;
        const zb::SimSetupRecord& setup;
        int decks;
        int perRank, aces, tens, cut;
    };
    const Case cases[] = {
        {"standard, its own decks", standard, 6, 24, 24, 96, 78},
        {"standard, one deck", standard, 1, 4, 4, 16, 13},
        {"standard, eight decks", standard, 8, 32, 32, 128, 104},
        {"Spanish, its own decks", spanish, 6, 24, 24, 72, 78},
        {"Spanish, two decks", spanish, 2, 8, 8, 24, 26},
        {"Spanish, one deck", spanish, 1, 4, 4, 12, 13},
        // 25 / 6 aces: 4.17 -> 4; cut 50 x 48 / 289 = 8.3 -> 8
        {"odd shoe, one deck", odd, 1, 4, 4, 12, 8},
        // 75 / 6 x 3 = 12.5 -> 12 aces (halves to even); 72 x 3 / 6 = 36 tens;
        // cut 50 x 144 / 289 = 24.9 -> 25
        {"odd shoe, three decks", odd, 3, 12, 12, 36, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const zb::SimSetupRecord own = zb::insuranceSetup(c.setup, c.decks);
        EXPECT_EQ(own.DecksChar, c.decks);
        EXPECT_EQ(own.ShoeContents[0], c.aces);
        for (std::size_t r = 1; r <= 8; ++r)
            EXPECT_EQ(own.ShoeContents[r], c.perRank) << r;
        EXPECT_EQ(own.ShoeContents[9], c.tens);
        EXPECT_EQ(own.ShufflePointCards, c.cut);
        EXPECT_EQ(own.BonusFlags[23], c.setup.BonusFlags[23]);
    }
}

constexpr int kModifiedHiLo = 300;

// The insurance stage of six decks at `cut` cards behind the cut card, no
// other table, at the quick speed; the shoe standard or modified: three of
// the sixteen ten-valued cards of each deck out, the Hi-Lo count starting
// at -18, which the eighteen tens taken out balance. (On a Spanish shoe, all
// four out, the crossing lies beyond the counts the quick search reaches.)
zb::SetupPair insuranceStage(const zbfix::FixtureFolder& folder, bool modified, int cut) {
    zb::SetupPair pair = ixtest::indexGame(6, false, 0, zbfix::kHiLoStrategy);
    if (modified) {
        pair.sim.BonusFlags[23] = -1;
        pair.sim.ShoeContents[9] = 78;
        zb::PlayStrategyRecord hiLo = zb::LoadPlayerRecord(folder.path(), zbfix::kHiLoStrategy);
        hiLo.StartingCounts[5] = -18;
        hiLo.StartingCountsSet = 1;
        zb::SavePlayerRecord(folder.path(), kModifiedHiLo, hiLo, zb::PlayStrategyExtension());
        pair.seat.SeatPlayNumber.fill(kModifiedHiLo);
    }
    pair.sim.ShufflePointCards = static_cast<std::int16_t>(cut);
    pair.sim.IndexTableTypes.fill(0);
    pair.sim.IndexAddInsurance = -1;
    pair.sim.IndexAllInsurance = 0;
    const std::string problem = zb::prepareSetupForSave(pair);
    if (!problem.empty()) throw std::logic_error(problem);
    return pair;
}

constexpr std::uint64_t kInsuranceSeed = 20261216;

// The index build's object of this process, as the in-process window gets it.
zb::EngineObject& indexBuild() {
    return zb::platform::engineByName("zbgo4a");
}

// The index engine's own crossing for the insurance bet on `pair`, as a cell
// value.
int engineCrossing(const zbfix::FixtureFolder& folder, const zb::SetupPair& pair, const std::string& name) {
    folder.writeSetup(name, pair);
    zb::EngineObject& object = indexBuild();
    zb::IZbG& z = *object.engine;
    object.testSeam->seedForTest(kInsuranceSeed);
    object.index->put_CDOn(0);
    z.put_IRCAdjust(0);
    z.put_Path(folder.enginePath());
    z.Init();
    std::string setup = name;
    std::string said;
    object.host->setMessageFunction([](void* c, const char* text) { *static_cast<std::string*>(c) += text; },
                                    &said);
    z.NewSim(setup);
    z.DoIndexIns();
    object.host->setMessageFunction(nullptr, nullptr);
    EXPECT_EQ(said, "") << "the engine refused " << name;
    zb::indexjob::EngineAnswer answer;
    answer.index = z.get_iIndex();
    answer.ircAdjust = z.get_IRCAdjust();
    return zb::indexjob::cellValue(zb::indexstage::kInsurance, answer, {});
}

// The in-process index window's path for an insurance row of its list: the
// configuration saved, the engine reloaded on it and searched; the row as
// the window shows it.
zb::index::CdRowShown inProcessRow(const zbfix::FixtureFolder& folder, zb::SetupPair pair) {
    pair.sim.CdCount = 1;
    pair.sim.CdDealerCard[0] = 1;
    pair.sim.CdValue[0] = zb::indexstage::kInsurance;
    pair.sim.CdPlayerCards[0] = {10, 9, 0, 0, 0, 0};
    zb::EngineObject& object = indexBuild();
    object.testSeam->seedForTest(kInsuranceSeed);
    const std::atomic<bool> never{false};
    zb::index::IndexEngineRun engine(object, never);
    folder.writeSetup("In Process", pair);
    engine.prepare(folder.path(), 0, "In Process");
    zb::index::CdRowShown shown;
    const zb::index::CdRunInputs in{pair.sim, pair.seat, false, folder.path(), folder.path() / "cd.rep"};
    const auto outcome =
        zb::index::runCompositionIndexes(in, engine, [&](const zb::index::CdRowShown& row) { shown = row; });
    EXPECT_EQ(outcome.end, zb::index::CdRunEnd::Finished) << outcome.message;
    return shown;
}

long inProcessCell(const zbfix::FixtureFolder& folder, const zb::SetupPair& pair) {
    return inProcessRow(folder, pair).value;
}

// The insurance row the worker of the stage's deck count writes for the
// stage in `folder`.
zb::indexdb::IndRow workerInsuranceRow(const zbfix::FixtureFolder& folder, const zb::SetupPair& stage) {
    const int column = stage.sim.DecksChar;
    folder.writeSetup("zzzztempIx", stage);
    zb::SettingsRecord settings;
    settings.WorkerIndexJob = -1;
    zb::writeSettingsFile(folder.path() / "zuvuzira.dat", settings);
    std::error_code ec;
    fs::remove(folder.path() / zb::indexdb::kFileName, ec);
    zb::WorkerMaster master(workerProgram(), folder.path(), folder.path() / "record.lst");
    ::setenv("ZB_ENGINE_TEST_SEED", std::to_string(kInsuranceSeed).c_str(), 1);
    const std::string started = master.start(column, std::to_string(column));
    ::unsetenv("ZB_ENGINE_TEST_SEED");
    EXPECT_EQ(started, "");
    EXPECT_TRUE(master.waitForAll(std::chrono::minutes(5)));
    EXPECT_EQ(master.exitStatus(column).value_or(-1), zb::kWorkerDone) << master.errorOutput(column);
    const auto rows = databaseRows(folder);
    EXPECT_EQ(rows.size(), 1u);
    if (rows.empty()) return {};
    EXPECT_EQ(rows[0].row.tnus, zb::indexstage::kInsurance);
    EXPECT_EQ(rows[0].row.col, column) << "the column is the deck count";
    return rows[0].row;
}

int workerInsuranceCell(const zbfix::FixtureFolder& folder, const zb::SetupPair& stage) {
    const zb::indexdb::IndRow row = workerInsuranceRow(folder, stage);
    const auto value = zb::indexdb::parseValue(row.val);
    EXPECT_TRUE(value) << row.val;
    return value ? static_cast<int>(*value) : -99999;
}

TEST(WorkerIndexJob, TheInsuranceCellIsSearchedOnTheSetUpsOwnShoeAndCut) {
    zbfix::FixtureFolder folder("worker_insurance");
    // What the worker searched before: a standard shoe, 12 % of it behind the cut.
    const int standardAtTwelvePercent =
        engineCrossing(folder, insuranceStage(folder, false, 37), "Twelve Percent");

    // The modified shoe, 70 of its 300 cards behind the cut.
    const zb::SetupPair modified = insuranceStage(folder, true, 70);
    const int modifiedCrossing = engineCrossing(folder, modified, "Modified");
    const int modifiedWorker = workerInsuranceCell(folder, modified);
    const long modifiedInProcess = inProcessCell(folder, modified);
    RecordProperty("modified shoe's insurance index", modifiedWorker);
    EXPECT_EQ(modifiedWorker, modifiedCrossing);
    EXPECT_EQ(modifiedInProcess, modifiedCrossing) << "both index windows give one figure";
    EXPECT_GE(modifiedCrossing - standardAtTwelvePercent, 2) << "the shoe matters: the test shows the fault";

    // A standard shoe keeps its index within a count.
    const zb::SetupPair standard = insuranceStage(folder, false, 78);
    const int standardCrossing = engineCrossing(folder, standard, "Standard");
    EXPECT_EQ(workerInsuranceCell(folder, standard), standardCrossing);
    EXPECT_LE(std::abs(standardCrossing - standardAtTwelvePercent), 1);
}

// A count that values every card +1, kept as a running count, is the
// number of cards seen: the count at a position is fixed by the position,
// and every count the search weighs gets one evaluation a shoe. One deck,
// 33 cards behind the cut: the search looks at the hole card at positions
// 4 to 22 (52 - 33 + 3), the player seeing the dealer's ace and the cards
// from position 4 on (not his own two cards at 2 and 3): counts +1 to +19.
// Insurance never wins on this shoe (16 tens and 35 other cards left, 32 <
// 35, whatever the count), so the search runs off the top of its data at
// +19, well below the top of its range: its cell says "above +19".
TEST(WorkerIndexJob, AnInsuranceSearchThatRunsOffItsDataSaysWhereTheDataEnded) {
    zbfix::FixtureFolder folder("worker_insurance_data");
    constexpr int kCardsSeen = 301;
    zb::PlayStrategyRecord cardsSeen = zb::LoadPlayerRecord(folder.path(), zbfix::kHiLoStrategy);
    for (std::size_t v = 1; v <= 10; ++v)
        cardsSeen.CardValues[v] = 10;  // tenths of a point
    cardsSeen.TrueCountDivisor = 2;    // the running count itself
    cardsSeen.StartingCountsSet = 1;
    cardsSeen.StartingCounts.fill(0);
    zb::SavePlayerRecord(folder.path(), kCardsSeen, cardsSeen, zb::PlayStrategyExtension());
    zb::SetupPair stage = ixtest::indexGame(1, false, 0, kCardsSeen);  // quick and dirty
    stage.sim.ShufflePointCards = 33;
    stage.sim.IndexTableTypes.fill(0);
    stage.sim.IndexAddInsurance = -1;
    stage.sim.IndexAllInsurance = 0;
    const std::string problem = zb::prepareSetupForSave(stage);
    ASSERT_EQ(problem, "");
    constexpr long kAboveNineteen = 32000 - (37 - 19);

    // The multi-process window: the worker's row, report and the cell and
    // strategy the window makes of the row.
    const zb::indexdb::IndRow row = workerInsuranceRow(folder, stage);
    EXPECT_EQ(row.val, std::to_string(kAboveNineteen));
    EXPECT_EQ(row.color, zb::indexjob::kRed);
    const auto records = zb::readIndexReportFile(folder.path() / zb::indexJobReportName(1));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(zb::trimRight(records[0].Title), "1D Insurance above +19");
    zb::multiindex::StageGrid grid;
    zb::multiindex::layOutStage(grid, stage.sim, false, "", true);
    zb::multiindex::StagePoll poll(grid);
    zb::PlayStrategyRecord strategy;
    zb::PlayStrategyExtension extension;
    poll.take({row}, &strategy, &extension, {});
    const auto& cell =
        grid.rows[static_cast<std::size_t>(grid.tableRowBase[zb::multiindex::kInsuranceBlock] + 1)].cells[1];
    EXPECT_EQ(cell.text, "above +19");
    EXPECT_GT(strategy.InsuranceByDecks[1], 190) << "tenths of a count: not insured at +19 or below";

    // The in-process window: the player's cards are not counted either.
    const zb::index::CdRowShown shown = inProcessRow(folder, stage);
    EXPECT_EQ(shown.value, kAboveNineteen);
    EXPECT_EQ(shown.view.listText, "above +19");
    EXPECT_EQ(shown.record.Title.substr(shown.record.Title.size() - 11), ": above +19");
}

}  // namespace worker_index_job_cases
