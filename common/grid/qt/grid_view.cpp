// The frozen-header view of a grid description; see grid_view.h.
//
// The fixed rows and columns are three small table views laid over the main
// one (top strip, left strip, corner), sharing its model, selection and cell
// drawing; they follow the main view's horizontal or vertical scrolling and
// hide the cells that scroll beneath them. The main view scrolls by pixels,
// so the first scrolling row sits right under the fixed rows at the top of
// the range whatever the rows' heights.
#include "common/grid/qt/grid_view.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMetaObject>
#include <QPointer>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>
#include <algorithm>

#include "common/ask/ask_user.h"
#include "common/grid/qt/grid_cell_delegate.h"

namespace zb::grid {
namespace {

// Shows a grid description as a table with fixed rows and columns, and passes the user's entries
// to the model. A new description goes to the model, whose geometryChanged brings applyGeometry:
// it sets sizes, merges and modes on all four views, then widens columns to their texts, spreads
// spare width, copies the sizes to the strips and places them. ownWidths_ keeps the widths before
// spreading, so that each resize starts from them again. Later size changes and scrolling in the
// main view are passed on to the strips by signals. A refused entry comes back through
// tellRefusal.
void configureFrozen(QTableView* view) {
    view->setFocusPolicy(Qt::NoFocus);
    view->horizontalHeader()->hide();
    view->verticalHeader()->hide();
    view->setFrameShape(QFrame::NoFrame);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setWordWrap(false);
    // A strip scrolls only with the grid: the current cell (which it shares)
    // does not scroll it.
    view->setAutoScroll(false);
}

}  // namespace

GridView::GridView(QWidget* parent)
    : QTableView(parent),
      model_(new GridModel(this)),
      frozenTop_(new QTableView(this)),
      frozenLeft_(new QTableView(this)),
      frozenCorner_(new QTableView(this)),
      usualTriggers_(editTriggers()) {
    // Has to precede the loop over the strips, which share the selection model that this call
    // creates.
    setModel(model_);
    setItemDelegate(new GridCellDelegate(this));
    horizontalHeader()->hide();
    verticalHeader()->hide();
    // Without this the style's smallest section size would widen narrow columns, in the main view
    // and, further down, in the strips.
    horizontalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setMinimumSectionSize(0);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setWordWrap(false);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    for (QTableView* frozen : {frozenTop_, frozenLeft_, frozenCorner_}) {
        configureFrozen(frozen);
        frozen->setModel(model_);
        // Must follow setModel, which gives the strip a selection model of its own; this replaces
        // it, so that a selection shows across all four views.
        frozen->setSelectionModel(selectionModel());
        // A delegate of its own: a delegate's editors belong to one view.
        frozen->setItemDelegate(new GridCellDelegate(frozen));
        frozen->horizontalHeader()->setMinimumSectionSize(0);
        frozen->verticalHeader()->setMinimumSectionSize(0);
        frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
        // Lets eventFilter see the wheel events that the strips' viewports receive.
        frozen->viewport()->installEventFilter(this);
        // A click on a fixed cell is a click on the grid.
        connect(frozen, &QAbstractItemView::clicked, this, &QAbstractItemView::clicked);
    }
    // Widths and heights the main view works out (columns sharing its width)
    // are the strips' too.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int width) {
        for (QTableView* frozen : {frozenTop_, frozenLeft_, frozenCorner_})
            frozen->setColumnWidth(col, width);
        // The strips are as large as the fixed rows and columns, so a new size among those moves
        // their edges.
        placeFrozenViews();
    });
    connect(verticalHeader(), &QHeaderView::sectionResized, this, [this](int row, int, int height) {
        for (QTableView* frozen : {frozenTop_, frozenLeft_, frozenCorner_})
            frozen->setRowHeight(row, height);
        placeFrozenViews();
    });
    // Queued, because the model reports the refusal while the editor is still handing over its
    // text; the slot runs once control is back in the event loop.
    connect(model_, &GridModel::entryRefused, this, &GridView::tellRefusal, Qt::QueuedConnection);
    // The corner overlaps both strips and has to lie above them.
    frozenCorner_->raise();
    // The values can be passed on unchanged because the main view and the strips both scroll by
    // pixels.
    connect(horizontalScrollBar(), &QScrollBar::valueChanged, frozenTop_->horizontalScrollBar(),
            &QScrollBar::setValue);
    connect(verticalScrollBar(), &QScrollBar::valueChanged, frozenLeft_->verticalScrollBar(),
            &QScrollBar::setValue);
    connect(model_, &GridModel::geometryChanged, this, &GridView::applyGeometry);
    // Lays out the empty starting description too, which hides the strips until there are fixed
    // rows or columns.
    applyGeometry();
}

