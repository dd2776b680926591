// The batch plan and Go's checks: item order and record numbers, units,
// the rounds box and chunks, the set-up of an item, the checks in order
// with their messages, and the automatic lowest count worked by hand.
#include "app/quillam/logic/batch_plan.h"

#include <gtest/gtest.h>

#include "app/quillam/logic/batch_checks.h"

namespace batch_plan_cases {
namespace {

using namespace zb;
using namespace zb::quillam::batch;

// Box positions of kDeckBoxes.
constexpr std::size_t kOne = 0, kTwo = 1, kFour = 2, kSix = 3, kEight = 4;

// Builds a page from box positions, not deck counts, so a caller passes kSix and not 6. The rounds
// text keeps the page's default unless a test sets it.
SimPage pageWith(std::initializer_list<std::size_t> decks, std::initializer_list<int> rules, bool headsUp) {
    SimPage page;
    for (auto d : decks)
        page.decks[d] = true;
    for (int r : rules)
        page.rules[static_cast<std::size_t>(r)] = true;
    // One player count for each deck box, all different, so an item that took its players from the
    // wrong box would show: one deck has 2, six decks have 5, eight decks have 6.
    page.players = {2, 3, 4, 5, 6};
    page.headsUp = headsUp;
    page.simName = "Test";
    return page;
}

// Returns a pointer into the caller's vector, valid only while that vector lives unchanged, or
// null when the plan has no such item.
const BatchItem* find(const std::vector<BatchItem>& items, int decks, int rule, bool headsUp) {
    for (const auto& i : items)
        if (i.decks == decks && i.ruleChoice == rule && i.headsUp == headsUp) return &i;
    return nullptr;
}

// Checks where the results of an item go. The first record is 1 + 32 x deck index + 4 x rule
// choice, and 160 more for the heads-up pass. One deck has index 4, so with rule 7 it starts at 1
// + 128 + 28 = 157, and heads-up at 317.
TEST(BatchPlan, ItemsLandInTheirRecords) {
    // Three deck counts, two rule choices and two passes make the 12 items counted below.
    const auto items = planBatch(pageWith({kOne, kFour, kEight}, {0, 7}, true));
    struct Case {
        int decks, rule;
        bool headsUp;
        int firstRecord, players;
    };
    const Case cases[] = {
        {8, 0, false, 1, 6},  {8, 0, true, 161, 1},   // 8 decks "S17"
        {4, 0, true, 225, 1},                         // 4 decks heads-up
        {1, 7, true, 317, 1}, {1, 7, false, 157, 2},  // 1 deck "H17 DAS Sr"
    };
    for (const auto& c : cases) {
        const BatchItem* item = find(items, c.decks, c.rule, c.headsUp);
        ASSERT_NE(item, nullptr) << c.decks << " decks, rule " << c.rule;
        EXPECT_EQ(item->firstRecord(), c.firstRecord) << c.decks << " decks, rule " << c.rule;
        // Heads-up items have one player whatever the page says; the plain ones take the count of
        // their deck box.
        EXPECT_EQ(item->players, c.players);
    }
    // Order: deck counts from 8 down, rule choices up, the heads-up pass after its plain item.
    ASSERT_EQ(items.size(), 12u);
    EXPECT_EQ(items[0].decks, 8);
    EXPECT_FALSE(items[0].headsUp);
    EXPECT_TRUE(items[1].headsUp);
    EXPECT_EQ(items[2].ruleChoice, 7);
    EXPECT_EQ(items.back().decks, 1);
    // An item counts as three units: 12 items give 36, and one deck with three rules and no
    // heads-up pass gives 9.
    EXPECT_EQ(batchUnits(pageWith({kOne, kFour, kEight}, {0, 7}, true)), 36);
    EXPECT_EQ(batchUnits(pageWith({kOne}, {0, 1, 2}, false)), 9);
}

// With odd decks on, the boxes for six, four and two decks play 7, 5 and 3. The deck index still
// follows the box, so seven decks use record 33, the one six decks would have.
TEST(BatchPlan, OddDecksKeepTheirDeckIndex) {
    SimPage page = pageWith({kTwo, kFour, kSix}, {0}, false);
    page.oddDecks = true;
    const auto items = planBatch(page);
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].decks, 7);
    EXPECT_EQ(items[0].deckIndex, 1);
    EXPECT_EQ(items[0].firstRecord(), 33);
    EXPECT_EQ(items[1].decks, 5);
    EXPECT_EQ(items[2].decks, 3);
}

