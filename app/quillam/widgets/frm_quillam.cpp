// The "Quillam It!" batch window; see frm_quillam.h.
#include "app/quillam/widgets/frm_quillam.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/context/app_context.h"
#include "app/context/stop_all_key.h"
#include "app/context/window_ports.h"
#include "app/quillam/logic/batch_checks.h"
#include "app/quillam/logic/batch_run.h"
#include "app/quillam/widgets/quillam_windows.h"
#include "app/quillam/widgets/sims_archive_page.h"
#include "app/run/logic/job_progress_text.h"
#include "app/run/qt/batch_launch.h"
#include "app/setup/logic/setup_windows.h"
#include "app/strategy/logic/two_hands.h"
#include "common/archive/run_archive.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/records/bet_strategy_record.h"
#include "common/records/play_strategy_record.h"
#include "common/records/setup_pair.h"
#include "common/services/messages.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/desktop_services.h"
#include "common/services/qt/message_window.h"

namespace zb::quillam {

namespace fs = std::filesystem;
using namespace batch;

namespace {

// Runs the batch window: five stacked pages, the set-up they edit and the one batch started from
// them. Load fills the controls from the open set-up; the Rules page travels through rules_, the
// Sim page through a SimPage value, and both are written back into the set-up when a page is left
// or the window closes. Go checks the inputs, copies set-up and page into a request and launches
// it. The job owner then reports through jobProgress and jobEnded, while running_ decides which
// controls show and whether the window may close.
constexpr const char* kSimPageText =
    "Generate your own set of simulations. Enter a name and the number of rounds to be simmed per game. You "
    "can "
    "exclude some of the sims if you wish. A set of sims can take from a minute to a day depending on the "
    "number "
    "of rules and decks selected and number of rounds. At least 400 million rounds should be run. Results "
    "are "
    "stored in the Archives.";
constexpr const char* kArchivePageText =
    "Select a file and click View to work with its contents. You can Import additional files from the web by "
    "clicking on the Web button.";
constexpr const char* kRulesPageText =
    "Enter the Strategy and Rules on this page and then click Sim Page at the bottom right.";
// The set-up that companion mode reads at Load and writes back; otherwise the window works under
// the main window's current set-up name.
constexpr const char* kCompanionSetupName = "Qmd2";
// Read at closing outside companion mode, to give the main window back the set-up it had.
constexpr const char* kSavedSetupName = kQuillamKeptSetupName;
// The control character that Ctrl+T yields as key text: T is the twentieth letter.
constexpr int kCtrlT = 20;
constexpr int kQuickPrimerTopic = 111;
constexpr const char* kBatchManual = "ZbQmManualV6.pdf";
constexpr int kStartPageMs = 1500;
constexpr int kMostPlayers = 7;
constexpr int kNotesWidth = 80;

const std::array<const char*, 5> kDeckCaptions{"Single Deck", "Double Deck", "Four Deck", "Six Deck",
                                               "Eight Deck"};
// Takes the place of kDeckCaptions while the odd-deck box is ticked. Positions match, so box 1
// reads "Three Deck" for "Double Deck", and the first and last boxes keep their texts.
const std::array<const char*, 5> kOddDeckCaptions{"Single Deck", "Three Deck", "Five Deck", "Seven Deck",
                                                  "Eight Deck"};

// The bytes are read as UTF-8, as QString::fromStdString does.
QString q(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

frmQuillam::frmQuillam(AppContext& ctx, QWidget* parent, std::string commandLine,
                       setup::SetupWindows* strategyWindows)
    : QDialog(parent), ctx_(ctx), commandLine_(std::move(commandLine)), strategyWindows_(strategyWindows) {
    tellTypedCorrections(*this, ctx.ask());
    addStopAllKey(*this, ctx);
    setWindowTitle(kQuillamCaption);
    auto* layout = new QVBoxLayout(this);
    vtabx = new QStackedWidget(this);
    layout->addWidget(vtabx);
    buildHomePage();
    buildArchivePage();
    buildSimPage();
    buildRulesPage();
    buildStartPage();
    // The pages enter the stack in array order, and showPage casts a Page to the stack's index.
    // The number each build function uses for its page must therefore stay equal to that Page's
    // value.
    for (QWidget* page : pages)
        vtabx->addWidget(page);
    Timer3 = new QTimer(this);
    Timer3->setSingleShot(true);
    // Load starts this timer in companion mode only: the start page stands for 1.5 seconds and
    // then gives way to the home page.
    Timer3->setInterval(kStartPageMs);
    connect(Timer3, &QTimer::timeout, this, [this] {
        PageState = Page::Home;
        DoTran1();
    });
    // Installed on the application, not on this window, so that eventFilter sees a key before the
    // text box that has the focus.
    qApp->installEventFilter(this);
    // The program ending (a logout) while a batch plays: the owner's stop at
    // the exit is then no Abort of the user's.
    connect(qApp, &QCoreApplication::aboutToQuit, this, [this] {
        if (running_ && run_) run_->programEnding();
    });
}

frmQuillam::~frmQuillam() {
    qApp->removeEventFilter(this);
    // The batch is the job owner's: it stops, and tells this window nothing more.
    // The window goes with a batch playing only as the program ends (its
    // close waits for the batch): the next start names the batch.
    if (run_) {
        // The listener goes first, so that stopping the batch cannot call back into a window that
        // is being destroyed. programEnding comes before the stop, so that the stop is not taken
        // for an Abort.
        run_->setListener(nullptr);
        if (running_) run_->programEnding();
        ctx_.jobs().stop(runJob_);
    }
}

// ---- Building the pages ----

void frmQuillam::buildHomePage() {
    auto* page = new QWidget;
    pages[0] = page;
    auto* grid = new QGridLayout(page);
    // cmdDo: the archive page, View previous, the Rules page, the calculators
    const std::array<const char*, 4> doCaptions{"Archives", "View Previous", "Rules && Strategy", "Calculators"};
    for (int i = 0; i < 4; ++i) {
        auto* button = new QPushButton(doCaptions[static_cast<std::size_t>(i)], page);
        button->setMinimumSize(180, 90);
        // Two buttons to a row: button 2 stands in row 1, column 0.
        grid->addWidget(button, i / 2, i % 2);
        connect(button, &QPushButton::clicked, this, [this, i] {
            if (i == 0) {
                PageState = Page::Archives;
                DoTran1();
            } else if (i == 1) {
                // archivePage is made only by buildArchivePage, which runs after this function.
                // That works because the pointer is read at the click, not when the button is
                // connected.
                archivePage->viewPrevious();
            } else if (i == 2) {
                PageState = Page::Rules;
                DoTran1();
            } else {
                ctx_.windows.charts().showCalculators(this);
            }
        });
    }
    auto* buttons = new QHBoxLayout;
    // The handler's type is left open so that each button can pass its own lambda. The window is
    // the connection's context, which ends the connection when the window goes.
    const auto addButton = [&](const char* caption, auto handler) {
        auto* button = new QPushButton(caption, page);
        buttons->addWidget(button);
        connect(button, &QPushButton::clicked, this, handler);
    };
    addButton("&Preferences", [this] {
        ctx_.windows.setup().showPreferences(this);
        // Coloured again after the preferences, so that a scheme changed there can show in this
        // window too.
        ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    });
    addButton("&Quick Primer", [this] { ctx_.ask().showHelp(kQuickPrimerTopic); });
    addButton("&About", [this] { ctx_.windows.setup().showAbout(this); });
    addButton("Manual (PDF)", [this] { OpenPdf(kBatchManual, ctx_.folders.program, ctx_.desktop, this); });
    grid->addLayout(buttons, 2, 0, 1, 2);
}

void frmQuillam::buildArchivePage() {
    auto* page = new QWidget;
    pages[1] = page;
    auto* layout = new QVBoxLayout(page);
    auto* text = new QLabel(kArchivePageText, page);
    text->setWordWrap(true);
    layout->addWidget(text);
    archivePage = new SimsArchivePage(ctx_, page);
    layout->addWidget(archivePage, 1);
    // The archive page owns this row of buttons; Sort and Exit are added to it so that they stand
    // beside the page's own.
    QHBoxLayout* buttons = archivePage->buttonRow;
    SSCommand5 = new QPushButton("&Sort", page);
    buttons->addWidget(SSCommand5);
    connect(SSCommand5, &QPushButton::clicked, this, [this] {
        // The next sort order is put into the settings before the list is loaded again.
        ctx_.settings.update([](SettingsRecord& s) { s.QmArchiveSort = nextSortOrder(s.QmArchiveSort); });
        archivePage->LoadSSTX();
    });
    auto* exit = new QPushButton("Exit", page);
    buttons->addWidget(exit);
    connect(exit, &QPushButton::clicked, this, [this] {
        PageState = Page::Home;
        DoTran1();
    });
}

void frmQuillam::buildSimPage() {
    auto* page = new QWidget;
    pages[2] = page;
    auto* layout = new QVBoxLayout(page);
    auto* intro = new QLabel(kSimPageText, page);
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto* top = new QFormLayout;
    Text3 = new QLineEdit(page);
    Text3->setMaxLength(60);
    Text2 = new QLineEdit("50", page);
    lowestCount = new TypedSpinBox(page);
    lowestCount->setRange(-40, 40);
    top->addRow("Sim Name:", Text3);
    top->addRow(" Rounds (Millions):", Text2);
    top->addRow(" Lowest Count Tracked:", lowestCount);
    OptAuto = new QCheckBox("Automatically calculate lowest count tracked", page);
    top->addRow(OptAuto);
    layout->addLayout(top);

    auto* middle = new QHBoxLayout;
    auto* decks = new QGroupBox("Included Decks", page);
    auto* deckGrid = new QGridLayout(decks);
    deckGrid->addWidget(new QLabel("Players", decks), 0, 1);
    // Box b and spin box b belong together throughout: readSimPage and showSimPage move them as
    // decks[b] and players[b]. Row 0 holds the heading, hence the b + 1.
    for (std::size_t b = 0; b < 5; ++b) {
        OptDecks[b] = new QCheckBox(kDeckCaptions[b], decks);
        XP[b] = new TypedSpinBox(decks);
        XP[b]->setRange(1, kMostPlayers);
        deckGrid->addWidget(OptDecks[b], static_cast<int>(b) + 1, 0);
        deckGrid->addWidget(XP[b], static_cast<int>(b) + 1, 1);
    }
    cmbDD = new QComboBox(decks);
    cmbDD->addItems({"Normal", "DD10", "DD9"});
    deckGrid->addWidget(new QLabel("SD Rules", decks), 6, 0);
    deckGrid->addWidget(cmbDD, 6, 1);
    OptHU = new QCheckBox("Add Heads Up sims (doubles sim time)", decks);
    opt357 = new QCheckBox("3, 5, and 7 deck sims", decks);
    deckGrid->addWidget(OptHU, 7, 0, 1, 2);
    deckGrid->addWidget(opt357, 8, 0, 1, 2);
    deckGrid->setRowStretch(9, 1);
    // Only the captions change; the ticks stay on the same five boxes, and what they mean is
    // settled by the oddDecks flag sent with them.
    connect(opt357, &QCheckBox::toggled, this, [this](bool odd) {
        for (std::size_t b = 0; b < 5; ++b)
            OptDecks[b]->setText(odd ? kOddDeckCaptions[b] : kDeckCaptions[b]);
    });
    // `activated` comes from the user's choice alone, so the setCurrentIndex in Load does not
    // write back into the set-up.
    connect(cmbDD, qOverload<int>(&QComboBox::activated), this, [this](int index) {
        ctx_.setup.edit([index](SimSetupRecord& sim, SeatSetupRecord&) {
            sim.QmDoubleKind = static_cast<std::int16_t>(index);
        });
    });
    middle->addWidget(decks);

    auto* rules = new QGroupBox("Included Rules", page);
    auto* ruleGrid = new QGridLayout(rules);
    for (std::size_t r = 0; r < 8; ++r) {
        OptRules[r] = new QCheckBox(kRuleCaptions[r], rules);
        // Four rules to a column: rule 5 stands in row 1 of the second column.
        ruleGrid->addWidget(OptRules[r], static_cast<int>(r % 4), static_cast<int>(r / 4));
    }
    auto* note = new QLabel("Each rule checked is run for both ReSplit Aces and not.", rules);
    note->setWordWrap(true);
    ruleGrid->addWidget(note, 4, 0, 1, 2);
    ruleGrid->setRowStretch(5, 1);
    middle->addWidget(rules);

    auto* options = new QVBoxLayout;
    cmdWong = new QPushButton("&Wonging", page);
    cmdTwoHands = new QPushButton("&Two Hands", page);
    cmdMarrick = new QPushButton("&Depth-Bets", page);
    SSCommand8 = new QPushButton("Set Max Threads", page);
    for (QPushButton* b : {cmdWong, cmdTwoHands, cmdMarrick, SSCommand8})
        options->addWidget(b);
    options->addStretch();
    connect(cmdWong, &QPushButton::clicked, this, [this] {
        // The batch's betting strategy is always 29998: its editor opens on it.
        if (strategyWindows_) {
            setup::SetupWindows::BetRequest request;
            request.strategy = kWongingBetStrategy;
            request.wongOnly = true;
            strategyWindows_->betStrategyEditor(request);
        }
        // Marquee follows each of the three editors because its bold captions depend on what they
        // store: the Wonging strategy on disk and two fields of the set-up.
        Marquee();
    });
    connect(cmdTwoHands, &QPushButton::clicked, this, [this] {
        ctx_.windows.strategy().editTwoHandsBetting(this);
        Marquee();
    });
    connect(cmdMarrick, &QPushButton::clicked, this, [this] {
        ctx_.windows.strategy().editDepthBetting(this);
        Marquee();
    });
    connect(SSCommand8, &QPushButton::clicked, this,
            [this] { ctx_.windows.strategy().showBatchThreads(this); });
    middle->addLayout(options);
    layout->addLayout(middle);

    notesPanel = new QLabel("Notes:", page);
    SimNotes = new QLineEdit(page);
    SimNotes->setMaxLength(kNotesWidth);
    auto* notes = new QHBoxLayout;
    notes->addWidget(notesPanel);
    notes->addWidget(SimNotes);
    layout->addLayout(notes);

    PnlPP = new QWidget(page);
    auto* progress = new QHBoxLayout(PnlPP);
    PnlInProgress = new QLabel("Sims Running", PnlPP);
    progress->addWidget(PnlInProgress);
    progress->addWidget(new QLabel("Progress:", PnlPP));
    Progress = new QProgressBar(PnlPP);
    Progress->setRange(0, 100);
    progress->addWidget(Progress, 1);
    cpuLabel = new QLabel("CPU Usage:", PnlPP);
    txtCPU = new QLineEdit(PnlPP);
    txtCPU->setReadOnly(true);
    txtCPU->setAlignment(Qt::AlignCenter);
    txtCPU->setMaximumWidth(60);
    progress->addWidget(cpuLabel);
    progress->addWidget(txtCPU);
    layout->addWidget(PnlPP);
    // The row stays hidden until setRunning shows it for a batch.
    PnlPP->hide();

    auto* buttons = new QHBoxLayout;
    cmdReset = new QPushButton("View Results", page);
    cmdAbort = new QPushButton("&Abort", page);
    cmdGo = new QPushButton("Go", page);
    cmdExit = new QPushButton("E&xit", page);
    buttons->addWidget(cmdReset);
    buttons->addStretch();
    buttons->addWidget(cmdAbort);
    buttons->addWidget(cmdGo);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    // View Results appears only when a batch has completed, and Go hides it again.
    cmdReset->hide();
    cmdAbort->hide();
    connect(cmdGo, &QPushButton::clicked, this, &frmQuillam::cmdGo_Click);
    connect(cmdAbort, &QPushButton::clicked, this, &frmQuillam::cmdAbort_Click);
    connect(cmdReset, &QPushButton::clicked, this, &frmQuillam::cmdReset_Click);
    connect(cmdExit, &QPushButton::clicked, this, [this] {
        // In companion mode this button, which Load renames "&Back", only goes back to the Rules
        // page. Otherwise it closes the window, and closeEvent does the storing.
        if (ctx_.QmMode) {
            PageState = Page::Rules;
            DoTran1();
        } else {
            close();
        }
    });
}

void frmQuillam::buildRulesPage() {
    auto* page = new QWidget;
    pages[3] = page;
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel(kRulesPageText, page));
    auto* columns = new QHBoxLayout;

    auto* strategy = new QGroupBox("Strategy", page);
    auto* strategyLayout = new QVBoxLayout(strategy);
    pnlbased = new QLabel(" Click below to select playing strategy", strategy);
    auto* attach = new QPushButton("Attach a Strategy", strategy);
    auto* define = new QPushButton("Define/Edit Strategies", strategy);
    aceAdjust = new TypedSpinBox(strategy);
    aceAdjust->setRange(-99, 99);
    strategyLayout->addWidget(pnlbased);
    strategyLayout->addWidget(attach);
    strategyLayout->addWidget(define);
    auto* ace = new QFormLayout;
    ace->addRow(" Ace Side Count Adjustment:", aceAdjust);
    strategyLayout->addLayout(ace);
    connect(attach, &QPushButton::clicked, this, &frmQuillam::attachStrategy);
    connect(define, &QPushButton::clicked, this, [this] {
        // Seat 0 is the seat whose strategy the batch plays, so the editor opens on that seat's
        // number.
        if (strategyWindows_)
            strategyWindows_->definePlayingStrategy(ctx_.CurSeatSetup.SeatPlayNumber[0], false);
        ctx_.ShowMessage(
            "Note: If you wish to set a user strategy for this player, you need to hit ATTACH A STRATEGY and "
            "click "
            "on a User Strategy.");
    });

    auto* tc = new QGroupBox("True Count Calculation", strategy);
    auto* tcLayout = new QGridLayout(tc);
    // The group gives each button its index as id and lets one be ticked at a time. The settlement
    // buttons have a group of their own, so the two choices do not disturb each other.
    auto* rounding = new QButtonGroup(tc);
    const std::array<const char*, 4> roundings{"Round", "Truncate", "Floor", "Stat. Round"};
    for (std::size_t i = 0; i < 4; ++i) {
        opttcd[i] = new QRadioButton(roundings[i], tc);
        rounding->addButton(opttcd[i], static_cast<int>(i));
        tcLayout->addWidget(opttcd[i], static_cast<int>(i), 0);
    }
    optCustTCOn = new QCheckBox("Custom TC On", tc);
    auto* custom = new QPushButton("Set Custom", tc);
    connect(custom, &QPushButton::clicked, this, [this] {
        if (!strategyWindows_) return;
        // The table window edits a copy; what it leaves is put in place in
        // one edit once it has closed.
        SimSetupRecord sim = ctx_.CurSimSetup;
        strategyWindows_->customTrueCount(sim, 0);
        // The copy replaces the whole sim record, not just the table, so nothing else should edit
        // the set-up between taking the copy and this line.
        ctx_.setup.edit([&sim](SimSetupRecord& open, SeatSetupRecord&) { open = sim; });
        if (!optCustTCOn->isChecked())
            ctx_.ShowMessage("Set the Custom TC Calc On option on to use your Custom TC Calculation Table.");
    });
    tcLayout->addWidget(optCustTCOn, 0, 1);
    tcLayout->addWidget(custom, 1, 1);
    const std::array<const char*, 2> resolutionLabels{"Resolution (1,2 decks)", "Resolution (4,6,8 decks)"};
    for (std::size_t i = 0; i < 2; ++i) {
        cmbTCR[i] = new QComboBox(tc);
        cmbTCR[i]->addItems({"Full Deck", "Half Deck", "Quarter Deck", "Exact Card"});
        tcLayout->addWidget(new QLabel(resolutionLabels[i], tc), 4 + static_cast<int>(i), 0);
        tcLayout->addWidget(cmbTCR[i], 4 + static_cast<int>(i), 1);
    }
    strategyLayout->addWidget(tc);
    columns->addWidget(strategy);

    auto* rulesBox = new QGroupBox("Rules", page);
    auto* grid = new QGridLayout(rulesBox);
    cmbHDD = new QComboBox(rulesBox);
    cmbHDD->addItems(
        {"No hard hand", "11 only", "11 or 10", "11, 10 or 9", "11, 10, 9 or 8", "Any hard hand"});
    cmbSDD = new QComboBox(rulesBox);
    cmbSDD->addItems({"No soft hand", "A8 and A9 only", "Any soft hand"});
    maxDoubleCards = new TypedSpinBox(rulesBox);
    maxDoubleCards->setRange(2, 21);
    splitHands = new TypedSpinBox(rulesBox);
    splitHands->setRange(1, 21);
    burnCards = new TypedSpinBox(rulesBox);
    burnCards->setRange(0, 52);
    int row = 0;
    grid->addWidget(new QLabel(" Hard DD on ", rulesBox), row, 0);
    grid->addWidget(cmbHDD, row++, 1);
    grid->addWidget(new QLabel(" Soft DD on ", rulesBox), row, 0);
    grid->addWidget(cmbSDD, row++, 1);
    grid->addWidget(new QLabel(" Max cards to Double down", rulesBox), row, 0);
    grid->addWidget(maxDoubleCards, row++, 1);
    grid->addWidget(new QLabel(" Split to how many hands", rulesBox), row, 0);
    grid->addWidget(splitHands, row++, 1);
    grid->addWidget(new QLabel(" Burn Cards", rulesBox), row, 0);
    grid->addWidget(burnCards, row++, 1);
    // The constant beside each caption is the box's key in optx and in the rule values, so this
    // list can be put in another order without changing what a box means.
    const std::vector<std::pair<int, const char*>> boxes{
        {kNoAceSplits, "No Ace splits"},
        {kMultipleDrawsAfterAceSplit, "Multiple draws after Ace split"},
        {kNoHoleCard, "No dealer hole card dealt"},
        {kPeekOnTen, "Dealer peeks on 10"},
        {kPeekOnAce, "Dealer peeks on Ace"},
        {kShowBurnCards, "Dealer shows burn cards"},
        {kEarlySurrenderTen, "Early Surrender vs. 10"},
        {kInsurance, "Insurance"},
    };
    for (const auto& [index, caption] : boxes) {
        auto* box = new QCheckBox(caption, rulesBox);
        optx[index] = box;
        grid->addWidget(box, row++, 0, 1, 2);
        // A structured binding cannot be captured by a lambda before C++20, hence the plain copy.
        const int boxIndex = index;
        // Only these boxes pass through ruleBoxChanged. The four boxes made below have no handler
        // and are read when the page is stored.
        connect(box, &QCheckBox::toggled, this, [this, boxIndex] { ruleBoxChanged(boxIndex); });
    }
    earlySurrenderAce = new QCheckBox("Early Surrender vs. Ace", rulesBox);
    multiCardSurrender = new QCheckBox("Multi-Card Surrender", rulesBox);
    insureBlackjackOnly = new QCheckBox("Insure Blackjack Only", rulesBox);
    blackjackPays = new QCheckBox(kBlackjackPaysCaption, rulesBox);
    BonusP15 = new QLineEdit("15", rulesBox);
    BonusP15->setMaximumWidth(70);
    for (QCheckBox* box : {earlySurrenderAce, multiCardSurrender, insureBlackjackOnly})
        grid->addWidget(box, row++, 0, 1, 2);
    // The row number is not advanced here: the box and its payoff field share one row, and the
    // field's line moves on.
    grid->addWidget(blackjackPays, row, 0);
    grid->addWidget(BonusP15, row++, 1);
    auto* payNote =
        new QLabel("Use 15:10 for the normal 3:2 payoff. 12:10 would indicate the 6:5 scam BJ.", rulesBox);
    payNote->setWordWrap(true);
    grid->addWidget(payNote, row++, 0, 1, 2);
    auto* settlement = new QButtonGroup(rulesBox);
    const std::array<const char*, 4> nh{"Blackjack Wins All", "Original Bets && Busted (OBBO)",
                                        "Original Bets Only (OBO)", "Busted Bets + 1 (BB+1)"};
    for (std::size_t i = 0; i < 4; ++i) {
        OptNH[i] = new QRadioButton(nh[i], rulesBox);
        settlement->addButton(OptNH[i], static_cast<int>(i));
        grid->addWidget(OptNH[i], row++, 0, 1, 2);
    }
    columns->addWidget(rulesBox);
    layout->addLayout(columns);

    auto* buttons = new QHBoxLayout;
    auto* bonuses = new QPushButton("Bonuses", page);
    auto* exit = new QPushButton("Exit", page);
    auto* simPage = new QPushButton("Sim Page", page);
    connect(bonuses, &QPushButton::clicked, this, [this] {
        // The editor comes first, as StoreRuleOptions ends by writing the open set-up to disk.
        ctx_.windows.strategy().editFixedBonuses(this);
        StoreRuleOptions();
    });
    connect(exit, &QPushButton::clicked, this, [this] {
        StoreRulesPage();
        PageState = Page::Home;
        DoTran1();
    });
    connect(simPage, &QPushButton::clicked, this, [this] {
        // Stored before the page changes, so that the set-up already holds these rules when the
        // Sim page's Go copies it.
        StoreRulesPage();
        PageState = Page::Sim;
        DoTran1();
    });
    buttons->addWidget(bonuses);
    buttons->addStretch();
    buttons->addWidget(exit);
    buttons->addWidget(simPage);
    layout->addLayout(buttons);
}

void frmQuillam::buildStartPage() {
    auto* page = new QWidget;
    pages[4] = page;
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel("<h1>Quillam It!</h1>", page);
    title->setAlignment(Qt::AlignCenter);
    auto* version = new QLabel("V6.0", page);
    version->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addStretch();
}

// ---- Start-up ----

bool frmQuillam::Load() {
    const fs::path& data = ctx_.folders.data;
    // 0. Coloured by the program's theme, as its other windows are
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    // 1. The set-up pair: the companion's own, or the main window's
    if (ctx_.QmMode) {
        QuillamSetupName = kCompanionSetupName;
        try {
            // Both records are read before either is put in place. A failed read shows its message
            // and leaves the open set-up as it was.
            const SetupPair pair = readSetupPairOrZeros(data, QuillamSetupName);
            ctx_.setup.replace(pair.sim, pair.seat);
        } catch (const std::exception& e) {
            ctx_.ShowMessage(e.what());
        }
        // A seat without a custom true-count table gets the usual one.
        if (ctx_.CurSimSetup.CustomTcRows[0] == 0) {
            const std::array<float, 10> depth{6, 5, 4, 3, 2.5f, 2, 1.5f, 1, 0.5f, 0.25f};
            // Each divisor is twice the depth in the same row: 6 goes with 12, 2.5 with 5 and 0.25
            // with 0.5.
            const std::array<float, 10> divisor{12, 10, 8, 6, 5, 4, 3, 2, 1, 0.5f};
            ctx_.setup.edit([&](SimSetupRecord& sim, SeatSetupRecord&) {
                sim.CustomTcRows[0] = 10;
                for (std::size_t r = 0; r < 10; ++r) {
                    // The ten rows are stored from index 1 on, so r = 0 fills row 1. A row count
                    // of 0 is what marks the table as missing, and the count set above keeps this
                    // step from running again on a stored set-up.
                    sim.CustomTcDepth[0][r + 1] = depth[r];
                    sim.CustomTcDivisor[0][r + 1] = divisor[r];
                }
                sim.CustomTcEstimate[0] = 1;
            });
        }
    } else {
        QuillamSetupName = trimRight(ctx_.settings.Settings.CurrentSetupName);
        const auto first = QuillamSetupName.find_first_not_of(' ');
        // A name of blanks alone becomes empty here, since substr would throw for npos. writePair
        // then writes no file.
        QuillamSetupName = first == std::string::npos ? std::string() : QuillamSetupName.substr(first);
    }
    // 2. The Rules page mirrors the set-up in both modes, so that storing it changes nothing unasked
    GetCFGQm();
    // A stored kind outside the three entries is brought to the nearest one: 7 selects entry 2 and
    // -1 entry 0.
    cmbDD->setCurrentIndex(std::clamp<int>(ctx_.CurSimSetup.QmDoubleKind, 0, 2));
    // 3. The Sim page from the set-up's batch block, once stored
    SimPage page = readSimPage();
    if (loadSimPage(ctx_.CurSimSetup, page)) showSimPage(page);
    // 4. Threads: 0 means 4
    if (ctx_.settings.Settings.ThreadsSetting == 0)
        ctx_.settings.update([](SettingsRecord& s) { s.ThreadsSetting = 4; });
    // 5. The first page
    if (ctx_.QmMode) {
        cmdExit->setText("&Back");
        PageState = Page::Start;
        // Set by hand because the first page is shown without DoTran1, which otherwise keeps this
        // position up to date for the next change of page.
        LastPagePosition = pagePosition(Page::Start);
        vtabx->setCurrentIndex(static_cast<int>(Page::Start));
        Timer3->start();
    } else {
        PageState = Page::Sim;
        vtabx->setCurrentIndex(static_cast<int>(Page::Sim));
    }
    // 6. The Wonging strategy, shipped with the program, made as shipped
    //    where it is missing (a batch plays from its own copy of the set-up,
    //    written at its Go: nothing of the set-up is kept aside here)
    if (!fs::exists(betStrategyPath(data, kWongingBetStrategy))) {
        try {
            // A failure to write is reported and loading goes on. Go reads the strategy again and
            // passes the error text to its checks if it is still missing.
            writeBetStrategy(data, kWongingBetStrategy, strategy::two_hands::shippedStrategy());
        } catch (const std::exception& e) {
            ctx_.ShowMessage(e.what());
        }
    }
    Marquee();
    // 7. "/CL": the last archived batch in the viewer, then the program ends
    if (!hasViewerSwitch(commandLine_)) {
        // Set last, when the controls hold the set-up, because both storing methods do nothing
        // while it is false.
        RulesSaveEnabled = true;
        return true;
    }
    const auto number = lastArchiveNumber(ctx_.settings.Settings.QmArchiveFile);
    // The result holds either a number or the text of a refusal. Once the text is ruled out here,
    // the std::get further down cannot throw.
    if (const auto* refused = std::get_if<std::string>(&number)) {
        ctx_.ShowMessage(*refused);
        return false;
    }
    const auto start = parseViewerStart(commandLine_);
    if (const auto* refused = std::get_if<std::string>(&start)) {
        ctx_.ShowMessage(*refused);
        return false;
    }
    const std::int32_t n = std::get<std::int32_t>(number);
    const ZipResult unpacked = unpackBatchArchive(data, n);
    if (!unpacked.ok()) {
        ctx_.ShowMessage(unpacked.message());
        return false;
    }
    // The name is only for the viewer: with no log record, or one that fails to read, it stays
    // empty and the viewer still opens.
    std::string name;
    try {
        if (const auto record = readArchiveLog(data, n)) name = record->ArchiveName;
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
    }
    // The start values go into the settings before the viewer is shown, so that it opens with them
    // in place.
    ctx_.settings.update([&](SettingsRecord& s) { applyViewerStart(std::get<ViewerStart>(start), s); });
    ctx_.windows.quillam().showQuillamViewer(this, name, archiveFileName(n));
    return false;
}

// ---- Pages ----

void frmQuillam::DoTran1() {
    const Transition transition = transitionTo(PageState, LastPagePosition, ctx_.theme.TransitionTime == 0);
    (void)transition;  // the pages switch at once; the slide is the transition stack's, not shared yet
    LastPagePosition = pagePosition(PageState);
    showPage(PageState);
}

void frmQuillam::showPage(Page page) {
    vtabx->setCurrentIndex(static_cast<int>(page));
    // A page without a title of its own gets the window's general caption.
    const std::string title = pageTitle(page);
    setWindowTitle(title.empty() ? QString(kQuillamCaption) : q(title));
}

void frmQuillam::keyPressEvent(QKeyEvent* event) {
    QDialog::keyPressEvent(event);
}

bool frmQuillam::eventFilter(QObject* watched, QEvent* event) {
    // Ctrl+T reaches the window first, even from a text box, and goes on to it.
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The text is tested for emptiness first, as keys such as Shift carry none and at(0) needs
        // a character. The flag is only set here, never cleared.
        if (!key->text().isEmpty() && key->text().at(0).unicode() == kCtrlT) ctx_.ShowFileNumbers = true;
    }
    // The key is not consumed: the base class's answer lets it go on to its target.
    return QDialog::eventFilter(watched, event);
}

// ---- The Sim page ----

SimPage frmQuillam::readSimPage() const {
    SimPage page;
    for (std::size_t r = 0; r < 8; ++r)
        page.rules[r] = OptRules[r]->isChecked();
    for (std::size_t b = 0; b < 5; ++b) {
        page.decks[b] = OptDecks[b]->isChecked();
        page.players[b] = XP[b]->value();
    }
    page.autoLowest = OptAuto->isChecked();
    page.headsUp = OptHU->isChecked();
    page.oddDecks = opt357->isChecked();
    page.lowestCount = lowestCount->value();
    page.roundsText = Text2->text().toStdString();
    page.simName = Text3->text().toStdString();
    page.notes = SimNotes->text().toStdString();
    return page;
}

void frmQuillam::showSimPage(const SimPage& page) {
    for (std::size_t r = 0; r < 8; ++r)
        OptRules[r]->setChecked(page.rules[r]);
    for (std::size_t b = 0; b < 5; ++b) {
        OptDecks[b]->setChecked(page.decks[b]);
        XP[b]->setValue(page.players[b]);
    }
    OptAuto->setChecked(page.autoLowest);
    OptHU->setChecked(page.headsUp);
    // When this changes the box, its toggled signal also renames the deck boxes, so the captions
    // need no step here.
    opt357->setChecked(page.oddDecks);
    lowestCount->setValue(page.lowestCount);
    Text2->setText(q(page.roundsText));
    Text3->setText(q(page.simName));
    SimNotes->setText(q(page.notes));
}

void frmQuillam::DoEnable(bool on) {
    // The element type is spelled out because the pointers are of different widget classes, from
    // which no common type would be deduced. The thread button and the SD Rules combo are not in
    // the list, so they stay usable during a batch.
    for (QWidget* w : std::initializer_list<QWidget*>{OptAuto, OptHU, Text2, opt357, cmdWong, cmdMarrick,
                                                      cmdTwoHands, lowestCount})
        w->setEnabled(on);
    for (auto* box : OptRules)
        box->setEnabled(on);
    for (auto* box : OptDecks)
        box->setEnabled(on);
    for (auto* spin : XP)
        spin->setEnabled(on);
}

// Shows in bold which of the three betting options are in force. The Wonging strategy is read from
// disk each time, as its editor may have changed it; a missing file reads as zeros, and a failed
// read leaves the record as constructed.
void frmQuillam::Marquee() {
    BetStrategyRecord wong;
    try {
        wong = readBetStrategy(ctx_.folders.data, kWongingBetStrategy, IfMissing::ReadZeros);
    } catch (const std::exception&) {
    }
    // The qualified name is needed: inside the class, the plain name would find this method and
    // not the function in `batch`.
    const OptionMarks marks =
        batch::Marquee(wong, ctx_.CurSimSetup.DepthBettingOn, ctx_.CurSimSetup.TwoHandsMode);
    const auto mark = [](QPushButton* b, bool on) {
        QFont font = b->font();
        font.setBold(on);
        b->setFont(font);
    };
    mark(cmdWong, marks.wonging);
    mark(cmdMarrick, marks.depthBets);
    mark(cmdTwoHands, marks.twoHands);
}

// The one place where the window changes between idle and running: the notes row gives way to the
// progress texts, and Go and Exit give way to Abort. running_ is set first; closeEvent, askAndStop
// and the destructor decide by it.
void frmQuillam::setRunning(bool running) {
    running_ = running;
    // The progress row comes with a batch; a stopped batch leaves it showing
    // how far it went, and the next Go or a completed batch takes it away.
    if (running) PnlPP->show();
    PnlInProgress->setVisible(running);
    notesPanel->setVisible(!running);
    SimNotes->setVisible(!running);
    cmdAbort->setVisible(running);
    cmdGo->setVisible(!running);
    cmdExit->setVisible(!running);
    cpuLabel->setVisible(running);
    txtCPU->setVisible(running);
    DoEnable(!running);
}

void frmQuillam::cmdGo_Click() {
    // A run that holds the workers refuses the batch before Go touches anything.
    if (const std::string why = run::batchRefusal(ctx_, QuillamSetupName); !why.empty()) {
        ctx_.ShowMessage(why);
        return;
    }
    const fs::path& data = ctx_.folders.data;
    cmdReset->hide();
    // From here on the page is a working copy. Whatever the checks change is written both to it
    // and to the control, so that the batch plays what the screen shows.
    SimPage page = readSimPage();
    // 1. What Go reads: seat 0's strategy and the Wonging strategy, never created by reading
    GoInputs in;
    in.page = page;
    in.companion = ctx_.QmMode;
    in.seatStrategyNumber = ctx_.CurSeatSetup.SeatPlayNumber[0];
    in.depthBetting = ctx_.CurSimSetup.DepthBettingOn != 0;
    try {
        // A failed read puts its error text in place of the strategy, so checkGo receives either
        // the record or the reason and can refuse at the proper point in its order.
        in.strategy = LoadPlayerRecord(data, playerFileNumberOf(in.seatStrategyNumber), IfMissing::Fail);
    } catch (const std::exception& e) {
        in.strategy = std::string(e.what());
    }
    try {
        in.wongingStrategy = readBetStrategy(data, kWongingBetStrategy, IfMissing::Fail);
    } catch (const std::exception& e) {
        in.wongingStrategy = std::string(e.what());
    }
    // 2. The checks, in order
    const GoDecision decision = checkGo(in, [this](const std::string& question) {
        // Only Yes counts as consent; every other answer reaches the checks as a no.
        return ctx_.ask().question(Question{"Confirm", question, false, Answer::Yes}) == Answer::Yes;
    });
    if (!decision.go) {
        // The message may be empty, for example when there is nothing to add to the user's own
        // answer; Go then ends silently.
        if (!decision.message.empty()) ctx_.ShowMessage(decision.message);
        return;
    }
    Text2->setText(q(decision.roundsText));
    page.roundsText = decision.roundsText;
    if (!decision.roundsNotice.empty()) ctx_.ShowMessage(decision.roundsNotice);
    if (decision.wonging) {
        // A Wonging batch plays without the heads-up sims, so the option is cleared on the screen
        // and in the page.
        OptHU->setChecked(false);
        page.headsUp = false;
    }
    // Done before the request copies the set-up below, so that the batch gets the scaled payoffs.
    ctx_.setup.edit([](SimSetupRecord& sim, SeatSetupRecord&) { scaleBonusPayoffs(sim); });
    if (ctx_.QmMode) StoreRulesPage();

    // 3. The batch
    BatchRequest request;
    request.page = page;
    // Copies of both records: later edits of the open set-up do not alter this request.
    request.setup = SetupPair{ctx_.CurSimSetup, ctx_.CurSeatSetup};
    request.setupName = QuillamSetupName;
    request.companion = ctx_.QmMode;
    request.wonging = decision.wonging;
    // Resolutions and the custom-table switch are taken from the Rules page's controls, the
    // two-hands values from the set-up record.
    request.resolutionSmall = cmbTCR[0]->currentIndex();
    request.resolutionLarge = cmbTCR[1]->currentIndex();
    request.customTcOn = optCustTCOn->isChecked();
    request.twoHandsMode = ctx_.CurSimSetup.TwoHandsMode;
    request.twoHandsCount = ctx_.CurSimSetup.TwoHandsCount;
    // If the strategy could not be read, the variant holds text and the request keeps its default
    // record.
    if (const auto* strategy = std::get_if<PlayStrategyRecord>(&in.strategy)) request.strategy = *strategy;
    // Without a run controller Go ends here, before the window takes on its running look.
    if (!ctx_.runController) return;
    txtCPU->clear();
    Progress->setValue(0);
    Progress->setFormat("%p%");
    setRunning(true);
    autoLowest_ = page.autoLowest;
    // The batch is made, adopted and started by its launcher; the job
    // owner ticks it from now on and the window listens.
    if (run_) run_->setListener(nullptr);
    const run::LaunchedBatch launched = run::launchBatch(ctx_, request, *this, clock_);
    run_ = launched.run;
    runJob_ = launched.job;
    // The running state was taken on before the launch, so a refusal has to undo it before its
    // message is shown.
    if (!launched.refusal.empty()) {
        setRunning(false);
        ctx_.ShowMessage(launched.refusal);
    }
}

void frmQuillam::jobProgress(const run::JobProgress& progress) {
    // Kept because jobEnded shows the last figures once more, marked as stopped.
    lastProgress_ = progress;
    Progress->setValue(progress.percent);
    // The bar's text: its percentage, the items done, the rate and the time left.
    const std::string figures = run::jobProgressText(progress, "items");
    // Qt replaces %p with the percentage: at 40 with no figures the bar reads "40%", otherwise the
    // figures follow in brackets.
    Progress->setFormat(figures.empty() ? QString("%p%") : "%p%  (" + q(figures) + ")");
    // A report without a CPU figure leaves the previous one standing.
    if (progress.cpu) txtCPU->setText(q(*progress.cpu));
}

void frmQuillam::jobEnded(run::JobEnd end, const std::string& message) {
    // This comes before the question is closed: askAndStop wakes to find running_ false and so
    // stops nothing.
    setRunning(false);
    // A question about stopping the batch is moot now: it closes, answered
    // Continue, and the end is said once.
    abortQuestion_.close();
    if (autoLowest_) lowestCount->setValue(lowestCount->value());
    if (end == run::JobEnd::Completed) {
        // Taken from the run now, as the View Results button uses the number long afterwards, when
        // run_ may belong to another batch.
        lastArchive_ = run_->outcome().archive.number;
        PnlPP->hide();
    } else {
        // A stopped batch says so on its progress row, with no time left.
        lastProgress_.stopped = true;
        // With the CPU figure removed, the repeated report leaves that field alone; the percentage
        // and the bar's text are what it refreshes.
        lastProgress_.cpu.reset();
        jobProgress(lastProgress_);
    }
    // 4. The end: aborted, failed, or archived and shown, once the owner's
    //    step has returned
    ctx_.jobs().afterStep([window = QPointer<frmQuillam>(this), end, message] {
        if (!window) return;
        switch (end) {
            case run::JobEnd::Aborted:
                window->ctx_.ShowMessage("Aborted.");
                break;
            case run::JobEnd::Failed:
                if (!message.empty()) window->ctx_.ShowMessage(message);
                break;
            case run::JobEnd::Completed:
                // The list is loaded again first, so that the new archive is in it when the viewer
                // opens.
                window->archivePage->LoadSSTX();
                window->cmdReset->show();
                window->cmdReset_Click();
                break;
        }
    });
}

void frmQuillam::cmdAbort_Click() {
    // The run is tested as well as the flag, since the flag is already set while the batch is
    // still being launched.
    if (!running_ || !run_) return;
    askAndStop(true);
}

// Asks whether to stop and stops the batch on a yes. The flag picks the wording: true for the
// Abort button, false for an attempt to close the window. abortQuestion_ is the handle by which
// jobEnded can close the question from outside.
void frmQuillam::askAndStop(bool quillamPrompt) {
    const QPointer<frmQuillam> window(this);
    const bool abort = ctx_.ask().askAbort(abortPrompt(quillamPrompt), abortQuestion_);
    // A batch that ended while the question was open has said its end: a
    // late answer stops nothing.
    if (!window || !abort || !running_ || !run_) return;
    ctx_.jobs().stop(runJob_);
}

void frmQuillam::cmdReset_Click() {
    // Archive numbers in use here are above 0, so before the first completed batch the button's
    // action does nothing.
    if (lastArchive_ <= 0) return;
    ctx_.windows.quillam().showQuillamViewer(this, Text3->text().toStdString(),
                                             archiveFileName(lastArchive_));
}

void frmQuillam::closeEvent(QCloseEvent* event) {
    // 1. A running batch keeps the window open, whatever the answer
    if (running_) {
        // The close is refused before the question is put. Even after a yes the window stays, and
        // the user closes it again once the batch has ended.
        event->ignore();
        askAndStop(false);
        return;
    }
    // 2. The Rules page is stored in every case
    StoreRulesPage();
    SimPage page = readSimPage();
    const fs::path& data = ctx_.folders.data;
    if (ctx_.QmMode) {
        // 3. Companion mode: the Sim page and the set-up kept
        ctx_.setup.edit([&page](SimSetupRecord& sim, SeatSetupRecord&) { storeSimPage(page, sim); });
        writePair();
    } else {
        // 4. The main window gets its set-up back, with the batch's settings in it
        try {
            // Read before the set-up is replaced: this switch is carried over from the batch's
            // set-up into the restored one.
            const std::int16_t depthBetting = ctx_.CurSimSetup.DepthBettingOn;
            SetupPair saved = loadSetupPair(data, kSavedSetupName);
            saved.sim.DepthBettingOn = depthBetting;
            storeSimPage(page, saved.sim);
            // The restored set-up is put in place only when it has been read and completed. If
            // reading fails, the message is shown, the open set-up stays as it is and the window
            // still closes.
            ctx_.setup.replace(saved.sim, saved.seat);
            // Needed only if writePair has saved under this name: that file then holds the batch's
            // rules, and the restored pair is written over them.
            if (wroteConfiguration_ && !QuillamSetupName.empty()) saveSetupPair(data, QuillamSetupName, saved);
        } catch (const std::exception& e) {
            ctx_.ShowMessage(e.what());
        }
    }
    QDialog::closeEvent(event);
}

// ---- The Rules page ----

void frmQuillam::rulesToControls() {
    // setChecked emits toggled, which leads to ruleBoxChanged. Without this flag the first box to
    // change would read the half-filled controls back into rules_ and spoil the values not yet
    // shown.
    fillingRules_ = true;
    cmbHDD->setCurrentIndex(rules_.hardDouble);
    cmbSDD->setCurrentIndex(rules_.softDouble);
    splitHands->setValue(rules_.splitHands);
    maxDoubleCards->setValue(rules_.maxDoubleCards);
    burnCards->setValue(rules_.burnCards);
    for (auto& [index, box] : optx)
        box->setChecked(rules_.box(index));
    for (std::size_t i = 0; i < 4; ++i) {
        // Ticking one button clears the others of its group: with a settlement of 2 only the third
        // ends up ticked.
        OptNH[i]->setChecked(static_cast<int>(i) == rules_.noHoleSettlement);
        OptNH[i]->setEnabled(rules_.settlementEnabled());
        opttcd[i]->setChecked(static_cast<int>(i) == rules_.tcRounding);
    }
    earlySurrenderAce->setChecked(rules_.earlySurrenderAce != 0);
    multiCardSurrender->setChecked(rules_.multiCardSurrender != 0);
    insureBlackjackOnly->setChecked(rules_.insureBlackjackOnly != 0);
    blackjackPays->setChecked(rules_.blackjackPaysOn != 0);
    BonusP15->setText(q(rules_.blackjackPayoff));
    optCustTCOn->setChecked(rules_.customTcOn != 0);
    cmbTCR[0]->setCurrentIndex(rules_.resolutionSmall);
    cmbTCR[1]->setCurrentIndex(rules_.resolutionLarge);
    aceAdjust->setValue(rules_.aceAdjust);
    pnlbased->setText(rules_.strategyName.empty() ? QString(" Click below to select playing strategy")
                                                  : q(rules_.strategyName));
    fillingRules_ = false;
}

// The reverse of rulesToControls, except for the strategy's name: the page shows it in a label, so
// rules_ keeps the one it has.
void frmQuillam::controlsToRules() {
    rules_.hardDouble = cmbHDD->currentIndex();
    rules_.softDouble = cmbSDD->currentIndex();
    rules_.splitHands = splitHands->value();
    rules_.maxDoubleCards = maxDoubleCards->value();
    rules_.burnCards = burnCards->value();
    for (auto& [index, box] : optx)
        rules_.boxes[index] = box->isChecked();
    for (std::size_t i = 0; i < 4; ++i) {
        // Written only for a ticked button, so the earlier value stands if none of the four is
        // ticked.
        if (OptNH[i]->isChecked()) rules_.noHoleSettlement = static_cast<int>(i);
        if (opttcd[i]->isChecked()) rules_.tcRounding = static_cast<int>(i);
    }
    // Ticks are kept as -1 and 0; rulesToControls accepts any value other than 0 as ticked.
    const auto flag = [](QCheckBox* b) { return b->isChecked() ? -1 : 0; };
    rules_.earlySurrenderAce = flag(earlySurrenderAce);
    rules_.multiCardSurrender = flag(multiCardSurrender);
    rules_.insureBlackjackOnly = flag(insureBlackjackOnly);
    rules_.blackjackPaysOn = flag(blackjackPays);
    rules_.blackjackPayoff = BonusP15->text().toStdString();
    rules_.customTcOn = flag(optCustTCOn);
    rules_.resolutionSmall = cmbTCR[0]->currentIndex();
    rules_.resolutionLarge = cmbTCR[1]->currentIndex();
    rules_.aceAdjust = aceAdjust->value();
}

void frmQuillam::ruleBoxChanged(int index) {
    if (fillingRules_) return;
    // The other controls are gathered first, because the refill two lines below would otherwise
    // overwrite what the user has changed but not yet stored.
    controlsToRules();
    ruleBoxClicked(rules_, index, ctx_.settings.GetOptionFlag(OptionFlag::InsuranceLocked) != 0);
    rulesToControls();
}

void frmQuillam::GetCFGQm() {
    // The function works on copies of both records, which go back in a single edit, so that the
    // set-up is never seen with only one of them changed.
    SetupPair pair{ctx_.CurSimSetup, ctx_.CurSeatSetup};
    rules_ = batch::GetCFGQm(pair, ctx_.settings.GetOptionFlag(OptionFlag::InsuranceLocked) != 0);
    ctx_.setup.edit([&pair](SimSetupRecord& sim, SeatSetupRecord& seat) {
        sim = pair.sim;
        seat = pair.seat;
    });
    rulesToControls();
}

// The smaller of the two stores: it puts the rule options into the sim record and saves, without
// touching the settings or the seat. StoreRulesPage covers those as well.
void frmQuillam::StoreRuleOptions() {
    if (!RulesSaveEnabled) return;
    controlsToRules();
    std::optional<std::string> message;
    ctx_.setup.edit(
        [&](SimSetupRecord& sim, SeatSetupRecord&) { message = batch::StoreRuleOptions(rules_, sim); });
    if (message) ctx_.ShowMessage(*message);
    // The field was read into rules_ just above, so this changes it only if storing altered the
    // payoff's text.
    BonusP15->setText(q(rules_.blackjackPayoff));
    writePair();
}

void frmQuillam::StoreRulesPage() {
    if (!RulesSaveEnabled) return;
    controlsToRules();
    const int noHoleCard = rules_.box(kNoHoleCard) ? -1 : 0;
    // This rule is kept in the program's settings as well as in the set-up, so both are written
    // each time the page is stored.
    ctx_.settings.update(
        [noHoleCard](SettingsRecord& s) { s.SetOptionFlag(OptionFlag::NoHoleCard, noHoleCard); });
    SetupPair pair{ctx_.CurSimSetup, ctx_.CurSeatSetup};
    if (auto message = batch::StoreRulesPage(rules_, cmbDD->currentIndex(), pair)) ctx_.ShowMessage(*message);
    ctx_.setup.edit([&pair](SimSetupRecord& sim, SeatSetupRecord& seat) {
        sim = pair.sim;
        seat = pair.seat;
    });
    BonusP15->setText(q(rules_.blackjackPayoff));
    writePair();
}

void frmQuillam::attachStrategy() {
    if (!strategyWindows_) return;
    // 1. The chooser opens on seat 0's strategy and index range
    if (ctx_.CurSeatSetup.SeatPlayNumber[0] == -1)
        ctx_.setup.edit([](SimSetupRecord&, SeatSetupRecord& seat) { seat.SeatPlayNumber[0] = 0; });
    const SeatSetupRecord& seat = ctx_.CurSeatSetup;
    setup::SetupWindows::AttachRequest request;
    request.strategy = seat.SeatPlayNumber[0];
    // A deck count of 0 is raised to 1. The line below reduces the count to two cases: 2 decks ask
    // for 1, while 4 or 8 ask for 6.
    request.setupDecks = std::max<int>(1, ctx_.CurSimSetup.DecksChar);
    request.decks = request.setupDecks > 3 ? 6 : 1;
    const bool rangeSet = seat.SeatIndexRangeSetChar[0] == 'Y';
    // Without a range of its own the seat is offered the full one, from -99 to 99.
    request.indexHigh = rangeSet ? seat.SeatIndexRangeTo[0] : 99;
    request.indexLow = rangeSet ? seat.SeatIndexRangeFrom[0] : -99;
    request.indexLimit = seat.SeatIndexSet[0];
    const auto chosen = strategyWindows_->attachPlayingStrategy(request);
    // Cancelling and choosing strategy 0 both leave the seat's strategy, name and range as they
    // were.
    if (chosen.cancelled || chosen.strategy == 0) return;
    // 2. Seat 0 takes the strategy, its name and index range, its half points
    ctx_.setup.edit([&](SimSetupRecord&, SeatSetupRecord& chosenSeat) {
        chosenSeat.SeatPlayNumber[0] = static_cast<std::int16_t>(chosen.strategy);
        chosenSeat.Reserved2380 = chosen.name;
        chosenSeat.SeatIndexRangeTo[0] = static_cast<std::int16_t>(chosen.indexHigh);
        chosenSeat.SeatIndexRangeFrom[0] = static_cast<std::int16_t>(chosen.indexLow);
        chosenSeat.SeatIndexSet[0] = static_cast<std::int16_t>(chosen.indexLimit);
        chosenSeat.SeatIndexRangeSetChar[0] = 'Y';
        // The half-points mark is derived from the chosen strategy's tables, so it changes along
        // with the number and cannot be left over from the previous strategy.
        chosenSeat.SeatHalfPointsChar[0] =
            strategyWindows_->loadStrategyTables(chosen.strategy).halfPoints ? 'Y' : 'N';
    });
    // Set before the store below, which passes rules_ on and would otherwise still carry the old
    // name.
    rules_.strategyName = chosen.name;
    pnlbased->setText(q(chosen.name));
    StoreRulesPage();
}

void frmQuillam::writePair() {
    // Without a name there is no file to write; the edits remain in the open set-up only.
    if (QuillamSetupName.empty()) return;
    try {
        saveSetupPair(ctx_.folders.data, QuillamSetupName, SetupPair{ctx_.CurSimSetup, ctx_.CurSeatSetup});
        // Reached only when the save succeeded. closeEvent relies on this flag to know that the
        // file under this name has been changed.
        wroteConfiguration_ = true;
    } catch (const std::exception& e) {
        ctx_.ShowMessage(e.what());
    }
}

}  // namespace zb::quillam
