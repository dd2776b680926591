// The control states and their events: a change made by code raises the same
// event as a user's change, the same state raises nothing, option buttons
// exclude each other, a missing control refuses the change, and a rule that
// comes back to the control it serves settles in one pass.
#include "app/setup/logic/form_controls.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

namespace zb::setup {
namespace {

using ::testing::ElementsAre;

TEST(FormControls, ChangesRaiseTheControlsEventOnceAndTheSameStateNothing) {
    FormControls c;
    std::vector<std::string> events;
    c.setEventHandler([&](const RaisedEvent& e) { events.push_back(controlName(e.id)); });
    EXPECT_TRUE(c.setChecked({Ctl::optx, 0}, true));
    EXPECT_TRUE(c.setChecked({Ctl::optx, 0}, true));
    EXPECT_TRUE(c.setValue({Ctl::sp, 9}, 3));
    EXPECT_TRUE(c.setText({Ctl::Text2}, "12"));
    EXPECT_TRUE(c.setText({Ctl::Text2}, "12"));
    EXPECT_TRUE(c.setValue({Ctl::cmbSim}, 1));
    EXPECT_THAT(events, ElementsAre("optx(0)", "sp(9)", "Text2(0)", "cmbSim(0)"));
}

TEST(FormControls, AnOptionButtonClearsTheOthersOfItsArray) {
    FormControls c;
    std::vector<std::string> events;
    c.setEventHandler([&](const RaisedEvent& e) { events.push_back(controlName(e.id)); });
    ASSERT_TRUE(c.select({Ctl::optSpeed, 5}));
    EXPECT_EQ(c.selectedOption(Ctl::optSpeed), 5);
    EXPECT_FALSE(c.ticked({Ctl::optSpeed, 1}));
    EXPECT_FALSE(c.select({Ctl::optSpeed, 3})) << "there is no button 3";
    EXPECT_EQ(c.selectedOption(Ctl::optSpeed), 5);
    EXPECT_THAT(events, ElementsAre("optSpeed(5)"));
}

TEST(FormControls, ValuesOutsideWhatAControlTakes) {
    FormControls c;
    EXPECT_FALSE(c.setChecked({Ctl::optx, 12}, true)) << "optx has no element 12";
    EXPECT_FALSE(c.setValue({Ctl::cmbSim}, 5)) << "the list has five items";
    EXPECT_TRUE(c.setValue({Ctl::sp, 0}, 12));
    EXPECT_EQ(c.value({Ctl::sp, 0}), 8) << "a spin button keeps within its range";
    ASSERT_TRUE(c.setMaximum({Ctl::sp, 0}, 6));
    EXPECT_EQ(c.value({Ctl::sp, 0}), 6) << "a lower maximum brings the value down";
}

TEST(FormControls, ARuleThatComesBackToItsControlSettlesInOnePass) {
    FormControls c;
    int runs = 0;
    // Each box ticks the other and then unticks itself: without the guard
    // this would never end.
    c.setEventHandler([&](const RaisedEvent& e) {
        ++runs;
        const ControlId other{Ctl::optx, e.id.index == 0 ? 1 : 0};
        c.setChecked(other, !c.ticked(other));
        c.setChecked(e.id, false);
    });
    c.setChecked({Ctl::optx, 0}, true);
    EXPECT_EQ(runs, 2);
    EXPECT_FALSE(c.ticked({Ctl::optx, 0}));
    EXPECT_FALSE(c.ticked({Ctl::optx, 1}));
}

TEST(FormControls, TabCaptionsKeepTheCurrentTab) {
    FormControls c;
    ASSERT_TRUE(c.setValue({Ctl::vtab5}, 4));
    c.setTabCaptions({Ctl::vtab5}, "Seat #1|Seat #2");
    EXPECT_EQ(c.tabCount({Ctl::vtab5}), 2);
    EXPECT_EQ(c.value({Ctl::vtab5}), 4) << "the seat layout moves it back itself";
    c.setTabCaptions({Ctl::VTabI}, "");
    EXPECT_EQ(c.tabCount({Ctl::VTabI}), 0);
}

}  // namespace
}  // namespace zb::setup
