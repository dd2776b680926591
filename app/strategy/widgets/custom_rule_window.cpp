// "Custom Rules" (`frmBonusNew`); see custom_rule_window.h.
#include "app/strategy/widgets/custom_rule_window.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/widgets/side_bet_window.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/records/file_io.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/file_dialogs.h"

namespace zb::strategy {

namespace {

using namespace custom_rules;

// Builds the rule dialog and moves values between its widgets and the editor's current RulePage.
// showPage fills the widgets from that page, readPage stores them back, and showLook refreshes the
// captions, colours and visibility that follow from the editor's state. Few widgets have a handler
// of their own, so what is typed or ticked elsewhere reaches the editor only at the next readPage;
// actions that must keep such entries call it before they touch the editor. The flag showing_
// keeps the handlers quiet while showPage sets the widgets. Closing the dialog by any route stores
// the page a last time in done.
constexpr int kHelpTopic = 2500;
const QColor kOrange(255, 128, 64);
const QColor kCyan(0, 255, 255);
constexpr const char* kCanceled = "Canceled";

// Items are added in the order given, so a list's current index is the number that showPage and
// readPage exchange with the page. Reordering an item table would change what stored rules mean.
QComboBox* listOf(const std::vector<std::string>& items, QWidget* parent) {
    auto* list = new QComboBox(parent);
    for (const auto& item : items)
        list->addItem(QString::fromStdString(item));
    list->setMaxVisibleItems(20);
    return list;
}

// Gives one widget (not its children) a back colour, or its scheme colour back.
void setBack(QWidget* widget, const QColor& colour, bool on) {
    // The style rule selects by "#name", which is what keeps the colour off the children, so the
    // widget needs a name. A nameless one gets "marked" plus its address, which no other living
    // widget shares; a name already given is kept.
    if (widget->objectName().isEmpty())
        widget->setObjectName(QString("marked%1").arg(reinterpret_cast<quintptr>(widget)));
    widget->setStyleSheet(
        on ? QString("#%1 { background-color: %2; }").arg(widget->objectName(), colour.name()) : QString());
}

}  // namespace

// The order in here matters. Every widget exists before showPage runs, since that touches them
// all, and the object names are set before it because setBack would otherwise make up its own. The
// handlers are connected last, so the first filling triggers none of them.
CustomRuleWindow::CustomRuleWindow(AppContext& context, SimSetupRecord& sim, SeatSetupRecord& seats,
                                   int bettingSeat, QWidget* parent)
    : QDialog(parent),
      context_(context),
      sim_(sim),
      seats_(seats),
      bettingSeat_(bettingSeat),
      editor_(sim, sim.SimulatorType == kIndexGeneratorSimulator) {
    tellTypedCorrections(*this, context.ask());
    setObjectName("frmBonusNew");
    setModal(true);
    auto* layout = new QVBoxLayout(this);

    auto* help = new QLabel(kHelpText, this);
    help->setWordWrap(true);
    help->setFrameShape(QFrame::Panel);
    help->setFrameShadow(QFrame::Sunken);
    help->setMargin(4);
    layout->addWidget(help);

    VTabR = new QTabBar(this);
    VTabR->setObjectName("VTabR");
    VTabR->setExpanding(false);
    VTabR->setUsesScrollButtons(false);
    // The tabs start without text; showLook writes the caption and colour of each by index, so
    // exactly kRules tabs have to be here before it runs.
    for (int i = 0; i < kRules; ++i)
        VTabR->addTab(QString());
    layout->addWidget(VTabR);

    // --- the rule page
    auto* page = new QGridLayout();
    layout->addLayout(page);

    playerPanel = new QGroupBox("Player Hand", this);
    auto* playerGrid = new QGridLayout(playerPanel);
    const char* handLabels[3] = {"# of Cards", "Hand Total", "Suits"};
    const std::vector<std::string>* handItems[3] = {&cardCountItems(), &totalItems(), &suitItems()};
    for (int k = 0; k < 3; ++k) {
        auto* label = new QLabel(handLabels[k], playerPanel);
        // The first three places of cyanLabels hold the player hand's labels, and the mix panel
        // fills places 3 to 5. The dealer's labels are not kept, as their look does not change.
        cyanLabels[static_cast<std::size_t>(k)] = label;
        playerLists[static_cast<std::size_t>(k)] = listOf(*handItems[k], playerPanel);
        playerGrid->addWidget(label, k, 0);
        playerGrid->addWidget(playerLists[static_cast<std::size_t>(k)], k, 1);
    }
    page->addWidget(playerPanel, 0, 0);

    auto* dealerPanel = new QGroupBox("Dealer Hand", this);
    auto* dealerGrid = new QGridLayout(dealerPanel);
    const char* dealerLabels[3] = {"# of Cards", "Dealer Total", "Suits"};
    for (int k = 0; k < 3; ++k) {
        dealerLists[static_cast<std::size_t>(k)] = listOf(*handItems[k], dealerPanel);
        dealerGrid->addWidget(new QLabel(dealerLabels[k], dealerPanel), k, 0);
        dealerGrid->addWidget(dealerLists[static_cast<std::size_t>(k)], k, 1);
    }
    page->addWidget(dealerPanel, 1, 0);

    // Creates six card lists and stores them in exactLists from `first` on. They fill the panel
    // column by column, three to a column: k = 4 goes to row 4 % 3 = 1, column 4 / 3 = 1.
    auto exactPanel = [this](const char* title, int first) {
        auto* panel = new QGroupBox(title, this);
        auto* grid = new QGridLayout(panel);
        for (int k = 0; k < 6; ++k) {
            auto* list = listOf(cardItems(), panel);
            exactLists[static_cast<std::size_t>(first + k)] = list;
            grid->addWidget(list, k % 3, k / 3);
        }
        return panel;
    };
    playerExactPanel = exactPanel("Player Exact Cards", 0);
    page->addWidget(playerExactPanel, 0, 1);
    page->addWidget(exactPanel("Dealer Exact Cards", 6), 1, 1);

    auto* initialPanel = new QGroupBox("Dealer Initial Cards", this);
    auto* initialGrid = new QGridLayout(initialPanel);
    const char* initialLabels[3] = {"Upcard", "Downcard", "Lastcard"};
    for (int k = 0; k < 3; ++k) {
        // The player's lists take places 0 to 5 and the dealer's 6 to 11, so these three complete
        // the fifteen at 12 to 14. showPage and readPage walk the whole array, and an unfilled
        // place would be a null pointer there.
        exactLists[static_cast<std::size_t>(12 + k)] = listOf(cardItems(), initialPanel);
        initialGrid->addWidget(new QLabel(initialLabels[k], initialPanel), k, 0);
        initialGrid->addWidget(exactLists[static_cast<std::size_t>(12 + k)], k, 1);
    }
    page->addWidget(initialPanel, 1, 2);

    mixPanel = new QGroupBox("Mix and Match", this);
    auto* mixGrid = new QGridLayout(mixPanel);
    const char* mixLabels[3] = {"Player", "Dealer", "Hand"};
    const std::vector<std::string>* mixItems[3] = {&mixPlayerItems(), &mixDealerItems(), &handTypeItems()};
    for (int k = 0; k < 3; ++k) {
        auto* label = new QLabel(mixLabels[k], mixPanel);
        cyanLabels[static_cast<std::size_t>(3 + k)] = label;
        mixLists[static_cast<std::size_t>(k)] = listOf(*mixItems[k], mixPanel);
        mixGrid->addWidget(label, k, 0);
        mixGrid->addWidget(mixLists[static_cast<std::size_t>(k)], k, 1);
    }
    page->addWidget(mixPanel, 0, 2);

    auto* qualifiers = new QGroupBox("Qualifiers", this);
    auto* qualifierGrid = new QGridLayout(qualifiers);
    enableBox = new QCheckBox("Enable Bonus 1", qualifiers);
    qualifierGrid->addWidget(enableBox, 0, 0, 1, 2);
    qualifierGrid->addWidget(new QLabel("Split Hands", qualifiers), 1, 0);
    optSplits = new TypedSpinBox(qualifiers);
    optSplits->setRange(0, kAllSplitHands);
    qualifierGrid->addWidget(optSplits, 1, 1);
    handsWinBox = new QCheckBox("Hands Win", qualifiers);
    STP = new TypedSpinBox(qualifiers);
    // A spin box forces a value into its range. A page holding 0 would be shown as 1 here, and the
    // next readPage would store that 1 in the page.
    STP->setRange(1, kHighestStreakSpin);
    qualifierGrid->addWidget(handsWinBox, 2, 0);
    qualifierGrid->addWidget(STP, 2, 1);
    doubledBox = new QCheckBox("DD Hands Count", qualifiers);
    aceOneBox = new QCheckBox("Ace Counts as 1", qualifiers);
    qualifierGrid->addWidget(doubledBox, 3, 0, 1, 2);
    qualifierGrid->addWidget(aceOneBox, 4, 0, 1, 2);
    page->addWidget(qualifiers, 0, 3);

    auto* payoffs = new QGroupBox("Payoffs", this);
    auto* payoffGrid = new QGridLayout(payoffs);
    variableLabel = new QLabel("Variable", payoffs);
    fixedLabel = new QLabel("Fixed", payoffs);
    variableBox = new QLineEdit(payoffs);
    fixedBox = new QLineEdit(payoffs);
    envyBox = new QLineEdit(payoffs);
    payoffGrid->addWidget(variableLabel, 0, 0);
    payoffGrid->addWidget(variableBox, 0, 1);
    payoffGrid->addWidget(fixedLabel, 1, 0);
    payoffGrid->addWidget(fixedBox, 1, 1);
    payoffGrid->addWidget(new QLabel("Envy Bonus", payoffs), 2, 0);
    payoffGrid->addWidget(envyBox, 2, 1);
    autoWinBox = new QCheckBox("Automatic Win", payoffs);
    payoffGrid->addWidget(autoWinBox, 3, 0, 1, 2);
    page->addWidget(payoffs, 1, 3);

    namePanel = new QWidget(this);
    auto* nameRow = new QHBoxLayout(namePanel);
    nameRow->addWidget(new QLabel("Rule Name:", namePanel));
    OptName = new QLineEdit(namePanel);
    OptName->setMaxLength(kNameLength);
    nameRow->addWidget(OptName, 1);
    layout->addWidget(namePanel);

    // --- options and buttons
    buttonPanel = new QWidget(this);
    auto* buttons = new QGridLayout(buttonPanel);
    CH2 = new QCheckBox("First Two Cards (pre-split)", buttonPanel);
    CH3 = new QCheckBox("Side Bets are Merged", buttonPanel);
    optNA = new QCheckBox("Additive", buttonPanel);
    firstSideBetLabel = new QLabel("1st SideBet", buttonPanel);
    cp = new TypedSpinBox(buttonPanel);
    cp->setRange(kLowestFirstSideBet, kHighestFirstSideBet);
    buttons->addWidget(CH2, 0, 0);
    buttons->addWidget(CH3, 0, 1);
    buttons->addWidget(optNA, 0, 2);
    buttons->addWidget(firstSideBetLabel, 0, 3);
    buttons->addWidget(cp, 0, 4);
    cdSB = new QPushButton("Define Betting", buttonPanel);
    auto* copy = new QPushButton("Copy", buttonPanel);
    auto* clearRule = new QPushButton("&Clear Rule", buttonPanel);
    auto* clearAll = new QPushButton("&Clear All", buttonPanel);
    auto* saveRule = new QPushButton("Save Rule", buttonPanel);
    auto* saveAll = new QPushButton("Save All", buttonPanel);
    auto* saveSides = new QPushButton("Save Sides", buttonPanel);
    auto* load = new QPushButton("Load", buttonPanel);
    auto* helpButton = new QPushButton("Help", buttonPanel);
    auto* exit = new QPushButton("E&xit", buttonPanel);
    int column = 0;
    for (QPushButton* b :
         {cdSB, copy, clearRule, clearAll, saveRule, saveAll, saveSides, load, helpButton, exit}) {
        // Push buttons in a dialog are auto-default unless told otherwise, and Enter in a text box
        // would then click one of them, perhaps a reset or a save.
        b->setAutoDefault(false);
        buttons->addWidget(b, 1, column++);
    }
    layout->addWidget(buttonPanel);
    layout->addStretch(1);

    enableBox->setObjectName("CH0");
    namePanel->setObjectName("SSPanel2");
    buttonPanel->setObjectName("SSPanel3");
    firstSideBetLabel->setObjectName("Panel3D5_10");
    playerPanel->setObjectName("SSPanel1_0");
    playerExactPanel->setObjectName("SSPanel1_1");
    mixPanel->setObjectName("SSPanel1_8");
    // The numbers go by position in cyanLabels: place 3, the first label of the mix panel, becomes
    // "Label2_12".
    const int labelNumbers[6] = {0, 1, 2, 12, 13, 14};
    for (std::size_t k = 0; k < cyanLabels.size(); ++k)
        cyanLabels[k]->setObjectName(QString("Label2_%1").arg(labelNumbers[k]));
    page->setColumnStretch(4, 1);

    ApplyColourScheme(this, context_.theme, context_.settings.Settings);
    // Decided once, when the window opens; showLook does not look at it again.
    CH3->setVisible(editor_.sideBetsMergedVisible());
    showPage();

    connect(VTabR, &QTabBar::currentChanged, this, [this](int tab) {
        // showPage selects the tab itself, which must not start another switch. Qt reports -1 when
        // no tab is current, and a tab the editor already shows needs no work.
        if (showing_ || tab < 0 || tab == editor_.currentTab()) return;
        switchTo(tab);
    });
    connect(enableBox, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_) return;
        // Goes to the editor directly, without readPage, so the other widgets' entries stay where
        // they are. The tab colour and the orange panels depend on the rule being enabled, hence
        // showLook.
        editor_.setEnabled(on);
        showLook();
    });
    connect(autoWinBox, &QCheckBox::toggled, this, [this](bool) {
        if (showing_) return;
        // showLook asks the editor, not the widgets, so the new tick has to be in the page before
        // the look is worked out.
        readPage();
        showLook();
    });
    connect(CH3, &QCheckBox::toggled, this, [this](bool on) {
        if (showing_) return;
        readPage();
        // readPage has already put the tick into the current page; this call additionally tells
        // the editor about the change as such, before the look is refreshed.
        editor_.setSideBetsMerged(on);
        showLook();
    });
    connect(cp, &QSpinBox::valueChanged, this, [this](int n) {
        if (showing_) return;
        // showPage below overwrites every widget from the page. Without this readPage, names and
        // payoffs typed since the last one would be lost when the number changes.
        readPage();
        editor_.setFirstSideBet(n);
        showPage();
    });
    // Only the mix and player lists refresh the look at once; a choice in the dealer or exact-card
    // lists waits for the next readPage. The signal `activated` comes from the user's choice and
    // not from setCurrentIndex, so no test of showing_ is needed.
    for (QComboBox* list :
         {mixLists[0], mixLists[1], mixLists[2], playerLists[0], playerLists[1], playerLists[2]})
        connect(list, &QComboBox::activated, this, [this](int) {
            readPage();
            showLook();
        });
    connect(copy, &QPushButton::clicked, this, [this] {
        // There is no readPage first: the widgets are refilled from the editor, and entries not
        // yet stored give way to what it holds after the copy.
        editor_.copyPrevious();
        showPage();
    });
    connect(clearRule, &QPushButton::clicked, this, [this] {
        if (!context_.ask().confirm(kClearTitle, kClearRuleQuestion)) return;
        // Stores the entries after the question is answered, so a refusal changes nothing, and
        // before the reset, so that whatever clearRule leaves alone comes back as typed.
        readPage();
        editor_.clearRule();
        showPage();
    });
    connect(clearAll, &QPushButton::clicked, this, [this] {
        if (!context_.ask().confirm(kClearTitle, kClearAllQuestion)) return;
        editor_.clearAll();
        showPage();
    });
    connect(saveRule, &QPushButton::clicked, this,
            [this] { saveFile(static_cast<std::int16_t>(editor_.currentTab())); });
    connect(saveAll, &QPushButton::clicked, this, [this] { saveFile(CustomBonusRecord::kScopeAll); });
    connect(saveSides, &QPushButton::clicked, this, [this] { saveFile(CustomBonusRecord::kScopeSides); });
    connect(load, &QPushButton::clicked, this, [this] { loadFile(); });
    connect(cdSB, &QPushButton::clicked, this, [this] { defineBetting(); });
    connect(helpButton, &QPushButton::clicked, this, [this] { context_.ask().showHelp(kHelpTopic); });
    connect(exit, &QPushButton::clicked, this, &QDialog::accept);
    resize(1250, 560);
}

