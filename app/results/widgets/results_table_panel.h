// The grids of the results window that show a drawn results table: the
// table grid, the seat summary grid of table 0 and the progress grid with the
// run totals and the progress bar, and under it the figures of a run that
// plays. The panel applies a drawing as it comes
// (see show_results_table.h) and tells the next drawing how large its grids
// are; it decides nothing itself.
#pragma once

#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>
#include <string>
#include <vector>

#include "app/results/logic/results_table_context.h"
#include "app/results/logic/show_results_table.h"
#include "common/grid/qt/grid_view.h"

namespace zb::results {

class ResultsTablePanel : public QWidget {
    Q_OBJECT
public:
    explicit ResultsTablePanel(QWidget* parent = nullptr);

    // Shows a drawing. A drawing made while the window waited for the first
    // statistics changes nothing; the progress grid shows the run totals of
    // every drawing, and keeps its bar until a drawing carries one.
    void showView(const ResultsTableView& view);

    // The fixed texts of the progress grid: "Status", the run's target
    // (row 1) and the green-on-black "Progress" heading of the bar.
    void setProgressHeadings(const std::string& target);

    // The run's figures under the progress grid, one to a line (the rate,
    // the time elapsed and the time left while a run plays); empty hides them.
    void showRunFigures(const std::vector<std::string>& lines);
    QLabel* runFigures() const { return runFigures_; }

    // Places a widget right under the seat summary grid (the compared run's
    // summary of a side-by-side display).
    void addUnderSummary(QWidget* widget);

    // What the table shown says of its units ("All"'s units of seat 1, the
    // tables classed by each seat's own units), under the table as the
    // exports write it; hidden when the table says nothing.
    QLabel* unitsNote() const { return unitsNote_; }

    // The sizes the next drawing lays its columns out for.
    GridMetrics metrics() const;

    grid::GridView* tableGrid() const { return table_; }
    grid::GridView* summaryGrid() const { return summary_; }
    grid::GridView* progressGrid() const { return progress_; }

private:
    grid::GridView* table_;
    grid::GridView* summary_;
    grid::GridView* progress_;
    QLabel* runFigures_;
    QLabel* unitsNote_;
    grid::GridDescription progressCells_;
    QVBoxLayout* left_ = nullptr;
};

}  // namespace zb::results
