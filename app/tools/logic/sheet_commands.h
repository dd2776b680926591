// What the spreadsheet window's menus and tools decide, as plain functions on
// the workbook: the menu table (item, caption, shortcut and the tool name by
// which a bar tool reaches it), the states of the Edit, Format and Insert
// menus when they open, the tool states the window keeps in step with the
// selection, the format painter, freezing panes, the Sum tool, the zoom box
// and the formatting tools.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/sheet/cell_format.h"
#include "common/sheet/sheet.h"

namespace zb::sheet {
class Workbook;
}  // namespace zb::sheet

namespace zb::tools {

using namespace zb::sheet;  // the workbooks the spreadsheet window works on

// ---------------------------------------------------------------- the menu table

enum class MenuCommand {
    // File
    FileNew, FileOpen, FileClose, FileSave, FileSaveAs, FilePageSetup, FilePrintPreview, FilePrint, FileExit,
    // Edit
    EditCut, EditCopy, EditPaste, EditPasteSpecial, EditCopyCellFormat, EditPolygonPoints, EditSelectAllObjects,
    EditSort, EditFillDown, EditFillRight, EditClearAll, EditClearFormats, EditClearContents, EditDelete,
    EditDeleteSheet, EditFind, EditReplace, EditGoTo,
    // View
    ViewToolbarsStandard, ViewToolbarsFormatting, ViewToolbarsDrawing, ViewFormulaBar, ViewStatusBar,
    // Insert
    InsertCells, InsertRows, InsertColumns, InsertWorksheet, InsertChart, InsertPageBreak, InsertName,
    InsertArc, InsertLine, InsertOval, InsertPolygon, InsertRectangle, InsertButton, InsertCheckbox,
    InsertListbox, InsertCancel,
    // Format
    FormatCells, FormatRowHeight, FormatRowHide, FormatRowUnhide, FormatRowDefaultHeight, FormatColumnWidth,
    FormatColumnAutoFit, FormatColumnHide, FormatColumnUnhide, FormatColumnDefaultWidth, FormatSheetProperties,
    FormatSheetProtection, FormatPrintArea, FormatPrintTitles, FormatFreezePanes, FormatDefaultFont,
    FormatObject, FormatBringToFront, FormatSendToBack,
    // Tools, Window, Help
    ToolsRecalc, ToolsOptions, WindowNew, WindowCascade, WindowTile, WindowArrangeIcons, Help,
    HelpFunctions, HelpContents, HelpSearch,
};

struct MenuItem {
    MenuCommand command;
    const char* menu;      // "&File", "&Edit", ...
    const char* submenu;   // "F&ill", "&Toolbars", ...; "" none
    const char* name;      // the item's control name, "mnuEditCut"
    const char* caption;   // "Cu&t"
    const char* shortcut;  // "Ctrl+X"; "" none
    const char* toolName;  // the name a bar tool reaches it by; "" none
    bool enabledAtStart = true;
    bool checkedAtStart = false;
};

// Every menu item, menu by menu in the order they stand.
const std::vector<MenuItem>& menuItems();
// The item a bar tool's name reaches (compared exactly, case included).
std::optional<MenuCommand> menuCommandForTool(std::string_view toolName);
const MenuItem& menuItem(MenuCommand command);

// Where a drawing mode comes from: the sheet's insert-object modes.
enum class DrawMode : int {
    None = 0, Line = 1, Rectangle = 2, Oval = 3, Arc = 4, Chart = 5, Button = 7, Polygon = 8, Checkbox = 9,
    Listbox = 10,
};

// ---------------------------------------------------------------- menu states

// What the window knows of the worksheet's drawing objects.
struct DrawingFacts {
    bool any = false;         // the worksheet has a drawing object
    int selected = 0;         // drawing objects selected
    bool polygonSelected = false;  // exactly one selected, and it is a polygon
};

struct EditMenuState {
    bool paste = false;
    bool pasteSpecial = false;
    bool deleteSheet = false;
    bool selectAllObjects = false;
    bool polygonPoints = false;
    bool find = true, replace = true, sort = true, copyCellFormat = true;
    std::string deleteCaption = "&Delete...";
    bool deleteEnabled = true;
};
// The Edit menu as it opens: `canPaste` whether the clipboard holds what the
// sheet can paste; `sheetsSelected` how many sheet tabs are selected.
EditMenuState editMenuState(const Sheet& sheet, const DrawingFacts& drawing, bool canPaste, int sheetsSelected,
                            const EditMenuState& before = {});

struct FormatMenuState {
    std::string freezeCaption;  // "&Freeze Panes" or "Un&freeze Panes"
    bool cellItems = true;      // cells, row and column items, freeze
    bool objectItems = false;   // object, bring to front, send to back
};
FormatMenuState formatMenuState(const Sheet& sheet, const DrawingFacts& drawing);

struct InsertMenuState {
    bool cancelInsert = false;
    bool cellItems = true;  // cells, rows, columns, page break
};
InsertMenuState insertMenuState(DrawMode mode, const DrawingFacts& drawing, bool cancelInsertBefore);

// ---------------------------------------------------------------- tool states

// The alignment and style tools as the selection's format checks them.
struct AlignTools {
    bool left = false, center = false, right = false, across = false;
    bool bold = false, italic = false, underline = false;
};
AlignTools syncAlignTools(const CellFormat& format);

// The font and size boxes: the font's index in the screen fonts (compared
// without regard to case), the font's name, and the size in points with a
// leading blank. A font this screen lacks (index -1) still shows its name and
// size: the cell keeps that font, and an empty box would say it has none.
struct FontTools {
    int fontIndex = -1;
    std::string fontText;
    std::optional<std::string> sizeText;  // nothing: left as it was
};
FontTools syncFontTools(const std::vector<std::string>& screenFonts, const CellFormat& format);

// An alignment tool clicked: the selection's new alignment (general when it
// already had the tool's), and whether the tool stays checked.
struct AlignClick {
    HAlign align;
    bool checked;
};
AlignClick alignToolClicked(HAlign current, HAlign tool);

// A drawing tool clicked: the sheet's new mode (off when it was the tool's).
DrawMode drawToolClicked(DrawMode current, DrawMode tool);

// ---------------------------------------------------------------- the format painter

class FormatPainter {
public:
    enum State : int { Off = 0, Armed = 1, Pending = 2 };
    State state() const { return state_; }
    bool checked() const { return checked_; }

