/*
 * Shows a small table whose top rows and left columns are labels and whose other cells can be
 * typed in. styleCell decides for every cell, from the start of the value area and the greyed
 * state, whether it can be edited and how it looks, so each change of these runs it over the whole
 * grid again. A finished edit goes from the delegate to checkEntry, which asks the checker, if one
 * is set, and hands back the text to store or nothing. Text set by the program does not pass the
 * checker.
 */
#include "app/strategy/widgets/value_grid.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QMetaObject>
#include <QPointer>
#include <QStyledItemDelegate>

namespace zb::strategy {

namespace {

// Ends an edit through the grid's check: an accepted text is stored (as
// the check corrected it), a refused one is reported and edited again.
class CheckedCellDelegate : public QStyledItemDelegate {
public:
    explicit CheckedCellDelegate(ValueGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

    // A refused text is not written to the model, so the cell keeps its old value. Editors other
    // than a line edit skip the check and are stored in the usual way.
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override {
        auto* line = qobject_cast<QLineEdit*>(editor);
        if (!line) return QStyledItemDelegate::setModelData(editor, model, index);
        const std::string typed = line->text().toStdString();
        auto accepted = grid_->checkEntry(index.row(), index.column(), typed);
        if (accepted) model->setData(index, QString::fromStdString(*accepted));
    }

private:
    ValueGrid* grid_;
};

}  // namespace

ValueGrid::ValueGrid(int rows, int columns, QWidget* parent) : QTableWidget(rows, columns, parent) {
    horizontalHeader()->hide();
    verticalHeader()->hide();
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    verticalHeader()->setDefaultSectionSize(20);
    // An item view does not own its delegate; the grid is given as its parent so that it is
    // deleted with the grid.
    setItemDelegate(new CheckedCellDelegate(this));
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) styleCell(r, c);
}

void ValueGrid::setValueArea(int firstValueRow, int firstValueColumn) {
    firstValueRow_ = firstValueRow;
    firstValueColumn_ = firstValueColumn;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) styleCell(r, c);
}

// Creates the item if the cell has none, which setLabel relies on. With a value area starting at
// (1, 1), row 0 and column 0 are grey labels that cannot be edited.
void ValueGrid::styleCell(int row, int column) {
    QTableWidgetItem* cell = item(row, column);
    if (!cell) {
        cell = new QTableWidgetItem();
        setItem(row, column, cell);
    }
    cell->setTextAlignment(Qt::AlignCenter);
    const bool value = row >= firstValueRow_ && column >= firstValueColumn_;
    Qt::ItemFlags flags = Qt::ItemIsEnabled;
    if (value && !greyed_) flags |= Qt::ItemIsEditable | Qt::ItemIsSelectable;
    cell->setFlags(flags);
    if (!value) {
        cell->setBackground(QColor(192, 192, 192));
        cell->setForeground(Qt::black);
    } else {
        cell->setBackground(Qt::white);
        cell->setForeground(greyed_ ? QColor(192, 192, 192) : QColor(Qt::black));
    }
}

void ValueGrid::setTitle(const QString& title, int firstColumn, int lastColumn) {
    for (int c = firstColumn; c <= lastColumn; ++c) setLabel(0, c, title);
    // A span is set only over two or more columns, as a single cell needs none.
    if (lastColumn > firstColumn) setSpan(0, firstColumn, 1, lastColumn - firstColumn + 1);
}

void ValueGrid::setLabel(int row, int column, const QString& text) { item(row, column)->setText(text); }

void ValueGrid::setRows(int rows) {
    const int before = rowCount();
    setRowCount(rows);
    // Only added rows need items; when the grid shrinks the loop does not run.
    for (int r = before; r < rows; ++r)
        for (int c = 0; c < columnCount(); ++c) styleCell(r, c);
}

// The scroll bars are off, so a row beyond the height could not be reached. setRows does not call
// this, so it is needed again after the number of rows changes.
void ValueGrid::fitRows() {
    int height = 2 * frameWidth();
    for (int r = 0; r < rowCount(); ++r) height += rowHeight(r);
    setFixedHeight(height);
}

std::string ValueGrid::text(int row, int column) const {
    const QTableWidgetItem* cell = item(row, column);
    return cell ? cell->text().toStdString() : std::string();
}

void ValueGrid::setText(int row, int column, const std::string& text) {
    if (!item(row, column)) styleCell(row, column);
    item(row, column)->setText(QString::fromStdString(text));
}

void ValueGrid::setGreyed(bool greyed) {
    greyed_ = greyed;
    for (int r = 0; r < rowCount(); ++r)
        for (int c = 0; c < columnCount(); ++c) styleCell(r, c);
}

std::optional<std::string> ValueGrid::checkEntry(int row, int column, const std::string& text) {
    if (!checker_) return text;
    CellCheck check = checker_(row, column, text);
    if (check.accepted) return check.text;
    // The refusal is told once the editor has closed; then the cell is
    // edited again, showing what it held before.
    QPointer<ValueGrid> self(this);
    const std::string message = check.message.empty() ? refusalMessage_ : check.message;
    const bool reopen = check.reopen;
    QMetaObject::invokeMethod(
        this,
        [self, row, column, message, reopen] {
            // The pointer is tested before and after the refusal is told, because the grid may be
            // destroyed while the call waits or while a message is open.
            if (!self) return;
            if (self->refusal_) self->refusal_(message);
            if (self && reopen) self->edit(self->model()->index(row, column));
        },
        Qt::QueuedConnection);
    return std::nullopt;
}

}  // namespace zb::strategy
