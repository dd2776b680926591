// Tests of shuffle_library.h: what the shuffle library decides.
#include "app/shuffle/logic/shuffle_library.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "common/ask/tests/recording_ask_user.h"
#include "common/records/file_io.h"
#include "common/services/messages.h"
#include "common/services/tests/fake_platform.h"
#include "common/testing/temp_folder.h"

namespace shuffle_library_cases {
namespace {

using namespace zb;
using namespace zb::shuffle;

// Drives the shuffle library over a temporary data folder, with prepared answers in place of a
// user, and checks the files, the settings and the messages that each action leaves behind. Whole
// records are written as raw bytes made here, damaged ones as short strings. Actions return true
// when done; a refusal returns false and gives one message. New shuffles and imports take their
// numbers from 2001 upwards.
std::string recordBytes(const ShuffleScriptRecord& r) {
    const Bytes b = r.toBytes();
    return std::string(b.begin(), b.end());
}

// Members are built in the order they are declared, and several take earlier ones as arguments:
// messages needs platform, settings needs messages, and library needs dir, settings, shuffles and
// ask. Keep library last and the others in this order.
struct Library : ::testing::Test {
    zb::testing::TempFolder dir;
    test::FakePlatform platform;
    MessageService messages{platform};
    SettingsService settings{messages};
    ShuffleService shuffles;
    test::RecordingAskUser ask;
    ShuffleLibrary library{dir.path(), settings, shuffles, ask};

