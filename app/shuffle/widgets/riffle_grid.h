// The small riffle grid of the step panel and the shuffle defaults: "Cards
// Dropped" over the columns 1 to 4, then one editable row of percentages
// per label ("Percent", "End"), as the shuffle logic describes it. Reports
// each edited cell's text.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/grid/qt/grid_view.h"

namespace zb {

class RiffleGrid : public grid::GridView {
    Q_OBJECT
public:
    RiffleGrid(const std::vector<QString>& rowLabels, QWidget* parent = nullptr);

    // Row r (0 the first editable row), column 1..4.
    std::string cell(int row, int column) const;
    void setCell(int row, int column, const std::string& text);

    // Runs when the user has edited a cell; false refuses the text, and the
    // cell keeps what it held.
    std::function<bool(int row, int column, const std::string& text)> onEdited;

protected:
    void resizeEvent(QResizeEvent* event) override;
};

}  // namespace zb
