// A small editable grid of the strategy windows: a merged title row, a row
// of column labels, value rows, and an optional column of row labels.
// Rows and columns are addressed as the windows number them (row 0 the
// title, row 1 the labels, values from row 2).
//
// Every edit the user ends is checked before it reaches the cell: the
// window's checker accepts it (possibly with a corrected text) or refuses
// it; a refused entry is reported and the cell keeps its text, with its
// editor opened again.
#pragma once

#include <QTableWidget>
#include <functional>
#include <optional>
#include <string>

#include "app/strategy/logic/count_pages.h"

namespace zb::strategy {

class ValueGrid : public QTableWidget {
    Q_OBJECT
public:
    // `rows` and `columns` count every row and column, titles included.
    ValueGrid(int rows, int columns, QWidget* parent = nullptr);

    using Checker = std::function<CellCheck(int row, int column, const std::string& text)>;
    // Checks each edit; nothing checked while none is set.
    void setChecker(Checker checker) { checker_ = std::move(checker); }
    // Told the message of a refused entry.
    void setRefusalHandler(std::function<void(const std::string&)> handler) { refusal_ = std::move(handler); }
    void setRefusalMessage(std::string message) { refusalMessage_ = std::move(message); }

    void setTitle(const QString& title, int firstColumn, int lastColumn);
    void setLabel(int row, int column, const QString& text);
    // Cells of rows from `firstValueRow` on, and of columns from
    // `firstValueColumn` on, are editable; the others are headings.
    void setValueArea(int firstValueRow, int firstValueColumn);
    void setRows(int rows);
    // The grid's height fits its rows exactly.
    void fitRows();

    std::string text(int row, int column) const;
    void setText(int row, int column, const std::string& text);

    // Grey text and no editing, or the normal look.
    void setGreyed(bool greyed);

    // Used by the cell editor: the checked text of an ended edit, or
    // nothing when it was refused.
    std::optional<std::string> checkEntry(int row, int column, const std::string& text);

private:
    void styleCell(int row, int column);

    Checker checker_;
    std::function<void(const std::string&)> refusal_;
    std::string refusalMessage_ = kNonNumericMessage;
    int firstValueRow_ = 2;
    int firstValueColumn_ = 0;
    bool greyed_ = false;
};

}  // namespace zb::strategy
