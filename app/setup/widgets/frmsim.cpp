// The start-up window of the program, `frmsim`; see frmsim.h.
#include "app/setup/widgets/frmsim.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStandardItemModel>
#include <QTimer>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>
#include <QWindowStateChangeEvent>
#include <algorithm>

#include "app/context/app_context.h"
#include "app/context/balloon_service.h"
#include "app/setup/logic/about_box.h"
#include "app/setup/logic/activation.h"
#include "app/setup/logic/control_catalogue.h"
#include "app/setup/logic/controls.h"
#include "app/setup/logic/main_toolbar.h"
#include "app/setup/logic/page_transitions.h"
#include "app/setup/logic/startup_rules.h"
#include "app/setup/logic/unzip_file.h"
#include "app/setup/logic/window_colours.h"
#include "app/setup/widgets/control_widgets.h"
#include "app/setup/widgets/frmabout.h"
#include "app/setup/widgets/frmasst.h"
#include "app/setup/widgets/frmdeb1.h"
#include "app/setup/widgets/setup_pages.h"
#include "app/setup/widgets/transition_stack.h"
#include "app/shuffle/logic/shuffle_settings.h"
#include "common/records/setup_pair.h"
#include "common/run/job_owner.h"
#include "common/services/program_services.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/desktop_services.h"
#include "common/services/qt/file_dialogs.h"
#include "common/services/qt/qt_service_platform.h"
#include "common/services/qt/qt_text.h"
#include "common/services/qt/user_export_dialog.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb {

using setup::Command;

namespace {

constexpr int kFirstPageIndex = 8;       // the page the frame shows before any switch
constexpr int kIntroductionScreen = 40;  // the set-up window's one-time introduction
constexpr int kWindowHelpContext = 56;

QWidget* characterWidget(AppContext& ctx) {
    return dynamic_cast<QWidget*>(ctx.assistant.AssistantCharacter);
}

}  // namespace

frmsim::frmsim(AppContext& context, std::unique_ptr<SetupPagesInterface> pages, QWidget* parent)
    : QMainWindow(parent), ctx_(context), pages_(std::move(pages)) {
    if (!pages_) pages_ = std::make_unique<PlaceholderSetupPages>();
    pages_->setWindowTools(this);
    setObjectName("frmsim");
    setWindowTitle(qs(std::string(setup::kProductWord) + " Simulation Configurator"));
    resize(900, 640);
    buildToolBars();
    buildArchiveBars();
    buildPages();

    Timer3 = new QTimer(this);
    Timer3->setSingleShot(true);
    Timer3->setInterval(setup::kOpeningTransitionMs);
    connect(Timer3, &QTimer::timeout, this, &frmsim::Timer3_Timer);
    Timer4 = new QTimer(this);
    Timer4->setInterval(setup::kNuancesBlinkMs);
    connect(Timer4, &QTimer::timeout, this, &frmsim::Timer4_Timer);

    // The assistant measures the window in screen units and may lengthen
    // the opening timer with its welcome.
    ctx_.assistant.setupWindowPlace = [this] {
        const double tpp = ctx_.theme.TwipsPerPixel;
        return AssistantWindowPlace{frameGeometry().top() * tpp, frameGeometry().height() * tpp};
    };
    ctx_.assistant.setTimer = [this](const std::string& window, int intervalMs) {
        if (window == "frmsim") Timer3->setInterval(intervalMs);
    };
    // Keys typed into any control of the window reach the window first.
    qApp->installEventFilter(this);
    jobsListening_ = ctx_.jobs().changed().connect([this] { lockRunCommands(); });
    // Another configuration opened during a job: its run commands are free.
    settingsListening_ = ctx_.settings.onChanged([this] { lockRunCommands(); });
}

bool frmsim::runCommandsLocked() const {
    return ctx_.jobs().busyWith(trimRight(ctx_.settings.Settings.CurrentSetupName));
}

void frmsim::lockRunCommands() {
    // Locked while a job plays the open configuration, the tool saying
    // which; another configuration's commands are free (a start that would
    // meet the job is refused in words naming it).
    const std::string holder = ctx_.jobs().titleBusyWith(trimRight(ctx_.settings.Settings.CurrentSetupName));
    const bool locked = !holder.empty();
    for (QAction* action : toolActions("Start Sim")) {
        if (!locked && action->isEnabled()) continue;  // its own tip stays
        action->setEnabled(!locked);
        action->setToolTip(locked ? qs(setup::runCommandLockedTip(holder)) : action->text());
    }
}

frmsim::~frmsim() {
    qApp->removeEventFilter(this);
    ctx_.assistant.setupWindowPlace = nullptr;
    ctx_.assistant.setTimer = nullptr;
}

