// How a decision table is drawn in the strategy-table window: its row
// labels, the text and colours of every cell, the colour key, the special
// plays listed under "Special Actions", the tabs and the heading, and the
// marks of the cells that have composition-dependent indexes.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/strategy/logic/decision_tables.h"
#include "common/records/play_strategy_record.h"

namespace zb::strategy {

// Colours as 0x00BBGGRR values.
namespace cell_colours {
inline constexpr std::uint32_t kGreen = 0x00FF00;
inline constexpr std::uint32_t kRed = 0x0000FF;
inline constexpr std::uint32_t kCyan = 0xFFFF00;
inline constexpr std::uint32_t kBlue = 0xFF0000;
inline constexpr std::uint32_t kYellow = 0x00FFFF;
inline constexpr std::uint32_t kOrange = 0x277FFF;
inline constexpr std::uint32_t kBlack = 0x000000;
inline constexpr std::uint32_t kWhite = 0xFFFFFF;
inline constexpr std::uint32_t kGrey = 0xC0C0C0;
}  // namespace cell_colours

// The texts of the special plays a decision-table cell can hold: entry i
// describes code 1001 + i as a star, a code of one to three characters,
// " - " and a description, at most 53 characters (longer texts are cut);
// entries no special play uses are empty. The set-up window and the table
// editor show these same texts.
inline constexpr int kSpecialPlayTexts = 60;
inline constexpr int kFirstSpecialPlayCode = 1001;
inline constexpr std::size_t kSpecialPlayTextLength = 53;
const std::array<std::string, kSpecialPlayTexts>& specialPlayTexts();
// The text of special play `code` (-1049 is 1049); empty for any other code.
std::string specialPlayText(int code);
// Its short name in a cell ("KC", "G1", "P$", "A").
std::string specialPlayShortName(int code);
// Whether a cell of `code` is listed under "Special Actions" and shows the
// short name: 1040 to 1099 except 1048 (the running count), and -1049.
bool listedSpecialPlay(int code);

// The fixed look of one table.
struct TableLook {
    int kind = 0;
    std::string tabCaption, title;
    std::array<std::string, 10> rowLabels{};  // empty: no hand (the row is greyed)
    std::string actionPen, otherPen, valuePen, fourthPen;  // boxt(4), boxt(5), boxt(6), boxt(0)
    std::int16_t greenCode = 0;                // 32000 or -32000 drawn green
    std::uint32_t runningCountColour = cell_colours::kOrange;
};
TableLook tableLook(int kind, bool doubleExposure, bool earlySurrender);

// The tab captions (six, or seven with "Insurance/Counts" unless the
// strategy is a multi-parameter one) and the tab of each table kind.
std::vector<std::string> tableTabs(bool multiParameter);
int tableKindOfTab(int tab);
int tabOfTableKind(int kind);

struct ShownCell {
    std::string text;
    std::uint32_t back = cell_colours::kCyan;
    std::uint32_t fore = cell_colours::kBlack;
    std::int16_t code = 0;
};

// One cell as drawn (the cell procedure and the final pass): the text and
// colours for `code` in table `kind`; `removedBlack` while a modification
// set is edited.
ShownCell showCell(std::int16_t code, int kind, bool removedBlack);

struct TableView {
    int kind = 0;
    std::string heading;                  // "    <name>: <title>"
    std::array<std::string, 10> rowLabels{};
    std::vector<std::vector<ShownCell>> cells;  // [hand][column], columns 0..lastColumn
    std::vector<std::string> specialActions;    // "KC - Key Count", ...
    std::string actionPen, otherPen, valuePen, fourthPen;
    bool fourthPenShown = false;
    bool removeEntryTool = false;
    bool colourKey = true;
    bool compositionButton = false;
    int cdIndexKind = -1;
    bool runningCountTool = false, suitedSplitTool = false;
};

struct DisplayInputs {
    int kind = 0;
    std::string strategyName;
    bool editable = false;
    int editedTableSet = 0;
    int lastChosenTableSet = 0;
    bool doubleExposure = false;  // the layout
    int lastColumn = 9;           // the table's last column (9 or 22)
};

// `RefreshTable`: the whole view of one table from the decision tables and
// the strategy's flags; the composition-dependent cells marked.
TableView refreshTable(const DecisionTables& tables, const PlayStrategyRecord& strategy, const DisplayInputs& inputs);

// The composition-dependent kind of a table kind (`CDIndexKind`): 0 hard
// hit/stand, 1 hard double, 2 surrender, 3 the insurance page, -1 none.
int cdKindOfTable(int kind);

// `DoComp`: "&" after the text of each cell a composition-dependent row of
// the strategy names (rows switched off, and rows whose hand falls outside
// the table, are not marked).
void markCompositionCells(TableView& view, const PlayStrategyRecord& strategy);

}  // namespace zb::strategy
