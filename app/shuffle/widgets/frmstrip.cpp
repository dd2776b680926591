// The fine-tuning window; see frmstrip.h.
#include "app/shuffle/widgets/frmstrip.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/context/window_ports.h"
#include "app/shuffle/logic/fine_tuning.h"
#include "app/shuffle/logic/shuffle_settings.h"
#include "app/shuffle/logic/step_text.h"
#include "app/shuffle/widgets/frmstan.h"
#include "app/shuffle/widgets/frmstdef.h"
#include "app/shuffle/widgets/riffle_grid.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/services/qt/colour_scheme.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb {

namespace {

// Keeps three things in step: the script in ctx_.shuffles, the list of its steps, and panel_, the
// working copy of the step picked in the list. Picking a line runs ShowStep, which fills panel_
// from the script, and showPanel, which copies panel_ to the controls. An edit goes the other way:
// the control's handler changes panel_, then SaveShownStep puts it into the script and the file.
// PanelFilling and WindowLoading mark the times when the code itself changes the controls, so that
// those changes are not taken for the user's edits.
constexpr int kFineTuningHelpTopic = 228;

bands::BandSet stripBands() {
    using T = frmstrip::Tool;
    bands::Band bar;
    // The constructor fetches the tool bar by this name, so it must stay equal to the string
    // passed to bands_->bar().
    bar.name = "SBar";
    bar.caption = "SBar";
    bar.tools = {
        bands::button(T::Open, "open", "New/&Open", "Opens or finds a file"),
        bands::button(T::Defaults, "Defaults", "&Defaults"),
        bands::button(T::Editor, "Editor", "&Editor"),
        bands::button(T::Clear, "clear", "Clear", "Clear current selection"),
        bands::button(T::Map, "Shuffle Anal", "&Map"),
        bands::button(T::Help, "Help", "&Help"),
        bands::button(T::Exit, "Exit", "E&xit", "Closes active file"),
    };
    // These three share the command Tool::Hidden, for which runTool does nothing.
    for (const char* hidden : {"Cut Analysis", "Nicknames", "print"}) {
        bands::Tool t = bands::button(T::Hidden, hidden, hidden);
        t.visible = false;
        bar.tools.push_back(t);
    }
    return {bar};
}

}  // namespace

