// The chart of the chart window as plain data: a grid of rows (points) and
// columns (series), both counted from 1, with row and column labels, the
// values as the user's locale writes them, and the look: chart type, titles,
// footnote, axes, legend, 3-D view and series colours. Every operation
// addresses the current row and column and never writes beyond the counts:
// an address outside them is ignored.
//
// Chart types: 3 a line chart, 4 an area chart in the 3-D look's colours,
// 5 a flat area chart; any other code is drawn as a line chart.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "common/format/number_format.h"

namespace zb::tools {

namespace chartType {
constexpr int Line = 3;
constexpr int Area3D = 4;
constexpr int Area = 5;
}  // namespace chartType

struct ChartAxis {
    std::string title;
    bool titleVisible = true;
    bool hidden = false;        // the whole axis
    bool ticks = true;
    int labelEvery = 0;         // a row label every so many rows; 0 the chart's own spacing
    std::string labelFormat;    // a number pattern for the value labels, "" the chart's own
    bool operator==(const ChartAxis&) const = default;
};

class ChartModel {
public:
    explicit ChartModel(fmt::FormatLocale locale = {}) : locale_(std::move(locale)) {}

    // The grid.
    void setRowCount(int rows);
    void setColumnCount(int columns);
    int rowCount() const { return static_cast<int>(rows_.size()); }
    int columnCount() const { return columns_; }
    void setCurrentRow(int row) { row_ = row; }
    void setCurrentColumn(int column) { column_ = column; }
    int currentRow() const { return row_; }
    int currentColumn() const { return column_; }
    // The current cell's value from a text in the user's locale; a text that
    // is no number leaves the cell empty.
    void setData(const std::string& text);
    void setRowLabel(const std::string& text);
    void setColumnLabel(const std::string& text);
    std::optional<double> value(int row, int column) const;  // 1-based; nothing when empty or outside
    std::string rowLabel(int row) const;
    std::string columnLabel(int column) const;
    int rowLabelCount = 1;     // 0: the points have no labels
    int columnLabelCount = 1;

    // The look.
    int type = chartType::Area3D;
    std::string title;
    std::string footnote;
    ChartAxis xAxis;
    ChartAxis yAxis;
    bool legend = true;
    bool legendBelow = true;
    double plotProportion = 1.0;
    int elevation = 20;
    int rotation = 10;
    // The plot's wall (its thickness) and base (its height) of a chart drawn
    // in three dimensions; 0 in the flat look.
    int wallWidth = 6;
    int baseHeight = 6;
    bool flat = false;  // the flat look, else the three-dimensional look
    std::map<int, std::uint32_t> seriesColours;  // column -> 0xRRGGBB

    // The number text the chart writes: general format in the user's locale,
    // up to seven significant digits (a Single) or fifteen (a Double).
    std::string singleText(float value) const;
    std::string doubleText(double value) const;
    const fmt::FormatLocale& locale() const { return locale_; }

    // Takes a tab-separated table as the data: the first row the series'
    // names, the first column the points' labels, the cells in the user's
    // locale. False, and the chart unchanged, when the text holds no table
    // (fewer than two rows or two columns).
    bool pasteTable(const std::string& text);

    // The whole chart (data and look) as a JSON text, and back. Nothing when
    // the text is not a chart. A text without the wall and the base (written
    // before they were kept) gets those of its look.
    std::string toJson() const;
    static std::optional<ChartModel> fromJson(const std::string& text, fmt::FormatLocale locale = {});

    bool operator==(const ChartModel& other) const;

private:
    struct Row {
        std::string label;
        std::vector<std::optional<double>> cells;
    };
    bool inside() const { return row_ >= 1 && row_ <= rowCount() && column_ >= 1 && column_ <= columns_; }
    fmt::FormatLocale locale_;
    std::vector<Row> rows_;
    std::vector<std::string> columnLabels_;
    int columns_ = 0;
    int row_ = 1;
    int column_ = 1;
};

}  // namespace zb::tools
