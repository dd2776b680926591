// The set-up pages as the run commands see them (run::LaunchPages); see launch_pages.h.
#include "app/setup/widgets/launch_pages.h"

#include <QWidget>

#include "app/setup/logic/text_numbers.h"
#include "app/setup/widgets/editor_pages.h"

namespace zb::setup {

namespace {

// Gives the run commands their view of the set-up pages by turning each question or change into a
// read or write of one control, addressed by a kind and, where needed, an index. Reading, parsing,
// writing and focusing a text box go through the same mapping, so they agree on which control a
// box is. Loading, saving and seat layout are passed straight on to the pages. No value is kept
// here: each call meets the controls as they stand at that moment.
constexpr ControlId kKeepLog{Ctl::opte, 188};
constexpr ControlId kModifiedShoe{Ctl::optx, 103};
constexpr ControlId kDecks{Ctl::sp, 0};
constexpr int kShoeCountsRow = 2;
constexpr int kRoundsPerShoeMode = 1;

// The indexes of the session boxes are not in a run: the rebate is 3 and the minimum length is 7.
// A value outside the listed cases falls through to the box of Rounds.
ControlId boxOf(run::LaunchText box) {
    switch (box) {
        case run::LaunchText::Rounds:
            return {Ctl::Text2};
        case run::LaunchText::Shuffles:
            return {Ctl::TextShuf};
        case run::LaunchText::SessionBankroll:
            return {Ctl::SessText, 0};
        case run::LaunchText::SessionTarget:
            return {Ctl::SessText, 1};
        case run::LaunchText::SessionMaxLength:
            return {Ctl::SessText, 2};
        case run::LaunchText::RebatePercent:
            return {Ctl::SessText, 3};
        case run::LaunchText::SessionMinLength:
            return {Ctl::SessText, 7};
        case run::LaunchText::HeatEvery1:
            return {Ctl::HeatText, 0};
        case run::LaunchText::HeatFor1:
            return {Ctl::HeatText, 1};
        case run::LaunchText::HeatEvery2:
            return {Ctl::HeatText, 2};
        case run::LaunchText::HeatFor2:
            return {Ctl::HeatText, 3};
    }
    return {Ctl::Text2};
}

}  // namespace

int SetupLaunchPages::simulatorChoice() const {
    return pages_.form().controls().value({Ctl::cmbSim});
}

bool SetupLaunchPages::keepLogChecked() const {
    return pages_.form().controls().ticked(kKeepLog);
}

void SetupLaunchPages::setKeepLogChecked(bool on) {
    pages_.form().controls().setChecked(kKeepLog, on);
}

bool SetupLaunchPages::modifiedShoeChecked() const {
    return pages_.form().controls().ticked(kModifiedShoe);
}

int SetupLaunchPages::decks() const {
    return pages_.form().controls().value(kDecks);
}

// Only one row of the grid is written, and the array index is the column: cardsPerRank[0] goes to
// column 0, cardsPerRank[9] to column 9.
void SetupLaunchPages::setShoeRow(const std::array<int, 10>& cardsPerRank) {
    for (int column = 0; column < 10; ++column)
        pages_.form().controls().setCell({Ctl::GShoe}, kShoeCountsRow, column,
                                         std::to_string(cardsPerRank[static_cast<std::size_t>(column)]));
}

std::string SetupLaunchPages::text(run::LaunchText box) const {
    return pages_.form().controls().text(boxOf(box));
}

// Parses what text() returns for the same box, so the caller must be ready for a result that holds
// no number.
std::optional<double> SetupLaunchPages::number(run::LaunchText box) const {
    return parseNumber(text(box));
}

void SetupLaunchPages::setText(run::LaunchText box, const std::string& text) {
    pages_.form().controls().setText(boxOf(box), text);
}

// A box whose control has no widget is passed over without a word, and the focus stays where it
// was.
void SetupLaunchPages::focus(run::LaunchText box) {
    if (QWidget* widget = pages_.control(boxOf(box))) widget->setFocus();
}

int SetupLaunchPages::heatOn(int level) const {
    return pages_.form().controls().value({Ctl::HeatOn, level});
}

int SetupLaunchPages::playerTabCount() const {
    return pages_.form().controls().tabCount({Ctl::vtab3});
}

// Only a strip standing above 0 is set; one already on its first tab is not written again.
void SetupLaunchPages::resetSeatTabs() {
    FormControls& controls = pages_.form().controls();
    for (Ctl strip : {Ctl::vtab3, Ctl::vtab5, Ctl::VTab9})
        if (controls.value({strip}) > 0) controls.setValue({strip}, 0);
}

void SetupLaunchPages::hideNoticePanel() {
    pages_.form().controls().setVisible({Ctl::pnlres}, false);
}

void SetupLaunchPages::SaveTcPageToSetup() {
    pages_.SaveTcPageToSetup();
}

void SetupLaunchPages::doseats() {
    pages_.doseats();
}

bool SetupLaunchPages::SaveFormToSetup() {
    return pages_.SaveFormToSetup();
}

void SetupLaunchPages::getcfg() {
    pages_.getcfg();
}

void SetupLaunchPages::holdWriteFailures(bool hold) {
    pages_.form().holdWriteFailures(hold);
}

std::string SetupLaunchPages::heldWriteFailure() const {
    return pages_.form().heldWriteFailure();
}

// The ranges are read from the controls themselves, so the multi-sim rules use the bounds the
// pages have now and not a second list of constants. Slice i comes from spMRI i, 0 to 7.
run::SetupFieldLimits SetupLaunchPages::multiSimLimits() const {
    const FormControls& controls = pages_.form().controls();
    auto limitsOf = [&](ControlId id) {
        const ControlState& state = controls.state(id);
        return run::SpinLimits{state.minimum, state.maximum};
    };
    run::SetupFieldLimits limits;
    limits.shufflePoint = limitsOf({Ctl::sp, 10});
    limits.roundsPerShoe = limitsOf({Ctl::sp, 13});
    limits.playErrors = limitsOf({Ctl::sp, 7});
    limits.betErrors = limitsOf({Ctl::sp, 6});
    for (int i = 0; i < 8; ++i)
        limits.mriSlice[static_cast<std::size_t>(i)] = limitsOf({Ctl::spMRI, i});
    return limits;
}

bool SetupLaunchPages::roundsPerShoePenetration() const {
    return pages_.form().controls().value({Ctl::cmbPen}) == kRoundsPerShoeMode;
}

}  // namespace zb::setup