// Creates the controls, then connects their handlers, and loads the shuffle last, because
// LoadCurrentShuffle writes to the name label, the list and the panel.
frmstrip::frmstrip(AppContext& context, ShuffleWindowOpener& opener, QWidget* parent)
    : QWidget(parent, Qt::Window), ctx_(context), opener_(opener) {
    tellTypedCorrections(*this, context.ask());
    WindowLoading = true;
    setObjectName("frmstrip");
    setWindowTitle("Shuffle Fine-Tuning");
    // Closing only hides the window; the object lives on until its owner deletes it.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setWindowFlag(Qt::WindowMinMaxButtonsHint, false);
    // Child widgets inherit this font, so the whole window is bold except where a widget sets its
    // own weight.
    QFont bold = font();
    bold.setBold(true);
    setFont(bold);

    auto* outer = new QVBoxLayout(this);
    bands_ = new bands::BandWidgets(stripBands(), *this);
    bands_->onCommand<Tool>([this](Tool tool, const bands::Tool&) { runTool(tool); });
    outer->setMenuBar(bands_->bar("SBar"));

    auto* text1 = new QLabel(
        "The steps of the currently selected shuffle appear on the left below. Click on a step to see or "
        "edit "
        "the details of that step. Use New/Open for shuffle selection and Editor to build or watch a "
        "shuffle.");
    text1->setObjectName("text1(1)");
    text1->setWordWrap(true);
    text1->setFrameShape(QFrame::Panel);
    text1->setFrameShadow(QFrame::Sunken);
    outer->addWidget(text1);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(new QLabel("Shuffle Steps"));
    List1 = new QListWidget;
    List1->setObjectName("List1");
    List1->setMinimumSize(300, 380);
    left->addWidget(List1, 1);
    body->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(new QLabel("Step Details"));
    auto* panel = new QFrame;
    panel->setObjectName("Panel3D1");
    panel->setFrameShape(QFrame::Panel);
    panel->setFrameShadow(QFrame::Raised);
    panel->setMinimumWidth(330);
    auto* panelLayout = new QVBoxLayout(panel);
    heading = new QLabel;
    heading->setObjectName("heading");
    heading->setTextFormat(Qt::PlainText);
    panelLayout->addWidget(heading);
    explanation = new QLabel;
    explanation->setObjectName("Panel3D8(1)");
    explanation->setWordWrap(true);
    // The weight is set explicitly, which wins over the bold font inherited from the window.
    QFont plain = explanation->font();
    plain.setBold(false);
    explanation->setFont(plain);
    panelLayout->addWidget(explanation);
    OptTop = new QCheckBox("Top First");
    OptTop->setObjectName("OptTop");
    panelLayout->addWidget(OptTop);
    choice = new QGroupBox;
    choice->setObjectName("Frame3D1(0)");
    auto* choiceLayout = new QVBoxLayout(choice);
    // Both buttons end up with the group box as parent, and Qt makes such radio buttons exclusive:
    // when showPanel checks one, the other is unchecked.
    for (int i = 0; i < 2; ++i) {
        optFrom[static_cast<std::size_t>(i)] = new QRadioButton;
        optFrom[static_cast<std::size_t>(i)]->setObjectName(QString("optFrom(%1)").arg(i));
        choiceLayout->addWidget(optFrom[static_cast<std::size_t>(i)]);
    }
    panelLayout->addWidget(choice);
    auto* fields = new QGridLayout;
    // Fields 4 and 3 first, then 0, 1 and 2, as the panel lays them out.
    int row = 0;
    // f is the field's index in panel_.fields and in both arrays here; row is only its place on
    // screen. Field 4 is in row 0, for example, and field 0 in row 2.
    for (int f : {4, 3, 0, 1, 2}) {
        auto* label = new QLabel;
        label->setObjectName(QString("Panel3D4(%1)").arg(f));
        auto* spin = new TypedSpinBox;
        spin->setObjectName(QString("optCards(%1)").arg(f));
        spin->setMinimumWidth(80);
        fieldLabels[static_cast<std::size_t>(f)] = label;
        optCards[static_cast<std::size_t>(f)] = spin;
        fields->addWidget(label, row, 0);
        fields->addWidget(spin, row, 1);
        ++row;
        connect(spin, qOverload<int>(&QSpinBox::valueChanged), this, [this, f](int value) {
            // valueChanged also fires when showPanel sets a range or a value. Without this test,
            // showing a step would change panel_ and save it halfway through the filling.
            if (PanelFilling || WindowLoading) return;
            shuffle::setFieldValue(panel_, f, value);
            SaveShownStep();
        });
    }
    panelLayout->addLayout(fields);
    GRF = new RiffleGrid({"Percent"});
    GRF->setObjectName("GRF");
    panelLayout->addWidget(GRF);
    panelLayout->addStretch(1);
    right->addWidget(panel, 1);
    body->addLayout(right, 1);
    outer->addLayout(body, 1);

    auto* current = new QGroupBox("Current Shuffles");
    current->setObjectName("SSPanel1(0)");
    auto* currentLayout = new QVBoxLayout(current);
    currentName = new QLabel;
    currentName->setObjectName("SSPanel2(0)");
    currentName->setTextFormat(Qt::PlainText);
    currentLayout->addWidget(currentName);
    outer->addWidget(current);

    for (int i = 0; i < 2; ++i)
        connect(optFrom[static_cast<std::size_t>(i)], &QRadioButton::clicked, this, [this, i] {
            if (PanelFilling || WindowLoading) return;
            // The panel is drawn again after the choice of unit, since the fields are shown from
            // panel_ and may no longer match it.
            shuffle::chooseUnit(panel_, i);
            showPanel();
            SaveShownStep();
        });
    connect(OptTop, &QCheckBox::clicked, this, [this](bool checked) {
        if (PanelFilling || WindowLoading) return;
        panel_.topFirst = checked;
        SaveShownStep();
    });
    // The grid has the single row "Percent", so the row argument is not used. The result only says
    // whether the text was taken: it is true even if the save then fails, as SaveShownStep deals
    // with that itself.
    GRF->onEdited = [this](int, int column, const std::string& text) {
        if (PanelFilling || WindowLoading) return true;
        // A refused text leaves the cell showing the stored value.
        if (!shuffle::setDropCell(panel_, column, text)) return false;
        SaveShownStep();
        return true;
    };
    // RefillStepList empties and fills the list with PanelFilling set, so the row changes it
    // causes are passed over here and it calls ShowStep once at the end.
    connect(List1, &QListWidget::currentRowChanged, this, [this] {
        if (!PanelFilling) ShowStep();
    });

    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    // First use: the designer's defaults.
    if (shuffle::DefaultTopStrip(ctx_.settings.Settings) == 0)
        ctx_.settings.update([](SettingsRecord& s) { shuffle::applyFirstUseDefaults(s); });
    LoadCurrentShuffle();
    WindowLoading = false;
}

