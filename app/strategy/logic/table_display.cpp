// How a decision table is drawn in the strategy-table window; see table_display.h.
#include "app/strategy/logic/table_display.h"

#include <algorithm>

#include "app/strategy/logic/numeric_text.h"
#include "common/services/program_services.h"

namespace zb::strategy {

namespace cc = cell_colours;

namespace {

// The special plays listed under "Special Actions"; the running count is not.
constexpr int kFirstListedPlay = 1040;
constexpr int kLastListedPlay = 1099;
// Lies inside the listed range, so listedSpecialPlay has to exclude it by name.
constexpr int kRunningCountPlay = 1048;

}  // namespace

const std::array<std::string, kSpecialPlayTexts>& specialPlayTexts() {
    // Built once, on the first call, and shared afterwards. The position of a text is its code
    // less kFirstSpecialPlayCode, so the empty entries hold places: removing one, or inserting a
    // text in the middle, would give all later codes the wrong text.
    static const std::array<std::string, kSpecialPlayTexts> texts = [] {
        const char* const described[] = {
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
        // Entries beyond the described texts stay empty. The copy runs over `described` without
        // checking the array's size, so that list must not grow past kSpecialPlayTexts.
        std::array<std::string, kSpecialPlayTexts> all;
        std::size_t entry = 0;
        for (const char* text : described)
            all[entry++] = cutText(text, kSpecialPlayTextLength);
        return all;
    }();
    return texts;
}

std::string specialPlayText(int code) {
    // The suited-split code is looked up under its negated value, which is its place in the list
    // of texts.
    if (code == kSuitedSplitCode) code = -kSuitedSplitCode;
    const int entry = code - kFirstSpecialPlayCode;
    // Codes outside the list give an empty text, which callers take as "no special play".
    if (entry < 0 || entry >= kSpecialPlayTexts) return {};
    return specialPlayTexts()[static_cast<std::size_t>(entry)];
}

bool listedSpecialPlay(int code) {
    if (code == kSuitedSplitCode) return true;
    return code >= kFirstListedPlay && code <= kLastListedPlay && code != kRunningCountPlay;
}

std::string specialPlayShortName(int code) {
    std::string text = specialPlayText(code);
    if (text.empty()) return {};
    // "*A - Surrender ..." is first cut to "*A -", then to "*A", and gives "A". "*VR - ..." is cut
    // to "*VR " and gives "VR" once the blank is trimmed. "*S4* - ..." keeps all four characters
    // and gives "S4*". A name has room for three characters after the asterisk.
    std::string head = text.substr(0, 4);
    if (head.size() == 4 && head.substr(2, 2) == " -") head = head.substr(0, 2);
    return trimBlanks(head.substr(1));
}

// Starts from an empty look, and each kind fills in what it has. Labels left empty mark rows
// without a hand, which refreshTable paints grey and the printed report leaves out.
TableLook tableLook(int kind, bool doubleExposure, bool earlySurrender) {
    TableLook look;
    look.kind = kind;
    // Double exposure puts "AT" on top and moves A9 to A2 down one row, filling nine rows;
    // otherwise eight are filled. The remaining rows stay empty.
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
                // Rows 0 to 6 are the totals 17 down to 11, and one row stands for everything
                // below. With double exposure the ten rows are 21 down to 12 instead.
                for (int r = 0; r < 7; ++r) look.rowLabels[r] = std::to_string(17 - r);
                look.rowLabels[7] = "2-10";
            }
            look.actionPen = "Hit", look.otherPen = "Stand", look.valuePen = "Hit < Value";
            // Green is the colour of the first pen. In the hit/stand tables a kNever cell
            // therefore means hit and is green, while kAlways is red and means stand. The doubling
            // and split tables have it the other way round, with kAlways as green.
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
            // The fourth pen is for reverse indexes, which only the split and surrender tables
            // have; showCell draws them in blue.
            look.fourthPen = "Split < Value";
            look.greenCode = kAlways;
            break;
        case kSurrenderKind:
            look.tabCaption = "Surrender";
            look.title = "Surrender Table";
            for (int r = 0; r < 6; ++r) look.rowLabels[r] = std::to_string(17 - r);
            // Rows 0 to 5 are the totals 17 to 12 in both forms. Early surrender fills all ten
            // rows, while late surrender leaves rows 6 and 9 without a hand.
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
            // Here green means playing on, so kNever (never surrender) is green and kAlways is
            // red.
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
    // The counts tab comes last, so leaving it out does not shift the numbers of the other tabs.
    if (!multiParameter) tabs.push_back("Insurance/Counts");
    return tabs;
}

int tableKindOfTab(int tab) {
    static constexpr int kKinds[7] = {kHardStandKind, kSoftStandKind, kHardDoubleKind, kSoftDoubleKind,
                                      kSplitKind,     kSurrenderKind, kInsuranceCountsKind};
    // A tab out of range falls back to the hard hit/stand table, and tabOfTableKind answers an
    // unknown kind with tab 0, which is the same table.
    return tab >= 0 && tab < 7 ? kKinds[tab] : kHardStandKind;
}

int tabOfTableKind(int kind) {
    for (int tab = 0; tab < 7; ++tab)
        if (tableKindOfTab(tab) == kind) return tab;
    return 0;
}

// The result selects the composition-dependent index set of a table: 0 to 2 are positions in
// CdIndexCounts, and -1 means that the table has none and gets no composition button. The counts
// page has its own value 3, for which markCompositionCells does nothing.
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
    // Only the green code and the running-count colour are used from this look. Neither depends on
    // double exposure or early surrender, so both flags can be false here.
    const TableLook look = tableLook(kind, false, false);
    ShownCell cell;
    cell.code = code;
    // The steps below work on the mapped value, while `cell.code` keeps the stored code, by which
    // refreshTable recognises special plays. Their order matters: the running-count and
    // double-index ranges lie inside the plain-number range, so the later steps must overwrite the
    // number written first.
    const int v = MapIndexCode(code);
    // 3, 4. The number, and the colours of the two plain actions.
    if (v >= -30999 && v <= 30999) cell.text = std::to_string(v);
    if (v == kNever || v == kAlways) cell.back = v == look.greenCode ? cc::kGreen : cc::kRed;
    // 5. Reverse indexes of the split and surrender tables.
    const bool reverseTable = kind == kSplitKind || kind == kSurrenderKind;
    if (reverseTable && v >= -31999 && v <= -31001) {
        // Reverse indexes are stored around -31500: -31503 shows as "-3" and -31490 as "10". The
        // range accepted covers -499 to 499.
        cell.text = std::to_string(v + 31500);
        cell.back = cc::kBlue;
        cell.fore = cc::kWhite;
    }
    // 6. Running-count indexes.
    if (v >= -25099 && v <= -24901) {
        // Running-count indexes are stored around -25000, from -99 to 99: -24995 shows as "5".
        cell.text = std::to_string(v + 25000);
        cell.back = look.runningCountColour;
    }
    // 7. Two indexes of the split table.
    if (kind == kSplitKind && v >= -9999 && v <= -2902)
        cell.text = std::to_string((v + 10000) / 100) + "/" + std::to_string((v + 10000) % 100);
    // Two indexes are packed as hundreds and units above -20000, each raised by 50 so that it can
    // be negative. For -14645 the sum is 5355, which splits into 53 and 55 and shows as "3|5". The
    // form with "/" above has no such shift: -9395 gives 605 and shows as "6/5".
    if (kind == kSplitKind && v >= -19999 && v <= -12902)
        cell.text = std::to_string((v + 20000) / 100 - 50) + "|" + std::to_string((v + 20000) % 100 - 50);
    // 8. A removed entry of a modification set.
    if (removedBlack && v == kRemovedEntry) cell.back = cc::kBlack;
    // 17. The final pass: text only on index colours, black text except on
    // blue and orange.
    if (cell.back != cc::kYellow && cell.back != cc::kOrange && cell.back != cc::kBlue && cell.back != cc::kCyan)
        cell.text.clear();
    // Blue cells keep the white set for reverse indexes, and orange cells the colour they already
    // have.
    if (cell.back != cc::kBlue && cell.back != cc::kOrange) cell.fore = cc::kBlack;
    return cell;
}

