// The attach-playing-strategy window `frmsystems` ("Attach Playing Strategy"); see attach_strategy_window.h.
#include "app/strategy/widgets/attach_strategy_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/logic/numeric_text.h"
#include "app/strategy/models/strategy_tree_model.h"
#include "app/strategy/widgets/play_strategy_editor.h"
#include "app/strategy/widgets/strategy_tree_view.h"
#include "app/strategy/widgets/window_parts.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

namespace {
// The help of the Playing Strat page, where strategies are attached.
constexpr int kAttachHelpTopic = 53;
}  // namespace

// Lays out the dialog for picking a playing strategy and connects it to an AttachChooser, which
// makes the decisions. User actions go from the widgets to the chooser; the chooser answers
// through this window's showTree, showView and closeWindow, so the handlers here hardly change
// widgets themselves. The constructor builds the widgets first, then the chooser, then the
// connections, and loads last. The flag showingTree_ keeps changes made by the program while the
// tree is refilled from being taken for the user's, and the session remembers the open folders.
AttachStrategyWindow::AttachStrategyWindow(AppContext& context, StrategySession& session, AttachWindowRequest request,
                                           AttachWindowLinks links, QWidget* parent)
    : QDialog(parent), context_(context), session_(session), request_(request), links_(std::move(links)) {
    setObjectName("frmsystems");
    setWindowTitle("Attach Playing Strategy");
    setModal(true);
    // No close box: the window closes only through its buttons.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout();
    pnlsys0 = textPanel(
        "Strategies are organized by author. Click on the desired strategy for this player. You can click on "
        "DISPLAY TABLES to show the details of the strategy.",
        this);
    // The wizard's texts start hidden; showView swaps them with pnlsys0 according to view.wizard.
    WizTxt2 = textPanel("Player 1", this);
    WizTxt2->hide();
    WizTxt = textPanel(
        "Strategies are organized by author. Click on the desired strategy for this player. If you wish to define a "
        "new strategy, click on Define Strategy.",
        this);
    WizTxt->hide();
    top->addWidget(WizTxt2);
    top->addWidget(pnlsys0, 1);
    top->addWidget(WizTxt, 1);
    layout->addLayout(top);

    auto* body = new QHBoxLayout();
    SST = new QTreeView(this);
    treeModel_ = setUpStrategyTree(SST);
    SST->setSelectionMode(QAbstractItemView::SingleSelection);
    SST->setMinimumWidth(280);
    body->addWidget(SST, 1);

    auto* right = new QVBoxLayout();
    t1 = textPanel("", this);
    t1->setMinimumHeight(52);
    right->addWidget(t1);
    pnlsys1 = textPanel(
        "The options enabled below right affect the selected system's tables. You do not need to set these options "
        "unless you intend to run a sim with the wrong tables.",
        this);
    right->addWidget(pnlsys1);

    auto* panels = new QGridLayout();
    SSPanel1[0] = new QGroupBox("Index Limits", this);
    auto* limits = new QVBoxLayout(SSPanel1[0]);
    const std::pair<int, const char*> limitBoxes[] = {{kBoxFullIndexes, "Full Indexes"},
                                                      {kBoxIllustrious18, "Illustrious 18"},
                                                      {kBoxSweet16, "Sweet 16"},
                                                      {kBoxFab4, "Fab 4"},
                                                      {kBoxNoIndexes, "No Indexes"}};
    // The boxes are stored under their kBox number, the same number that is later passed to the
    // chooser's click.
    for (const auto& [box, caption] : limitBoxes) {
        optx[box] = new QCheckBox(caption, SSPanel1[0]);
        limits->addWidget(optx[box]);
    }
    // The hidden box must still exist, because showView sets the state of all five limit boxes.
    optx[kBoxNoIndexes]->hide();
    SSPanel1[1] = new QGroupBox("Affecting Options", this);
    auto* rules = new QVBoxLayout(SSPanel1[1]);
    const std::pair<int, const char*> ruleBoxes[] = {{kBoxDoubleAfterSplit, "Double down after split"},
                                                     {kBoxMultipleDeck, "Multiple deck"},
                                                     {kBoxHitsSoft17, "Dealer hits soft 17"},
                                                     {kBoxNoHoleCard, "European no hole card"}};
    for (const auto& [box, caption] : ruleBoxes) {
        optx[box] = new QCheckBox(caption, SSPanel1[1]);
        rules->addWidget(optx[box]);
    }
    pnlM2 = textPanel(
        "NOTE: The Index Limits, Affecting Options and Index Ranges for a multi-Index or SC Table Strategy are set by "
        "the first of the multiple strategies.",
        this);
    pnlM2->hide();
    SSPanel1[2] = new QGroupBox("Index Range", this);
    auto* range = new QGridLayout(SSPanel1[2]);
    // This is the lower end, "From", and txtrange the upper, "To". It is created first because
    // Qt's default tab order follows creation order.
    txtrange2 = new QLineEdit(SSPanel1[2]);
    txtrange = new QLineEdit(SSPanel1[2]);
    for (QLineEdit* box : {txtrange, txtrange2}) {
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(70);
        // The filter lets eventFilter see when either box loses the focus.
        box->installEventFilter(this);
    }
    range->addWidget(new QLabel("From:", SSPanel1[2]), 0, 0);
    range->addWidget(txtrange2, 0, 1);
    range->addWidget(new QLabel("To:", SSPanel1[2]), 1, 0);
    range->addWidget(txtrange, 1, 1);
    panels->addWidget(SSPanel1[0], 0, 0);
    panels->addWidget(SSPanel1[1], 0, 1);
    // The note shares its grid cell with the rules panel; showView sets the visibility of each.
    panels->addWidget(pnlM2, 0, 1);
    panels->addWidget(SSPanel1[2], 1, 0);
    auto* tableButtons = new QVBoxLayout();
    cmdtable = new QPushButton("&Display Tables", this);
    cmddefine = new QPushButton("Define/Edit &Strategy", this);
    tableButtons->addWidget(cmdtable);
    tableButtons->addWidget(cmddefine);
    tableButtons->addStretch();
    panels->addLayout(tableButtons, 1, 1);
    right->addLayout(panels);
    right->addStretch();

    auto* bottom = new QHBoxLayout();
    bottom->addStretch();
    wiz[0] = new QPushButton("< Back", this);
    wiz[1] = new QPushButton("Next >", this);
    cmdexit = new QPushButton("&Attach", this);
    cmdhelp = new QPushButton("?", this);
    cmdhelp->setFixedSize(34, 36);
    for (QPushButton* b : {wiz[0], wiz[1]}) {
        b->hide();
        bottom->addWidget(b);
    }
    bottom->addWidget(cmdexit);
    bottom->addWidget(cmdhelp);
    right->addLayout(bottom);
    body->addLayout(right, 1);
    layout->addLayout(body, 1);
    resize(760, 540);

    ApplyColourScheme(this, context_.theme, context_.settings.Settings);
    // The tree's background is set after the colour scheme has been applied, so that this colour
    // is the one that remains.
    QPalette tree = SST->palette();
    tree.setColor(QPalette::Base, toQColor(context_.theme.colours.ThemeColour2));
    SST->setPalette(tree);

    // The chooser gets pointers to the live records of the context and session, so both must
    // outlive it. Changes to settings and seats go through the callbacks, which use the owners'
    // own update and edit calls.
    AttachEnvironment env;
    env.dataFolder = context_.folders.data;
    env.settings = &context_.settings.Settings;
    env.updateSettings = [this](const std::function<void(SettingsRecord&)>& change) {
        return context_.settings.update(change);
    };
    env.session = &session_;
    env.seats = &context_.CurSeatSetup;
    env.editSeats = [this](const std::function<void(SeatSetupRecord&)>& change) {
        // The edit call offers both records, but the chooser's change receives just the seats.
        context_.setup.edit([&change](SimSetupRecord&, SeatSetupRecord& seats) { change(seats); });
    };
    env.setup = &context_.CurSimSetup;
    env.wizardStep = request_.wizardStep;
    AttachChooserUi& ui = *this;
    // The window passes itself as the chooser's user interface, so the widgets that showTree and
    // showView use have to exist by now.
    chooser_ = std::make_unique<AttachChooser>(env, ui, request_.attach);

    for (auto& [box, check] : optx) {
        // The number is copied to a plain int for the lambda to capture; a structured binding
        // cannot be captured before C++20.
        const int index = box;
        // The clicked signal comes from the user's action and not from setChecked, so showView can
        // set the boxes without calling the chooser again.
        connect(check, &QCheckBox::clicked, this, [this, index](bool checked) { chooser_->click(index, checked); });
    }
    // The folders the user opens and closes stay so while the tree is shown again.
    connect(SST, &QTreeView::expanded, this, [this](const QModelIndex& folder) {
        if (!showingTree_) session_.attachOpenFolders.insert(treeModel_->keyOf(folder));
    });
    connect(SST, &QTreeView::collapsed, this, [this](const QModelIndex& folder) {
        if (!showingTree_) session_.attachOpenFolders.erase(treeModel_->keyOf(folder));
    });
    // The selection model belongs to the tree's present model. Setting another model on the view
    // would replace it and lose this connection.
    connect(SST->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) {
                // The current index can become invalid, for instance when the items are cleared,
                // and that is not a choice of a strategy.
                if (!showingTree_ && current.isValid()) chooseNode(treeModel_->keyOf(current));
            });
    connect(cmdexit, &QPushButton::clicked, this, [this] { chooser_->attach(); });
    connect(wiz[0], &QPushButton::clicked, this, [this] { chooser_->wizard(false); });
    connect(wiz[1], &QPushButton::clicked, this, [this] { chooser_->wizard(true); });
    connect(cmdtable, &QPushButton::clicked, this,
            [this] { chooser_->displayTables(request_.useSeatTables, request_.deckSpinner); });
    connect(cmddefine, &QPushButton::clicked, this, [this] { chooser_->define(); });
    connect(cmdhelp, &QPushButton::clicked, this, [this] {
        // A help link supplied by the opener takes precedence over the built-in topic.
        if (links_.showHelp) links_.showHelp(this);
        else context_.ask().showHelp(kAttachHelpTopic);
    });
    // Loading comes last, so that whatever the chooser shows meanwhile finds the widgets, chooser_
    // and the connections in place.
    chooser_->load();
}

