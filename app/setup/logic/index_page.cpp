// The Indexes page: the grid of the index masks (standard and hole-carding),
// its cell toggles, the select and clear buttons, the preset index sets, the
// composition-dependent list's number of rows and its clearing, and the
// option interlocks.
#include <algorithm>
#include <string>

#include "app/setup/logic/composition_list_format.h"
#include "app/setup/logic/index_masks.h"
#include "app/setup/logic/setup_form.h"
#include "app/setup/logic/startup_lists.h"

namespace zb::setup {

namespace {

const ControlId kGrid{Ctl::GI};
constexpr const char* kSelectATable = "Select at least one table above";

}  // namespace

void SetupForm::DoIndMask() {
    SimSetupRecord& r = pair_.sim;
    // 1. The current playing strategy tells whether it surrenders early.
    const bool earlySurrender = windows_->loadStrategyTables(settings_.CurrentPlayStrategy).earlySurrender;
    // 2. The panels hole-carding does without.
    const bool fullInformation = r.HoleCardingOn == 0 && r.PartialHoleCarding == 0;
    controls_.setVisible({Ctl::Panel3D5, 22}, fullInformation);
    controls_.setVisible({Ctl::Panel3D5, 29}, fullInformation && !controls_.ticked({Ctl::optIndOpt, 1}));
    // 3. Hole-carding has its own mask and grid.
    if (r.HoleCardingOn != 0) {
        controls_.setChecked({Ctl::optIndOpt, 3}, false);
        controls_.setChecked({Ctl::optIndOpt, 4}, false);
        DoIndMaskHC();
        return;
    }
    // 4.-5. The table of the current tab; none without a ticked table.
    const std::string caption = shownIndexTable();
    if (caption.empty()) return;
    // 6. The grid: row labels, then the cells that can be chosen green or red.
    IndexMaskType = indexTypeOfCaption(caption);
    const std::vector<std::string> rows = standardRows(IndexMaskType, r.NextCardingOn == -1, earlySurrender);
    controls_.setGridSize(kGrid, 1, 11);  // the header row only, so that no old colour stays
    controls_.setVisible(kGrid, true);
    controls_.setGridSize(kGrid, static_cast<int>(rows.size()) + 1, 11);
    const std::vector<std::string> headers = indexGridHeaders(kStandardColumns + 1);
    for (int col = 0; col <= kStandardColumns; ++col)
        controls_.setCell(kGrid, 0, col, headers[static_cast<std::size_t>(col)]);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        const std::string& label = rows[static_cast<std::size_t>(row)];
        controls_.setCell(kGrid, row + 1, 0, label);
        for (int col = 0; col < kStandardColumns; ++col) {
            std::uint32_t colour = kNoColour;
            if (standardCellSelectable(IndexMaskType, label, col)) {
                std::uint8_t byte = 0;
                maskCell(r, false, IndexMaskType, row, col, byte);
                colour = byte != 0 ? kGreen : kRed;
            }
            controls_.setCellColour(kGrid, row + 1, col + 1, colour);
        }
    }
}

std::string SetupForm::shownIndexTable() {
    const ControlId tabs{Ctl::VTabI};
    const int count = controls_.tabCount(tabs);
    if (controls_.value(tabs) >= count && count > 0) controls_.setValue(tabs, count - 1);
    const std::string caption =
        count > 0 ? controls_.state(tabs)
                        .items[static_cast<std::size_t>(std::min(controls_.value(tabs), count - 1))]
                  : "";
    if (caption.empty()) controls_.setVisible(kGrid, false);
    return caption;
}

void SetupForm::DoIndMaskHC() {
    SimSetupRecord& r = pair_.sim;
    const std::string caption = shownIndexTable();
    if (caption.empty()) return;
    IndexMaskType = indexTypeOfCaption(caption);
    const std::vector<std::string> rows = holeCardRows(IndexMaskType);
    const int columns = kHoleCardColumns + 1;
    controls_.setGridSize(kGrid, 1, columns);
    controls_.setVisible(kGrid, true);
    controls_.setGridSize(kGrid, static_cast<int>(rows.size()) + 1, columns);
    controls_.setCell(kGrid, 0, 0, "");
    for (int col = 0; col < kHoleCardColumns; ++col)
        controls_.setCell(kGrid, 0, col + 1, holeCardColumns()[static_cast<std::size_t>(col)]);
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
        controls_.setCell(kGrid, row + 1, 0, rows[static_cast<std::size_t>(row)]);
        for (int col = 0; col < kHoleCardColumns; ++col) {
            std::uint8_t byte = 0;
            maskCell(r, true, IndexMaskType, row, col, byte);
            controls_.setCellColour(kGrid, row + 1, col + 1, byte != 0 ? kGreen : kRed);
        }
    }
    // The soft double "AT" row cannot be chosen.
    if (IndexMaskType == kSoftDouble)
        for (int col = 0; col < kHoleCardColumns; ++col)
            controls_.setCellColour(kGrid, 1, col + 1, kGrey);
}

