// The set-up pages' state, event dispatch and tool bar; see setup_form.h.
#include "app/setup/logic/setup_form.h"

#include <utility>

#include "app/setup/logic/text_numbers.h"

namespace zb::setup {

SetupForm::SetupForm(SetupFormContext context)
    : pair_{context.sim, context.seat},
      settings_(context.settings),
      dataFolder_(std::move(context.dataFolder)),
      host_(context.host),
      productWord_(std::move(context.productWord)) {
    tools_[kToolIndexes] = {false, true, "Indexes"};
    tools_[kToolBetting] = {true, true, "Betting"};
    tools_[kToolStartSim] = {true, true, "Start Sim"};
    tools_[kToolCopy] = {true, false, "Copy"};
    tools_[kToolComplex] = {true, true, "Nuances"};
    tools_[kToolMulti] = {true, true, "Multi"};
    controls_.setEventHandler([this](const RaisedEvent& event) { onEvent(event); });
}

void SetupForm::setTool(const std::string& key, const ToolState& state) {
    tools_[key] = state;
}

void SetupForm::onEvent(const RaisedEvent& event) {
    switch (event.id.array) {
        case Ctl::cmbSim:
            if (event.event == ControlEvent::Click) cmbSimClick();
            break;
        case Ctl::vtab1:
            pageChange();
            break;
        case Ctl::vtab3:
        case Ctl::vtab5:
        case Ctl::VTab9:
            seatTabChange(event.id.array);
            break;
        default:
            break;
    }
}

// Click of the simulator list: the pages are saved (which stores the new
// simulator), reshaped for it, and the Complex page's tabs recoloured.
void SetupForm::cmbSimClick() {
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

void SetupForm::reportWriteFailure(const std::string& what) {
    host_.showMessage("The set-up could not be saved: " + what +
                      " The files on disk were left as they were.");
}

}  // namespace zb::setup