// Fills every widget from the editor's current page, then refreshes the look. Call it after
// anything that changes the page or makes another one current.
void CustomRuleWindow::showPage() {
    // Setting a changed tick or number emits the same signals as a user's action. Unguarded, the
    // autoWinBox handler would call readPage while the payoff boxes still held the previous texts,
    // and write those into the page being shown.
    showing_ = true;
    const RulePage& page = editor_.page();
    for (std::size_t k = 0; k < 3; ++k) {
        mixLists[k]->setCurrentIndex(page.mix[k]);
        playerLists[k]->setCurrentIndex(page.playerHand[k]);
        dealerLists[k]->setCurrentIndex(page.dealerHand[k]);
    }
    for (std::size_t k = 0; k < exactLists.size(); ++k)
        exactLists[k]->setCurrentIndex(page.exactCards[k]);
    enableBox->setChecked(page.enabled);
    optSplits->setValue(page.splitHands);
    handsWinBox->setChecked(page.handsWin);
    aceOneBox->setChecked(page.aceCountsOne);
    autoWinBox->setChecked(page.automaticWin);
    doubledBox->setChecked(page.doubledHandsCount);
    variableBox->setText(QString::fromStdString(page.variable));
    fixedBox->setText(QString::fromStdString(page.fixed));
    envyBox->setText(QString::fromStdString(page.envy));
    OptName->setText(QString::fromStdString(page.name));
    CH2->setChecked(page.firstTwoCards);
    CH3->setChecked(page.sideBetsMerged);
    optNA->setChecked(page.additive);
    STP->setValue(page.streakSpin);
    cp->setValue(page.firstSideBet);
    // Still inside the guard, so that putting the tab back after a refused switch does not count
    // as a new switch.
    VTabR->setCurrentIndex(editor_.currentTab());
    showing_ = false;
    showLook();
}

