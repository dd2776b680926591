// The multi-sim statistics window "MultiSim Stats": the summary figures of
// several archived runs side by side, one row per seat of each run, under two
// header rows (group titles merged where equal, then the column titles).
// The archive fills the grid; this window shows it, copies the whole table
// with both header rows into the spreadsheet window's active worksheet,
// tells how to print it, and sums the runs selected in the archive into one new archived
// run (SumIt), after which it closes.
//
// Modeless; the caller shows it maximised.
#pragma once

#include <QMainWindow>

#include "common/grid/grid_description.h"

class QLabel;
class QToolBar;

namespace zb {

class AppContext;

namespace grid {
class GridView;
}

namespace run {

enum class MultiStatsTool;

class frmMulti : public QMainWindow {
    Q_OBJECT
public:
    frmMulti(AppContext& context, const grid::GridDescription& stats, QWidget* parent = nullptr);
    ~frmMulti() override;

    // Runs a tool, by its name, as a click on it does.
    void toolClick(const std::string& toolName);
    // Sums the runs selected in the archive and archives the sum; closes
    // the window when the sum was archived.
    void SumIt();

    // --- controls (tests reach them by these names)
    QLabel* text1_4 = nullptr;
    grid::GridView* G2 = nullptr;
    QToolBar* ActiveBar1 = nullptr;

private:
    void runTool(MultiStatsTool tool);

    AppContext& ctx_;
};

}  // namespace run
}  // namespace zb