// The box holds millions of rounds, from 50 to 300000. A number outside is pulled to the nearer
// end without a message; text that is no plain decimal number is refused and left as typed.
TEST(BatchPlan, RoundsBoxAndChunks) {
    struct Case {
        const char* text;
        bool refused;
        const char* after;
    };
    const Case cases[] = {
        {"20", false, "50"}, {"400000", false, "300000"}, {" 75 ", false, " 75 "},    {"abc", true, "abc"},
        {"", true, ""},      {"0x40", true, "0x40"},      {"300000", false, "300000"}};
    for (const auto& c : cases) {
        std::string text = c.text;
        // Changes the text in place and returns a message only on refusal, so a caller that needs
        // to know about a clamp has to compare the text before and after.
        const auto message = clampRoundsText(text);
        EXPECT_EQ(message.has_value(), c.refused) << c.text;
        if (c.refused) {
            EXPECT_EQ(*message, "Number of rounds is not numeric.");
        }
        EXPECT_EQ(text, c.after);
    }
    // A chunk is ten million rounds. Halves go to the even neighbour, so 5.5 becomes 6 but 4.5
    // becomes 4, where ordinary rounding would give 5.
    EXPECT_EQ(inProcessChunks(55), 6);  // CLng(5.5)
    EXPECT_EQ(inProcessChunks(45), 4);  // CLng(4.5): halves to even
    EXPECT_EQ(inProcessChunks(50), 5);
    // Progress of an item in this process: 3 units an item
    EXPECT_EQ(inProcessPercent(5, 5, 0, 3), 100);
    // One of five chunks is done in the current item, three units were finished before it, and the
    // batch has six. Units are scaled by the five chunks to stay whole: 3 x 1 + 3 x 5 = 18 of 6 x
    // 5 = 30.
    EXPECT_EQ(inProcessPercent(1, 5, 3, 6), 60);  // (3 + 15) / 30
    EXPECT_EQ(inProcessPercent(0, 5, 0, 6), 0);
}