// Stores every widget into the page that is current in the editor. It must therefore run before
// the editor changes tabs; afterwards it would write one rule's entries into another. Payoffs are
// stored as typed, with no check here.
void CustomRuleWindow::readPage() {
    RulePage& page = editor_.page();
    for (std::size_t k = 0; k < 3; ++k) {
        page.mix[k] = mixLists[k]->currentIndex();
        page.playerHand[k] = playerLists[k]->currentIndex();
        page.dealerHand[k] = dealerLists[k]->currentIndex();
    }
    for (std::size_t k = 0; k < exactLists.size(); ++k)
        page.exactCards[k] = exactLists[k]->currentIndex();
    page.enabled = enableBox->isChecked();
    page.splitHands = optSplits->value();
    page.handsWin = handsWinBox->isChecked();
    page.aceCountsOne = aceOneBox->isChecked();
    page.automaticWin = autoWinBox->isChecked();
    page.doubledHandsCount = doubledBox->isChecked();
    page.variable = variableBox->text().toStdString();
    page.fixed = fixedBox->text().toStdString();
    page.envy = envyBox->text().toStdString();
    page.name = OptName->text().toStdString();
    page.firstTwoCards = CH2->isChecked();
    page.sideBetsMerged = CH3->isChecked();
    page.additive = optNA->isChecked();
    page.streakSpin = STP->value();
    page.firstSideBet = cp->value();
}

