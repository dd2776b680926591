// The multi-process index window end to end with the real worker program: a
// six-deck Hi-Lo set-up with a few hard hit/stand cells, one pair and the
// insurance cell, "Add DAS" on, three workers at a time. Both stages run;
// the strategy written, the grid and the merged report agree, and the
// well-known Hi-Lo indexes come out. Then a run aborted in its first stage
// ends only the window's own workers.
// ctest: PROCESSORS 3
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QTest>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "app/context/app_context.h"
#include "app/context/tests/fake_ports.h"
#include "app/index/widgets/frm_ind2.h"
#include "app/index/widgets/index_windows.h"
#include "app/run/logic/run_controller.h"
#include "app/run/logic/worker_master.h"
#include "app/run/qt/index_step_launch.h"
#include "common/archive/archive_log_record.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/index_db/index_db.h"
#include "common/index_stage/cell_colour.h"
#include "common/records/index_report_record.h"
#include "common/records/settings_record.h"
#include "common/services/qt/tests/fake_desktop.h"
#include "common/services/tests/fake_platform.h"
#include "engine/index/tests/index_test_support.h"

extern char** environ;

namespace {

using namespace zb;
using namespace zb::index;
namespace fs = std::filesystem;
namespace mi = zb::multiindex;

constexpr const char* kSetupName = "Index Game";
constexpr int kNewStrategy = 151;

fs::path programFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

class MultiIndexRun : public ::testing::Test {
protected:
    explicit MultiIndexRun(int speed = 3) : folder("multiindex") {
        test::testApplication();
        // The workers' engines play from a fixed seed, so that a run can be
        // repeated.
        ::setenv("ZB_ENGINE_TEST_SEED", "4242", 1);
        ctx = std::make_unique<AppContext>(platform, desktop);
        ctx->folders.data = folder.path();
        ctx->folders.work = folder.path();
        ctx->folders.program = programFolder();
        ctx->setAsk(&ask);
        controller = std::make_unique<RunController>(RunController::Folders{folder.path(), programFolder()});
        ctx->runController = controller.get();
        writeSettingsFile(folder.path() / "zuvuzira.dat", SettingsRecord{});
        ctx->settings.OpenSettingsRecord(folder.path(), false);
        ctx->settings.update([](SettingsRecord& s) {
            s.ThreadsSetting = 4;  // three workers at a time
            s.CurrentSetupName = kSetupName;
        });
        SetupPair pair = ixtest::indexGame(6, false, speed, zbfix::kHiLoStrategy);
        SimSetupRecord& sim = pair.sim;
        sim.IndexTableTypes.fill(0);
        for (auto& table : sim.IndexMask)
            for (auto& row : table) row.fill(0);
        sim.IndexTableTypes[6] = -1;  // hard hit/stand: 12 against 2, 16 against X
        sim.IndexMask[6][5][0] = 255;
        sim.IndexMask[6][1][8] = 255;
        sim.IndexTableTypes[3] = -1;  // pairs: 8,8 against 9
        sim.IndexMask[3][3][7] = 255;
        sim.IndexAddInsurance = -1;  // six decks: column 6
        sim.IndexAllInsurance = 0;
        sim.IndexSets.fill(0);
        sim.IndexSets[2] = -1;  // "Add DAS"
        sim.IndexCreateStrategy = -1;
        sim.IndexNewStrategyName = "Workers Made";
        pair.seat.SetupName = kSetupName;
        folder.writeSetup(kSetupName, pair);
        ctx->setup.edit([&](auto& sim, auto& seats) {
            sim = pair.sim;
            seats = pair.seat;
        });
        registered.push_back(ctx->windows.add(charts));
        registered.push_back(ctx->windows.add(index));
        registered.push_back(ctx->windows.add(strategy));
    }
    ~MultiIndexRun() override {
        ctx->setAsk(nullptr);
        ::unsetenv("ZB_ENGINE_TEST_SEED");
    }

