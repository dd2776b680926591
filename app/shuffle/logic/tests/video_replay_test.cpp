// Tests of video_replay.h: the video editor's replay.
#include "app/shuffle/logic/video_replay.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace video_replay_cases {
namespace {

using namespace zb;
using namespace zb::shuffle;

constexpr TableArea kArea{763, 543, 90};

// Remembers what the replay showed, in order.
class RecordingPainter : public TablePainter {
public:
    void stepStarted(int step) override { events.push_back("step " + std::to_string(step)); }
    void redraw(const VideoTable& table, bool backBufferOnly) override {
        last = table;
        events.push_back(backBufferOnly ? "redraw back" : "redraw");
    }
    void fly(const Flight& flight) override {
        flights.push_back(flight);
        events.push_back("fly");
    }
    void pause(int ms) override { events.push_back("pause " + std::to_string(ms)); }
    void sound(int code) override {
        events.push_back("sound " + std::to_string(code));
        // The flight just before a sound is a block on its way to be riffled in.
        if (!flights.empty()) riffled.push_back(flights.back());
    }
    std::vector<std::string> events;
    std::vector<Flight> flights;
    std::vector<Flight> riffled;
    VideoTable last;
};

struct Script {
    ShuffleScriptRecord r = blankShuffle("t");
    int last = 1;
    Script(int decks = 6, int discardPercent = 70) {
        r.Size[1] = static_cast<std::int16_t>(decks);
        r.Size2[1] = static_cast<std::int16_t>(discardPercent);
    }
    Script& step(char code, int from, int to, int unit = 0, int size = 0, int x = 0, int y = 0, int size2 = 0,
                 int hold = 0) {
        const auto s = static_cast<std::size_t>(++last);
        r.StepCode[s] = code;
        r.FromPile[s] = static_cast<std::int16_t>(from);
        r.ToPile[s] = static_cast<std::int16_t>(to);
        r.SizeUnit[s] = static_cast<std::int16_t>(unit);
        r.Size[s] = static_cast<std::int16_t>(size);
        r.PlaceXOrGrabSpread[s] = static_cast<std::int16_t>(x);
        r.PlaceYOrGrabs[s] = static_cast<std::int16_t>(y);
        r.Size2[s] = static_cast<std::int16_t>(size2);
        r.HoldGrab[s] = static_cast<std::int16_t>(hold);
        return *this;
    }
};

VideoTable tableFor(const Script& s) {
    VideoTable t;
    t.ColumnX = columnsFor(kArea.width);
    t.StepCount = s.last;
    return t;
}

// One stack of `cards` cards, pile 5, on an otherwise empty table.
VideoTable oneStack(const Script& s, int cards) {
    VideoTable t = tableFor(s);
    t.Stacks[0] = {300, 100, cards, 5};
    t.NextPileNo = 6;
    t.CurrentStep = 2;
    return t;
}

std::vector<int> cardsOf(const std::vector<Flight>& flights) {
    std::vector<int> out;
    for (const auto& f : flights) out.push_back(f.cards);
    return out;
}

TEST(VideoReplay, TheStartStepLaysOutBothPiles) {
    Script s;
    VideoTable t = tableFor(s);
    RecordingPainter painter;
    ReplaySteps replay(t, s.r, kArea);
    EXPECT_FALSE(replay.run(0, 1, &painter));
    EXPECT_EQ(t.CurrentStep, 2);
    EXPECT_EQ(t.NextPileNo, 3);
    const auto one = *t.FindStackByPile(1), two = *t.FindStackByPile(2);
    // 6 x 52 = 312 cards, 70 % of them (218.4) are the discards.
    EXPECT_EQ(t.Stacks[one].cards, 218);
    EXPECT_EQ(t.Stacks[two].cards, 94);
    EXPECT_EQ(t.Stacks[one].x, t.ColumnX[1]);
    EXPECT_EQ(t.Stacks[two].x, t.ColumnX[2]);
    EXPECT_EQ(t.Stacks[one].y, 543 - 122 - 218);  // round(202.6)
    EXPECT_EQ(t.Stacks[two].y, 543 - 94 - 126 - 90);
    EXPECT_EQ(t.cardsOnTable(), 312);
}

TEST(VideoReplay, GrabSizesAndTheRowsTheyLeave) {
    struct Case {
        int stack, unit, size;
        int taken;
    };
    const Case cases[] = {
        {10, 0, 100, 10},   // the whole stack: the row is freed
        {10, 1, 15, 6},     // more than there are leaves four
        {416, 0, 79, 329},  // round(328.64)
        {120, 1, 11, 11},
        {50, 0, 60, 30},
    };
    for (const auto& c : cases) {
        Script s;
        s.step('G', 5, 1, c.unit, c.size, 12, 200);
        VideoTable t = oneStack(s, c.stack);
        ReplaySteps replay(t, s.r, kArea);
        EXPECT_FALSE(replay.run(1, 2, nullptr)) << c.stack << " " << c.size;
        const auto made = t.FindStackByPile(6);
        ASSERT_TRUE(made) << c.stack << " " << c.size;
        EXPECT_EQ(t.Stacks[*made].cards, c.taken) << c.stack << " " << c.size;
        EXPECT_EQ(t.Stacks[*made].x, 12);
        EXPECT_EQ(t.Stacks[*made].y, 200);
        EXPECT_EQ(t.NextPileNo, 7);
        const auto rest = t.FindStackByPile(5);
        if (c.stack == c.taken) {
            EXPECT_FALSE(rest);  // its row was free and took the block
        } else {
            ASSERT_TRUE(rest);
            EXPECT_EQ(t.Stacks[*rest].cards, c.stack - c.taken);
            EXPECT_EQ(t.Stacks[*rest].y, 100 + c.taken);
        }
        EXPECT_EQ(t.CurrentStep, 3);
    }
}

TEST(VideoReplay, AGrabOffTheTableShrinksTheStackAndShowsNoBlock) {
    Script s;
    s.step('G', 5, 0, 1, 20);
    VideoTable t = oneStack(s, 60);
    RecordingPainter painter;
    ReplaySteps(t, s.r, kArea).run(1, 2, &painter);
    EXPECT_EQ(t.cardsOnTable(), 40);
    EXPECT_TRUE(painter.flights.empty());
    EXPECT_EQ(t.NextPileNo, 6);
}

TEST(VideoReplay, APlugLiftsTheCardsAboveItAndEndsAsOneStack) {
    // Pile 2 (94 cards) takes a 20-card grab 30 % deep: the top 28 rise.
    Script s;
    s.step('G', 1, 1, 1, 20, 12, 150).step('P', 3, 2, 0, 30);
    VideoTable t = tableFor(s);
    RecordingPainter painter;
    ReplaySteps replay(t, s.r, kArea);
    replay.run(0, 2, nullptr);
    const auto before = t.Stacks[*t.FindStackByPile(2)];
    replay.run(2, 3, &painter);
    ASSERT_FALSE(painter.flights.empty());
    EXPECT_EQ(painter.flights[0].cards, 28);
    EXPECT_EQ(painter.flights[0].toY, before.y - 20);
    const auto after = t.Stacks[*t.FindStackByPile(2)];
    EXPECT_EQ(after.cards, 114);
    EXPECT_EQ(after.y, before.y - 20);
    EXPECT_FALSE(t.FindStackByPile(3));
    EXPECT_FALSE(t.FindStackByPile(4));  // the lifted part is gone again
    EXPECT_EQ(t.NextPileNo, 4);
    EXPECT_EQ(t.cardsOnTable(), 312);
}

TEST(VideoReplay, TopRiffleAndBottomPutTheBlockOnTheTarget) {
    struct Case {
        char code;
        bool sound;
    };
    for (const Case c : {Case{'T', false}, Case{'R', true}, Case{'B', false}}) {
        Script s;
        s.step(c.code, 1, 2);
        VideoTable t = tableFor(s);
        RecordingPainter painter;
        ReplaySteps replay(t, s.r, kArea);
        replay.run(0, 1, nullptr);
        const auto target = t.Stacks[*t.FindStackByPile(2)];
        replay.run(1, 2, &painter);
        const auto after = t.Stacks[*t.FindStackByPile(2)];
        EXPECT_EQ(after.cards, 312) << c.code;
        EXPECT_EQ(after.y, target.y - 218) << c.code;
        EXPECT_EQ(after.x, target.x) << c.code;
        EXPECT_FALSE(t.FindStackByPile(1)) << c.code;
        EXPECT_EQ(painter.riffled.size(), c.sound ? 1u : 0u) << c.code;
    }
}

TEST(VideoReplay, RiffleAndRestackOfThreePairs) {
    // 100 cards: halves of 50, grabs of 17 in passes 1 and 2, the rest (16) in pass 3.
    Script s(2, 3);  // 104 cards: pile 1 has 3, pile 2 has 101
    s.step('G', 2, 0, 1, 1).step('&', 2, 0, 0, 0, 0, 3);
    VideoTable t = tableFor(s);
    RecordingPainter painter;
    ReplaySteps replay(t, s.r, kArea);
    replay.run(0, 2, nullptr);
    ASSERT_EQ(t.Stacks[*t.FindStackByPile(2)].cards, 100);
    const int next = t.NextPileNo;
    EXPECT_FALSE(replay.run(2, 3, &painter));
    std::vector<int> toWorkingPlace;
    for (const auto& f : painter.flights)
        if (f.toX == t.ColumnX[1] && f.toY == 60 && f.coverPiles.empty()) toWorkingPlace.push_back(f.cards);
    EXPECT_EQ(toWorkingPlace, (std::vector<int>{17, 17, 16}));
    EXPECT_EQ(cardsOf(painter.riffled), (std::vector<int>{17, 17, 16}));
    EXPECT_EQ(t.NextPileNo, next + 5);
    const auto restacked = t.FindStackByPile(next + 1);
    ASSERT_TRUE(restacked);
    EXPECT_EQ(t.Stacks[*restacked].cards, 100);
    EXPECT_EQ(t.Stacks[*restacked].x, t.ColumnX[1]);
    EXPECT_EQ(t.cardsOnTable(), 103);
}

TEST(VideoReplay, StepladderTakesTheHalvesInTurnBySign) {
    struct Case {
        int pairs;
        std::vector<int> riffledFromColumn;  // 0 left half, 2 right half
    };
    const Case cases[] = {{2, {0, 2, 0}}, {-2, {0, 0, 2}}};
    for (const auto& c : cases) {
        Script s(2, 3);
        s.step('G', 2, 0, 1, 1).step('L', 2, 0, 0, 0, 0, c.pairs);
        VideoTable t = tableFor(s);
        RecordingPainter painter;
        ReplaySteps replay(t, s.r, kArea);
        replay.run(0, 2, nullptr);
        const int next = t.NextPileNo;
        EXPECT_FALSE(replay.run(2, 3, &painter));
        std::vector<int> columns;
        for (const auto& f : painter.riffled) {
            EXPECT_EQ(f.cards, 25) << c.pairs;
            columns.push_back(f.fromX == t.ColumnX[0] ? 0 : f.fromX == t.ColumnX[2] ? 2 : -1);
        }
        EXPECT_EQ(columns, c.riffledFromColumn) << c.pairs;
        const auto restacked = t.FindStackByPile(next + 1);
        ASSERT_TRUE(restacked);
        EXPECT_EQ(t.Stacks[*restacked].cards, 100) << c.pairs;
        EXPECT_EQ(t.NextPileNo, next + 5) << c.pairs;
        EXPECT_EQ(t.cardsOnTable(), 103);
    }
}

TEST(VideoReplay, StripPacketsAndTheStrippedPile) {
    struct Case {
        int unit, top, bottom;
        std::vector<int> packets;
    };
    const Case cases[] = {
        {0, 13, 0, {13, 13, 13, 1}},
        {1, 13, 10, {13, 10, 13, 4}},
        {0, 0, 0, std::vector<int>(40, 1)},  // a packet of no cards takes one
    };
    for (const auto& c : cases) {
        Script s;
        s.step('S', 5, 0, c.unit, c.top, 0, 0, c.bottom);
        VideoTable t = oneStack(s, 40);
        RecordingPainter painter;
        EXPECT_FALSE(ReplaySteps(t, s.r, kArea).run(1, 2, &painter));
        std::vector<int> packets;
        for (std::size_t i = 0; i < painter.flights.size(); i += 2) {
            EXPECT_TRUE(painter.flights[i].vanishAtEnd);
            packets.push_back(painter.flights[i].cards);
        }
        EXPECT_EQ(packets, c.packets) << c.top << "/" << c.bottom;
        const auto stripped = t.FindStackByPile(5);
        ASSERT_TRUE(stripped);
        EXPECT_EQ(t.Stacks[*stripped].cards, 40);
        EXPECT_EQ(t.Stacks[*stripped].x, t.ColumnX[1]);
        EXPECT_EQ(t.Stacks[*stripped].y, 310 - 40);
        EXPECT_EQ(t.NextPileNo, 7);
    }
}

TEST(VideoReplay, AHeldGrabIsNeverAStoppingPoint) {
    Script s;
    s.step('G', 2, 3, 1, 10, 0, 0, 0, -1).step('T', 3, 1);
    VideoTable t = tableFor(s);
    ReplaySteps replay(t, s.r, kArea);
    replay.run(0, 2, nullptr);
    EXPECT_EQ(t.CurrentStep, 4);
    EXPECT_EQ(t.Stacks[*t.FindStackByPile(1)].cards, 228);
    // The held grab as the last step: nothing past the end is played.
    Script held;
    held.step('G', 2, 3, 1, 10, 0, 0, 0, -1);
    VideoTable u = tableFor(held);
    ReplaySteps(u, held.r, kArea).run(0, 2, nullptr);
    EXPECT_EQ(u.CurrentStep, 3);
}

TEST(VideoReplay, StepsThatCannotBePlayedStopTheReplayNamingThem) {
    struct Case {
        Script script;
        const char* message;
    };
    Script missing;
    missing.step('T', 1, 2).step('T', 9, 2);
    Script gone;
    gone.step('T', 1, 2).step('R', 1, 2);
    Script noPairs;
    noPairs.step('T', 1, 2).step('&', 2, 4, 0, 0, 0, 0);
    const Case cases[] = {
        {missing, "Step 3 cannot be played: pile 9 is not on the table."},
        {gone, "Step 3 cannot be played: pile 1 is not on the table."},
        {noPairs, "Step 3 cannot be played: a restack needs at least one pair of grabs."},
    };
    for (const auto& c : cases) {
        VideoTable t = tableFor(c.script);
        const auto failure = ReplaySteps(t, c.script.r, kArea).run(0, 3, nullptr);
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, c.message);
        EXPECT_EQ(t.CurrentStep, 3);  // the table shows step 2
        EXPECT_EQ(t.Stacks[*t.FindStackByPile(2)].cards, 312);
    }
}

