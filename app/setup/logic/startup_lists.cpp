// The fixed vocabulary the set-up window gets at start-up; see startup_lists.h.
#include "app/setup/logic/startup_lists.h"

#include <algorithm>
#include <map>

namespace zb::setup {

const std::vector<std::string>& startupListEntries(const std::string& list) {
    // The order of the entries is part of the contract: `DoSimV` takes the position chosen in
    // "cmbSim" as the column of its state table, and compares "cmbPen" with 2, the variable cut
    // card. Inserting or reordering an entry here shifts those meanings.
    static const std::map<std::string, std::vector<std::string>> lists = {
        {"cmbOther", {"Average Players", "Mimic Dealer", "Never Bust"}},
        {"cmbTCR", {"Full Deck", "Half Deck", "Quarter Deck", "Exact Card"}},
        {"cmbHDD", {"No hard hand", "11 only", "11 or 10", "11, 10 or 9", "11, 10, 9 or 8", "Any hard hand"}},
        {"cmbSDD", {"No soft hand", "A8 and A9 only", "Any soft hand"}},
        {"cmbSim", {"Standard", "Multi-Tracking", "ZbQm", "ZbIndex", "Rodo Zozired"}},
        {"cmbPen",
         {"Fixed Cut Card", "Fixed Rounds", "Variable Cut Card", "Cut Card and Rounds",
          "Cut Card or Rounds"}},
    };
    // A static empty list, so that the reference returned for an unknown name stays valid after
    // the call.
    static const std::vector<std::string> none;
    auto it = lists.find(list);
    return it == lists.end() ? none : it->second;
}

const std::array<std::string, 10>& shoeContentsHeaders() {
    static const std::array<std::string, 10> headers = {"As", "2s", "3s", "4s", "5s",
                                                        "6s", "7s", "8s", "9s", "10s"};
    return headers;
}

std::vector<std::string> indexGridHeaders(int columns) {
    // At least 11 slots whatever `columns` says, because slots 9 and 10 are written
    // unconditionally below.
    std::vector<std::string> headers(static_cast<std::size_t>(std::max(columns, 11)));
    // Column 1 gets "2" and column 8 gets "9"; column 0 stays blank. With 11 columns the loop also
    // writes "10" and "11" into slots 9 and 10, so the two assignments of "X" and "A" must come
    // after it.
    for (int c = 1; c < columns; ++c)
        headers[static_cast<std::size_t>(c)] = std::to_string(c + 1);
    headers[9] = "X";
    headers[10] = "A";
    return headers;
}

const std::vector<ListItem>& compositionPlayKinds() {
    // The numbers have gaps (0, 1, 4 to 7), so an item's position in the list can't stand in for
    // its number.
    static const std::vector<ListItem> items = {{0, "- - - Select - - -"}, {1, "Hard DD"},  {4, "Soft H/S"},
                                                {5, "Surrender"},          {6, "Hard H/S"}, {7, "Insurance"}};
    return items;
}

const std::vector<SortTool>& archiveSortTools() {
    static const std::vector<SortTool> tools = {
        {0, "by Date Descending", "ZbQm by Date Descending"},
        {0, "by Date Ascending", "ZbQm by Date Ascending"},
        {0, "by Name", "ZbQm by Name"},
        {1060, "ZbData by Date Descending", "ZbData by Date Descending"},
        {1061, "ZbData by Date Ascending", "ZbData by Date Ascending"},
        {1062, "ZbData by Name", "ZbData by Name"},
    };
    return tools;
}

}  // namespace zb::setup