void SetupForm::indexCellClick(int row, int column) {
    // The mask in use follows the stored hole-carding state; a cell outside
    // it (a grid built for the other mask) is left alone.
    const bool holeCarding = pair_.sim.HoleCardingOn != 0;
    const std::uint32_t colour = controls_.cellColour(kGrid, row, column);
    if (colour != kGreen && colour != kRed) return;
    const std::uint8_t value = colour == kGreen ? 0 : kSelected;
    if (!setMaskCell(pair_.sim, holeCarding, IndexMaskType, row - 1, column - 1, value)) return;
    controls_.setCellColour(kGrid, row, column, colour == kGreen ? kRed : kGreen);
}

void SetupForm::selectOrClearIndexCells(int button) {
    if (!controls_.state(kGrid).visible) {
        host_.showMessage(kSelectATable);
        return;
    }
    const bool holeCarding = pair_.sim.HoleCardingOn != 0;
    const ControlState& grid = controls_.state(kGrid);
    for (int c = 0; c <= grid.columns - 2; ++c)
        for (int r = 0; r <= grid.rows - 2; ++r)
            setMaskCell(pair_.sim, holeCarding, IndexMaskType, r, c, button == 0 ? kSelected : 0);
    DoIndMask();
}

void SetupForm::applyIndexPreset(int preset) {
    // The presets are standard indexes; hole-carding has none.
    if (pair_.sim.HoleCardingOn != 0) return;
    const PresetResult result = applyPreset(pair_.sim, preset);
    for (const auto& [type, ticked] : result.tables)
        controls_.setChecked({Ctl::optType, type}, ticked);
    controls_.setChecked({Ctl::optIndOpt, 3}, true);
    DoIndMask();
}

void SetupForm::cdCountChange() {
    const ControlId list{Ctl::GCD};
    const ControlId number{Ctl::sp, 11};
    const int count = controls_.value(number);
    const int shown = std::max(0, controls_.state(list).rows - 1);
    // The spinner set back, or the list resized, raises no change of its own.
    struct Updating {
        bool& flag;
        explicit Updating(bool& f) : flag(f) { flag = true; }
        ~Updating() { flag = false; }
    } updating{CdCountUpdating};
    // 1. Rows taken away that hold an entry go only when the user says so;
    //    otherwise the number goes back and the list stays as it is.
    if (!SetupLoading && count < shown) {
        bool entries = false;
        for (int row = count + 1; row <= shown && !entries; ++row)
            entries = cdRowHoldsEntry(controls_.cell(list, row, 0), controls_.cell(list, row, 1),
                                      controls_.cell(list, row, 2), controls_.cellCheck(list, row, 3) == -1);
        if (entries && !host_.askYesNo(kRemoveCdRowsTitle, removeCdRowsQuestion(count + 1, shown))) {
            controls_.setValue(number, shown);
            return;
        }
    }
    // 2. The list takes that many rows; the rows kept stay as typed, a row
    //    added comes empty, with its "S" box unticked.
    pair_.sim.CdCount = static_cast<std::int16_t>(count);
    controls_.setGridSize(list, count + 1, 4);
    for (int row = shown + 1; row <= count; ++row)
        controls_.setCellCheck(list, row, 3, 0);
    // 3. The pages are saved: the list is stored and drawn again from the
    //    set-up record. A save refused for a typed value (an unfinished row,
    //    which the save names) leaves the list as typed; a load draws it
    //    from the record it loads.
    SaveFormToSetup();
    if (SetupLoading) DoIndMaskCD();
}

void SetupForm::indexOptionClick(int index, bool v) {
    auto set = [this](int option, bool state) { controls_.setChecked({Ctl::optIndOpt, option}, state); };
    switch (index) {
        case 1: {
            // Composition-dependent indexes replace the table grid and the presets.
            controls_.setVisible({Ctl::Panel3D5, 19}, !v);
            controls_.setVisible({Ctl::Panel3D5, 21}, v);
            for (int k = 0; k <= 4; ++k)
                controls_.setVisible({Ctl::SSInd, k}, !v);
            for (int option : {3, 4, 6, 7})
                controls_.setVisible({Ctl::optIndOpt, option}, !v);
            controls_.setVisible({Ctl::Panel3D5, 20}, !v);
            // "MP" is a hidden option of the design and stays hidden; it is
            // cleared with the list's other options.
            if (!v) set(8, false);
            const bool fullInformation = pair_.sim.PartialHoleCarding == 0 && pair_.sim.HoleCardingOn == 0;
            controls_.setVisible({Ctl::Panel3D5, 29}, !v && fullInformation);
            break;
        }
        case 3:
            if (!v) set(4, false);
            break;
        case 4:
            if (v) set(3, true);
            break;
        case 5:
            if (v) set(6, false);
            break;
        case 6:
            if (v) {
                set(5, false);
                controls_.setChecked({Ctl::optCreate}, true);
            }
            break;
        case 7:
            if (v) controls_.setChecked({Ctl::optCreate}, true);
            break;
        default:
            break;
    }
}

}  // namespace zb::setup
