// Tests of setup_pair.h: a configuration.
#include "common/records/setup_pair.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "common/records/field_text.h"
#include "common/records/file_io.h"
#include "common/testing/byte_patterns.h"

namespace fs = std::filesystem;

namespace {

using zb::testing::randomBytes;

// Fills both records with seeded bytes, so fields no test mentions hold content too and a byte
// lost on the way to disk shows up. The seat record takes seed + 1: variedPair(3) uses 3 and 4,
// variedPair(4) uses 4 and 5. The shared 4 does no harm, since the tests compare sim with sim and
// seat with seat.
zb::SetupPair variedPair(unsigned seed) {
    zb::SetupPair p;
    p.sim = zb::SimSetupRecord::fromBytes(randomBytes(zb::SimSetupRecord::kSize, seed));
    p.seat = zb::SeatSetupRecord::fromBytes(randomBytes(zb::SeatSetupRecord::kSize, seed + 1));
    return p;
}

// Gives each test an empty folder of its own, with helpers that write, read and list files there
// directly, so the results of saveSetupPair and loadSetupPair are checked against the disk.
class SetupPairFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test runs going on at the same time apart; the test name keeps
        // tests within one process apart.
        dir = fs::temp_directory_path() / ("zb_setup_pair_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a folder left by an interrupted run may carry this very name;
        // its files would turn up in listing().
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    // GoogleTest runs this after a failed expectation too. The removal is recursive, which the
    // test that nests folders under "Keep.cfa" relies on.
    void TearDown() override { fs::remove_all(dir); }

    // Writes the bytes as given under the exact spelling given, replacing earlier content. Binary
    // mode matters because a data byte of 10 could otherwise be expanded to a line ending. The
    // stream closes on return, so the file is complete before the next call reads it.
    void put(const std::string& name, const zb::Bytes& data) {
        std::ofstream out(dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data.data()), static_cast<std::streamsize>(data.size()));
    }
    zb::Bytes get(const std::string& name) { return zb::readWholeFile(dir / name); }
    // Returns names as they are spelled on disk, folders included, without descending into them.
    // The set makes comparisons independent of the order in which the directory is iterated.
    std::set<std::string> listing() {
        std::set<std::string> names;
        for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
        return names;
    }
    fs::path dir;
};

TEST_F(SetupPairFiles, SaveThenLoadGivesTheSameBytes) {
    zb::SetupPair p = variedPair(11);
    zb::saveSetupPair(dir, "  My Set Up ", p);  // surrounding blanks are not part of the name
    EXPECT_EQ(listing(), (std::set<std::string>{"My Set Up.zba", "My Set Up.cfa"}));
    // The file must be the bare record image: a header or trailer added by the save would fail
    // here, though a matching load might hide it.
    EXPECT_EQ(get("My Set Up.zba"), p.sim.toBytes());
    EXPECT_EQ(get("My Set Up.cfa"), p.seat.toBytes());

    zb::SetupPair back = zb::loadSetupPair(dir, "My Set Up");
    EXPECT_EQ(back.sim.toBytes(), p.sim.toBytes());
    EXPECT_EQ(back.seat.toBytes(), p.seat.toBytes());
    EXPECT_TRUE(zb::setupPairExists(dir, "My Set Up"));
}

TEST_F(SetupPairFiles, NamesAreMatchedWithoutRegardToCase) {
    zb::SetupPair p = variedPair(3);
    put("MYSETUP.ZBA", p.sim.toBytes());
    put("mysetup.Cfa", p.seat.toBytes());
    // The two files differ in spelling from the request and from each other, so both have to be
    // looked up by folded name.
    zb::SetupPair back = zb::loadSetupPair(dir, "MySetup");
    EXPECT_EQ(back.sim.toBytes(), p.sim.toBytes());

    // Saving replaces the files as they are spelled; no second spelling appears.
    zb::SetupPair q = variedPair(4);
    zb::saveSetupPair(dir, "MySetup", q);
    EXPECT_EQ(listing(), (std::set<std::string>{"MYSETUP.ZBA", "mysetup.Cfa"}));
    EXPECT_EQ(get("mysetup.Cfa"), q.seat.toBytes());
}

// One damaged pair and the error it must give. The two flags are needed because length 0 alone
// cannot tell an empty file from a missing one.
struct DamagedCase {
    const char* what;
    std::size_t zbaLength;  // 0 with present = false: missing
    bool zbaPresent;
    std::size_t cfaLength;
    bool cfaPresent;
    const char* fileNamed;  // the file the message must name
    const char* wording;    // part of the message
};

