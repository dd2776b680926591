// Tests of old_user_files.h: the one-time upgrade of the older product's user files.
#include "app/setup/logic/old_user_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/records/sim_setup_record.h"
#include "common/testing/temp_folder.h"
namespace fs = std::filesystem;
using namespace zb;
using namespace zb::setup;

namespace {

// Builds older-form files in a temporary folder, runs upgradeOldUserFiles on them and checks the
// new files, the returned lists and the settings. oldStrategy and oldSetup write the input, and
// strategyName reads a converted name back. The settings record, save counter and callback belong
// to the fixture, so a second upgrade within one test sees the mark left by the first, while
// another test starts from a new record.
class OldFiles : public ::testing::Test {
protected:
    void oldStrategy(int slot, const std::string& name, std::int16_t seven = 10) {
        PlayStrategyRecord s;
        s.StrategyName = name;
        // The values 3, 6 up to 30 differ from card to card, so a value landing on the wrong card
        // would break the red seven comparison. Card 7 is overwritten just below.
        for (int card = 1; card <= 10; ++card)
            s.CardValues[card] = static_cast<std::int16_t>(card * 3);
        s.CardValues[7] = seven;
        writeFileAtomic(dir / ("US" + std::to_string(slot) + ".BIN"), s.toBytes());
    }
    // One older set-up is two files sharing a two-digit slot: slot 3 gives simcfg03.bin with the
    // title and setup03.zb with the rules. The buffer has room for two digits and the terminator,
    // so the slot must stay below 100.
    void oldSetup(int slot, const std::string& title, std::int16_t decks) {
        char nn[3];
        std::snprintf(nn, sizeof nn, "%02d", slot);
        SeatSetupRecord seat;
        seat.SetupName = title;
        SimSetupRecord sim;
        sim.SimulatorType = decks;  // a value to recognise the record by
        writeFileAtomic(dir / (std::string("simcfg") + nn + ".bin"), seat.toBytes());
        writeFileAtomic(dir / (std::string("setup") + nn + ".zb"), sim.toBytes());
    }
    std::string strategyName(const std::string& file) {
        std::string name =
            PlayStrategyRecord::fromBytes(readExactFile(dir / file, PlayStrategyRecord::kSize)).StrategyName;
        // Drops the blanks that pad the stored name. For a name of blanks alone the search gives
        // npos, npos + 1 wraps to 0, and the whole name is erased.
        name.erase(name.find_last_not_of(' ') + 1);
        return name;
    }

