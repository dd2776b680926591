// The view of a grid description: a table view whose fixed rows stay at the
// top and fixed columns at the left while the rest scrolls under them, with
// the description's column widths (twips), hidden rows and columns, merged
// cells, colours, text styles and in-cell bars. Any results table, the
// multi-sim grid and later grids are shown through it.
//
// No column is narrower than the widest text it shows at the view's font
// (texts spanning several columns are left out): a description's width is
// the least a column gets. A view asked to fill its width shares what the
// columns leave of it among them, in proportion to their widths. A text
// that still does not fit its cell (a column the user narrowed, a spanning
// text) is drawn elided at its start, its full value in the tooltip.
//
// Ctrl+C copies the selected cells as tab-separated text.
//
// A description with editable cells is edited in place: a click or a typed
// key opens the cell's editor (a line of text, or the list of its choices),
// and the entry goes through the model's edit path into the window's logic.
// A refused entry's message is told through the ask service the view was
// given, once the editor has closed, and the cell is then edited again.
#pragma once

#include <QTableView>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/grid/grid_description.h"
#include "common/grid/qt/grid_model.h"

namespace zb {
class AskUser;
}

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

    // Whether the columns are spread over the view's whole width when they
    // need less (off unless asked for).
    void setFillViewWidth(bool on);
    // The width a cell's text needs in its column at the view's font: the
    // widest of its lines, the cell's margins and the grid line.
    int textWidthNeeded(int row, int col) const;

    // --- editing
    // Where refused entries' messages are told; without it they are not.
    void setAsk(AskUser* ask) { ask_ = ask; }
    // The checker the edit path goes through (see GridModel).
    void setChecker(std::function<EntryCheck(const CellEntry&)> check) {
        model_->setChecker(std::move(check));
    }
    // A text typed into a cell as the user types it, through the checker;
    // a refusal is told and the cell edited again, as for the user's own.
    EntryCheck enter(int row, int col, const std::string& text);
    // A cell's text ("" for a cell outside the grid), and a text put into a
    // cell by the program.
    std::string text(int row, int col) const;
    void setText(int row, int col, const std::string& text) { model_->setText(row, col, text); }
    void setCell(int row, int col, Cell cell) { model_->setCell(row, col, std::move(cell)); }
    // The view's height fits its rows exactly.
    void fitHeightToRows();
    // The height in pixels of a row of an item table in this style, for
    // grids that keep to it.
    static int usualRowHeight();
    // The narrowest column of an item table in this style (the view's own
    // columns may be narrower).
    static int usualMinimumColumnWidth();
    // When an editable cell's editor opens: at once (a click, a key, moving
    // to the cell: the default), or as item tables usually open it (a double
    // click or a typed key).
    enum class EditStart { AtOnce, Usual };
    void setEditStart(EditStart start);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void scrollTo(const QModelIndex& index, ScrollHint hint = EnsureVisible) override;
    void updateGeometries() override;

private:
    void applyGeometry();
    void widenColumnsToTheirTexts();
    void spreadColumnsOverTheView();
    void setColumnWidthEverywhere(int col, int width);
    void placeFrozenViews();
    void copySizesToFrozenViews();
    void tellRefusal(int row, int col, const QString& message, bool reopen);
    int fixedRowsHeight() const;
    int fixedColsWidth() const;

    GridModel* model_;
    QTableView* frozenTop_;
    QTableView* frozenLeft_;
    QTableView* frozenCorner_;
    AskUser* ask_ = nullptr;
    EditTriggers usualTriggers_;
    EditTriggers editingTriggers_ = AllEditTriggers;
    std::vector<int> ownWidths_;  // each column's width before the view is filled
    bool fillViewWidth_ = false;
    bool spreading_ = false;
};

}  // namespace zb::grid
