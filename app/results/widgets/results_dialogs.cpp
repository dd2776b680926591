// The pause box and the column chooser; see results_dialogs.h.
#include "app/results/widgets/results_dialogs.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/results/logic/column_choice.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/message_window.h"
#include "common/services/qt/qt_service_platform.h"

namespace zb::results {
namespace {

constexpr const char* kPauseSound = "DRIP2.wav";
// The order is fixed: caption k belongs to box k and to element k + 1 of the ResultsColumns
// setting, so moving a caption would attach it to another column's choice.
constexpr const char* kColumnCaptions[kChooserColumns] = {"Hands Played",
                                                          "Hands Skipped",
                                                          "Percent of Rounds Played",
                                                          "Action - $/Hour",
                                                          "Win Rate - $/Hour",
                                                          "Units Won/Lost",
                                                          "Total Bet Advantage",
                                                          "Initial Bet Advantage",
                                                          "Advantage Std. Err.",
                                                          "Std. Dev. per Round",
                                                          "Std. Dev. per Hour",
                                                          "Std. Dev. per 100 Rounds",
                                                          "Std. Dev. per Shoe",
                                                          "Desirability Index",
                                                          "SCORE",
                                                          "N0",
                                                          "Game Factor"};
constexpr int kFewestRoundsPerHour = 25;
constexpr int kMostRoundsPerHour = 250;

}  // namespace

// The box only shows its text and waits; nothing in it touches the run, so holding and releasing
// the run is up to the caller.
Message3::Message3(AppContext& context, bool multiProcessRun, QWidget* parent) : QDialog(parent) {
    setObjectName("Message3");
    setWindowTitle("Message");
    setModal(true);
    useMessageFrame(*this);
    ApplyColourScheme(this, context.theme, context.settings.Settings);
    // The settings keep a set flag as -1, so any other value lets the sound play from the program
    // folder.
    if (context.settings.Settings.SuppressSounds != -1)
        context.desktop.playWaveFile((context.folders.program / kPauseSound).string());
    auto* layout = new QVBoxLayout(this);
    SSPanel1 = new QLabel(multiProcessRun ? kPauseNotInWorkers : kPausedText, this);
    SSPanel1->setObjectName("SSPanel1");
    SSPanel1->setAlignment(Qt::AlignCenter);
    SSPanel1->setMinimumWidth(320);
    SSCommand1 = new QPushButton("&Continue", this);
    SSCommand1->setObjectName("SSCommand1");
    layout->addWidget(SSPanel1);
    layout->addWidget(SSCommand1, 0, Qt::AlignHCenter);
    connect(SSCommand1, &QPushButton::clicked, this, &QDialog::accept);
}

// Fills the controls from the settings and the current set-up. A column box writes its setting as
// soon as it is toggled, while the other choices wait for storeChoices. The results are kept as a
// plain pointer, so they must outlive the dialog.
frmCols2::frmCols2(AppContext& context, ResultsBlock* results, QWidget* parent)
    : QDialog(parent), ctx_(context), results_(results) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmCols2");
    setWindowTitle("Select Columns to Display");
    setModal(true);
    const SettingsRecord& s = ctx_.settings.Settings;
    ApplyColourScheme(this, ctx_.theme, s);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel("You can remove columns that do not interest you.", this));
    auto* boxes = new QGridLayout;
    for (int k = 0; k < kChooserColumns; ++k) {
        auto* box = new QCheckBox(kColumnCaptions[k], this);
        box->setObjectName(QString("OptCol%1").arg(k));
        // The setting marks hidden columns: 0 is shown and -1 is hidden, hence the test for 0. The
        // box is set before its signal is connected, so filling the dialog neither writes settings
        // nor calls columnsChanged.
        box->setChecked(s.ResultsColumns[static_cast<std::size_t>(k + 1)] == 0);
        // Nine boxes to a grid column: box 8 ends the first column, box 9 starts the second at row
        // 0, and box 16 stands at row 7.
        boxes->addWidget(box, k % 9, k / 9);
        OptCol[static_cast<std::size_t>(k)] = box;
        connect(box, &QCheckBox::toggled, this, [this, k](bool shown) {
            ctx_.settings.update(
                [k, shown](SettingsRecord& s) { s.ResultsColumns[static_cast<std::size_t>(k + 1)] = shown ? 0 : -1; });
            // The callback is optional, and calling an empty std::function would throw. It comes
            // after the update so that it finds the new choice in the settings.
            if (columnsChanged) columnsChanged();
        });
    }
    layout->addLayout(boxes);
    OptColD = new QCheckBox("Display Std. Devs. in $", this);
    OptColD->setChecked(s.DollarDeviations != 0);
    OptPlayed = new QCheckBox("Rounds Played (DI/SCORE/SD)", this);
    OptPlayed->setChecked(s.PlayedRoundsScore != 0);
    OptPlayed2 = new QCheckBox("Rounds Played (Win Rate/Action)", this);
    OptPlayed2->setChecked(s.PlayedRoundsWinRate != 0);
    layout->addWidget(OptColD);
    layout->addWidget(OptPlayed);
    layout->addWidget(OptPlayed2);
    auto* rate = new QHBoxLayout;
    rate->addWidget(new QLabel(" Rounds per Hour", this));
    roundsPerHour = new TypedSpinBox(this);
    // The range must be set before the value, because a spin box forces a value into its current
    // range and the default one ends at 99.
    roundsPerHour->setRange(kFewestRoundsPerHour, kMostRoundsPerHour);
    roundsPerHour->setValue(ctx_.CurSimSetup.RoundsPerHour);
    // Without results there are no hours to rescale, so the rate is locked; storeChoices checks
    // the same two conditions before it changes the rate.
    roundsPerHour->setEnabled(results_ != nullptr);
    rate->addWidget(roundsPerHour);
    layout->addLayout(rate);
    auto* factor = new QGroupBox("Game Factor", this);
    auto* factorLayout = new QGridLayout(factor);
    factorLayout->addWidget(new QLabel("Standard Game", factor), 0, 0);
    txtStandard = new QLineEdit(factor);
    // A stored 0 counts as not set and is shown as 25.
    txtStandard->setText(QString::number(s.StandardGame == 0 ? 25 : s.StandardGame));
    factorLayout->addWidget(txtStandard, 0, 1);
    const char* factors[] = {"SCORE", "EV (IBA)", "DI"};
    for (int i = 0; i < 3; ++i) {
        optFactor[static_cast<std::size_t>(i)] = new QRadioButton(factors[i], factor);
        factorLayout->addWidget(optFactor[static_cast<std::size_t>(i)], 1, i);
    }
    // The clamp keeps the index inside the three buttons whatever the settings hold: a stored 5
    // selects DI, a stored -1 selects SCORE.
    optFactor[static_cast<std::size_t>(std::clamp<int>(s.GameFactorKind, 0, 2))]->setChecked(true);
    layout->addWidget(factor);
    auto* exit = new QPushButton("E&xit", this);
    exit->setObjectName("cmdExit1");
    layout->addWidget(exit, 0, Qt::AlignRight);
    connect(exit, &QPushButton::clicked, this, [this] {
        storeChoices();
        accept();
    });
    // The window sits on the bottom edge of the results window, centred.
    if (parent) {
        // The size must be settled before the move, which uses it. With a parent frame 1000 wide
        // at left 100 and a dialog 400 wide, the left edge comes to 100 + 600 / 2 = 400.
        adjustSize();
        const QRect r = parent->frameGeometry();
        move(r.left() + (r.width() - width()) / 2, r.top() + r.height() - height());
    }
}

