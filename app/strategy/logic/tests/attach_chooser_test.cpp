// Tests of attach_chooser.h: what the attach-playing-strategy window decides.
#include "app/strategy/logic/attach_chooser.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/strategy/logic/tests/strategy_files.h"
#include "common/ask/tests/recording_ask_user.h"
#include "common/testing/temp_folder.h"

namespace {

using namespace zb::strategy;
using zb::OptionFlag;
using zb::strategy::testing::writePlay;

// Plays both the window and its message box: ask() hands back the same object, so what the chooser
// says ends in the inherited messages list, while tree, view and close calls overwrite plain
// fields. A test therefore sees the last state shown, not the steps that led to it; only calls
// keeps an order.
struct FakeAttachUi : AttachChooserUi, zb::test::RecordingAskUser {
    std::vector<std::string> calls;
    std::string selected;
    AttachViewState view;
    bool closed = false;
    int defined = 0;
    zb::AskUser& ask() override { return *this; }
    void showTree(const StrategyTree&, const std::string& key) override { selected = key; }
    void showView(const AttachViewState& v) override { view = v; }
    // Runs inside openTables(), the one moment when the settings hold what the tables window is to
    // show. Checks made after displayTables() returns would find the former values back in place.
    std::function<void()> whileTablesShown;
    void openTables() override {
        calls.push_back("tables");
        if (whileTablesShown) whileTablesShown();
    }
    // The return value plays the strategy number that the define window hands back, and the text
    // pushed records whether the chooser asked for it to be adopted.
    int openDefine(bool adopt) override {
        calls.push_back(adopt ? "define adopting" : "define");
        return defined;
    }
    void greet(int screen) override { calls.push_back("greet " + std::to_string(screen)); }
    void closeWindow() override { closed = true; }
};

// Owns everything the chooser reaches through the pointers of its environment, so the fixture's
// members have to outlive the chooser; the tests see to that by keeping it in a local variable.
struct AttachFixture : ::testing::Test {
    zb::testing::TempFolder dir;
    zb::SettingsRecord settings;
    StrategySession session;
    zb::SeatSetupRecord seats;
    zb::SimSetupRecord setup;
    int wizardStep = 5;
    int saves = 0;
    FakeAttachUi ui;

