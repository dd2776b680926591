// The Qt item model of a grid description: one item per cell, with the
// cell's text, colours, alignment, font and bar as item data. The model
// only reads the description it holds; a table is changed by building a new
// description and handing it over whole.
#pragma once

#include <QAbstractTableModel>
#include <QColor>

#include "common/grid/grid_description.h"

namespace zb::grid {

// The colour a Windows colour value stands for (red in the low byte).
QColor qColourOf(Colour colour);
// A cell's text as shown: a carriage return inside it starts a second line.
QString shownText(const std::string& text);
// Where a cell's text sits: header rows centred, other cells by their
// column's alignment ("general" puts numbers right and other text left).
Qt::Alignment cellAlignment(const GridDescription& grid, int row, int col);

class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns are those of the description shown; column 0 holds the row
    // labels of every results table.
    enum Column : int { LabelColumn = 0 };
    // Item data beyond Qt's own roles.
    enum Role : int {
        TextStyleRole = Qt::UserRole + 1,  // the cell's TextStyle, as an int
        BarPercentRole,                    // 0..100 for an in-cell bar; absent otherwise
        FixedCellRole,                     // true for a cell of the fixed rows or columns
    };

    explicit GridModel(QObject* parent = nullptr);

    const GridDescription& description() const { return grid_; }
    // Shows another description. When the shape is the same only the cells
    // are announced as changed, so views keep their scroll position.
    void setDescription(GridDescription grid);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

signals:
    // The shape, widths, heights or merges may have changed: views lay out again.
    void geometryChanged();

private:
    GridDescription grid_;
};

}  // namespace zb::grid