TEST(VideoReplay, StopEndsAtTheNextStepBoundary) {
    Script s;
    s.step('T', 1, 2).step('G', 2, 1, 0, 50, 12, 100).step('M', 3, 0, 0, 0, 300, 100);
    VideoTable t = tableFor(s);
    ReplaySteps replay(t, s.r, kArea);
    replay.begin(0, 4, nullptr);
    EXPECT_TRUE(replay.playNext());  // START
    EXPECT_TRUE(replay.playNext());
    replay.stop();
    EXPECT_FALSE(replay.playNext());
    replay.finish();
    EXPECT_EQ(t.CurrentStep, 3);
    EXPECT_EQ(t.Stacks[*t.FindStackByPile(2)].cards, 312);
}

TEST(VideoTableSort, SourceStackFollowsItsRow) {
    VideoTable t;
    t.Stacks[0] = {0, 50, 10, 1};
    t.Stacks[1] = {0, 300, 10, 2};
    t.Stacks[2] = {0, 200, 10, 3};
    for (int source : {0, 1, 2}) {
        VideoTable u = t;
        u.SourceStack = source;
        const int pile = u.Stacks[static_cast<std::size_t>(source)].pile;
        u.sortRows();
        EXPECT_EQ(u.Stacks[static_cast<std::size_t>(u.SourceStack)].pile, pile);
        EXPECT_EQ(u.Stacks[0].pile, 2);
        EXPECT_EQ(u.Stacks[1].pile, 3);
        EXPECT_EQ(u.Stacks[2].pile, 1);
    }
    // Look-ups that find nothing say so.
    EXPECT_FALSE(t.FindStackByPile(7));
    EXPECT_FALSE(t.FindPileRow(7));
    t.Stacks[0].cards = 0;
    EXPECT_FALSE(t.FindStackByPile(1));
    EXPECT_EQ(t.FindPileRow(1), 0);
    EXPECT_EQ(t.FreeStackRow(), 0);
}