    // Starts from the widest count range, one deck and two strategy files, 0 and 5. No user
    // strategy is written, which leaves the user group empty unless a test fills it.
    AttachFixture() {
        settings.TableIndexHigh = 99;
        settings.TableIndexLow = -99;
        settings.TableDecks = 1;
        for (int n : {0, 5}) writePlay(dir.path(), n, n == 0 ? "Composite" : "Complete Basic Strategy");
    }
    // Builds a chooser over the shared settings, session and ui, and loads it. Whatever a test
    // wants load() to find has to be set before this call, and a second call in the same test
    // starts from what the first chooser left behind.
    std::unique_ptr<AttachChooser> open(AttachRequest request = {}) {
        AttachEnvironment env;
        env.dataFolder = dir.path();
        env.settings = &settings;
        // Applies the change at once, counts it and reports success, so saves tells whether
        // anything went through the settings writer.
        env.updateSettings = [this](const std::function<void(zb::SettingsRecord&)>& change) {
            change(settings);
            ++saves;
            return true;
        };
        env.session = &session;
        env.seats = &seats;
        env.editSeats = [this](const std::function<void(zb::SeatSetupRecord&)>& change) { change(seats); };
        env.setup = &setup;
        env.wizardStep = &wizardStep;
        // Keeps the session in step with the settings, so a test chooses the deck count through
        // settings.TableDecks alone.
        session.deckCount = settings.TableDecks;
        auto chooser = std::make_unique<AttachChooser>(env, ui, request);
        chooser->load();
        return chooser;
    }
};

TEST_F(AttachFixture, PreselectsTheSeatsStrategyAndBuildsItsTables) {
    settings.CurrentPlayStrategy = 5;
    auto chooser = open();
    EXPECT_EQ(ui.selected, "5");
    EXPECT_EQ(session.curStrategyName, "Complete Basic Strategy");
    EXPECT_EQ(ui.view.description,
              "Two Basic Strategies are included: The Composite strategy works for any rules; The Complete Basic "
              "Strategy varies by decks and rules.");
    EXPECT_TRUE(ui.view.limitChecked[0]);  // full indexes
    EXPECT_FALSE(ui.view.limitEnabled[3]);  // Fab 4 only beside a limited set
    // attach() has not been called yet, so these saves come from opening the window: preselecting
    // a strategy already goes through updateSettings.
    EXPECT_GT(saves, 0);
    chooser->attach();
    EXPECT_TRUE(ui.closed);
    EXPECT_EQ(settings.CurrentPlayStrategy, 5);
}

// A next-card strategy that comes with the program says, when chosen, that it
// plays only inside a next-card multi-strategy; the user's own strategies
// keep their line.
TEST_F(AttachFixture, ANextCardStrategySaysWhereItBelongs) {
    // The numbers are picked so that a plain span would fail: 276 lies between the next-card
    // strategies 256 and 296, and 150 between 121 and 256, yet both must get the line for user
    // strategies.
    struct Case {
        int number;
        const char* name;
        bool nextCard;
    } cases[] = {{256, "Next Ace, First 6D", true},   {121, "Next 5, NHC ES10 6D", true},
                 {296, "Next Ten, Last 1D", true},    {150, "My own count", false},
                 {276, "Between two series", false}};
    for (const Case& c : cases) writePlay(dir.path(), c.number, c.name);
    auto chooser = open();
    for (const Case& c : cases) {
        chooser->select(std::to_string(c.number));
        EXPECT_EQ(ui.selected, std::to_string(c.number));
        if (c.nextCard)
            EXPECT_EQ(ui.view.description, kNextCardStrategyNote) << c.name;
        else
            EXPECT_EQ(ui.view.description, "Any number of user strategies may be created.") << c.name;
    }
}

// A strategy the tree does not hold falls back to the third node, which is
// then the one described and the one Attach takes: the window never shows
// one strategy selected beside another's description.
TEST_F(AttachFixture, AnUnknownStrategyFallsBackToTheThirdNode) {
    // No file 777 exists in the folder, so the stored choice cannot be found in the tree.
    settings.CurrentPlayStrategy = 777;
    auto chooser = open();
    EXPECT_EQ(ui.selected, "0");
    // The setting is already replaced by 0 on opening, before attach(). The later attach() then
    // has to store the same number that is shown.
    EXPECT_EQ(settings.CurrentPlayStrategy, 0);
    EXPECT_EQ(session.curStrategyName, "Composite");
    EXPECT_EQ(ui.view.description,
              "Two Basic Strategies are included: The Composite strategy works for any rules; The Complete Basic "
              "Strategy varies by decks and rules.");
    chooser->attach();
    EXPECT_EQ(settings.CurrentPlayStrategy, 0);
}

// The fixture has no user strategies, so the user group offers nothing to pick. The choice then
// lands on strategy 0 and is stored like a direct click on it; choosing the root gives the same
// selection.
TEST_F(AttachFixture, ChoosingAnEmptyGroupTakesTheFirstStrategy) {
    auto chooser = open();
    chooser->select(kUserGroupKey);
    EXPECT_EQ(ui.selected, "0");
    EXPECT_EQ(settings.CurrentPlayStrategy, 0);
    chooser->select(kPlayRootKey);
    EXPECT_EQ(ui.selected, "0");
}

// With sideCountAttach set, the multi-parameter group is chosen while it holds no strategy. Here
// there is no first strategy to fall back on, so the user gets a message and displayTables()
// refuses for want of a selection.
TEST_F(AttachFixture, AViewWithoutStrategiesSaysSo) {
    AttachRequest request;
    request.sideCountAttach = true;
    auto chooser = open(request);
    chooser->select(kAttachMultiParameterGroup);
    EXPECT_EQ(ui.messages.back(), "There are no strategies.");
    // The note takes the place of the index-limit boxes: the view has one on and the other off.
    EXPECT_TRUE(ui.view.multiNote);
    EXPECT_FALSE(ui.view.limitsPanel);
    chooser->displayTables(false, 6);
    EXPECT_EQ(ui.messages.back(), "Select a strategy.");
}

// One click on a box and the state expected after it. The steps run on a single chooser, so each
// starts from the result of the one before and their order matters.
struct LimitStep {
    int box;
    bool checked;
    int indexLimits;
    bool fab4Enabled;
};

// The limit is a base set plus 100 for Fab 4: Sweet 16 gives 2, and ticking Fab 4 makes it 102.
// Unticking Sweet 16 falls back to the full indexes, 0, and drops Fab 4 as well; unticking the
// full indexes moves to Illustrious 18, 1, because one of the sets must stay chosen.
TEST_F(AttachFixture, IndexLimitBoxesActAsOneChoiceWithFab4Beside) {
    auto chooser = open();
    const LimitStep steps[] = {
        {kBoxFullIndexes, true, 0, false},
        {kBoxSweet16, true, 2, true},
        {kBoxFab4, true, 102, true},
        {kBoxSweet16, false, 0, false},
        {kBoxFullIndexes, false, 1, true},
        {kBoxIllustrious18, true, 1, true},
    };
    for (const auto& s : steps) {
        chooser->click(s.box, s.checked);
        EXPECT_EQ(session.indexLimits, s.indexLimits) << s.box << " " << s.checked;
        EXPECT_EQ(ui.view.limitEnabled[3], s.fab4Enabled) << s.box;
    }
    // Fab 4 was lost when the limit fell back to 0 in the fourth step, and returning to a limited
    // set enables its box without ticking it again.
    EXPECT_FALSE(ui.view.limitChecked[3]);
}

// 101 is Illustrious 18, 1, plus Fab 4, 100, so the boxes at positions 1 and 3 are ticked. Opening
// must show the session's value without resetting it to the full indexes.
TEST_F(AttachFixture, ACallersIndexSetIsTicked) {
    session.indexLimits = 101;
    auto chooser = open();
    EXPECT_TRUE(ui.view.limitChecked[1]);
    EXPECT_TRUE(ui.view.limitChecked[3]);
    EXPECT_EQ(session.indexLimits, 101);
}

// Rule cells hold -1 for on and 0 for off. The multiple-deck box stands for six decks when ticked
// and one when cleared, and writes the seat's own cell along with the settings.
TEST_F(AttachFixture, RuleBoxesSetTheDecksAndTheOptionCells) {
    // Both peek cells are switched on first, so that the later zeros can come only from ticking
    // the no-hole-card box, which excludes either kind of peek.
    settings.SetOptionFlag(OptionFlag::DealerPeeksOnTen, -1);
    settings.SetOptionFlag(OptionFlag::DealerPeeksOnAce, -1);
    auto chooser = open();
    chooser->click(kBoxMultipleDeck, true);
    EXPECT_EQ(settings.TableDecks, 6);
    EXPECT_EQ(seats.SeatTablesMultiDeck[0], -1);
    chooser->click(kBoxMultipleDeck, false);
    EXPECT_EQ(settings.TableDecks, 1);
    EXPECT_EQ(seats.SeatTablesMultiDeck[0], 0);
    chooser->click(kBoxNoHoleCard, true);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::NoHoleCard), -1);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::DealerPeeksOnTen), 0);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::DealerPeeksOnAce), 0);
    chooser->click(kBoxHitsSoft17, true);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::DealerHitsSoft17), -1);
}

