// Tests of video_editing.h: what the video editor's mouse and step tools do to the table and the script.
#include "app/shuffle/logic/video_editing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/shuffle/logic/plug_dialog.h"
#include "app/shuffle/logic/step_text.h"
#include "app/shuffle/logic/video_replay.h"

namespace video_editing_cases {
namespace {

using namespace zb;
using namespace zb::shuffle;

constexpr TableArea kArea{763, 543, 90};
constexpr int H = kStackTopHeight;

EditDefaults cardsDefaults() {
    EditDefaults d;
    d.grabUnit = 1;
    d.grabSpread = 3;
    d.plugUnit = 1;
    d.plugSpread = 2;
    d.topStrip = 13;
    d.bottomStrip = 10;
    d.stripSpread = 2;
    d.riffleSize = 1;
    d.riffleSpread = 1;
    d.riffle = {80, 17, 3, 0};
    return d;
}

// The table after the START step of a 6-deck shuffle: pile 1 (218) in the
// centre, pile 2 (94) on the right.
struct Editor {
    ShuffleScriptRecord script = blankShuffle("t");
    VideoTable table;
    Drag drag;
    Editor() {
        script.Size[1] = 6;
        script.Size2[1] = 70;
        table.ColumnX = columnsFor(kArea.width);
        table.StepCount = 1;
        ReplaySteps(table, script, kArea).run(0, 1, nullptr);
    }
    StackRow pile(int p) const { return table.Stacks[static_cast<std::size_t>(*table.FindStackByPile(p))]; }
    // Presses `below` pixels under the top card of pile p.
    void press(int p, int below, bool cards = true) {
        const auto r = pile(p);
        const auto at = pointAt(table, r.x + 50, r.y + H + below, cards);
        ASSERT_TRUE(at);
        pickUp(table, drag, *at, r.x + 50);
    }
    // Carries the block to `below` pixels under the top card of pile p.
    void carryOver(int p, int below) {
        const auto r = pile(p);
        lookForDrop(table, drag, r.x + 60, r.y + H + below, true);
    }
    void count(const Written& w) {
        for (int s : w.steps) table.StepCount = std::max(table.StepCount, s);
    }
    std::string codes() const {
        std::string out;
        for (int s = 2; s <= table.StepCount; ++s) out += script.StepCode[static_cast<std::size_t>(s)];
        return out;
    }
    // The table the replay builds from the script, stack by stack.
    void expectReplayAgrees() const {
        VideoTable rebuilt;
        rebuilt.ColumnX = table.ColumnX;
        rebuilt.StepCount = table.StepCount;
        EXPECT_FALSE(ReplaySteps(rebuilt, script, kArea).run(0, table.StepCount, nullptr));
        const auto stacks = [](const VideoTable& t) {
            std::vector<std::array<int, 4>> out;
            for (const auto& r : t.Stacks)
                if (r.cards > 0) out.push_back({r.pile, r.cards, r.x, r.y});
            std::sort(out.begin(), out.end());
            return out;
        };
        EXPECT_EQ(stacks(rebuilt), stacks(table));
        EXPECT_EQ(rebuilt.NextPileNo, table.NextPileNo);
        EXPECT_EQ(rebuilt.CurrentStep, table.CurrentStep);
    }
};

TEST(VideoPointing, GrabLabelsOverAStack) {
    VideoTable t;
    t.Stacks[0] = {100, 50, 120, 2};
    struct Case {
        int py;
        bool cards;
        const char* label;
        int grab;
    };
    const Case cases[] = {
        {50 + H + 10, true, "11", 11},
        {50 + H + 10, false, "9%", 11},
        {50 + H + 120 - 3, true, "All", 120},
        {50 + H + 120 - 6, true, "All", 120},  // within six of the bottom
        {50 + H + 120 - 7, true, "114", 114},
        {50 + H + 120 - 8, false, "94%", 113},
        {50 + H, true, "1", 1},
    };
    for (const auto& c : cases) {
        const auto p = pointAt(t, 150, c.py, c.cards);
        ASSERT_TRUE(p) << c.py;
        EXPECT_EQ(p->label, c.label) << c.py;
        EXPECT_EQ(p->grabCards, c.grab) << c.py;
    }
    EXPECT_FALSE(pointAt(t, 150, 50 + H - 1, true));   // the top card
    EXPECT_FALSE(pointAt(t, 150, 50 + H + 120, true));  // below the stack
    EXPECT_FALSE(pointAt(t, 100, 50 + H + 5, true));    // its left edge
}

TEST(VideoDropKinds, ByWhereTheBlockIsCarried) {
    struct Case {
        int below;  // pixels under the target's top card; the target has 94 cards
        bool cards;
        const char* label;
        int plugAt;
    };
    const Case cases[] = {
        {10, true, "Plug 11", 11},
        {10, false, "Plug 12%", 12},
        {94 - 3, true, "Riffle", 11},
        {94 + 2, true, "Bottom", 11},
        {-20, true, "Top", 11},
    };
    for (const auto& c : cases) {
        Editor e;
        e.press(1, 30);
        e.carryOver(2, 10);  // a plug first, so the plug position is known
        const auto r = e.pile(2);
        EXPECT_TRUE(lookForDrop(e.table, e.drag, r.x + 60, r.y + H + c.below, c.cards)) << c.label;
        EXPECT_EQ(e.drag.label, c.label);
        EXPECT_EQ(e.drag.dropKind, c.label[0]);
        EXPECT_EQ(e.drag.plugAt, c.plugAt) << c.label;
        EXPECT_TRUE(e.drag.leftSource);
    }
}

TEST(VideoDropKinds, ItsOwnStackOffersTopOnlyAfterAnotherDrop) {
    Editor e;
    e.press(2, 40);
    const auto own = e.pile(2);
    EXPECT_FALSE(lookForDrop(e.table, e.drag, own.x + 60, own.y + 70, true));
    EXPECT_EQ(e.drag.dropKind, ' ');
    e.carryOver(1, 10);
    EXPECT_TRUE(lookForDrop(e.table, e.drag, own.x + 60, own.y + 70, true));
    EXPECT_EQ(e.drag.label, "Top");
    // Over the bare table the label goes.
    EXPECT_TRUE(lookForDrop(e.table, e.drag, 5, 5, true));
    EXPECT_EQ(e.drag.dropKind, ' ');
    EXPECT_EQ(e.drag.dropStack, -1);
}

TEST(VideoGestures, DropsWriteTheirSteps) {
    struct Case {
        int below;             // where on pile 2 the block of pile 1 is let go
        int position;          // the plug dialog's position (plugs only)
        const char* codes;
        int lastSize;
    };
    const Case cases[] = {
        {10, 11, "GP", 11},
        {10, 0, "GT", 0},
        {10, 94, "GB", 0},
        {94 - 2, -1, "GR", 1},
        {94 + 3, -1, "GB", 0},
    };
    for (const auto& c : cases) {
        Editor e;
        const auto d = cardsDefaults();
        e.press(1, 10);  // 11 cards off pile 1
        e.carryOver(2, c.below);
        std::vector<PlugChoice> plugs = singlePlug(e.table, e.drag);
        if (c.position >= 0) plugs[0].position = c.position;
        const Written w = dropOnStack(e.table, e.script, e.drag, plugs, d);
        e.count(w);
        EXPECT_FALSE(w.refusal);
        EXPECT_EQ(e.codes(), c.codes) << c.below;
        EXPECT_EQ(e.script.HoldGrab[2], -1);
        EXPECT_EQ(e.script.Size[2], 11);
        EXPECT_EQ(e.script.FromPile[2], 1);
        EXPECT_EQ(e.script.ToPile[2], 3);
        EXPECT_EQ(e.script.FromPile[3], 3);
        EXPECT_EQ(e.script.ToPile[3], 2);
        if (c.codes[1] == 'P' || c.codes[1] == 'R') {
            EXPECT_EQ(e.script.Size[3], c.lastSize) << c.below;
        }
        EXPECT_EQ(e.table.CurrentStep, 4);
        EXPECT_EQ(e.pile(2).cards, 105);
        EXPECT_EQ(e.pile(1).cards, 207);
        e.expectReplayAgrees();
    }
}

TEST(VideoGestures, AWholeStackDroppedWritesOneStep) {
    Editor e;
    e.press(2, 93);  // all of pile 2
    e.carryOver(1, 218 - 2);
    ASSERT_EQ(e.drag.dropKind, 'R');
    const Written w = dropOnStack(e.table, e.script, e.drag, {}, cardsDefaults());
    e.count(w);
    EXPECT_TRUE(w.riffleSound);
    EXPECT_EQ(e.codes(), "R");
    EXPECT_EQ(e.script.RiffleDrop[2][1], 80);
    EXPECT_EQ(e.pile(1).cards, 312);
    e.expectReplayAgrees();
}

TEST(VideoGestures, TwoPlugsOfAPartlyCarriedStack) {
    Editor e;
    e.press(1, 39);  // 40 of 218 cards
    e.carryOver(2, 10);
    // Shares: half of the pile, then the rest.
    const std::vector<PlugChoice> plugs = {{50, 11, 109}, {100, 40, 109}};
    const Written w = dropOnStack(e.table, e.script, e.drag, plugs, cardsDefaults());
    e.count(w);
    EXPECT_EQ(e.codes(), "GPP");
    EXPECT_EQ(e.script.FromPile[4], 1);  // the last plug comes straight from the pile
    EXPECT_EQ(e.script.Size[4], 40);
    EXPECT_FALSE(e.table.FindStackByPile(1));
    EXPECT_EQ(e.pile(2).cards, 312);
    e.expectReplayAgrees();
}

TEST(VideoGestures, PutDownOnTheTable) {
    struct Case {
        int below;
        bool neat;
        char code;
    };
    for (const Case c : {Case{20, true, 'G'}, Case{20, false, 'G'}, Case{93, true, 'M'}}) {
        Editor e;
        e.press(2, c.below);
        const auto place = putDownPlace(e.table, e.drag, 130, 300, kArea.width, kArea.height, c.neat);
        EXPECT_EQ(place[0] == e.table.ColumnX[0], c.neat) << c.below;
        const Written w = dropOnTable(e.table, e.script, e.drag, place, cardsDefaults());
        e.count(w);
        EXPECT_EQ(e.script.StepCode[2], c.code);
        EXPECT_EQ(e.script.PlaceXOrGrabSpread[2], place[0]);
        EXPECT_EQ(e.script.PlaceYOrGrabs[2], place[1]);
        EXPECT_EQ(e.script.ToPile[2], c.code == 'M' ? 0 : 3);
        e.expectReplayAgrees();
    }
}

TEST(VideoGestures, ACarryCalledOffPutsTheBlockBack) {
    Editor e;
    const auto before = e.pile(1);
    e.press(1, 50);
    EXPECT_EQ(e.pile(1).cards, before.cards - 51);
    putBack(e.table, e.drag);
    EXPECT_EQ(e.pile(1), before);
    EXPECT_FALSE(e.drag.active);
}

TEST(VideoGestures, ToolsWriteStripAndRestackSteps) {
    Editor e;
    const auto d = cardsDefaults();
    const int row = *e.table.FindStackByPile(1);
    Written w = writeRestack(e.table, e.script, row, true, -3, d);
    ASSERT_EQ(w.steps, std::vector<int>{2});
    EXPECT_EQ(e.script.StepCode[2], 'L');
    EXPECT_EQ(e.script.PlaceYOrGrabs[2], -3);
    EXPECT_EQ(e.script.ToPile[2], 4);
    EXPECT_EQ(describeShuffleStep(e.script, 2), "STEPLADDER 3 Grabs ");
    e.table.StepCount = 2;
    ReplaySteps(e.table, e.script, kArea).run(1, 2, nullptr);
    EXPECT_EQ(e.pile(4).cards, 218);  // the restacked pile bears the number written
    w = writeStrip(e.table, e.script, *e.table.FindStackByPile(4), true, d);
    EXPECT_EQ(e.script.StepCode[3], 'S');
    EXPECT_EQ(e.script.SizeUnit[3], 1);
    EXPECT_EQ(e.script.Size[3], 13);
    EXPECT_EQ(e.script.Size2[3], 10);
}

TEST(VideoGestures, AFullScriptTakesNoMoreSteps) {
    Editor e;
    e.table.CurrentStep = 197;
    e.press(1, 10);
    e.carryOver(2, 10);
    const Written w = dropOnStack(e.table, e.script, e.drag, singlePlug(e.table, e.drag), cardsDefaults());
    EXPECT_EQ(w.refusal, kScriptFull);
    EXPECT_TRUE(w.steps.empty());
    EXPECT_EQ(e.pile(1).cards, 218);  // the block is back
    EXPECT_EQ(e.script.StepCode[197], 0);
}

TEST(PlugDialog, FirstRowAndCells) {
    EXPECT_EQ(firstPlugRow(20, 32, 11, false).grab, "38");  // 100 - round(61.5)
    EXPECT_EQ(firstPlugRow(20, 32, 11, true).grab, "20");
    EXPECT_EQ(firstPlugRow(20, 32, 11, true).position, "11");
    struct Case {
        const char* typed;
        const char* kept;
        bool refused;
    };
    const Case cases[] = {{"45%", "45", false}, {"-12.7", "12", false}, {"", "", false}, {"12a", "12a", true}};
    for (const auto& c : cases) {
        std::string text = c.typed;
        const auto refusal = checkPlugCell(text);
        EXPECT_EQ(refusal.has_value(), c.refused) << c.typed;
        if (refusal) {
            EXPECT_EQ(*refusal, kNonNumeric);
        }
        EXPECT_EQ(text, c.kept);
    }
}

TEST(PlugDialog, SharesAndCards) {
    struct Case {
        std::vector<PlugCells> rows;
        bool grabCards;
        std::vector<int> shares, cards;
    };
    const Case cases[] = {
        {{{"38", "11"}}, false, {38}, {20}},
        {{{"50", "5"}, {"", "9"}}, false, {50, 100}, {26, 26}},
        {{{"33", "1"}, {"33", "2"}, {"34", "3"}}, false, {33, 49, 100}, {17, 17, 18}},
        {{{"30", "5"}}, false, {30}, {16}},
        {{{"26", "5"}, {"26", "6"}}, true, {50, 100}, {26, 26}},
        {{{"51", "5"}}, true, {98}, {52}},
    };
    for (const auto& c : cases) {
        auto rows = c.rows;
        const PlugAnswer a = settlePlugs(rows, 52, c.grabCards, false);
        ASSERT_FALSE(a.refusal) << *a.refusal;
        std::vector<int> shares, cards;
        for (const auto& p : a.plugs) {
            shares.push_back(p.share);
            cards.push_back(p.cards);
        }
        EXPECT_EQ(shares, c.shares);
        EXPECT_EQ(cards, c.cards);
    }
}

TEST(PlugDialog, Refusals) {
    struct Case {
        std::vector<PlugCells> rows;
        bool grabCards, plugCards;
        std::string message;
    };
    const Case cases[] = {
        {{{"30", "5"}, {"50", "5"}}, false, false, kMultiPlugUsesAll},
        {{{"60", "5"}, {"50", "5"}}, false, false, kGrabOver100},
        {{{"30", "5"}, {"23", "5"}}, true, true, kGrabOverPile},
        {{{"30", "150"}}, false, false, kOver100Percent},
        {{{"", "5"}, {"50", "5"}}, false, false, "Plug 1 needs a grab amount."},
        {{{"50", ""}, {"", "5"}}, false, false, "Plug 1 needs a plug position."},
        {{{"100", "5"}, {"", "5"}}, false, false,
         "Plug 2 has nothing left to grab: the plugs before it take the whole from-pile."},
    };
    for (const auto& c : cases) {
        auto rows = c.rows;
        const PlugAnswer a = settlePlugs(rows, 52, c.grabCards, c.plugCards);
        ASSERT_TRUE(a.refusal) << c.message;
        EXPECT_EQ(*a.refusal, c.message);
        EXPECT_TRUE(a.plugs.empty());
    }
    // In cards a far position is kept, above 32000 it is cut.
    std::vector<PlugCells> rows = {{"20", "40000"}};
    const PlugAnswer a = settlePlugs(rows, 52, true, true);
    ASSERT_FALSE(a.refusal);
    EXPECT_EQ(a.plugs[0].position, 32000);
    EXPECT_EQ(rows[0].position, "32000");
}

}  // namespace
}  // namespace video_editing_cases