// --- building the window

void frmsim::buildToolBars() {
    // The main tool bar and menus, and the archive view's bar and sort menu;
    // every click runs its tool's command.
    bands_ = new bands::BandWidgets(setup::setupWindowBands(), *this);
    bands_->onCommand<Command>(
        [this](Command command, const bands::Tool& tool) { runTool(command, tool.name); });
    menuBar()->setObjectName("MBar");
    SBar = bands_->bar("SBar");
    mnuFile = bands_->menu("mnuFile");
    mnuEdit = bands_->menu("mnuEdit");
    mnuTools = bands_->menu("mnuTools");
    mnuWeb = bands_->menu("mnuWeb");
    mnuHelp = bands_->menu("mnuHelp");
    FBar = bands_->bar("FBar");
    SortBAr = bands_->menu("SortBAr");
}

QWidget* frmsim::buildStartPage() {
    auto* page = new QWidget;
    page->setObjectName("Panel3D5(11)");
    auto* layout = new QVBoxLayout(page);
    auto* title = new QLabel("Choose a configuration to work on");
    title->setAlignment(Qt::AlignCenter);
    layout->addStretch();
    layout->addWidget(title);
    auto* row = new QHBoxLayout;
    const std::pair<int, const char*> buttons[] = {{0, "New"}, {2, "Open"}, {3, "Reopen Last"}};
    row->addStretch();
    for (const auto& [index, caption] : buttons) {
        auto* button = new QPushButton(caption);
        button->setObjectName(QString("cmdDo(%1)").arg(index));
        button->setMinimumSize(140, 48);
        cmdDo[index] = button;
        const int i = index;
        connect(button, &QPushButton::clicked, this, [this, i] { cmdDo_Click(i); });
        row->addWidget(button);
    }
    row->addStretch();
    layout->addLayout(row);
    // The pages' part of this page: the manuals.
    if (QWidget* manuals = pages_->pageWidget(setup::kStartPage)) layout->addWidget(manuals);
    layout->addStretch();
    return page;
}

QWidget* frmsim::buildConfigurationPage() {
    auto* page = new QWidget;
    page->setObjectName("pnlW(2)");
    auto* layout = new QGridLayout(page);
    SSPanel1_2 = new QLabel;
    SSPanel1_2->setObjectName("SSPanel1(2)");
    SSPanel1_2->setWordWrap(true);
    SSPanel1_2->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    auto* frame = new QGroupBox("Sim Name");
    frame->setObjectName("Frame3D1(2)");
    Frame3D1_2 = frame;
    auto* frameLayout = new QVBoxLayout(frame);
    OptName = new QLineEdit;
    OptName->setObjectName("OptName");
    OptName->setMaxLength(200);
    frameLayout->addWidget(OptName);
    cmdInit = new QPushButton("Init");
    cmdInit->setObjectName("cmdInit");
    CmdDel = new QPushButton("Delete");
    CmdDel->setObjectName("CmdDel");
    cmdRename = new QPushButton("Rename");
    cmdRename->setObjectName("cmdRename");
    connect(cmdInit, &QPushButton::clicked, this, [this] { cmdInit_Click(); });
    connect(CmdDel, &QPushButton::clicked, this, [this] { CmdDel_Click(); });
    connect(cmdRename, &QPushButton::clicked, this, [this] { cmdRename_Click(); });
    SST = new QTreeView;
    SST->setObjectName("SST");
    SST->setHeaderHidden(true);
    SST->setSelectionMode(QAbstractItemView::ExtendedSelection);
    SST->setEditTriggers(QAbstractItemView::NoEditTriggers);
    auto* left = new QVBoxLayout;
    left->addWidget(SSPanel1_2);
    left->addWidget(frame);
    left->addWidget(cmdInit);
    left->addWidget(CmdDel);
    left->addWidget(cmdRename);
    left->addStretch();
    layout->addLayout(left, 0, 0);
    layout->addWidget(SST, 0, 1);
    layout->setColumnStretch(1, 1);
    return page;
}

