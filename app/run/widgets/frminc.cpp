// The multi-sim rules dialog "Set Rules for Multi-Sims"; see frminc.h.
#include "app/run/widgets/frminc.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/message_window.h"
#include "common/services/qt/qt_text.h"

namespace zb::run {

namespace {

// Shows the rules kept by a MultiSimRulesForm and hands each change the user makes to it at once.
// A chosen kind or a changed number goes to the form, then showForm draws every rule and the
// number of sims again from the form's state. That drawing blocks the signals of the lists and
// spinners, so it is not taken for a change by the user. The window itself keeps no copy of the
// rules.
constexpr int kIncHelpContext = 2100;
constexpr const char* kIncExplanation =
    "You can select up to four separate rules to vary. Multiple sims will be run, one for each combination "
    "of "
    "rules. The number of sims to be run is displayed at the bottom of this screen.";

}  // namespace

frmInc::frmInc(AppContext& context, const SetupFieldLimits& limits, bool roundsPerShoePenetration,
               QWidget* parent)
    : QDialog(parent),
      ctx_(context),
      form_(std::make_unique<MultiSimRulesForm>(
          context.CurSimSetup,
          [&context](const std::function<void(SimSetupRecord&)>& change) {
              // The edit hands over both set-up records, and the form's change is applied to the
              // simulation record only.
              context.setup.edit([&change](SimSetupRecord& sim, SeatSetupRecord&) { change(sim); });
          },
          limits, roundsPerShoePenetration)) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmInc");
    setWindowTitle("MultiSim");
    setModal(true);
    // A box's frame: a title and a close box, at the size it is shown at.
    useMessageFrame(*this);
    setProperty("helpContext", kIncHelpContext);

    auto* layout = new QVBoxLayout(this);
    auto* title = new QLabel("Set Rules for Multi-Sims");
    title->setObjectName("TitleBar");
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);
    auto* text = new QLabel(kIncExplanation);
    text->setObjectName("text1(0)");
    text->setWordWrap(true);
    layout->addWidget(text);

    for (int i = 0; i < kMultiSimRules; ++i) {
        const auto r = static_cast<std::size_t>(i);
        auto* frame = new QGroupBox(QString("Rule %1").arg(i + 1));
        frame->setObjectName(QString("Frame1(%1)").arg(i));
        auto* grid = new QGridLayout(frame);
        grid->addWidget(new QLabel("Vary"), 0, 0);
        cmbR[r] = new QComboBox;
        cmbR[r]->setObjectName(QString("cmbR(%1)").arg(i));
        cmbR[r]->setMinimumContentsLength(18);
        grid->addWidget(cmbR[r], 0, 1);
        // Puts a caption at `column` and its spinner in the next one. The calls below with 2, 4
        // and 6 fill columns 2 to 7, which leaves the empty column 8 to take up the spare width.
        auto spin = [&](std::array<QSpinBox*, kMultiSimRules>& spins,
                        std::array<QLabel*, kMultiSimRules>& labels, const char* name, const char* labelName,
                        const char* caption, int column) {
            labels[r] = new QLabel(caption);
            labels[r]->setObjectName(QString("%1(%2)").arg(labelName).arg(i));
            spins[r] = new TypedSpinBox;
            spins[r]->setObjectName(QString("%1(%2)").arg(name).arg(i));
            // Hidden fields keep their place, so the list does not move.
            for (QWidget* w : {static_cast<QWidget*>(labels[r]), static_cast<QWidget*>(spins[r])}) {
                QSizePolicy policy = w->sizePolicy();
                policy.setRetainSizeWhenHidden(true);
                w->setSizePolicy(policy);
            }
            grid->addWidget(labels[r], 0, column);
            grid->addWidget(spins[r], 0, column + 1);
        };
        spin(spA, lblA, "spA", "lblA", "from", 2);
        spin(spB, lblB, "spB", "lblB", "to", 4);
        spin(spZ, lblZ, "spZ", "lblZ", "by", 6);
        grid->setColumnStretch(8, 1);
        layout->addWidget(frame);

        // textActivated is raised only by the user's own choice, whereas valueChanged is raised by
        // a setValue or a narrowed range in code too. That is why showForm must block the
        // spinners. The numbers 0, 1 and 2 name the from, to and by fields for the form.
        connect(cmbR[r], &QComboBox::textActivated, this, [this, i](const QString& t) { kindChosen(i, t); });
        connect(spA[r], &QSpinBox::valueChanged, this, [this, i](int v) { valueChanged(i, 0, v); });
        connect(spB[r], &QSpinBox::valueChanged, this, [this, i](int v) { valueChanged(i, 1, v); });
        connect(spZ[r], &QSpinBox::valueChanged, this, [this, i](int v) { valueChanged(i, 2, v); });
    }

    auto* bottom = new QHBoxLayout;
    auto* countLabel = new QLabel("Number of Sims:");
    countLabel->setObjectName("Label2");
    SSPanel1 = new QLabel;
    SSPanel1->setObjectName("SSPanel1");
    SSPanel1->setFrameShape(QFrame::Panel);
    SSPanel1->setFrameShadow(QFrame::Sunken);
    SSPanel1->setMinimumWidth(60);
    SSPanel1->setAlignment(Qt::AlignCenter);
    bottom->addWidget(countLabel);
    bottom->addWidget(SSPanel1);
    bottom->addStretch();
    cmdhelp = new QPushButton("&Help");
    cmdhelp->setObjectName("cmdhelp");
    optcc0 = new QPushButton("&Close");
    optcc0->setObjectName("optcc(0)");
    bottom->addWidget(cmdhelp);
    bottom->addWidget(optcc0);
    layout->addLayout(bottom);
    connect(optcc0, &QPushButton::clicked, this, &QDialog::accept);
    connect(cmdhelp, &QPushButton::clicked, this, [this] {
        ctx_.ask().showHelp(kIncHelpContext);
    });

    for (int i = 0; i < kMultiSimRules; ++i) {
        const auto r = static_cast<std::size_t>(i);
        // The first item added to an empty list becomes the current one. The blocker keeps that
        // from being signalled, and showForm selects the rule's own kind afterwards.
        const QSignalBlocker blocker(cmbR[r]);
        for (const std::string& kind : form_->rules()[r].kinds)
            cmbR[r]->addItem(qs(kind));
    }
    // The lists must be filled by now: with empty ones, findText would miss each kind and every
    // box would be made editable.
    showForm();
    // The colours, then every label on the theme's colour.
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    // The search goes down into the rule frames, but it finds only labels that already have this
    // dialog above them. It therefore comes after the layouts have been put in place.
    for (QLabel* label : findChildren<QLabel*>()) {
        QPalette themed = label->palette();
        themed.setColor(QPalette::Window, toQColor(ctx_.theme.colours.ThemeColour));
        label->setPalette(themed);
        label->setAutoFillBackground(true);
    }
    if (parent) move(parent->geometry().center() - rect().center());
}

