// The bet report panel (pnl_bets.h).
#include "app/quillam/widgets/pnl_bets.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::quillam {

namespace {

// Refills a list box from the viewer's copy of the list. Clearing a box, adding the first entry to
// an empty one and setting the index can each make Qt emit currentIndexChanged, so the caller must
// hold showing_ true around the call. An index of -1 leaves nothing selected.
void showList(QComboBox* box, const ComboControl& list) {
    box->clear();
    for (const std::string& entry : list.entries)
        box->addItem(QString::fromStdString(entry));
    box->setCurrentIndex(list.index);
}

}  // namespace

// Builds the controls, turns their events into the panel's own signals and, when there is a
// parent, fits the panel over it. The lists start empty and the grid has no report: showChoices
// and showReport fill them later, so the panel itself never reads a rule set or computes a bet.
pnlBets::pnlBets(ColourTheme& theme, const SettingsRecord& settings, QWidget* parent) : QWidget(parent) {
    setObjectName("pnlBets");
    setProperty("helpContext", bets::kBetReportHelpContext);
    setAutoFillBackground(true);
    WebBar3 = new QLabel(bets::kBetReportTitle, this);
    WebBar3->setObjectName("WebBar3");
    QFont titleFont("Verdana");
    titleFont.setBold(true);
    titleFont.setPointSize(12);
    WebBar3->setFont(titleFont);
    WebBar3->setStyleSheet("background: #000080; color: white; padding: 4px");
    WebBar5 = new QLabel(this);
    WebBar5->setObjectName("WebBar5");
    WebBar5->setFixedWidth(12);
    WebBar5->setStyleSheet("background: #000080");
    OptRules3 = new QComboBox(this);
    OptRules3->setObjectName("OptRules3");
    OptDecks3 = new QComboBox(this);
    OptDecks3->setObjectName("OptDecks3");
    GOP = new grid::GridView(this);
    GOP->setObjectName("GOP");
    cmdBack = new QPushButton("&Back", this);
    cmdBack->setObjectName("cmdBack1");
    cmdPrint = new QPushButton("&Print", this);
    cmdPrint->setObjectName("cmdPrint0");
    cmdhelp = new QToolButton(this);
    cmdhelp->setObjectName("cmdhelp2");
    cmdhelp->setText("?");

    auto* choices = new QHBoxLayout;
    choices->addWidget(new QLabel("Rules", this));
    choices->addWidget(OptRules3);
    choices->addSpacing(12);
    choices->addWidget(new QLabel("Decks", this));
    choices->addWidget(OptDecks3);
    choices->addStretch();
    choices->addWidget(cmdhelp);
    choices->addWidget(cmdPrint);
    choices->addWidget(cmdBack);
    auto* body = new QVBoxLayout;
    body->addLayout(choices);
    body->addWidget(GOP, 1);
    auto* beside = new QHBoxLayout;
    beside->addWidget(WebBar5);
    beside->addLayout(body, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WebBar3);
    layout->addLayout(beside, 1);

    // A pick is passed on only when the user made it. Without the showing_ test a refill would
    // report -1 when the list is cleared and 0 when its first entry arrives, and the viewer would
    // take both as picks.
    connect(OptRules3, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_) emit rulesChosen(index);
    });
    connect(OptDecks3, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!showing_) emit decksChosen(index);
    });
    connect(cmdBack, &QPushButton::clicked, this, [this] { emit backRequested(); });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { emit printRequested(bets::kBetReportKind); });
    connect(cmdhelp, &QToolButton::clicked, this,
            [this] { emit helpRequested(bets::kBetReportHelpContext); });
    ApplyColourScheme(this, theme, settings);
    if (parent != nullptr) {
        // No layout of the parent manages this panel, so it watches the parent's events to follow
        // its size. The first fit is made by hand here, because a Resize event comes only when the
        // size next changes.
        parent->installEventFilter(this);
        setGeometry(parent->rect());
    }
}

bool pnlBets::eventFilter(QObject* watched, QEvent* event) {
    // Qt sends Resize after the parent has taken its new size, so rect() is already the new one.
    // The event is then handed to the base class, which does not consume it, and the parent still
    // handles its own resize.
    if (watched == parentWidget() && event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void pnlBets::showChoices(const ViewerState& state) {
    // One flag covers both lists. It is enough because a combo box emits its signals during the
    // call that changes it, so they have all been handled before the flag is cleared.
    showing_ = true;
    showList(OptRules3, state.OptRules3);
    showList(OptDecks3, state.OptDecks3);
    showing_ = false;
}

void pnlBets::showReport(const grid::GridDescription& report) {
    GOP->setDescription(report);
}

}  // namespace zb::quillam