TEST(VideoFlight, StepsByDistance) {
    struct Case {
        int dx, dy;
        int steps, xs, ys;
        bool horizontal;
    };
    const Case cases[] = {
        {300, 0, 25, 12, 0, true}, {0, 120, 15, 0, 8, false}, {50, 0, 10, 5, 0, true},
        {20, 0, 8, 2, 0, true},    {5, 0, 5, 1, 0, true},     {0, 200, 15, 0, 13, false},
        {10, 4, 8, 1, 0, true},    {100, -40, 15, 7, 3, true}, {0, 0, 0, 0, 0, false},
    };
    for (const auto& c : cases) {
        const FlightPlan p = planFlight(40, 300, 40 + c.dx, 300 + c.dy);
        EXPECT_EQ(p.steps, c.steps) << c.dx << "," << c.dy;
        EXPECT_EQ(p.xs, c.xs) << c.dx << "," << c.dy;
        EXPECT_EQ(p.ys, c.ys) << c.dx << "," << c.dy;
        EXPECT_EQ(p.horizontal, c.horizontal) << c.dx << "," << c.dy;
        if (c.steps == 0) {
            EXPECT_TRUE(p.frames.empty());
            continue;
        }
        ASSERT_EQ(p.frames.size(), static_cast<std::size_t>(c.steps + 1));
        EXPECT_EQ(p.frames.front(), (std::array<int, 2>{40, 300}));
        EXPECT_EQ(p.frames.back(), (std::array<int, 2>{40 + c.dx, 300 + c.dy}));
    }
    // Five pixels: one pixel a frame.
    const FlightPlan five = planFlight(0, 0, 5, 0);
    for (int k = 0; k <= 5; ++k) EXPECT_EQ(five.frames[static_cast<std::size_t>(k)][0], k);
}

