// The set-up pages' state, event dispatch and tool bar; see setup_form.h.
#include "app/setup/logic/setup_form.h"

#include <utility>

#include "app/setup/logic/text_numbers.h"
#include "common/records/file_io.h"

namespace zb::setup {

// The form keeps references to the settings service, its record and the host, so these must
// outlive it. The callbacks below and `unwired_` capture `this`, and `windows_` starts out
// pointing at `unwired_`; a copied form would call back into the one it was copied from.
SetupForm::SetupForm(SetupFormContext context)
    : pair_{context.sim, context.seat},
      settingsService_(context.settings),
      settings_(context.settings.Settings),
      dataFolder_(std::move(context.dataFolder)),
      host_(context.host),
      productWord_(std::move(context.productWord)),
      unwired_([this](const std::string& text) { host_.showMessage(text); }) {
    tools_[kToolIndexes] = {false, true, "Indexes"};
    tools_[kToolBetting] = {true, true, "Betting"};
    tools_[kToolStartSim] = {true, true, "Start Sim"};
    tools_[kToolCopy] = {true, false, "Copy"};
    // The key stays "Complex" while the caption reads "Nuances": look the tool up by its key
    // constant, not by what the user sees.
    tools_[kToolComplex] = {true, true, "Nuances"};
    tools_[kToolMulti] = {true, true, "Multi"};
    // From here on a value set by the program raises the same handling as a user's click, which is
    // how a load makes dependent controls follow.
    controls_.setEventHandler([this](const RaisedEvent& event) { onEvent(event); });
    pageShown_ = currentPage();
    controls_.setCellEditCheck([this](ControlId grid, int row, int column, std::string& text) {
        return validateCellEdit(grid, row, column, text);
    });
}

// Replaces visibility, enabling and caption together, so a caller changing one must pass the other
// two as well. A key not yet in the map adds a new entry.
void SetupForm::setTool(const std::string& key, const ToolState& state) {
    tools_[key] = state;
}

// Works from `pageShown_`, not `currentPage()`: when the user leaves the Indexes page the strip
// already holds the new page, while `pageShown_` still names the Indexes page, so the save made on
// leaving can report.
SetupForm::CdListCheck SetupForm::cdListCheckOnPage() const {
    return pageShown_ == kIndexesPage ? cdListCheck_ : CdListCheck::Quiet;
}

void SetupForm::onEvent(const RaisedEvent& event) {
    const ControlId id = event.id;
    const int i = id.index;
    // Any nonzero value counts as ticked, -1 as well as 1; a control the form does not have reads
    // as unticked.
    const bool ticked = controls_.has(id) && controls_.state(id).value != 0;
    // An edit, or a change of page, names an unfinished composition-dependent
    // row only on the Indexes page, and on leaving it.
    const CdListScope cdList(*this, cdListCheckOnPage());
    switch (id.array) {
        case Ctl::cmbSim:
            cmbSimClick();
            break;
        case Ctl::vtab1:
            pageChange();
            break;
        case Ctl::vtab3:
        case Ctl::vtab5:
        case Ctl::VTab9:
            seatTabChange(id.array);
            break;
        case Ctl::optx:
            // The index tells the boxes of one array apart: a click on box 6 of `optx` arrives as
            // `ruleBoxClick(6, ticked)`.
            ruleBoxClick(i, ticked);
            break;
        case Ctl::cmbPen:
            penetrationMethodClick();
            break;
        case Ctl::optrox:
            ruleOfXClick();
            break;
        case Ctl::optCut:
            // Only the option that becomes selected acts; the event of one being cleared is
            // ignored.
            if (ticked) cutClick(i);
            break;
        case Ctl::GShoe:
            if (event.event == ControlEvent::CellClick) shoeGridClick(event.row, event.column);
            break;
        case Ctl::SessOpt1:
            sessionOptionClick();
            break;
        case Ctl::HeatOn:
            heatBoxClick(i, ticked);
            break;
        case Ctl::optPartial:
            partialHoleCardClick(ticked);
            break;
        case Ctl::OptPartialNC:
            partialNextCardClick(ticked);
            break;
        case Ctl::optParts:
            cardGroupClick(i, ticked);
            break;
        case Ctl::OptNH:
        case Ctl::optP:
        case Ctl::optSpeed:
            if (ticked) optionGroupClick(id);
            break;
        case Ctl::optCalc:
            recalculationClick(i, ticked);
            break;
        case Ctl::optCustTCOn:
            customTcClick(ticked);
            break;
        case Ctl::optCreate:
            createStrategyClick(ticked);
            break;
        case Ctl::opte:
            dataOptionClick(i, ticked);
            break;
        case Ctl::optType:
            rebuildIndexTableTabs();
            break;
        case Ctl::OptDlrErr:
        case Ctl::optTeam:
        case Ctl::optWeak:
        case Ctl::optDebugOn:
        case Ctl::OptRebate:
        case Ctl::RSessOpt1:
        case Ctl::OptCSM:
            OrangeTabs();
            break;
        case Ctl::sp:
            spinChange(i);
            break;
        case Ctl::spMRI:
            mriSpinChange(i);
            break;
        case Ctl::OptMRI:
            mriBoxClick();
            break;
        case Ctl::VTabI:
            DoIndMask();
            break;
        case Ctl::GI:
            if (event.event == ControlEvent::CellClick) indexCellClick(event.row, event.column);
            break;
        case Ctl::optIndOpt:
            indexOptionClick(i, ticked);
            break;
        default:
            // Buttons have no case of their own and are recognised by kind; other controls without
            // a case need no handling here.
            if (controls_.has(id) && controls_.state(id).kind == ControlKind::Button) buttonClick(id);
            break;
    }
}

// Click of the simulator list: the pages are saved (which stores the new
// simulator), reshaped for it, and the Complex page's tabs recoloured.
void SetupForm::cmbSimClick() {
    // The result is not checked, so the view is reshaped even when nothing was stored, as during a
    // load.
    SaveFormToSetup();
    DoSimV();
    OrangeTabs();
}

void SetupForm::switchPage(int page) {
    controls_.setValue({Ctl::vtab1}, page);
}

std::string SetupForm::setupStem() {
    return setupFileStem(trimRight(settings_.CurrentSetupName));
}

void SetupForm::changeSettings(const std::function<void(SettingsRecord&)>& change) {
    // The change is tried on a copy, and the bytes are compared to see whether anything differs.
    // If so, `change` runs again inside the service's update, so it must give the same result
    // twice and have no other effects. With `ThreadsSetting` already 4, setting it to 4 ends here
    // without a save.
    SettingsRecord changed = settings_;
    change(changed);
    if (changed.toBytes() == settings_.toBytes()) return;
    settingsService_.update(change);
}

void SetupForm::reportWriteFailure(const std::exception& error) {
    // A data folder with no room left is named as such, not by a file.
    const std::string why = noRoomLeft(error)
                                ? "the data folder \"" + dataFolder_.string() + "\" has no room left"
                                : std::string(error.what());
    const std::string message =
        "The set-up could not be saved: " + asSentence(why) + " The files on disk were left as they were.";
    if (!holdWriteFailures_) return host_.showMessage(message);
    // A second failure, such as the other file of the pair, does not replace the first.
    if (heldWriteFailure_.empty()) heldWriteFailure_ = message;
}

void SetupForm::holdWriteFailures(bool hold) {
    holdWriteFailures_ = hold;
    // Releasing the hold leaves the text in place, so the caller can still read it afterwards.
    if (hold) heldWriteFailure_.clear();
}

}  // namespace zb::setup
