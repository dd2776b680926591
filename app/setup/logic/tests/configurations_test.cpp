// Tests of configurations.h: configurations (set-up pairs "<name>.zba" and "<name>.cfa" in the data folder)
// as the configuration page lists and manages them.
#include "app/setup/logic/configurations.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/setup/logic/rename_item.h"
#include "common/records/file_io.h"
#include "common/records/seat_setup_record.h"
#include "common/records/settings_record.h"
#include "common/records/setup_pair.h"
#include "common/testing/temp_folder.h"
namespace fs = std::filesystem;
using namespace zb;
using namespace zb::setup;

namespace {

// A configuration is followed from the typed name to the files on disk: the name is cleaned and
// checked, shown in the tree and the recent list, and then used to list, delete or rename a pair.
// The name lives both in the file names and inside the seat record, so the rename tests look at
// both. Tests that touch files use the Folder fixture, while the others work on values in memory.
// The helper strips the blanks at the end of a stored name; for a string of blanks
// find_last_not_of gives npos, and npos + 1 wraps to 0, so everything is erased.
std::string trimmed(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// GoogleTest builds a new fixture object for every test, so no test sees the files of another.
class Folder : public ::testing::Test {
protected:
    // Writes a pair whose stored name equals its file name, unless a different seatName is given.
    void pair(const std::string& name, const std::string& seatName = "") {
        SetupPair p;
        p.seat.SetupName = seatName.empty() ? name : seatName;
        saveSetupPair(dir, name, p);
    }
    std::string text(const fs::path& file) {
        Bytes b = readWholeFile(file);
        return std::string(b.begin(), b.end());
    }
    // Must stay above dir: members are initialised in the order of declaration, and dir is read
    // from temp.
    zb::testing::TempFolder temp;
    fs::path dir = temp.path();
};

TEST(ConfigurationNames, CleaningAsThePageDoes) {
    struct Case {
        const char* typed;
        const char* cleaned;
    };
    // Each forbidden character becomes one blank, and blanks at the ends go. "/ : &" therefore
    // turns into blanks alone and ends up empty, which the name check below refuses.
    const Case cases[] = {
        {"a/b:c", "a b c"},
        {"  Six Deck  ", "Six Deck"},
        {"x\\y&z>w<v", "x y z w v"},
        {"/name/", "name"},  // trimmed after each replacement
        {"/ : &", ""},
        {"   ", ""},
        {"A..B", "A..B"},  // cleaning keeps it; the name check refuses it
    };
    for (const Case& c : cases)
        EXPECT_EQ(cleanConfigurationName(c.typed), c.cleaned) << c.typed;
}

TEST(ConfigurationNames, NamesThatCannotBecomeFileNames) {
    struct Case {
        std::string name;
        bool usable;
    };
    // A name of 51 characters passes although the record stores 50, because the cut is made when
    // the name is stored. The reserved prefix counts at the start of the name alone and in either
    // case, so "my zzzztemp1" and the shorter "zzzztem" pass.
    const Case cases[] = {
        {"Six Deck", true},
        {"", false},
        {"..", false},
        {"A..B", false},
        {"a/b", false},
        {"a\\b", false},
        {std::string("tab\there"), false},
        {std::string(251, 'x'), false},
        {std::string(51, 'x'), true},
        // A run writes its temporary pairs over these names.
        {"zzzztemp1", false},
        {"ZzzzTemp12", false},
        {"zzzztemp", false},
        {"zzzztemporary runs", false},
        {"my zzzztemp1", true},
        {"zzzztem", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(configurationNameProblem(c.name).empty(), c.usable) << c.name;
    EXPECT_EQ(configurationNameProblem(""), kEnterName);
    EXPECT_EQ(configurationNameProblem("zzzztemp1"), kReservedName);
}

TEST(ConfigurationTree, TemplatesRecentAndUserConfigurations) {
    std::array<std::string, 10> recent{};
    recent[0] = "Alpha";
    recent[3] = "Deleted Long Ago";
    // The list mixes names that must be left out of the user's section with near misses that must
    // stay: "zzzztemp" goes but "zzzztem" stays, "QmdSave" goes but "qmdsave x" stays, and the
    // template's name goes but its lower-case spelling stays.
    const std::vector<std::string> files = {"zeta",
                                            "Alpha",
                                            "Simple Six Deck Simulation",
                                            "zzzztemp2",
                                            "zzzztem",
                                            "zzzztemp",
                                            "simple six deck simulation",
                                            "Qmd2",
                                            "QmdSave",
                                            "qmdsave x",
                                            "Beta"};
    const auto nodes = configurationTree(true, recent, files);
    std::vector<std::string> texts;
    for (const auto& n : nodes)
        texts.push_back(n.text);
    std::vector<std::string> expected = {"Configurations", "Templates"};
    // The template names are taken from the program's own list, so this test checks their place
    // and order and needs no change when a template is renamed.
    for (const auto& [key, name] : configurationTemplates())
        expected.push_back(name);
    // "Deleted Long Ago" is expected although no such file is listed: recent entries are shown
    // without a look at the files. The user's section comes out sorted, whatever the order of the
    // input.
    for (const char* t : {"Recent Configurations", "Alpha", "Deleted Long Ago", "All User Configurations",
                          "Alpha", "Beta", "qmdsave x", "simple six deck simulation", "zeta", "zzzztem"})
        expected.push_back(t);
    EXPECT_EQ(texts, expected);
    // Recent entries keep their slot's key; templates are at depth 3.
    EXPECT_EQ(nodes[17].key, "200");
    // The key is 200 plus the slot, so slot 3 gives "203" even though it is the second entry
    // shown. The empty slots between produce no node.
    EXPECT_EQ(nodes[18].key, "203");
    EXPECT_EQ(nodes[2].depth, 3);
    EXPECT_EQ(nodes[2].key, "5");

    const auto openNodes = configurationTree(false, recent, files);
    EXPECT_EQ(openNodes[1].text, "Recent Configurations") << "no templates in open mode";
    EXPECT_TRUE(openNodes[1].expanded);
    // Node 16 is the recent heading here, after the root, the templates heading and the templates.
    // It starts closed when templates are offered and open when they are not.
    EXPECT_FALSE(nodes[16].expanded);
}

TEST(ConfigurationTree, TheCurrentConfigurationIsSelectedFirstWhereItIsRecent) {
    std::array<std::string, 10> recent{};
    recent[2] = "Beta";
    // The nodes are the root, the recent heading, Beta, the user heading, Alpha and Beta again, so
    // Beta occurs twice and Alpha is node 4.
    const auto nodes = configurationTree(false, recent, {"Beta", "Alpha"});
    // The blanks around the name are ignored in the search.
    auto selected = nodeToSelect(nodes, "  Beta ");
    ASSERT_TRUE(selected);
    EXPECT_EQ(nodes[*selected].kind, ConfigNode::Kind::Recent);
    // The fallback 0 is the root's index, so a failed search cannot pass for node 4.
    EXPECT_EQ(nodeToSelect(nodes, "Alpha").value_or(0), 4u);
    // An empty or unknown name selects nothing at all; the root is not used as a substitute.
    EXPECT_FALSE(nodeToSelect(nodes, ""));
    EXPECT_FALSE(nodeToSelect(nodes, "Missing"));
}

TEST(RecentList, NewNamesGoOnTopAndTheEleventhDropsSlotNine) {
    // Ten names fill all the slots, the last one on top: "Config n" ends up in slot 10 - n.
    SettingsRecord settings;
    for (int i = 1; i <= 10; ++i)
        EXPECT_TRUE(rememberRecent(settings, "Config " + std::to_string(i)));
    EXPECT_EQ(trimRight(settings.ConfigNames[0]), "Config 10");
    EXPECT_EQ(trimRight(settings.ConfigNames[9]), "Config 1");
    // A listed name reopened moves to the top; the names above it move down
    // one slot, those below stay.
    EXPECT_TRUE(rememberRecent(settings, "Config 4"));
    EXPECT_EQ(trimRight(settings.ConfigNames[0]), "Config 4");
    EXPECT_EQ(trimRight(settings.ConfigNames[1]), "Config 10");
    EXPECT_EQ(trimRight(settings.ConfigNames[6]), "Config 5");
    EXPECT_EQ(trimRight(settings.ConfigNames[7]), "Config 3");
    EXPECT_EQ(trimRight(settings.ConfigNames[9]), "Config 1");
    // The result tells whether the list changed, so reopening the top name gives false.
    EXPECT_FALSE(rememberRecent(settings, "Config 4")) << "already at the top";
    // A new name moves all the slots down: "Config 2" goes from slot 8 to slot 9 and pushes out
    // "Config 1".
    EXPECT_TRUE(rememberRecent(settings, "Config 11"));
    EXPECT_EQ(trimRight(settings.ConfigNames[0]), "Config 11");
    EXPECT_EQ(trimRight(settings.ConfigNames[1]), "Config 4");
    EXPECT_EQ(trimRight(settings.ConfigNames[9]), "Config 2") << "Config 1 fell off";
}

TEST(RecentList, ForgettingBlanksOnlyTheFirstSlot) {
    SettingsRecord settings;
    settings.ConfigNames[1] = "Twice";
    settings.ConfigNames[4] = "Twice";
    // The slot is blanked where it is and the list is not closed up, so the other names keep their
    // slots and with them their keys in the tree.
    EXPECT_TRUE(forgetRecent(settings, "Twice"));
    EXPECT_EQ(trimRight(settings.ConfigNames[1]), "");
    EXPECT_EQ(trimRight(settings.ConfigNames[4]), "Twice");
    EXPECT_FALSE(forgetRecent(settings, "Other"));
}

TEST_F(Folder, ListingFindsEveryPairByItsSeatFile) {
    pair("One");
    // Ten zero bytes without a .zba partner are still listed: the extension is matched without
    // regard to case, and neither the contents nor the other file is checked.
    writeFileAtomic(dir / "Two.CFA", Bytes(10, 0));
    writeFileAtomic(dir / "notes.txt", Bytes(1, 0));
    // A folder with the right extension must not be taken for a configuration.
    fs::create_directories(dir / "Folder.cfa");
    auto names = listConfigurationNames(dir);
    // The order in which a directory is read is unspecified, so the names are sorted before they
    // are compared.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"One", "Two"}));
}

TEST_F(Folder, DeletingRemovesBothFilesAndNeverLeavesTheFolder) {
    pair("Gone");
    deleteConfigurationFiles(dir, "Gone");
    EXPECT_FALSE(fs::exists(dir / "Gone.zba"));
    EXPECT_FALSE(fs::exists(dir / "Gone.cfa"));
    // The file stands beside the test folder, and the process id in its name keeps test programs
    // running at the same time apart.
    const fs::path outside = dir.parent_path() / ("zb_outside_" + std::to_string(::getpid()) + ".zba");
    std::ofstream(outside) << "x";
    // With "../" in front, the name would lead exactly to the file outside if it were simply
    // joined to the folder.
    deleteConfigurationFiles(dir, "../" + outside.stem().string());
    EXPECT_TRUE(fs::exists(outside));
    // It lies outside the test's own folder, so it is removed by hand.
    fs::remove(outside);
    deleteConfigurationFiles(dir, "Never There");  // missing files are ignored
}

TEST_F(Folder, RenameMovesThePairAndItsName) {
    pair("Old");
    EXPECT_EQ(renameConfiguration(dir, "Old", "New"), "");
    EXPECT_FALSE(fs::exists(dir / "Old.zba"));
    ASSERT_TRUE(setupPairExists(dir, "New"));
    // Moving the files is not enough; the name inside the seat record has to follow.
    EXPECT_EQ(trimmed(loadSetupPair(dir, "New").seat.SetupName), "New");
}

TEST_F(Folder, ALongNewNameIsStoredAsFiftyCharactersSoThePairOpens) {
    pair("Old");
    const std::string fifty(50, 'N');
    // 54 characters are cut to 50, and the files take the cut name too, not just the record.
    EXPECT_EQ(renameConfiguration(dir, "Old", fifty + "more"), "");
    EXPECT_FALSE(setupPairExists(dir, "Old"));
    ASSERT_TRUE(setupPairExists(dir, fifty)) << "the files carry the name the configuration is opened by";
    EXPECT_EQ(trimmed(loadSetupPair(dir, fifty).seat.SetupName), fifty);

    // A name whose first 50 characters are in use is refused like a new one.
    pair("Other");
    // "else" differs from "more", but both names cut to the same fifty characters. The clash is
    // therefore looked for with the cut name, or the first pair would be overwritten.
    EXPECT_NE(renameConfiguration(dir, "Other", fifty + "else"), "");
    EXPECT_TRUE(setupPairExists(dir, "Other"));
    EXPECT_EQ(trimmed(loadSetupPair(dir, fifty).seat.SetupName), fifty);

    // The cut keeps whole characters and leaves no blank at the end.
    const std::string accented = std::string(49, 'a') + "\xC3\xA9z";
    // The two bytes of the accented letter are bytes 50 and 51. A cut at 50 would split it, so the
    // whole letter is dropped and 49 remain.
    EXPECT_EQ(renameConfiguration(dir, "Other", accented), "");
    EXPECT_TRUE(setupPairExists(dir, std::string(49, 'a')));
    pair("Third");
    // Here byte 50 is the blank before "tail"; it is removed after the cut, which again leaves 49.
    EXPECT_EQ(renameConfiguration(dir, "Third", std::string(49, 'b') + " tail"), "");
    EXPECT_TRUE(setupPairExists(dir, std::string(49, 'b')));
}

TEST_F(Folder, TheStoredNameOfAConfiguration) {
    EXPECT_EQ(storedConfigurationName("Short"), "Short");
    EXPECT_EQ(storedConfigurationName(std::string(51, 'L')), std::string(50, 'L'));
    EXPECT_EQ(storedConfigurationName(std::string(49, 'a') + "\xC3\xA9"), std::string(49, 'a'));
    // With 48 letters in front, the two-byte character ends exactly at byte 50 and is kept.
    EXPECT_EQ(storedConfigurationName(std::string(48, 'a') + "\xC3\xA9"), std::string(48, 'a') + "\xC3\xA9");
    EXPECT_EQ(storedConfigurationName(std::string(49, 'a') + " b"), std::string(49, 'a'));
}

TEST_F(Folder, RenamingOntoAnExistingConfigurationChangesNothing) {
    pair("A");
    pair("B");
    // The bytes are read before the attempt, so that a partly done rename shows up as changed
    // contents and not just as a missing file.
    const Bytes a = readWholeFile(dir / "A.zba"), b = readWholeFile(dir / "B.cfa");
    EXPECT_NE(renameConfiguration(dir, "A", "B"), "");
    EXPECT_EQ(readWholeFile(dir / "A.zba"), a);
    EXPECT_EQ(readWholeFile(dir / "B.cfa"), b);
    EXPECT_TRUE(setupPairExists(dir, "A"));
    EXPECT_TRUE(setupPairExists(dir, "B"));
}

TEST_F(Folder, ARenameThatFailsHalfWayIsUndone) {
    // A seat file too short to be a record: both files are moved, then the
    // name cannot be written, so both go back.
    writeFileAtomic(dir / "Short.cfa", Bytes(100, 7));
    writeFileAtomic(dir / "Short.zba", Bytes(200, 8));
    EXPECT_NE(renameConfiguration(dir, "Short", "Longer"), "");
    // The two files differ in length and filler, so a file restored under the wrong extension
    // would be noticed.
    EXPECT_EQ(readWholeFile(dir / "Short.cfa"), Bytes(100, 7));
    EXPECT_EQ(readWholeFile(dir / "Short.zba"), Bytes(200, 8));
    EXPECT_FALSE(fs::exists(dir / "Longer.cfa"));
    EXPECT_FALSE(fs::exists(dir / "Longer.zba"));
}

TEST_F(Folder, RenameRefusesUnusableNamesAndMissingPairs) {
    pair("A");
    // The new name goes through the same rules as a typed one, so a path, an empty name and a
    // reserved name are all refused and the pair stays where it was.
    for (const char* bad : {"", "../A", "x/y", "..", "zzzztemp1"})
        EXPECT_NE(renameConfiguration(dir, "A", bad), "") << bad;
    EXPECT_NE(renameConfiguration(dir, "Missing", "C"), "");
    EXPECT_TRUE(setupPairExists(dir, "A"));
}

TEST_F(Folder, NamesInsideStrategyAndShuffleFiles) {
    struct Case {
        int kind;
        const char* from;
        const char* file;
        // The record's length, the position of the name in it and the size of the name's field,
        // all in bytes.
        std::size_t length, offset, field;
    };
    const Case cases[] = {
        {1, "7", "sambet7.zb", 23512, 12, 26},
        {2, "104", "USP104.dat", 17008, 0, 30},
        {2, "-4", "USC4.dat", 1002, 562, 40},
        {3, "2001", "ush2001.dat", 6080, 3880, 50},
    };
    for (const Case& c : cases) {
        // The kind and the number give the file name. For kind 2 the sign matters: 104 leads to a
        // USP file, while -4 leads to a USC file without the minus.
        auto target = renameTarget(c.kind, c.from);
        ASSERT_TRUE(target) << c.kind << c.from;
        EXPECT_EQ(target->fileName, c.file);
        Bytes record(c.length + 3, 'k');  // bytes beyond the record stay
        writeFileAtomic(dir / c.file, record);
        // Sixty letters are longer than every field in the table, so each case has to cut the
        // name.
        EXPECT_EQ(writeStoredName(dir, *target, std::string(60, 'N')), "");
        const Bytes after = readWholeFile(dir / c.file);
        ASSERT_EQ(after.size(), record.size());
        EXPECT_EQ(readStoredName(dir, *target), std::string(c.field, 'N')) << "cut to the field";
        // The first byte after the field must keep its filler. For USC4.dat that is byte 562 + 40
        // = 602.
        EXPECT_EQ(after[c.offset + c.field], 'k');
        EXPECT_EQ(after.back(), 'k');
    }
    // Unknown kinds and text that is not a number give no target, so callers must test the result
    // before using it.
    EXPECT_FALSE(renameTarget(0, "A"));
    EXPECT_FALSE(renameTarget(1, "seven"));
    EXPECT_FALSE(renameTarget(4, "1"));
    // A target is built from the number alone, without a look at the disk. The missing file is
    // noticed when the name is written.
    EXPECT_NE(writeStoredName(dir, *renameTarget(1, "99"), "x"), "") << "a missing file is reported";
}

// The title field holds 29 characters: a template's longer name, stored cut
// by the template's record, is shown whole, and one that fills the field
// exactly is not cut; any other cut title ends at a
// word with "..."; a title that fits is shown as it is.
TEST(Configurations, ACaptionShowsATitleWholeOrCutAtAWord) {
    struct Case {
        // A std::string, because one case holds a zero byte. Its length of 10 is given explicitly,
        // since the literal would otherwise end at "Short"; the shown title does end there.
        std::string field;
        std::string shown;
    } const cases[] = {
        {"Lucky Ladies Strategy Generat", "Lucky Ladies Strategy Generation"},
        {"Index Generation - Hole-Cardi", "Index Generation - Hole-Carding"},
        {"Index Generation - Next-Cardi", "Index Generation - Next-Carding"},
        {"Index Generation - Spanish 21", "Index Generation - Spanish 21"},
        {"Spanish 21                   ", "Spanish 21"},
        {"Six decks with a late surrend", "Six decks with a late..."},
        {"Onewordtitlethatfillsthefield", "Onewordtitlethatfillsthefield"},
        {std::string("Short\0junk", 10), "Short"},
    };
    // "Six decks with a late surrend" fills all 29 characters and is no template, so it goes back
    // to its last blank and gets the dots. The one-word title has no blank to go back to and stays
    // whole.
    for (const Case& c : cases) EXPECT_EQ(zb::setup::shownSetupTitle(c.field), c.shown) << c.field;
}

}  // namespace