    struct Click {
        bool copySelection = false;  // the selection is copied to be painted from
        bool beep = false;           // nothing was selected
    };
    Click toolClicked(int selectionCount);
    // The user picked the target: true when the worksheet should take the focus.
    bool selectionChanged();
    // The left button released on the worksheet: true when the copied
    // formats are to be pasted onto the selection.
    bool leftButtonUp();

private:
    State state_ = Off;
    bool checked_ = false;
};

// ---------------------------------------------------------------- commands on the sheet

// Format > Freeze Panes: freezes above and left of a single cell, or the
// columns (rows) of whole columns (rows); a frozen sheet is unfrozen. The
// message when the selection cannot be frozen; empty otherwise.
std::string freezePanes(Sheet& sheet);

// The Sum tool at the active cell: the formula put there and the range then
// selected, or, with nothing to sum around it, "Sum" to be edited in place.
struct SumPlan {
    std::string formula;  // without "=": "Sum(B2:B4)", or "Sum"
    bool editInPlace = false;
    std::optional<CellRange> select;
};
SumPlan sumAt(const Sheet& sheet, CellPos active);

// The zoom box: the scale taken, or the message and 100.
struct ZoomChoice {
    int scale = 100;
    std::string message;
};
ZoomChoice zoomFromText(std::string_view text);

// The Edit > Delete item by its caption: what the menu command deletes.
enum class DeleteAction { Dialog, Object, Rows, Columns, Nothing };
DeleteAction deleteActionFor(const std::string& caption);

}  // namespace zb::tools
