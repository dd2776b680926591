// Tests of attach_catalogue.h: the catalogue the attach-playing-strategy window offers.
#include "app/strategy/logic/attach_catalogue.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/strategy/logic/tests/strategy_files.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::strategy;
using zb::strategy::testing::writeInference;
using zb::strategy::testing::writePlay;

// Checks the tree that loadAttachTree builds, from the included catalogue alone and with strategy
// files added, and the choice of view and description text. Tests that load a tree work in a
// temporary folder of their own, write the files they need first, and then compare the keys under
// a group, which keysOf returns in the order the tree gives them. The numbers in the file names
// matter, because they help decide which group a file is listed under or whether it is listed at
// all.
std::vector<std::string> keysOf(const StrategyTree& tree, const std::string& parent) {
    std::vector<std::string> out;
    for (const TreeNode* n : tree.children(parent)) out.push_back(n->key);
    return out;
}

TEST(AttachCatalogue, SixtyNineIncludedStrategiesInTheirAddOrder) {
    const auto& groups = attachCatalogue();
    // This must hold before the loop runs, since the loop reads firstOfGroup at the same index and
    // that array has 14 entries.
    ASSERT_EQ(groups.size(), 14u);
    const int firstOfGroup[] = {0, 35, 40, 70, 73, 60, 6, 84, 54, 20, 92, 30159, 96, 42};
    std::size_t count = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        // Pins the order of the groups as well as the strategy that leads each one.
        EXPECT_EQ(groups[g].strategies.front().number, firstOfGroup[g]) << g;
        count += groups[g].strategies.size();
    }
    EXPECT_EQ(count, 69u);
    EXPECT_EQ(std::string(groups[0].strategies[4].caption), "Average Player Strategy");
}

TEST(AttachCatalogue, EmptyFolderGivesTheFullViewWithEmptyUserGroups) {
    zb::testing::TempFolder dir;
    StrategyTree tree = loadAttachTree(dir.path(), AttachView::Full, true);
    EXPECT_EQ(tree.keyAtPosition(1), std::optional<std::string>(kPlayRootKey));
    EXPECT_EQ(tree.keyAtPosition(3), std::optional<std::string>("0"));  // the fallback of the window
    EXPECT_FALSE(tree.hasChildren(kUserGroupKey));
    EXPECT_NE(tree.find(kAttachUserMultiGroup), nullptr);
    std::size_t strategies = 0;
    // The comparison adds 1 for a strategy node and 0 for a group, so an empty folder must leave
    // just the 69 of the catalogue.
    for (const auto& n : tree.nodes()) strategies += n.picture == kStrategyPicture;
    EXPECT_EQ(strategies, 69u);
    // Groups show in order of caption, whatever their add order.
    auto shown = keysOf(tree, kPlayRootKey);
    // The keys are lowered in copies, so capitals do not affect the order and the list itself is
    // unchanged.
    EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end(), [](const std::string& a, const std::string& b) {
        std::string la = a, lb = b;
        for (auto& c : la) c = static_cast<char>(std::tolower(c));
        for (auto& c : lb) c = static_cast<char>(std::tolower(c));
        return la < lb;
    }));
    // With the last argument false the group is left out of the tree, not just empty.
    EXPECT_EQ(loadAttachTree(dir.path(), AttachView::Full, false).find(kAttachUserMultiGroup), nullptr);
}