// Random scripts over the piles a silent replay shows on the table.
Script randomScript(unsigned seed) {
    std::mt19937 gen(seed);
    Script s(4, 40);
    VideoTable t = tableFor(s);
    ReplaySteps(t, s.r, kArea).run(0, 1, nullptr);
    for (int tries = 0; tries < 60 && s.last < 30; ++tries) {
        std::vector<int> piles, sizes;
        for (const auto& row : t.Stacks)
            if (row.cards > 0) {
                piles.push_back(row.pile);
                sizes.push_back(row.cards);
            }
        const auto pick = [&] { return static_cast<std::size_t>(gen() % piles.size()); };
        const std::size_t a = pick();
        const std::size_t b = pick();
        const char codes[] = {'G', 'G', 'G', 'T', 'R', 'B', 'P', 'S', 'S', 'M', '&', 'L'};
        const char code = codes[gen() % sizeof(codes)];
        const int x = static_cast<int>(gen() % 560), y = 40 + static_cast<int>(gen() % 300);
        Script next = s;
        if (code == 'G')
            next.step('G', piles[a], gen() % 5 == 0 ? 0 : 1, static_cast<int>(gen() % 2),
                      1 + static_cast<int>(gen() % 60), x, y);
        else if (code == 'M')
            next.step('M', piles[a], 0, 0, 0, x, y);
        else if (code == 'S')
            next.step('S', piles[a], 0, static_cast<int>(gen() % 2), 1 + static_cast<int>(gen() % 20), 0, 0,
                      static_cast<int>(gen() % 12));
        else if (code == '&' || code == 'L')
            next.step(code, piles[a], 0, 0, 0, 0,
                      (1 + static_cast<int>(gen() % 4)) * (gen() % 2 ? 1 : -1));
        else if (a != b)
            next.step(code, piles[a], piles[b], static_cast<int>(gen() % 2), static_cast<int>(gen() % 90));
        else
            continue;
        VideoTable check = t;
        check.StepCount = next.last;
        if (!ReplaySteps(check, next.r, kArea).run(next.last - 1, next.last, nullptr)) {
            s = next;
            t = check;
        }
        (void)sizes;
    }
    return s;
}

