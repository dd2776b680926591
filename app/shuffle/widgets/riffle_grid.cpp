// The riffle grid; see riffle_grid.h.
#include "app/shuffle/widgets/riffle_grid.h"

#include "app/shuffle/logic/shuffle_grids.h"

namespace zb {

// Wraps a general grid so that callers count rows from the first editable one, while the grid also
// counts its heading rows. An edit passes through the checker to onEdited with the heading rows
// taken off; with no onEdited set, the text is accepted.
RiffleGrid::RiffleGrid(const std::vector<QString>& rowLabels, QWidget* parent) : grid::GridView(parent) {
    std::vector<std::string> labels;
    for (const QString& label : rowLabels)
        labels.push_back(label.toStdString());
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setEditStart(EditStart::Usual);
    setDescription(shuffle::riffleGrid(labels));
    setChecker([this](const grid::CellEntry& entry) {
        const bool taken =
            !onEdited || onEdited(entry.row - shuffle::kRiffleHeadingRows, entry.col, entry.text);
        return taken ? grid::EntryCheck::accept(entry.text) : grid::EntryCheck::refuse("", false);
    });
    fitHeightToRows();
}

std::string RiffleGrid::cell(int row, int column) const {
    return text(shuffle::kRiffleHeadingRows + row, column);
}

// Positions outside the editable rows and columns are ignored; column 0 is among them.
void RiffleGrid::setCell(int row, int column, const std::string& text) {
    const int gridRow = shuffle::kRiffleHeadingRows + row;
    if (gridRow < shuffle::kRiffleHeadingRows || gridRow >= description().rows() || column < 1 ||
        column > shuffle::kRiffleDropColumns)
        return;
    setText(gridRow, column, text);
}

void RiffleGrid::resizeEvent(QResizeEvent* event) {
    grid::GridView::resizeEvent(event);
    grid::GridDescription grid = description();
    shuffle::fitRiffleColumns(grid, viewport()->width());
    // Sets the description only if the fitted columns differ, which avoids needless resets and a
    // possible chain of resizes.
    if (!(grid == description())) setDescription(std::move(grid));
}

}  // namespace zb