// Rounds to the nearest pixel: at 15 twips per pixel, 100 twips become 7 pixels and 110 become 117
// / 15 = 7 as well.
int GridView::pixelsOfTwips(int twips) const {
    const int perPixel = model_->description().twipsPerPixel();
    return (twips + perPixel / 2) / perPixel;
}

void GridView::setDescription(GridDescription grid) {
    // Read before grid is moved away. A negative value means that the description asks for no
    // position, and the scrolling stays as the model's change left it.
    const int top = grid.topRow();
    model_->setDescription(std::move(grid));
    // The new sizes are already in place here, because geometryChanged runs applyGeometry directly
    // inside the call above; the position is worked out from them.
    if (top >= 0) setTopRow(top);
}

// Rebuilds the whole layout from the description, undoing what an earlier one left behind. The
// order matters: spans before fitted widths, resize modes before the widening and spreading that
// ask for them, and the strips last, since they copy the result.
void GridView::applyGeometry() {
    const GridDescription& g = model_->description();
    QTableView* views[] = {this, frozenTop_, frozenLeft_, frozenCorner_};
    for (QTableView* view : views) {
        view->clearSpans();
        view->setSelectionBehavior(g.selectByColumn() ? QAbstractItemView::SelectColumns
                                                      : QAbstractItemView::SelectItems);
        for (int c = 0; c < g.cols(); ++c) {
            const int width = g.colWidth(c);
            // Called for shown columns as well, so that one hidden by the description before comes
            // back.
            view->setColumnHidden(c, width == 0);
            // A fitted column has no positive width and is measured further down instead.
            if (width > 0) view->setColumnWidth(c, pixelsOfTwips(width));
        }
        for (int r = 0; r < g.rows(); ++r) {
            const int height = g.rowHeight(r);
            view->setRowHidden(r, height == 0);
            view->setRowHeight(r,
                               height > 0 ? pixelsOfTwips(height) : verticalHeader()->defaultSectionSize());
        }
    }
    // The grid's own spans come first: a column fitted to its texts leaves
    // out a text that spans it with others.
    for (const Span& s : g.spans())
        if (s.row + s.rows <= g.rows() && s.col + s.cols <= g.cols())
            for (QTableView* view : views)
                view->setSpan(s.row, s.col, s.rows, s.cols);
    // With fillWidth on, such a column is stretched by the header instead of being measured.
    for (int c = 0; c < g.cols(); ++c)
        if (g.colWidth(c) == GridDescription::kFitToContents && !g.fillWidth()) {
            resizeColumnToContents(c);
            for (QTableView* view : {frozenTop_, frozenLeft_, frozenCorner_})
                view->setColumnWidth(c, columnWidth(c));
        }
    // Header rows whose texts run over two lines get the height they need.
    for (int r = 0; r < g.fixedRows(); ++r) {
        if (g.rowHeight(r) != GridDescription::kDefaultHeight) continue;
        for (int c = 0; c < g.cols(); ++c)
            if (g.text(r, c).find_first_of("\r\n") != std::string::npos) {
                const int twoLines = 2 * fontMetrics().height() + 4;
                for (QTableView* view : views)
                    view->setRowHeight(r, twoLines);
                // One text with a line break settles the row's height, so its other cells need not
                // be looked at.
                break;
            }
    }
    for (const Span& s : mergedSpans(g))
        for (QTableView* view : views)
            view->setSpan(s.row, s.col, s.rows, s.cols);
    // Headings beside the grid show as the view's own header sections.
    horizontalHeader()->setVisible(!g.colHeadings().empty());
    verticalHeader()->setVisible(!g.rowHeadings().empty());
    // Filling the view: the columns (rows) without a size of their own share
    // what the others leave.
    for (int c = 0; c < g.cols(); ++c)
        horizontalHeader()->setSectionResizeMode(
            c, g.fillWidth() && g.colWidth(c) == GridDescription::kFitToContents ? QHeaderView::Stretch
                                                                                 : QHeaderView::Interactive);
    for (int r = 0; r < g.rows(); ++r)
        verticalHeader()->setSectionResizeMode(
            r, g.fillHeight() && g.rowHeight(r) == GridDescription::kDefaultHeight
                   ? QHeaderView::Stretch
                   : QHeaderView::Interactive);
    const bool editable = g.anyEditable();
    // Keeps to the choice made in setEditStart; a description without editable cells never opens
    // an editor from here.
    setEditTriggers(editable ? editingTriggers_ : QAbstractItemView::NoEditTriggers);
    // A grid for reading lets a block of cells be selected, which Copy then takes; one for editing
    // selects a single cell.
    setSelectionMode(editable ? QAbstractItemView::SingleSelection : QAbstractItemView::ContiguousSelection);
    // These four build on each other: the first records the columns' own widths, the second shares
    // out spare room from them, the third hands the results to the strips and the last sizes the
    // strips by them.
    widenColumnsToTheirTexts();
    spreadColumnsOverTheView();
    copySizesToFrozenViews();
    placeFrozenViews();
}

