// The Qt item model of a grid description: one item per cell, with the
// cell's text, colours, alignment, font and bar as item data. A table is
// changed by building a new description and handing it over whole; the
// program may also put one cell's text in place (setText).
//
// The edit path: the description's editable cells are editable items (tick
// cells checkable); setData hands the entry to the description's checker, an
// accepted entry shows as the checker gave it, and a refused one leaves the
// cell as it was and is reported by entryRefused. A description handed over
// without a checker of its own keeps the checker the model had, so that a
// window sets its checker once and redraws its grid as often as it likes.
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
        ChoicesRole,                       // the texts an editable cell offers; absent for typing
    };

    explicit GridModel(QObject* parent = nullptr);

    const GridDescription& description() const { return grid_; }
    // The description has cells the user may edit (then the view shows a
    // selected cell as item tables do).
    bool editable() const { return editable_; }
    // Shows another description. When the shape is the same only the cells
    // are announced as changed, so views keep their scroll position.
    void setDescription(GridDescription grid);

    // Puts a text, or a whole cell, into the grid as the program does (no
    // checker runs).
    void setText(int row, int col, const std::string& text);
    void setCell(int row, int col, Cell cell);
    // The checker entries go to, from now on.
    void setChecker(std::function<EntryCheck(const CellEntry&)> check);
    // An entry as the user makes it: through the checker, stored when
    // accepted, reported by entryRefused when refused.
    EntryCheck enter(const CellEntry& entry);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

signals:
    // The shape, widths, heights or merges may have changed: views lay out again.
    void geometryChanged();
    // An entry the checker refused, with its message ("" none) and whether
    // the cell is to be edited again.
    void entryRefused(int row, int col, const QString& message, bool reopen);

private:
    GridDescription grid_;
    bool editable_ = false;
    unsigned generation_ = 0;  // counts descriptions handed over, to spot one handed over by a checker
};

}  // namespace zb::grid