// Builds the set-up of single items from one shared pair. The rule choice, the deck count and the
// context each overwrite their own fields, and the base has to come out unchanged because the next
// item is built from it.
TEST(BatchPlan, ItemSetUp) {
    SetupPair base;
    base.sim.SurrenderChar = 3;
    base.sim.EarlySurrenderAce = -1;
    base.sim.HardDoubleKind = 5;
    base.sim.SoftDoubleKind = 2;
    base.sim.QmDoubleKind = 1;  // "DD10"
    base.sim.ResplitAcesChar = 1;  // the user's set-up resplits aces
    ItemContext context;
    // Taken from the base set-up because the kind of surrender has to be known for items that
    // allow it, while items without it get 0: "S17" below plays with 0, "H17 DAS Sr" with the
    // remembered 3.
    context.surrenderKind = rememberedSurrenderKind(base.sim);
    context.earlySurrenderAce = -1;
    context.lowestCount = -10;
    context.companion = true;
    // The small resolution reaches the single deck and the large one the six decks, in the checks
    // on seat 1's depth fields below.
    context.resolutionSmall = 3;
    context.resolutionLarge = 1;

    const auto items = planBatch(pageWith({kOne, kSix}, {0, 7}, false));
    const SetupPair six = itemSetup(base, items[0], context);  // 6 decks "S17"
    EXPECT_EQ(six.sim.DecksChar, 6);
    EXPECT_EQ(six.sim.FaceDownChar, 0);
    // Cards of each value in the whole shoe: 6 x 4 = 24 at the first place, and 6 x 16 = 96 at the
    // last, where tens and pictures are counted together.
    EXPECT_EQ(six.sim.ShoeContents[0], 24);
    EXPECT_EQ(six.sim.ShoeContents[9], 96);
    EXPECT_EQ(six.sim.PlayersChar, 5);
    EXPECT_EQ(six.seat.PlayerCount, 5);
    EXPECT_EQ(six.sim.SurrenderChar, 0);
    EXPECT_EQ(six.sim.EarlySurrenderAce, 0);
    EXPECT_EQ(six.sim.H17Char, 0);
    EXPECT_EQ(six.sim.HardDoubleKind, 5);  // DD10 is for the single deck only
    EXPECT_EQ(six.seat.SeatDepthResolution1[0], 1);
    // The count is stored 41 higher: -10 becomes 31.
    EXPECT_EQ(six.sim.QmLowestCountCode, 31);
    EXPECT_EQ(six.sim.QmPlayerCount, 1);
    // Every item plays its rules splitting aces once: the engine's replay of
    // a shoe after an ace split gives the game with aces resplit beside it.
    EXPECT_EQ(six.sim.ResplitAcesChar, 0);

    // The fourth item: six decks with both rules come first, then one deck with "S17", then this
    // one.
    const SetupPair one = itemSetup(base, items[3], context);  // 1 deck "H17 DAS Sr"
    EXPECT_EQ(one.sim.DecksChar, 1);
    EXPECT_EQ(one.sim.FaceDownChar, 1);
    EXPECT_EQ(one.sim.H17Char, 1);
    EXPECT_EQ(one.sim.DasChar, 1);
    EXPECT_EQ(one.sim.SurrenderChar, 3);
    EXPECT_EQ(one.sim.EarlySurrenderAce, -1);
    // The single deck takes its doubling from the "DD10" choice, which replaces the 5 and 2 of the
    // base with 2 and 0.
    EXPECT_EQ(one.sim.HardDoubleKind, 2);
    EXPECT_EQ(one.sim.SoftDoubleKind, 0);
    EXPECT_EQ(one.seat.SeatDepthResolution3[0], 3);
    EXPECT_EQ(one.sim.ResplitAcesChar, 0);
    // The batch's pair is untouched: the next item starts from it again.
    EXPECT_EQ(base.sim.HardDoubleKind, 5);

    // Two hands: the player's second hand takes a seat; heads-up gives 2.
    base.sim.TwoHandsMode = 1;
    // The heads-up pass comes right after its plain item, hence index 1 below.
    const auto headsUp = planBatch(pageWith({kEight}, {0}, true));
    const SetupPair two = itemSetup(base, headsUp[1], context);
    EXPECT_EQ(two.sim.QmPlayerCount, 2);
    EXPECT_EQ(two.seat.SeatHands[0], 2);
    EXPECT_EQ(two.seat.SeatHands[1], 1);
}

// Checks the parameters kept with the results. Flags are -1 for yes and 0 for no. Rules are listed
// by exclusion and decks by inclusion, so the ticked rules 1 and 4 read 0 while the ticked decks 1
// and 8 read -1.
TEST(BatchPlan, ParameterBlock) {
    SimPage page = pageWith({kOne, kEight}, {1, 4}, true);
    page.lowestCount = -12;
    page.roundsText = "55";
    SimSetupRecord sim;
    sim.DepthBettingOn = -1;
    sim.QmPlayerCount = 2;
    sim.TwoHandsMode = 2;
    sim.TwoHandsCount = 3;
    QuillamTableRecordA a;
    fillParameters(a, batchParameters(page, sim));
    EXPECT_EQ(a.RuleExcluded[0], -1);
    EXPECT_EQ(a.RuleExcluded[1], 0);
    EXPECT_EQ(a.RuleExcluded[4], 0);
    EXPECT_EQ(a.RuleExcluded[8], -1);
    EXPECT_EQ(a.DeckIncluded[1], -1);
    EXPECT_EQ(a.DeckIncluded[2], 0);
    EXPECT_EQ(a.DeckIncluded[8], -1);
    // Indexed by deck count. Six decks are not in this batch, yet their player count is stored all
    // the same.
    EXPECT_EQ(a.PlayersByDecks[6], 5);
    // Here too the count is raised by 41: -12 + 41 = 29.
    EXPECT_EQ(a.LowestCountPlus41, 29);
    EXPECT_EQ(a.RoundsMillions, 55);
    EXPECT_EQ(a.HeadsUpSims, -1);
    EXPECT_EQ(a.LayoutVersion, 79);
    EXPECT_EQ(a.DepthBetting, -1);
    EXPECT_EQ(a.PlayerCount, 2);
    EXPECT_EQ(a.TwoHandsMode, 2);
    EXPECT_EQ(a.TwoHandsCount, 3);
}

