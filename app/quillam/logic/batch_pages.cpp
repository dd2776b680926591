// The batch window's two set-up pages against the set-up records; see batch_pages.h.
#include "app/quillam/logic/batch_pages.h"

#include <algorithm>

#include "common/records/byte_io.h"

namespace zb::quillam::batch {

namespace {

// Moves the two set-up pages of the batch window to and from the set-up records. The Sim page is
// copied field by field to a block of its own, with text padded to fixed widths. The Rules page is
// more involved: its boxes change one another through setBox and ruleBoxClicked, which call each
// other, so the order in which GetCFGQm sets them decides the result. StoreRuleOptions turns the
// settled boxes back into record codes, and StoreRulesPage adds the fields of seat 0.
constexpr std::size_t kNameWidth = 60;
constexpr std::size_t kRoundsWidth = 6;
constexpr std::size_t kNotesWidth = 80;
constexpr std::size_t kSeatNameWidth = 30;
constexpr std::size_t kLowestCountCell = 0;  // QmPlayers [0]; [1..5] the players
constexpr std::size_t kAutoLowestCell = 5;   // QmOptions [0..4] the decks
constexpr std::size_t kHeadsUpCell = 6;
constexpr std::size_t kOddDecksCell = 7;
constexpr std::size_t kBlackjackPayoff = 15;  // BonusFlags [15] and BonusPayoffs [15]
constexpr std::int16_t kDefaultSplitHands = 4;
constexpr int kLargestPayoff = 32000;
constexpr std::uint8_t kPeekTenAndAce = 1;
constexpr std::uint8_t kPeekAceOnly = 2;

// Cuts or pads to exactly `width` characters: "abc" at width 6 becomes "abc" and three blanks.
// trimmed() undoes the padding on loading, and drops leading blanks as well.
std::string fitted(const std::string& text, std::size_t width) {
    std::string out = text.substr(0, std::min(text.size(), width));
    out.resize(width, ' ');
    return out;
}

std::string trimmed(const std::string& text) {
    std::string out = trimRight(text);
    const auto first = out.find_first_not_of(' ');
    return first == std::string::npos ? std::string() : out.substr(first);
}

// GetCFGQm tests most of these one-byte fields for exactly 1, so they take 1 here and not
// kTrueFlag as the Sim page's cells do.
std::uint8_t code(bool on) {
    return on ? 1 : 0;
}

// Sets a box the way a program sets a check box: a change acts as a click.
void setBox(RulesPage& page, int index, bool ticked, bool insuranceLocked) {
    // Stopping when nothing changes is what ends the recursion between this function and
    // ruleBoxClicked.
    if (page.box(index) == ticked) return;
    page.boxes[index] = ticked;
    ruleBoxClicked(page, index, insuranceLocked);
}

}  // namespace

bool RulesPage::box(int index) const {
    // A box never set has no entry and reads as unticked; find() is used because operator[] would
    // insert one.
    const auto found = boxes.find(index);
    return found != boxes.end() && found->second;
}

void storeSimPage(const SimPage& page, SimSetupRecord& sim) {
    // loadSimPage refuses a record without this mark, so a block that was never stored cannot
    // overwrite the page.
    sim.QmFieldsSaved = kTrueFlag;
    for (std::size_t r = 0; r < page.rules.size(); ++r)
        sim.QmRuleSets[r] = page.rules[r] ? kTrueFlag : 0;
    sim.QmTitle = fitted(page.simName, kNameWidth);
    sim.QmRoundsText = fitted(page.roundsText, kRoundsWidth);
    sim.QmPlayers[kLowestCountCell] = static_cast<std::int16_t>(page.lowestCount);
    for (std::size_t b = 0; b < page.players.size(); ++b) {
        // Players are shifted by one because cell 0 holds the lowest count, while the deck flags
        // start at cell 0: box 2 goes to QmPlayers [3] and QmOptions [2].
        sim.QmPlayers[b + 1] = static_cast<std::int16_t>(page.players[b]);
        sim.QmOptions[b] = page.decks[b] ? kTrueFlag : 0;
    }
    sim.QmOptions[kAutoLowestCell] = page.autoLowest ? kTrueFlag : 0;
    sim.QmOptions[kHeadsUpCell] = page.headsUp ? kTrueFlag : 0;
    sim.QmOptions[kOddDecksCell] = page.oddDecks ? kTrueFlag : 0;
    sim.SimNotes = fitted(page.notes, kNotesWidth);
}

bool loadSimPage(const SimSetupRecord& sim, SimPage& page) {
    // Returns before touching the page, so it is either loaded whole or left as it was.
    if (sim.QmFieldsSaved == 0) return false;
    for (std::size_t r = 0; r < page.rules.size(); ++r)
        page.rules[r] = sim.QmRuleSets[r] != 0;
    page.simName = trimmed(sim.QmTitle);
    page.roundsText = trimmed(sim.QmRoundsText);
    page.lowestCount = sim.QmPlayers[kLowestCountCell];
    for (std::size_t b = 0; b < page.players.size(); ++b) {
        page.players[b] = sim.QmPlayers[b + 1];
        page.decks[b] = sim.QmOptions[b] != 0;
    }
    page.autoLowest = sim.QmOptions[kAutoLowestCell] != 0;
    page.headsUp = sim.QmOptions[kHeadsUpCell] != 0;
    page.oddDecks = sim.QmOptions[kOddDecksCell] != 0;
    page.notes = trimmed(sim.SimNotes);
    return true;
}

// The result of loadSimPage is not passed on; with a block never stored, the page simply stays
// unchanged.
void LoadSave(int ls, SimPage& page, SimSetupRecord& sim) {
    if (ls != 0)
        storeSimPage(page, sim);
    else
        loadSimPage(sim, page);
}

// Expects the box to hold its new state already. Each rule acts only on the box clicked, and
// further effects follow through setBox. Ticking kPeekOnTen, for example, ticks kPeekOnAce, whose
// own click clears kNoHoleCard, and then clears kEarlySurrenderTen.
void ruleBoxClicked(RulesPage& page, int index, bool insuranceLocked) {
    const auto set = [&](int box, bool ticked) { setBox(page, box, ticked, insuranceLocked); };
    // Read afresh at each rule, since an earlier rule may have changed this same box, as the
    // insurance lock does.
    const auto on = [&] { return page.box(index); };
    if (index == kPeekOnTen && on()) set(kPeekOnAce, true);
    if (index == kInsurance && on() && insuranceLocked) set(kInsurance, false);
    // Peeking on a ten requires peeking on an ace, so the ten cannot stay ticked alone. Unticking
    // the ten leaves the ace as it is.
    if (index == kPeekOnAce && !on()) set(kPeekOnTen, false);
    if ((index == kPeekOnTen || index == kPeekOnAce) && on()) set(kNoHoleCard, false);
    if (index == kNoHoleCard && on()) {
        set(kPeekOnTen, false);
        set(kPeekOnAce, false);
    }
    // This works one way only: ticking kNoAceSplits does not clear the multiple draws. GetCFGQm
    // sets kNoAceSplits second, so a record with both codes at 1 shows both boxes ticked.
    if (index == kMultipleDrawsAfterAceSplit && on()) set(kNoAceSplits, false);
    if (index == kPeekOnTen && on()) set(kEarlySurrenderTen, false);
    if (index == kEarlySurrenderTen && on()) set(kPeekOnTen, false);
}

// Starts from a page with no box ticked and sets the boxes as clicks, so a later one can undo an
// earlier one. The set-up is not only read: the split limit and the strategy number of seat 0 may
// be written back.
RulesPage GetCFGQm(SetupPair& setup, bool insuranceLocked) {
    SimSetupRecord& sim = setup.sim;
    SeatSetupRecord& seat = setup.seat;
    RulesPage page;
    const auto set = [&](int box, bool ticked) { setBox(page, box, ticked, insuranceLocked); };
    // 1. Doubling and splitting (a split limit of 0 is 4, written back)
    page.hardDouble = sim.HardDoubleKind;
    page.softDouble = sim.SoftDoubleKind;
    if (sim.MaxSplitHands == 0) sim.MaxSplitHands = kDefaultSplitHands;
    page.splitHands = sim.MaxSplitHands;
    set(kMultipleDrawsAfterAceSplit, sim.DrawSplitAcesChar == 1);
    page.maxDoubleCards = sim.DoubleMaxCards;
    set(kNoAceSplits, sim.NoSplitAcesChar == 1);
    // 2. The dealer's hole card and peek; the burn cards
    set(kNoHoleCard, sim.NoHoleCardChar == 1 || sim.NoHoleCardChar == 2);
    set(kPeekOnAce, sim.PeekChar == kPeekTenAndAce || sim.PeekChar == kPeekAceOnly);
    set(kPeekOnTen, sim.PeekChar == kPeekTenAndAce);
    page.burnCards = sim.BurnCards;
    set(kShowBurnCards, sim.BurnSeenChar == 1);
    // The hole card box is cleared and set again below because the peek boxes may have unticked
    // it. With NoHoleCardChar 1 and PeekChar 1 the second setting wins and clears both peek boxes;
    // with NoHoleCardChar 2 the box ends unticked.
    page.noHoleSettlement = sim.NoHoleCardLoss;
    set(kNoHoleCard, false);
    set(kNoHoleCard, sim.NoHoleCardChar == 1);
    // 3. Surrender, insurance, the blackjack payoff
    page.multiCardSurrender = sim.MultiCardSurrender;
    set(kInsurance, sim.InsuranceChar == 1);
    page.insureBlackjackOnly = sim.InsureBlackjackOnly;
    page.blackjackPaysOn = sim.BonusFlags[kBlackjackPayoff];
    // The early surrender box set next clears kPeekOnTen but leaves kPeekOnAce, so such a record
    // with PeekChar 1 would be stored back with PeekChar 2.
    page.blackjackPayoff = std::to_string(sim.BonusPayoffs[kBlackjackPayoff]);
    set(kEarlySurrenderTen, sim.QmSurrenderChar == kEarlySurrenderTenCode);
    page.earlySurrenderAce = sim.QmEarlySurrenderAce;
    // 4. The true count
    page.tcRounding = seat.SeatTcRounding[0];
    page.customTcOn = sim.SeatCustomTcOn[0];
    page.resolutionSmall = sim.QmTcResolution1;
    page.resolutionLarge = sim.QmTcResolution2;
    // 5. The attached strategy, or none
    if (seat.SeatPlayNumber[0] > 0)
        page.strategyName = trimmed(seat.Reserved2380);
    else
        seat.SeatPlayNumber[0] = -1;
    page.aceAdjust = sim.QmSpinValue;
    return page;
}

std::optional<std::string> StoreRuleOptions(RulesPage& page, SimSetupRecord& sim) {
    std::optional<std::string> message;
    sim.QmSpinValue = static_cast<std::int16_t>(page.aceAdjust);
    sim.SeatCustomTcOn[0] = static_cast<std::int16_t>(page.customTcOn);
    sim.LegacyDoubleCode = 0;
    sim.MaxSplitHands = static_cast<std::int16_t>(page.splitHands);
    sim.HardDoubleKind = static_cast<std::int16_t>(page.hardDouble);
    sim.SoftDoubleKind = static_cast<std::int16_t>(page.softDouble);
    sim.DoubleMaxCards = static_cast<std::int16_t>(page.maxDoubleCards);
    sim.NoSplitAcesChar = code(page.box(kNoAceSplits));
    sim.SurrenderChar = page.box(kEarlySurrenderTen) ? kEarlySurrenderTenCode : 0;
    sim.DrawSplitAcesChar = code(page.box(kMultipleDrawsAfterAceSplit));
    sim.NoHoleCardChar = code(page.box(kNoHoleCard));
    // Ace unticked gives 0, both ticked give 1, the ace alone gives 2. There is no code for the
    // ten alone, a state ruleBoxClicked does not leave standing.
    sim.PeekChar = !page.box(kPeekOnAce) ? 0 : page.box(kPeekOnTen) ? kPeekTenAndAce : kPeekAceOnly;
    sim.BurnCards = static_cast<std::int16_t>(page.burnCards);
    sim.BurnSeenChar = code(page.box(kShowBurnCards));
    sim.NoHoleCardLoss = static_cast<std::int16_t>(page.noHoleSettlement);
    sim.MultiCardSurrender = static_cast<std::int16_t>(page.multiCardSurrender);
    sim.InsureBlackjackOnly = static_cast<std::int16_t>(page.insureBlackjackOnly);
    sim.InsuranceChar = code(page.box(kInsurance));
    sim.BonusFlags[kBlackjackPayoff] = static_cast<std::int16_t>(page.blackjackPaysOn);
    // The payoff: a number, at most 32,000 (and no less than a 16-bit field holds)
    if (const auto value = roundsValue(page.blackjackPayoff)) {
        // Rounding comes before the cap, with halves going to the even number: "12.5" is stored as
        // 12, "40000" as 32000. The page then shows the stored number.
        const int payoff = std::clamp(roundToEven(*value), -32768, kLargestPayoff);
        sim.BonusPayoffs[kBlackjackPayoff] = static_cast<std::int16_t>(payoff);
        page.blackjackPayoff = std::to_string(payoff);
    } else {
        // The record keeps its earlier payoff while the page shows 0. Storing goes on with the
        // fields below, so the message does not mean that nothing was saved.
        page.blackjackPayoff = "0";
        message = std::string("Non-Numeric Bonus amount for ") + kBlackjackPaysCaption;
    }
    sim.QmEarlySurrenderAce = static_cast<std::int16_t>(page.earlySurrenderAce);
    // Same value as SurrenderChar above, but this is the copy GetCFGQm reads back. In companion
    // mode prepareBatchSetup copies it and the early surrender of the ace into the ordinary
    // fields.
    sim.QmSurrenderChar = page.box(kEarlySurrenderTen) ? kEarlySurrenderTenCode : 0;
    sim.QmTcResolution1 = static_cast<std::int16_t>(page.resolutionSmall);
    sim.QmTcResolution2 = static_cast<std::int16_t>(page.resolutionLarge);
    return message;
}

std::optional<std::string> StoreRulesPage(RulesPage& page, int singleDeckDoubling, SetupPair& setup) {
    // Kept apart from HardDoubleKind and SoftDoubleKind: itemSetup replaces those two from this
    // field only for one-deck items.
    setup.sim.QmDoubleKind = static_cast<std::int16_t>(singleDeckDoubling);
    auto message = StoreRuleOptions(page, setup.sim);
    SeatSetupRecord& seat = setup.seat;
    // The page knows seat 1's strategy by the batch's own cell; with that
    // cell empty it knows no name, and the seat keeps the one it has.
    if (!page.strategyName.empty()) seat.SeatPlayName[0] = fitted(page.strategyName, kSeatNameWidth);
    seat.SeatAceAdjust[0] = static_cast<std::int16_t>(page.aceAdjust);
    seat.SeatTcRounding[0] = static_cast<std::int16_t>(page.tcRounding);
    // All three depths start with the small resolution. In companion mode itemSetup overwrites
    // them per item, taking the large one above two decks.
    seat.SeatDepthResolution1[0] = static_cast<std::int16_t>(page.resolutionSmall);
    seat.SeatDepthResolution2[0] = static_cast<std::int16_t>(page.resolutionSmall);
    seat.SeatDepthResolution3[0] = static_cast<std::int16_t>(page.resolutionSmall);
    return message;
}

// Names every SimControl value, so a control added to the enum has to be added here too if a
// running batch is to lock it.
std::vector<SimControl> lockedDuringBatch() {
    return {SimControl::Rules,
            SimControl::Decks,
            SimControl::Players,
            SimControl::LowestCount,
            SimControl::AutoLowest,
            SimControl::HeadsUp,
            SimControl::ExtendCountRange,
            SimControl::Rounds,
            SimControl::OddDecks,
            SimControl::WongingButton,
            SimControl::DepthBetsButton,
            SimControl::TwoHandsButton};
}

}  // namespace zb::quillam::batch