TableView refreshTable(const DecisionTables& tables, const PlayStrategyRecord& strategy, const DisplayInputs& in) {
    TableView view;
    view.kind = in.kind;
    view.cdIndexKind = cdKindOfTable(in.kind);
    view.compositionButton = view.cdIndexKind != -1;
    // Outside editing the set counts as 0, so removed entries turn black only while a set above 3
    // is being edited.
    const int editedSet = in.editable ? in.editedTableSet : 0;
    const bool multiParameter = strategy.MultiParameterTables != 0;
    const TableLook look = tableLook(in.kind, in.doubleExposure, strategy.EarlySurrender != 0);
    std::string title;
    // Any other kind, such as the counts page, leaves the view without cells, labels and title;
    // markCompositionCells then returns at once.
    if (in.kind >= 0 && in.kind <= 5) {
        title = look.title;
        view.rowLabels = look.rowLabels;
        view.actionPen = look.actionPen;
        view.otherPen = look.otherPen;
        view.valuePen = look.valuePen;
        view.fourthPen = look.fourthPen;
        view.runningCountTool = in.kind == kHardStandKind || in.kind == kSoftStandKind;
        view.suitedSplitTool = in.kind == kSplitKind;
        // Keeps the column count within the stored table whatever the caller passes; at least one
        // column is drawn.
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
                // showCell has already emptied the cells of plain actions, so only cells that
                // still show an index can become a special play.
                if (cell.text.empty()) continue;
                if (!listedSpecialPlay(cell.code)) continue;
                const std::string text = specialPlayText(cell.code);
                if (text.empty()) continue;
                // Drops the leading asterisk. The entries are listed in the order in which they
                // first appear, row by row, and a play used in several cells is listed once.
                const std::string entry = text.substr(1);
                if (std::find(view.specialActions.begin(), view.specialActions.end(), entry) == view.specialActions.end())
                    view.specialActions.push_back(entry);
                // The number gives way to the short name, which matches the start of the line in
                // the list: "A" for "A - Surrender ...".
                cell.text = specialPlayShortName(cell.code);
            }
    }
    // Shown for the tables that name a fourth pen, and for any table while a set above 3 is
    // edited.
    view.fourthPenShown = !view.fourthPen.empty() || (in.editable && editedSet > 3);
    view.removeEntryTool = in.lastChosenTableSet > 3;
    view.colourKey = strategy.MultiParameterTables != -1;
    view.heading = "    " + in.strategyName + ": " + title;
    (void)multiParameter;
    // Has to come after the special plays, because their short names replace the whole cell text
    // and would wipe out the marks.
    markCompositionCells(view, strategy);
    return view;
}

