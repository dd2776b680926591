// The preferences dialog "Preferences"; see frmasst.h.
#include "app/setup/widgets/frmasst.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/setup/logic/preferences.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

namespace {
// Indexed by preference number, which is not the order on screen; the same numbers index optA and
// the values read from the settings.
const char* const kCaptions[setup::kPreferenceBoxes] = {"Suppress Sound Effects", "Battleship Gray colors",
                                                        "HTML Style Help", "Remove page to page transitions",
                                                        "Suppress Help Balloons"};
}  // namespace

// Builds the controls, then fills them from the settings, and only then lets changes through to
// optA_Click().
frmAsst::frmAsst(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context) {
    setObjectName("frmAsst");
    setWindowTitle("Preferences");
    setModal(true);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    // Set in the constructor so that the owner can replace it before the dialog is shown. If the
    // spreadsheet window declines to close, the program goes on running.
    endProgram = [this] {
        if (ctx_.windows.spreadsheet().closeForProgramEnd()) QCoreApplication::exit(0);
    };

    auto* layout = new QVBoxLayout(this);
    auto* top = new QLabel("The below options affect the global look and feel.");
    top->setObjectName("Panel3D2(0)");
    layout->addWidget(top);
    // The order on screen: box 2 is placed last, while each box keeps its preference number as its
    // index and in its object name.
    for (int box : {0, 1, 3, 4, 2}) {
        optA[box] = new QCheckBox(kCaptions[box], this);
        optA[box]->setObjectName(QString("optA(%1)").arg(box));
        layout->addWidget(optA[box]);
        // toggled also fires when the code sets a box, not only on a click; ready_ filters those
        // calls out.
        connect(optA[box], &QCheckBox::toggled, this, [this] { optA_Click(); });
    }
    auto* note = new QLabel(
        "The Sim Assistant speaks only the first time a screen is entered unless you call it back. If you "
        "hit the "
        "RESET button below, it will forget that it has spoken before and re-explain each screen.");
    note->setObjectName("Panel3D2(1)");
    note->setWordWrap(true);
    layout->addWidget(note);
    cmdReset = new QPushButton("Reset Assistant", this);
    cmdReset->setObjectName("cmdReset");
    layout->addWidget(cmdReset, 0, Qt::AlignHCenter);
    cmdSave1 = new QPushButton("Close", this);
    cmdSave1->setObjectName("cmdSave(1)");
    layout->addWidget(cmdSave1, 0, Qt::AlignRight);
    connect(cmdReset, &QPushButton::clicked, this, [this] { cmdReset_Click(); });
    connect(cmdSave1, &QPushButton::clicked, this, &QDialog::accept);

    // On load: colours, which boxes show, their values.
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    const setup::PreferenceValues values = setup::readPreferences(ctx_.settings.Settings);
    for (int box = 0; box < setup::kPreferenceBoxes; ++box) {
        optA[box]->setVisible(setup::preferenceBoxVisible(box, ctx_.QmMode));
        // Only -1 counts as ticked. Any other stored value, even 1, shows as unticked.
        optA[box]->setChecked(values[static_cast<std::size_t>(box)] == -1);
    }
    // The hidden help-style box keeps whatever value the record holds.
    optA[setup::kHtmlStyleHelp]->setProperty("storedValue", values[setup::kHtmlStyleHelp]);
    // From here on a toggle is the user's. Without this flag, filling the first box would already
    // save the boxes not yet filled as unticked.
    ready_ = true;
}

// Whichever box changed, the values of all the boxes are gathered and written together, and the
// colours are applied at once.
void frmAsst::optA_Click() {
    if (!ready_) return;
    setup::PreferenceValues values{};
    for (int box = 0; box < setup::kPreferenceBoxes; ++box)
        values[static_cast<std::size_t>(box)] = optA[box]->isChecked() ? -1 : 0;
    // The raw number read at load goes back in place of the box's -1 or 0. A stored 1, for
    // example, shows as unticked and would otherwise be turned into 0.
    values[setup::kHtmlStyleHelp] =
        static_cast<std::int16_t>(optA[setup::kHtmlStyleHelp]->property("storedValue").toInt());
    ctx_.settings.update([&](SettingsRecord& s) { setup::writePreferences(s, values); });
    const SettingsRecord& settings = ctx_.settings.Settings;
    // The theme's colours are worked out from the saved settings first, because the next call
    // paints the dialog with them.
    SetThemeColours(ctx_.theme, settings);
    ApplyColourScheme(this, ctx_.theme, settings);
    // The setting says "suppress" while the switch says "on", so the sense is reversed: a flag of
    // 0 passes true. The switch may be unset.
    if (balloonSwitch) balloonSwitch(settings.GetOptionFlag(OptionFlag::SuppressBalloons) == 0);
}

void frmAsst::cmdReset_Click() {
    ctx_.settings.update([](SettingsRecord& s) { setup::forgetAssistantGreetings(s); });
    // The settings and the running assistant each keep their own state, so both are reset.
    AssistantResetScreens(ctx_.assistant);
    // The user's work is saved before the program ends.
    if (saveWork) saveWork();
    ctx_.ShowMessage(setup::kResetAssistantMessage);
    // Closes the dialog with an accepted result before the program is asked to end, so it is
    // already closed if endProgram leaves the program running.
    QDialog::done(QDialog::Accepted);
    if (endProgram) endProgram();
}

}  // namespace zb
