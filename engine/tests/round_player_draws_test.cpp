// The lean one-seat round reads a hand's first two draws from a table by the
// next two cards instead of testing the hand card by card. The table must
// give what the card-by-card test gives, for every up card, hand and pair of
// cards; and the rounds that read it must book the tables of the general
// round, which tests card by card: for the basic strategy with and without
// a count, and for standing indexes beyond every count the seat can play by.
// A seat whose index lies within those counts tests card by card.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/class/zbg.h"
#include "engine/full/player_draws.h"
#include "engine/full/round_loop.h"
#include "engine/tests/fixtures/fixtures.h"
#include "engine/tests/fixtures/table_hashes.h"

// This file's cases in a namespace of their own: the test files of a folder
// are compiled together.
namespace round_player_draws_cases {

namespace {

using zbg::PlayerDrawTable;
using Stands = std::function<bool(int32_t up, int32_t total, bool ace)>;

struct Rule {
    const char* name;
    Stands stands;
};

// Soft totals as the hand counts them: an ace as 11 when that makes 21 or less.
int32_t best(int32_t total, bool ace) { return ace && total <= 11 ? total + 10 : total; }

const Rule kRules[] = {
    {"stands on 17 and more", [](int32_t, int32_t t, bool a) { return best(t, a) >= 17; }},
    {"stands on hard 12 and more against 4 to 6, soft 19 and more",
     [](int32_t up, int32_t t, bool a) {
         if (a && t <= 11) return best(t, a) >= 19;
         return t >= (up >= 4 && up <= 6 ? 12 : 17);
     }},
    {"never stands", [](int32_t, int32_t, bool) { return false; }},
    {"always stands", [](int32_t, int32_t, bool) { return true; }},
    {"stands on odd hard totals only", [](int32_t up, int32_t t, bool a) { return !(a && t <= 11) && (t + up) % 2 == 1; }},
};

// The hand played card by card from the next two cards: the cards it takes,
// its hard total and ace flag after them, and whether it would draw a third.
struct Played {
    int32_t taken = 0;
    int32_t total = 0;
    bool ace = false;
    bool drawsOn = false;
};

Played playByCard(const Stands& stands, int32_t up, int32_t total, bool ace, int32_t first, int32_t second) {
    Played p{0, total, ace, false};
    for (const int32_t card : {first, second}) {
        if (stands(up, p.total, p.ace)) return p;
        p.total += card;
        p.ace = p.ace || card == 1;
        ++p.taken;
        if (p.total > 21) return p;
    }
    p.drawsOn = !stands(up, p.total, p.ace);
    return p;
}

TEST(PlayerDrawTable, GivesWhatTheTestCardByCardGives) {
    for (const auto& rule : kRules) {
        SCOPED_TRACE(rule.name);
        auto table = std::make_unique<PlayerDrawTable>();
        table->fill(rule.stands);
        ASSERT_TRUE(table->usable);
        for (int32_t up = 1; up <= 10; ++up)
            for (int32_t total = 2; total <= 21; ++total)
                for (const bool ace : {false, true})
                    for (int32_t first = 1; first <= 10; ++first)
                        for (int32_t second = 1; second <= 10; ++second) {
                            const Played want = playByCard(rule.stands, up, total, ace, first, second);
                            const uint8_t* rows = table->rowsOf(up);
                            const uint8_t before = PlayerDrawTable::startOf(rows, total, ace);
                            const uint8_t once = PlayerDrawTable::after(rows, before, first);
                            const uint8_t twice = PlayerDrawTable::after(rows, once, second);
                            const int32_t taken =
                                int32_t{PlayerDrawTable::draws(before)} + int32_t{PlayerDrawTable::draws(once)};
                            ASSERT_EQ(taken, want.taken) << up << " " << total << ace << " " << first << second;
                            ASSERT_EQ(PlayerDrawTable::total(twice), want.total);
                            ASSERT_EQ(PlayerDrawTable::ace(twice), want.ace);
                            ASSERT_EQ(PlayerDrawTable::draws(twice), want.drawsOn);
                        }
    }
}

// Seat 0 counts Hi-Lo: the count moves with the cards the seat draws, and
// keys the tables by count.
void hiLo(zbg::ZbG& z) {
    const int16_t points[11] = {0, -1, 1, 1, 1, 1, 1, 0, 0, 0, -1};
    for (int32_t v = 0; v <= 10; ++v) z.run.CountValues[0][v] = points[v];
}

// Seat 0 counts Hi-Lo and stands on hard 16 against a ten, and on hard 12
// against a 4, at a play count of `from` and more.
void standingIndexAt(zbg::ZbG& z, int16_t from) {
    hiLo(z);
    z.run.HardStandCells[9 * zbg::kUpCardCells + 16] = from;
    z.run.HardStandCells[3 * zbg::kUpCardCells + 12] = from;
}

struct Case {
    const char* name;
    void (*change)(zbg::ZbG& z);
    bool byTable;
};

// (A true count is a byte: 0..255.)
const Case kCases[] = {
    {"basic strategy", [](zbg::ZbG&) {}, true},
    {"basic strategy, counting Hi-Lo", hiLo, true},
    {"standing indexes above every count", [](zbg::ZbG& z) { standingIndexAt(z, 300); }, true},
    {"standing indexes below every count", [](zbg::ZbG& z) { standingIndexAt(z, -100); }, true},
    {"standing indexes within the counts (no table)", [](zbg::ZbG& z) { standingIndexAt(z, 42); }, false},
};

TEST(PlayerDrawsByTable, RoundsBookTheTablesOfTheGeneralRound) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        zbfix::FixtureFolder folder("round_player_draws");
        std::uint64_t hashes[2] = {};
        for (int general = 0; general < 2; ++general) {
            auto z = folder.startRun(zbfix::kGameR1Penetrated, 57);
            c.change(*z);
            ASSERT_EQ(z->setup.SeatCount, 1);
            if (general != 0) z->run.CdSplitPresent = 1;
            {
                const zbg::full::RoundLoop loop(*z);
                ASSERT_EQ(loop.path(), general != 0 ? zbg::full::RoundPath::General : zbg::full::RoundPath::Lean);
                if (general == 0) {
                    ASSERT_EQ(loop.drawsByTable(), c.byTable);
                }
            }
            zbfix::playBlocks(*z, 3);
            ASSERT_EQ(z->props.Rounds, 3 * 62500);
            hashes[general] = zbfix::chunkHash(*z);
        }
        EXPECT_EQ(hashes[0], hashes[1]);
    }
}

}  // namespace

}  // namespace round_player_draws_cases