void frmsim::buildPages() {
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    vtab1 = new TransitionStack;
    vtab1->setObjectName("vtab1(0)");
    layout->addWidget(vtab1, 1);
    auto* strip = new QHBoxLayout;
    strip->addStretch();
    cmdball = new QPushButton("?");
    cmdball->setObjectName("cmdball");
    cmdball->setFixedSize(28, 24);
    strip->addWidget(cmdball);
    layout->addLayout(strip);
    connect(cmdball, &QPushButton::clicked, this, [this] { ToolClick("Balloon Help"); });
    setCentralWidget(central);

    auto* first = new QWidget;
    first->setObjectName("firstPage");
    auto* firstLayout = new QVBoxLayout(first);
    SSPanel8 = new QLabel;
    SSPanel8->setObjectName("SSPanel8");
    SSPanel8->setAlignment(Qt::AlignCenter);
    firstLayout->addWidget(SSPanel8);
    pageWidgets_[kFirstPageIndex] = first;
    pageWidgets_[setup::kStartPage] = buildStartPage();
    pageWidgets_[setup::kConfigurationPage] = buildConfigurationPage();
    pageWidgets_[setup::kArchivePage] = buildArchivePage();
    for (int index : {setup::kSetupPage, setup::kRulesPage, setup::kPayoffsPage, setup::kPlayingPage,
                      setup::kBettingPage, setup::kTcCalcPage, setup::kIndexesPage, setup::kComplexPage})
        if (QWidget* page = pages_->pageWidget(index)) pageWidgets_[index] = page;
    for (const auto& [index, page] : pageWidgets_)
        vtab1->addWidget(page);
    vtab1->setCurrentWidget(first);
}

QWidget* frmsim::pageWidget(int pageIndex) const {
    auto it = pageWidgets_.find(pageIndex);
    return it == pageWidgets_.end() ? nullptr : it->second;
}

// --- tools

// The pages are handed this window before its bars are built: until then
// there are no tools to reach.
std::vector<QAction*> frmsim::toolActions(const std::string& toolName) const {
    return bands_ ? bands_->actions(toolName) : std::vector<QAction*>{};
}

QAction* frmsim::toolAction(const std::string& band, const std::string& toolName) const {
    return bands_ ? bands_->action(band, toolName) : nullptr;
}

void frmsim::setToolChecked(const std::string& toolName, bool checked) {
    if (QAction* action = toolAction("SBar", toolName)) action->setChecked(checked);
}

bool frmsim::toolChecked(const std::string& toolName) const {
    QAction* action = toolAction("SBar", toolName);
    return action && action->isChecked();
}

void frmsim::markPageTool(const std::string& toolName) {
    // Exactly one page tool carries the check mark: the one named by
    // CurrentPageName.
    markedTool_ = toolName;
    CurrentPageName = toolName;
    restoreToolMarks();
}

void frmsim::restoreToolMarks() {
    // A click checks a tool by itself; the marks follow the commands, not
    // the clicks.
    for (const setup::Tool& tool : setup::mainToolBar().tools)
        setToolChecked(tool.name, tool.name == markedTool_);
}

// --- start-up

namespace {
constexpr int kTableTitleCount = 241;  // results tables 0 to 240
}

void frmsim::Load() {
    SSPanel8->setText("V6.0");
    ConfigurationOpen = false;
    pages_->setConfigurationOpen(false);
    showCaption();
    CurrentPageName = "Setup";
    setProperty("helpContext", kWindowHelpContext);
    ctx_.setup.edit([](SimSetupRecord&, SeatSetupRecord& seats) { applySeatStartupDefaults(seats); });
    // The results tables' titles, which the printed reports read.
    ctx_.TableTitles.assign(kTableTitleCount, std::string());
    for (int table = 0; table < kTableTitleCount; ++table)
        ctx_.TableTitles[static_cast<std::size_t>(table)] = setup::ResultsTableTitle(table);
    FormBusy = true;
    CenterForm(this);
    pages_->doseats();
    vtab1->setCurrentWidget(pageWidget(kFirstPageIndex));
    PageIndex = kFirstPageIndex;
    FormBusy = false;
    // The balloon menu shows balloons on exactly when the balloons option is clear.
    const bool balloonsOn = ctx_.settings.GetOptionFlag(OptionFlag::SuppressBalloons) == 0;
    for (QAction* action : toolActions("Balloon Help"))
        action->setChecked(balloonsOn);
    DoMainColors();
    doactivate();
}

// --- activation

bool frmsim::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate && !activationQueued_) {
        // The activation yields to the event loop; it runs after the window
        // system's own handling of the activation.
        activationQueued_ = true;
        QTimer::singleShot(0, this, [this] {
            activationQueued_ = false;
            Activate();
        });
    }
    return QMainWindow::event(e);
}

// The first showing counts as an activation: on a desktop that activates no
// window by itself (no window manager) the window would otherwise never
// greet, nor move on from its first page to the start page.
void frmsim::showEvent(QShowEvent* e) {
    QMainWindow::showEvent(e);
    if (shownOnce_) return;
    shownOnce_ = true;
    if (activationQueued_) return;
    activationQueued_ = true;
    QTimer::singleShot(0, this, [this] {
        activationQueued_ = false;
        Activate();
    });
}