// ---- Go's checks ----

PlayStrategyRecord balancedStrategy() {
    PlayStrategyRecord s;
    s.TrueCountDivisor = 1;
    return s;
}

// Inputs that pass every check. Each test changes only what it is about, so a refusal can be
// traced to that change.
GoInputs goodInputs() {
    GoInputs in;
    in.page = pageWith({kSix}, {0}, false);
    // Both strategy fields hold either a record or the text saying why it could not be read;
    // checkGo passes such a text on as its message.
    in.strategy = balancedStrategy();
    in.wongingStrategy = BetStrategyRecord{};
    return in;
}

TEST(GoChecks, EachFailingSetUpGetsItsMessage) {
    struct Case {
        const char* what;
        // Applied to a fresh copy for each case, so no change carries over to the next.
        std::function<void(GoInputs&)> change;
        const char* message;
    };
    const Case cases[] = {
        {"companion without a strategy",
         [](GoInputs& in) {
             in.companion = true;
             in.seatStrategyNumber = -1;
         },
         "You must select a strategy on the Rules page."},
        {"strategy unreadable", [](GoInputs& in) { in.strategy = std::string("USP5.dat is missing."); },
         "USP5.dat is missing."},
        {"red and black values",
         [](GoInputs& in) {
             PlayStrategyRecord s = balancedStrategy();
             s.SeparateRedBlack = -1;
             in.strategy = s;
         },
         "Sorry, playing strategies with different values for red and black are not supported by ZbQm. This "
         "requires "
         "ZbData"},
        {"Wonging strategy unreadable",
         [](GoInputs& in) { in.wongingStrategy = std::string("sambet29998.zb is damaged."); },
         "sambet29998.zb is damaged."},
        {"Wonging with one player",
         [](GoInputs& in) {
             BetStrategyRecord b;
             b.WongInCondition = 1;
             in.wongingStrategy = b;
             // The count is lowered for the deck box that is ticked; a single player at an
             // unticked box would not be refused.
             in.page.players[kSix] = 1;
         },
         "Must be more than one player when Wonging."},
        {"rounds not numeric", [](GoInputs& in) { in.page.roundsText = "fifty"; },
         "Number of rounds is not numeric."},
        {"no name", [](GoInputs& in) { in.page.simName = ""; }, "Enter a name for the sim."},
        {"no deck count", [](GoInputs& in) { in.page.decks = {}; }, "No Sims Included"},
        {"no rule", [](GoInputs& in) { in.page.rules = {}; }, "No Rules Included"},
    };
    for (const auto& c : cases) {
        GoInputs in = goodInputs();
        c.change(in);
        // The question is answered with yes, so a case can fail only through its own check and not
        // through a declined question.
        const GoDecision d = checkGo(in, [](const std::string&) { return true; });
        EXPECT_FALSE(d.go) << c.what;
        EXPECT_EQ(d.message, c.message) << c.what;
    }
    const GoDecision ok = checkGo(goodInputs(), [](const std::string&) { return true; });
    EXPECT_TRUE(ok.go);
    EXPECT_FALSE(ok.wonging);
}

// Three faults at once show the order: the rounds are looked at before the name and the rules, and
// only the first message is given.
TEST(GoChecks, FirstFailureWins) {
    GoInputs in = goodInputs();
    in.page.roundsText = "x";
    in.page.simName = "";
    in.page.rules = {};
    EXPECT_EQ(checkGo(in, [](const std::string&) { return true; }).message,
              "Number of rounds is not numeric.");
}

