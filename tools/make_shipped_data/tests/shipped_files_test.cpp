// Tests of shipped_files.h: the files shipped with the program in the "data" folder beside the programs.
#include "tools/make_shipped_data/shipped_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numeric>

#include "app/quillam/analysis/bet_lob_table.h"
#include "common/index_db/index_db.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/file_io.h"
#include "common/records/play_strategy_record.h"
#include "common/services/data_folder.h"
#include "common/shuffle/shuffle_executor.h"
#include "engine/features/bonus_conditions.h"
#include "tools/make_shipped_data/shipped_setups.h"
#include "tools/make_shipped_data/widget_pictures.h"

namespace fs = std::filesystem;
using namespace zb;
using namespace zb::shipped;

namespace {

// The shipped files, with the playing strategies the build computed (the
// calculator takes seconds to compute them again).
std::vector<std::string> writeShippedFilesTo(const fs::path& folder) {
    const fs::path built = runningProgramFolder() / kShippedFolderName;
    std::vector<ShippedPlayStrategy> play;
    for (int n : {kCompositeBasicStrategy, kBasicStrategy, kCompleteBasicStrategy, kMimicDealerStrategy,
                  kNeverBustStrategy, kAveragePlayerStrategy})
        play.push_back({n, LoadPlayerRecord(built, n)});
    return writeShippedFiles(folder, play, shippedBetStrategies());
}

class TempDir : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() / ("zb_shipped_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    fs::path dir;
};

TEST(DepthBetTable, NeutralTableBetsOneUnitEverywhere) {
    const ByteImage t(neutralDepthBetTable());
    ASSERT_EQ(t.size(), 5220u);
    EXPECT_EQ(t.u32(0), 0u);  // reserved
    for (std::size_t off = 4; off < 5188; ++off)
        ASSERT_EQ(t.u8(off), 1) << off;
    for (std::size_t d = 0; d < 8; ++d) {
        EXPECT_EQ(t.i16At(5188, d), -2);
        EXPECT_EQ(t.i16At(5204, d), 10);
    }
}

// The title picture is a bitmap any reader takes: its headers worked out
// by hand for 32 x 40 pixels of 24 bits (rows of 96 bytes, no padding),
// and red enough everywhere for the white title text on it.
// The widget dialog's pictures: 24-bit bitmaps 360 pixels wide of the two
// windows (11,970 x 8,100 and 14,685 x 10,155 twips), each slot a green
// panel 2,655 x 1,995 twips where the viewer puts it, with its white label;
// the window's face where no slot stands.
TEST(WidgetPictures, EachSlotStandsWhereTheViewerPutsIt) {
    struct Place {
        int left, top;
    };
    struct Case {
        bool large;
        int windowWidth, windowHeight;
        std::vector<Place> slots;
        Place empty;  // a place in the widget area no slot covers
    } cases[] = {
        {false, 11970, 8100, {{6450, 2070}, {9165, 2070}, {6450, 4110}, {9165, 4110}}, {8000, 1000}},
        {true,
         14685,
         10155,
         {{11880, 30},
          {11880, 2070},
          {11880, 4110},
          {6450, 6165},
          {9165, 6165},
          {11880, 6165},
          {6450, 2070},
          {9165, 2070},
          {6450, 4110},
          {9165, 4110}},
         {6450, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.large ? "1024 x 768" : "800 x 600");
        const ByteImage bmp(widgetLayoutPicture(c.large));
        const double scale = 360.0 / c.windowWidth;
        const int width = 360, height = static_cast<int>(std::lround(c.windowHeight * scale));
        const std::size_t rowBytes = (width * 3 + 3) / 4 * 4;
        ASSERT_EQ(bmp.size(), 54 + rowBytes * height);
        EXPECT_EQ(bmp.u8(0), 'B');
        EXPECT_EQ(bmp.i32(18), width);
        EXPECT_EQ(bmp.i32(22), height);
        EXPECT_EQ(bmp.i16(28), 24);
        const auto colourAt = [&](int x, int y) {
            const std::size_t at = 54 + rowBytes * static_cast<std::size_t>(height - 1 - y) + 3 * x;
            return std::array<int, 3>{bmp.u8(at + 2), bmp.u8(at + 1), bmp.u8(at)};
        };
        const std::array<int, 3> face{kSlotFace.red, kSlotFace.green, kSlotFace.blue};
        const std::array<int, 3> label{kSlotLabel.red, kSlotLabel.green, kSlotLabel.blue};
        for (std::size_t s = 0; s < c.slots.size(); ++s) {
            SCOPED_TRACE("W" + std::to_string(s + 1));
            const int left = static_cast<int>(std::ceil(c.slots[s].left * scale)) + 2;
            const int right = static_cast<int>((c.slots[s].left + 2655) * scale) - 2;
            const int top = static_cast<int>(std::ceil((c.slots[s].top + 400) * scale)) + 1;
            const int bottom = static_cast<int>((c.slots[s].top + 1995) * scale) - 2;
            // The panel's face in its corners, its label somewhere inside.
            EXPECT_EQ(colourAt(left, bottom), face);
            EXPECT_EQ(colourAt(right, bottom), face);
            EXPECT_EQ(colourAt(right, top), face);
            int labelDots = 0;
            for (int y = top; y <= bottom; ++y)
                for (int x = left; x <= right; ++x)
                    labelDots += colourAt(x, y) == label;
            EXPECT_GT(labelDots, 20);
        }
        const std::array<int, 3> windowFace{kWindowFace.red, kWindowFace.green, kWindowFace.blue};
        EXPECT_EQ(
            colourAt(static_cast<int>(c.empty.left * scale) + 3, static_cast<int>(c.empty.top * scale) + 3),
            windowFace);
    }
}

TEST(TitlePicture, IsAWindowsBitmapOfRedShades) {
    const ByteImage bmp(titlePicture());
    ASSERT_EQ(bmp.size(), 54u + 96u * 40u);
    EXPECT_EQ(bmp.u8(0), 'B');
    EXPECT_EQ(bmp.u8(1), 'M');
    EXPECT_EQ(bmp.u32(2), 3894u);   // the file's size
    EXPECT_EQ(bmp.u32(10), 54u);    // where the pixels start
    EXPECT_EQ(bmp.u32(14), 40u);    // the information header's size
    EXPECT_EQ(bmp.i32(18), 32);     // width
    EXPECT_EQ(bmp.i32(22), 40);     // height, bottom-up
    EXPECT_EQ(bmp.i16(26), 1);      // planes
    EXPECT_EQ(bmp.i16(28), 24);     // bits per pixel
    EXPECT_EQ(bmp.u32(30), 0u);     // not compressed
    EXPECT_EQ(bmp.u32(34), 3840u);  // the pixels' size
    for (std::size_t at = 54; at < bmp.size(); at += 3) {
        const int blue = bmp.u8(at), green = bmp.u8(at + 1), red = bmp.u8(at + 2);
        ASSERT_GE(red, 100) << at;
        ASSERT_LT(std::max(green, blue) * 2, red) << at;
    }
    // Light at the top (the last row in the file), dark at the bottom.
    EXPECT_GT(bmp.u8(54 + 96 * 39 + 2 + 3), bmp.u8(54 + 2 + 3));
}

// The Lucky Ladies template's side bet pays on a first-two-card 20, judged
// by the engine's own reading of the rule's codes.
TEST(LuckyLadiesTemplate, TheSideBetIsAFirstTwoCardTwenty) {
    const SimSetupRecord* sim = nullptr;
    const std::vector<ShippedSetup> templates = shippedTemplates();
    for (const ShippedSetup& t : templates)
        if (t.name == "Lucky Ladies Strategy Generation") sim = &t.pair.sim;
    ASSERT_NE(sim, nullptr);
    const auto k = static_cast<std::size_t>(sim->CustomRuleBonusCount - 1);
    ASSERT_EQ(trimRight(sim->CustomRuleNames[k]), "Lucky Ladies");
    const auto& hand = sim->CustomRulePlayerHand[k];
    // (cards, total, pays)
    const std::tuple<int, int, bool> cases[] = {
        {2, 20, true}, {2, 21, false}, {2, 19, false}, {3, 20, false}, {3, 21, false},
    };
    for (const auto& [cards, total, pays] : cases)
        EXPECT_EQ(zbg::bonus::meetsCardCount(hand[0], cards) && zbg::bonus::meetsTotal(hand[1], total), pays)
            << cards << " cards, total " << total;
    // Settled on the two cards as dealt, split or doubled afterwards.
    EXPECT_NE(sim->BonusFirstTwoCards, 0);
    EXPECT_NE(sim->CustomRuleFlags[k][3], 0);
}

// The Spanish 21 templates play the casino game's player rules that the
// simulator offers, and their notes say what they leave out.
TEST(SpanishTemplates, PlayTheGamesPlayerRulesAndNameWhatTheyLeaveOut) {
    struct Case {
        const char* name;
        bool rescue;
    };
    const Case cases[] = {{"Spanish 21", true}, {"Spanish 21 Redouble", false}};
    const std::vector<ShippedSetup> templates = shippedTemplates();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SetupPair* pair = nullptr;
        for (const ShippedSetup& t : templates)
            if (t.name == c.name) pair = &t.pair;
        ASSERT_NE(pair, nullptr);
        const SimSetupRecord& sim = pair->sim;
        EXPECT_NE(sim.BonusFlags[16], 0) << "a player Blackjack beats the dealer's";
        EXPECT_NE(sim.ResplitAcesChar, 0);
        EXPECT_NE(sim.DrawSplitAcesChar, 0);
        EXPECT_EQ(sim.MaxSplitHands, 4);
        EXPECT_NE(sim.BonusFlags[11], 0) << "suited 7-7-7";
        EXPECT_NE(sim.BonusFlags[13], 0) << "suited 6-7-8";
        EXPECT_EQ(trimRight(sim.CustomRuleNames[1]), "Seven card 21");
        EXPECT_EQ(sim.CustomRulePayoffs[1][0], 20) << "3 to 1";
        EXPECT_EQ(sim.DoubleDownRescue != 0, c.rescue);
        EXPECT_EQ(pair->seat.SeatSideCountNumber[0], c.rescue ? 30135 : 0);
        EXPECT_EQ(trimRight(sim.SimNotes).substr(0, 34), "Not played: doubling after drawing");
    }
}

TEST_F(TempDir, SampleConfigurationIsASixDeckGame) {
    writeShippedFilesTo(dir);
    SetupPair pair = loadSetupPair(dir, kSampleSetupName);
    const SimSetupRecord& r = pair.sim;
    EXPECT_EQ(r.DecksChar, 6);
    EXPECT_EQ(r.PlayersChar, 1);
    EXPECT_EQ(pair.seat.PlayerCount, 1);
    EXPECT_EQ(trimRight(pair.seat.SetupName), "Simple Six Deck Simulation");
    // 6 decks: 24 of each of Ace to 9, 96 ten-value cards, 312 cards.
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(r.ShoeContents[static_cast<std::size_t>(i)], 24) << i;
    EXPECT_EQ(r.ShoeContents[9], 96);
    EXPECT_EQ(std::accumulate(r.ShoeContents.begin(), r.ShoeContents.end(), 0), 312);
    EXPECT_LT(r.ShufflePointCards, 312);
    EXPECT_GT(r.ShufflePointCards, 0);
    EXPECT_EQ(r.BonusPayoffs[15], 15);  // 3 to 2
    EXPECT_NE(r.BonusFlags[15], 0);
    EXPECT_EQ(trimRight(pair.seat.SeatPlayName[0]), "Basic Strategy");
}

TEST_F(TempDir, SampleConfigurationNamesOnlyShippedStrategies) {
    writeShippedFilesTo(dir);
    SetupPair pair = loadSetupPair(dir, kSampleSetupName);
    const SeatSetupRecord& s = pair.seat;
    EXPECT_EQ(s.SeatPlayNumber[0], 1);
    EXPECT_EQ(s.SeatBetNumber[0], 30006);
    EXPECT_EQ(trimRight(s.SeatBetName[0]), "Flat Bet");
    EXPECT_EQ(trimRight(LoadPlayerRecord(dir, s.SeatPlayNumber[0]).StrategyName),
              trimRight(s.SeatPlayName[0]));
    EXPECT_EQ(trimRight(readBetStrategy(dir, s.SeatBetNumber[0]).BetName), "Flat Bet");
}

TEST_F(TempDir, SampleConfigurationIsAlreadyUpToDate) {
    // Loading it must change nothing, or every new configuration made from
    // it would differ from it.
    writeShippedFilesTo(dir);
    SetupPair pair = loadSetupPair(dir, kSampleSetupName);
    const Bytes simBefore = pair.sim.toBytes();
    const Bytes seatBefore = pair.seat.toBytes();
    bringSetupUpToDate(pair);
    applySeatStartupDefaults(pair.seat);
    EXPECT_EQ(pair.sim.toBytes(), simBefore);
    EXPECT_EQ(pair.seat.toBytes(), seatBefore);
}

TEST_F(TempDir, NewConfigurationFromTheSampleKeepsTheBlackjackPayoff) {
    writeShippedFilesTo(dir);
    SetupPair made = createSetupFromModel(dir, "Mine");
    EXPECT_EQ(made.sim.BonusPayoffs[15], 15);
    EXPECT_EQ(trimRight(made.seat.SetupName), "Mine");
}

TEST_F(TempDir, WritesEveryShippedFile) {
    const auto names = writeShippedFilesTo(dir / "data");
    // The standard shuffle, the sample pair, the depth-betting table, the
    // two-hands weights, the summary page's table head, the two frames of the
    // HTML reports, the index database, the charts' title picture, six
    // playing and ten betting strategies and the batch window's betting
    // strategy, the thirteen other templates' pairs and the five other
    // sample pairs, and the widget dialog's two pictures.
    ASSERT_EQ(names.size(), 29u + 2 * 13 + 2 * 5);
    EXPECT_EQ(readWholeFile(dir / "data" / "title5.bmp"), titlePicture());
    EXPECT_EQ(readWholeFile(dir / "data" / "zbqmss1.bmp"), widgetLayoutPicture(false));
    EXPECT_EQ(readWholeFile(dir / "data" / "zbqmss2.bmp"), widgetLayoutPicture(true));
    EXPECT_TRUE(zb::indexdb::isIndexDatabase(dir / "data" / "ZbD.mdb"));
    EXPECT_TRUE(zb::indexdb::IndexDatabase(dir / "data" / "ZbD.mdb").rowsAfter(0).empty());
    EXPECT_FALSE(fs::exists(dir / "data" / "ZbD.mdb-wal"));
    EXPECT_EQ(fs::file_size(dir / "data" / "USH0.dat"), ShuffleScriptRecord::kSize);
    for (const auto& n : names)
        EXPECT_TRUE(fs::is_regular_file(dir / "data" / n)) << n;
    for (int n : {0, 1, 5, 30112, 30113, 30114}) {
        EXPECT_EQ(fs::file_size(playStrategyPath(dir / "data", n)), PlayStrategyRecord::kSize) << n;
        EXPECT_TRUE(checkPlayStrategy(LoadPlayerRecord(dir / "data", n)).empty()) << n;
    }
    for (int n = 30000; n <= 30009; ++n) {
        EXPECT_EQ(fs::file_size(betStrategyPath(dir / "data", n)), BetStrategyRecord::kSize) << n;
        EXPECT_TRUE(checkBetStrategy(readBetStrategy(dir / "data", n)).empty()) << n;
    }
    // The batch window's strategy bets one unit, one hand, at every count and
    // does not back-count: its Wonging window can be left as it opens.
    const BetStrategyRecord batch = readBetStrategy(dir / "data", 29998);
    EXPECT_TRUE(checkBetStrategy(batch).empty());
    EXPECT_EQ(batch.BasicStrategy, 0);
    EXPECT_EQ(batch.WongInCondition, 0);
    EXPECT_EQ(batch.WongOutCondition, 0);
    EXPECT_EQ(batch.BetTwoHandsMode, 0);
    for (int count = 0; count < BetStrategyRecord::kCountRows; ++count)
        for (int previous : {0, 1, 200})
            EXPECT_EQ(batch.advancedTable(count, previous), 1) << count << " " << previous;
    EXPECT_EQ(fs::file_size(dir / "data" / "sample.dbb"), 5220u);
    // 1,296 weights, every one 1: the weighted two-hands estimate reads the
    // tables as they are.
    EXPECT_EQ(fs::file_size(dir / "data" / "BetLob.dat"), 5184u);
    const zb::quillam::BetLobWeights weights = zb::quillam::readBetLobFile(dir / "data" / "BetLob.dat");
    for (int p = 1; p <= 6; ++p)
        for (int w = -4; w <= 22; ++w)
            for (int e = 1; e <= 8; ++e)
                ASSERT_EQ(weights.weight(p, w, e), 1.0f) << p << " " << w << " " << e;
    EXPECT_EQ(fs::file_size(dir / "data" / "Simple Six Deck Simulation.zba"), SimSetupRecord::kSize);
    EXPECT_EQ(fs::file_size(dir / "data" / "Simple Six Deck Simulation.cfa"), SeatSetupRecord::kSize);
    // The frames open and close one page.
    const Bytes head = readWholeFile(dir / "data" / "simhtml2.txt");
    const Bytes tail = readWholeFile(dir / "data" / "simhtml3.txt");
    EXPECT_EQ(std::string(head.begin(), head.begin() + 6), "<HTML>");
    EXPECT_EQ(std::string(tail.begin(), tail.end()), "</BODY>\r</HTML>\r");
}

// The standard shuffle ends with the whole shoe in one pile, each card
// once, however exactly the dealer follows it.
TEST(StandardShuffle, EndsInOnePileAtEveryPrecision) {
    for (std::int16_t precision : {0, 1, 2}) {
        for (std::uint32_t seed = 1; seed <= 20; ++seed) {
            ShuffleScriptRecord script = standardShuffle();
            auto piles = std::make_unique<shuffle::PileTable>();
            shuffle::UniformRandom random(seed);
            shuffle::ShuffleExecutor<shuffle::PileTable, shuffle::UniformRandom> executor(
                *piles, random, shuffle::ShuffleOptions{precision, seed % 2 == 0, {}});
            ASSERT_TRUE(executor.runComplete(script)) << precision << " " << seed;
            EXPECT_EQ(executor.finalPile(), 11);
        }
    }
}

}  // namespace
