// The multi-sim statistics window "MultiSim Stats"; see frmmulti.h.
#include "app/run/widgets/frmmulti.h"

#include <QAction>
#include <QLabel>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/run/logic/multi_stats_tools.h"
#include "app/run/logic/sum_it.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::run {

namespace {

// Shows a finished statistics table in a grid and carries out the toolbar's commands on it. A
// click on a tool and a call of toolClick both end in runTool. Its summing command passes the
// archive runs selected in the set-up window to the free function SumIt and, once that has
// archived a result, refreshes the archive tree and closes this window.
constexpr const char* kMultiExplanation =
    "Summary data for all of the seats for all of the selected sims is displayed below. If you do not have a "
    "high-resolution monitor, you will need to use the scroll bar at the bottom of the screen.";
constexpr const char* kPrintAdvice =
    "To print the data, click on ZbSpread and use the ZbSpread Print function.";

}  // namespace

frmMulti::frmMulti(AppContext& context, const grid::GridDescription& stats, QWidget* parent)
    : QMainWindow(parent), ctx_(context) {
    setObjectName("frmMulti");
    setWindowTitle("MultiSim Stats");
    // Closing deletes the window, so it must be created with new, and a pointer to it must not be
    // used after a close.
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("helpContext", kMultiHelpContext);

    auto* bands = new bands::BandWidgets(multiStatsBands(), *this);
    bands->onCommand<MultiStatsTool>([this](MultiStatsTool tool, const bands::Tool&) { runTool(tool); });
    ActiveBar1 = bands->bar("ActiveBar1");

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    text1_4 = new QLabel(kMultiExplanation);
    text1_4->setObjectName("text1(4)");
    text1_4->setWordWrap(true);
    text1_4->setAlignment(Qt::AlignCenter);
    layout->addWidget(text1_4);
    G2 = new grid::GridView;
    G2->setObjectName("G2");
    // The spreadsheet command reads the table back from the grid, so no second copy of it is kept
    // in the window.
    G2->setDescription(stats);
    layout->addWidget(G2, 1);
    setCentralWidget(central);
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
}

frmMulti::~frmMulti() = default;

// A name that matches no tool of the bands does nothing.
void frmMulti::toolClick(const std::string& toolName) {
    if (const auto tool = bands::commandFor<MultiStatsTool>(multiStatsBands(), toolName)) runTool(*tool);
}

void frmMulti::runTool(MultiStatsTool tool) {
    switch (tool) {
        case MultiStatsTool::Spreadsheet: {
            // The spreadsheet window, and the whole table, both header rows
            // included, into its active worksheet from A1.
            SpreadsheetPort& spreadsheet = ctx_.windows.spreadsheet();
            spreadsheet.showSpreadsheet();
            if (spreadsheet.inThisBuild()) spreadsheet.pasteColumns(0, grid::clipText(G2->description()));
            return;
        }
        case MultiStatsTool::Reports:
            ctx_.ShowMessage(kPrintAdvice);
            return;
        case MultiStatsTool::Help:
            ctx_.ask().showHelp(kMultiHelpContext);
            return;
        case MultiStatsTool::SumIt:
            SumIt();
            return;
        case MultiStatsTool::Exit:
            // The deletion that follows a close is left to the event loop, so returning through
            // this method is still valid.
            close();
            return;
    }
}

// The request points at the live settings and its callbacks hold this window, so it is kept local
// and used for the one call. When nothing was archived, the tree is left as it is and the window
// stays open.
void frmMulti::SumIt() {
    SumItRequest request;
    request.dataFolder = ctx_.folders.data;
    request.selectedKeys = ctx_.windows.setup().selectedArchiveRuns();
    request.settings = &ctx_.settings.Settings;
    request.keepArchiveNumber = [this](std::int32_t number) {
        ctx_.settings.update([number](SettingsRecord& s) { s.LastArchiveNumber = number; });
    };
    request.showMessage = [this](const std::string& text) { ctx_.ShowMessage(text); };
    // The qualifier is needed: inside this method a plain SumIt would find the member, which takes
    // no argument.
    const SumItOutcome outcome = run::SumIt(request);
    if (!outcome.archived) return;
    ctx_.windows.setup().refreshArchiveTree();
    close();
}

}  // namespace zb::run
