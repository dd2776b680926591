// The Spanish 21 game of the included templates, and its strategies made by the number of cards in the hand;
// see spanish_game.h.
#include "tools/make_shipped_data/spanish_game.h"

#include <map>
#include <tuple>
#include <utility>
#include <vector>

#include "tools/exact_calc/strategy_cells.h"

namespace zb::shipped {

namespace {

constexpr std::int16_t kOn = -1;
constexpr std::size_t kFiveCard21 = 8, kSixCard21 = 9, kSevens = 10, kSuitedSevens = 11, kSixSevenEight = 12,
                      kSuitedSixSevenEight = 13;
constexpr std::size_t kPlayer21Rule = 0;
constexpr std::size_t kSevenCard21Rule = 1;
constexpr std::int16_t kMoreThanSixCards = 11;     // number-of-cards code: more than 6
constexpr std::int16_t kFirstSideBetPlusOne = 11;  // rules 0 to 9 are bonuses
constexpr std::int16_t kMoreThanTwoCards = 7;       // number-of-cards code: more than 2
constexpr std::int16_t kTotal21 = 20;               // total code: exactly 21
constexpr std::int16_t kAllHands = 4;               // split-hand code: every hand of a split
constexpr std::int16_t kByCardsOfTheHand = 2;       // multi-strategy switch kind

constexpr int kH17Multi = 30120, kS17Multi = 30221, kRedoubleMulti = 30145, kRescue = 30135;
constexpr int kSurrenderKind = 5;  // the record's surrender table: rows 0 .. 5 are hard 17 .. 12

}  // namespace

const char* const kSpanishTwoCardsDescription =
    "Spanish 21, hands of two cards: the exact calculator's table for a six-deck Spanish shoe (the four tens "
    "of each deck out), late surrender, doubling after splits, split aces drawn to, the five- and six-card "
    "21, 7-7-7 and 6-7-8 bonuses and a player 21 of three or more cards beating the dealer's 21, for the "
    "soft-17 rule its name gives.";
const char* const kSpanishMoreCardsDescription =
    "Spanish 21, hit or stand for hands of the number of cards its name gives (6: six and more), by the exact "
    "calculator for the Spanish game of the two-card strategies, one table for each soft-17 rule; doubles, "
    "splits and surrender as on two cards.";
const char* const kSpanishMultiDescription =
    "Spanish 21 multi-strategy: a hand of n cards plays the Spanish 21-n Cards strategy (two cards the two-card "
    "strategy of its soft-17 rule, six and more the 6 Cards one), all made by the exact calculator for the "
    "Spanish game.";
const char* const kSpanishRedoubleCardsDescription =
    "Spanish 21 with redoubling (a doubled hand of hard 11 or less doubles again, up to three times): the exact "
    "calculator's table for hands of the number of cards its name gives (6: six and more), one for each soft-17 "
    "rule, in the Spanish game of the other Spanish 21 strategies.";
const char* const kSpanishRescueDescription =
    "Spanish 21 Double Down Rescue: the seat's second strategy under the \"Double Down Rescue\" rule. Its "
    "surrender table says which doubled hands (totals 12 to 17) to give up for one bet, its other tables are the "
    "two-card ones chosen knowing the rescue, by the exact calculator for the Spanish game, one table set for "
    "each soft-17 rule.";
const char* const kSpanishRedoubleMultiDescription =
    "Spanish 21 with redoubling, multi-strategy: a hand of n cards plays the Spanish 21-n Cards ReDBL strategy, "
    "all made by the exact calculator for the Spanish game with redoubling.";

void setSpanishBonuses(SetupPair& pair) {
    auto& sim = pair.sim;
    // A suited 7-7-7 or 6-7-8 collects its suited bonus besides the plain one.
    const std::pair<std::size_t, std::int16_t> bonuses[] = {
        {kFiveCard21, kFiveCard21Tenths},
        {kSixCard21, kSixCard21Tenths},
        {kSevens, kSevensTenths},
        {kSuitedSevens, kSuitedSevensTenths},
        {kSixSevenEight, kSixSevenEightTenths},
        {kSuitedSixSevenEight, kSuitedSixSevenEightTenths}};
    for (const auto& [flag, tenths] : bonuses) {
        sim.BonusFlags[flag] = kOn;
        sim.BonusPayoffs[flag] = tenths;
    }
    // A 21 of three or more cards wins, doubled or not, split or not.
    const std::size_t k = kPlayer21Rule;
    sim.CustomRuleBonusCount = kFirstSideBetPlusOne;
    sim.CustomRuleNames[k] = "Player 21 wins";
    sim.CustomRuleFlags[k][0] = kOn;
    sim.CustomRuleFlags[k][1] = kAllHands;
    sim.CustomRuleFlags[k][3] = kOn;
    sim.CustomRuleAutoWin[k] = kOn;
    sim.CustomRulePlayerHand[k][0] = kMoreThanTwoCards;
    sim.CustomRulePlayerHand[k][1] = kTotal21;
    // A 21 of seven or more cards pays two bets more (3 to 1), on the
    // round's only hand, never doubled; it is also a player 21 that wins, so
    // a hand may be paid by both rules.
    const std::size_t seven = kSevenCard21Rule;
    sim.CustomRulesAdditive = kOn;
    sim.CustomRuleNames[seven] = "Seven card 21";
    sim.CustomRuleFlags[seven][0] = kOn;
    sim.CustomRulePlayerHand[seven][0] = kMoreThanSixCards;
    sim.CustomRulePlayerHand[seven][1] = kTotal21;
    sim.CustomRulePayoffs[seven][0] = kSevenCard21Tenths;
}

calc::CardBonuses spanishBonuses(bool redouble, bool rescue) {
    calc::CardBonuses b;
    b.fiveCard21 = kFiveCard21Tenths / 10.0;
    b.sixCard21 = kSixCard21Tenths / 10.0;
    b.sevens = kSevensTenths / 10.0;
    b.sixSevenEight = kSixSevenEightTenths / 10.0;
    b.player21Wins = true;
    b.redouble = redouble;
    b.rescue = rescue;
    return b;
}

calc::Rules spanishRules(bool hitsSoft17) {
    calc::Rules rules;
    rules.decks = 6;
    rules.hitsSoft17 = hitsSoft17;
    rules.doubleAfterSplit = true;
    rules.surrender = true;
    // The templates draw to split aces: one card to each would leave a pair
    // of aces unsplit against a 9, a ten and an ace, which is right only
    // where split aces may not draw.
    rules.drawToSplitAces = true;
    return rules;
}

calc::Shoe spanishSixDeckShoe() {
    calc::Shoe shoe = calc::Shoe::standard(6);
    for (int i = 0; i < 4 * 6; ++i) shoe.remove(calc::kTen);
    return shoe;
}

const calc::CardChoice& spanishChoice(bool hitsSoft17, bool redouble, bool rescue) {
    static std::map<std::tuple<bool, bool, bool>, calc::CardChoice> computed;
    const auto key = std::make_tuple(hitsSoft17, redouble, rescue);
    const auto found = computed.find(key);
    if (found != computed.end()) return found->second;
    calc::CardCountCalculator calculator(spanishRules(hitsSoft17), spanishSixDeckShoe(),
                                         spanishBonuses(redouble, rescue));
    return computed.emplace(key, calculator.choose()).first->second;
}

const SpanishByCards* findSpanishByCards(int number) {
    static const std::vector<SpanishByCards> list = {
        {kH17Multi, 0, false, true, {30130, 30131, 30132, 30133, 30134}},
        {kS17Multi, 0, false, false, {30220, 30131, 30132, 30133, 30134}},
        {30130, 2, false, true, {}},
        {30220, 2, false, false, {}},
        {30131, 3, false, std::nullopt, {}},
        {30132, 4, false, std::nullopt, {}},
        {30133, 5, false, std::nullopt, {}},
        {30134, 6, false, std::nullopt, {}},
        {kRedoubleMulti, 0, true, std::nullopt, {30140, 30141, 30144, 30142, 30143}},
        {30140, 2, true, std::nullopt, {}},
        {30141, 3, true, std::nullopt, {}},
        {30144, 4, true, std::nullopt, {}},
        {30142, 5, true, std::nullopt, {}},
        {30143, 6, true, std::nullopt, {}},
        {kRescue, 2, false, std::nullopt, {}, true},
    };
    for (const SpanishByCards& s : list)
        if (s.number == number) return &s;
    return nullptr;
}

void laySpanishTables(int number, PlayStrategyRecord& record) {
    const SpanishByCards* s = findSpanishByCards(number);
    if (!s) return;
    // A multi-strategy's own tables are those of its first member.
    const int cards = s->cards == 0 ? 2 : s->cards;
    auto cellsFor = [&](bool h17) {
        const calc::CardChoice& choice = spanishChoice(h17, s->redouble, s->rescue);
        calc::TableSet cells = calc::cellsOf(choice.tables.forCards(cards));
        if (s->rescue)
            for (int up = 1; up <= 10; ++up)
                for (int row = 0; row < 10; ++row) {
                    const int total = 17 - row;
                    const bool gives = total >= 12 && choice.tables.rescue[static_cast<std::size_t>(up)][static_cast<std::size_t>(total)];
                    cells.at(kSurrenderKind, row, calc::upColumn(up)) = gives ? calc::kAlways : calc::kNever;
                }
        return cells;
    };
    const calc::TableSet stands = cellsFor(s->hitsSoft17.value_or(false));
    const calc::TableSet hits = cellsFor(s->hitsSoft17.value_or(true));
    calc::writePlane(record, calc::kPlaneSingleDeck, stands);
    calc::writePlane(record, calc::kPlaneMultiDeck, stands);
    calc::writePlane(record, calc::kPlaneSingleDeckH17, hits);
    calc::writePlane(record, calc::kPlaneMultiDeckH17, hits);
    record.AffectingOptions = {0, 0, kOn, 0, 0};
    if (s->cards == 0) {
        record.MultiDecisionFactor = kByCardsOfTheHand;
        for (std::size_t i = 0; i < record.MultiStrategyNumbers.size(); ++i) {
            // Hands of seven and more cards play the last member too.
            const std::size_t member = std::min(i, s->members.size() - 1);
            record.MultiStrategyNumbers[i] = static_cast<std::int16_t>(i < 6 ? s->members[member] : 0);
            record.MultiSwitchValues[i] = 0;
        }
    }
}

}  // namespace zb::shipped