    // The window on its step, made, handed to the owner and started as the
    // index port does; the strategy the launch has the generation make.
    std::unique_ptr<frmInd2> open() {
        IndexGenerationRequest request;
        request.newStrategyNumber = kNewStrategy;
        run::IndexStepTerms terms;
        terms.pollSeconds = 0.1;
        auto step = run::makeIndexStep(*ctx, /*inProcess=*/false, request, terms);
        const run::JobId id = run::adoptIndexStep(*ctx, step, 0);
        stepId = id;
        auto window = std::make_unique<frmInd2>(*ctx, step, id);
        run::startIndexStep(*ctx, step, id);
        return window;
    }

    zbfix::FixtureFolder folder;
    test::FakePlatform platform;
    test::FakeDesktop desktop;
    test::RecordingAskUser ask;
    test::FakeChartsPort charts;
    test::FakeIndexPort index;
    test::FakeStrategyPort strategy;
    std::unique_ptr<RunController> controller;
    std::unique_ptr<AppContext> ctx;
    run::JobId stepId = 0;  // the step of the window open() made last, as the owner knows it
    std::vector<WindowPorts::Registration> registered;
};

// The grid row of row r of the table titled `title`.
int gridRow(const mi::StageGrid& grid, const std::string& title, int r) {
    for (int i = 0; i < static_cast<int>(grid.rows.size()); ++i)
        if (grid.rows[static_cast<std::size_t>(i)].cells[0].text == title) return i + 1 + r;
    return -1;
}

// This test's child processes running the worker program.
int ownWorkers() {
    int n = 0;
    const fs::path worker = programFolder() / kWorkerProgramName;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::error_code ec;
        if (fs::read_symlink(entry.path() / "exe", ec) != worker || ec) continue;
        std::ifstream stat(entry.path() / "stat");
        std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
        const auto close = text.rfind(')');
        if (close == std::string::npos) continue;
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        if (parent == ::getpid() && state != 'Z') ++n;
    }
    return n;
}

