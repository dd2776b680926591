#include "app/run/widgets/frmmulti.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/run/logic/sum_it.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::run {

namespace {

constexpr int kMultiHelpContext = 2300;
constexpr const char* kMultiExplanation =
    "Summary data for all of the seats for all of the selected sims is displayed below. If you do not have a "
    "high-resolution monitor, you will need to use the scroll bar at the bottom of the screen.";
constexpr const char* kPrintAdvice =
    "To print the data, click on ZbSpread and use the ZbSpread Print function.";
constexpr const char* kCopiedAdvice =
    "The table is on the clipboard. The spreadsheet window is not part of this build; paste the table into "
    "any "
    "spreadsheet.";

struct MultiToolText {
    const char* name;
    const char* caption;
    const char* tip;
};
const MultiToolText kMultiTools[] = {
    {"ZbSpread", "ZbSpread", "Launch ZbSpread"},
    {"Reports", "Re&ports", ""},
    {"Help", "&Help", "Help for the current screen"},
    {"SumIt", "SumIt", ""},
    {"Exit2", "Exit", ""},
};

}  // namespace

frmMulti::frmMulti(AppContext& context, const grid::GridDescription& stats, QWidget* parent)
    : QMainWindow(parent), ctx_(context) {
    setObjectName("frmMulti");
    setWindowTitle("MultiSim Stats");
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("helpContext", kMultiHelpContext);

    ActiveBar1 = addToolBar("ActiveBar1");
    ActiveBar1->setObjectName("ActiveBar1");
    ActiveBar1->setToolButtonStyle(Qt::ToolButtonTextOnly);
    ActiveBar1->setMovable(false);
    for (const MultiToolText& tool : kMultiTools) {
        QAction* action = ActiveBar1->addAction(tool.caption);
        action->setObjectName(tool.name);
        if (*tool.tip) action->setToolTip(tool.tip);
        const std::string name = tool.name;
        connect(action, &QAction::triggered, this, [this, name] { toolClick(name); });
    }

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    text1_4 = new QLabel(kMultiExplanation);
    text1_4->setObjectName("text1(4)");
    text1_4->setWordWrap(true);
    text1_4->setAlignment(Qt::AlignCenter);
    layout->addWidget(text1_4);
    G2 = new grid::GridView;
    G2->setObjectName("G2");
    G2->setDescription(stats);
    layout->addWidget(G2, 1);
    setCentralWidget(central);
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
}

frmMulti::~frmMulti() = default;

void frmMulti::toolClick(const std::string& toolName) {
    if (toolName == "ZbSpread") {
        // The whole table, both header rows included, as a spreadsheet pastes it.
        if (QClipboard* clipboard = QGuiApplication::clipboard()) {
            clipboard->clear();
            clipboard->setText(QString::fromStdString(grid::clipText(G2->description())));
        }
        ctx_.ShowMessage(kCopiedAdvice);
    } else if (toolName == "Reports") {
        ctx_.ShowMessage(kPrintAdvice);
    } else if (toolName == "Help") {
        ctx_.ShowMessage("Help topic " + std::to_string(kMultiHelpContext) +
                         ": the help file is not part of this build.");
    } else if (toolName == "SumIt") {
        SumIt();
    } else if (toolName == "Exit2") {
        close();
    }
}

void frmMulti::SumIt() {
    SumItRequest request;
    request.dataFolder = ctx_.folders.data;
    request.selectedKeys = ctx_.windows.setup().selectedArchiveRuns();
    request.settings = &ctx_.settings.Settings;
    request.saveSettings = [this] { ctx_.settings.SaveSettingsRecord(); };
    const SetupPair current{ctx_.CurSimSetup, ctx_.CurSeatSetup};
    request.current = &current;
    request.showMessage = [this](const std::string& text) { ctx_.ShowMessage(text); };
    const SumItOutcome outcome = run::SumIt(request);
    if (!outcome.archived) return;
    ctx_.windows.setup().refreshArchiveTree();
    close();
}

}  // namespace zb::run
