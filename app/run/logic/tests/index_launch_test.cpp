// The launch of an index window: the shoe and start-card checks, the window
// chosen, the strategy kept across the window, and the words of the tables.
#include "app/run/logic/index_launch.h"

#include <gtest/gtest.h>

#include <vector>

#include "common/records/file_io.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb;
using namespace zb::run;

// The cards are dealt out to the ranks in turn: 35 cards give the first five ranks 4 each and the
// other five 3 each.
std::array<std::int16_t, 10> shoeOf(int cards) {
    // Spread `cards` over the ranks; only the sum matters to the checks.
    std::array<std::int16_t, 10> shoe{};
    for (int i = 0; i < cards; ++i) ++shoe[static_cast<std::size_t>(i % 10)];
    return shoe;
}

// The top start card is the cards dealt less 3. For 312 cards with 78 behind the cut, 312 - 78 =
// 234 are dealt, so 231 passes and 232 fails. A 300-card shoe of 6 decks keeps the same share, 234
// / 312 = 0.75, so 225 are dealt and 222 is the last that passes.
TEST(IndexLaunchCheck, ShoeSizeAndStartCardInTheirOrder) {
    struct Case {
        int cards, decks, behindCut, startCard;
        const char* message;  // nullptr: passes
        bool secondRoutine;
    };
    // The sizes sit on both sides of each limit: 36 is the fewest cards accepted, and 416 = 8 x 52
    // the most.
    const std::vector<Case> cases = {
        {35, 1, 0, 0, kTooFewCards, true},
        {36, 1, 0, 0, nullptr, false},
        {416, 8, 0, 0, nullptr, false},
        {417, 8, 0, 0, kTooManyCards, true},
        {417, 8, 400, 400, kTooManyCards, true},  // only the first failure is told
        {312, 6, 78, 231, nullptr, false},        // 234 dealt: exactly 3 after the start card
        {312, 6, 78, 232, kStartCardTooHigh, false},
        {300, 6, 78, 222, nullptr, false},  // a modified shoe: 0.75 of 300 cards
        {300, 6, 78, 223, kStartCardTooHigh, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.cards) + " cards, start card " + std::to_string(c.startCard));
        const auto refusal = checkIndexLaunch(shoeOf(c.cards), c.decks, c.behindCut, c.startCard);
        if (!c.message) {
            EXPECT_FALSE(refusal.has_value());
            continue;
        }
        ASSERT_TRUE(refusal.has_value());
        EXPECT_EQ(refusal->message, c.message);
        EXPECT_EQ(refusal->secondRoutine, c.secondRoutine);
    }
}

// The test is for -1 exactly, not for any nonzero value: 1 opens the multi-process window just as
// 0 does.
TEST(IndexLaunchCheck, OnlyMinusOneOpensTheInProcessWindow) {
    EXPECT_EQ(indexWindowFor(-1), IndexWindow::InProcess);
    EXPECT_EQ(indexWindowFor(0), IndexWindow::MultiProcess);
    EXPECT_EQ(indexWindowFor(1), IndexWindow::MultiProcess);
}

TEST(IndexTableWords, KindsTitlesLegendsAndTableSets) {
    EXPECT_FALSE(indexTableWords(0).has_value());
    EXPECT_FALSE(indexTableWords(8).has_value());
    EXPECT_STREQ(indexTableWords(kIndexSplit)->blue, "Split < Value");
    EXPECT_STREQ(indexTableWords(kIndexHardHitStand)->title, "Hard Hit/Stand Table");
    EXPECT_STREQ(indexTableWords(kIndexInsurance)->cyan, "Insure >= Value");
    // The second argument matters for insurance, where true selects the decimal search. A soft
    // double asked with true still gets the ordinary double search.
    EXPECT_EQ(indexSearchFor(kIndexInsurance, true), IndexSearch::DecimalInsurance);
    EXPECT_EQ(indexSearchFor(kIndexInsurance, false), IndexSearch::Insurance);
    EXPECT_EQ(indexSearchFor(kIndexSoftDouble, true), IndexSearch::Double);

    SimSetupRecord setup;
    // The DAS rule picks the set for splits, nDAS at 0 and DAS at 1. Hard and soft doubles have
    // sets of their own, and hard hit/stand has none, which is an empty optional and not an empty
    // name.
    setup.DasChar = 0;
    EXPECT_EQ(tableSetFor(kIndexHardDouble, setup), "HD");
    EXPECT_EQ(tableSetFor(kIndexSoftDouble, setup), "SD");
    EXPECT_EQ(tableSetFor(kIndexSplit, setup), "nDAS");
    EXPECT_EQ(tableSetFor(kIndexSurrender, setup), "nDAS");
    EXPECT_FALSE(tableSetFor(kIndexHardHitStand, setup).has_value());
    setup.DasChar = 1;
    EXPECT_EQ(tableSetFor(kIndexSplit, setup), "DAS");
}