// Works out everything that depends on the state rather than on a stored field. It reads only the
// editor, so callers store a changed widget first; it sets no entry, which lets handlers call it
// without disturbing half-typed text.
void CustomRuleWindow::showLook() {
    setWindowTitle(QString::fromStdString(editor_.caption()));
    const auto captions = editor_.tabCaptions();
    const auto enabled = editor_.enabledTabs();
    for (int i = 0; i < kRules; ++i) {
        VTabR->setTabText(i, QString::fromStdString(captions[static_cast<std::size_t>(i)]));
        // A disabled rule takes the palette's normal text colour, set explicitly so that an orange
        // left from before goes away.
        VTabR->setTabTextColor(
            i, enabled[static_cast<std::size_t>(i)] ? kOrange : palette().color(QPalette::WindowText));
    }
    enableBox->setText(QString::fromStdString(editor_.enableCaption()));
    const bool orange = editor_.currentRuleEnabled();
    for (QWidget* w :
         {static_cast<QWidget*>(enableBox), namePanel, buttonPanel, static_cast<QWidget*>(firstSideBetLabel)})
        setBack(w, kOrange, orange);
    cdSB->setVisible(editor_.defineBettingVisible());
    const bool payoffs = editor_.payoffBoxesVisible();
    // Boxes and labels are hidden together so no caption is left alone. A hidden box keeps its
    // text, and readPage still stores it.
    for (QWidget* w : {static_cast<QWidget*>(variableBox), static_cast<QWidget*>(fixedBox),
                       static_cast<QWidget*>(variableLabel), static_cast<QWidget*>(fixedLabel)})
        w->setVisible(payoffs);
    const bool cyan = editor_.handAndCards();
    // In a group box title a single & marks a shortcut letter; the doubled one is shown as a plain
    // &, so this reads "M&M Hand".
    playerPanel->setTitle(cyan ? "M&&M Hand" : "Player Hand");
    playerExactPanel->setTitle(cyan ? "M&&M Exact Cards" : "Player Exact Cards");
    for (QWidget* w : {static_cast<QWidget*>(playerPanel), static_cast<QWidget*>(playerExactPanel),
                       static_cast<QWidget*>(mixPanel)})
        setBack(w, kCyan, cyan);
    for (QLabel* label : cyanLabels)
        setBack(label, kCyan, cyan);
}

