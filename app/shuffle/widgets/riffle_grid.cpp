// The riffle grid; see riffle_grid.h.
#include "app/shuffle/widgets/riffle_grid.h"

#include <QHeaderView>

namespace zb {

namespace {

constexpr int kHeadingRows = 2;

QTableWidgetItem* fixedItem(const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(Qt::AlignCenter);
    item->setBackground(QColor(192, 192, 192));
    return item;
}

}  // namespace

RiffleGrid::RiffleGrid(const std::vector<QString>& rowLabels, QWidget* parent) : QTableWidget(parent) {
    filling_ = true;
    setRowCount(kHeadingRows + static_cast<int>(rowLabels.size()));
    setColumnCount(5);
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItem(0, 0, fixedItem(""));
    setItem(0, 1, fixedItem("Cards Dropped"));
    setSpan(0, 1, 1, 4);
    setItem(1, 0, fixedItem(""));
    for (int k = 1; k <= 4; ++k)
        setItem(1, k, fixedItem(QString::number(k)));
    for (int r = 0; r < static_cast<int>(rowLabels.size()); ++r) {
        setItem(kHeadingRows + r, 0, fixedItem(rowLabels[static_cast<std::size_t>(r)]));
        for (int k = 1; k <= 4; ++k) {
            auto* item = new QTableWidgetItem;
            item->setTextAlignment(Qt::AlignCenter);
            setItem(kHeadingRows + r, k, item);
        }
    }
    const int height = verticalHeader()->defaultSectionSize() * rowCount() + 2 * frameWidth();
    setFixedHeight(height);
    filling_ = false;
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* item) {
        if (filling_ || item->row() < kHeadingRows || item->column() < 1) return;
        if (onEdited) onEdited(item->row() - kHeadingRows, item->column(), item->text().toStdString());
    });
}

std::string RiffleGrid::cell(int row, int column) const {
    const QTableWidgetItem* it = item(kHeadingRows + row, column);
    return it ? it->text().toStdString() : std::string();
}

void RiffleGrid::setCell(int row, int column, const std::string& text) {
    filling_ = true;
    if (QTableWidgetItem* it = item(kHeadingRows + row, column)) it->setText(QString::fromStdString(text));
    filling_ = false;
}

void RiffleGrid::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    // Columns 1 to 4 a sixth of the width less a pixel each; column 0 the rest.
    const int width = viewport()->width();
    const int column = width / 6 - 1;
    for (int k = 1; k <= 4; ++k)
        setColumnWidth(k, column);
    setColumnWidth(0, width - 4 * column);
}

}  // namespace zb