class IndexLaunch : public ::testing::Test {
protected:
    // The defaults pass the launch check: with the 6 decks and 78 cards behind the cut that
    // openAndReadBack passes, the limit is 231 and the start card is 10. IndexCompDependent at -1
    // leads to the in-process window.
    IndexLaunch() {
        setup.ShoeContents = shoeOf(312);
        setup.IndexStartCard = 10;
        setup.IndexCompDependent = -1;
        services.dataFolder = folder.path();
        services.showMessage = [this](const std::string& t) { messages.push_back(t); };
        // The "2:" mark shows which callback delivered a message, so a test that expects the bare
        // text also checks that it came through showMessage.
        services.showMessage2 = [this](const std::string& t) { messages.push_back("2:" + t); };
        strategy.record.StrategyName = "Hi-Lo";
        strategy.record.CardValues[5] = 10;
    }
    zb::testing::TempFolder folder;
    SimSetupRecord setup;
    IndexLaunchServices services;
    IndexLaunchStrategy strategy;
    std::vector<std::string> messages;
};

// The launch check and, once the window has gone, the strategy read back,
// as "Start Gen" does them.
bool openAndReadBack(const SimSetupRecord& setup, IndexLaunchStrategy& strategy,
                     const IndexLaunchServices& services) {
    // This copy must be taken before the window opens, since the window may change the strategy in
    // memory. indexSetupClosed falls back on it when the file copy cannot be read.
    const IndexLaunchStrategy before = strategy;
    if (!openIndexSetup(setup, 6, 78, strategy, services)) return false;
    indexSetupClosed(strategy, before, services);
    return true;
}

TEST_F(IndexLaunch, TheStrategyComesBackAsItWasWithAndWithoutExtension) {
    for (const bool extension : {false, true}) {
        SCOPED_TRACE(extension ? "with extension" : "without extension");
        strategy.record.DoubleExposure = extension ? 1 : 0;
        // Set again on each pass, because the pass without extension leaves the window's 9 in this
        // cell.
        strategy.extension.ExtensionCells[7] = 44;
        const Bytes recordBefore = strategy.record.toBytes();
        const Bytes extensionBefore = strategy.extension.toBytes();
        std::vector<IndexWindow> opened;
        std::uintmax_t copySize = 0;
        services.openWindow = [&](IndexWindow w) {
            opened.push_back(w);
            // The size has to be taken while the window is open, as the copy is removed once it
            // has been read back. With DoubleExposure on, the extension follows the record as a
            // second block of the same size; otherwise the file holds the record alone.
            copySize = std::filesystem::file_size(folder / kStrategyCopyName);
            strategy.record.CardValues[5] = -30;  // the window changes the strategy in memory
            strategy.extension.ExtensionCells[7] = 9;
        };
        EXPECT_TRUE(openAndReadBack(setup, strategy, services));
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0], IndexWindow::InProcess);
        EXPECT_EQ(strategy.record.toBytes(), recordBefore);
        if (extension)
            EXPECT_EQ(strategy.extension.toBytes(), extensionBefore);
        else  // no second record: the extension in memory is not touched
            EXPECT_EQ(strategy.extension.ExtensionCells[7], 9);
        EXPECT_EQ(copySize, (extension ? 2u : 1u) * PlayStrategyRecord::kSize);
        // Read back, the copy is gone from the data folder.
        EXPECT_FALSE(std::filesystem::exists(folder / kStrategyCopyName));
        EXPECT_TRUE(messages.empty());
    }
}

TEST_F(IndexLaunch, AFailedCheckWritesNothingAndOpensNothing) {
    // One above the limit of 312 - 78 - 3 = 231.
    setup.IndexStartCard = 232;
    services.openWindow = [](IndexWindow) { ADD_FAILURE() << "no window opens"; };
    EXPECT_FALSE(openAndReadBack(setup, strategy, services));
    EXPECT_EQ(messages, std::vector<std::string>{kStartCardTooHigh});
    EXPECT_FALSE(std::filesystem::exists(folder / kStrategyCopyName));
}

TEST_F(IndexLaunch, AFailedWriteStopsAndAFailedReadBackRestoresFromMemory) {
    // The copy cannot be written where a folder has its name.
    std::filesystem::create_directory(folder / kStrategyCopyName);
    services.openWindow = [](IndexWindow) { ADD_FAILURE() << "no window opens"; };
    EXPECT_FALSE(openAndReadBack(setup, strategy, services));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("no index window was opened"), std::string::npos);
    // The folder must go before the second half, or the copy could not be written there either and
    // no window would open.
    std::filesystem::remove(folder / kStrategyCopyName);

    messages.clear();
    const Bytes before = strategy.record.toBytes();
    services.openWindow = [&](IndexWindow) {
        strategy.record.StrategyName = "changed";
        // The copy was written whole before the window opened; replacing it now makes only the
        // read back fail, so the strategy has to come from the copy in memory.
        writeFileAtomic(folder / kStrategyCopyName, Bytes(100, 0));  // the copy is damaged meanwhile
    };
    // True even though the read back failed: the result tells only whether the window was opened,
    // and the failure is told by the one message.
    EXPECT_TRUE(openAndReadBack(setup, strategy, services));
    EXPECT_EQ(strategy.record.toBytes(), before);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find("put back from memory"), std::string::npos);
}

}  // namespace