// The width a cell needs to show its text whole: the widest line, a tick box if there is one, both
// margins and the grid line. A line of 50 pixels without a box needs 50 + 2 * 3 + 1 = 57. An empty
// text asks for nothing, even beside a tick box.
int GridView::textWidthNeeded(int row, int col) const {
    const QModelIndex index = model_->index(row, col);
    const QString text = index.data(Qt::DisplayRole).toString();
    if (text.isEmpty()) return 0;
    QFont font = this->font();
    // The cell's font sets only some properties, such as bold; resolving fills in the others from
    // the view's font, so the text is measured at the size in which it is shown.
    if (const QVariant own = index.data(Qt::FontRole); own.isValid()) font = own.value<QFont>().resolve(font);
    const QFontMetrics metrics(font);
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, metrics.horizontalAdvance(line));
    // The tick box stands before the text, as the cell delegate draws it.
    if (index.data(Qt::CheckStateRole).isValid())
        widest += style()->pixelMetric(QStyle::PM_IndicatorWidth) + 4 + kCellTextMargin;
    const int gridLine = showGrid() ? 1 : 0;
    return widest + 2 * kCellTextMargin + gridLine;
}

// Only ever widens: a column already wide enough keeps its width. The result is also kept in
// ownWidths_, as the starting point for spreading; hidden columns stay at 0 there.
void GridView::widenColumnsToTheirTexts() {
    const GridDescription& g = model_->description();
    ownWidths_.assign(static_cast<std::size_t>(g.cols()), 0);
    for (int c = 0; c < g.cols(); ++c) {
        if (isColumnHidden(c)) continue;
        int needed = columnWidth(c);
        // A column that shares the view's width (a filling description)
        // is sized by the header, not here.
        if (horizontalHeader()->sectionResizeMode(c) == QHeaderView::Interactive) {
            // A text merged over several columns has more room than this one column, so it does
            // not count here, and neither does a hidden row.
            for (int r = 0; r < g.rows(); ++r)
                if (!isRowHidden(r) && columnSpan(r, c) == 1)
                    needed = std::max(needed, textWidthNeeded(r, c));
            if (needed > columnWidth(c)) setColumnWidthEverywhere(c, needed);
        }
        ownWidths_[static_cast<std::size_t>(c)] = needed;
    }
}

