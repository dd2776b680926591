#include "app/setup/logic/startup_lists.h"

#include <algorithm>
#include <map>

namespace zb::setup {

namespace {

std::array<std::string, kComplexPlaySlots> makeComplexPlayTexts() {
    const char* texts[kComplexPlaySlots] = {
        "*A - Surrender 10,6 only",
        "*B - Surrender except for 8,7",
        "*C - 7,7 Hit < 0; else Hit < 13",
        "*D - Stand with 3 or more cards",
        "*E - <-6 Hit; >6 Double; else Double if not 6,2",
        "*F - 7,7 Hit < 1; else Hit < 15",
        "*G - 15; 7,7 Hit < 6 with 2-deck; Hit < 11 with shoe",
        "*H - Hit < 2 with shoe; else Hit < 0",
        "*I - Hit unless 7,7 vs. 10 and >= -6",
        "*J - Pivot",
        "*K - Pivot+2",
        "*L - Hit unless 7,7 vs. 10 and >= -1",
        "*M - If 9,5 then 6 else 5",
        "*N - If 7,7: 0 for 1 deck or 4 for 2 deck; else hit",
        "*O - Use Insurance Table",
        "*P - Use Negative of Insurance Table",
        "*VR - 21 + 3 * remaining decks",
        "*VP - 21 - 7 * remaining decks",
        "*Q - Hit 10,2",
        "*R - Don't Double 2,9 and 3,8",
        "*S3 - Stand, except hit with 3 or more cards",
        "*S4 - Stand, except hit with 4 or more cards",
        "*S5 - Stand, except hit with 5 or more cards",
        "*S6 - Stand, except hit with 6 or more cards",
        "*D3 - Double, except hit with 3 or more cards",
        "*D4 - Double, except hit with 4 or more cards",
        "*D5 - Double, except hit with 5 or more cards",
        "*D6 - Double, except hit with 6 or more cards",
        "*R3 - Surrender, except hit with 3 or more cards",
        "*R3* - Stand with 3 or 4 cards and hit with 5 cards",
        "*R4 - Surrender, except hit with 4 or more cards",
        "*Rh - Surrender on first two cards, otherwise hit",
        "*S4* - Hit with 4 or more cards or any 678 possible",
        "*S5* - Hit with 5 or more cards or any 678 possible",
        "*S5' - Hit with 5 or more cards or suited 678 possible",
        "*S5\" - Hit with 5 or more cards or spaded 678 possible",
        "*S6\" - Hit with 6 or more cards or spaded 678 possible",
        "",
        "",
        "*KC - Key Count",
        "*SC - Starting Count",
        "",
        "*G1 - Group I",
        "*G2 - Group II",
        "*G3 - Group III",
        "*G4 - Group IV",
        "*G5 - Group V",
        "*RC - Use Running Count",
        "*P$ - Split, except when suited",
    };
    std::array<std::string, kComplexPlaySlots> out;
    for (int slot = 0; slot < kComplexPlaySlots; ++slot)
        out[static_cast<std::size_t>(slot)] = std::string(texts[slot]).substr(0, kComplexPlayTextLength);
    return out;
}

}  // namespace

const std::array<std::string, kComplexPlaySlots>& ComplexPlayTexts() {
    static const std::array<std::string, kComplexPlaySlots> texts = makeComplexPlayTexts();
    return texts;
}

std::string complexPlayText(int code) {
    const int slot = code - kFirstComplexPlayCode;
    if (slot < 0 || slot >= kComplexPlaySlots) return {};
    return ComplexPlayTexts()[static_cast<std::size_t>(slot)];
}

const std::vector<std::string>& startupListEntries(const std::string& list) {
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
    std::vector<std::string> headers(static_cast<std::size_t>(std::max(columns, 11)));
    for (int c = 1; c < columns; ++c)
        headers[static_cast<std::size_t>(c)] = std::to_string(c + 1);
    headers[9] = "X";
    headers[10] = "A";
    return headers;
}

const std::vector<ListItem>& compositionPlayKinds() {
    static const std::vector<ListItem> items = {{0, "- - - Select - - -"}, {1, "Hard DD"},  {4, "Soft H/S"},
                                                {5, "Surrender"},          {6, "Hard H/S"}, {7, "Insurance"}};
    return items;
}

const std::vector<SortTool>& archiveSortTools() {
    static const std::vector<SortTool> tools = {
        {0, "ZbQm by Date Descending"},      {0, "ZbQm by Date Ascending"},      {0, "ZbQm by Name"},
        {1060, "ZbData by Date Descending"}, {1061, "ZbData by Date Ascending"}, {1062, "ZbData by Name"},
    };
    return tools;
}

}  // namespace zb::setup