// Both the Exit button and the close event lead here; the flag lets only the first call store, so
// the hours are not rescaled a second time.
void frmCols2::storeChoices() {
    if (stored_) return;
    stored_ = true;
    // 3. Rounds per hour, and the run's hours with them.
    if (results_ && roundsPerHour->isEnabled()) {
        // The old rate has to be read before the edit below replaces it, since the hours are
        // converted from the old rate to the new one.
        const int oldRate = ctx_.CurSimSetup.RoundsPerHour;
        rescaleHours(*results_, oldRate, roundsPerHour->value());
        ctx_.setup.edit([&](SimSetupRecord& sim, SeatSetupRecord&) {
            sim.RoundsPerHour = static_cast<std::int16_t>(roundsPerHour->value());
        });
    }
    // 4. The standard game, shown as read.
    const double standard = standardGameOf(txtStandard->text().toStdString());
    txtStandard->setText(QString::number(standard));
    // 1, 2, 5, 6. The columns shown, how deviations and played rounds are
    // counted, the standard game and the game factor's kind, kept for the
    // next start.
    ctx_.settings.update([&](SettingsRecord& s) {
        // Uses the same 0 for shown and -1 for hidden as the toggle handler, so columns already
        // written there keep their values.
        for (int k = 0; k < kChooserColumns; ++k)
            s.ResultsColumns[static_cast<std::size_t>(k + 1)] =
                OptCol[static_cast<std::size_t>(k)]->isChecked() ? std::int16_t{0} : std::int16_t{-1};
        // These three flags run the other way from the columns: -1 means on and 0 means off.
        s.DollarDeviations = OptColD->isChecked() ? -1 : 0;
        s.PlayedRoundsScore = OptPlayed->isChecked() ? -1 : 0;
        s.PlayedRoundsWinRate = OptPlayed2->isChecked() ? -1 : 0;
        // The setting is a whole number, so the cast drops any fraction: 25.7 would be kept as 25.
        s.StandardGame = static_cast<std::int32_t>(standard);
        // The button's index is the stored kind: 0 for SCORE, 1 for EV (IBA), 2 for DI.
        for (int i = 0; i < 3; ++i)
            if (optFactor[static_cast<std::size_t>(i)]->isChecked())
                s.GameFactorKind = static_cast<std::int16_t>(i);
    });
}

// Closing the window by its frame keeps the choices just as Exit does; there is no way to cancel
// here.
void frmCols2::closeEvent(QCloseEvent* event) {
    storeChoices();
    QDialog::closeEvent(event);
}

}  // namespace zb::results