// The user types sizes, not signed limits: the upper one is stored as a positive number, the lower
// one as a negative number, and sizes above 99 are cut to 99. So 150 becomes 99 and 7 becomes -7.
TEST_F(AttachFixture, TheRangeIsReadAsMagnitudes) {
    auto chooser = open();
    chooser->rangeChanged("150", "7");
    EXPECT_EQ(settings.TableIndexHigh, 99);
    EXPECT_EQ(settings.TableIndexLow, -7);
    EXPECT_EQ(ui.view.rangeTo, "99 ");
    // The two entries are taken separately. The 5 is stored although the x beside it is refused,
    // and the lower limit keeps its former -7.
    chooser->rangeChanged(" 5 ", "x");
    EXPECT_EQ(ui.messages.back(), "Non-numeric character found in Point Count Range");
    EXPECT_EQ(settings.TableIndexHigh, 5);
    EXPECT_EQ(settings.TableIndexLow, -7);
    // Signs typed by the user are dropped before the limits apply: -120 has size 120 and is cut to
    // 99, while -3 is stored as -3.
    chooser->rangeChanged("-120", "-3");
    EXPECT_EQ(settings.TableIndexHigh, 99);
    EXPECT_EQ(settings.TableIndexLow, -3);
}

TEST_F(AttachFixture, AStrategyWhoseFileIsMissingIsReportedAndNeverAttached) {
    settings.CurrentPlayStrategy = 5;
    auto chooser = open();
    chooser->select("77");  // in the catalogue, but not installed
    ASSERT_FALSE(ui.messages.empty());
    EXPECT_NE(ui.messages.back().find("USP77.dat"), std::string::npos);
    EXPECT_NE(ui.messages.back().find("cannot be attached"), std::string::npos);
    // Attach still closes the window, but what it leaves in the settings is the last strategy that
    // could be read, 5, not the one clicked.
    chooser->attach();
    EXPECT_EQ(settings.CurrentPlayStrategy, 5);
    EXPECT_TRUE(ui.closed);
    // Choosing and attaching a missing strategy must not create its file as a side effect.
    EXPECT_FALSE(std::filesystem::exists(dir / "USP77.dat"));
}