AttachStrategyWindow::~AttachStrategyWindow() = default;

void AttachStrategyWindow::chooseNode(const std::string& key) { chooser_->select(key); }

bool AttachStrategyWindow::eventFilter(QObject* watched, QEvent* event) {
    // The range is taken over when a box loses the focus, not at each key, so half-typed numbers
    // are not judged.
    if ((watched == txtrange || watched == txtrange2) && event->type() == QEvent::FocusOut) {
        const std::string to = txtrange->text().toStdString();
        const std::string from = txtrange2->text().toStdString();
        // Both texts are passed whichever box was left, upper end first. If neither is a number,
        // the "To" box is tested first and gets the focus.
        chooser_->rangeChanged(to, from);
        // The box that does not hold a number gets the focus back.
        if (!parseNumber(to)) txtrange->setFocus();
        else if (!parseNumber(from)) txtrange2->setFocus();
    }
    // The event still goes to the base class, and the box then handles its own loss of focus as
    // usual.
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- what the chooser shows

AskUser& AttachStrategyWindow::ask() {
    return context_.ask();
}

void AttachStrategyWindow::showTree(const StrategyTree& tree, const std::string& selectKey) {
    // Until this is cleared, the expanded, collapsed and current-changed handlers ignore what
    // happens. Otherwise restoring the selected node would reach the chooser as a new choice, and
    // expanding folders would write to the set being read below.
    showingTree_ = true;
    showStrategyTree(SST, treeModel_, tree, selectKey);
    // Keys that the new tree does not contain are skipped but stay in the session, so such a
    // folder opens again if it returns.
    for (const std::string& key : session_.attachOpenFolders)
        if (const QModelIndex folder = treeModel_->indexOfKey(key); folder.isValid()) SST->expand(folder);
    const QModelIndex chosen = SST->currentIndex();
    // Qt keeps the current item and the selection apart; this makes the current node the one
    // selected item.
    if (chosen.isValid()) SST->selectionModel()->select(chosen, QItemSelectionModel::ClearAndSelect);
    showingTree_ = false;
}

void AttachStrategyWindow::showView(const AttachViewState& view) {
    t1->setText(QString::fromStdString(view.description));
    // Position i here must match position i of the view's limit arrays: 0 is Full Indexes and 4 is
    // No Indexes.
    const int limitBoxes[5] = {kBoxFullIndexes, kBoxIllustrious18, kBoxSweet16, kBoxFab4, kBoxNoIndexes};
    for (int i = 0; i < 5; ++i) {
        optx[limitBoxes[i]]->setChecked(view.limitChecked[static_cast<std::size_t>(i)]);
        optx[limitBoxes[i]]->setEnabled(view.limitEnabled[static_cast<std::size_t>(i)]);
    }
    // The same holds for the rule arrays, where position 2, for example, is the soft 17 box.
    const int ruleBoxes[4] = {kBoxDoubleAfterSplit, kBoxMultipleDeck, kBoxHitsSoft17, kBoxNoHoleCard};
    for (int i = 0; i < 4; ++i) {
        optx[ruleBoxes[i]]->setChecked(view.ruleChecked[static_cast<std::size_t>(i)]);
        optx[ruleBoxes[i]]->setEnabled(view.ruleEnabled[static_cast<std::size_t>(i)]);
    }
    // A box that has the focus keeps its text, so a refresh does not overwrite what is being
    // typed.
    if (!txtrange->hasFocus()) txtrange->setText(QString::fromStdString(view.rangeTo));
    if (!txtrange2->hasFocus()) txtrange2->setText(QString::fromStdString(view.rangeFrom));
    SSPanel1[0]->setVisible(view.limitsPanel);
    SSPanel1[1]->setVisible(view.rulesPanel);
    SSPanel1[2]->setVisible(view.rangePanel);
    pnlsys1->setVisible(view.optionsNote);
    pnlM2->setVisible(view.multiNote);
    // The set-up wizard's step.
    cmdexit->setVisible(!view.wizard);
    // Back and Next take the place of Attach in the wizard, so one of the two ways on is visible
    // at a time.
    wiz[0]->setVisible(view.wizard);
    wiz[1]->setVisible(view.wizard);
    WizTxt->setVisible(view.wizard);
    WizTxt2->setVisible(view.wizard);
    pnlsys0->setVisible(!view.wizard);
    WizTxt2->setText(QString::fromStdString(view.seatText));
}

void AttachStrategyWindow::greet(int screen) { AssistantGreet(context_.assistant, screen); }

// Ends the dialog with Accepted. QDialog does not pass such an end to closeEvent, so attach is not
// run a second time.
void AttachStrategyWindow::closeWindow() { QDialog::done(QDialog::Accepted); }

void AttachStrategyWindow::closeEvent(QCloseEvent* event) {
    // A close request from the system while the window is visible counts as pressing Attach. If
    // that has already hidden the window through closeWindow, the base class leaves the Accepted
    // result alone; if the window is still visible, it rejects the dialog.
    if (isVisible()) chooser_->attach();
    QDialog::closeEvent(event);
}

void AttachStrategyWindow::openTables() {
    // The table window lives on the stack, and exec returns when it is closed, so it is gone
    // before control goes back to the chooser.
    StrategyTableWindow tables(context_, session_, links_.tableLinks, this);
    tables.exec();
}

int AttachStrategyWindow::openDefine(bool adoptDefined) {
    // A link from the opener replaces the built-in editor, and its result is returned unchanged.
    if (links_.openDefine) return links_.openDefine(this, adoptDefined);
    PlayEditorRequest request;
    request.attachOnExit = adoptDefined;
    PlayStrategyEditor editor(context_, request, {}, this);
    editor.exec();
    // The result is the strategy number to adopt, or 0 for none. It is 0 when adoption was not
    // asked for and also when the editor reports that its last strategy was an inference.
    return adoptDefined && !editor.lastWasInference() ? editor.curStrategy() : 0;
}

}  // namespace zb::strategy