void GridView::setFillViewWidth(bool on) {
    fillViewWidth_ = on;
    spreadColumnsOverTheView();
}

// Shares spare width among the columns in proportion to their own widths. Starting from ownWidths_
// and not from the present widths keeps repeated calls from adding to each other, and lets columns
// shrink back when the view gets narrower or filling is switched off.
void GridView::spreadColumnsOverTheView() {
    const GridDescription& g = model_->description();
    // Setting widths can bring this method up again through a resize, which spreading_ stops. A
    // differing count means that the widths have not yet been measured for this description.
    if (spreading_ || static_cast<int>(ownWidths_.size()) != g.cols()) return;
    spreading_ = true;
    int own = 0;
    for (int c = 0; c < g.cols(); ++c)
        if (!isColumnHidden(c) && horizontalHeader()->sectionResizeMode(c) == QHeaderView::Interactive)
            own += ownWidths_[static_cast<std::size_t>(c)];
    // Room is left for a vertical scroll bar, so that one coming does not
    // bring a horizontal one with it.
    const int room =
        viewport()->width() -
        (verticalScrollBar()->isVisible() ? 0 : style()->pixelMetric(QStyle::PM_ScrollBarExtent));
    // Without filling, or when the columns already need all the room, extra is 0 and every column
    // gets exactly its own width.
    const int extra = fillViewWidth_ && own > 0 && room > own ? room - own : 0;
    int given = 0;
    int last = -1;
    for (int c = 0; c < g.cols(); ++c) {
        if (isColumnHidden(c) || horizontalHeader()->sectionResizeMode(c) != QHeaderView::Interactive)
            continue;
        const int width = ownWidths_[static_cast<std::size_t>(c)];
        // Rounded down, so the shares never exceed extra: with own widths 100 and 200 and 100 to
        // give, they are 33 and 66. The product is formed in long long because it may not fit an
        // int.
        const int share = static_cast<int>(static_cast<long long>(extra) * width / own);
        given += share;
        last = c;
        setColumnWidthEverywhere(c, width + share);
    }
    // What the rounding left goes to the last column.
    if (last >= 0 && extra > given) setColumnWidthEverywhere(last, columnWidth(last) + extra - given);
    spreading_ = false;
}

void GridView::setColumnWidthEverywhere(int col, int width) {
    for (QTableView* view : {static_cast<QTableView*>(this), frozenTop_, frozenLeft_, frozenCorner_})
        view->setColumnWidth(col, width);
}

// Hidden columns and rows are passed over because the main view reports size 0 for them;
// applyGeometry has already hidden them in the strips.
void GridView::copySizesToFrozenViews() {
    const GridDescription& g = model_->description();
    for (QTableView* frozen : {frozenTop_, frozenLeft_, frozenCorner_}) {
        for (int c = 0; c < g.cols(); ++c)
            if (!isColumnHidden(c)) frozen->setColumnWidth(c, columnWidth(c));
        for (int r = 0; r < g.rows(); ++r)
            if (!isRowHidden(r)) frozen->setRowHeight(r, rowHeight(r));
    }
}

// A cell outside the grid reads as an empty text, so callers need not check the range first.
std::string GridView::text(int row, int col) const {
    const GridDescription& g = description();
    if (row < 0 || row >= g.rows() || col < 0 || col >= g.cols()) return {};
    return g.text(row, col);
}

// Takes the same way through the checker as a typed entry, so a refusal is also reported through
// tellRefusal.
EntryCheck GridView::enter(int row, int col, const std::string& text) {
    return model_->enter({row, col, text, false});
}