void CustomRuleWindow::switchTo(int tab) {
    // After switchTab, editor_.page() may be another rule, so the entries of the tab being left
    // are stored first. If the editor refuses, it returns the message to show.
    readPage();
    if (auto refused = editor_.switchTab(tab)) context_.ask().message(*refused);
    showPage();  // the tab the editor shows, also when the switch was refused
}

void CustomRuleWindow::saveFile(std::int16_t scope) {
    // prepareSave is given the latest entries and may change the page, so the widgets are filled
    // again before the file dialog opens. The record is a copy made at this point; cancelling the
    // dialog drops the copy but does not take back what was stored in the page.
    readPage();
    const CustomBonusRecord record = editor_.prepareSave(scope);
    showPage();
    QFileDialog dialog(this, "Specify Bonus File", QString::fromStdString(context_.folders.data.string()),
                       "*.bon");
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added by the dialog when the typed name has no extension.
    dialog.setDefaultSuffix("bon");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        context_.ask().message(kCanceled);
        return;
    }
    const std::filesystem::path file = dialog.selectedFiles().front().toStdString();
    try {
        writeCustomBonusFile(file, record);
    } catch (const std::exception& e) {
        context_.ask().message(std::string(e.what()) + ": the rules were not saved.");
        return;
    }
    // Reached only after the file was written, so a cancelled or failed save never passes for the
    // rules' current file. showLook follows because the editor supplies the window caption.
    editor_.savedAs(file, context_.folders.data);
    showLook();
}

