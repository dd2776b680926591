// Tests of play_catalogue.h: the catalogue of playing strategies.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "app/strategy/logic/play_catalogue.h"
#include "app/strategy/logic/tests/strategy_files.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::strategy;
using zb::strategy::testing::writeInference;
using zb::strategy::testing::writePlay;
using zb::strategy::testing::writePlayAs;

// Returns the captions in the order in which the tree lists the children, so a comparison with a
// vector checks the sorting as well as the contents.
std::vector<std::string> captionsOf(const StrategyTree& tree, const std::string& parent) {
    std::vector<std::string> out;
    for (const TreeNode* n : tree.children(parent)) out.push_back(n->caption);
    return out;
}

// Like captionsOf but with keys, which are needed where two strategies share a caption.
std::vector<std::string> playKeysOf(const StrategyTree& tree, const std::string& parent) {
    std::vector<std::string> out;
    for (const TreeNode* n : tree.children(parent)) out.push_back(n->key);
    return out;
}

TEST(EditorCatalogue, SixtyNineIncludedStrategiesInFourteenGroups) {
    const auto& groups = editorCatalogue();
    ASSERT_EQ(groups.size(), 14u);
    std::set<int> numbers;
    std::set<std::string> captions;
    std::size_t count = 0;
    for (const auto& g : groups) {
        // The second member of insert's result is false when the value was already in the set, so
        // each of these lines catches a duplicate.
        EXPECT_TRUE(captions.insert(g.caption).second) << "group caption used twice: " << g.caption;
        for (const auto& s : g.strategies) {
            EXPECT_TRUE(numbers.insert(s.number).second) << s.number;
            // Included strategies keep to numbers up to 99 and from 30112 on, which leaves the
            // numbers between them to the user's files.
            EXPECT_TRUE(s.number <= 99 || s.number >= 30112) << s.number;
            ++count;
        }
    }
    EXPECT_EQ(count, 69u);
    EXPECT_EQ(std::string(groups.front().caption), "Basic Strategies");
    // Group order and first strategies as the catalogue lists them.
    const int firstOfGroup[] = {0, 35, 40, 73, 54, 70, 60, 6, 84, 20, 92, 30159, 96, 42};
    // Checks the order of the groups through the number of each group's first strategy; the ASSERT
    // on 14 groups above keeps the index inside the array.
    for (std::size_t g = 0; g < groups.size(); ++g) EXPECT_EQ(groups[g].strategies.front().number, firstOfGroup[g]);
    EXPECT_EQ(std::string(groups[0].strategies[4].caption), "Average Player");
    EXPECT_EQ(groups[10].strategies.back().number, 93);
}

TEST(EditorCatalogue, EmptyFolderGivesTheFixedFrameAndTheCatalogue) {
    zb::testing::TempFolder dir;
    StrategyTree tree = loadEditorTree(dir.path(), {CatalogueView::NewPage, false});
    // The root's groups in order of caption.
    EXPECT_EQ(captionsOf(tree, kPlayRootKey), (std::vector<std::string>{"Counting by Inference Strategies",
                                                                         "Multi-Parameter Side Counts",
                                                                         "Primary Counting Strategies"}));
    EXPECT_EQ(playKeysOf(tree, kPrimaryGroupKey), (std::vector<std::string>{kIncludedGroupKey, kUserGroupKey}));
    // The three groups that depend on files are present even when they have nothing to list.
    EXPECT_FALSE(tree.hasChildren(kUserGroupKey));
    EXPECT_FALSE(tree.hasChildren(kMultiParameterKey));
    EXPECT_FALSE(tree.hasChildren(kInferenceGroupKey));
    // Groups in catalogue order, each with its strategies in order.
    const auto& groups = editorCatalogue();
    auto shownGroups = tree.children(kIncludedGroupKey);
    // The counts must match before the loops run, since they index the shown nodes and the
    // catalogue side by side.
    ASSERT_EQ(shownGroups.size(), groups.size());
    std::size_t strategies = 0;
    for (std::size_t g = 0; g < groups.size(); ++g) {
        EXPECT_EQ(shownGroups[g]->caption, groups[g].caption);
        auto shown = tree.children(shownGroups[g]->key);
        ASSERT_EQ(shown.size(), groups[g].strategies.size());
        for (std::size_t s = 0; s < shown.size(); ++s) {
            // The key of a strategy's node is its number as text, which is how other code finds
            // the strategy again from a selection.
            EXPECT_EQ(shown[s]->key, std::to_string(groups[g].strategies[s].number));
            EXPECT_EQ(shown[s]->picture, kStrategyPicture);
            EXPECT_EQ(shown[s]->selectedPicture, kSelectedPicture);
        }
        strategies += shown.size();
    }
    EXPECT_EQ(strategies, 69u);
    EXPECT_TRUE(tree.find(kPlayRootKey)->expanded);
    // The root is a folder, not a strategy, so it has no picture for the selected state.
    EXPECT_EQ(tree.find(kPlayRootKey)->selectedPicture, kNoPicture);
}