void GridView::tellRefusal(int row, int col, const QString& message, bool reopen) {
    // Told once the editor has closed; then the cell is edited again,
    // showing what it held before.
    QPointer<GridView> self(this);
    // The message may let other events run, in which this view can be destroyed; self turns null
    // then and nothing more of the view is touched.
    if (ask_ && !message.isEmpty()) ask_->message(message.toStdString());
    if (!self || !reopen) return;
    const QModelIndex index = model_->index(row, col);
    // Checked anew, because the description may have been replaced since the refusal: the cell may
    // be gone or no longer editable.
    if (index.isValid() && (model_->flags(index) & Qt::ItemIsEditable) && isVisible()) {
        setCurrentIndex(index);
        edit(index);
    }
}

// Asks a plain table view once and keeps the answer, so later calls build no widget. As the first
// call creates one, it needs a running QApplication.
int GridView::usualRowHeight() {
    static const int height = [] {
        QTableView table;
        return table.verticalHeader()->defaultSectionSize();
    }();
    return height;
}

int GridView::usualMinimumColumnWidth() {
    static const int width = [] {
        QTableView table;
        return table.horizontalHeader()->minimumSectionSize();
    }();
    return width;
}

// For a grid without editable cells the choice is only remembered; applyGeometry puts it to use
// when an editable description arrives.
void GridView::setEditStart(EditStart start) {
    editingTriggers_ = start == EditStart::AtOnce ? AllEditTriggers : usualTriggers_;
    if (model_->description().anyEditable()) setEditTriggers(editingTriggers_);
}

// Adds up the visible rows and the frame above and below, then fixes the height, so it has to be
// called again after the rows change.
void GridView::fitHeightToRows() {
    int height = 2 * frameWidth();
    for (int r = 0; r < model_->rowCount(); ++r)
        if (!isRowHidden(r)) height += rowHeight(r);
    setFixedHeight(height);
}

int GridView::fixedRowsHeight() const {
    int height = 0;
    for (int r = 0; r < model_->description().fixedRows(); ++r)
        if (!isRowHidden(r)) height += rowHeight(r);
    return height;
}

int GridView::fixedColsWidth() const {
    int width = 0;
    for (int c = 0; c < model_->description().fixedCols(); ++c)
        if (!isColumnHidden(c)) width += columnWidth(c);
    return width;
}

// The strips are children of the view, not of its viewport, so they are placed by the viewport's
// position within the view. The top strip takes its full width and the left one its full height,
// which lets their scroll values match those of the main view.
void GridView::placeFrozenViews() {
    const QRect area = viewport()->geometry();
    // Fixed rows higher than the viewport are cut at its edge, so that a strip does not cover
    // scroll bars or the frame.
    const int top = std::min(fixedRowsHeight(), area.height());
    const int left = std::min(fixedColsWidth(), area.width());
    frozenTop_->setGeometry(area.x(), area.y(), area.width(), top);
    frozenLeft_->setGeometry(area.x(), area.y(), left, area.height());
    frozenCorner_->setGeometry(area.x(), area.y(), left, top);
    frozenTop_->setVisible(top > 0);
    frozenLeft_->setVisible(left > 0);
    frozenCorner_->setVisible(top > 0 && left > 0);
    // Set again after the placing, since a strip's new size can change its scroll range and with
    // it the value.
    frozenTop_->horizontalScrollBar()->setValue(horizontalScrollBar()->value());
    frozenLeft_->verticalScrollBar()->setValue(verticalScrollBar()->value());
}

bool GridView::eventFilter(QObject* watched, QEvent* event) {
    // The wheel over a fixed strip scrolls the grid, never the strip alone.
    if (event->type() == QEvent::Wheel &&
        (watched == frozenTop_->viewport() || watched == frozenLeft_->viewport() ||
         watched == frozenCorner_->viewport())) {
        // Handed to the main viewport, whose scrolling then moves the strips along; returning true
        // keeps the strip from handling the event as well.
        QApplication::sendEvent(viewport(), event);
        return true;
    }
    return QTableView::eventFilter(watched, event);
}