TEST_F(AttachFixture, WizardButtonsMoveTheStepAndAttach) {
    AttachRequest request;
    request.wizardActive = true;
    auto chooser = open(request);
    EXPECT_TRUE(ui.view.wizard);
    // Set again after opening, so the test does not depend on what load() may have done to the
    // step. From 5 the back button goes to 3; from 3 the next button goes to 4 and closes the
    // window.
    wizardStep = 5;
    chooser->wizard(false);
    EXPECT_EQ(wizardStep, 3);
    wizardStep = 3;
    chooser->wizard(true);
    EXPECT_EQ(wizardStep, 4);
    EXPECT_TRUE(ui.closed);
}

// The number returned by the define window becomes the current strategy in the ordinary case. For
// a side-count slot the window is opened without adopting, and the same 115 must leave the
// settings alone.
TEST_F(AttachFixture, DefineAdoptsTheStrategyDefinedExceptForASideCountSlot) {
    ui.defined = 115;
    auto chooser = open();
    chooser->define();
    EXPECT_EQ(settings.CurrentPlayStrategy, 115);
    EXPECT_TRUE(chooser->defineUsed());
    // The first chooser has left 115 here; going back to 5 makes an unwanted adoption by the
    // second one visible.
    settings.CurrentPlayStrategy = 5;
    AttachRequest sideCount;
    sideCount.sideCountAttach = true;
    auto other = open(sideCount);
    other->define();
    EXPECT_EQ(ui.calls.back(), "define");
    EXPECT_EQ(settings.CurrentPlayStrategy, 5);
}

// The first argument chooses the source of the rules. With true, the seat's cells decide: its
// multi-deck mark gives six decks and the 2 passed in is ignored. With false, the passed deck
// count and the settings' own rule cells are shown, so the soft-17 cell reads 0 again.
TEST_F(AttachFixture, DisplayTablesUsesTheSeatsVariantsWhenAsked) {
    seats.SeatTablesMultiDeck[0] = -1;
    seats.SeatTablesH17[0] = -1;
    auto chooser = open();
    // What the tables window is shown with.
    int shownDecks = 0;
    std::int16_t shownH17 = 0;
    ui.whileTablesShown = [&] {
        shownDecks = settings.TableDecks;
        shownH17 = settings.GetOptionFlag(OptionFlag::DealerHitsSoft17);
    };
    chooser->displayTables(true, 2);
    EXPECT_EQ(shownDecks, 6);
    EXPECT_EQ(shownH17, -1);
    EXPECT_FALSE(session.tablesEditable);
    EXPECT_EQ(ui.calls.back(), "tables");
    chooser->displayTables(false, 2);
    EXPECT_EQ(shownDecks, 2);
    EXPECT_EQ(shownH17, 0);
}

TEST_F(AttachFixture, DisplayingTablesLeavesWhatAttachStores) {
    // A multi-deck seat shown with the set-up's two-deck spinner keeps its
    // multi-deck tables, its rule cells and its deck count.
    settings.TableDecks = 6;
    settings.SetOptionFlag(OptionFlag::DoubleAfterSplit, -1);
    auto chooser = open();
    ASSERT_EQ(session.deckCount, 6);
    chooser->displayTables(false, 2);
    // Gives the second display a seat rule that the settings do not have. If the seat's rules
    // stayed behind after the window, this cell would no longer be 0 below.
    seats.SeatTablesNoHoleCard[0] = -1;
    chooser->displayTables(true, 2);
    EXPECT_EQ(settings.TableDecks, 6);
    EXPECT_EQ(session.deckCount, 6);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::DoubleAfterSplit), -1);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::DealerHitsSoft17), 0);
    EXPECT_EQ(settings.GetOptionFlag(OptionFlag::NoHoleCard), 0);
    chooser->attach();
    EXPECT_EQ(settings.TableDecks, 6) << "Attach stores the multi-deck tables";
}

