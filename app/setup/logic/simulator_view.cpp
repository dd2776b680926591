// The simulator-dependent view of the set-up pages: the table of control
// states by simulator type, and `DoSimV`, which applies it with the tool bar,
// the forced penetration of the index generator and the name of the scripted
// shuffle of Rodo Zozired.
#include "app/setup/logic/simulator_view.h"

#include <exception>

#include "app/setup/logic/setup_form.h"
#include "app/setup/logic/text_numbers.h"
#include "common/records/file_io.h"

namespace zb::setup {

namespace {

constexpr ViewState S = ViewState::Shown;
constexpr ViewState H = ViewState::Hidden;
constexpr ViewState K = ViewState::Keep;
constexpr ViewState On = ViewState::On;
constexpr ViewState Off = ViewState::Off;

// The scripted shuffle's name: 50 characters at byte 3880 of its 6,080-byte record.
constexpr std::size_t kShuffleRecordSize = 6080;
constexpr std::size_t kShuffleNameOffset = 3880;
constexpr std::size_t kShuffleNameLength = 50;

std::vector<SimulatorViewRow> buildViewRows() {
    std::vector<SimulatorViewRow> rows;
    auto visible = [&](std::vector<ControlId> controls, std::array<ViewState, 5> states) {
        for (ControlId id : controls)
            rows.push_back({id, ViewAttribute::Visible, states});
    };
    auto enabled = [&](std::vector<ControlId> controls, std::array<ViewState, 5> states) {
        for (ControlId id : controls)
            rows.push_back({id, ViewAttribute::Enabled, states});
    };
    auto range = [](Ctl array, int first, int last) {
        std::vector<ControlId> ids;
        for (int i = first; i <= last; ++i)
            ids.push_back({array, i});
        return ids;
    };
    auto optx = [](std::vector<int> indexes) {
        std::vector<ControlId> ids;
        for (int i : indexes)
            ids.push_back({Ctl::optx, i});
        return ids;
    };

    // Setup page.
    visible({{Ctl::Panel3D5, 0}, {Ctl::sp, 9}}, {S, S, H, H, S});
    visible({{Ctl::Panel3D5, 9}, {Ctl::sp, 14}}, {S, H, H, H, H});
    visible({{Ctl::Panel3D5, 3}, {Ctl::sp, 82}}, {S, H, H, H, H});
    visible({{Ctl::opte, 255}}, {H, S, H, H, S});
    visible({{Ctl::SSPanel2, 10}}, {S, S, H, H, S});
    visible({{Ctl::SSPanel2, 13}}, {S, S, H, S, S});
    visible(optx({7}), {S, S, H, H, S});
    visible({{Ctl::optx, 8}, {Ctl::optx, 79}, {Ctl::opte, 174}}, {S, S, S, H, S});
    visible(optx({35}), {H, S, H, H, S});
    // Rules page.
    visible(optx({0, 6}), {S, S, H, S, S});
    visible(optx({4, 52, 20}), {S, S, S, H, S});
    visible(optx({204, 205}), {S, S, S, H, S});
    visible(optx({206}), {H, S, H, H, S});
    visible(optx({200, 202}), {S, S, S, S, S});
    visible(optx({201}), {S, H, S, H, H});
    visible(optx({203}), {S, S, S, H, S});
    visible(range(Ctl::OptNH, 0, 3), {S, S, S, H, S});
    visible(optx({34}), {K, K, K, S, K});
    visible({{Ctl::Panel3D5, 16}}, {S, S, S, H, S});
    // Payoffs page.
    std::vector<ControlId> bonuses = range(Ctl::optx, 80, 97);
    for (ControlId id : range(Ctl::BonusP, 0, 13))
        bonuses.push_back(id);
    bonuses.push_back({Ctl::BonusP, 15});
    for (ControlId id : range(Ctl::SSHalf, 0, 14))
        bonuses.push_back(id);
    visible(bonuses, {S, S, S, H, S});
    visible(range(Ctl::optx, 98, 102), {S, S, S, S, S});
    visible({{Ctl::optx, 103}, {Ctl::GShoe}}, {S, S, H, S, S});
    visible({{Ctl::SSBonus}}, {S, S, H, S, S});
    // Complex page, odd rules.
    enabled(optx({3, 9}), {On, On, Off, On, On});
    // Playing page.
    visible({{Ctl::SSPanel2, 0}}, {S, S, S, H, S});
    visible({{Ctl::Panel3D6, 3}, {Ctl::sp, 7}}, {S, S, H, S, S});
    // Betting page.
    visible({{Ctl::Panel3D2, 1}, {Ctl::SSPanel1, 0}}, {S, S, H, S, S});
    visible({{Ctl::SSPanel2, 15}, {Ctl::Label1, 6}, {Ctl::pnlbbbased}}, {S, S, H, S, S});
    visible(
        {{Ctl::Panel3D5, 1}, {Ctl::sp5}, {Ctl::Panel3D6, 2}, {Ctl::sp, 6}, {Ctl::Panel3D6, 6}, {Ctl::pnlh}},
        {S, S, H, H, S});
    visible({{Ctl::optTrueEdge}}, {S, S, H, H, S});
    // TC Calc. page.
    visible({{Ctl::SSPanel2, 5}, {Ctl::SSPanel2, 6}}, {S, S, S, H, S});
    visible({{Ctl::SSPanel2, 17}}, {S, S, S, S, S});
    // Complex page, shuffling: the real-shuffle controls serve Rodo Zozired only.
    std::vector<ControlId> shuffle = range(Ctl::optCut, 0, 4);
    for (ControlId id : range(Ctl::optP, 0, 2))
        shuffle.push_back(id);
    shuffle.push_back({Ctl::TextShuf});
    enabled(shuffle, {Off, Off, Off, Off, On});
    return rows;
}

}  // namespace

const std::vector<SimulatorViewRow>& simulatorViewRows() {
    static const std::vector<SimulatorViewRow> rows = buildViewRows();
    return rows;
}

void SetupForm::DoSimV() {
    const int t = controls_.value({Ctl::cmbSim});
    if (t < kStandard || t > kRodoZozired) return;

    // The spread of a variable cut card follows the penetration method under every type.
    controls_.setVisible({Ctl::sp, 21}, controls_.value({Ctl::cmbPen}) == 2);

    for (const SimulatorViewRow& row : simulatorViewRows()) {
        const ViewState state = row.states[static_cast<std::size_t>(t)];
        if (state == ViewState::Keep) continue;
        if (row.attribute == ViewAttribute::Visible)
            controls_.setVisible(row.control, state == ViewState::Shown);
        else
            controls_.setEnabled(row.control, state == ViewState::On);
    }

    // Rodo Zozired: the name of the scripted shuffle in use. A missing or
    // damaged shuffle file shows no name (and is never created by this read).
    if (t == kRodoZozired) {
        std::string name;
        try {
            const auto file =
                findFileNoCase(dataFolder_, "ush" + std::to_string(settings_.CurrentShuffle) + ".dat");
            if (file) {
                const Bytes bytes = readExactFile(*file, kShuffleRecordSize, true);
                name.assign(reinterpret_cast<const char*>(bytes.data() + kShuffleNameOffset),
                            kShuffleNameLength);
                name = trimRight(name);
            }
        } catch (const std::exception&) {
            name.clear();
        }
        controls_.setCaption({Ctl::SSPanel2, 2}, literalCaption(name));
    }

    // The tool bar.
    tools_[kToolIndexes].visible = t == kZbIndex;
    tools_[kToolBetting].visible = t != kZbIndex;
    tools_[kToolStartSim].caption = t == kZbIndex ? "Start Gen" : "Start Sim";
    // The index generator always uses a fixed cut card; nothing undoes this
    // when another type is chosen.
    if (t == kZbIndex) controls_.setValue({Ctl::cmbPen}, 0);
}

}  // namespace zb::setup
