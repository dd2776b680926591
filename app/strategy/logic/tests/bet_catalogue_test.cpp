// Tests of bet_catalogue.h: the catalogue of betting strategies as the betting-strategy editor's tree lists
// it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/strategy/logic/bet_catalogue.h"
#include "common/records/bet_strategy_record.h"
#include "common/testing/temp_folder.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace bet_catalogue_cases {


namespace {

using namespace zb::strategy;

// Writes a record with just a name and the multi-bet cell, -1 for on. That cell decides which of
// the two user groups the strategy belongs to.
void writeBet(const std::filesystem::path& folder, int number, const std::string& name, bool multi = false) {
    zb::BetStrategyRecord r;
    r.BetName = name;
    r.MultiBetOn = multi ? -1 : 0;
    zb::writeBetStrategy(folder, number, r);
}

// Returns the direct children in tree order, so comparing with a list checks the order as well as
// the content.
std::vector<std::string> keysOf(const StrategyTree& tree, const std::string& parent) {
    std::vector<std::string> out;
    for (const TreeNode* n : tree.children(parent)) out.push_back(n->key);
    return out;
}

// The folder is empty, yet the included strategies appear with their captions, so they come from
// the built-in list and not from files. Their order is fixed and not numeric: 30006 comes before
// 30000.
TEST(BetCatalogue, OpenWithNoUserFiles) {
    zb::testing::TempFolder dir;
    StrategyTree tree = loadBetTree(dir.path(), {"open", false, false, false});
    EXPECT_EQ(keysOf(tree, kBetRootKey),
              (std::vector<std::string>{kStandardBetGroup, kAdvancedBetGroup, kUserBetGroup}));
    EXPECT_EQ(keysOf(tree, kStandardBetGroup),
              (std::vector<std::string>{"30006", "30000", "30008", "30001", "30009", "30002", "30003"}));
    EXPECT_EQ(keysOf(tree, kAdvancedBetGroup), (std::vector<std::string>{"30004", "30005", "30007"}));
    EXPECT_FALSE(tree.hasChildren(kUserBetGroup));
    EXPECT_FALSE(tree.find(kStandardBetGroup)->expanded);
    EXPECT_TRUE(tree.find(kUserBetGroup)->expanded);
    EXPECT_TRUE(tree.find(kBetRootKey)->expanded);
    EXPECT_EQ(tree.find("30003")->caption, "Wong in at +2");
    EXPECT_EQ(tree.find("30003")->picture, kBetStrategyPicture);
}

// The first field is the action and the second the attach mode. An action such as Rules lists the
// included strategies only in attach mode, while NEW lists them without it, capitals and all.
TEST(BetCatalogue, OtherActionsOutsideAttachModeListNoIncludedStrategies) {
    zb::testing::TempFolder dir;
    EXPECT_EQ(loadBetTree(dir.path(), {"Rules", false, false, false}).find(kStandardBetGroup), nullptr);
    EXPECT_NE(loadBetTree(dir.path(), {"Rules", true, false, false}).find(kStandardBetGroup), nullptr);
    EXPECT_NE(loadBetTree(dir.path(), {"NEW", false, false, false}).find(kStandardBetGroup), nullptr);
}

TEST(BetCatalogue, UserFilesByNumberNameAndKind) {
    zb::testing::TempFolder dir;
    // These numbers sit on both sides of the limits: 17 to 26 and 37 to 29997 are listed, while
    // 16, 27, 36, 29998 and 30000 are not.
    for (int n : {16, 17, 26, 27, 36, 37, 29997, 29998, 30000}) writeBet(dir.path(), n, "Ramp " + std::to_string(n));
    // A name made of the word Strategy and its own number hides the file at 20, but not at 120
    // below.
    writeBet(dir.path(), 20, "Strategy 20");
    writeBet(dir.path(), 21, "My Strategy");
    writeBet(dir.path(), 34, "strategy 34");  // 27..36 are never listed
    writeBet(dir.path(), 120, "Strategy 120");
    writeBet(dir.path(), 150, "Mixed", true);
    // A name that starts with a null character, a file too short for a record and a file name
    // without a number are all passed over without an error.
    writeBet(dir.path(), 151, std::string(1, '\0'));
    dir.write("sambet152.zb", "short");
    dir.write("sambetx.zb", "");

    // User strategies are sorted by name as text, which puts Ramp 29997 before Ramp 37. The
    // multi-bet strategy 150 appears nowhere unless the third field asks for its group.
    StrategyTree plain = loadBetTree(dir.path(), {"Rules", false, false, false});
    EXPECT_EQ(keysOf(plain, kUserBetGroup),
              (std::vector<std::string>{"21", "17", "26", "29997", "37", "120"}));
    EXPECT_EQ(plain.find(kUserMultiBetGroup), nullptr);
    EXPECT_EQ(plain.find("150"), nullptr);

    StrategyTree multi = loadBetTree(dir.path(), {"open", false, true, false});
    EXPECT_EQ(keysOf(multi, kUserMultiBetGroup), (std::vector<std::string>{"150"}));
    EXPECT_TRUE(multi.find(kUserMultiBetGroup)->expanded);
}

// The fourth field adds the file name in brackets to the caption; the key stays the bare number.
TEST(BetCatalogue, FileNamesFollowTheNamesWhenAskedFor) {
    zb::testing::TempFolder dir;
    writeBet(dir.path(), 150, "Ramp");
    StrategyTree tree = loadBetTree(dir.path(), {"Rules", false, false, true});
    EXPECT_EQ(tree.find("150")->caption, "Ramp [sambet150.zb]");
}

}  // namespace

}  // namespace bet_catalogue_cases