void GridView::resizeEvent(QResizeEvent* event) {
    // The base class goes first, so that the room is measured on the viewport's new size.
    QTableView::resizeEvent(event);
    if (fillViewWidth_) spreadColumnsOverTheView();
    copySizesToFrozenViews();
    placeFrozenViews();
}

// Qt calls this when sections, headers or scroll bars change the viewport, which can happen
// without a resize of the view itself.
void GridView::updateGeometries() {
    QTableView::updateGeometries();
    placeFrozenViews();
}

// Counts the rows from topRow on that fit whole under the fixed ones: with 100 pixels free and
// rows of 30 the answer is 3. Hidden rows take no room and are not counted.
int GridView::visibleScrollingRows() const {
    const GridDescription& g = model_->description();
    const int available = viewport()->height() - fixedRowsHeight();
    if (available <= 0) return 0;
    const int first = topRow();
    int used = 0;
    int count = 0;
    for (int r = first; r < g.rows(); ++r) {
        if (isRowHidden(r)) continue;
        used += rowHeight(r);
        if (used > available) break;
        ++count;
    }
    return count;
}

// Finds the first visible row whose lower edge lies below the fixed rows, so a row partly scrolled
// under them still counts as the top one. With no such row it gives the number of fixed rows.
int GridView::topRow() const {
    const GridDescription& g = model_->description();
    const int y = verticalScrollBar()->value() + fixedRowsHeight();
    for (int r = g.fixedRows(); r < g.rows(); ++r) {
        if (isRowHidden(r)) continue;
        // The viewport position plus the scroll value is the row's place in the whole table, which
        // does not change with scrolling.
        if (rowViewportPosition(r) + verticalScrollBar()->value() + rowHeight(r) > y) return r;
    }
    return g.fixedRows();
}

void GridView::setTopRow(int row) {
    const GridDescription& g = model_->description();
    if (row < g.fixedRows() || row >= g.rows()) return;
    // With rows of 20 and two of them fixed, row 5 lies at 100 and the bar goes to 100 - 40 = 60.
    // The scroll bar limits the value, so a row near the end may stay lower than the top.
    const int position = rowViewportPosition(row) + verticalScrollBar()->value();
    verticalScrollBar()->setValue(position - fixedRowsHeight());
}

// The base class takes the whole viewport as visible, so a cell it has brought into view can still
// lie beneath a strip; the rest moves it clear.
void GridView::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableView::scrollTo(index, hint);
    if (!index.isValid()) return;
    const GridDescription& g = model_->description();
    const QRect rect = visualRect(index);
    // A row whose top is at 10 under fixed rows 40 high scrolls back by 30. Fixed rows are left
    // out, as they show in the strip anyway.
    if (index.row() >= g.fixedRows() && rect.top() < fixedRowsHeight())
        verticalScrollBar()->setValue(verticalScrollBar()->value() - (fixedRowsHeight() - rect.top()));
    if (index.column() >= g.fixedCols() && rect.left() < fixedColsWidth())
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - (fixedColsWidth() - rect.left()));
}

// The smallest rectangle round all the selected cells, whatever order they are listed in; no
// selection gives no range.
std::optional<CellRange> GridView::selectedRange() const {
    const QModelIndexList picked = selectionModel()->selectedIndexes();
    if (picked.isEmpty()) return std::nullopt;
    CellRange range{picked.front().row(), picked.front().column(), picked.front().row(),
                    picked.front().column()};
    for (const QModelIndex& i : picked) {
        range.row1 = std::min(range.row1, i.row());
        range.row2 = std::max(range.row2, i.row());
        range.col1 = std::min(range.col1, i.column());
        range.col2 = std::max(range.col2, i.column());
    }
    return range;
}

void GridView::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        // With nothing selected the clipboard keeps its contents, but the key is still taken as
        // handled and does not reach the base class.
        if (auto range = selectedRange())
            QApplication::clipboard()->setText(
                QString::fromStdString(clipText(model_->description(), *range)));
        event->accept();
        return;
    }
    QTableView::keyPressEvent(event);
}

}  // namespace zb::grid