// An unbalanced count needs the user's consent to go on. The question is left out when the lowest
// count is automatic or when depth betting is on, so the number of questions stays at 1 through
// the later calls.
TEST(GoChecks, UnbalancedCountAsksUnlessAutomatic) {
    GoInputs in = goodInputs();
    PlayStrategyRecord s;
    s.TrueCountDivisor = 2;
    in.strategy = s;
    int asked = 0;
    const auto no = [&](const std::string& q) {
        ++asked;
        EXPECT_EQ(q, kUnbalancedQuestion);
        return false;
    };
    GoDecision d = checkGo(in, no);
    EXPECT_FALSE(d.go);
    // Declining stops the start without a message, as the user has just given the answer.
    EXPECT_EQ(d.message, "");
    EXPECT_EQ(asked, 1);
    in.page.autoLowest = true;
    EXPECT_TRUE(checkGo(in, no).go);
    // Switched off again, so that depth betting alone has to prevent the question.
    in.page.autoLowest = false;
    in.depthBetting = true;
    EXPECT_TRUE(checkGo(in, no).go);
    EXPECT_EQ(asked, 1);
}

TEST(GoChecks, WongingPassesWithPlayersAndRoundsClamp) {
    GoInputs in = goodInputs();
    BetStrategyRecord b;
    // Wonging out alone marks the batch as wonging, just as wonging in does in the case table
    // above.
    b.WongOutCondition = 2;
    in.wongingStrategy = b;
    in.page.players[kOne] = 1;  // not ticked: no matter
    in.page.roundsText = "20";
    const GoDecision d = checkGo(in, [](const std::string&) { return true; });
    EXPECT_TRUE(d.go);
    EXPECT_TRUE(d.wonging);
    // The clamped text comes back in the decision, and the caller has to use it in place of what
    // was typed.
    EXPECT_EQ(d.roundsText, "50");
}

// A rounds box the batch changes is named with the change, as every other
// box's change is; a box kept says nothing.
TEST(GoChecks, AChangedRoundsBoxIsNamed) {
    struct Case {
        const char* typed;
        const char* kept;
        const char* notice;
    } cases[] = {
        {"20", "50", "Rounds (Millions) must be at least 50: it was set to 50"},
        {"400000", "300000", "Rounds (Millions) can be at most 300000: it was set to 300000"},
        {"75", "75", ""},
        {"50", "50", ""},
    };
    for (const Case& c : cases) {
        GoInputs in = goodInputs();
        in.page.roundsText = c.typed;
        const GoDecision d = checkGo(in, [](const std::string&) { return true; });
        EXPECT_TRUE(d.go) << c.typed;
        EXPECT_EQ(d.roundsText, c.kept) << c.typed;
        EXPECT_EQ(d.roundsNotice, c.notice) << c.typed;
    }
}

// The result is shoe points + initial count - 4 - decks - shoe points / decks. Values are in
// tenths of a point, and the tens count four times, for ten, jack, queen and king.
TEST(LowestCount, WorkedByHand) {
    // A -10, 2..7 +10, 8 and 9 0, tens -10; six decks, initial count -20:
    // one deck's points (-10 + 60 - 40) x 4 = 40 tenths, the shoe 24 points;
    // (24 - 20 - 4 - 6) - 24 / 6 = -10.
    PlayStrategyRecord s;
    s.TrueCountDivisor = 2;
    // The index is the card value, with the ace at 1 and place 0 unused.
    s.CardValues = {0, -10, 10, 10, 10, 10, 10, 10, 0, 0, -10};
    // Initial counts are stored at decks - 1, so this one is for six decks, and the one-deck case
    // below starts from 0.
    s.StartingCounts[5] = -20;
    EXPECT_EQ(automaticLowestCount(s, 6), -10);
    // One deck, initial 0: shoe CInt(4) = 4; (4 + 0 - 4 - 1) - 4 = -5.
    EXPECT_EQ(automaticLowestCount(s, 1), -5);
    // Red and black values averaged: black 2..7 +20 gives (50 + 110) / 2 = 80 -> (80 - 40) x 4 = 160 tenths.
    s.SeparateRedBlack = -1;
    s.BlackCardValues = {0, -10, 20, 20, 20, 20, 20, 20, 0, 0, -10};
    // 160 tenths are 16 points a deck and 96 for six decks, so the result is 66 - 16 = 50. It may
    // be positive; nothing here holds it below zero.
    EXPECT_EQ(automaticLowestCount(s, 6), (96 - 20 - 4 - 6) - 16);
    // A balanced count: -1.
    EXPECT_EQ(automaticLowestCount(balancedStrategy(), 6), -1);
}

}  // namespace
}  // namespace batch_plan_cases