void frmsim::Activate() {
    // 1. Another window is at work around this one.
    if (ctx_.SkipActivation) return;
    SimAssistant& assistant = ctx_.assistant;
    QWidget* character = characterWidget(ctx_);
    // 2. The assistant stands just right of the window.
    if (!assistant.AssistantOff && character) {
        const QScreen* screen = this->screen();
        const QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        assistant.AssistantPlace[0] = setup::assistantLeft(frameGeometry().left(), frameGeometry().width(),
                                                           character->width(), desk.left(), desk.width());
    }
    // 3. Balloon help and the tool bar.
    doactivate();
    // 4. A window at work around this one, or a run, may ask to be left
    //    alone (the activation already runs after the events before it).
    if (ctx_.SkipActivation || ctx_.windows.index().indexWindowOpen()) return;
    // 5. The one-time introduction of the set-up window.
    const SettingsRecord& settings = ctx_.settings.Settings;
    if (!assistant.AssistantOff && character && !assistant.AssistantScreensSeen[kIntroductionScreen] &&
        settings.AssistantGreeted[kIntroductionScreen] == 0) {
        ctx_.settings.update([](SettingsRecord& s) { s.AssistantGreeted[kIntroductionScreen] = -1; });
        const int top = frameGeometry().top() + frameGeometry().height() - character->height();
        character->move(assistant.AssistantPlace[0], top);
        character->show();
        AssistantShown = true;
        AssistantGreet(assistant, kIntroductionScreen);
    }
    // 6. Back from a run: the pages keep what they show (the run played its
    //    own copy).
    if (backFromRun_ && backFromRun()) return;
    // 7. The opening transition, once.
    if (!OpeningTransitionShown && !Timer3->isActive()) Timer3->start();
}

void frmsim::resultsWindowClosed() {
    // A sequence that keeps the window still (Start Gen) goes on with its
    // runs itself.
    if (ctx_.SkipActivation) return;
    backFromRun_ = true;
    QTimer::singleShot(0, this, [this] {
        if (backFromRun_ && !ctx_.SkipActivation && !ctx_.windows.index().indexWindowOpen()) backFromRun();
    });
}

// A run has come back. A run plays its own copy and writes nothing of the
// configuration: the pages keep what they show, typed or loaded while it
// ran (a multi-sim series or a batch list goes on by itself, as its own
// job). True when the activation goes no further.
bool frmsim::backFromRun() {
    backFromRun_ = false;
    if (ctx_.jobs().running(run::JobKind::Simulation)) return true;
    return !trimRight(ctx_.settings.Settings.CurrentSetupName).empty();
}

void frmsim::cmdsim_click() {
    ctx_.windows.run().launchRun(this);
}

void frmsim::attachBalloons() {
    if (ctx_.balloons) ctx_.balloons->attach(this, BalloonService::Window::Main);
}

void frmsim::switchBalloons(bool on) {
    if (ctx_.balloons) ctx_.balloons->setOn(on);
}

void frmsim::doactivate() {
    // 1. The Help menu's check mark decides: a change of option 165 made
    //    elsewhere while the menu was not updated is put back.
    QAction* balloonMenu = toolAction("mnuHelp", "Balloon Help");
    const bool optionSet = ctx_.settings.GetOptionFlag(OptionFlag::SuppressBalloons) != 0;
    if (balloonMenu && balloonMenu->isChecked() == optionSet) {
        ToggleBalloonHelp(
            ctx_.settings, [this](bool on) { switchBalloons(on); }, cmdball);
        balloonMenu->setChecked(ctx_.settings.GetOptionFlag(OptionFlag::SuppressBalloons) == 0);
    }
    // 2. This window's controls get the balloons.
    attachBalloons();
    // 3. The balloon button shows the switch.
    const BalloonToggle colours =
        DecideBalloonToggle(ctx_.settings.GetOptionFlag(OptionFlag::SuppressBalloons) == 0 ? -1 : 0);
    QPalette palette = cmdball->palette();
    palette.setColor(QPalette::Button, toQColor(colours.buttonBack));
    palette.setColor(QPalette::ButtonText, toQColor(colours.buttonText));
    cmdball->setPalette(palette);
    cmdball->setAutoFillBackground(true);
}

// --- keys, minimising, closing

bool frmsim::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::KeyPress) {
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget && (widget == this || isAncestorOf(widget)) && widget->isActiveWindow()) {
            const QString text = static_cast<QKeyEvent*>(e)->text();
            if (text.size() == 1) handleWindowKey(text.at(0).unicode());
        }
    }
    return false;  // the control still receives the key
}