    // Writes the file directly, so a test can choose the number and the upper or lower case of the
    // name without going through the library.
    void put(const std::string& file, const std::string& name) {
        dir.write(file, recordBytes(blankShuffle(name)));
    }
    // Flattens the tree to "parent/key=text" lines in node order. The root has no parent, so its
    // line starts with the slash. Damaged files are not nodes and do not appear.
    std::vector<std::string> texts(bool numbers = false) {
        std::vector<std::string> out;
        for (const auto& n : libraryTree(dir.path(), numbers).nodes)
            out.push_back(n.parent + "/" + n.key + "=" + n.text);
        return out;
    }
};

TEST_F(Library, TreeSplitsStandardAndUserShufflesAndNamesDamagedFiles) {
    put("USH0.dat", "Standard");
    put("ush2000.dat", "Last standard");
    put("USh2001.dat", "Mine & yours");
    dir.write("USH7.dat", "short");
    // A whole record under a name without a number is passed over silently: it is neither a node
    // nor one of the damaged files counted below.
    dir.write("USHabc.dat", recordBytes(blankShuffle("not listed")));
    // The groups split between 2000 and 2001, and the file names match in any mix of upper and
    // lower case.
    EXPECT_EQ(texts(), (std::vector<std::string>{
                           "/Shuffles=Shuffles", "Shuffles/Standard Shuffles=Standard Shuffles",
                           "Shuffles/User Shuffles=User Shuffles", "Standard Shuffles/0=Standard",
                           "Standard Shuffles/2000=Last standard", "User Shuffles/2001=Mine & yours"}));
    const auto tree = libraryTree(dir.path(), true);
    ASSERT_EQ(tree.damaged.size(), 1u);
    EXPECT_NE(tree.damaged[0].find("USH7.dat"), std::string::npos);
    // With numbers on, the text ends in the file name as it is spelt on disk.
    EXPECT_EQ(tree.nodes.back().text, "Mine & yours [USh2001.dat]");
    EXPECT_EQ(withAmpersandsShown("Mine & yours"), "Mine && yours");
}

TEST_F(Library, NewWithoutSelectionMakesABlankUserShuffleInUse) {
    EXPECT_TRUE(library.create(std::nullopt, "Casino A"));
    const ShuffleScriptRecord made = loadShuffle(dir.path(), 2001);
    EXPECT_EQ(made.name(), "Casino A");
    EXPECT_EQ(made.StepCode[1], 'Z');
    EXPECT_EQ(made.Size[1], 6);
    EXPECT_EQ(made.Size2[1], 70);
    EXPECT_EQ(made.Spread[1], 13);
    EXPECT_FALSE(made.hasStep(2));
    EXPECT_EQ(settings.Settings.CurrentShuffle, 2001);
    EXPECT_EQ(settings.Settings.LastUserShuffle, 2001);
    EXPECT_EQ(shuffles.ShuffleScript.name(), "Casino A");
    // The shuffle put in use is also written to defush.dat, beside its own numbered file.
    EXPECT_EQ(readShuffleFile(dir / "defush.dat").StepCode[1], 'Z');
}

TEST_F(Library, NewCopiesTheSelectedShuffle) {
    ShuffleScriptRecord source = blankShuffle("Source");
    source.StepCode[2] = 'S';
    source.FromPile[2] = 2;
    saveShuffle(dir.path(), 5, source);
    // The next number follows this setting and not the folder: no user file exists here, yet the
    // copy becomes 2004.
    settings.update([&](auto& s) { s.LastUserShuffle = 2003; });
    // A selection is the key of a tree node, that is, the shuffle number as text.
    EXPECT_TRUE(library.create(std::string("5"), "Copy"));
    const ShuffleScriptRecord made = loadShuffle(dir.path(), 2004);
    EXPECT_EQ(made.name(), "Copy");
    EXPECT_EQ(made.StepCode[2], 'S');
    EXPECT_EQ(settings.Settings.CurrentShuffle, 2004);
}

TEST_F(Library, RefusalsChangeNothing) {
    put("USH7.dat", "x");
    dir.write("USH8.dat", "damaged");
    // A current shuffle other than 0 makes it visible if a refusal resets or replaces it.
    settings.update([&](auto& s) { s.CurrentShuffle = 7; });
    struct Case {
        const char* what;
        std::function<bool()> act;
        const char* message;
    };
    // A group key counts as a selection but not as a shuffle, so New and Open refuse it with
    // different messages. A name made of one blank counts as no name.
    const Case cases[] = {
        {"open nothing", [&] { return library.open(std::nullopt); }, "You must select a shuffle first."},
        {"open a group", [&] { return library.open(std::string(kUserGroup)); },
         "You must select a shuffle first."},
        {"new without name", [&] { return library.create(std::nullopt, " "); }, "Type in a shuffle name"},
        {"new on a group", [&] { return library.create(std::string(kUserGroup), "n"); },
         "You are not clicked on a shuffle."},
        {"delete nothing", [&] { return library.remove(std::nullopt, ""); },
         "Select a shuffle from the list before hitting DELETE."},
        {"delete shuffle 0", [&] { return library.remove(std::string("0"), "Standard"); },
         "You cannot delete the standard shuffle."},
        {"import cancelled", [&] { return library.importFrom(std::nullopt); }, "Canceled"},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that the count of one covers this refusal alone.
        ask.messages.clear();
        EXPECT_FALSE(c.act()) << c.what;
        ASSERT_EQ(ask.messages.size(), 1u) << c.what;
        EXPECT_EQ(ask.messages[0], c.message) << c.what;
    }
    // A damaged source of New is named.
    ask.messages.clear();
    EXPECT_FALSE(library.create(std::string("8"), "n"));
    ASSERT_EQ(ask.messages.size(), 1u);
    EXPECT_NE(ask.messages[0].find("USH8.dat"), std::string::npos);
    // Still the two files put there at the start: nothing was created and nothing deleted.
    EXPECT_EQ(dir.fileCount(), 2);
    EXPECT_EQ(settings.Settings.CurrentShuffle, 7);
}

TEST_F(Library, DeletingTheShuffleInUseFallsBackToTheStandardShuffle) {
    put("USH5.dat", "Five");
    put("USH2002.dat", "Mine");
    settings.update([&](auto& s) { s.CurrentShuffle = 5; });
    // One answer is used per question: the first delete is declined and leaves the file, so the
    // second can remove it.
    ask.answers = {false, true, true};
    EXPECT_FALSE(library.remove(std::string("5"), "Five"));
    EXPECT_EQ(ask.questions[0], "Delete Confirm: Are you sure you want to delete shuffle Five");
    EXPECT_TRUE(library.remove(std::string("5"), "Five"));
    // The fallback sets number 0 although this folder holds no USH0.dat.
    EXPECT_EQ(settings.Settings.CurrentShuffle, 0);
    EXPECT_TRUE(library.remove(std::string("2002"), "Mine"));
    EXPECT_EQ(dir.fileCount(), 0);
}

TEST_F(Library, ImportMovesOnlyWholeShufflesInUnderNewNumbers) {
    // A folder of its own beside the data folder (one temporary folder per test).
    const std::filesystem::path outside = dir / "elsewhere";
    std::filesystem::create_directories(outside);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(outside / name, std::ios::binary) << text;
    };
    write("a.shf", recordBytes(blankShuffle("Imported A")));
    write("b.shf", recordBytes(blankShuffle("Imported B")));
    // 100 bytes are not a whole record, so the import must refuse the file.
    write("bad.shf", std::string(100, 'x'));
    EXPECT_TRUE(library.importFrom(outside / "a.shf"));
    EXPECT_TRUE(library.importFrom(outside / "b.shf"));
    EXPECT_FALSE(library.importFrom(outside / "bad.shf"));
    // The two good imports say nothing; the one message belongs to the refused file.
    ASSERT_EQ(ask.messages.size(), 1u);
    EXPECT_NE(ask.messages[0].find("bad.shf"), std::string::npos);
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(outside), std::filesystem::directory_iterator()),
        1);  // the refused file stays where it was
    EXPECT_EQ(texts().back(), "User Shuffles/2002=Imported B");
    EXPECT_EQ(loadShuffle(dir.path(), 2001).name(), "Imported A");
    // Importing does not put a shuffle in use, unlike New.
    EXPECT_EQ(settings.Settings.CurrentShuffle, 0);
}

TEST_F(Library, ExportCopiesTheFileByteForByte) {
    ShuffleScriptRecord r = blankShuffle("Out");
    // Text in the spare field would show up as a difference if the export lost or blanked it.
    r.SpareText = "kept as it is";
    saveShuffle(dir.path(), 2001, r);
    // The target folder is made first; the test does not ask the export to create it.
    std::filesystem::create_directories(dir / "elsewhere");
    library.exportTo(2001, dir / "elsewhere" / "out.shf");
    EXPECT_EQ(dir.read("elsewhere/out.shf"), dir.read("USH2001.dat"));
    library.exportTo(2001, std::nullopt);
    // A missing target means cancelled. This being the sole message also shows that the successful
    // export was silent.
    EXPECT_EQ(ask.messages, (std::vector<std::string>{"Canceled"}));
}

}  // namespace
}  // namespace shuffle_library_cases
