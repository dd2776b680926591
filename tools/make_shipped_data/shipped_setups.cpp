#include "tools/make_shipped_data/shipped_setups.h"

#include <stdexcept>

#include "tools/make_shipped_data/shipped_files.h"
#include "tools/make_shipped_data/shipped_strategies.h"
#include "tools/make_shipped_data/spanish_game.h"

namespace zb::shipped {

namespace {

constexpr std::int16_t kOn = -1;
constexpr std::int16_t kStandard = 0, kMultiTracking = 1, kZbQm = 2, kZbIndex = 3;
constexpr std::size_t kModifiedShoe = 23;
constexpr std::size_t kBlackjackPayoff = 15;
constexpr std::size_t kFirstSideBet = 10;  // custom rules 10 to 15 are the side bets

// Included playing strategies the templates name.
constexpr int kBasicHighLow = 35;
constexpr int kSpanishMulti = 30120;
constexpr int kSpanishStarter = 93;
constexpr int kSpanishRedouble = 30145;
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
        // the run shows the counts at which it pays.
        const std::string name = "Lucky Ladies Strategy Generation";
        SetupPair p = base(name);
        seats(p, {{kBasicHighLow, "Basic High-Low", kOneToFourSpread, "1-4 Spread"}});
        const std::size_t k = kFirstSideBet;
        p.sim.CustomRuleBonusCount = static_cast<std::int16_t>(kFirstSideBet + 1);  // rules 0 to 9 are bonuses
        p.sim.CustomRuleNames[k] = "Lucky Ladies";
        p.sim.CustomRuleFlags[k][0] = kOn;
        p.sim.CustomRulePlayerHand[k][0] = 2;
        p.sim.CustomRulePlayerHand[k][1] = 20;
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
        finish(out, name, p);
    }
    {
        const std::string name = "Index Generation - Next-Carding";
        SetupPair p = base(name);
        indexGeneration(p, kNextCardingStarter, "Next Carding Starter");
        p.sim.NextCardingOn = kOn;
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
        finish(out, name, p);
    }
    {
        const std::string name = "Spanish 21";
        SetupPair p = base(name);
        p.sim.H17Char = 1;
        p.sim.SurrenderChar = 1;
        spanishShoe(p);
        setSpanishBonuses(p);
        seats(p, {{kSpanishMulti, "Spanish 21 H17 Multi-Strategy", kFlatBet, "Flat Bet"}});
        finish(out, name, p);
    }
    {
        const std::string name = "Spanish 21 Redouble";
        SetupPair p = base(name);
        p.sim.SurrenderChar = 1;
        p.sim.Redouble = kOn;
        spanishShoe(p);
        setSpanishBonuses(p);
        seats(p, {{kSpanishRedouble, "Spanish 21 Redouble", kFlatBet, "Flat Bet"}});
        finish(out, name, p);
    }
    {
        // Both dealer cards are seen; the dealer wins the ties and a
        // Blackjack pays even money.
        const std::string name = "Double Exposure";
        SetupPair p = base(name);
        p.sim.HoleCardingOn = kOn;
        for (std::size_t t = 18; t <= 22; ++t) p.sim.BonusFlags[t] = kOn;
        p.sim.BonusPayoffs[kBlackjackPayoff] = 10;
        seats(p, {{kDoubleExposure, "Double Exposure", kFlatBet, "Flat Bet"}});
        finish(out, name, p);
    }
    {
        const std::string name = "ZbQm Simulation";
        SetupPair p = base(name);
        p.sim.SimulatorType = kZbQm;
        seats(p, {{kBasicHighLow, "Basic High-Low", kOneToFourSpread, "1-4 Spread"}});
        finish(out, name, p);
    }
    {
        const std::string name = "Hole-Carding";
        SetupPair p = base(name);
        p.sim.HoleCardingOn = kOn;
        seats(p, {{kHoleCarding, "Hole Carding", kFlatBet, "Flat Bet"}});
        finish(out, name, p);
    }
    {
        // The dealer's hole card is seen partly: which of three groups of
        // cards it belongs to, each group played by its own strategy.
        const std::string name = "Down Under Blackjack";
        SetupPair p = base(name);
        p.sim.DownUnderChar = 1;
        p.sim.PartialHoleCarding = kOn;
        p.sim.HcStrategyNumbers[3] = kDownUnderBlue;
        p.sim.HcStrategyNumbers[4] = kDownUnderRed;
        p.sim.HcStrategyNumbers[5] = kDownUnderGold;
        for (int c = 2; c <= 5; ++c) p.sim.CardRowChecks[static_cast<std::size_t>(26 + c)] = kOn;
        for (int c = 6; c <= 9; ++c) p.sim.CardRowChecks[static_cast<std::size_t>(39 + c)] = kOn;
        p.sim.CardRowChecks[53] = kOn;  // the ace
        for (int c = 10; c <= 13; ++c) p.sim.CardRowChecks[static_cast<std::size_t>(52 + c)] = kOn;
        seats(p, {{kDownUnderBlue, "Down Under Blue: 2345", kFlatBet, "Flat Bet"}});
        finish(out, name, p);
    }
    return out;
}

}  // namespace zb::shipped