void frmsim::handleWindowKey(int code) {
    switch (setup::windowKeyFor(code)) {
        case setup::WindowKey::AbortAllWorkers:
            AbortAllWorkers();
            break;
        case setup::WindowKey::ShowFileNumbers:
            ctx_.ShowFileNumbers = true;
            break;
        case setup::WindowKey::ShowDiagnostics:
            if (!diagnostics_) diagnostics_ = new frmdeb1(ctx_, this);
            diagnostics_->show();
            diagnostics_->raise();
            break;
        case setup::WindowKey::None:
            break;
    }
}

void frmsim::AbortAllWorkers() {
    ctx_.windows.run().abortAllWorkers();
}

void frmsim::changeEvent(QEvent* e) {
    if (e->type() == QEvent::WindowStateChange && !ctx_.assistant.AssistantOff) {
        if (QWidget* character = characterWidget(ctx_)) {
            const bool minimised = isMinimized();
            switch (setup::assistantOnResize(minimised, character->isVisible(), AssistantHiddenByMinimise)) {
                case setup::AssistantOnResize::Hide:
                    ctx_.assistant.AssistantCharacter->Stop();
                    character->hide();
                    break;
                case setup::AssistantOnResize::Show:
                    character->show();
                    break;
                case setup::AssistantOnResize::Nothing:
                    break;
            }
        }
    }
    QMainWindow::changeEvent(e);
}

void frmsim::closeEvent(QCloseEvent* e) {
    e->accept();
    // The spreadsheet window keeps the program running.
    if (ctx_.SpreadsheetOpen) return;
    keepTypedPage();
    if (QWidget* character = characterWidget(ctx_)) character->hide();
    // A job under way ends with the program, as File > Exit ends it: a
    // quit asks every window to close first, and a run's window refuses
    // while its run plays, which would leave the program running without
    // this window.
    if (ctx_.jobs().busy()) {
        QCoreApplication::exit(0);
        return;
    }
    QCoreApplication::quit();
}

void frmsim::saveConfiguration() {
    if (!ConfigurationOpen) {
        ctx_.ShowMessage(setup::kMustOpenConfiguration);
        return;
    }
    // A refused value or a file not written has been said by the pages.
    if (!pages_->savePages()) return;
    ctx_.ShowMessage(setup::configurationSaved(trimRight(ctx_.settings.Settings.CurrentSetupName)));
}

void frmsim::keepTypedPage() {
    // What was typed on the page on show goes to the configuration's files,
    // as a page change takes it there.
    if (!ConfigurationOpen) return;
    pages_->SaveTcPageToSetup();
}

// --- page switching

void frmsim::DoTran1() {
    // 1. Any switch counts as the opening transition.
    Timer3->stop();
    OpeningTransitionShown = true;
    // 2. The seat tabs go back to seat 0 unless the simulator keeps a seat.
    if (setup::resetsSeatTabs(ctx_.CurSimSetup.SimulatorType)) pages_->doseats();
    // 3. The page's place in the order of pages.
    PagePosition_ = setup::PagePosition(PageIndex, PreviousPagePosition_);
    // 4. The assistant greets the page once per run.
    AssistantScreen_ = setup::assistantScreenFor(PageIndex, CurrentPageName);
    if (setup::pageGreets(PageIndex)) AssistantGreet(ctx_.assistant, AssistantScreen_);
    // 5. The transition, with the content switch and its sound.
    const auto effect = setup::transitionEffect(PagePosition_, PreviousPagePosition_);
    QWidget* page = pageWidget(PageIndex);
    vtab1->transitionTo(page, ctx_.theme.TransitionTime, effect, [this] {
        if (ctx_.settings.Settings.SuppressSounds != -1)
            ctx_.desktop.playWaveFile((ctx_.folders.data / setup::kTransitionSound).string());
    });
    // 6. The page left is remembered for the next change.
    PreviousPagePosition_ = PagePosition_;
    // 7. The pages follow the page on show.
    pages_->pageChanged(PageIndex);
}

void frmsim::Timer3_Timer() {
    Timer3->stop();
    OpeningTransitionShown = true;
    PageIndex = setup::kStartPage;
    DoTran1();
}

void frmsim::Timer4_Timer() {
    const setup::BlinkStep step = setup::nuancesBlink(NuancesBlinkShow_);
    if (QAction* complex = toolAction("SBar", "Complex")) {
        // The caption stays (the tool keeps its place and width, never an
        // empty gap); the blink lights it in the orange of the marked tabs.
        complex->setText(qs(step.caption));
        lightNuancesTool(step.lit);
    }
    NuancesBlinkShow_ = step.nextShow;
}

void frmsim::lightNuancesTool(bool lit) {
    QAction* complex = toolAction("SBar", "Complex");
    QWidget* button = complex ? SBar->widgetForAction(complex) : nullptr;
    if (!button) return;
    const QColor orange = toQColor(setup::kOrange);
    button->setStyleSheet(lit ? QString("QToolButton { color: %1; }").arg(orange.name()) : QString());
}