void CustomRuleWindow::loadFile() {
    QFileDialog dialog(this, "Specify Bonus File", QString::fromStdString(context_.folders.data.string()),
                       "*.bon");
    prepareFileDialog(dialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDefaultSuffix("bon");
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        context_.ask().message(kCanceled);
        return;
    }
    const std::filesystem::path file = dialog.selectedFiles().front().toStdString();
    // The file is read completely into a local record before the editor is touched, so a file that
    // cannot be read leaves the rules as they were.
    CustomBonusRecord record;
    try {
        record = readCustomBonusFile(file);
    } catch (const std::exception& e) {
        context_.ask().message(std::string(e.what()) + ": no rule was changed.");
        return;
    }
    // The present entries go into the page before load, so that if the user declines the
    // replacement, showPage brings them back rather than older values.
    readPage();
    // The editor gets the question as a callback and decides itself whether to ask it; the window
    // only supplies the wording and the answer.
    editor_.load(record, file, context_.folders.data,
                 [this] { return context_.ask().confirm(kReplaceTitle, kReplaceAllQuestion); });
    showPage();
}

void CustomRuleWindow::defineBetting() {
    // The betting window works on the set-up and the current tab, so this page's entries are
    // stored before it opens. exec blocks until it closes, which is why a local object is enough.
    readPage();
    SideBetWindow window(context_, sim_, seats_, editor_.currentTab(), bettingSeat_, this);
    window.exec();
}

// Exit comes here through accept, Escape and the title bar's close button through reject, so each
// of them keeps the entries; this window has no way to discard them.
void CustomRuleWindow::done(int result) {
    // The flag makes the final store and the editor's close happen once, even if done is called
    // again. The page is read first because close should see the last entries.
    if (!closed_) {
        closed_ = true;
        readPage();
        editor_.close();
    }
    QDialog::done(result);
}

}  // namespace zb::strategy