// A whole .zba has 17564 bytes and a whole .cfa 10400. Each row damages one file and keeps the
// other whole or of full length, so the message has one right file to name. Empty has its own
// wording; 17000 is "too short", 17565 is "wrong length".
const DamagedCase kDamaged[] = {
    {"set-up file missing", 0, false, 10400, true, "Bad.zba", "not found"},
    {"seat file missing", 17564, true, 0, false, "Bad.cfa", "not found"},
    {"set-up file empty", 0, true, 10400, true, "Bad.zba", "empty"},
    {"set-up file truncated", 17000, true, 10400, true, "Bad.zba", "too short"},
    {"seat file truncated", 17564, true, 2676, true, "Bad.cfa", "too short"},
    {"set-up file too long", 17565, true, 10400, true, "Bad.zba", "wrong length"},
    {"seat file too long", 17564, true, 20800, true, "Bad.cfa", "wrong length"},
};

TEST_F(SetupPairFiles, DamagedPairsGiveAClearErrorAndWriteNothing) {
    for (const auto& c : kDamaged) {
        // SetUp runs once per test, not per row, so the folder is emptied here; otherwise a
        // "missing" row would find the file of the row before.
        fs::remove_all(dir);
        fs::create_directories(dir);
        if (c.zbaPresent) put("Bad.zba", zb::Bytes(c.zbaLength, 7));
        if (c.cfaPresent) put("Bad.cfa", zb::Bytes(c.cfaLength, 7));
        const auto before = listing();
        try {
            zb::loadSetupPair(dir, "Bad");
            // Reached when the load returns normally. It records a failure without leaving the
            // test, so the later rows still run.
            ADD_FAILURE() << c.what << ": no error";
        } catch (const zb::FileError& e) {
            const std::string msg = e.what();
            EXPECT_NE(msg.find(c.fileNamed), std::string::npos) << c.what << ": " << msg;
            EXPECT_NE(msg.find(c.wording), std::string::npos) << c.what << ": " << msg;
        }
        // Catches a load that creates the missing file while trying to open it.
        EXPECT_EQ(listing(), before) << c.what;
        if (c.zbaPresent) {
            EXPECT_EQ(get("Bad.zba").size(), c.zbaLength) << c.what;
        }
    }
}

// Every pair the program writes for itself has a name no other of them
// has, in any letter case: the engine instances' "zzzztemp<N>" (0 in the
// program, the worker's number in a worker), the runs' own copies, the index
// stage's pair and each worker's insurance pair beside it.
TEST(ProgramSetupNames, EveryProgramPairHasANameOfItsOwn) {
    std::vector<std::string> names{zb::kSimulationRunCopyName, zb::kBatchRunCopyName,
                                   zb::kIndexStageSetupName};
    // Both bounds are included, giving 65 names; with the 3 fixed names and the 23 of the next
    // loop, 91 names must differ.
    for (int instance = 0; instance <= 64; ++instance)
        names.push_back(zb::tempSetupName(instance));
    for (int worker = 1; worker <= 23; ++worker)
        names.push_back(zb::kIndexStageSetupName + std::to_string(worker));
    std::set<std::string> folded;
    for (const std::string& name : names) {
        // insert reports false in second when the folded name is already in the set, so two names
        // differing just in letter case count as a clash.
        EXPECT_TRUE(folded.insert(zb::foldCase(name)).second) << name << " names two of the program's pairs";
        EXPECT_TRUE(zb::programSetupName(name)) << name;
    }
}

TEST_F(SetupPairFiles, EngineReadTakesAMissingFileAsZerosWithoutCreatingIt) {
    zb::SetupPair p = variedPair(5);
    put("zzzztemp2.cfa", p.seat.toBytes());
    // Unlike loadSetupPair, this call accepts an absent half: the sim record comes back zero while
    // the seat record is read from its file.
    zb::SetupPair back = zb::readSetupPairOrZeros(dir, zb::tempSetupName(2));
    EXPECT_EQ(back.sim.toBytes(), zb::Bytes(zb::SimSetupRecord::kSize, 0));
    EXPECT_EQ(back.seat.toBytes(), p.seat.toBytes());
    EXPECT_EQ(listing(), (std::set<std::string>{"zzzztemp2.cfa"}));

    // A file that is there but short is still an error.
    put("zzzztemp2.zba", zb::Bytes(100, 1));
    EXPECT_THROW(zb::readSetupPairOrZeros(dir, "zzzztemp2"), zb::FileError);
}

TEST_F(SetupPairFiles, NamesThatCannotBeFileNamesAreRefusedAndNothingIsWritten) {
    // The last entry holds a real tab character, and "a\\b" a single backslash.
    const char* bad[] = {"", "   ", "../outside", "a/b", "a\\b", "x..y", "a:b", "what?", "tab\there"};
    for (const char* name : bad) {
        EXPECT_THROW(zb::saveSetupPair(dir, name, zb::SetupPair{}), zb::SetupNameError) << name;
        EXPECT_THROW(zb::loadSetupPair(dir, name), zb::SetupNameError) << name;
    }
    EXPECT_TRUE(listing().empty());
    // "../outside" would land in the parent folder, which listing() does not look at.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "outside.zba"));
}

