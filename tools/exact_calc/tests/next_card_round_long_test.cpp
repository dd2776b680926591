// The round of a player who knows the next card, against the calculator
// that knows nothing of it: a player who plays the same tables whatever
// card is to come plays the ordinary game.
#include <gtest/gtest.h>

#include "tools/exact_calc/calculator.h"
#include "tools/exact_calc/next_card_tables.h"

using namespace zb::calc;

namespace {

// The round is worth what the ordinary calculator works out for the same
// tables (pairs never split), whichever seat, with and without a hole card.
TEST(NextCardTables, IgnoringTheCardToComeTheRoundIsTheOrdinaryGame) {
    struct Case {
        int decks;
        bool h17, peek, surrender;
        NextCardSeat seat;
    };
    const Case cases[] = {{6, false, true, false, NextCardSeat::Last},
                          {1, true, true, true, NextCardSeat::Last},
                          {2, false, true, false, NextCardSeat::First},
                          {6, false, false, false, NextCardSeat::Last}};
    for (const Case& c : cases) {
        Rules ordinary;
        ordinary.decks = c.decks;
        ordinary.hitsSoft17 = c.h17;
        ordinary.peek = c.peek;
        ordinary.surrender = c.surrender;
        Calculator calculator(ordinary);
        PlayTables basic = calculator.choose().tables;
        for (int up = 1; up <= 10; ++up)
            basic[up].split.fill(false);
        NextCardRules rules;
        rules.decks = c.decks;
        rules.seat = c.seat;
        rules.peek = c.peek;
        rules.hitsSoft17 = c.h17;
        rules.surrender = c.surrender;
        NextCardTables same;
        for (int v = 1; v <= 10; ++v)
            same[v] = basic;
        EXPECT_NEAR(nextCardRoundValue(rules, same, basic, 1.5), calculator.expectation(basic), 1e-12)
            << c.decks << " decks" << (c.peek ? "" : ", no hole card") << (c.surrender ? ", surrender" : "");
    }
}

}  // namespace
