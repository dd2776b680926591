#include "app/strategy/logic/table_display.h"

#include <algorithm>

#include "app/strategy/logic/numeric_text.h"
#include "common/services/program_services.h"

namespace zb::strategy {

namespace cc = cell_colours;

std::string specialPlayText(int code) {
    switch (code) {
        case 1040: return "*KC - Key Count";
        case 1041: return "*SC - Starting Count";
        case 1043: return "*G1 - Group I";
        case 1044: return "*G2 - Group II";
        case 1045: return "*G3 - Group III";
        case 1046: return "*G4 - Group IV";
        case 1047: return "*G5 - Group V";
        case 1048: return "*RC - Use Running Count";
        case 1049:
        case -1049: return "*P$ - Split, except when suited";
        default: return {};
    }
}

std::string specialPlayShortName(int code) {
    std::string text = specialPlayText(code);
    if (text.empty()) return {};
    std::string head = text.substr(0, 4);
    if (head.size() == 4 && head.substr(2, 2) == " -") head = head.substr(0, 2);
    return trimBlanks(head.substr(1));
}

TableLook tableLook(int kind, bool doubleExposure, bool earlySurrender) {
    TableLook look;
    look.kind = kind;
    auto softRows = [&] {
        std::array<std::string, 10> rows{};
        int r = 0;
        if (doubleExposure) rows[r++] = "AT";
        for (int card = 9; card >= 2; --card) rows[r++] = "A" + std::to_string(card);
        return rows;
    };
    switch (kind) {
        case kHardStandKind:
            look.tabCaption = "Hard Hit/Stand";
            look.title = "Hard Hit/Stand Table";
            if (doubleExposure)
                for (int r = 0; r < 10; ++r) look.rowLabels[r] = std::to_string(21 - r);
            else {
                for (int r = 0; r < 7; ++r) look.rowLabels[r] = std::to_string(17 - r);
                look.rowLabels[7] = "2-10";
            }
            look.actionPen = "Hit", look.otherPen = "Stand", look.valuePen = "Hit < Value";
            look.greenCode = kNever;
            look.runningCountColour = cc::kYellow;
            break;
        case kSoftStandKind:
            look.tabCaption = "Soft Hit/Stand";
            look.title = "Soft Hit/Stand Table";
            look.rowLabels = softRows();
            look.actionPen = "Hit", look.otherPen = "Stand", look.valuePen = "Hit < Value";
            look.greenCode = kNever;
            break;
        case kHardDoubleKind:
            look.tabCaption = "Hard Double Down";
            look.title = "Hard Double Down";
            for (int r = 0; r < 7; ++r) look.rowLabels[r] = std::to_string(11 - r);
            look.actionPen = "Double Down", look.otherPen = "No Double Down", look.valuePen = "DD >= Value";
            look.greenCode = kAlways;
            break;
        case kSoftDoubleKind:
            look.tabCaption = "Soft Double Down";
            look.title = "Soft Double Down";
            look.rowLabels = softRows();
            look.actionPen = "Double Down", look.otherPen = "No Double Down", look.valuePen = "DD >= Value";
            look.greenCode = kAlways;
            break;
        case kSplitKind:
            look.tabCaption = "Split";
            look.title = "Splitting Pairs";
            look.rowLabels = {"AA", "TT", "99", "88", "77", "66", "55", "44", "33", "22"};
            look.actionPen = "Split", look.otherPen = "No Split", look.valuePen = "Split >= Value";
            look.fourthPen = "Split < Value";
            look.greenCode = kAlways;
            break;
        case kSurrenderKind:
            look.tabCaption = "Surrender";
            look.title = "Surrender Table";
            for (int r = 0; r < 6; ++r) look.rowLabels[r] = std::to_string(17 - r);
            if (earlySurrender) {
                look.rowLabels[6] = "8,8";
                look.rowLabels[7] = "5";
                look.rowLabels[8] = "6";
                look.rowLabels[9] = "7";
            } else {
                look.rowLabels[7] = "8,8";
                look.rowLabels[8] = "7,7";
            }
            look.actionPen = "Play", look.otherPen = "Surrender", look.valuePen = "Surrender >= Value";
            look.fourthPen = "Surrender < Value";
            look.greenCode = kNever;
            break;
        default:
            look.tabCaption = "Insurance/Counts";
            break;
    }
    return look;
}

std::vector<std::string> tableTabs(bool multiParameter) {
    std::vector<std::string> tabs = {"Hard Hit/Stand", "Soft Hit/Stand", "Hard Double Down", "Soft Double Down",
                                     "Split", "Surrender"};
    if (!multiParameter) tabs.push_back("Insurance/Counts");
    return tabs;
}

int tableKindOfTab(int tab) {
    static constexpr int kKinds[7] = {kHardStandKind, kSoftStandKind, kHardDoubleKind, kSoftDoubleKind,
                                      kSplitKind,     kSurrenderKind, kInsuranceCountsKind};
    return tab >= 0 && tab < 7 ? kKinds[tab] : kHardStandKind;
}

int tabOfTableKind(int kind) {
    for (int tab = 0; tab < 7; ++tab)
        if (tableKindOfTab(tab) == kind) return tab;
    return 0;
}

int cdKindOfTable(int kind) {
    switch (kind) {
        case kHardStandKind: return 0;
        case kHardDoubleKind: return 1;
        case kSurrenderKind: return 2;
        case kInsuranceCountsKind: return 3;
        default: return -1;
    }
}

ShownCell showCell(std::int16_t code, int kind, bool removedBlack) {
    const TableLook look = tableLook(kind, false, false);
    ShownCell cell;
    cell.code = code;
    const int v = MapIndexCode(code);
    // 3, 4. The number, and the colours of the two plain actions.
    if (v >= -30999 && v <= 30999) cell.text = std::to_string(v);
    if (v == kNever || v == kAlways) cell.back = v == look.greenCode ? cc::kGreen : cc::kRed;
    // 5. Reverse indexes of the split and surrender tables.
    const bool reverseTable = kind == kSplitKind || kind == kSurrenderKind;
    if (reverseTable && v >= -31999 && v <= -31001) {
        cell.text = std::to_string(v + 31500);
        cell.back = cc::kBlue;
        cell.fore = cc::kWhite;
    }
    // 6. Running-count indexes.
    if (v >= -25099 && v <= -24901) {
        cell.text = std::to_string(v + 25000);
        cell.back = look.runningCountColour;
    }
    // 7. Two indexes of the split table.
    if (kind == kSplitKind && v >= -9999 && v <= -2902)
        cell.text = std::to_string((v + 10000) / 100) + "/" + std::to_string((v + 10000) % 100);
    if (kind == kSplitKind && v >= -19999 && v <= -12902)
        cell.text = std::to_string((v + 20000) / 100 - 50) + "|" + std::to_string((v + 20000) % 100 - 50);
    // 8. A removed entry of a modification set.
    if (removedBlack && v == kRemovedEntry) cell.back = cc::kBlack;
    // 17. The final pass: text only on index colours, black text except on
    // blue and orange.
    if (cell.back != cc::kYellow && cell.back != cc::kOrange && cell.back != cc::kBlue && cell.back != cc::kCyan)
        cell.text.clear();
    if (cell.back != cc::kBlue && cell.back != cc::kOrange) cell.fore = cc::kBlack;
    return cell;
}

TableView refreshTable(const DecisionTables& tables, const PlayStrategyRecord& strategy, const DisplayInputs& in) {
    TableView view;
    view.kind = in.kind;
    view.cdIndexKind = cdKindOfTable(in.kind);
    view.compositionButton = view.cdIndexKind != -1;
    const int editedSet = in.editable ? in.editedTableSet : 0;
    const bool multiParameter = strategy.MultiParameterTables != 0;
    const TableLook look = tableLook(in.kind, in.doubleExposure, strategy.EarlySurrender != 0);
    std::string title;
    if (in.kind >= 0 && in.kind <= 5) {
        title = look.title;
        view.rowLabels = look.rowLabels;
        view.actionPen = look.actionPen;
        view.otherPen = look.otherPen;
        view.valuePen = look.valuePen;
        view.fourthPen = look.fourthPen;
        view.runningCountTool = in.kind == kHardStandKind || in.kind == kSoftStandKind;
        view.suitedSplitTool = in.kind == kSplitKind;
        const int lastColumn = std::clamp(in.lastColumn, 0, kTableColumns - 1);
        view.cells.assign(10, std::vector<ShownCell>(static_cast<std::size_t>(lastColumn + 1)));
        for (int h = 0; h < 10; ++h)
            for (int c = 0; c <= lastColumn; ++c) {
                ShownCell cell = showCell(tables.cell(in.kind, h, c), in.kind, editedSet > 3);
                if (view.rowLabels[h].empty()) cell.back = cell_colours::kGrey;  // no hand of this table
                view.cells[h][c] = cell;
            }
        // Special plays: listed once each, shown by their short names.
        for (int h = 0; h < 10; ++h)
            for (int c = 0; c <= std::min(lastColumn, 9); ++c) {
                ShownCell& cell = view.cells[h][c];
                if (cell.text.empty()) continue;
                const int code = cell.code == kSuitedSplitCode ? 1049 : cell.code;
                if (code < 1040 || code > 1099 || code == 1048) continue;
                const std::string text = specialPlayText(code);
                if (text.empty()) continue;
                const std::string entry = text.substr(1);
                if (std::find(view.specialActions.begin(), view.specialActions.end(), entry) == view.specialActions.end())
                    view.specialActions.push_back(entry);
                cell.text = specialPlayShortName(code);
            }
    }
    view.fourthPenShown = !view.fourthPen.empty() || (in.editable && editedSet > 3);
    view.removeEntryTool = in.lastChosenTableSet > 3;
    view.colourKey = strategy.MultiParameterTables != -1;
    view.heading = "    " + in.strategyName + ": " + title;
    (void)multiParameter;
    markCompositionCells(view, strategy);
    return view;
}

void markCompositionCells(TableView& view, const PlayStrategyRecord& strategy) {
    const int k = view.cdIndexKind;
    if (k < 0 || k > 2 || view.cells.empty()) return;
    for (auto& row : view.cells)
        for (auto& cell : row) cell.text.erase(std::remove(cell.text.begin(), cell.text.end(), '&'), cell.text.end());
    const int count = std::clamp<int>(strategy.CdIndexCounts[static_cast<std::size_t>(k)], 0,
                                      PlayStrategyRecord::kCdEntries);
    for (int e = 0; e < count; ++e) {
        const int total = strategy.cdIndexHand(k, e, 0) + strategy.cdIndexHand(k, e, 1) + strategy.cdIndexHand(k, e, 2);
        const int gridRow = (k == 1 ? 12 : 18) - total;
        const int dealer = strategy.cdIndexCard(k, e);
        if (dealer >= 100 || dealer < 1 || dealer > 10) continue;
        const int gridColumn = dealer == 1 ? 10 : dealer - 1;
        if (gridRow < 1 || gridRow > 10 || gridColumn > static_cast<int>(view.cells[0].size())) continue;
        ShownCell& cell = view.cells[static_cast<std::size_t>(gridRow - 1)][static_cast<std::size_t>(gridColumn - 1)];
        cell.text += "&";
    }
}

}  // namespace zb::strategy
