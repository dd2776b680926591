// The view of a grid description: a table view whose fixed rows stay at the
// top and fixed columns at the left while the rest scrolls under them, with
// the description's column widths (twips), hidden rows and columns, merged
// cells, colours, text styles and in-cell bars. Any results table, the
// multi-sim grid and later grids are shown through it.
//
// Ctrl+C copies the selected cells as tab-separated text.
#pragma once

#include <QTableView>
#include <optional>

#include "common/grid/grid_description.h"
#include "common/grid/qt/grid_model.h"

namespace zb::grid {

class GridView : public QTableView {
    Q_OBJECT
public:
    explicit GridView(QWidget* parent = nullptr);

    // Shows a description. The scroll position is kept unless the description
    // asks for a top row, or its shape differs from the one shown.
    void setDescription(GridDescription grid);
    const GridDescription& description() const { return model_->description(); }
    GridModel* gridModel() const { return model_; }

    // How many scrolling rows the view shows below the fixed rows.
    int visibleScrollingRows() const;
    // The first scrolling row in view.
    int topRow() const;
    // Brings `row` to the top of the scrolling rows (as far as the scroll
    // range allows).
    void setTopRow(int row);
    // The block of cells selected, or nothing.
    std::optional<CellRange> selectedRange() const;

    // Pixels of a width in twips, at the description's twips per pixel.
    int pixelsOfTwips(int twips) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void applyGeometry();
    void placeFrozenViews();
    int fixedRowsHeight() const;
    int fixedColsWidth() const;

    GridModel* model_;
    QTableView* frozenTop_;
    QTableView* frozenLeft_;
    QTableView* frozenCorner_;
};

}  // namespace zb::grid