TEST_F(SetupPairFiles, ANameThatCannotBeAFileNameNamesNoConfiguration) {
    // Pairs that such names would reach, were they taken as paths.
    zb::SetupPair p = variedPair(7);
    zb::saveSetupPair(dir, "outside", p);
    zb::saveSetupPair(dir, "x", p);
    // The third name leaves the folder and comes back to the saved "outside" pair, and "./x"
    // reaches the saved "x". Taken as paths, both would be found, so false proves that the name
    // itself was refused.
    const std::string bad[] = {"", "   ", "../" + dir.filename().string() + "/outside", "./x", "x..y", "a:b",
                               "what?"};
    for (const std::string& name : bad)
        EXPECT_FALSE(zb::setupPairExists(dir, name)) << name;
    EXPECT_TRUE(zb::setupPairExists(dir, " x "));
}

TEST_F(SetupPairFiles, AFailedSaveLeavesBothOldFilesInPlace) {
    zb::SetupPair old = variedPair(21);
    zb::saveSetupPair(dir, "Keep", old);
    // The seat file cannot be replaced: a folder stands where its new copy
    // would be renamed to.
    fs::remove(dir / "Keep.cfa");
    fs::create_directory(dir / "Keep.cfa");
    // A folder with content cannot be replaced by renaming a file onto it, nor cleared by a plain
    // remove.
    fs::create_directory(dir / "Keep.cfa" / "inside");
    EXPECT_THROW(zb::saveSetupPair(dir, "Keep", variedPair(22)), zb::FileError);
    // The failure concerns the seat file, yet the set-up file must hold the old bytes: a pair is
    // replaced as a whole or not at all.
    EXPECT_EQ(get("Keep.zba"), old.sim.toBytes());
    EXPECT_TRUE(fs::is_directory(dir / "Keep.cfa"));
    EXPECT_EQ(listing(), (std::set<std::string>{"Keep.zba", "Keep.cfa"}));  // no temporary files left
}

TEST_F(SetupPairFiles, NewConfigurationIsACopyOfTheModelUnderItsNewName) {
    zb::SetupPair sample = variedPair(31);
    // The seeded bytes leave an arbitrary value here; 0 marks the payoffs as still being in the
    // older unit.
    sample.sim.BonusPayoffsScaled = 0;
    sample.sim.BonusPayoffs[15] = 3;  // older unit: halves of the bet
    zb::saveSetupPair(dir, zb::kSampleSetupName, sample);

    zb::SetupPair made = zb::createSetupFromModel(dir, " Fresh ");
    EXPECT_EQ(zb::trimRight(made.seat.SetupName), "Fresh");
    // 3 halves are 1.5 bets, stored in the new unit as 15, that is, in tenths. The flag checked
    // next turns to -1, which marks the amounts as converted.
    EXPECT_EQ(made.sim.BonusPayoffs[15], 15);
    EXPECT_EQ(made.sim.BonusPayoffsScaled, -1);
    zb::SetupPair back = zb::loadSetupPair(dir, "Fresh");
    EXPECT_EQ(back.sim.toBytes(), made.sim.toBytes());
    EXPECT_EQ(back.seat.toBytes(), made.seat.toBytes());
    // Everything but the name and the scaled amounts is the model's.
    EXPECT_EQ(back.seat.SeatPlayName, sample.seat.SeatPlayName);
    EXPECT_EQ(back.sim.ReservedTail, sample.sim.ReservedTail);
}

TEST_F(SetupPairFiles, NewConfigurationRefusals) {
    zb::saveSetupPair(dir, zb::kSampleSetupName, variedPair(41));
    zb::saveSetupPair(dir, "Taken", variedPair(42));
    // One file of a pair is enough to make its name taken, and the upper-case extension must not
    // hide it.
    put("HalfThere.CFA", zb::Bytes(10400, 0));
    struct Case {
        std::string name;
        std::string message;
    } cases[] = {
        {"", "You must enter a name in the text box above."},
        {"  ", "You must enter a name in the text box above."},
        {"taken", "A configuration with that name already exists."},
        {"HalfThere", "A configuration with that name already exists."},
        {"a/b", zb::checkFileBaseName("a/b")},
    };
    const auto before = listing();
    for (const auto& c : cases) {
        try {
            zb::createSetupFromModel(dir, c.name);
            ADD_FAILURE() << "accepted \"" << c.name << "\"";
        } catch (const zb::SetupNameError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.name;
        }
    }
    // The name "New" is acceptable here; the failure comes from the model's files, hence FileError
    // instead of SetupNameError.
    EXPECT_THROW(zb::createSetupFromModel(dir, "New", "No Such Model"), zb::FileError);
    EXPECT_EQ(listing(), before);
}

}  // namespace
