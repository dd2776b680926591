// The spreadsheet window's menus and tools; see sheet_commands.h.
#include "app/tools/logic/sheet_commands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "common/format/number_format.h"
#include "common/sheet/cell_address.h"

namespace zb::tools {

namespace {

using C = MenuCommand;

// The type codes over which the Sum tool's range runs: numbers and errors,
// as the sheet reports them with either sign.
bool sumRuns(int code) {
    // Any other code, 0 included, ends the run when sumAt walks away from the active cell.
    return code == 1 || code == -1 || code == 4 || code == -4;
}

// The sizes are compared first because this form of std::equal reads b for as long as a lasts. The
// casts are needed because std::tolower is undefined for a negative char.
bool sameText(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

// The table is built on the first call and lives until the program ends, so references to its
// items, as menuItem returns them, stay valid. Lookups run from the front and take the first
// match, so tool names must be distinct: the row's Hide is "Hide" and the column's is "CHide".
const std::vector<MenuItem>& menuItems() {
    // The two flags at the end of a row default to enabled and unchecked. A lone false starts the
    // item disabled, as with Paste Special; true, true starts it enabled and checked, as with
    // Status Bar.
    static const std::vector<MenuItem> items = {
        {C::FileNew, "&File", "", "mnuFileNew", "&New", "Ctrl+N", ""},
        {C::FileOpen, "&File", "", "mnuFileOpen", "&Open...", "Ctrl+O", ""},
        {C::FileClose, "&File", "", "mnuFileClose", "&Close", "", ""},
        {C::FileSave, "&File", "", "mnuFileSave", "&Save", "Ctrl+S", ""},
        {C::FileSaveAs, "&File", "", "mnuFileSaveAs", "Save &As...", "", ""},
        {C::FilePageSetup, "&File", "", "mnuFilePageSetup", "Pa&ge Setup...", "", ""},
        {C::FilePrintPreview, "&File", "", "mnuFilePrintPreview", "Print Pre&view", "", ""},
        {C::FilePrint, "&File", "", "mnuFilePrint", "&Print...", "Ctrl+P", ""},
        {C::FileExit, "&File", "", "mnuFileExit", "E&xit", "", ""},

        {C::EditCut, "&Edit", "", "mnuEditCut", "Cu&t", "Ctrl+X", ""},
        {C::EditCopy, "&Edit", "", "mnuEditCopy", "&Copy", "Ctrl+C", ""},
        {C::EditPaste, "&Edit", "", "mnuEditPast", "&Paste", "Ctrl+V", ""},
        {C::EditPasteSpecial, "&Edit", "", "mnuEditPasteSpecial", "Paste &Special", "", "Paste Special", false},
        {C::EditCopyCellFormat, "&Edit", "", "mnuEditCopyCellFormat", "Cop&y Cell Format", "", "Copy Cell Format"},
        {C::EditPolygonPoints, "&Edit", "", "mnuEditPolygonPoints", "Polygo&n Points", "", "Polygon Points", false},
        {C::EditSelectAllObjects, "&Edit", "", "mnuEditSelectAllObjects", "Select All &Objects", "",
         "Select all Objects", false},
        {C::EditSort, "&Edit", "", "mnuEditSort", "So&rt...", "", ""},
        {C::EditFillDown, "&Edit", "F&ill", "mnuEditFillDown", "&Down", "Ctrl+D", "Down"},
        {C::EditFillRight, "&Edit", "F&ill", "mnuEditFillRight", "&Right", "Ctrl+R", "Right"},
        {C::EditClearAll, "&Edit", "Cle&ar", "mnuEditClearAll", "&All", "", "CAll"},
        {C::EditClearFormats, "&Edit", "Cle&ar", "mnuEditClearFormats", "&Formats", "", "CFormat"},
        {C::EditClearContents, "&Edit", "Cle&ar", "mnuEditClearContents", "&Contents", "Del", "CContents"},
        {C::EditDelete, "&Edit", "", "mnuEditDelete", "&Delete...", "", ""},
        {C::EditDeleteSheet, "&Edit", "", "mnuEditDeleteSheet", "De&lete Sheet", "", "Delete Sheet", false},
        {C::EditFind, "&Edit", "", "mnuEditFind", "&Find...", "Ctrl+F", "Find"},
        {C::EditReplace, "&Edit", "", "mnuEditReplace", "R&eplace", "Ctrl+H", "Replace"},
        {C::EditGoTo, "&Edit", "", "mnuEditGoTo", "&Go To", "Ctrl+G", "Go To"},

        {C::ViewToolbarsStandard, "&View", "&Toolbars", "mnuViewToolbarsStandard", "&Standard", "", "Standard",
         true, true},
        {C::ViewToolbarsFormatting, "&View", "&Toolbars", "mnuViewToolbarsFormatting", "&Formatting", "",
         "Formatting", true, true},
        {C::ViewToolbarsDrawing, "&View", "&Toolbars", "mnuViewToolbarsDrawing", "&Drawing and Forms", "",
         "Drawing and Forms"},
        {C::ViewFormulaBar, "&View", "", "mnuViewFormulaBar", "&Formula Bar", "", "Formula Bar", true, true},
        {C::ViewStatusBar, "&View", "", "mnuViewStatusBar", "&Status Bar", "", "Status Bar", true, true},

        {C::InsertCells, "&Insert", "", "mnuInsertCells", "C&ells...", "", "Cells"},
        {C::InsertRows, "&Insert", "", "mnuInsertRows", "&Rows", "", "Rows"},
        {C::InsertColumns, "&Insert", "", "mnuInsertColumns", "&Columns", "", "Columns"},
        {C::InsertWorksheet, "&Insert", "", "mnuInsertWorksheet", "&Worksheet", "", "Worksheet"},
        {C::InsertChart, "&Insert", "", "mnuInsertChart", "C&hart", "", "Chart"},
        {C::InsertPageBreak, "&Insert", "", "mnuInsertPageBreak", "Page &Break", "", "miPageBreak"},
        {C::InsertName, "&Insert", "", "mnuInsertName", "&Name...", "", "Name"},
        {C::InsertArc, "&Insert", "&Drawing Object", "mnuInsertDOArc", "&Arc", "", ""},
        {C::InsertLine, "&Insert", "&Drawing Object", "mnuInsertDOLine", "&Line", "", ""},
        {C::InsertOval, "&Insert", "&Drawing Object", "mnuInsertDOOval", "&Oval", "", ""},
        {C::InsertPolygon, "&Insert", "&Drawing Object", "mnuInsertDOPolygon", "&Polygon", "", ""},
        {C::InsertRectangle, "&Insert", "&Drawing Object", "mnuInsertDORectangle", "&Rectangle", "", ""},
        {C::InsertButton, "&Insert", "&Forms Object", "mnuInsertFOButton", "&Button", "", ""},
        {C::InsertCheckbox, "&Insert", "&Forms Object", "mnuInsertFOCheckbox", "&Checkbox", "", ""},
        {C::InsertListbox, "&Insert", "&Forms Object", "mnuInsertFOListbox", "&Dropdown Listbox", "", ""},
        {C::InsertCancel, "&Insert", "", "mnuInsertCancel", "C&ancel Insert Object", "", "Cancel Insert Object",
         false},

        {C::FormatCells, "F&ormat", "", "mnuFormatCells", "C&ells...", "", "FCells"},
        {C::FormatRowHeight, "F&ormat", "&Row", "mnuFormatRowHeight", "H&eight...", "", "Height"},
        {C::FormatRowHide, "F&ormat", "&Row", "mnuFormatRowHide", "&Hide", "", "Hide"},
        {C::FormatRowUnhide, "F&ormat", "&Row", "mnuFormatRowUnhide", "&Unhide", "", "Unhide"},
        {C::FormatRowDefaultHeight, "F&ormat", "&Row", "mnuFormatRowDefaultHgt", "&Default Height...", "",
         "Default Height"},
        {C::FormatColumnWidth, "F&ormat", "&Column", "mnuFormatColumnWidth", "&Width...", "", "Width"},
        {C::FormatColumnAutoFit, "F&ormat", "&Column", "mnuFormatColumnAutoFit", "&AutoFit Selection", "",
         "Autofit Selection"},
        {C::FormatColumnHide, "F&ormat", "&Column", "mnuFormatColumnHide", "&Hide", "", "CHide"},
        {C::FormatColumnUnhide, "F&ormat", "&Column", "mnuFormatColumnUnhide", "&Unhide", "", "CUnhide"},
        {C::FormatColumnDefaultWidth, "F&ormat", "&Column", "mnuFormatColumnDefaultWdt", "&Default Width...", "",
         "Default Width"},
        {C::FormatSheetProperties, "F&ormat", "S&heet", "mnuFormatSheetProperties", "&Properties...", "",
         "Properties"},
        {C::FormatSheetProtection, "F&ormat", "S&heet", "mnuFormatSheetProtection", "P&rotection", "",
         "Protection"},
        {C::FormatPrintArea, "F&ormat", "&Printing", "mnuFormatPrintArea", "Set Print &Area", "", "Set Print Area"},
        {C::FormatPrintTitles, "F&ormat", "&Printing", "mnuFormatPrintTitles", "Set Print &Titles", "",
         "Set Print Title"},
        {C::FormatFreezePanes, "F&ormat", "", "mnuFormatFreezePanes", "&Freeze Panes", "", "Freeze Panes", false},
        {C::FormatDefaultFont, "F&ormat", "", "mnuFormatDefaultFont", "&Default Font...", "", "Default Font"},
        {C::FormatObject, "F&ormat", "", "mnuFormatObject", "&Object...", "", "Object", false},
        {C::FormatBringToFront, "F&ormat", "", "mnuFormatBringToFront", "&Bring To Front", "", "Bring to Front",
         false},
        {C::FormatSendToBack, "F&ormat", "", "mnuFormatSendToBack", "&Send To Back", "", "Send to Back", false},

        {C::ToolsRecalc, "&Tools", "", "mnuToolsRecalc", "Recalc", "F9", "Recalc"},
        {C::ToolsOptions, "&Tools", "", "mnuToolsOptions", "&Options...", "", "Options"},
        {C::WindowNew, "&Window", "", "mnuWindowNew", "&New Window", "", "New Window"},
        {C::WindowCascade, "&Window", "", "mnuWindowCascade", "&Cascade", "", ""},
        {C::WindowTile, "&Window", "", "mnuWindowTile", "&Tile", "", ""},
        {C::WindowArrangeIcons, "&Window", "", "mnuWindowArrangeIcons", "&Arrange Icons", "", ""},
        {C::Help, "&Help", "", "Help", "Screen &Help", "", ""},
        {C::HelpFunctions, "&Help", "", "Functions", "Functions", "", "Functions"},
        {C::HelpContents, "&Help", "", "miHContents", "&Contents", "", "miHContents"},
        {C::HelpSearch, "&Help", "", "miHSearch", "&Search", "", "miHSearch"},
    };
    return items;
}

std::optional<MenuCommand> menuCommandForTool(std::string_view toolName) {
    // Items without a tool name hold "", so an empty name would otherwise match the first of them
    // and run File > New.
    if (toolName.empty()) return std::nullopt;
    for (const MenuItem& item : menuItems())
        if (toolName == item.toolName) return item.command;
    return std::nullopt;
}

const MenuItem& menuItem(MenuCommand command) {
    for (const MenuItem& item : menuItems())
        if (item.command == command) return item;
    // The function returns a reference and so must have some item to give: a command without a row
    // gets the first one, File > New.
    return menuItems().front();
}

// ---------------------------------------------------------------- menu states

EditMenuState editMenuState(const Sheet& sheet, const DrawingFacts& drawing, bool canPaste, int sheetsSelected,
                            const EditMenuState& before) {
    // The earlier state is the base because some paths leave fields alone: with a drawing object
    // on the sheet deleteEnabled is carried over, and with several ranges selected deleteCaption
    // is.
    EditMenuState s = before;
    s.paste = canPaste;
    s.pasteSpecial = canPaste;
    // With no sheet tab or with two or more selected the item is off.
    s.deleteSheet = sheetsSelected == 1;
    s.selectAllObjects = true;
    if (drawing.any) {
        s.deleteCaption = "&Delete Object";
        s.polygonPoints = false;
        s.find = s.replace = s.sort = s.copyCellFormat = false;
        // Both facts are tested, so a polygon flag left set beside a count of 0 or 2 does not
        // enable the item.
        if (drawing.selected == 1 && drawing.polygonSelected) s.polygonPoints = true;
        return s;
    }
    s.selectAllObjects = false;
    s.deleteEnabled = true;
    s.find = s.replace = s.sort = s.copyCellFormat = true;
    s.polygonPoints = false;
    const std::vector<CellRange>& ranges = sheet.selection.ranges;
    // No range or several ranges cannot be deleted in one step, so the item is disabled and its
    // caption stays what it was.
    if (ranges.size() != 1) {
        s.deleteEnabled = false;
        return s;
    }
    // Normalising puts the larger row and column in row2 and col2, which the edge tests below rely
    // on.
    const CellRange r = ranges.front().normalised();
    // Only the far edge is tested. A selection of columns B to C reaches the last row but not the
    // last column, so it counts as whole columns; the whole sheet reaches both, and deleting is
    // disabled.
    const bool lastRow = r.row2 >= kSheetRows;
    const bool lastColumn = r.col2 >= kSheetColumns;
    // deleteActionFor later reads the caption back to choose the action, so these strings must
    // stay equal to the ones there, ampersands included.
    if (!lastRow && !lastColumn)
        s.deleteCaption = "&Delete...";
    else if (lastRow && lastColumn)
        s.deleteEnabled = false;
    else if (lastRow)
        s.deleteCaption = "&Delete Columns";
    else
        s.deleteCaption = "&Delete Rows";
    return s;
}

FormatMenuState formatMenuState(const Sheet& sheet, const DrawingFacts& drawing) {
    FormatMenuState s;
    // One frozen row or one frozen column is enough for the unfreeze caption. This is the same
    // condition on which freezePanes clears both, so the caption and the command agree.
    s.freezeCaption = sheet.frozenRows <= 0 && sheet.frozenColumns <= 0 ? "&Freeze Panes" : "Un&freeze Panes";
    // The number of selected objects decides here, not whether the sheet has any: objects that are
    // present but not selected leave the cell items on. For a count of 0 or more exactly one of
    // the two groups is on.
    s.cellItems = drawing.selected == 0;
    s.objectItems = drawing.selected > 0;
    return s;
}

InsertMenuState insertMenuState(DrawMode mode, const DrawingFacts& drawing, bool cancelInsertBefore) {
    InsertMenuState s;
    // An active mode switches the item on. With no mode the earlier value passes through, so this
    // function by itself never switches it off.
    s.cancelInsert = mode != DrawMode::None ? true : cancelInsertBefore;
    s.cellItems = drawing.selected == 0;
    return s;
}

// ---------------------------------------------------------------- tool states

AlignTools syncAlignTools(const CellFormat& f) {
    // The format holds a single alignment, so at most one of the first four flags is set. General
    // alignment leaves all four false; the style flags are independent of them.
    AlignTools t;
    t.left = f.hAlign == HAlign::Left;
    t.center = f.hAlign == HAlign::Center;
    t.right = f.hAlign == HAlign::Right;
    t.across = f.hAlign == HAlign::Across;
    t.bold = f.bold;
    t.italic = f.italic;
    t.underline = f.underline;
    return t;
}

FontTools syncFontTools(const std::vector<std::string>& fonts, const CellFormat& f) {
    FontTools t;
    t.fontText = f.fontName;
    // The first match wins, and the list's own spelling replaces the cell's: a cell with "arial"
    // shows "Arial" if the list has it so. Without a match the index stays -1 and the text stays
    // the cell's font name.
    for (std::size_t k = 0; k < fonts.size(); ++k) {
        if (!sameText(fonts[k], f.fontName)) continue;
        t.fontIndex = static_cast<int>(k);
        t.fontText = fonts[k];
        break;
    }
    // The size is stored in twentieths of a point: 200 is 10 points and 210 is 10.5. Dividing by
    // 20.0 rather than 20 keeps the fraction.
    const double points = f.fontSize / 20.0;
    char text[32];
    // %g drops trailing zeros, so 10 points print as "10" and not "10.000000".
    std::snprintf(text, sizeof text, "%g", points);
    // The blank stands where a minus sign would, so 10.5 points become " 10.5" while a negative
    // size gets no blank.
    t.sizeText = (points >= 0 ? " " : "") + std::string(text);
    return t;
}

AlignClick alignToolClicked(HAlign current, HAlign tool) {
    // A click on Center over a left-aligned selection gives Center, checked; a second click finds
    // Center already set and falls through to General, unchecked.
    if (current != tool) return {tool, true};
    return {HAlign::General, false};
}

DrawMode drawToolClicked(DrawMode current, DrawMode tool) {
    // The chart tool always leaves the chart mode on (Insert > Chart follows it).
    if (tool == DrawMode::Chart) return DrawMode::Chart;
    // Clicking Line in line mode ends drawing, while clicking Rectangle in line mode goes straight
    // to rectangle mode without passing through None.
    return current == tool ? DrawMode::None : tool;
}

// ---------------------------------------------------------------- the format painter

FormatPainter::Click FormatPainter::toolClicked(int selectionCount) {
    Click click;
    // A click while the painter is armed or pending cancels it. The empty Click tells the caller
    // neither to copy nor to beep.
    if (state_ != Off) {
        checked_ = false;
        state_ = Off;
        return click;
    }
    checked_ = true;
    if (selectionCount == 0) {
        click.beep = true;
        return click;
    }
    // From here the states run in a fixed order: Armed until selectionChanged, Pending until
    // leftButtonUp, then Off. The painter keeps no formats itself, so the caller must do the
    // copying that copySelection asks for.
    state_ = Armed;
    click.copySelection = true;
    return click;
}

bool FormatPainter::selectionChanged() {
    // Only the first change of selection after arming counts. Further changes while the user drags
    // out the target find the state Pending and return false, so the focus is asked for once.
    if (state_ != Armed) return false;
    state_ = Pending;
    return true;
}

bool FormatPainter::leftButtonUp() {
    // A release before a target was picked finds the state Armed and is ignored, so nothing is
    // pasted.
    if (state_ != Pending) return false;
    // Going back to Off before returning true makes one arming paste once; a further release
    // returns false.
    state_ = Off;
    checked_ = false;
    return true;
}

// ---------------------------------------------------------------- commands on the sheet

std::string freezePanes(Sheet& sheet) {
    // Unfreezing comes first and does not look at the selection, so moving the frozen edge takes
    // two calls: one to clear it and one to freeze anew.
    if (sheet.frozenRows > 0 || sheet.frozenColumns > 0) {
        sheet.frozenRows = 0;
        sheet.frozenColumns = 0;
        return {};
    }
    // Without a selected range the active cell stands in for a single-cell selection.
    const CellRange r = sheet.selection.ranges.empty() ? CellRange::single(sheet.selection.active.row,
                                                                          sheet.selection.active.col)
                                                       : sheet.selection.ranges.front().normalised();
    // The cell itself stays in the scrolling part. C5, in row 5 and column 3, freezes two columns
    // and four rows; A1 gives 0 for both, so nothing is frozen.
    if (r.row1 == r.row2 && r.col1 == r.col2) {
        sheet.frozenColumns = r.col1 - 1;
        sheet.frozenRows = r.row1 - 1;
    } else if (r.row2 >= kSheetRows) {
        // Whole columns: they and the columns left of them stay in view.
        sheet.frozenColumns = r.col2;
    } else if (r.col2 >= kSheetColumns) {
        // Whole rows: with rows 2 to 3 selected the top three rows stay in view. The column count
        // is not positive here, because a sheet with frozen columns has already returned above.
        sheet.frozenRows = r.row2;
    } else {
        // A block such as B2:D4 ends here with the sheet unchanged.
        return "Cannot fix cells or freeze panes based on the current selection.";
    }
    return {};
}

SumPlan sumAt(const Sheet& sheet, CellPos active) {
    const int r = active.row;
    const int c = active.col;
    // In row 1 or column 1 there is no neighbour to ask for, so 0 stands in, the same code that is
    // taken below as nothing to sum.
    const int a = r > 1 ? sheet.typeCode(r - 1, c) : 0;
    const int b = c > 1 ? sheet.typeCode(r, c - 1) : 0;
    SumPlan plan;
    // With neither neighbour to sum, select stays unset and the user completes the bare "Sum" in
    // the cell.
    if (a == 0 && b == 0) {
        plan.formula = "Sum";
        plan.editInPlace = true;
        return plan;
    }
    // The cell above goes before the cell to the left when both hold something. Any code but 0 is
    // enough for this nearest cell; sumRuns is asked only about the cells beyond it.
    const bool column = a != 0;
    const CellPos nearCell = column ? CellPos{r - 1, c} : CellPos{r, c - 1};
    int k = column ? nearCell.row : nearCell.col;
    CellPos farCell = nearCell;
    // A nearest cell already in row or column 1 has nothing beyond it, so the range is that one
    // cell, as in "Sum(B1:B1)".
    if (k > 1) {
        // With B5 active, numbers in B2:B4 and text in B1, k starts at 4 and steps through 3 and
        // 2. At 1 the run ends, so k goes back to 2 and the range is B2:B4.
        for (;;) {
            --k;
            const int code = column ? sheet.typeCode(k, c) : sheet.typeCode(r, k);
            if (!sumRuns(code)) {
                ++k;
                break;
            }
            // The run has reached the edge of the sheet; stopping here keeps typeCode from being
            // asked about row or column 0.
            if (k == 1) break;
        }
        farCell = column ? CellPos{k, c} : CellPos{r, k};
    }
    const std::string nearText = FormatRCNr(nearCell.row, nearCell.col, false);
    const std::string farText = FormatRCNr(farCell.row, farCell.col, false);
    // The far cell is the upper or left one, so writing it first gives the range in reading order.
    // The same order makes the selected range below normalised already.
    plan.formula = "Sum(" + farText + ":" + nearText + ")";
    plan.select = CellRange{farCell.row, farCell.col, nearCell.row, nearCell.col};
    return plan;
}

ZoomChoice zoomFromText(std::string_view text) {
    // The number the text starts with ("75%" gives 75).
    std::string s(text);
    // strtod needs a terminating null, which a string_view does not promise, so it reads from the
    // copy.
    const char* begin = s.c_str();
    while (*begin == ' ') ++begin;
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    // If no number was read, end still equals begin. strtod also accepts "inf" and "nan", which
    // must be kept from the rounding.
    if (end != begin && std::isfinite(v)) {
        const auto scale = fmt::roundHalfEven(v);
        // The limits apply to the rounded scale and are themselves excluded: 10.6 becomes 11 and
        // is taken, 10.4 becomes 10 and is refused, and so is 399.5, which rounds to 400.
        if (scale > 10 && scale < 400) return {static_cast<int>(scale), {}};
    }
    return {100, "View Scale must be between 10 and 400"};
}

// The comparison is exact, so the captions must match those set in editMenuState. Any other
// caption deletes nothing.
DeleteAction deleteActionFor(const std::string& caption) {
    if (caption == "&Delete...") return DeleteAction::Dialog;
    if (caption == "&Delete Object") return DeleteAction::Object;
    if (caption == "&Delete Rows") return DeleteAction::Rows;
    if (caption == "&Delete Columns") return DeleteAction::Columns;
    return DeleteAction::Nothing;
}

}  // namespace zb::tools