// What one page should show; includedExpanded matters only when included is true, because
// otherwise the node does not exist.
struct ViewCase {
    CatalogueView view;
    bool included;
    bool includedExpanded;
    bool userExpanded;
};

TEST(EditorCatalogue, ThePageDecidesWhatIsListedAndExpanded) {
    // The page for new strategies opens the included group, the page for opening one opens the
    // user's group, and the third view leaves the included group out altogether.
    const ViewCase cases[] = {{CatalogueView::NewPage, true, true, false},
                              {CatalogueView::OpenPage, true, false, true},
                              {CatalogueView::OtherPage, false, false, false}};
    zb::testing::TempFolder dir;
    for (const auto& c : cases) {
        StrategyTree tree = loadEditorTree(dir.path(), {c.view, false});
        // The result of find is null for a key that is not in the tree, so it is checked before
        // the node is read.
        const TreeNode* included = tree.find(kIncludedGroupKey);
        EXPECT_EQ(included != nullptr, c.included);
        if (included) {
            EXPECT_EQ(included->expanded, c.includedExpanded);
        }
        EXPECT_EQ(tree.find(kUserGroupKey)->expanded, c.userExpanded);
        EXPECT_TRUE(tree.find(kPrimaryGroupKey)->expanded);
        EXPECT_FALSE(tree.find(kMultiParameterKey)->expanded);
    }
}

TEST(EditorCatalogue, UserFilesAreClassifiedByNumberAndKind) {
    zb::testing::TempFolder dir;
    // Files 50 and 30113 carry numbers that belong to included strategies, so their own names must
    // never appear as user strategies.
    writePlay(dir.path(), 50, "Reserved fifty");
    writePlay(dir.path(), 30113, "Reserved never bust");
    // This number is in the catalogue too, but unlike 30113 it may be listed as the user's when
    // the catalogue is not shown.
    writePlay(dir.path(), 30120, "Copy of an included one");
    writePlay(dir.path(), 130, "Zeta");
    writePlay(dir.path(), 125, "alpha");
    writePlay(dir.path(), 140, "Same Name");
    writePlay(dir.path(), 141, "Same Name");
    // The -1 marks a side-count strategy, which moves it from the user's group to the
    // multi-parameter group.
    writePlay(dir.path(), 150, "Side counts", -1);
    // Only USP, a number and exactly .dat make a strategy file, so the backup ending and the
    // letters are both passed over.
    writePlayAs(dir.path(), "USP123.dat2", "Backup");
    writePlayAs(dir.path(), "USPabc.dat", "Letters");
    // A name that starts with a zero byte counts as empty even though text follows it, and the
    // file is not listed.
    writePlayAs(dir.path(), "USP160.dat", std::string(1, '\0') + "Empty name");
    dir.write("USP170.dat", "short");  // cannot be read: passed over
    // Inference strategies live in USC files and get their number with a minus sign as key, so 107
    // becomes "-107" and cannot clash with a playing strategy 107. Number 7 is below the range
    // accepted for them.
    writeInference(dir.path(), 107, "Inference one");
    writeInference(dir.path(), 7, "Too low");

    StrategyTree open = loadEditorTree(dir.path(), {CatalogueView::OpenPage, false});
    // Sorting ignores case, which puts "alpha" before "Same Name", and the two equal captions stay
    // in the order 140, 141.
    EXPECT_EQ(playKeysOf(open, kUserGroupKey), (std::vector<std::string>{"125", "140", "141", "130"}));
    EXPECT_EQ(captionsOf(open, kUserGroupKey), (std::vector<std::string>{"alpha", "Same Name", "Same Name", "Zeta"}));
    EXPECT_EQ(playKeysOf(open, kMultiParameterKey), (std::vector<std::string>{"150"}));
    EXPECT_EQ(playKeysOf(open, kInferenceGroupKey), (std::vector<std::string>{"-107"}));
    EXPECT_EQ(open.find("30120")->parentKey, "Spanish 21 and Double Exposure");  // not listed a second time
    EXPECT_EQ(open.find("50"), nullptr);                        // numbers up to 99 are never the user's
    EXPECT_EQ(open.find("30113")->parentKey, "Basic Strategies");

    // Without the catalogue the file of 30120 is the user's; 30113 is still not.
    StrategyTree other = loadEditorTree(dir.path(), {CatalogueView::OtherPage, false});
    // The name of 30120, "Copy of an included one", sorts between "alpha" and "Same Name", which
    // explains its place among smaller numbers.
    EXPECT_EQ(playKeysOf(other, kUserGroupKey), (std::vector<std::string>{"125", "30120", "140", "141", "130"}));
}