void frmsim::showSimulatorTools(int simulatorType) {
    constexpr int kIndexGenerator = 3;
    const bool indexGenerator = simulatorType == kIndexGenerator;
    for (QAction* action : toolActions("Indexes"))
        action->setVisible(indexGenerator);
    for (QAction* action : toolActions("Betting"))
        action->setVisible(!indexGenerator);
    if (QAction* start = toolAction("SBar", "Start Sim")) {
        const QString caption = indexGenerator ? "Start Gen" : "Start Sim";
        start->setText(caption);
        start->setToolTip(caption);
    }
}

void frmsim::setPageTools(int pageIndex) {
    const bool multiSimPage = pageIndex == setup::kSetupPage || pageIndex == setup::kRulesPage ||
                              pageIndex == setup::kPayoffsPage || pageIndex == setup::kPlayingPage ||
                              pageIndex == setup::kBettingPage || pageIndex == setup::kTcCalcPage ||
                              pageIndex == setup::kComplexPage;
    for (QAction* action : toolActions("Multi"))
        action->setEnabled(multiSimPage);
    setProperty("helpContext", setup::pageHelpTopic(pageIndex));
}

void frmsim::setCopyEnabled(bool enabled) {
    for (QAction* action : toolActions("Copy"))
        action->setEnabled(enabled);
}

void frmsim::setWindowCaption(const std::string& caption) {
    pagesCaption_ = caption;
    showCaption();
}

void frmsim::showCaption() {
    // The pages name the set-up they hold; the window names it only while
    // it is open (after a start the pages may still hold the last one run).
    const std::string configurator = std::string(setup::kProductWord) + " Simulation Configurator";
    setWindowTitle(qs(ConfigurationOpen && !pagesCaption_.empty() ? pagesCaption_ : configurator));
}

void frmsim::setNuancesBlink(bool on) {
    if (on) {
        if (!Timer4->isActive()) Timer4->start();
        return;
    }
    Timer4->stop();
    NuancesBlinkShow_ = false;
    if (QAction* complex = toolAction("SBar", "Complex")) complex->setText("Nuances");
    lightNuancesTool(false);
}

void frmsim::switchPage(const std::string& toolName, int page) {
    // 1. Pages need an open configuration.
    if (!ConfigurationOpen) {
        ctx_.ShowMessage(setup::kMustOpenConfiguration);
        LastToolName = PreviousToolName;
        restoreToolMarks();
        return;
    }
    // 2. The Indexes page is prepared first.
    if (page == setup::kIndexesPage) pages_->DoIndMask();
    // 3. The nuances page seeds the shuffle designer's defaults.
    if (page == setup::kComplexPage) {
        SettingsRecord seeded = ctx_.settings.Settings;
        if (shuffle::seedComplexToolDefaults(seeded))
            ctx_.settings.update([](SettingsRecord& s) { shuffle::seedComplexToolDefaults(s); });
    }
    // 4. Show the page, 5. and mark its tool.
    PageIndex = page;
    DoTran1();
    markPageTool(toolName);
}

// --- the dispatcher

void frmsim::ToolClick(const std::string& toolName) {
    runTool(setup::commandFor(toolName), toolName);
}