void markCompositionCells(TableView& view, const PlayStrategyRecord& strategy) {
    const int k = view.cdIndexKind;
    if (k < 0 || k > 2 || view.cells.empty()) return;
    // Old marks are removed first, so calling this again on the same view does not pile them up.
    for (auto& row : view.cells)
        for (auto& cell : row) cell.text.erase(std::remove(cell.text.begin(), cell.text.end(), '&'), cell.text.end());
    // The stored count is held between 0 and the number of entries the record has room for, so the
    // loop cannot read past them.
    const int count = std::clamp<int>(strategy.CdIndexCounts[static_cast<std::size_t>(k)], 0,
                                      PlayStrategyRecord::kCdEntries);
    for (int e = 0; e < count; ++e) {
        const int total = strategy.cdIndexHand(k, e, 0) + strategy.cdIndexHand(k, e, 1) + strategy.cdIndexHand(k, e, 2);
        // Turns the total of the entry's three cards into a row counted from 1. In the doubling
        // table (k = 1) a total of 11 is row 1 and 9 is row 3; in the other two a total of 17 is
        // row 1 and 16 is row 2.
        const int gridRow = (k == 1 ? 12 : 18) - total;
        const int dealer = strategy.cdIndexCard(k, e);
        // Only the dealer cards 1 to 10 have a column; entries with any other value are passed
        // over.
        if (dealer >= 100 || dealer < 1 || dealer > 10) continue;
        // The columns run from the two to the ace, so a dealer's 2 is column 1, a ten column 9 and
        // the ace, stored as 1, column 10.
        const int gridColumn = dealer == 1 ? 10 : dealer - 1;
        // A hand may fall outside the ten rows, and a table drawn with fewer columns may lack the
        // dealer's card; such entries get no mark.
        if (gridRow < 1 || gridRow > 10 || gridColumn > static_cast<int>(view.cells[0].size())) continue;
        ShownCell& cell = view.cells[static_cast<std::size_t>(gridRow - 1)][static_cast<std::size_t>(gridColumn - 1)];
        cell.text += "&";
    }
}

}  // namespace zb::strategy