std::string trimmed(std::string s) {
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

TEST_F(MultiIndexRun, BothStagesRunOnWorkersAndTheStrategyGridAndReportAgree) {
    const auto window = open();
    frmInd2& w = *window;
    ASSERT_TRUE(w.running()) << (platform.shown.empty() ? "" : platform.shown.back());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(20);
    while (w.running() && std::chrono::steady_clock::now() < deadline) QTest::qWait(50);
    ASSERT_FALSE(w.running());
    ASSERT_FALSE(platform.shown.empty());
    ASSERT_EQ(platform.shown.back(), "Done");
    EXPECT_TRUE(w.failedColumns().empty());
    EXPECT_EQ(w.stageNumber(), 2);
    EXPECT_LE(w.mostWorkersAlive(), 3);

    PlayStrategyRecord made;
    PlayStrategyExtension ext;
    readPlayStrategy(folder.path(), kNewStrategy, made, ext);
    const mi::StageGrid& grid = w.stageGrid();
    struct Cell {
        std::string title;
        int r, c;            // table row, grid column
        int set, table, row; // strategy element
    };
    const Cell cells[] = {
        {"Hard Hit/Stand: nDAS/S17", 6, 1, 0, 1, 5},
        {"Hard Hit/Stand: nDAS/S17", 2, 9, 0, 1, 1},
        {"Splitting Pairs: nDAS/S17", 4, 8, 0, 0, 3},
        {"Splitting Pairs: DAS/S17", 4, 8, 4, 0, 3},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(c.title + " row " + std::to_string(c.r));
        const int row = gridRow(grid, c.title, c.r);
        ASSERT_GT(row, 0);
        const mi::GridCell& shown = grid.rows[static_cast<std::size_t>(row)].cells[static_cast<std::size_t>(c.c)];
        EXPECT_NE(shown.back, mi::kWhite) << "every cell to compute got its result";
        const std::int16_t stored = made.indexCell(c.set, c.table, c.row, c.c - 1);
        const mi::ResultShow expect = mi::showResult(stored, std::to_string(stored));
        if (expect.setText) {
            EXPECT_EQ(shown.text, expect.text);
        }
    }
    // The well-known Hi-Lo indexes: stand on 16 against a ten from 0, on 12
    // against a 2 from +3, insure from +3. The quick search and its whole
    // true counts may put each a count lower or up to two higher.
    const auto within = [](int v, int low, int high) { return v >= low && v <= high; };
    EXPECT_PRED3(within, made.indexCell(0, 1, 1, 8), -1, 2);
    EXPECT_PRED3(within, made.indexCell(0, 1, 5, 0), 2, 5);
    EXPECT_PRED3(within, made.InsuranceByDecks[6], 20, 50);  // tenths of a count
    // A set-0 result is also the H17 set's.
    EXPECT_EQ(made.indexCell(2, 1, 1, 8), made.indexCell(0, 1, 1, 8));

    // The report, archived at the step's end: four cells of the first stage
    // column by column, then the pair of the DAS stage; no record twice.
    ASSERT_GT(w.archivedAs(), 0);
    const auto records =
        readIndexReportFile(folder.path() / ("sl" + std::to_string(w.archivedAs()) + ".REP"));
    ASSERT_EQ(records.size(), 5u);
    std::set<std::string> titles;
    for (const auto& r : records) titles.insert(trimmed(r.Title));
    EXPECT_EQ(titles.size(), 5u);
    auto at = [&](const std::string& part) {
        for (std::size_t i = 0; i < records.size(); ++i)
            if (records[i].Title.find(part) != std::string::npos) return static_cast<int>(i);
        return -1;
    };
    EXPECT_LT(at("12 vs. 2"), at("16 vs. X"));
    EXPECT_EQ(records.back().Title.find("(DAS/S17)"), 0u) << records.back().Title;

    w.show();
    w.close();
    ASSERT_GT(w.archivedAs(), 0);
    const auto log = readArchiveLog(folder.path(), w.archivedAs());
    ASSERT_TRUE(log.has_value());
    EXPECT_EQ(log->ArchiveKind, "X");
    EXPECT_TRUE(fs::exists(folder.path() / ("sl" + std::to_string(w.archivedAs()) + ".REP")));
}

class MultiIndexAbort : public MultiIndexRun {
protected:
    MultiIndexAbort() : MultiIndexRun(1) {}
};

TEST_F(MultiIndexAbort, AnAbortEndsOnlyTheWindowsOwnWorkers) {
    // A process of the worker program's name that the window did not start.
    const fs::path strayFolder = folder.path() / "stray";
    fs::create_directories(strayFolder);
    const fs::path stray = strayFolder / kWorkerProgramName;
    fs::copy_file("/bin/sleep", stray);
    std::string program = stray.string();
    std::string seconds = "600";
    char* argv[] = {program.data(), seconds.data(), nullptr};
    pid_t strayPid = -1;
    ASSERT_EQ(::posix_spawn(&strayPid, program.c_str(), nullptr, nullptr, argv, environ), 0);

    const auto window = open();
    frmInd2& w = *window;
    ASSERT_TRUE(w.running());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    bool anyRow = false;
    while (!anyRow && w.running() && std::chrono::steady_clock::now() < deadline) {
        QTest::qWait(50);
        indexdb::IndexDatabase db(folder.path() / indexdb::kFileName);
        anyRow = !db.rowsAfter(0).empty();
    }
    if (const char* pictures = std::getenv("ZB_SCREENSHOT_DIR")) {
        // A stage in progress.
        w.show();
        QTest::qWait(300);
        w.grab().save(QString::fromUtf8(pictures) + "/frmInd2.png");
    }
    ask.answers.push_back(true);
    w.cmdAbort_Click();
    EXPECT_FALSE(w.running());
    EXPECT_EQ(ctx->jobs().outcome(stepId), run::JobEnd::Aborted);
    EXPECT_EQ(platform.shown.back(), "Aborted.");
    EXPECT_EQ(ownWorkers(), 0) << "the window's workers have ended";
    EXPECT_EQ(::kill(strayPid, 0), 0) << "the stray process lives on";
    ::kill(strayPid, SIGKILL);
    int status = 0;
    ::waitpid(strayPid, &status, 0);
    // The database is whole and readable.
    indexdb::IndexDatabase db(folder.path() / indexdb::kFileName);
    EXPECT_NO_THROW(db.rowsAfter(0));
    EXPECT_TRUE(indexdb::isIndexDatabase(folder.path() / indexdb::kFileName));
}

// An insurance search that runs off its data in the window: one deck, 33
// cards behind the cut, a count that values every card +1 kept as a running
// count, so that the count at a hole card is fixed by its position: +1 to
// +19 at positions 4 to 22 (the dealer's ace and the cards from position 4
// on; the player's own two cards are not counted). Insurance never wins on
// this shoe (16 tens and 35 other cards left: 32 < 35), so the quickest
// search runs off the top of its data at +19: the cell says "above +19",
// the report's title too, and the strategy made insures at no count up to
// there.
class InsuranceAboveItsData : public MultiIndexRun {
protected:
    static constexpr int kCardsSeen = 301;
    InsuranceAboveItsData() : MultiIndexRun(0) {
        PlayStrategyRecord cardsSeen;
        PlayStrategyExtension ext;
        readPlayStrategy(folder.path(), zbfix::kHiLoStrategy, cardsSeen, ext);
        for (std::size_t v = 1; v <= 10; ++v)
            cardsSeen.CardValues[v] = 10;  // tenths of a point
        cardsSeen.TrueCountDivisor = 2;    // the running count itself
        cardsSeen.StartingCountsSet = 1;
        cardsSeen.StartingCounts.fill(0);
        SavePlayerRecord(folder.path(), kCardsSeen, cardsSeen, ext);
        SetupPair pair = ixtest::indexGame(1, false, 0, kCardsSeen);
        pair.sim.ShufflePointCards = 33;
        pair.sim.IndexTableTypes.fill(0);
        pair.sim.IndexAddInsurance = -1;  // one deck: column 1
        pair.sim.IndexAllInsurance = 0;
        pair.sim.IndexSets.fill(0);
        pair.sim.IndexCreateStrategy = -1;
        pair.sim.IndexNewStrategyName = "Workers Made";
        pair.seat.SetupName = kSetupName;
        folder.writeSetup(kSetupName, pair);
        ctx->setup.edit([&](auto& sim, auto& seats) {
            sim = pair.sim;
            seats = pair.seat;
        });
    }
};

TEST_F(InsuranceAboveItsData, TheCellTheReportAndTheStrategySayWhereTheDataEnded) {
    const auto window = open();
    frmInd2& w = *window;
    ASSERT_TRUE(w.running()) << (platform.shown.empty() ? "" : platform.shown.back());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(10);
    while (w.running() && std::chrono::steady_clock::now() < deadline)
        QTest::qWait(50);
    ASSERT_FALSE(w.running());
    ASSERT_FALSE(platform.shown.empty());
    ASSERT_EQ(platform.shown.back(), "Done");

    const mi::StageGrid& grid = w.stageGrid();
    const int row = grid.tableRowBase[mi::kInsuranceBlock] + 1;
    ASSERT_GT(row, 0);
    const mi::GridCell& shown = grid.rows[static_cast<std::size_t>(row)].cells[1];
    EXPECT_EQ(shown.text, "above +19");
    EXPECT_EQ(shown.back, static_cast<std::int32_t>(indexcell::kRed));

    PlayStrategyRecord made;
    PlayStrategyExtension ext;
    readPlayStrategy(folder.path(), kNewStrategy, made, ext);
    EXPECT_GT(made.InsuranceByDecks[1], 190) << "tenths of a count: not insured at +19 or below";

    ASSERT_GT(w.archivedAs(), 0);
    const auto records =
        readIndexReportFile(folder.path() / ("sl" + std::to_string(w.archivedAs()) + ".REP"));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(trimmed(records[0].Title), "1D Insurance above +19");
    w.show();
    if (const char* pictures = std::getenv("ZB_SCREENSHOT_DIR")) {
        QTest::qWait(300);
        w.grab().save(QString::fromUtf8(pictures) + "/frmInd2_insurance_above_its_data.png");
    }
    w.close();
}

}  // namespace
