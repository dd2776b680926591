// The batch window's two set-up pages against the set-up records.
//
// The Sim page lives in the set-up's batch block (`LoadSave`): stored as a
// whole, loaded only once it has been stored. The Rules page fills from
// ordinary set-up fields and a few staging fields (`GetCFGQm`) and stores
// back into them (`StoreRuleOptions`, `StoreRulesPage`). The Rules page's
// check boxes hold each other in check (`ruleBoxClicked`).
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/quillam/logic/batch_plan.h"
#include "common/records/setup_pair.h"

namespace zb::quillam::batch {

// Stores the Sim page into the set-up's batch block and marks it stored
// (the name cut to 60 characters, the rounds to 6, the notes to 80).
void storeSimPage(const SimPage& page, SimSetupRecord& sim);
// Loads the batch block into the page when it has been stored; otherwise
// the page keeps what it shows. Returns whether it loaded.
bool loadSimPage(const SimSetupRecord& sim, SimPage& page);
// LoadSave(ls): ls != 0 stores, ls = 0 loads.
void LoadSave(int ls, SimPage& page, SimSetupRecord& sim);

// The Rules page's check boxes, by the numbers they have on the page.
enum RuleBox : int {
    kNoAceSplits = 4,
    kShowBurnCards = 8,
    kMultipleDrawsAfterAceSplit = 13,
    kPeekOnTen = 17,
    kPeekOnAce = 18,
    kInsurance = 20,
    kNoHoleCard = 23,
    kEarlySurrenderTen = 34,
};

// The Rules page's controls as plain values.
struct RulesPage {
    int hardDouble = 5;  // cmbHDD: "Any hard hand"
    int softDouble = 2;  // cmbSDD: "Any soft hand"
    int maxDoubleCards = 0;
    int splitHands = 0;
    std::map<int, bool> boxes;  // the check boxes of RuleBox
    int noHoleSettlement = 0;   // OptNH (0) .. (3)
    int burnCards = 0;
    int earlySurrenderAce = 0;           // optx (202)
    int multiCardSurrender = 0;          // optx (201)
    int insureBlackjackOnly = 0;         // optx (203)
    int blackjackPaysOn = 0;             // optx (95)
    std::string blackjackPayoff = "15";  // BonusP (15), tenths of the bet
    int tcRounding = 0;                  // opttcd (0) .. (3)
    int customTcOn = 0;                  // optCustTCOn
    int resolutionSmall = 2;             // cmbTCR (0)
    int resolutionLarge = 1;             // cmbTCR (1)
    int aceAdjust = 0;                   // sp (15)
    std::string strategyName;            // pnlbased

    bool box(int index) const;
    // The four no-hole-card settlement options are usable only with no hole card.
    bool settlementEnabled() const { return box(kNoHoleCard); }
};

// GetCFGQm: the Rules page from the set-up (a split limit of 0 becomes 4
// and is written back). Seat 0's strategy number becomes -1 when none is
// attached.
RulesPage GetCFGQm(SetupPair& setup, bool insuranceLocked = false);

// The caption of the "Blackjack pays" box, named in the payoff message.
inline constexpr const char* kBlackjackPaysCaption = "Blackjack pays";

// StoreRuleOptions: the Rules page's options into the sim set-up. A
// blackjack payoff that is no number shows "0" and leaves its field; the
// message to show is returned. A payoff above 32,000 is stored and shown
// as its cap, "32000".
std::optional<std::string> StoreRuleOptions(RulesPage& page, SimSetupRecord& sim);
// StoreRulesPage: the single-deck doubling, the options, then seat 0's
// strategy name, ace adjustment, rounding and resolutions.
std::optional<std::string> StoreRulesPage(RulesPage& page, int singleDeckDoubling, SetupPair& setup);

// A click on a Rules page check box that has just become `ticked`: the
// boxes it holds in check change with it, each change acting as a click of
// its own. With `insuranceLocked` (option cell 14) "Insurance" cannot be
// ticked.
void ruleBoxClicked(RulesPage& page, int index, bool insuranceLocked);

// The Sim page controls a running batch locks (DoEnable(0)); the name,
// the single-deck rules, the notes and the Rules page stay usable.
enum class SimControl {
    Rules,
    Decks,
    Players,
    LowestCount,
    AutoLowest,
    HeadsUp,
    ExtendCountRange,
    Rounds,
    OddDecks,
    WongingButton,
    DepthBetsButton,
    TwoHandsButton,
};
std::vector<SimControl> lockedDuringBatch();

}  // namespace zb::quillam::batch