TEST(EditorCatalogue, FileNamesFollowTheNamesWhenAskedFor) {
    zb::testing::TempFolder dir;
    writePlay(dir.path(), 123, "Test");
    writeInference(dir.path(), 107, "Guess");
    // The second option adds the file name to the caption; it is taken from the strategy's number
    // and kind, USP for playing and USC for inference.
    StrategyTree tree = loadEditorTree(dir.path(), {CatalogueView::OtherPage, true});
    EXPECT_EQ(tree.find("123")->caption, "Test [USP123.dat]");
    EXPECT_EQ(tree.find("-107")->caption, "Guess [USC107.dat]");
    StrategyTree plain = loadEditorTree(dir.path(), {CatalogueView::NewPage, false});
    EXPECT_EQ(plain.find("123")->caption, "Test");
    EXPECT_EQ(plain.find("5")->caption, "Complete Basic Strategy");  // included ones never get a file name
}

// A sorted group lists the next-card strategies by card, ace first and ten
// last; other captions stay in letter order.
TEST(StrategyTreeOrder, NextCardStrategiesSortByCard) {
    StrategyTree tree;
    tree.add({"root", "root", "", kFolderPicture, kNoPicture, true, true});
    const std::vector<std::string> added = {"Next Ten, First 6D", "Next 9, First 6D", "Next Ace, First 6D",
                                            "Next 2, First 6D",   "next ace, Last 1D", "Next Tenant",
                                            "Tenfold",            "Acey",              "Strategy 10",
                                            "Strategy 9"};
    // The index serves as a unique key, and the captions go in unsorted so that the order found
    // afterwards comes from the tree.
    for (std::size_t i = 0; i < added.size(); ++i)
        tree.add({std::to_string(i), added[i], "root", kStrategyPicture, kSelectedPicture});
    // The card order applies only to a whole card word after "Next", in any case: Ace, 2, 9, Ten.
    // "Next Tenant" merely begins like "Next Ten" and is sorted by letters, and "Strategy 10"
    // stays before "Strategy 9" because the characters are compared, not the numbers.
    EXPECT_EQ(captionsOf(tree, "root"),
              (std::vector<std::string>{"Acey", "Next Ace, First 6D", "next ace, Last 1D", "Next 2, First 6D",
                                        "Next 9, First 6D", "Next Ten, First 6D", "Next Tenant", "Strategy 10",
                                        "Strategy 9", "Tenfold"}));
}

}  // namespace
