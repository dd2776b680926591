// The spreadsheet window's commands and tool states as tables of cases: the
// format painter, the Edit menu's delete item by selection, the font and
// alignment tools, freezing panes, the Sum tool (its formula computed by the
// evaluator), the zoom box and the menu table's tool names.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "app/tools/logic/sheet_commands.h"
#include "common/sheet/workbook.h"

namespace sheet_commands {
namespace {

using namespace zb::tools;

TEST(FormatPainter, AppliesOnceAndOnlyAfterTheTargetIsPicked) {
    FormatPainter p;
    // Nothing selected: a beep, the tool checked, not armed.
    auto click = p.toolClicked(0);
    EXPECT_TRUE(click.beep);
    EXPECT_TRUE(p.checked());
    EXPECT_EQ(p.state(), FormatPainter::Off);
    // Armed: releasing the mouse on the cell already selected changes nothing.
    p = FormatPainter();
    click = p.toolClicked(1);
    EXPECT_TRUE(click.copySelection);
    EXPECT_EQ(p.state(), FormatPainter::Armed);
    EXPECT_FALSE(p.leftButtonUp());
    EXPECT_EQ(p.state(), FormatPainter::Armed);
    // The target picked, the release pastes the formats and releases the tool.
    EXPECT_TRUE(p.selectionChanged());
    EXPECT_EQ(p.state(), FormatPainter::Pending);
    EXPECT_TRUE(p.leftButtonUp());
    EXPECT_EQ(p.state(), FormatPainter::Off);
    EXPECT_FALSE(p.checked());
    EXPECT_FALSE(p.leftButtonUp()) << "once only";
    EXPECT_FALSE(p.selectionChanged());
    // Clicked again while armed or pending: released.
    for (bool pick : {false, true}) {
        FormatPainter q;
        q.toolClicked(1);
        if (pick) q.selectionChanged();
        q.toolClicked(1);
        EXPECT_EQ(q.state(), FormatPainter::Off);
        EXPECT_FALSE(q.checked());
    }
}

TEST(EditMenu, TheDeleteItemFollowsTheSelection) {
    struct Case {
        const char* what;
        std::vector<CellRange> ranges;
        const char* caption;
        bool enabled;
    };
    const Case cases[] = {
        {"a block", {{2, 2, 5, 4}}, "&Delete...", true},
        {"whole columns", {{1, 2, kSheetRows, 3}}, "&Delete Columns", true},
        {"whole rows", {{4, 1, 6, kSheetColumns}}, "&Delete Rows", true},
        {"the whole sheet", {{1, 1, kSheetRows, kSheetColumns}}, "&Delete...", false},
        {"two ranges", {{1, 1, 1, 1}, {3, 3, 3, 3}}, "&Delete...", false},
    };
    for (const Case& c : cases) {
        Sheet sheet("Sheet1");
        sheet.selection.ranges = c.ranges;
        const EditMenuState s = editMenuState(sheet, {}, true, 1, {});
        EXPECT_EQ(s.deleteCaption, c.caption) << c.what;
        EXPECT_EQ(s.deleteEnabled, c.enabled) << c.what;
        EXPECT_FALSE(s.selectAllObjects);
    }
    Sheet sheet("Sheet1");
    const EditMenuState objects = editMenuState(sheet, DrawingFacts{true, 1, true}, false, 2, {});
    EXPECT_EQ(objects.deleteCaption, "&Delete Object");
    EXPECT_TRUE(objects.polygonPoints);
    EXPECT_FALSE(objects.find || objects.replace || objects.sort || objects.copyCellFormat);
    EXPECT_FALSE(objects.deleteSheet) << "two sheets selected";
    EXPECT_FALSE(objects.paste);
}

TEST(FormatAndInsertMenus, FollowTheFrozenPanesAndTheObjects) {
    Sheet sheet("Sheet1");
    EXPECT_EQ(formatMenuState(sheet, {}).freezeCaption, "&Freeze Panes");
    sheet.frozenRows = 2;
    EXPECT_EQ(formatMenuState(sheet, {}).freezeCaption, "Un&freeze Panes");
    const FormatMenuState objects = formatMenuState(sheet, DrawingFacts{true, 2, false});
    EXPECT_FALSE(objects.cellItems);
    EXPECT_TRUE(objects.objectItems);
    EXPECT_TRUE(insertMenuState(DrawMode::Oval, {}, false).cancelInsert);
    EXPECT_FALSE(insertMenuState(DrawMode::None, {}, false).cancelInsert);
    EXPECT_TRUE(insertMenuState(DrawMode::None, {}, true).cancelInsert) << "left as it was";
    EXPECT_FALSE(insertMenuState(DrawMode::None, DrawingFacts{true, 1, false}, false).cellItems);
}

TEST(FormattingTools, FontSizeAndAlignment) {
    const std::vector<std::string> fonts = {"Arial", "Calibri", "Courier New"};
    CellFormat f;
    f.fontName = "calibri";
    f.fontSize = 240;
    FontTools t = syncFontTools(fonts, f);
    EXPECT_EQ(t.fontIndex, 1);
    EXPECT_EQ(t.sizeText, std::optional<std::string>(" 12"));
    f.fontSize = 210;
    EXPECT_EQ(syncFontTools(fonts, f).sizeText, std::optional<std::string>(" 10.5"));
    // A font this screen lacks keeps its name and size in the boxes.
    f.fontName = "Wingdings 9";
    t = syncFontTools(fonts, f);
    EXPECT_EQ(t.fontIndex, -1);
    EXPECT_EQ(t.fontText, "Wingdings 9");
    EXPECT_EQ(t.sizeText, std::optional<std::string>(" 10.5"));

    // An alignment clicked twice: aligned and checked, then general.
    const AlignClick first = alignToolClicked(HAlign::General, HAlign::Left);
    EXPECT_EQ(first.align, HAlign::Left);
    EXPECT_TRUE(first.checked);
    const AlignClick second = alignToolClicked(first.align, HAlign::Left);
    EXPECT_EQ(second.align, HAlign::General);
    EXPECT_FALSE(second.checked);
    f.hAlign = HAlign::Left;
    f.bold = true;
    const AlignTools a = syncAlignTools(f);
    EXPECT_TRUE(a.left && a.bold);
    EXPECT_FALSE(a.center || a.right || a.across || a.italic || a.underline);

    EXPECT_EQ(drawToolClicked(DrawMode::Line, DrawMode::Line), DrawMode::None);
    EXPECT_EQ(drawToolClicked(DrawMode::None, DrawMode::Oval), DrawMode::Oval);
    EXPECT_EQ(drawToolClicked(DrawMode::Chart, DrawMode::Chart), DrawMode::Chart);
}

TEST(FreezePanes, BySelection) {
    struct Case {
        const char* what;
        CellRange range;
        int rows, columns;
        bool refused;
    };
    const Case cases[] = {
        {"cell C5", {5, 3, 5, 3}, 4, 2, false},
        {"cell A1", {1, 1, 1, 1}, 0, 0, false},
        {"whole columns A:B", {1, 1, kSheetRows, 2}, 0, 2, false},
        {"whole rows 1:3", {1, 1, 3, kSheetColumns}, 3, 0, false},
        {"a block", {2, 2, 4, 4}, 0, 0, true},
    };
    for (const Case& c : cases) {
        Sheet sheet("Sheet1");
        sheet.selection.ranges = {c.range};
        const std::string message = freezePanes(sheet);
        EXPECT_EQ(message.empty(), !c.refused) << c.what;
        if (c.refused) {
            EXPECT_EQ(message, "Cannot fix cells or freeze panes based on the current selection.");
        }
        EXPECT_EQ(sheet.frozenRows, c.rows) << c.what;
        EXPECT_EQ(sheet.frozenColumns, c.columns) << c.what;
    }
    Sheet sheet("Sheet1");
    sheet.selection.ranges = {{5, 3, 5, 3}};
    freezePanes(sheet);
    EXPECT_EQ(freezePanes(sheet), "");
    EXPECT_EQ(sheet.frozenRows, 0);
    EXPECT_EQ(sheet.frozenColumns, 0);
}

// Sum: the plan's formula, put into the cell, computes what the numbers add to.
TEST(SumTool, SumsTheColumnAboveOrTheRowToTheLeft) {
    Workbook book;
    const auto put = [&](int row, int col, const char* text) { ASSERT_TRUE(book.enterText(0, row, col, text).ok()); };
    put(1, 2, "Total");
    put(2, 2, "1");
    put(3, 2, "2");
    put(4, 2, "3");
    SumPlan plan = sumAt(book.activeSheet(), {5, 2});
    EXPECT_EQ(plan.formula, "Sum(B2:B4)");
    ASSERT_TRUE(plan.select.has_value());
    EXPECT_EQ(plan.select->normalised(), (CellRange{2, 2, 4, 2}));
    ASSERT_TRUE(book.setFormula(0, 5, 2, plan.formula).ok());
    book.recalc();
    EXPECT_EQ(book.cellText(0, 5, 2), "6");

    // Numbers above and to the left: the column above.
    put(5, 1, "10");
    EXPECT_EQ(sumAt(book.activeSheet(), {5, 2}).formula, "Sum(B2:B4)");
    // A text right above, numbers over it: the text is the near end.
    put(6, 3, "7");
    put(7, 3, "8");
    put(8, 3, "x");
    EXPECT_EQ(sumAt(book.activeSheet(), {9, 3}).formula, "Sum(C6:C8)");
    // Only to the left: the row.
    put(10, 1, "4");
    put(10, 2, "5");
    plan = sumAt(book.activeSheet(), {10, 3});
    EXPECT_EQ(plan.formula, "Sum(A10:B10)");
    // Row 2 under a number in row 1: the single cell.
    put(1, 5, "9");
    EXPECT_EQ(sumAt(book.activeSheet(), {2, 5}).formula, "Sum(E1:E1)");
    // Nothing around: "Sum" edited in place, nothing selected.
    plan = sumAt(book.activeSheet(), {20, 8});
    EXPECT_EQ(plan.formula, "Sum");
    EXPECT_TRUE(plan.editInPlace);
    EXPECT_FALSE(plan.select.has_value());
}

TEST(ZoomBox, TakesElevenToThreeNinetyNine) {
    struct Case {
        const char* text;
        int scale;
        bool refused;
    };
    for (const Case& c : {Case{"11", 11, false}, Case{"399", 399, false}, Case{"75%", 75, false},
                          Case{"10", 100, true}, Case{"400", 100, true}, Case{"abc", 100, true}, Case{"", 100, true}}) {
        const ZoomChoice z = zoomFromText(c.text);
        EXPECT_EQ(z.scale, c.scale) << c.text;
        EXPECT_EQ(z.message.empty(), !c.refused) << c.text;
        if (c.refused) {
            EXPECT_EQ(z.message, "View Scale must be between 10 and 400");
        }
    }
}

TEST(MenuTable, ToolNamesReachTheirCommands) {
    struct Case {
        const char* tool;
        std::optional<MenuCommand> command;
    };
    for (const Case& c : {Case{"Delete Sheet", MenuCommand::EditDeleteSheet}, Case{"Formatting", MenuCommand::ViewToolbarsFormatting},
                          Case{"Recalc", MenuCommand::ToolsRecalc}, Case{"CContents", MenuCommand::EditClearContents},
                          Case{"Set Print Title", MenuCommand::FormatPrintTitles}, Case{"Chart", MenuCommand::InsertChart},
                          Case{"miPageBreak", MenuCommand::InsertPageBreak}, Case{"recalc", std::nullopt},
                          Case{"Exit", std::nullopt}, Case{"", std::nullopt}})
        EXPECT_EQ(menuCommandForTool(c.tool), c.command) << c.tool;
    // Every tool name is taken by one item only, and every item names its menu.
    std::set<std::string> names;
    for (const MenuItem& item : menuItems()) {
        EXPECT_NE(std::string(item.menu), "");
        if (*item.toolName) {
            EXPECT_TRUE(names.insert(item.toolName).second) << item.toolName;
        }
    }
    EXPECT_FALSE(menuItem(MenuCommand::EditDeleteSheet).enabledAtStart);
    EXPECT_TRUE(menuItem(MenuCommand::ViewToolbarsFormatting).checkedAtStart);
    EXPECT_EQ(deleteActionFor("&Delete Rows"), DeleteAction::Rows);
    EXPECT_EQ(deleteActionFor("&Delete Object"), DeleteAction::Object);
}

}  // namespace
}  // namespace sheet_commands