void frmsim::runTool(Command command, const std::string& toolName) {
    // 1. This window's controls get the balloons while its commands run.
    attachBalloons();
    // 2. The tool clicked before this one is remembered.
    PreviousToolName = LastToolName;
    LastToolName = toolName;
    // 3. The command.
    bool refresh = !setup::skipsRefresh(command);
    switch (command) {
        case Command::Assistant: {
            QWidget* character = characterWidget(ctx_);
            if (ctx_.assistant.AssistantOff || !character) break;
            const int top = frameGeometry().top() + frameGeometry().height() - character->height();
            character->move(ctx_.assistant.AssistantPlace[0], top);
            character->show();
            AssistantShown = true;
            AssistantRecall(ctx_.assistant, AssistantScreen_);
            break;
        }
        case Command::NewOrOpen:
            DoFlip2();
            break;
        case Command::PageSwitch:
            if (!ConfigurationOpen) refresh = false;
            switchPage(toolName, *setup::pageForTool(toolName));
            break;
        case Command::Archives:
            enterArchiveView();
            break;
        case Command::ArchiveLoad:
            cmdLoad_Click();
            break;
        case Command::ArchiveStats:
            archiveStats();
            break;
        case Command::ArchiveDelete:
            cmddelete_Click();
            break;
        case Command::ArchiveExport:
            cmdexpimp_Click(0);
            break;
        case Command::ArchiveImport:
            cmdexpimp_Click(1);
            break;
        case Command::ArchiveNotes:
            archiveNotes();
            break;
        case Command::ArchiveGroup:
            DoGroup();
            break;
        case Command::ArchiveSortMenu:
            break;
        case Command::ArchiveSort:
            archiveSort(toolName);
            break;
        case Command::ArchiveExtend:
            cmdext_Click();
            break;
        case Command::ArchiveTwoSims:
            archiveTwoSims();
            break;
        case Command::ArchiveExit:
            leaveArchiveView();
            break;
        case Command::StartSim:
            if (!ConfigurationOpen) {
                ctx_.ShowMessage(setup::kMustOpenConfiguration);
                LastToolName = PreviousToolName;
                restoreToolMarks();
                return;
            }
            if (ctx_.CurSimSetup.SimulatorType == 2) {
                quillamPath();
            } else {
                cmdsim_click();
            }
            break;
        case Command::RefreshOnly:
            break;
        case Command::ScreenHelp:
            ctx_.ask().showHelp(property("helpContext").toInt());
            break;
        case Command::HelpContents:
            ctx_.ask().showHelp(kHelpContentsTopic);
            break;
        case Command::UsersGuide:
            OpenPdf(setup::kUsersGuide, ctx_.folders.program, ctx_.desktop, this);
            break;
        case Command::ReferenceManual:
            OpenPdf(setup::kReferenceManual, ctx_.folders.program, ctx_.desktop, this);
            break;
        case Command::BalloonHelp:
            ToggleBalloonHelp(
                ctx_.settings, [this](bool on) { switchBalloons(on); }, cmdball);
            for (QAction* action : toolActions("Balloon Help"))
                action->setChecked(ctx_.settings.GetOptionFlag(OptionFlag::SuppressBalloons) == 0);
            break;
        case Command::About: {
            frmabout about(ctx_, this);
            about.exec();
            break;
        }
        case Command::WhatsNew:
            OpenWebPage(setup::kMakerHomePage, ctx_.desktop, ctx_.messages);
            return;
        case Command::LatestUpdate:
            OpenWebPage(setup::kMakerUpdatesPage, ctx_.desktop, ctx_.messages);
            return;
        case Command::StatisticsSite:
            OpenWebPage(setup::kStatisticsSitePage, ctx_.desktop, ctx_.messages);
            return;
        case Command::ScreenPrint:
            DoScreenPrint();
            break;
        case Command::Preferences:
            showPreferences();
            break;
        case Command::Exit:
            // Every unsaved workbook is asked about first; Cancel keeps the
            // program running. The page on show is kept as the close box
            // keeps it.
            if (!ctx_.windows.spreadsheet().closeForProgramEnd()) return;
            keepTypedPage();
            QCoreApplication::exit(0);
            return;
        case Command::Save:
            saveConfiguration();
            break;
        case Command::OpenPrevious:
            openPrevious();
            break;
        case Command::Spreadsheet:
            ctx_.windows.spreadsheet().showSpreadsheet();
            break;
        case Command::Calculator:
            ctx_.windows.charts().showCalculators(this);
            doactivate();
            break;
        case Command::EfficiencyCalculator:
            ctx_.windows.strategy().showEfficiencyCalculator(this);
            break;
        case Command::UnZip:
            unzipFile();
            break;
        case Command::Quillam:
            quillamPath();
            break;
        case Command::Batch:
            batch();
            break;
        case Command::MultiSim:
            multiSim();
            break;
        case Command::ExportToAnotherPc: {
            const UserExportInput input{trimRight(ctx_.settings.Settings.CurrentSetupName),
                                        ctx_.CurSeatSetup.SeatPlayNumber[0],
                                        ctx_.CurSeatSetup.SeatBetNumber[0], ctx_.QmMode};
            ZipUserFiles(this, ctx_.folders.work, ctx_.folders.data, input, ctx_.messages);
            break;
        }
        case Command::DefinePlaying:
            maintainStrategies(
                [this](StrategyPort& strategies) { strategies.maintainPlayingStrategies(this); });
            break;
        case Command::DefineBetting:
            maintainStrategies(
                [this](StrategyPort& strategies) { strategies.maintainBettingStrategies(this); });
            break;
    }
    // 4. The refresh step.
    if (refresh) refreshStep();
}

void frmsim::maintainStrategies(const std::function<void(StrategyPort&)>& open) {
    StrategyPort& strategies = ctx_.windows.strategy();
    // An editor this build lacks says so, and nothing else happens.
    if (!strategies.inThisBuild()) {
        open(strategies);
        return;
    }
    // The editor stands over this window: its balloons stay silent meanwhile,
    // and the window is activated again afterwards.
    if (ctx_.balloons) ctx_.balloons->release(BalloonService::Window::Main);
    open(strategies);
    doactivate();
}

