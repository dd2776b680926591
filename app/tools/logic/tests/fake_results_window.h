// Test support: a results window for the live links. Each grid holds texts
// per table and seat, so a refresh shows whether it showed the right table
// and seat before reading a cell; it counts the showings.
#pragma once

#include <map>
#include <string>
#include <tuple>

#include "app/tools/logic/live_links.h"

namespace zb::tools::testing {

class FakeResultsWindow : public ResultsLinkSource {
public:
    bool open = true;
    int table = 0;
    int seat = 0;
    int lastGrid = 0;
    int showings = 0;
    // The current cell of each grid.
    std::map<ResultsGrid, std::pair<int, int>> current;
    // What each grid shows, by (table, seat, grid, row, col), as the grids were
    // laid out by the last showing.
    std::map<std::tuple<int, int, ResultsGrid, int, int>, std::string> texts;

    void put(int forTable, int forSeat, ResultsGrid grid, int row, int col, std::string text) {
        texts[{forTable, forSeat, grid, row, col}] = std::move(text);
    }

    bool ResultsWindowOpen() const override { return open; }
    int tableNumber() const override { return table; }
    void setTableNumber(int t) override { table = t; }
    int seatIndex() const override { return seat; }
    void setSeatIndex(int index) override { seat = index; }
    int LastResultsGrid() const override { return lastGrid; }
    int currentRow(ResultsGrid grid) const override { return at(grid).first; }
    int currentColumn(ResultsGrid grid) const override { return at(grid).second; }
    std::string currentText(ResultsGrid grid) const override {
        return cellText(grid, at(grid).first, at(grid).second);
    }
    // The grids show what the last showing laid out: a cell read before the
    // table it belongs to was shown gives the other table's text.
    std::string cellText(ResultsGrid grid, int row, int col) const override {
        const auto found = texts.find({shownTable_, shownSeat_, grid, row, col});
        return found == texts.end() ? std::string() : found->second;
    }
    void ShowResultsTable() override {
        ++showings;
        shownTable_ = table;
        shownSeat_ = seat;
    }
    // The window as the user left it: the table and seat on display.
    void showNow() { ShowResultsTable(); }

private:
    std::pair<int, int> at(ResultsGrid grid) const {
        const auto found = current.find(grid);
        return found == current.end() ? std::pair{0, 0} : found->second;
    }
    int shownTable_ = 0;
    int shownSeat_ = 0;
};

}  // namespace zb::tools::testing