frmstrip::~frmstrip() = default;

// Loads the shuffle numbered CurrentShuffle and shows it. A failure is reported, but the name and
// the list are refreshed all the same, from whatever script ctx_.shuffles then holds. A TableDecks
// of zero or less counts as 6 decks; 8 stays 8.
void frmstrip::LoadCurrentShuffle() {
    if (const auto failure = shuffle::loadCurrentShuffle(
            ctx_.shuffles, ctx_.folders.data, ctx_.settings.Settings.CurrentShuffle,
            ctx_.settings.Settings.TableDecks > 0 ? ctx_.settings.Settings.TableDecks : 6))
        ctx_.ShowMessage(*failure);
    currentName->setText(QString::fromStdString(ctx_.shuffles.ShuffleScript.name()));
    RefillStepList();
}

// Rebuilds the list from the script in memory without reading the file. The selection moves to the
// first line, whichever step was shown before.
void frmstrip::RefillStepList() {
    PanelFilling = true;
    List1->clear();
    lineSteps_.clear();
    for (const auto& [step, text] : shuffle::stepLines(ctx_.shuffles.ShuffleScript)) {
        List1->addItem(QString::fromStdString(text));
        // Keeps lineSteps_ parallel to the list: entry n is the step number of line n, and
        // ShowStep relies on the two having the same length and order.
        lineSteps_.push_back(step);
    }
    if (List1->count() > 0) List1->setCurrentRow(0);
    PanelFilling = false;
    ShowStep();
}

// Discards what panel_ held and takes the selected step from the script again, which is also how a
// failed save is undone on screen. With no line selected, currentRow() is -1 and the panel is
// reset to an empty one.
void frmstrip::ShowStep() {
    const int line = List1->currentRow();
    if (line < 0 || line >= static_cast<int>(lineSteps_.size())) {
        panel_ = {};
    } else {
        panel_ = shuffle::showStep(ctx_.shuffles.ShuffleScript, lineSteps_[static_cast<std::size_t>(line)]);
    }
    showPanel();
}

// Copies panel_ to the controls and changes nothing in the script. PanelFilling must be cleared
// again at the end, or later edits would be ignored.
void frmstrip::showPanel() {
    PanelFilling = true;
    heading->setText(QString::fromStdString(panel_.heading));
    explanation->setText(QString::fromStdString(panel_.explanation));
    OptTop->setVisible(panel_.topFirstShown);
    OptTop->setChecked(panel_.topFirst);
    choice->setVisible(panel_.choiceShown);
    choice->setTitle(QString::fromStdString(panel_.choiceTitle));
    optFrom[0]->setText(QString::fromStdString(panel_.option0));
    optFrom[1]->setText(QString::fromStdString(panel_.option1));
    // option is used directly as an index, so it has to be 0 or 1.
    optFrom[static_cast<std::size_t>(panel_.option)]->setChecked(true);
    for (std::size_t f = 0; f < 5; ++f) {
        const auto& field = panel_.fields[f];
        fieldLabels[f]->setVisible(field.shown);
        optCards[f]->setVisible(field.shown);
        fieldLabels[f]->setText(QString::fromStdString(field.label));
        // The range must come before the value: with an old range of 1 to 10, a value of 30 set
        // first would be cut to 10.
        optCards[f]->setRange(field.minimum, field.maximum);
        optCards[f]->setValue(field.value);
    }
    GRF->setVisible(panel_.gridShown);
    // Grid columns count from 1 and drops from 0, so column 4 shows drops[3].
    for (int k = 1; k <= 4; ++k)
        GRF->setCell(0, k, std::to_string(panel_.drops[static_cast<std::size_t>(k - 1)]));
    PanelFilling = false;
}

