// The small riffle grid of the step panel and the shuffle defaults: "Cards
// Dropped" over the columns 1 to 4, then one editable row of percentages
// per label ("Percent", "End"). Reports each edited cell's text.
#pragma once

#include <QTableWidget>
#include <functional>
#include <string>
#include <vector>

namespace zb {

class RiffleGrid : public QTableWidget {
    Q_OBJECT
public:
    RiffleGrid(const std::vector<QString>& rowLabels, QWidget* parent = nullptr);

    // Row r (0 the first editable row), column 1..4.
    std::string cell(int row, int column) const;
    void setCell(int row, int column, const std::string& text);

    // Runs after the user has edited a cell.
    std::function<void(int row, int column, const std::string& text)> onEdited;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    bool filling_ = false;
};

}  // namespace zb