// Runs six cases, three boxes from two openings, each with a new chooser. A limited set keeps the
// Fab 4 part it was opened with, so Sweet 16 becomes 102 or stays 2, while the full indexes drop
// it.
TEST_F(AttachFixture, ChoosingAVisibleIndexSetEndsNoIndexes) {
    for (int box : {kBoxFullIndexes, kBoxIllustrious18, kBoxSweet16}) {
        for (int opened : {kNoIndexes, kNoIndexes + kFab4}) {
            session.indexLimits = opened;
            auto chooser = open();
            // The view's array starts at the full-indexes box, so a box number becomes a position
            // by subtracting that first one.
            ASSERT_TRUE(ui.view.limitChecked[kBoxNoIndexes - kBoxFullIndexes]) << opened;
            chooser->click(box, true);
            EXPECT_FALSE(ui.view.limitChecked[kBoxNoIndexes - kBoxFullIndexes]) << box << " " << opened;
            const int expected = box == kBoxFullIndexes     ? kFullIndexes
                                 : box == kBoxIllustrious18 ? kIllustrious18 + (opened > 100 ? kFab4 : 0)
                                                            : kSweet16 + (opened > 100 ? kFab4 : 0);
            EXPECT_EQ(session.indexLimits, expected) << box << " " << opened;
        }
    }
}

// Covers the round trip without a window: prepareSeatAttach copies a seat into the settings and
// session, and adoptSeatAttach writes them back. The range in the seat counts only when its mark
// is 'Y', so the 5 and -5 are first passed over for 99 and -99.
TEST(SeatAttach, PreparedFromTheSeatAndTakenBack) {
    zb::SettingsRecord settings;
    StrategySession session;
    zb::SeatSetupRecord seats;
    // A seat whose range was never set opens with the whole range.
    seats.SeatIndexRangeTo[2] = 5;
    seats.SeatIndexRangeFrom[2] = -5;
    seats.SeatIndexSet[2] = kSweet16 + kFab4;
    prepareSeatAttach(settings, session, seats, 2);
    EXPECT_EQ(settings.TableDecks, 1);
    EXPECT_EQ(session.deckCount, 1);
    EXPECT_EQ(settings.TableIndexHigh, 99);
    EXPECT_EQ(settings.TableIndexLow, -99);
    EXPECT_EQ(session.indexLimits, kSweet16 + kFab4);
    // With the mark set the stored range is used, and the multi-deck cell changes the deck count
    // from one to six.
    seats.SeatIndexRangeSetChar[2] = 'Y';
    seats.SeatTablesMultiDeck[2] = -1;
    prepareSeatAttach(settings, session, seats, 2);
    EXPECT_EQ(settings.TableDecks, 6);
    EXPECT_EQ(settings.TableIndexHigh, 5);
    EXPECT_EQ(settings.TableIndexLow, -5);

    // What the window left goes back into the seat.
    settings.TableDecks = 2;
    settings.SetOptionFlag(OptionFlag::DealerHitsSoft17, -1);
    settings.TableIndexHigh = 12;
    settings.TableIndexLow = -3;
    session.indexLimits = kIllustrious18;
    // A new record and another seat index make sure that each value checked below was written by
    // the adoption and not left from the preparation.
    zb::SeatSetupRecord fresh;
    adoptSeatAttach(settings, session, fresh, 4);
    EXPECT_EQ(fresh.SeatTablesMultiDeck[4], 0);  // two decks are not a multiple-deck game
    EXPECT_EQ(fresh.SeatTablesH17[4], -1);
    EXPECT_EQ(fresh.SeatTablesDas[4], 0);
    EXPECT_EQ(fresh.SeatIndexRangeTo[4], 12);
    EXPECT_EQ(fresh.SeatIndexRangeFrom[4], -3);
    EXPECT_EQ(fresh.SeatIndexSet[4], kIllustrious18);
    // Adopting also sets the mark; without it the next preparation would ignore the 12 and -3 and
    // open with the whole range.
    EXPECT_EQ(fresh.SeatIndexRangeSetChar[4], 'Y');
    settings.TableDecks = 6;
    adoptSeatAttach(settings, session, fresh, 4);
    EXPECT_EQ(fresh.SeatTablesMultiDeck[4], -1);
}

}  // namespace