TEST(AttachCatalogue, UserFilesByNumber) {
    zb::testing::TempFolder dir;
    // Several of these sit on range edges: 100 is a user strategy, 20001 and 29999 go to the
    // multi-parameter group, and 20000 is not listed.
    for (int n : {50, 99, 100, 20000, 20001, 29999, 30500, 30112}) writePlay(dir.path(), n, "S" + std::to_string(n));
    writePlay(dir.path(), 140, "Zebra");
    writePlay(dir.path(), 141, "apple");
    writePlay(dir.path(), 150, "Side counts", -1);
    writePlay(dir.path(), 151, "Side counts two", 1);
    writePlay(dir.path(), 152, "   ");
    // The zero character is built with std::string because a plain literal starting with it would
    // be read as empty. That leading zero, and the longer extension of the next file, keep both
    // out of the lists below.
    zb::strategy::testing::writePlayAs(dir.path(), "USP160.dat", std::string(1, '\0') + "Empty");
    zb::strategy::testing::writePlayAs(dir.path(), "USP161.dat2", "Backup");
    StrategyTree full = loadAttachTree(dir.path(), AttachView::Full, true);
    // The captions run blank, apple, S100, S30500, Side counts two, Zebra; with case counted,
    // Zebra would come before apple. File 150, written with -1, is absent, while 151, written with
    // 1, stays.
    EXPECT_EQ(keysOf(full, kUserGroupKey), (std::vector<std::string>{"152", "141", "100", "30500", "151", "140"}));
    // A caption of blanks is trimmed to nothing, yet its file is still listed.
    EXPECT_EQ(full.find("152")->caption, "");
    EXPECT_EQ(keysOf(full, kAttachUserMultiGroup), (std::vector<std::string>{"20001", "29999"}));
    // 30112 joins a group of the catalogue, although 30500 counts as a user strategy.
    EXPECT_EQ(full.find("30112")->parentKey, "Basic Strategies");
    EXPECT_EQ(full.find("20000"), nullptr);
    EXPECT_EQ(full.find("50"), nullptr);

    // Both signs are taken in this view, 150 with -1 and 151 with 1, while the files written
    // without that argument are left out.
    StrategyTree sideCounts = loadAttachTree(dir.path(), AttachView::MultiParameter, false);
    auto sideKeys = keysOf(sideCounts, kAttachMultiParameterGroup);  // in the folder's order
    EXPECT_EQ(std::set<std::string>(sideKeys.begin(), sideKeys.end()), (std::set<std::string>{"150", "151"}));
    EXPECT_TRUE(sideCounts.find(kAttachMultiParameterGroup)->expanded);
}

TEST(AttachCatalogue, InferenceViewListsEveryNumberedInferenceFile) {
    zb::testing::TempFolder dir;
    // A number below 100 is listed here, whereas play file 50 is not in the full view.
    writeInference(dir.path(), 7, "Low number");
    writeInference(dir.path(), 107, "Guess");
    // No number follows the prefix, so this file must not be counted: two keys, not three.
    dir.write("USCabc.dat", "x");
    StrategyTree tree = loadAttachTree(dir.path(), AttachView::Inference, true);
    EXPECT_EQ(keysOf(tree, kInferenceGroupKey).size(), 2u);
    EXPECT_EQ(tree.find("107")->caption, "Guess");
    EXPECT_EQ(tree.keyAtPosition(3).has_value(), true);
}

TEST(AttachCatalogue, ViewsAndDescriptions) {
    EXPECT_EQ(attachViewFor(true, false, false), AttachView::MultiParameter);
    // A true third argument overrides the first and gives the full view.
    EXPECT_EQ(attachViewFor(true, false, true), AttachView::Full);
    EXPECT_EQ(attachViewFor(false, true, false), AttachView::Inference);
    EXPECT_EQ(attachViewFor(false, false, false), AttachView::Full);
    // 5 and 75 share the keys of their groups, 0 and 70, while 25 keeps a key of its own.
    EXPECT_EQ(groupDescriptionKey(5), 0);
    EXPECT_EQ(groupDescriptionKey(75), 70);
    EXPECT_EQ(groupDescriptionKey(25), 25);
    EXPECT_EQ(groupDescription(53), std::nullopt);  // Mentor leaves the line as it was
    // A user strategy's number goes through groupDescriptionKey to reach the shared text, while
    // 30112 and 30113 have texts of their own.
    EXPECT_EQ(groupDescription(groupDescriptionKey(30120)), "Any number of user strategies may be created.");
    EXPECT_EQ(groupDescription(30113), "A poor strategy of never risking a bust.");
    EXPECT_EQ(groupDescription(30112), "A poor strategy of playing the way a dealer plays.");
    // The count families say which true count their indexes assume; basic
    // strategy, the program's own and the sample strategies do not.
    for (const int key : {1, 6, 20, 22, 30, 40, 42, 50, 60, 70, 80, 81})
        EXPECT_THAT(groupDescription(key).value_or(""), ::testing::EndsWith(kIndexTrueCountNote)) << key;
    // 23 and 25 lie between 22 and 30, which do carry the note, so the rule cannot be a plain
    // range of keys.
    for (const int key : {0, 23, 25, 92, 93, 99, 30112, 30113, 30114})
        EXPECT_THAT(groupDescription(key).value_or(""), ::testing::Not(::testing::HasSubstr("true count")))
            << key;
}

}  // namespace