    // Must stay above dir: members are initialised in the order they are declared, and dir takes
    // its path from here.
    zb::testing::TempFolder temp;
    fs::path dir = temp.path();
    SettingsRecord settings;
    int saves = 0;
    std::function<void()> save = [this] { ++saves; };
};

TEST_F(OldFiles, StrategiesGoToTheirNewNumbers) {
    oldStrategy(9, "User 9");
    oldStrategy(12, "Hi-Lo");
    oldStrategy(20, "User twenty");
    oldStrategy(0, "Basic");
    oldStrategy(81, "Beyond the range");
    const OldFileUpgrade done = upgradeOldUserFiles(settings, dir, save);
    ASSERT_TRUE(done.ran);
    EXPECT_TRUE(done.failed.empty());
    struct Case {
        const char* file;
        bool exists;
    };
    const Case cases[] = {
        {"USP109.DAT", false},                        // slot 9 named "User ..." is left out
        {"USP9.DAT", false},   {"USP104.DAT", true},  // slot 12 is user number 104
        {"USP12.DAT", false},  {"USP20.DAT", true},   // outside the user slots the name does not matter
        {"USP0.DAT", true},    {"USP81.DAT", false},  // only slots up to 80 are looked at
    };
    // Slots 9 and 12 are checked under the old and the new number, so a file copied without
    // renumbering fails as well.
    for (const Case& c : cases)
        EXPECT_EQ(fs::exists(dir / c.file), c.exists) << c.file;
    EXPECT_EQ(strategyName("USP104.DAT"), "Hi-Lo");
    EXPECT_EQ(strategyName("USP20.DAT"), "User twenty");
    // Slot 81 is not reported either; only the file left out for its name is listed.
    EXPECT_EQ(done.skipped, (std::vector<std::string>{"US9.BIN"}));
}

TEST_F(OldFiles, RedSevenOfTheOlderFormIsConverted) {
    oldStrategy(30, "Red Seven", 10000);
    upgradeOldUserFiles(settings, dir, save);
    const PlayStrategyRecord s =
        PlayStrategyRecord::fromBytes(readExactFile(dir / "USP30.DAT", PlayStrategyRecord::kSize));
    EXPECT_EQ(s.CardValues[7], 10) << "the red seven counts one point";
    EXPECT_EQ(s.BlackCardValues[7], 0) << "the black seven none";
    for (int card : {1, 2, 3, 4, 5, 6, 8, 9, 10})
        EXPECT_EQ(s.BlackCardValues[card], s.CardValues[card]) << card;
    EXPECT_EQ(s.SeparateRedBlack, -1);

    // A seven of 10 is already in the new form: the function returns false and leaves the flag at
    // 0.
    PlayStrategyRecord plain;
    plain.CardValues[7] = 10;
    EXPECT_FALSE(convertRedSeven(plain));
    EXPECT_EQ(plain.SeparateRedBlack, 0);
}

TEST_F(OldFiles, SetupSlotsBecomeNamedPairs) {
    oldSetup(3, "Six Deck", 6);
    oldSetup(4, "User Four", 4);
    const OldFileUpgrade done = upgradeOldUserFiles(settings, dir, save);
    ASSERT_TRUE(setupPairExists(dir, "Six Deck"));
    EXPECT_EQ(loadSetupPair(dir, "Six Deck").sim.SimulatorType, 6);
    EXPECT_FALSE(setupPairExists(dir, "User Four"));
    // A skipped pair is listed once, under the name of its setup file.
    EXPECT_EQ(done.skipped, (std::vector<std::string>{"setup04.zb"}));
}

TEST_F(OldFiles, RunsOnceAndMarksTheSettingsBeforeTheSetups) {
    oldStrategy(12, "Hi-Lo");
    oldSetup(3, "Six Deck", 6);
    // Starts at 0, so the -1 checked below can only come from a callback that ran after the
    // settings were marked.
    std::int16_t markWhenSaved = 0;
    save = [&] {
        ++saves;
        markWhenSaved = settings.SettingsInitialised;
        EXPECT_FALSE(setupPairExists(dir, "Six Deck"))
            << "the mark is saved before the set-ups are converted";
    };
    upgradeOldUserFiles(settings, dir, save);
    EXPECT_EQ(saves, 1);
    EXPECT_EQ(markWhenSaved, -1);
    EXPECT_EQ(settings.LastUserStrategy, 110);
    EXPECT_EQ(settings.TableIndexHigh, 99);
    EXPECT_EQ(settings.TableIndexLow, -99);
    EXPECT_EQ(trimRight(settings.ChartTitle), "Summary Chart");

    // With the converted file gone, only a second conversion of US12.BIN could bring it back.
    fs::remove(dir / "USP104.DAT");
    const OldFileUpgrade again = upgradeOldUserFiles(settings, dir, save);
    EXPECT_FALSE(again.ran);
    EXPECT_FALSE(fs::exists(dir / "USP104.DAT")) << "older files that remain are not converted again";
    EXPECT_EQ(saves, 1);
}

TEST_F(OldFiles, UnreadableOrUnnamedFilesAreListedAndTheRestGoesOn) {
    writeFileAtomic(dir / "US5.BIN", Bytes(100, 'x'));  // too short for a strategy
    oldStrategy(6, "Good");
    oldSetup(2, "../escape", 2);  // a name that cannot become a file name
    const OldFileUpgrade done = upgradeOldUserFiles(settings, dir, save);
    ASSERT_EQ(done.failed.size(), 2u);
    EXPECT_EQ(done.failed[0].first, "US5.BIN");
    EXPECT_EQ(done.failed[1].first, "setup02.zb");
    EXPECT_TRUE(fs::exists(dir / "USP6.DAT"));
    // Joined to the folder unchecked, the title "../escape" would lead one level up, so that is
    // where a stray file is looked for.
    EXPECT_FALSE(fs::exists(dir.parent_path() / "escape.zba"));
}

}  // namespace
