// The results window as the spreadsheet's live links see it: the table
// shown, the seat, the grid of table 0 clicked last, and the grids' cells.
// Rows and columns count from 0, header rows included, as the grids show
// them.
#include <QComboBox>
#include <algorithm>

#include "app/context/app_context.h"
#include "app/results/widgets/frmsimout.h"
#include "app/results/widgets/results_bars.h"
#include "app/results/widgets/results_table_panel.h"
#include "common/grid/qt/grid_view.h"

namespace zb::results {

grid::GridView* frmsimout::gridOf(tools::ResultsGrid grid) const {
    switch (grid) {
        case tools::ResultsGrid::G1:
            return panel_->tableGrid();
        case tools::ResultsGrid::G2:
            return panel_->summaryGrid();
        case tools::ResultsGrid::G2b:
            return G2b_;
        case tools::ResultsGrid::G4:
            return panel_->progressGrid();
    }
    return nullptr;
}

int frmsimout::tableNumber() const {
    return ctx_.settings.Settings.ResultsTableNumber;
}

void frmsimout::setTableNumber(int table) {
    ShownTable = table;
    const auto number = static_cast<std::int16_t>(table);
    if (ctx_.settings.Settings.ResultsTableNumber != number)
        ctx_.settings.update([number](SettingsRecord& s) { s.ResultsTableNumber = number; });
}

int frmsimout::seatIndex() const {
    return seats_.shownSeat();
}

void frmsimout::setSeatIndex(int index) {
    const int players = std::clamp<int>(shownSim().PlayersChar, 1, 7);
    if (index < 0 || index >= players || (index == seats_.curPlayer() && seats_.pressed(index))) return;
    ppb_Click(index);
    const QString seat = QString::number(index + 1);
    for (const char* key : {"Seat/Player", "Seat/Playerx"})
        if (QComboBox* box = bars_->combo(key)) box->setCurrentText(seat);
}

int frmsimout::LastResultsGrid() const {
    return ctx_.resultsView.LastClickedGrid;
}

int frmsimout::currentRow(tools::ResultsGrid grid) const {
    const QModelIndex current = gridOf(grid)->currentIndex();
    return current.isValid() ? current.row() : 0;
}

int frmsimout::currentColumn(tools::ResultsGrid grid) const {
    const QModelIndex current = gridOf(grid)->currentIndex();
    return current.isValid() ? current.column() : 0;
}

std::string frmsimout::currentText(tools::ResultsGrid grid) const {
    return cellText(grid, currentRow(grid), currentColumn(grid));
}

std::string frmsimout::cellText(tools::ResultsGrid grid, int row, int col) const {
    const grid::GridDescription& shown = gridOf(grid)->description();
    if (row < 0 || col < 0 || row >= shown.rows() || col >= shown.cols()) return {};
    return shown.text(row, col);
}

void frmsimout::ShowResultsTable() {
    // Drawn at once (unless a drawing is under way, which draws again when
    // it ends): the links read the cells as soon as this returns.
    stats_output();
}

}  // namespace zb::results
