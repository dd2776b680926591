// The worker program as the main program starts it, on the paths that end
// before any round is played: its command line, its data folder and
// settings, the status file and the job dispatch.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "app/run/logic/worker_master.h"
#include "common/records/play_strategy_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/testing/temp_folder.h"
#include "worker/worker_main.h"

namespace {

namespace fs = std::filesystem;

fs::path workerProgram() {
    return fs::read_symlink("/proc/self/exe").parent_path() / zb::kWorkerProgramName;
}

class WorkerProgram : public ::testing::Test {
protected:
    void writeSettings(const std::string& file, bool quillam, bool index, const std::string& setup = "Game") {
        zb::SettingsRecord settings;
        settings.CurrentSetupName = setup;
        settings.WorkerQuillamJob = quillam ? -1 : 0;
        settings.WorkerIndexJob = index ? -1 : 0;
        zb::writeSettingsFile(folder / file, settings);
    }
    // A set-up whose batch item needs the several-seat batch library (the
    // player plays two hands), empty otherwise: the Quillam job cannot
    // start it (status 2), the simulation job fails on it (status 1), and the
    // index job is not there yet (status 3).
    void writeSetup(const std::string& name) {
        zb::SetupPair pair;
        pair.sim.TwoHandsMode = 1;
        zb::saveSetupPair(folder.path(), name, pair);
    }

    // Starts the worker with `commandLine` on `dataFolder` (told the run's
    // own settings file `runSettings`, when given) and waits for it; its
    // error output goes to `errors`.
    int run(const std::string& commandLine, const fs::path& dataFolder, const std::string& runSettings = {},
            std::string* errors = nullptr) {
        zb::WorkerMaster master(workerProgram(), dataFolder, folder / "record.lst");
        EXPECT_EQ(master.start(1, commandLine, runSettings), "");
        EXPECT_TRUE(master.waitForAll(std::chrono::seconds(20)));
        if (errors) *errors = master.errorOutput(1);
        return master.exitStatus(1).value_or(-1);
    }
    int run(const std::string& commandLine) { return run(commandLine, folder.path()); }

    zb::testing::TempFolder folder;
};

TEST_F(WorkerProgram, BadCommandLinesDoNotStart) {
    writeSettings("zuvuzira.dat", false, false);
    writeSetup("Game");
    for (const char* line : {"", "x", "1,abc", "99999,1"})
        EXPECT_EQ(run(line), zb::kWorkerCannotStart) << line;
}

TEST_F(WorkerProgram, TheDataFolderMustExist) {
    EXPECT_EQ(run("1,5", folder / "nowhere"), zb::kWorkerCannotStart);
    EXPECT_FALSE(fs::exists(folder / "nowhere"));
}

TEST_F(WorkerProgram, SettingsAndSetupMustBeThere) {
    EXPECT_EQ(run("1,5"), zb::kWorkerCannotStart);  // no settings file
    writeSettings("zuvuzira.dat", false, false, "Absent");
    EXPECT_EQ(run("1,5"), zb::kWorkerCannotStart);  // no set-up pair
}

TEST_F(WorkerProgram, JobsWhoseEnginesAreNotThereEndWithTheirOwnStatus) {
    struct Case {
        const char* what;
        bool quillam;
        bool index;
        const char* setup;  // the only set-up pair in the folder
        int status;
    };
    const Case cases[] = {
        {"a Quillam job", true, false, "Game", zb::kWorkerCannotStart},
        // It reads zzzztempIx and runs, and stops for the missing playing strategy.
        {"an index job reads zzzztempIx", false, true, "zzzztempIx", zb::kWorkerCannotStart},
        {"an index job without zzzztempIx", false, true, "Game", zb::kWorkerCannotStart},
        {"both flags: the Quillam job, with zzzztempIx", true, true, "zzzztempIx", zb::kWorkerCannotStart},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& e : fs::directory_iterator(folder.path()))
            fs::remove(e.path());
        writeSettings("zuvuzira.dat", c.quillam, c.index);
        writeSetup(c.setup);
        EXPECT_EQ(run("3,25"), c.status);
        // Every worker that got as far as its data folder has its status
        // file.
        EXPECT_TRUE(fs::exists(folder / "temp3.rep"));
    }
}

TEST_F(WorkerProgram, ANegativeNumberReadsTheCompanionSettings) {
    writeSetup("Game");
    writeSettings("zuvuzira.dat", false, false);
    writeSettings("zuvuziraQm.dat", true, false);
    EXPECT_EQ(run("-2,7"), zb::kWorkerCannotStart);
    EXPECT_TRUE(fs::exists(folder / "temp2.rep"));
    EXPECT_EQ(run("0,5"), zb::kWorkerCannotStart);
    EXPECT_EQ(run("2,7"), zb::kWorkerRunFailed) << "a positive number reads the simulation settings";
}

