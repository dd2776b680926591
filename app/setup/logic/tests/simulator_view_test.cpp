// The controls each simulator type shows, and what choosing a type does to
// the tool bar, the penetration method and the Current Shuffle panel.
#include "app/setup/logic/simulator_view.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "app/setup/logic/tests/setup_fixture.h"

namespace zb::setup {
namespace {

using testing::consistentSetup;
using testing::FormFixture;

// Drives a set-up form opened on a consistent set-up by writing a simulator number into cmbSim,
// then reads back what the choice did to controls, tools, captions and the stored set-up. These
// enumerators do double duty: they are the values written to cmbSim and the column positions in a
// table row's `expected`, so their order must not change alone. The table test walks the five
// types upward in one open form, so each state is also checked after a change from the type
// before. The shuffle tests need their file in the folder before the form is opened.
enum Sim { kS, kM, kQ, kI, kR };

// A control's visibility (or enabled state) under each simulator: Standard,
// Multi-Tracking, ZbQm, ZbIndex, Rodo Zozired.
struct ViewCase {
    ControlId control;
    // Chooses which of a control's two flags the row checks: true compares `enabled`, false
    // compares `visible`. The other flag goes unchecked by that row.
    bool enabledState;  // false: visibility
    // One value per simulator, indexed by the Sim enumerators, so the column order is their order.
    std::array<bool, 5> expected;
};

// Serves both the failure message and the generated test name. The suffix keeps a visibility row
// and an enabled row for the same control apart, which matters because gtest needs different names
// within one suite.
std::string nameOf(const ViewCase& c) {
    return controlName(c.control) + (c.enabledState ? " enabled" : " shown");
}

class SimulatorView : public FormFixture, public ::testing::WithParamInterface<ViewCase> {};

TEST_P(SimulatorView, FollowsTheSimulator) {
    open(consistentSetup());
    const ViewCase& k = GetParam();
    for (int t = kS; t <= kR; ++t) {
        // Setting the value is the only trigger here; the state read next must already follow from
        // it, with no further call.
        controls().setValue({Ctl::cmbSim}, t);
        const ControlState& s = controls().state(k.control);
        EXPECT_EQ(k.enabledState ? s.enabled : s.visible, k.expected[static_cast<std::size_t>(t)])
            << nameOf(k) << " under simulator " << t;
    }
}

constexpr bool Y = true;
constexpr bool N = false;

// Read a row across the simulators: {sp, 14} with {Y, N, N, N, N} is shown under Standard alone,
// while {optCut, 3} with `true` and {N, N, N, N, Y} is enabled only under Rodo Zozired.
INSTANTIATE_TEST_SUITE_P(
    Table, SimulatorView,
    ::testing::Values(
        ViewCase{{Ctl::sp, 9}, false, {Y, Y, N, N, Y}}, ViewCase{{Ctl::Panel3D5, 0}, false, {Y, Y, N, N, Y}},
        ViewCase{{Ctl::sp, 14}, false, {Y, N, N, N, N}}, ViewCase{{Ctl::sp, 82}, false, {Y, N, N, N, N}},
        ViewCase{{Ctl::opte, 255}, false, {N, Y, N, N, Y}},
        ViewCase{{Ctl::SSPanel2, 10}, false, {Y, Y, N, N, Y}},
        ViewCase{{Ctl::SSPanel2, 13}, false, {Y, Y, N, Y, Y}},
        ViewCase{{Ctl::optx, 7}, false, {Y, Y, N, N, Y}}, ViewCase{{Ctl::optx, 8}, false, {Y, Y, Y, N, Y}},
        ViewCase{{Ctl::opte, 174}, false, {Y, Y, Y, N, Y}}, ViewCase{{Ctl::optx, 35}, false, {N, Y, N, N, Y}},
        ViewCase{{Ctl::optx, 6}, false, {Y, Y, N, Y, Y}}, ViewCase{{Ctl::optx, 20}, false, {Y, Y, Y, N, Y}},
        ViewCase{{Ctl::optx, 205}, false, {Y, Y, Y, N, Y}},
        ViewCase{{Ctl::optx, 206}, false, {N, Y, N, N, Y}},
        ViewCase{{Ctl::optx, 202}, false, {Y, Y, Y, Y, Y}},
        ViewCase{{Ctl::optx, 201}, false, {Y, N, Y, N, N}},
        ViewCase{{Ctl::optx, 203}, false, {Y, Y, Y, N, Y}}, ViewCase{{Ctl::OptNH, 2}, false, {Y, Y, Y, N, Y}},
        ViewCase{{Ctl::Panel3D5, 16}, false, {Y, Y, Y, N, Y}},
        ViewCase{{Ctl::optx, 94}, false, {Y, Y, Y, N, Y}},
        ViewCase{{Ctl::BonusP, 15}, false, {Y, Y, Y, N, Y}},
        ViewCase{{Ctl::SSHalf, 14}, false, {Y, Y, Y, N, Y}},
        ViewCase{{Ctl::optx, 100}, false, {Y, Y, Y, Y, Y}}, ViewCase{{Ctl::GShoe}, false, {Y, Y, N, Y, Y}},
        ViewCase{{Ctl::SSBonus}, false, {Y, Y, N, Y, Y}}, ViewCase{{Ctl::optx, 9}, true, {Y, Y, N, Y, Y}},
        ViewCase{{Ctl::optx, 3}, true, {Y, Y, N, Y, Y}}, ViewCase{{Ctl::SSPanel2, 0}, false, {Y, Y, Y, N, Y}},
        ViewCase{{Ctl::sp, 7}, false, {Y, Y, N, Y, Y}}, ViewCase{{Ctl::SSPanel1, 0}, false, {Y, Y, N, Y, Y}},
        ViewCase{{Ctl::pnlbbbased}, false, {Y, Y, N, Y, Y}}, ViewCase{{Ctl::sp5}, false, {Y, Y, N, N, Y}},
        ViewCase{{Ctl::pnlh}, false, {Y, Y, N, N, Y}}, ViewCase{{Ctl::optTrueEdge}, false, {Y, Y, N, N, Y}},
        ViewCase{{Ctl::SSPanel2, 6}, false, {Y, Y, Y, N, Y}},
        ViewCase{{Ctl::SSPanel2, 17}, false, {Y, Y, Y, Y, Y}},
        ViewCase{{Ctl::optCut, 3}, true, {N, N, N, N, Y}}, ViewCase{{Ctl::optP, 0}, true, {N, N, N, N, Y}},
        ViewCase{{Ctl::TextShuf}, true, {N, N, N, N, Y}}),
    [](const auto& info) {
        std::string name = nameOf(info.param);
        // gtest accepts only letters, digits and underscores in a parameter name, so brackets and
        // blanks become underscores. The cast is needed because isalnum is undefined for negative
        // char values.
        for (char& ch : name)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return name;
    });

TEST_F(FormFixture, TheIndexGeneratorForcesAFixedCutCardThatStaysAfterwards) {
    open(consistentSetup());
    // Starts from 2 so that the 0 expected below can only come from choosing the index generator.
    controls().setValue({Ctl::cmbPen}, 2);
    controls().setValue({Ctl::cmbSim}, kI);
    EXPECT_EQ(controls().value({Ctl::cmbPen}), 0);
    EXPECT_EQ(form->tools().at(kToolStartSim).caption, "Start Gen");
    EXPECT_TRUE(form->tools().at(kToolIndexes).visible);
    EXPECT_FALSE(form->tools().at(kToolBetting).visible);
    EXPECT_TRUE(controls().state({Ctl::optx, 34}).visible);

    // Going back to Standard restores the caption and the tools, but the penetration keeps the
    // forced 0 and not the earlier 2.
    controls().setValue({Ctl::cmbSim}, kS);
    EXPECT_EQ(controls().value({Ctl::cmbPen}), 0) << "the fixed cut card is not undone";
    EXPECT_EQ(form->tools().at(kToolStartSim).caption, "Start Sim");
    EXPECT_FALSE(form->tools().at(kToolIndexes).visible);
    EXPECT_TRUE(form->tools().at(kToolBetting).visible);
    EXPECT_TRUE(controls().state({Ctl::optx, 203}).visible);
}

TEST_F(FormFixture, TheSpreadFollowsVariableCutCardUnderEveryType) {
    open(consistentSetup());
    // The index generator (kI) is not among the types tried. Each round ends with the spread
    // hidden, so the next type has to show it again by itself.
    for (int t : {kS, kM, kQ, kR}) {
        controls().setValue({Ctl::cmbSim}, t);
        controls().setValue({Ctl::cmbPen}, 2);
        form->DoSimV();
        EXPECT_TRUE(controls().state({Ctl::sp, 21}).visible) << t;
        controls().setValue({Ctl::cmbPen}, 0);
        form->DoSimV();
        EXPECT_FALSE(controls().state({Ctl::sp, 21}).visible) << t;
    }
}

TEST_F(FormFixture, ChoosingATypeStoresItInTheSetUp) {
    open(consistentSetup());
    controls().setValue({Ctl::cmbSim}, kQ);
    // Checked in two places: the fixture's `current` set-up and the set-up returned by readSetup.
    EXPECT_EQ(current.sim.SimulatorType, kQ);
    EXPECT_EQ(readSetup().sim.SimulatorType, kQ);
}

class ShuffleName : public FormFixture {
protected:
    // Writes a zero-filled file of 6080 bytes with the name in a 50-byte field at offset 3880.
    // Both replacements swap equal lengths, so the size stays the same.
    void writeShuffle(const std::string& file, const std::string& name) {
        std::string bytes(6080, '\0');
        bytes.replace(3880, name.size(), name);
        // Pads the field with blanks: "Riffle & Strip" has 14 characters, so 36 blanks follow. The
        // name may have at most 50 characters, since the subtraction is unsigned.
        bytes.replace(3880 + name.size(), 50 - name.size(), std::string(50 - name.size(), ' '));
        folder.write(file, bytes);
    }
};

TEST_F(ShuffleName, RodoZoziredShowsTheShuffleInUseWithItsAmpersandsDoubled) {
    writeShuffle("USH2005.dat", "Riffle & Strip");
    open(consistentSetup());
    controls().setValue({Ctl::cmbSim}, kR);
    // The padding blanks must be gone from the caption, and the ampersand is doubled because a
    // single one marks an access key.
    EXPECT_EQ(controls().caption({Ctl::SSPanel2, 2}), "Riffle && Strip");
}

TEST_F(ShuffleName, AMissingShuffleShowsNoNameAndIsNotCreated) {
    open(consistentSetup());
    // Counted after opening, so that only files made by the choice of simulator could change the
    // number.
    const int files = folder.fileCount();
    controls().setValue({Ctl::cmbSim}, kR);
    EXPECT_EQ(controls().caption({Ctl::SSPanel2, 2}), "");
    EXPECT_EQ(folder.fileCount(), files);
}

TEST(SimulatorViewTable, NamesOnlyControlsThePagesHave) {
    // Default-constructed controls are enough, as only the existence of each row's control is
    // asked.
    const FormControls controls;
    for (const SimulatorViewRow& row : simulatorViewRows())
        EXPECT_TRUE(controls.has(row.control)) << controlName(row.control);
}

}  // namespace
}  // namespace zb::setup