TEST(VideoReplayInvariants, DrawnSilentStepwiseAndConserved) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        const Script s = randomScript(seed);
        ASSERT_GT(s.last, 5) << seed;
        VideoTable silent = tableFor(s);
        EXPECT_FALSE(ReplaySteps(silent, s.r, kArea).run(0, s.last, nullptr)) << seed;

        VideoTable drawn = tableFor(s);
        RecordingPainter painter;
        EXPECT_FALSE(ReplaySteps(drawn, s.r, kArea).run(0, s.last, &painter)) << seed;
        EXPECT_EQ(drawn.Stacks, silent.Stacks) << seed;
        EXPECT_EQ(drawn.NextPileNo, silent.NextPileNo) << seed;
        EXPECT_EQ(painter.last.Stacks, drawn.Stacks) << seed;

        VideoTable stepwise = tableFor(s);
        ReplaySteps forward(stepwise, s.r, kArea);
        forward.run(0, 1, nullptr);
        for (int k = 2; k <= s.last; ++k) {
            const int before = stepwise.cardsOnTable();
            forward.run(stepwise.CurrentStep - 1, k, nullptr);
            const auto fields = replayStep(s.r, k);
            if (fields.code == 'G' && fields.target < 1)
                EXPECT_LE(stepwise.cardsOnTable(), before) << seed << " step " << k;
            else
                EXPECT_EQ(stepwise.cardsOnTable(), before) << seed << " step " << k << " " << fields.code;
            VideoTable rebuilt = tableFor(s);
            ReplaySteps(rebuilt, s.r, kArea).run(0, k, nullptr);
            EXPECT_EQ(rebuilt.Stacks, stepwise.Stacks) << seed << " step " << k;
            EXPECT_EQ(rebuilt.NextPileNo, stepwise.NextPileNo) << seed << " step " << k;
        }
    }
}

}  // namespace
}  // namespace video_replay_cases