// Puts panel_ into the script and writes the shuffle's file. Step 0 means that there is no step to
// save.
void frmstrip::SaveShownStep() {
    if (PanelFilling || WindowLoading || panel_.step == 0) return;
    // A full copy, taken before the script is touched, so that memory can be put back if the file
    // cannot be written.
    const ShuffleScriptRecord before = ctx_.shuffles.ShuffleScript;
    shuffle::saveShownStep(ctx_.shuffles.ShuffleScript, panel_);
    if (const auto failure =
            shuffle::saveStep(ctx_.shuffles, ctx_.folders.data, ctx_.settings.Settings.CurrentShuffle)) {
        // Not written: the step goes back to what the file holds.
        ctx_.shuffles.ShuffleScript = before;
        ctx_.ShowMessage(*failure);
        // The handler of the edited control is still running here. Waiting for the event loop lets
        // it finish first, so that the restored values are not overwritten by the edit being
        // completed.
        QTimer::singleShot(0, this, [this] { ShowStep(); });
        return;
    }
    // Only the line's text is renewed. Refilling the list would move the selection back to the
    // first step in the middle of editing.
    const int line = List1->currentRow();
    if (line >= 0)
        List1->item(line)->setText(
            QString::fromStdString(shuffle::describeShuffleStep(ctx_.shuffles.ShuffleScript, panel_.step)));
    // Reached only after a successful write, so listeners are not told of a change that was rolled
    // back.
    ctx_.shuffles.onChanged.notify();
}

void frmstrip::runTool(Tool tool) {
    switch (tool) {
        case Tool::Open:
            // The shuffle is loaded as soon as openLibrary returns, so the opener has to return
            // only after the user has chosen.
            opener_.openLibrary(this);
            LoadCurrentShuffle();
            break;
        case Tool::Defaults:
            opener_.openDefaults(this);
            break;
        case Tool::Editor:
            // exec() blocks until the editor closes. The list is then rebuilt from the script in
            // memory, with no reload from the file.
            frmstdef(ctx_, this).exec();
            RefillStepList();
            break;
        case Tool::Clear:
            // The list is rebuilt only if clearShuffle returns true; otherwise the shown step and
            // the selection stay as they are.
            if (shuffle::clearShuffle(
                    ctx_.shuffles, ctx_.folders.data, ctx_.settings.Settings.CurrentShuffle,
                    ctx_.settings.Settings.TableDecks > 0 ? ctx_.settings.Settings.TableDecks : 6,
                    ctx_.ask()))
                RefillStepList();
            break;
        case Tool::Map: {
            // The shuffle is checked first: if mapMessage gives a text, that is shown instead of
            // the analysis window.
            shuffle::UniformRandom random;
            const auto options = shuffle::designerOptions(ctx_.CurSimSetup, ctx_.CurSeatSetup);
            if (const auto message =
                    shuffle::mapMessage(shuffle::checkShuffle(ctx_.shuffles, options, random)))
                ctx_.ShowMessage(*message);
            else
                frmstan(ctx_, this).exec();
            break;
        }
        case Tool::Help:
            ctx_.ask().showHelp(kFineTuningHelpTopic);
            break;
        case Tool::Exit:
            // Goes through closeEvent, so the check for completeness is made here too.
            close();
            break;
        case Tool::Hidden:
            break;
    }
}

// An incomplete shuffle brings a message but does not keep the window open: the event is accepted
// in either case.
void frmstrip::closeEvent(QCloseEvent* event) {
    shuffle::UniformRandom random;
    const auto options = shuffle::designerOptions(ctx_.CurSimSetup, ctx_.CurSeatSetup);
    if (shuffle::checkShuffle(ctx_.shuffles, options, random) != shuffle::Completeness::Complete)
        ctx_.ShowMessage(shuffle::kNotCompleteOnClosing);
    event->accept();
}

}  // namespace zb
