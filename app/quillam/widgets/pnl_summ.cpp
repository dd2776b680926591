// The summary panel (pnl_summ.h): its controls, their events and the build.
#include "app/quillam/widgets/pnl_summ.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/ask/qt/typed_spin_box.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::quillam {

namespace {

// The order matters: choices() casts the selected row straight to SummaryKind, so row 0 is "Win
// Rate" and row 4 is "Risk". Inserting or moving a word here without the same change in the enum
// would build a different table from the one named.
const char* const kTableKinds[] = {"Win Rate",     "Optimal Win Rate", "DI",          "Optimal DI", "Risk",
                                   "Optimal Risk", "Win/Loss (EV)",    "Opt. c-SCORE"};
// The row number is what travels, not the word: it goes out in deckChosen, into deckIndex, and
// comes back through ShowSummary. Row 0 is "Eight" and row 4 is "Single", so the order must match
// the viewer's own deck list.
const char* const kDeckWords[] = {"Eight", "Six", "Four", "Double", "Single"};

}  // namespace

pnlSumm::pnlSumm(ViewerControls& controls, summary::SummaryViewer& viewer, std::filesystem::path dataFolder,
                 ColourTheme& theme, const SettingsRecord& settings, QWidget* parent)
    : QWidget(parent),
      controls_(controls),
      viewer_(viewer),
      dataFolder_(std::move(dataFolder)),
      table_(summary::newSummaryGrid()) {
    setObjectName("pnlSumm");
    setProperty("helpContext", kSummaryHelpContext);
    // Held false until the constructor's last line, so a DoSumm reached during set-up returns
    // without building. The first table is normally built by ShowSummary.
    TableRefreshEnabled = false;
    WebBar1 = new QLabel(kSummaryTitle, this);
    WebBar1->setObjectName("WebBar1");
    QFont titleFont = WebBar1->font();
    titleFont.setBold(true);
    WebBar1->setFont(titleFont);
    OptTable = new QComboBox(this);
    OptTable->setObjectName("OptTable");
    for (const char* kind : kTableKinds)
        OptTable->addItem(kind);
    OptDecks2 = new QComboBox(this);
    OptDecks2->setObjectName("OptDecks2");
    for (const char* word : kDeckWords)
        OptDecks2->addItem(word);
    OptBC2 = new QCheckBox("Back-Counting", this);
    OptBC2->setObjectName("OptBC2");
    optCBC = new QCheckBox("Optimal Back-Count", this);
    optCBC->setObjectName("optCBC");
    XP6 = new TypedSpinBox(this);
    XP6->setObjectName("XP6");
    const SpinnerControl& entry = controls_.XP[kCountRange];
    // The range must come before the value, because a spin box clamps to the range it has. With
    // Qt's default range of 0 to 99, an entry count of -3 set first would become 0. The signal is
    // connected further down, so this does not write back into controls_.
    XP6->setRange(static_cast<int>(entry.minimum), static_cast<int>(entry.maximum));
    XP6->setValue(static_cast<int>(entry.value));
    GS = new grid::GridView(this);
    GS->setObjectName("GS");
    GS->setDescription(table_);
    cmdBack = new QPushButton("&Back", this);
    cmdBack->setObjectName("cmdBack0");
    cmdPrint = new QPushButton("&Print", this);
    cmdPrint->setObjectName("cmdPrint1");
    cmdhelp = new QToolButton(this);
    cmdhelp->setObjectName("cmdhelp1");
    cmdhelp->setText("?");

    auto* choicesRow = new QHBoxLayout;
    choicesRow->addWidget(new QLabel("Table", this));
    choicesRow->addWidget(OptTable);
    choicesRow->addSpacing(12);
    choicesRow->addWidget(new QLabel("Decks", this));
    choicesRow->addWidget(OptDecks2);
    choicesRow->addSpacing(12);
    choicesRow->addWidget(OptBC2);
    choicesRow->addWidget(XP6);
    choicesRow->addWidget(optCBC);
    choicesRow->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdhelp);
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(cmdBack);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(WebBar1);
    layout->addLayout(choicesRow);
    layout->addWidget(GS, 1);
    layout->addLayout(buttons);

    // Uses clicked, which Qt emits for the user's action but not for setChecked. The optimal
    // back-count handler can therefore tick this box without starting a build of its own.
    connect(OptBC2, &QCheckBox::clicked, this, [this] { DoSumm(); });
    // Ticking the optimal search also ticks back-counting and hides the entry count; unticking
    // shows the entry count again but leaves back-counting as it is. The refresh flag must be true
    // again before DoSumm, which otherwise returns at once.
    connect(optCBC, &QCheckBox::clicked, this, [this](bool ticked) {
        TableRefreshEnabled = false;
        if (ticked) OptBC2->setChecked(true);
        XP6->setVisible(!optCBC->isChecked());
        TableRefreshEnabled = true;
        DoSumm();
    });
    connect(OptDecks2, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (DeckSyncGuard) return;
        // The order of signal and build relies on a direct connection. With a queued one the
        // viewer would follow only after DoSumm had run, and the table would be built from the
        // previous deck's data.
        emit deckChosen(index);
        DoSumm();
    });
    connect(OptTable, &QComboBox::currentIndexChanged, this, [this] {
        if (TableRefreshEnabled) DoSumm();
    });
    connect(XP6, &QSpinBox::valueChanged, this, [this](int value) {
        // The value is stored first because choices() does not carry it: DoSumm gets the entry
        // count through controls_. While a batch is being read the value is still stored and only
        // the build is left out.
        controls_.XP[kCountRange].setValue(value);
        if (!ReadingBatch) DoSumm();
    });
    connect(cmdBack, &QPushButton::clicked, this, [this] {
        hide();
        emit backRequested();
    });
    connect(cmdPrint, &QPushButton::clicked, this, [this] { emit printRequested(kSummaryReportKind); });
    connect(cmdhelp, &QToolButton::clicked, this, [this] { emit helpRequested(kSummaryHelpContext); });
    ApplyColourScheme(this, theme, settings);
    TableRefreshEnabled = true;
}

summary::SummaryChoices pnlSumm::choices() const {
    summary::SummaryChoices c;
    // An empty selection has index -1, which is raised to 0, so the first table kind and the first
    // deck row stand in for it.
    c.tableKind = static_cast<summary::SummaryKind>(std::max(0, OptTable->currentIndex()));
    c.deckIndex = std::max(0, OptDecks2->currentIndex());
    c.backCounting = OptBC2->isChecked();
    c.optimalBackCount = optCBC->isChecked();
    return c;
}

void pnlSumm::ShowSummary(int viewerDeckIndex) {
    // The guard stops the index change from sending deckChosen back to the viewer and from
    // building. The explicit DoSumm then builds once whether or not the index changed, since Qt
    // emits nothing when it stays the same.
    DeckSyncGuard = true;
    OptDecks2->setCurrentIndex(viewerDeckIndex);
    DeckSyncGuard = false;
    DoSumm();
    raise();
    show();
    emit greet(kSummaryGreeting);
}

void pnlSumm::DoSumm() {
    if (!TableRefreshEnabled) return;
    // The run writes into table_ in place, so the view has to be given the description again to
    // show it. Messages go out after that, so a listener that stops to show one does so with the
    // new table already in the grid. A run that returns messages still counts in builds.
    const summary::SummaryRun run = summary::DoSumm(dataFolder_, choices(), viewer_, controls_, table_);
    ++builds;
    GS->setDescription(table_);
    for (const std::string& text : run.messages)
        emit message(QString::fromStdString(text));
}

}  // namespace zb::quillam
