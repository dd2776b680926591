// The window both strategy editors are built on; see strategy_editor_shell.h.
#include "app/strategy/widgets/strategy_editor_shell.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/widgets/strategy_tree_view.h"
#include "app/strategy/widgets/window_parts.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::strategy {

// Builds a modal dialog that holds a tool bar and a stack of numbered pages, and leaves the
// meaning of tools, pages and leaving to the derived window. A tool click travels from the band
// widgets to toolClicked; pages enter through addPage and are switched by showPageNow. A frame
// close, and Escape where the window allows it, ends in exitRequested, which leaves the window
// open. Only finish sets closing_ and ends the dialog, and after that the close and Escape
// handlers no longer ask the editor.
StrategyEditorShell::StrategyEditorShell(AppContext& context, const char* objectName,
                                         const bands::BandSet& bands, QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName(objectName);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    bands_ = new bands::BandWidgets(bands, *this);
    BetBar = bands_->bar("SBar");
    bands_->onTool([this](const bands::Tool& tool, bool) { toolClicked(tool); });
    pages_ = new QStackedWidget(this);
}

StrategyEditorShell::~StrategyEditorShell() = default;

int StrategyEditorShell::shownPage() const {
    // The page is found by comparing widgets, not stack positions. An empty stack, or a current
    // widget no number points to, gives -1.
    for (const auto& [number, page] : pageNumbers_)
        if (pages_->currentWidget() == page) return number;
    return -1;
}

QAction* StrategyEditorShell::tool(const std::string& name) const {
    return bands_->action("SBar", name);
}

void StrategyEditorShell::addPage(int number, QWidget* page) {
    // A number used twice points to the later page; the earlier one stays in the stack but can no
    // longer be reached by number. The stack becomes the parent of the page and so owns it.
    pageNumbers_[number] = page;
    pages_->addWidget(page);
}

void StrategyEditorShell::showPageNow(int number) {
    // An unknown number leaves the current page in place.
    if (auto it = pageNumbers_.find(number); it != pageNumbers_.end()) pages_->setCurrentWidget(it->second);
}

QWidget* StrategyEditorShell::buildStartPage(const QString& titleText,
                                             std::function<void(const std::string&)> run, QLabel* heading) {
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    // A null heading is left out. The page is returned without a number, so the caller still has
    // to pass it to addPage.
    if (heading) layout->addWidget(heading);
    layout->addStretch(1);
    auto* title = new QLabel(titleText, page);  // SSPanel5
    QFont big = title->font();
    big.setPointSize(16);
    big.setBold(true);
    title->setFont(big);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* buttons = new QHBoxLayout();
    struct StartButton {
        const char* text;
        QStyle::StandardPixmap icon;
        const char* tool;
    };
    const StartButton starts[] = {{"New strategy", QStyle::SP_FileIcon, "new"},
                                  {"Open strategy", QStyle::SP_DirOpenIcon, "open"},
                                  {"Sim Assistant", QStyle::SP_MessageBoxQuestion, "Wizard"}};
    buttons->addStretch(1);
    for (const auto& s : starts) {  // cmdDo(0), cmdDo(2), cmdDo(3)
        auto* b = new QToolButton(page);
        b->setText(s.text);
        b->setIcon(style()->standardIcon(s.icon));
        b->setIconSize(QSize(48, 48));
        b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
        b->setMinimumSize(120, 96);
        // The click handler outlives this loop and the local array, so it captures its own copy of
        // the tool name and of run.
        const std::string tool = s.tool;
        connect(b, &QToolButton::clicked, this, [run, tool] { run(tool); });
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // Stretch 2 here against 1 at the top puts a third of the spare height above the title and two
    // thirds below the buttons.
    layout->addStretch(2);
    return page;
}

StrategyEditorShell::OpenPageParts StrategyEditorShell::buildOpenPageParts(QWidget* page, QLayout* into,
                                                                           int nameMaxLength) {
    OpenPageParts parts;
    auto* row = new QHBoxLayout();
    parts.column = new QVBoxLayout();
    parts.instruction = textPanel(QString(), page);  // SSPanel1(2)
    parts.column->addWidget(parts.instruction);
    parts.nameFrame = new QGroupBox("Strategy Name", page);  // Frame3D1(0)
    auto* nameLayout = new QVBoxLayout(parts.nameFrame);
    parts.name = new QLineEdit(" ", parts.nameFrame);
    // Zero or a negative length keeps the line edit's own limit.
    if (nameMaxLength > 0) parts.name->setMaxLength(nameMaxLength);
    nameLayout->addWidget(parts.name);
    parts.column->addWidget(parts.nameFrame);
    row->addLayout(parts.column, 2);
    parts.tree = new QTreeView(page);
    parts.model = setUpStrategyTree(parts.tree);
    row->addWidget(parts.tree, 3);
    // The row is attached only to a box layout, so the caller must pass one as into; stretch 1
    // lets it take the spare height.
    if (auto* box = qobject_cast<QBoxLayout*>(into)) box->addLayout(row, 1);
    return parts;
}

QPushButton* StrategyEditorShell::plainButton(const QString& caption, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter would then click
    // one of them.
    b->setAutoDefault(false);
    b->setDefault(false);
    return b;
}

AskUser& StrategyEditorShell::askUser() {
    return context_.ask();
}

void StrategyEditorShell::finish() {
    if (closing_) return;
    // Set before done, so that a second finish or a close event arriving while the dialog ends
    // finds the flag already up.
    closing_ = true;
    done(QDialog::Accepted);
}

void StrategyEditorShell::keyPressEvent(QKeyEvent* event) {
    // Enter reaches no control of the window as a character.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // QDialog's own handler would click the default button on Enter. Other keys go on to it,
        // and it turns Escape into a call of reject.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void StrategyEditorShell::closeEvent(QCloseEvent* event) {
    if (closing_) return QDialog::closeEvent(event);
    // Closing the frame goes the editor's own way out; the window stays
    // until the editor closes it.
    event->ignore();
    exitRequested();
}

void StrategyEditorShell::reject() {
    // Escape does not leave the editor, unless the window says it does;
    // then it goes the editor's own way out, as closing the frame does.
    if (escapeLeaves() && !closing_) exitRequested();
}

}  // namespace zb::strategy