frmInc::~frmInc() = default;

void frmInc::showForm() {
    for (int i = 0; i < kMultiSimRules; ++i) {
        const auto r = static_cast<std::size_t>(i);
        const MultiSimRulesForm::Rule& rule = form_->rules()[r];
        {
            const QSignalBlocker blocker(cmbR[r]);
            // The match is exact and minds upper and lower case; -1 means that the kind is not in
            // the list.
            const int index = cmbR[r]->findText(qs(rule.kindText));
            if (index >= 0) {
                // An earlier drawing may have left the box editable for a kind outside the list,
                // so this is set back each time.
                cmbR[r]->setEditable(false);
                cmbR[r]->setCurrentIndex(index);
            } else {
                // A stored kind this list does not offer is still shown.
                cmbR[r]->setEditable(true);
                cmbR[r]->setEditText(qs(rule.kindText));
            }
        }
        const std::array<std::pair<QSpinBox*, const MultiSimRulesForm::Spin*>, 3> spins = {
            {{spA[r], &rule.from}, {spB[r], &rule.to}, {spZ[r], &rule.by}}};
        for (const auto& [box, spin] : spins) {
            // Without the blocker, a spinner at 50 given the range 1 to 8 would signal 8, and
            // valueChanged would write that into the form in place of the form's own value.
            const QSignalBlocker blocker(box);
            // The range goes first because setValue is held to the range in force: with an old
            // range of 1 to 8, a new value of 50 would end as 8.
            box->setRange(spin->limits.low, spin->limits.high);
            box->setValue(spin->value);
        }
        for (QWidget* w :
             {static_cast<QWidget*>(spA[r]), static_cast<QWidget*>(spB[r]), static_cast<QWidget*>(spZ[r]),
              static_cast<QWidget*>(lblA[r]), static_cast<QWidget*>(lblB[r]), static_cast<QWidget*>(lblZ[r])})
            w->setVisible(rule.valuesShown);
    }
    SSPanel1->setText(QString::number(form_->numberOfSims()));
}

// The controls are drawn again whether or not the form returns a message, and before it is shown,
// so the list already has the kind the form settled on when the user reads it.
void frmInc::kindChosen(int rule, const QString& text) {
    const auto message = form_->chooseKind(rule, text.toStdString());
    showForm();
    if (message) ctx_.ShowMessage(*message);
}

// All the rules are drawn again, not just this one, so whatever the form has changed in answer to
// the value shows at once, the number of sims included.
void frmInc::valueChanged(int rule, int field, int value) {
    form_->setValue(rule, field, value);
    showForm();
}

}  // namespace zb::run
