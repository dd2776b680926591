// The configuration templates the New page offers beside "Simple Six Deck Simulation"; see shipped_setups.h.
#include "tools/make_shipped_data/shipped_setups.h"

#include <stdexcept>
#include <utility>

#include "tools/make_shipped_data/quillam_setups.h"
#include "tools/make_shipped_data/shipped_files.h"
#include "tools/make_shipped_data/shipped_strategies.h"
#include "tools/make_shipped_data/spanish_game.h"

namespace zb::shipped {

namespace {

constexpr std::int16_t kOn = -1;
constexpr std::int16_t kStandard = 0, kMultiTracking = 1, kZbQm = 2, kZbIndex = 3;
constexpr std::size_t kModifiedShoe = 23;
constexpr std::size_t kBlackjackPayoff = 15;
constexpr std::size_t kTiedBlackjackWins = 16;
constexpr std::size_t kFirstSideBet = 10;  // custom rules 10 to 15 are the side bets
constexpr std::size_t kHcHigh = 0, kHcLow = 1;  // the hole-carding strategies by up card

// Included playing strategies the templates name.
constexpr int kBasicHighLow = 35;
constexpr int kKoPreferred = 74;
constexpr int kHiOptI = 20;
constexpr int kSpanishMulti = 30120;
constexpr int kSpanishStarter = 93;
constexpr int kSpanishRedouble = 30145;
constexpr int kSpanishRescue = 30135;
constexpr int kDoubleExposure = 92;
constexpr int kHoleCarding = 99;
constexpr int kNextCardingStarter = 23;
constexpr int kDownUnderBlue = 30224, kDownUnderRed = 30223, kDownUnderGold = 30225;

struct Seat {
    int play;
    const char* playName;
    int bet;
    const char* betName;
};

SetupPair base(const std::string& name) {
    SetupPair pair = sampleSixDeckSetup();
    pair.seat.SetupName = name;
    pair.seat.SetupTitle = name;
    return pair;
}

void seats(SetupPair& pair, const std::vector<Seat>& list) {
    pair.sim.PlayersChar = static_cast<std::uint8_t>(list.size());
    pair.seat.PlayerCount = static_cast<std::int16_t>(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        pair.seat.SeatPlayNumber[i] = static_cast<std::int16_t>(list[i].play);
        pair.seat.SeatPlayName[i] = list[i].playName;
        pair.seat.SeatBetNumber[i] = static_cast<std::int16_t>(list[i].bet);
        pair.seat.SeatBetName[i] = list[i].betName;
        pair.seat.SeatHands[i] = 1;
        pair.sim.SeatUnitSize[i + 1] = 10;
    }
}

void decks(SetupPair& pair, int n, int cutCards) {
    pair.sim.DecksChar = static_cast<std::uint8_t>(n);
    setStandardShoe(pair.sim, n);
    pair.sim.ShufflePointCards = static_cast<std::int16_t>(cutCards);
}

// A Spanish shoe: the four tens of each deck taken out (the face cards stay).
void spanishShoe(SetupPair& pair) {
    pair.sim.BonusFlags[kModifiedShoe] = kOn;
    pair.sim.ShoeContents[9] = static_cast<std::int16_t>(12 * pair.sim.DecksChar);
}

// The player rules of the casino game that the simulator plays beyond the
// shoe, surrender and the bonuses: a player Blackjack beats the dealer's,
// aces are split again and drawn to, and (`rescue`) a doubled hand may be
// given up for its first bet by the "Double Down Rescue" strategy, the
// seat's second strategy. What it does not play is in the notes and on the
// Payoffs page's help.
void spanishPlayerRules(SetupPair& pair, bool rescue, const char* notes) {
    pair.sim.BonusFlags[kTiedBlackjackWins] = kOn;
    pair.sim.ResplitAcesChar = 1;
    pair.sim.DrawSplitAcesChar = 1;
    if (rescue) {
        pair.sim.DoubleDownRescue = kOn;
        pair.seat.SeatSideCountNumber[0] = static_cast<std::int16_t>(kSpanishRescue);
        pair.seat.SeatSideCountName[0] = "Double Down Rescue";
    }
    pair.sim.SimNotes = notes;
}

// The index generator: every table and the insurance index, standard speed.
void indexGeneration(SetupPair& pair, int strategy, const char* strategyName) {
    pair.sim.SimulatorType = kZbIndex;
    pair.sim.IndexSpeed = 1;
    pair.sim.IndexStartCard = 0;
    pair.sim.IndexAddInsurance = kOn;
    for (int k = 1; k <= 6; ++k) pair.sim.IndexTableTypes[static_cast<std::size_t>(k)] = kOn;
    for (auto& table : pair.sim.IndexMask)
        for (auto& row : table) row.fill(255);
    for (auto& table : pair.sim.IndexMaskHc)
        for (auto& row : table) row.fill(255);
    seats(pair, {{strategy, strategyName, kFlatBet, "Flat Bet"}});
}

// The hole card seen every round and read right, insurance taken exactly
// when it is a ten: `strategy` plays every hand in the hole-card layout,
// for high and low up cards alike; basic strategy stays on the seat for a
// round in which a user's lower seen percentage leaves the card unseen.
void knownHoleCard(SetupPair& pair, int strategy, const char* strategyName) {
    pair.sim.HoleCardingOn = kOn;
    pair.sim.HcSeenPercent = 100;
    pair.sim.HcWinInsurancePercent = 100;
    for (std::size_t slot : {kHcHigh, kHcLow}) {
        pair.sim.HcStrategyNumbers[slot] = static_cast<std::int16_t>(strategy);
        pair.sim.HcStrategyNames[slot] = strategyName;
    }
    seats(pair, {{kBasicStrategy, "Basic Strategy", kFlatBet, "Flat Bet"}});
}

void finish(std::vector<ShippedSetup>& out, const std::string& name, SetupPair pair) {
    const std::string problem = prepareSetupForSave(pair);
    if (!problem.empty()) throw std::logic_error(name + ": " + problem);
    out.push_back({name, pair});
}

}  // namespace

std::vector<ShippedSetup> shippedTemplates() {
    std::vector<ShippedSetup> out;
    {
        const std::string name = "Simple Single Deck Simulation";
        SetupPair p = base(name);
        decks(p, 1, 20);  // about two thirds of the deck dealt
        p.sim.DasChar = 0;
        finish(out, name, p);
    }
    {
        const std::string name = "Multi-Tracking Simulation";
        SetupPair p = base(name);
        p.sim.SimulatorType = kMultiTracking;
        seats(p, {{kBasicHighLow, "Basic High-Low", kOneToFourSpread, "1-4 Spread"},
                  {kBasicStrategy, "Basic Strategy", kFlatBet, "Flat Bet"},
                  {kBasicHighLow, "Basic High-Low", kOneToFifteenSpread, "1-15 Spread"},
                  {kBasicStrategy, "Basic Strategy", kFlatBet, "Flat Bet"},
                  {kBasicHighLow, "Basic High-Low", kWongInAtTwo, "Wong in at +2"}});
        finish(out, name, p);
    }
    {
        // The Lucky Ladies side bet (the player's first two cards total 20,
        // paid 4 to 1) placed at every count beside a Hi-Lo counter, so that
        // the run shows the counts at which it pays. The bet is settled on
        // the first two cards as dealt, whatever the player does next: a
        // pair of tens split or a soft 20 doubled still pays.
        const std::string name = "Lucky Ladies Strategy Generation";
        SetupPair p = base(name);
        p.sim.SimulatorType = kMultiTracking;  // a custom bonus is not played by the Standard simulator
        seats(p, {{kBasicHighLow, "Basic High-Low", kOneToFourSpread, "1-4 Spread"}});
        const std::size_t k = kFirstSideBet;
        p.sim.CustomRuleBonusCount = static_cast<std::int16_t>(kFirstSideBet + 1);  // rules 0 to 9 are bonuses
        p.sim.CustomRuleNames[k] = "Lucky Ladies";
        p.sim.CustomRuleFlags[k][0] = kOn;
        p.sim.BonusFirstTwoCards = kOn;
        p.sim.CustomRuleFlags[k][3] = kOn;      // doubled hands count
        p.sim.CustomRulePlayerHand[k][0] = 1;   // two cards
        p.sim.CustomRulePlayerHand[k][1] = 19;  // a total of 20
        p.sim.CustomRulePayoffs[k][0] = 40;   // 4 times the side bet
        p.sim.CustomRulePayoffs[k][2] = -99;  // at every count
        p.sim.CustomRulePayoffs[k][3] = 10;   // one unit
        finish(out, name, p);
    }
    {
        const std::string name = "Index Generation";
        SetupPair p = base(name);
        indexGeneration(p, kBasicHighLow, "Basic High-Low");
        finish(out, name, p);
    }
    {
        const std::string name = "Index Generation - Hole-Carding";
        SetupPair p = base(name);
        indexGeneration(p, kHoleCarding, "Hole Carding");
        p.sim.HoleCardingOn = kOn;
        // The searches start from the hole-card strategy's own plays.
        for (std::size_t slot : {kHcHigh, kHcLow}) {
            p.sim.HcStrategyNumbers[slot] = static_cast<std::int16_t>(kHoleCarding);
            p.sim.HcStrategyNames[slot] = "Hole Carding";
        }
        finish(out, name, p);
    }
    {
        const std::string name = "Index Generation - Next-Carding";
        SetupPair p = base(name);
        indexGeneration(p, kNextCardingStarter, "Next Carding Starter");
        p.sim.NextCardingOn = kOn;
        // The searches take the rank of the known next card from the ranks
        // ticked on the next-carding row: every rank, so that each comes as
        // often as a deck holds it.
        for (std::size_t rank = 1; rank <= 13; ++rank)
            p.sim.NcCardChecks[rank] = kOn;
        finish(out, name, p);
    }
    {
        // The index build plays neither the bonus 21s nor a player 21
        // beating the dealer's: of the game's rules it takes the shoe and
        // late surrender.
        const std::string name = "Index Generation - Spanish 21";
        SetupPair p = base(name);
        p.sim.SurrenderChar = 1;
        spanishShoe(p);
        indexGeneration(p, kSpanishStarter, "Spanish 21 HiLo starter for index gen");
        p.sim.SimNotes = "Indexes on the Spanish shoe; the bonuses and the player 21 wins are not played.";
        finish(out, name, p);
    }
    {
        const std::string name = "Spanish 21";
        SetupPair p = base(name);
        p.sim.SimulatorType = kMultiTracking;  // for its bonuses, which are custom rules
        p.sim.H17Char = 1;
        p.sim.SurrenderChar = 1;
        spanishShoe(p);
        setSpanishBonuses(p);
        seats(p, {{kSpanishMulti, "Spanish 21 H17 Multi-Strategy", kFlatBet, "Flat Bet"}});
        spanishPlayerRules(p, true,
                           "Not played: doubling after drawing, spade 678 and 777 at 3:1, the 777 jackpot.");
        finish(out, name, p);
    }
    {
        const std::string name = "Spanish 21 Redouble";
        SetupPair p = base(name);
        p.sim.SimulatorType = kMultiTracking;  // for its bonuses, which are custom rules
        p.sim.SurrenderChar = 1;
        p.sim.Redouble = kOn;
        spanishShoe(p);
        setSpanishBonuses(p);
        seats(p, {{kSpanishRedouble, "Spanish 21 Redouble", kFlatBet, "Flat Bet"}});
        // The rescue strategy is made for the game without redoubling.
        spanishPlayerRules(p, false,
                           "Not played: doubling after drawing, rescue of a double, spade 678/777, jackpot.");
        finish(out, name, p);
    }
    {
        // Both dealer cards are seen; the dealer wins the ties, a Blackjack
        // pays even money, and no insurance is offered against a card that
        // lies face up.
        const std::string name = "Double Exposure";
        SetupPair p = base(name);
        knownHoleCard(p, kDoubleExposure, "Double Exposure");
        p.sim.InsuranceChar = 0;
        for (std::size_t t = 18; t <= 22; ++t) p.sim.BonusFlags[t] = kOn;
        p.sim.BonusPayoffs[kBlackjackPayoff] = 10;
        finish(out, name, p);
    }
    {
        const std::string name = "ZbQm Simulation";
        SetupPair p = base(name);
        p.sim.SimulatorType = kZbQm;
        seats(p, {{kBasicHighLow, "Basic High-Low", kOneToFourSpread, "1-4 Spread"}});
        storeQuillamBatch(p, {{6}, 1, {1, 5}, "Hi-Lo, six decks", "One player, S17 and H17 with DAS"});
        finish(out, name, p);
    }
    {
        const std::string name = "Hole-Carding";
        SetupPair p = base(name);
        knownHoleCard(p, kHoleCarding, "Hole Carding");
        finish(out, name, p);
    }
    {
        // The dealer's hole card is seen partly, every round: which of three
        // groups of cards it belongs to, each group played by its own
        // strategy. The seat keeps basic strategy (a number above 20000
        // there names a multi-strategy).
        const std::string name = "Down Under Blackjack";
        SetupPair p = base(name);
        p.sim.DownUnderChar = 1;
        p.sim.PartialHoleCarding = kOn;
        p.sim.HcSeenPercent = 100;
        const std::pair<int, const char*> groups[] = {{kDownUnderBlue, "Down Under Blue: 2345"},
                                                      {kDownUnderRed, "Down Under Red: 6789"},
                                                      {kDownUnderGold, "Down Under Gold: AT"}};
        for (std::size_t g = 0; g < 3; ++g) {
            p.sim.HcStrategyNumbers[3 + g] = static_cast<std::int16_t>(groups[g].first);
            p.sim.HcStrategyNames[3 + g] = groups[g].second;
        }
        for (int c = 2; c <= 5; ++c) p.sim.CardRowChecks[static_cast<std::size_t>(26 + c)] = kOn;
        for (int c = 6; c <= 9; ++c) p.sim.CardRowChecks[static_cast<std::size_t>(39 + c)] = kOn;
        p.sim.CardRowChecks[53] = kOn;  // the ace
        for (int c = 10; c <= 13; ++c) p.sim.CardRowChecks[static_cast<std::size_t>(52 + c)] = kOn;
        seats(p, {{kBasicStrategy, "Basic Strategy", kFlatBet, "Flat Bet"}});
        finish(out, name, p);
    }
    return out;
}

std::vector<ShippedSetup> shippedSamples() {
    std::vector<ShippedSetup> out;
    {
        // One player with basic strategy and a flat bet at a double-deck game.
        const std::string name = "Simple Sample Configuration";
        SetupPair p = base(name);
        decks(p, 2, 26);  // three quarters of the cards dealt
        finish(out, name, p);
    }
    {
        // A full table at an eight-deck game where the dealer hits soft 17
        // and surrender is late: counters of three counts with their own
        // ramps beside basic-strategy players, the Hi-Lo counter tracked, and
        // session data within session barriers.
        const std::string name = "Complex Sample Configuration";
        SetupPair p = base(name);
        decks(p, 8, 104);
        p.sim.H17Char = 1;
        p.sim.SurrenderChar = 1;
        seats(p, {{kBasicStrategy, "Basic Strategy", kFlatBet, "Flat Bet"},
                  {kBasicHighLow, "Basic High-Low", kOneToFifteenSpread, "1-15 Spread"},
                  {kKoPreferred, "KO Preferred", kOneToFourSpread, "1-4 Spread"},
                  {kHiOptI, "Hi-Opt I Count", kOneToFourHeavyCover, "1-4 Heavy Cover"},
                  {kBasicStrategy, "Basic Strategy", kFlatBet, "Flat Bet"}});
        p.sim.YourSeat = 2;
        p.sim.SessionDataOn = kOn;
        p.sim.SessionBankrollSetting = 500;
        p.sim.SessionTargetSetting = 600;
        p.sim.SessionMaxLength = 400;
        finish(out, name, p);
    }
    {
        // Key-card indexes of the ace for the Hi-Lo count.
        const std::string name = "Index Generation - Multi-Parameter";
        SetupPair p = base(name);
        indexGeneration(p, kBasicHighLow, "Basic High-Low");
        p.sim.IndexMultiParam = kOn;
        p.sim.IndexMpValue = 1;  // the ace
        finish(out, name, p);
    }
    {
        const std::string name = "Qmd";
        SetupPair p = base(name);
        p.sim.SimulatorType = kZbQm;
        seats(p, {{kBasicHighLow, "Basic High-Low", kFlatBet, "Flat Bet"}});
        storeQuillamBatch(p, {{2, 6}, 3, {0, 1, 4, 5}, "Hi-Lo, two and six decks",
                              "Three players, S17 and H17, with and without DAS"});
        finish(out, name, p);
    }
    {
        // The Quillam window's own set-up when it is the program's main
        // window; its deck-estimation lists as the window first shows them.
        const std::string name = "Qmd2";
        SetupPair p = base(name);
        p.sim.SimulatorType = kZbQm;
        seats(p, {{kBasicHighLow, "Basic High-Low", kFlatBet, "Flat Bet"}});
        storeQuillamBatch(p, {{1, 2, 4, 6, 8}, 1, {1, 5}, "Hi-Lo, every deck count",
                              "One player, S17 and H17 with DAS"});
        p.sim.QmTcResolution1 = 2;  // quarter deck for one and two decks
        p.sim.QmTcResolution2 = 1;  // half deck for more
        finish(out, name, p);
    }
    return out;
}

}  // namespace zb::shipped