// A worker of a run that has its own copy of the settings reads that copy
// and the pair it names, whatever "zuvuzira.dat" says meanwhile; a copy that
// is not there, one without its strategies folder, or a name that is no file
// of the data folder, starts nothing.
TEST_F(WorkerProgram, AWorkerToldTheRunsOwnSettingsReadsThem) {
    // "zuvuzira.dat" asks for a simulation of "Game", which fails on it
    // (status 1); each copy asks for something that ends otherwise.
    writeSetup("Game");
    writeSettings("zuvuzira.dat", false, false, "Game");
    writeSettings("batch.dat", true, false, "Game");  // the batch job, which cannot start this set-up
    writeSettings("sim.dat", false, false, "Absent");
    writeSettings("bare.dat", false, false, "Game");
    fs::create_directory(folder / "batch.str");
    fs::create_directory(folder / "sim.str");
    struct Case {
        const char* what;
        std::string runSettings;
        int status;
        std::string said;  // part of its error output
    };
    const Case cases[] = {
        {"the run's job", "batch.dat", zb::kWorkerCannotStart, ""},
        {"the run's set-up, not the settings' current one", "sim.dat", zb::kWorkerCannotStart, "Absent"},
        {"no such copy", "gone.dat", zb::kWorkerCannotStart,
         "the run's settings file " + (folder / "gone.dat").string() + " was not found."},
        {"a copy without its strategies", "bare.dat", zb::kWorkerCannotStart,
         "the run's strategies folder " + (folder / "bare.str").string() + " was not found."},
        {"a name outside the data folder", "../sim.dat", zb::kWorkerCannotStart,
         "ZB_RUN_SETTINGS \"../sim.dat\" names no file of the data folder."},
        {"without a copy: the command line's settings", "", zb::kWorkerRunFailed, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string errors;
        EXPECT_EQ(run("2,7", folder.path(), c.runSettings, &errors), c.status);
        EXPECT_NE(errors.find(c.said), std::string::npos) << errors;
    }
}

// A column of an index stage told the stage's own copy reads the stage's
// pair it names and plays the index job on it; it looks for no strategies
// folder of the copy (the stage's columns read the data folder's
// strategies), and stops, as an index job does here, for what this folder
// lacks (the playing strategy, the index engine).
TEST_F(WorkerProgram, AnIndexStagesColumnReadsTheStagesCopyWithoutAStrategiesFolder) {
    writeSetup("Game");
    writeSettings("zuvuzira.dat", false, false, "Game");
    writeSetup("zzzztempIx");
    writeSettings("zzzztempIx.dat", false, true, "zzzztempIx");
    std::string errors;
    EXPECT_EQ(run("2", folder.path(), "zzzztempIx.dat", &errors), zb::kWorkerCannotStart);
    EXPECT_EQ(errors.find("strategies folder"), std::string::npos) << errors;
}

TEST_F(WorkerProgram, TheStatusFileKeepsWhatItHolds) {
    writeSettings("zuvuzira.dat", true, false);
    writeSetup("Game");
    folder.write("temp4.rep", std::string(404, 'r'));
    EXPECT_EQ(run("4"), zb::kWorkerCannotStart);
    EXPECT_EQ(folder.read("temp4.rep"), std::string(404, 'r'));
}

TEST_F(WorkerProgram, ARunWhoseSetUpTheEngineRefusesFails) {
    // A Standard set-up on zbgo1a whose betting strategy is not in the data
    // folder: the engine refuses it, and the run stops with the engine's
    // message instead of playing.
    writeSettings("zuvuzira.dat", false, false);
    zb::SetupPair pair;
    pair.sim.PlayersChar = 1;
    pair.seat.SeatPlayNumber[0] = 1;
    zb::saveSetupPair(folder.path(), "Game", pair);
    zb::SavePlayerRecord(folder.path(), 1, zb::PlayStrategyRecord(), zb::PlayStrategyExtension());
    EXPECT_EQ(run("1,0"), zb::kWorkerRunFailed);
    EXPECT_FALSE(fs::exists(folder / "xxx1.SZZ"));
}

// Settings that name no set-up (blank or padding only) are named as such,
// not asked for "a name" as a box of a window would.
TEST_F(WorkerProgram, SettingsWithoutACurrentSetUpSaySo) {
    for (const char* name : {"", "   "}) {
        SCOPED_TRACE(std::string("set-up \"") + name + "\"");
        writeSettings("zuvuzira.dat", false, false, name);
        const char* before = std::getenv("ZB_DATA_DIR");
        const std::string kept = before ? before : "";
        ::setenv("ZB_DATA_DIR", folder.path().c_str(), 1);
        std::ostringstream errors;
        const int status = zb::WorkerMain({"2,5"}, -1, errors);
        if (before) ::setenv("ZB_DATA_DIR", kept.c_str(), 1);
        else ::unsetenv("ZB_DATA_DIR");
        EXPECT_EQ(status, zb::kWorkerCannotStart);
        EXPECT_EQ(errors.str(), "zbmultia 2: the settings file " + (folder / "zuvuzira.dat").string() +
                                    " names no current set-up: open a configuration and start the run again.\n");
    }
}

TEST_F(WorkerProgram, WorkerMainTakesOneArgument) {
    std::ostringstream errors;
    EXPECT_EQ(zb::WorkerMain({}, -1, errors), zb::kWorkerCannotStart);
    EXPECT_EQ(zb::WorkerMain({"1,2", "3"}, -1, errors), zb::kWorkerCannotStart);
    EXPECT_NE(errors.str().find("one argument"), std::string::npos);
}

}  // namespace
