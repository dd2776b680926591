// The shuffle defaults window; see frmstd.h.
#include "app/shuffle/widgets/frmstd.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/shuffle/logic/shuffle_defaults.h"
#include "app/shuffle/widgets/riffle_grid.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/services/qt/colour_scheme.h"

namespace zb {

namespace {

// Shows the stored step defaults as a form of controls and writes them back when the window
// closes. The constructor has loadDefaults fill a DefaultsForm from the settings and gives the
// controls their first values from it. The override of done goes the other way: it gathers the
// controls into a fresh form and hands it to closeDefaults inside an edit of both the setup and
// the settings. Only when no refusal comes back does QDialog::done run and end the window. Exit
// leads through done as well, so there is no way out of the window that drops the entries on
// purpose.
constexpr int kDefaultsHelpTopic = 202;

QSpinBox* spinner(const char* name, shuffle::SpinRange range, int value) {
    auto* s = new TypedSpinBox;
    s->setObjectName(name);
    // The range is widened to take in the stored value, because setValue would otherwise clamp it
    // and closing would store the clamped number. With a range of 0 to 10 and a stored 15, the
    // spinner runs from 0 to 15.
    s->setRange(std::min(range.minimum, value), std::max(range.maximum, value));
    s->setValue(value);
    s->setMinimumWidth(70);
    return s;
}

QCheckBox* box(const char* name, const char* caption, bool checked) {
    auto* b = new QCheckBox(caption);
    b->setObjectName(name);
    b->setChecked(checked);
    return b;
}

QGroupBox* group(const char* heading) {
    auto* g = new QGroupBox(heading);
    QFont bold = g->font();
    bold.setBold(true);
    g->setFont(bold);
    return g;
}

}  // namespace

frmstd::frmstd(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmstd");
    setWindowTitle("Shuffle Defaults");
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    shuffle::DefaultsForm form;
    // The form is captured by reference so that it outlives the update call, since the controls
    // further down are filled from it.
    ctx_.settings.update([&](SettingsRecord& s) { form = shuffle::loadDefaults(s, ctx_.CurSimSetup); });

    auto* outer = new QVBoxLayout(this);
    auto* text = new QLabel(
        "Whenever you add a shuffle step via the Video Editor, parameters are set according to the defaults "
        "below set at that time. You can overide these settings, step by step, on the Fine Tuning screen.");
    text->setWordWrap(true);
    text->setFrameShape(QFrame::Panel);
    text->setFrameShadow(QFrame::Sunken);
    outer->addWidget(text);

    auto* columns = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    // Each call gives its two radio buttons a group box of their own. Qt makes radio buttons
    // exclusive among those with the same parent, so the grab pair and the plug pair do not switch
    // each other off. The unit picks the checked button by index and must be 0 or 1, as the array
    // has two entries. The object names carry the index: "optq" with 1 becomes "optq(1)".
    auto units = [](const char* title, std::array<QRadioButton*, 2>& options, const char* name, int unit) {
        auto* frame = new QGroupBox(title);
        auto* l = new QVBoxLayout(frame);
        const char* captions[2] = {"By Percentage of Pile", "By Number of Cards"};
        for (int i = 0; i < 2; ++i) {
            options[static_cast<std::size_t>(i)] = new QRadioButton(captions[i]);
            options[static_cast<std::size_t>(i)]->setObjectName(QString("%1(%2)").arg(name).arg(i));
            l->addWidget(options[static_cast<std::size_t>(i)]);
        }
        options[static_cast<std::size_t>(unit)]->setChecked(true);
        return frame;
    };
    auto labelled = [](QGridLayout* grid, int row, const char* label, QWidget* field) {
        grid->addWidget(new QLabel(label), row, 0);
        grid->addWidget(field, row, 1);
    };

    auto* grab = group("     Grab Defaults");
    auto* grabLayout = new QGridLayout(grab);
    // The unit box takes row 0 across both columns, so the labelled spinner starts at row 1.
    grabLayout->addWidget(units("Grab From Pile Quantities", optq, "optq", form.grabUnit), 0, 0, 1, 2);
    grabSpread = spinner("optCards(2)", shuffle::kGrabSpreadRange, form.grabSpread);
    labelled(grabLayout, 1, "Plus or Minus", grabSpread);
    left->addWidget(grab);

    auto* plug = group("     Plug Defaults");
    auto* plugLayout = new QGridLayout(plug);
    plugLayout->addWidget(units("Plug Position", optpq, "optpq", form.plugUnit), 0, 0, 1, 2);
    plugSpread = spinner("optCards(5)", shuffle::kPlugSpreadRange, form.plugSpread);
    labelled(plugLayout, 1, "Plus or Minus", plugSpread);
    left->addWidget(plug);

    auto* strip = group("     Strip Defaults");
    auto* stripLayout = new QGridLayout(strip);
    topStrip = spinner("optCards(0)", shuffle::kStripRange, form.topStrip);
    bottomStrip = spinner("optCards(1)", shuffle::kStripRange, form.bottomStrip);
    stripSpread = spinner("optCards(6)", shuffle::kStripSpreadRange, form.stripSpread);
    labelled(stripLayout, 0, " Cards per top strip", topStrip);
    labelled(stripLayout, 1, " Cards per bottom strip", bottomStrip);
    labelled(stripLayout, 2, "Plus or Minus", stripSpread);
    left->addWidget(strip);

    auto* riffle = group("     Riffle Defaults");
    auto* riffleLayout = new QVBoxLayout(riffle);
    GRF = new RiffleGrid({"Percent", "End"});
    GRF->setObjectName("GRF");
    GRF->setMinimumWidth(300);
    // Grid columns 1 to 4 hold the array entries 0 to 3, with the percentages in row 0 and the end
    // values in row 1. Column 3 of row 1, for example, shows end[2]. The loop in done reads the
    // cells back by the same mapping, so the two must change together.
    for (int k = 1; k <= 4; ++k) {
        GRF->setCell(0, k, form.percent[static_cast<std::size_t>(k - 1)]);
        GRF->setCell(1, k, form.end[static_cast<std::size_t>(k - 1)]);
    }
    riffleLayout->addWidget(GRF);
    OptMatch = box("OptMatch", "Match uneven grabs", form.matchUnevenGrabs);
    riffleLayout->addWidget(OptMatch);
    right->addWidget(riffle);

    auto* general = group("     General");
    auto* generalLayout = new QVBoxLayout(general);
    OptNeat = box("OptNeat", "Keep piles in neat columns", form.keepPilesNeat);
    optTB = box("optTB", "Cards numbered Bottom to Top", form.bottomToTop);
    generalLayout->addWidget(OptNeat);
    generalLayout->addWidget(optTB);
    right->addWidget(general);

    auto* pickup = group("     Pickup Order");
    auto* pickupLayout = new QVBoxLayout(pickup);
    OptPick1 = box("OptPick1", "Cards in Seat 1 discarded last", form.seatOneLast);
    OptPick2 = box("OptPick2", "Dealer's cards in order dealt", form.dealerInOrder);
    pickupLayout->addWidget(OptPick1);
    pickupLayout->addWidget(OptPick2);
    right->addWidget(pickup);
    right->addStretch(1);
    columns->addLayout(left);
    columns->addLayout(right);
    outer->addLayout(columns);

    auto* buttons = new QHBoxLayout;
    auto* exit = new QPushButton("E&xit");
    exit->setObjectName("cmdExit");
    auto* help = new QPushButton("Help");
    help->setObjectName("cmdhelp");
    buttons->addStretch(1);
    buttons->addWidget(exit);
    buttons->addWidget(help);
    outer->addLayout(buttons);
    // QDialog::reject calls the virtual done, so Exit stores the controls and can be held up by a
    // refused grid.
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    connect(help, &QPushButton::clicked, this, [this] { ctx_.ask().showHelp(kDefaultsHelpTopic); });
    // This comes after the controls are made, so that the scheme is applied to the complete
    // window.
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
}

// The result code plays no part in what is stored: accepting and rejecting save alike, and the
// code is only passed on to QDialog once the form is taken.
void frmstd::done(int result) {
    shuffle::DefaultsForm form;
    // One button of each pair is checked from the start and the pair is exclusive, so looking at
    // the second one is enough to tell 1 from 0.
    form.grabUnit = optq[1]->isChecked() ? 1 : 0;
    form.plugUnit = optpq[1]->isChecked() ? 1 : 0;
    form.grabSpread = grabSpread->value();
    form.plugSpread = plugSpread->value();
    form.stripSpread = stripSpread->value();
    form.topStrip = topStrip->value();
    form.bottomStrip = bottomStrip->value();
    form.keepPilesNeat = OptNeat->isChecked();
    form.bottomToTop = optTB->isChecked();
    form.matchUnevenGrabs = OptMatch->isChecked();
    form.seatOneLast = OptPick1->isChecked();
    form.dealerInOrder = OptPick2->isChecked();
    for (int k = 1; k <= 4; ++k) {
        form.percent[static_cast<std::size_t>(k - 1)] = GRF->cell(0, k);
        form.end[static_cast<std::size_t>(k - 1)] = GRF->cell(1, k);
    }
    // The options and spinners are kept even when the grid is refused.
    std::optional<std::string> refusal;
    // The edits are nested because closeDefaults needs the settings and the setup records
    // together. The refusal is captured by reference and is acted on after both edits have
    // returned, so the message box does not open in the middle of an edit.
    ctx_.setup.edit([&](SimSetupRecord& setup, SeatSetupRecord&) {
        ctx_.settings.update([&](SettingsRecord& s) { refusal = shuffle::closeDefaults(form, s, setup); });
    });
    if (refusal) {
        ctx_.ShowMessage(*refusal);
        return;  // the window stays open
    }
    QDialog::done(result);
}

}  // namespace zb