void frmsim::refreshStep() {
    for (QPushButton* button : {cmdInit, CmdDel, cmdRename}) {
        if (button && button->isVisible()) {
            button->hide();
            button->show();
        }
    }
    vtab1->update();
}

void frmsim::batch() {
    RunPort& runs = ctx_.windows.run();
    // A dialog this build lacks says so before anything is saved.
    if (!runs.inThisBuild()) {
        runs.showBatchDialog(this);
        return;
    }
    // 1. The page shown goes into the open configuration (a batch started
    //    shows its first entry in the pages: a typed value the save refuses,
    //    which it names, keeps the dialog closed), 2. the dialog.
    if (!pages_->savePagesBeforeReplacing()) return;
    const bool running = ctx_.jobs().running(run::JobKind::Simulation);
    runs.showBatchDialog(this);
    // 3. A batch was started (it opened its first entry): the pages show it.
    if (!running && ctx_.jobs().running(run::JobKind::Simulation) && !ConfigurationOpen) showConfiguration();
}

void frmsim::multiSim() {
    RunPort& runs = ctx_.windows.run();
    if (!runs.inThisBuild()) {
        runs.showMultiSimRules(this);
        return;
    }
    if (!ConfigurationOpen) {
        ctx_.ShowMessage(setup::kMustOpenConfiguration);
        return;
    }
    // The dialog writes the rules into the set-up record; the pages save it.
    runs.showMultiSimRules(this);
    pages_->SaveFormToSetup();
}

void frmsim::quillamPath() {
    if (!ConfigurationOpen) {
        ctx_.ShowMessage(setup::kMustOpenConfiguration);
        return;
    }
    for (int rule = 0; rule < 16; ++rule) {
        if (ctx_.CurSimSetup.CustomRuleFlags[static_cast<std::size_t>(rule)][0] != 0) {
            ctx_.ShowMessage(setup::kCustomBonusesNotInZbQm);
            return;
        }
    }
    // The set-up is kept aside while the batch window works on it; the
    // window gives it back, with its batch settings in it, when it closes.
    QuillamPort& quillam = ctx_.windows.quillam();
    if (!quillam.inThisBuild()) {
        quillam.showBatchWindow(this);
        return;
    }
    try {
        saveSetupPair(ctx_.folders.data, kQuillamKeptSetupName,
                      SetupPair{ctx_.CurSimSetup, ctx_.CurSeatSetup});
    } catch (const std::exception& e) {
        ctx_.ShowMessage(std::string(e.what()) + " The batch window was not opened.");
        return;
    }
    hide();
    quillam.showBatchWindow(this);
    show();
}

void frmsim::DoMainColors() {
    // 1. The colour scheme: the window and its ordinary controls.
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    // 2.-7. The parts of the pages and of the window the scheme does not reach.
    const ThemeColours& theme = ctx_.theme.colours;
    const std::vector<setup::ControlColour> colours =
        setup::mainWindowColours(theme.ThemeColour, theme.ThemeColour2);
    pages_->colourControls(colours);
    for (const setup::ControlColour& colour : colours) {
        QWidget* own = nullptr;
        if (colour.control == "Frame3D1(2)") own = Frame3D1_2;
        if (colour.control == "vtab1(0)") own = vtab1;
        if (own) setup::paintControl(own, colour.role, colour.colour);
    }
}

void frmsim::DoScreenPrint() {
    if (!ConfigurationOpen) {
        ctx_.ShowMessage(setup::kMustOpenForScreenPrint);
        return;
    }
    printPages();
}

void frmsim::showPreferences() {
    frmAsst preferences(ctx_, this);
    preferences.balloonSwitch = [this](bool on) { switchBalloons(on); };
    preferences.saveWork = [this] { pages_->SaveTcPageToSetup(); };
    preferences.exec();
    DoMainColors();
}

void frmsim::showPreferences(QWidget* owner) {
    frmAsst preferences(ctx_, owner);
    preferences.exec();
}

void frmsim::showAbout(QWidget* owner) {
    frmabout about(ctx_, owner);
    about.exec();
}

void frmsim::unzipFile() {
    const QString chosen = QFileDialog::getOpenFileName(
        this, "ZIP File", QString::fromStdString(ctx_.folders.data), "*.zip", nullptr, fileDialogOptions());
    if (chosen.isEmpty()) return;  // the user's Cancel needs no box
    const std::filesystem::path zip = chosen.toStdString();
    const std::string result = setup::unzipIntoItsFolder(zip);
    ctx_.ShowMessage(result);
}

}  // namespace zb
