// The grids that show a drawn results table; see results_table_panel.h.
#include "app/results/widgets/results_table_panel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QScreen>
#include <QScrollBar>
#include <QVBoxLayout>

namespace zb::results {
namespace {

constexpr int kProgressRows = 8;
constexpr int kProgressBarRow = 7;
constexpr int kFirstTotalRow = 2;

}  // namespace

ResultsTablePanel::ResultsTablePanel(QWidget* parent)
    : QWidget(parent),
      table_(new grid::GridView(this)),
      summary_(new grid::GridView(this)),
      progress_(new grid::GridView(this)),
      runFigures_(new QLabel(this)),
      unitsNote_(new QLabel(this)),
      progressCells_(kProgressRows, 1) {
    table_->setObjectName("G1");
    summary_->setObjectName("G2");
    progress_->setObjectName("G4");
    // The tables use the width they are given.
    table_->setFillViewWidth(true);
    summary_->setFillViewWidth(true);
    progressCells_.setColWidth(0, grid::GridDescription::kFitToContents);
    progress_->setDescription(progressCells_);
    progress_->setMaximumWidth(220);
    runFigures_->setObjectName("RunFigures");
    runFigures_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    runFigures_->hide();
    unitsNote_->setObjectName("UnitsNote");
    unitsNote_->setWordWrap(true);
    unitsNote_->setTextFormat(Qt::PlainText);
    unitsNote_->hide();

    left_ = new QVBoxLayout;
    left_->addWidget(summary_, 0);
    left_->addWidget(table_, 1);
    left_->addWidget(unitsNote_, 0);
    left_->addStretch(0);  // keeps the summary at the top while the table grid is hidden
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(left_, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(progress_, 1);
    right->addWidget(runFigures_, 0);
    layout->addLayout(right, 0);
    summary_->hide();
}

void ResultsTablePanel::showView(const ResultsTableView& view) {
    if (!view.drawn) return;
    table_->setDescription(view.grid);
    table_->setVisible(view.gridVisible);
    if (view.summary) {
        summary_->setDescription(*view.summary);
        summary_->setVisible(true);
        // The nine rows of the summary, without a scroll bar.
        int height = 2 * summary_->frameWidth();
        for (int r = 0; r < summary_->model()->rowCount(); ++r)
            if (!summary_->isRowHidden(r)) height += summary_->rowHeight(r);
        summary_->setFixedHeight(height + summary_->horizontalScrollBar()->sizeHint().height());
    } else {
        summary_->setVisible(false);
    }
    unitsNote_->setText(QString::fromStdString(view.unitsNote));
    unitsNote_->setVisible(!view.unitsNote.empty());
    for (std::size_t i = 0; i < view.runTotals.size(); ++i)
        progressCells_.setText(kFirstTotalRow + static_cast<int>(i), 0, view.runTotals[i]);
    if (view.progress) {
        progressCells_.setText(kProgressBarRow, 0, view.progress->text);
        progressCells_.cell(kProgressBarRow, 0).barPercent = view.progress->percent;
    }
    progress_->setDescription(progressCells_);
}

void ResultsTablePanel::setProgressHeadings(const std::string& target) {
    constexpr int kStatusRow = 0, kTargetRow = 1, kProgressHeadingRow = 6;
    constexpr grid::Colour kProgressGreen = 0x00FF00, kProgressBlack = 0x010000;
    progressCells_.setText(kStatusRow, 0, "Status");
    progressCells_.setText(kTargetRow, 0, target);
    progressCells_.setText(kProgressHeadingRow, 0, "Progress");
    progressCells_.setColAlignment(0, grid::Alignment::CentreCentre);
    progressCells_.paint({kProgressHeadingRow, 0, kProgressHeadingRow, 0}, kProgressBlack, kProgressGreen);
    progress_->setDescription(progressCells_);
}

void ResultsTablePanel::showRunFigures(const std::vector<std::string>& lines) {
    QStringList text;
    for (const std::string& line : lines)
        text << QString::fromStdString(line);
    runFigures_->setText(text.join('\n'));
    runFigures_->setVisible(!lines.empty());
}

void ResultsTablePanel::addUnderSummary(QWidget* widget) {
    left_->insertWidget(left_->indexOf(summary_) + 1, widget, 0);
}

GridMetrics ResultsTablePanel::metrics() const {
    GridMetrics m;
    const qreal dpi = screen() ? screen()->logicalDotsPerInch() : 96.0;
    m.twipsPerPixel = dpi <= 96.0 ? 15 : 12;
    m.fontScale = m.twipsPerPixel == 15 ? 1.25f : 1.0f;
    // A hidden table grid (the summary shows in its place) keeps a size of
    // its own that has nothing to do with the window; a table is laid out
    // for the room the grids' column gives it, where the grid will stand.
    // Laid out for the hidden grid's size, its last columns got no width.
    const QRect room = left_->geometry();
    const bool measured = table_->isVisible() || room.isEmpty();
    m.gridWidth = measured ? table_->width() : room.width();
    m.gridHeight = measured ? table_->height() : room.height();
    m.windowWidth = static_cast<float>(window()->width() * m.twipsPerPixel);
    m.rowHeight = table_->verticalHeader()->defaultSectionSize() * m.twipsPerPixel;
    return m;
}

}  // namespace zb::results
