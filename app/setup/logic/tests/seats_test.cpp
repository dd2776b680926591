// Players and seats: the seat tabs and the limits that follow the decks and
// the players, the spin buttons' rules, the check of a betting strategy that
// plays several hands, and what a change of page or seat tab does.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/setup/logic/tests/setup_fixture.h"
#include "common/records/bet_strategy_record.h"

namespace zb::setup {
namespace {

using testing::consistentSetup;
using ::testing::ElementsAre;
using testing::FormFixture;
using ::testing::IsEmpty;

// Adds to FormFixture the shorthand these tests share: openWith() writes a set-up to the temporary
// folder and loads it, setValue() moves a spinner so that the form's own rules run, and the tests
// then read the controls or the records in `current`. Spinners are addressed by index: 0 is decks,
// 9 players, 10 the shuffle point, 11 the number of composition-dependent indexes, 12 burn cards,
// 13 rounds per shoe, 14 the comers and goers, 82 your seat.
class Seats : public FormFixture {
protected:
    // Opens the round-trip set-up with `players` players under `simulator`.
    void openWith(int simulator, int players, int decks = 6) {
        // The starting pair is a three-player Multi-Tracking set-up whose fields agree with each
        // other, so whatever depends on the simulator, players or decks has to be replaced below.
        SetupPair pair = consistentSetup();
        pair.sim.SimulatorType = static_cast<std::int16_t>(simulator);
        pair.sim.PlayersChar = static_cast<std::uint8_t>(players);
        // The player count is held in both records, so the two are written together.
        pair.seat.PlayerCount = static_cast<std::int16_t>(players);
        pair.sim.DecksChar = static_cast<std::uint8_t>(decks);
        // Keeps the shuffle point inside the shoe: one deck gives min(78, 42) = 42, two or more
        // decks give 78.
        pair.sim.ShufflePointCards = static_cast<std::int16_t>(std::min(78, 52 * decks - 10));
        // From here on the pair's three-player values are neutralised. It has your seat at 2,
        // which a one-player table lacks, and fixes its rounds as players plus rounds (7 - 3 = 4),
        // which holds for three players only.
        pair.sim.SkipPlayers = 0;
        pair.sim.YourSeat = 1;
        pair.sim.BurnCards = 0;
        pair.sim.RoundsPerShoe = 2;
        pair.sim.PenetrationMode = 0;
        pair.seat.PlayersPlusRoundsOn = 0;
        // The load fills `current` from the file, so a test that wants other record values must
        // set them after this call. The ASSERT inside open() leaves only open(), not the test that
        // called it.
        open(pair);
    }
    int value(int spinner) { return controls().value({Ctl::sp, spinner}); }
    void setValue(int spinner, int v) { controls().setValue({Ctl::sp, spinner}, v); }
    std::vector<std::string> captions(Ctl strip) { return controls().state({strip}).items; }
};

// --- The seat layout ---------------------------------------------------------

TEST_F(Seats, OneTabPerPlayerUnderTheMultiSeatSimulators) {
    openWith(kMultiTracking, 3);
    for (Ctl strip : {Ctl::vtab3, Ctl::vtab5, Ctl::VTab9})
        EXPECT_THAT(captions(strip), ElementsAre("Seat #1", "Seat #2", "Seat #3"));
    EXPECT_EQ(controls().state({Ctl::vtab3}).tabsPerRow, 7);
    // The same three strips must be laid out again when the simulator changes, going from one tab
    // per player to two fixed tabs whatever the player count.
    controls().setValue({Ctl::cmbSim}, kStandard);
    form->doseats();
    for (Ctl strip : {Ctl::vtab3, Ctl::vtab5, Ctl::VTab9})
        EXPECT_THAT(captions(strip), ElementsAre("Sim Player", "Other Players"));
    EXPECT_EQ(controls().state({Ctl::vtab5}).tabsPerRow, 5);
}

// A seat brought into play without a betting strategy (0, whose file no run
// can read: a seat the set-up never filled) plays as the first seat: its
// playing strategy ("Play 1", number 30) and its betting strategy ("Bet 1",
// number 100), never the standard "Basic Strategy" beside them. A seat with
// one keeps its own, and a loaded set-up is shown as it is stored. A first
// seat without one takes the included "Flat Bet", and the new seats with it.
TEST_F(Seats, SeatsBroughtIntoPlayWithoutABettingStrategyPlayAsTheFirstSeat) {
    // `firstBet` is the number stored for the first seat; `bet` and `betName` are what that seat
    // and the seats filled from it must hold afterwards.
    struct Case {
        std::int16_t firstBet;
        std::int16_t bet;
        const char* betName;
    };
    const Case cases[] = {{100, 100, "Bet 1"}, {0, kFlatBetStrategy, "Flat Bet"}};
    for (const Case& c : cases) {
        SetupPair pair = consistentSetup();
        pair.sim.SimulatorType = kMultiTracking;
        pair.sim.PlayersChar = 2;
        pair.seat.PlayerCount = 2;
        pair.seat.SeatBetNumber[0] = c.firstBet;
        for (std::size_t seat = 1; seat < 7; ++seat)
            pair.seat.SeatBetNumber[seat] = 0;
        // Index 2 is out of play at two players and comes into play at four, which shows that a
        // seat entering with a strategy is not overwritten.
        pair.seat.SeatBetNumber[2] = 102;  // the third seat has its own
        open(pair);
        EXPECT_EQ(current.seat.SeatBetNumber[1], 0) << "the load changes nothing";
        // Going from two players to four brings in indexes 2 and 3. Index 1 was in play already,
        // but it has no betting strategy either and is filled by the same change.
        setValue(9, 4);
        EXPECT_EQ(current.seat.SeatBetNumber[0], c.bet);
        for (std::size_t seat : {1, 3}) {
            EXPECT_EQ(current.seat.SeatBetNumber[seat], c.bet) << seat;
            EXPECT_EQ(trimRight(current.seat.SeatBetName[seat]), c.betName) << seat;
            EXPECT_EQ(current.seat.SeatPlayNumber[seat], 30) << seat;
            EXPECT_EQ(trimRight(current.seat.SeatPlayName[seat]), "Play 1") << seat;
        }
        EXPECT_EQ(current.seat.SeatBetNumber[2], 102) << "its own";
        // The pair numbers the playing strategies 30 + index, so an untouched third seat still has
        // 32 and the fifth 34.
        EXPECT_EQ(current.seat.SeatPlayNumber[2], 32) << "its own";
        EXPECT_EQ(current.seat.SeatBetNumber[4], 0) << "not in play";
        EXPECT_EQ(current.seat.SeatPlayNumber[4], 34) << "not in play";
    }
}

// The seats a one-player template never filled hold a unit size and hands of
// 0: brought into play they start from the first seat's, and leaving the
// Betting page raises no message for a value nobody typed.
TEST_F(Seats, SeatsBroughtIntoPlayStartFromTheFirstSeatsUnitAndHands) {
    SetupPair pair = consistentSetup();
    pair.sim.SimulatorType = kMultiTracking;
    pair.sim.PlayersChar = 1;
    pair.seat.PlayerCount = 1;
    // Unit sizes are indexed by seat + 1 while hands are indexed by seat: the first seat's 25 is
    // at index 1 here, and its 2 hands at index 0 below.
    pair.sim.SeatUnitSize = {0, 25, 0, 0, 0, 0, 0, 0};
    pair.seat.SeatHands = {2, 0, 0, 0, 0, 0, 0};
    open(pair);
    setValue(9, 3);
    for (std::size_t seat : {1, 2}) {
        EXPECT_EQ(current.sim.SeatUnitSize[seat + 1], 25) << seat;
        EXPECT_EQ(current.seat.SeatHands[seat], 2) << seat;
    }
    EXPECT_EQ(current.sim.SeatUnitSize[4], 0) << "not in play";
    form->switchPage(kBettingPage);
    // Visits each new seat and leaves it again. Leaving a tab stores the values it shows, so a
    // unit size or hands still at 0 would come up for checking here.
    controls().setValue({Ctl::vtab5}, 1);
    EXPECT_EQ(controls().text({Ctl::sp5}), "25");
    controls().setValue({Ctl::vtab5}, 2);
    controls().setValue({Ctl::vtab5}, 0);
    form->switchPage(kPlayingPage);
    EXPECT_THAT(host.messages, IsEmpty());
}

// Tabs count from 0: the fifth seat is tab 4, and with two players the last one is tab 1. The
// strip and the form's own BetSeatTab must both move, or the page would show one seat and store
// another.
TEST_F(Seats, FewerPlayersMoveACurrentTabBeyondTheLastToTheLastSeat) {
    openWith(kMultiTracking, 5);
    form->switchPage(kBettingPage);
    controls().setValue({Ctl::vtab5}, 4);
    setValue(9, 2);
    EXPECT_EQ(controls().value({Ctl::vtab5}), 1);
    EXPECT_EQ(form->BetSeatTab, 1);
}

// With seven players cut to three, seat 5 no longer exists and becomes seat 3, the last one. The
// spinner is checked first, then the record after doseats().
TEST_F(Seats, YourSeatIsAmongThePlayers) {
    openWith(kStandard, 7);
    setValue(82, 5);
    current.sim.YourSeat = 5;
    setValue(9, 3);
    EXPECT_EQ(value(82), 3);
    form->doseats();
    EXPECT_EQ(current.sim.YourSeat, 3);
    EXPECT_EQ(current.sim.PlayersChar, 3);
}

// One table and one request: `burnAsked` is put into the burn card spinner, and `burnKept` is what
// the seat layout leaves there.
struct BurnCase {
    int simulator, players, decks, shufflePoint;
    int burnAsked, burnKept;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// BurnCase; without it a failing case is printed as raw bytes.
void PrintTo(const BurnCase& c, std::ostream* os) {
    *os << c.players << " players, " << c.decks << " deck(s), shuffle point " << c.shufflePoint;
}

class BurnCards : public Seats, public ::testing::WithParamInterface<BurnCase> {};

TEST_P(BurnCards, LeaveSixCardsPerSeatAndStayBelowTheShufflePoint) {
    const BurnCase& k = GetParam();
    openWith(k.simulator, k.players, k.decks);
    // Raises the spinner's own maximum so that the limit under test comes from doseats() and not
    // from the spinner cutting the value off first.
    controls().setMaximum({Ctl::sp, 12}, 300);
    setValue(10, k.shufflePoint);
    // Raised again because the change of spinner 10 runs the common rule, which gives the burn
    // card spinner a maximum of its own.
    controls().setMaximum({Ctl::sp, 12}, 300);
    setValue(12, k.burnAsked);
    form->doseats();
    EXPECT_EQ(value(12), k.burnKept);
}

// Each limit decides once. With a shuffle point of 40 the bounds are 4 and 39, so 4 is kept; with
// a shuffle point of 3 they are 4 and 2, so 2 is kept.
INSTANTIATE_TEST_SUITE_P(Limits, BurnCards,
                         ::testing::Values(
                             // One deck, seven seats: 52 - (6 x 7 + 6) = 4.
                             BurnCase{kMultiTracking, 7, 1, 40, 10, 4},
                             // ... and below a shuffle point of 3.
                             BurnCase{kMultiTracking, 7, 1, 3, 10, 2}));

// The seat layout and a change of any spinner give the rounds-per-shoe
// spinner one maximum: (52 x decks - 1) / (2.8 x (players + 1)), whole part.
TEST_F(Seats, RoundsPerShoeAtMostWhatTheShoeDealsToEverySeat) {
    struct Case {
        int simulator, players, decks, maximum;
    };
    // 311 / 22.4 = 13.9; 311 / 11.2 = 27.8 (under both simulators); 51 / 22.4 = 2.3.
    for (const Case& k : {Case{kMultiTracking, 7, 6, 13}, Case{kMultiTracking, 3, 6, 27},
                          Case{kStandard, 3, 6, 27}, Case{kMultiTracking, 7, 1, 2}}) {
        SCOPED_TRACE(::testing::Message() << k.players << " players, " << k.decks << " decks");
        openWith(k.simulator, k.players, k.decks);
        form->doseats();
        EXPECT_EQ(controls().state({Ctl::sp, 13}).maximum, k.maximum) << "after the seat layout";
        // The maximum is set from two places, the layout and the spinner rule. Running one after
        // the other shows that neither replaces the other's result with a different number.
        setValue(1, 100);  // any spinner runs the common rule
        form->doseats();
        EXPECT_EQ(controls().state({Ctl::sp, 13}).maximum, k.maximum) << "after both";
    }
}

// --- The spin buttons -----------------------------------------------------------

TEST_F(Seats, TheDecksSetTheShufflePointsRangeAndAStandardShoe) {
    openWith(kStandard, 1);
    // The starting pair has the modified shoe switched on, which would keep its shoe contents; it
    // has to be off for the decks to write a standard shoe.
    controls().setChecked({Ctl::optx, 103}, false);
    setValue(0, 2);
    EXPECT_EQ(controls().state({Ctl::sp, 10}).maximum, 103);
    EXPECT_EQ(controls().state({Ctl::sp, 12}).maximum, 104 - value(10));
    // Two decks hold 2 x 4 = 8 cards of each of the first nine ranks and 2 x 16 = 32 ten-valued
    // cards, which are counted together in the last column.
    EXPECT_EQ(controls().cell({Ctl::GShoe}, 2, 0), "8");
    EXPECT_EQ(controls().cell({Ctl::GShoe}, 2, 9), "32");
    EXPECT_THAT(current.sim.ShoeContents, ElementsAre(8, 8, 8, 8, 8, 8, 8, 8, 8, 32));

    controls().setChecked({Ctl::optx, 103}, true);
    controls().setCell({Ctl::GShoe}, 2, 0, "7");
    // A standard shoe of three decks would put 12 in this cell, so the 7 shows that the edited
    // shoe was left alone.
    setValue(0, 3);
    EXPECT_EQ(controls().cell({Ctl::GShoe}, 2, 0), "7") << "a modified shoe is kept";
}

// No doseats() here: the spinner rule must reach the maximum by itself.
TEST_F(Seats, RoundsPerShoeFollowTheDecksAndPlayers) {
    openWith(kStandard, 3, 6);
    setValue(1, 100);  // any spinner runs the common rule
    // (312 - 1) / (2.8 x 4) = 27.8.
    EXPECT_EQ(controls().state({Ctl::sp, 13}).maximum, 27);
}

// With two players left, your seat drops from 5 to 2, the last seat, and the comers and goers from
// 4 to 1, one fewer than the players.
TEST_F(Seats, FewerPlayersBringYourSeatAndTheComersAndGoersAlong) {
    openWith(kStandard, 6);
    setValue(82, 5);
    setValue(14, 4);
    setValue(9, 2);
    EXPECT_EQ(value(82), 2);
    EXPECT_EQ(value(14), 1);
}

TEST_F(Seats, MoreSeatsThanSevenPutThePlayersBack) {
    openWith(kMultiTracking, 3);
    current.seat.SeatHands[0] = 3;
    current.seat.SeatHands[1] = 3;
    current.seat.SeatHands[2] = 1;
    // The three seats in play use 3 + 3 + 1 = 7 hands, so the fourth seat's single hand makes
    // eight and the spinner returns to 3.
    current.seat.SeatHands[3] = 1;
    setValue(9, 4);
    EXPECT_EQ(value(9), 3);
    EXPECT_THAT(host.boxes,
                ElementsAre("You have players using multiple seats. You cannot use more than seven "
                            "seats. Note: Due to a Microsoft bug, you must use the ESC key to exit "
                            "this message."));
    EXPECT_THAT(captions(Ctl::vtab5), ElementsAre("Seat #1", "Seat #2", "Seat #3"));
}

// Spinner 8 must stay below spinner 4, and the one just moved pushes the other: 8 at 200 lifts 4
// to 201, and 4 at 100 lowers 8 to 99. The next range starts one card after each, hence the
// captions 201 and 202.
TEST_F(Seats, TheCardRangesOfTheDeckEstimationStayInOrder) {
    openWith(kStandard, 1);
    setValue(4, 150);
    setValue(8, 140);
    setValue(8, 200);
    EXPECT_EQ(value(4), 201);
    EXPECT_EQ(controls().caption({Ctl::LBLC, 1}), "201 -");
    EXPECT_EQ(controls().caption({Ctl::LBLC, 2}), "202 - End of Shoe");
    setValue(4, 100);
    EXPECT_EQ(value(8), 99);
}

TEST_F(Seats, ChangingTheNumberOfCompositionDependentIndexesStoresTheList) {
    openWith(kStandard, 1);
    // The typed "t" stands for a ten, and the loaded list has 1 in this place. Finding 10 in the
    // record shows that the grid was stored before it was resized for the new count.
    controls().setCell({Ctl::GCD}, 1, 0, "t");
    setValue(11, 3);
    EXPECT_EQ(current.sim.CdCount, 3);
    EXPECT_EQ(controls().state({Ctl::GCD}).rows, 4);
    EXPECT_EQ(current.sim.CdDealerCard[0], 10) << "the list was stored first";
    EXPECT_EQ(readSetup().sim.CdCount, 3);
}

// --- A betting strategy that plays several hands --------------------------------

class MultiHand : public Seats {
protected:
    // Only the name and the number of hands matter to these tests; the other fields keep the
    // defaults of a new record.
    void writeStrategy(int number, int hands) {
        BetStrategyRecord strategy;
        strategy.BetName = "Hands " + std::to_string(hands);
        strategy.SeatsRequired = static_cast<std::int16_t>(hands);
        writeBetStrategy(folder.path(), number, strategy);
    }
    // Three players with 1, 1 and 4 hands; the Betting page shows seat 1.
    void threeSeats() {
        openWith(kMultiTracking, 3);
        // Set after openWith(), whose load would overwrite them, and before the page is switched
        // to and shown.
        current.seat.SeatHands[0] = 1;
        current.seat.SeatHands[1] = 1;
        current.seat.SeatHands[2] = 4;
        form->switchPage(kBettingPage);
        controls().setValue({Ctl::vtab5}, 0);
    }
};

TEST_F(MultiHand, AStrategyWhoseHandsFitTheTableIsTaken) {
    writeStrategy(12, 2);
    threeSeats();
    current.seat.SeatBetNumber[0] = 12;
    // The seat's present hands are taken off before the strategy's are added: 2 wanted, plus 1 + 1
    // + 4 at the table, less the 1 being replaced. Seven is the most that fits.
    EXPECT_TRUE(form->CheckMultiHandBetSeats());  // 2 + 6 - 1 = 7
    EXPECT_EQ(current.seat.SeatHands[0], 2);
    EXPECT_EQ(controls().caption({Ctl::pnlh}), "2");
    EXPECT_EQ(readSetup().seat.SeatHands[0], 2) << "the pages were saved";
    EXPECT_EQ(readBetStrategy(folder.path(), 12).TablesWidened, -1) << "the widened tables went back";
}

TEST_F(MultiHand, AStrategyThatNeedsAnEighthSeatIsRefused) {
    writeStrategy(13, 3);
    threeSeats();
    current.seat.SeatBetNumber[0] = 13;
    // Taken before the check, because an accepted strategy is written back with widened tables;
    // equal bytes afterwards show that a refusal stops short of that.
    const Bytes before = readBetStrategy(folder.path(), 13).toBytes();
    EXPECT_FALSE(form->CheckMultiHandBetSeats());  // 3 + 6 - 1 = 8
    EXPECT_THAT(
        host.messages,
        ElementsAre("The betting strategy selected requires multiple hands. There are not enough vacant "
                    "seats. You must reduce the number of players on the configuration screen to use this "
                    "betting strategy."));
    EXPECT_EQ(current.seat.SeatHands[0], 1);
    EXPECT_EQ(readBetStrategy(folder.path(), 13).toBytes(), before) << "read but not written";
}

TEST_F(MultiHand, OneSeatPerHandIsOnlyCheckedUnderTheMultiSeatSimulators) {
    writeStrategy(14, 6);
    openWith(kStandard, 3);
    // Taking six hands here makes 6 + 4 + 4 = 14 for the three players, far beyond seven, and it
    // still succeeds because this simulator does not give each hand a seat.
    current.seat.SeatHands = {4, 4, 4, 1, 1, 1, 1};
    current.seat.SeatBetNumber[0] = 14;
    EXPECT_TRUE(form->CheckMultiHandBetSeats());
    EXPECT_EQ(current.seat.SeatHands[0], 6);
}

TEST_F(MultiHand, AnIncludedStrategyIsNeverWrittenBack) {
    // One hand fits the table (1 + 6 - 1 = 6), so the check succeeds, and only the number 30001
    // sets this strategy apart from number 12, whose file is rewritten.
    writeStrategy(30001, 1);
    threeSeats();
    current.seat.SeatBetNumber[0] = 30001;
    const Bytes before = readBetStrategy(folder.path(), 30001).toBytes();
    EXPECT_TRUE(form->CheckMultiHandBetSeats());
    EXPECT_EQ(readBetStrategy(folder.path(), 30001).toBytes(), before);
}

TEST_F(MultiHand, AStrategyFileThatCannotBeReadChangesNothingAndIsNotCreated) {
    threeSeats();
    // Number 77 has no file and number 78 has one too short to be a record. Each attempt must fail
    // with one message, without creating the first file or repairing the second.
    current.seat.SeatBetNumber[0] = 77;
    folder.write("sambet78.zb", "short");
    EXPECT_FALSE(form->CheckMultiHandBetSeats());
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "sambet77.zb"));
    current.seat.SeatBetNumber[0] = 78;
    EXPECT_FALSE(form->CheckMultiHandBetSeats());
    EXPECT_EQ(folder.read("sambet78.zb"), "short") << "a damaged file is left as it was";
    EXPECT_EQ(host.messages.size(), 2u);
    EXPECT_EQ(current.seat.SeatHands[0], 1);
}

// --- Pages and seat tabs --------------------------------------------------------

TEST(PageHelpTopics, FollowThePage) {
    // Indexed by page number, with three pages sharing topic 56. A page added to kPageCount needs
    // its topic added here, since the loop reads one entry per page.
    const int expected[] = {50, 51, 52, 53, 54, 87, 56, 56, 56, 59, 134, 218};
    for (int page = 0; page < kPageCount; ++page)
        EXPECT_EQ(pageHelpTopic(page), expected[page]) << page;
}

TEST_F(Seats, TheOtherPlayersOfAOnePlayerSimulatorShareOneStrategy) {
    openWith(kStandard, 3);
    form->switchPage(kPlayingPage);
    // Tab 1 is "Other Players" under this simulator, so the panel and the list for their common
    // strategy appear there and go away on tab 0.
    controls().setValue({Ctl::vtab3}, 1);
    EXPECT_TRUE(controls().state({Ctl::pnlres}).visible);
    EXPECT_TRUE(controls().state({Ctl::cmbOther}).visible);
    EXPECT_THAT(controls().caption({Ctl::pnlres}),
                ::testing::StartsWith("You can specify exact strategy details"));
    controls().setValue({Ctl::vtab3}, 0);
    EXPECT_FALSE(controls().state({Ctl::pnlres}).visible);
    EXPECT_FALSE(controls().state({Ctl::cmbOther}).visible);
}

TEST_F(Seats, EverySeatShowsItsOwnValuesUnderMultiTracking) {
    openWith(kMultiTracking, 3);
    form->switchPage(kBettingPage);
    controls().setValue({Ctl::vtab5}, 2);
    EXPECT_EQ(controls().caption({Ctl::pnlbbbased}), "Bet 3");
    EXPECT_EQ(controls().text({Ctl::sp5}), "27");
    EXPECT_EQ(controls().caption({Ctl::SSPanel2, 15}), "Player #3 Betting Strategy");
    // Typed but not yet stored. The tab change must save the third seat before it loads the first;
    // in the other order the 80 would be lost or land in the wrong seat.
    controls().setText({Ctl::sp5}, "80");
    controls().setValue({Ctl::vtab5}, 0);
    EXPECT_EQ(current.sim.SeatUnitSize[3], 80) << "the seat shown so far was saved first";
    EXPECT_EQ(controls().text({Ctl::sp5}), "25");
}

TEST_F(Seats, TheCopyToolServesTheSeatPagesOfTheMultiSeatSimulators) {
    openWith(kMultiTracking, 3);
    for (int page = 0; page < kPageCount; ++page) {
        if (!isSetupPage(page)) continue;
        form->switchPage(page);
        // Copying from seat to seat makes sense only on pages that hold values per seat, and only
        // when the simulator has separate seats; the last check turns it off on the same Playing
        // page under kStandard.
        const bool seatPage = page == kPlayingPage || page == kBettingPage || page == kTcCalcPage;
        EXPECT_EQ(form->tools().at(kToolCopy).enabled, seatPage) << page;
        EXPECT_EQ(form->tools().at(kToolMulti).enabled, page != kIndexesPage) << page;
    }
    openWith(kStandard, 3);
    form->switchPage(kPlayingPage);
    EXPECT_FALSE(form->tools().at(kToolCopy).enabled);
}

TEST_F(Seats, ASeatWhoseStrategyFixesTheTrueCountDisablesTheDivisionButtons) {
    SetupPair pair = consistentSetup();
    // Flags in these records are stored as -1 for on. Only the second seat is locked, so the
    // buttons must follow the tab and come back for the first seat.
    pair.seat.SeatTcRoundingLocked[1] = -1;
    open(pair);
    form->switchPage(kPlayingPage);
    controls().setValue({Ctl::vtab3}, 1);
    EXPECT_FALSE(controls().state({Ctl::opttcd, 0}).enabled);
    EXPECT_FALSE(controls().state({Ctl::opttde, 2}).enabled);
    controls().setValue({Ctl::vtab3}, 0);
    EXPECT_TRUE(controls().state({Ctl::opttcd, 0}).enabled);
}

TEST_F(Seats, BettingSideCountActiveOnlyForTheExaminedCards) {
    // Card 0 means that no value is set. Card 20 counts only with `byCard` on: a value stored
    // there is ignored while the flag is off, and the caption stays blank.
    struct Case {
        int card;
        bool byCard;
        const char* caption;
    };
    for (const Case& c : {Case{3, false, "Betting SC active"}, Case{20, false, ""},
                          Case{20, true, "Betting SC active"}, Case{0, false, ""}}) {
        // A fresh pair for each case, so that a card value from the case before cannot light the
        // caption.
        SetupPair pair = consistentSetup();
        if (c.card > 0) pair.seat.SeatBetCardValues[0][static_cast<std::size_t>(c.card)] = 5;
        pair.seat.SeatSuitsAndFaces[0] = c.byCard ? -1 : 0;
        open(pair);
        form->switchPage(kBettingPage);
        EXPECT_EQ(controls().caption({Ctl::pnlSCB}), c.caption) << c.card << " " << c.byCard;
    }
}

TEST_F(Seats, APageChangeShowsThePartialHoleCardingPanelOfTheSimulator) {
    openWith(kZbIndex, 1);
    controls().setChecked({Ctl::optPartial}, true);
    form->switchPage(kComplexPage);
    EXPECT_TRUE(controls().state({Ctl::SSPanel2, 32}).visible);
    EXPECT_FALSE(controls().state({Ctl::SSPanel2, 12}).visible);
    // Panels 32 and 12 take each other's place. The option stays checked, so it is the new
    // simulator, applied at the next page change, that brings panel 12 back.
    controls().setValue({Ctl::cmbSim}, kStandard);
    form->switchPage(kSetupPage);
    EXPECT_FALSE(controls().state({Ctl::SSPanel2, 32}).visible);
    EXPECT_TRUE(controls().state({Ctl::SSPanel2, 12}).visible);
}

}  // namespace
}  // namespace zb::setup
