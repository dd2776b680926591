// The spreadsheet window's menus, bars and commands; the decisions are
// app/tools/logic/sheet_commands.h's, the operations the workbook's.
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <map>

#include "app/context/app_context.h"
#include "app/context/chart_request.h"
#include "app/tools/logic/chart_paste.h"
#include "app/tools/logic/sheet_bands.h"
#include "app/tools/logic/sheet_print.h"
#include "app/tools/models/sheet_model.h"
#include "app/tools/widgets/spreadsheet_window.h"
#include "common/help/help_topics.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::tools {

namespace {

constexpr int kSpreadsheetHelpTopic = 71;
constexpr int kFunctionsHelpTopic = 96;  // the page of the formulas' functions
constexpr int kToolSyncMilliseconds = 500;
constexpr int kChartHandOffMs = 60;

// A caption without its access keys and dots, as messages name an item.
std::string plainCaption(const char* caption) {
    std::string s;
    for (const char* p = caption; *p; ++p)
        if (*p != '&') s += *p;
    while (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

HAlign alignOfTool(const QString& key) {
    if (key == "miLeft") return HAlign::Left;
    if (key == "miCenter") return HAlign::Center;
    if (key == "miRight") return HAlign::Right;
    return HAlign::Across;
}

}  // namespace

QAction* MainFrame::menuAction(MenuCommand command) const {
    const std::vector<QAction*> found =
        menus_ ? menus_->actions(menuItem(command).name) : std::vector<QAction*>{};
    return found.empty() ? nullptr : found.front();
}

QAction* MainFrame::tool(const QString& name) const {
    const std::vector<QAction*> found = bars_ ? bars_->actions(name.toStdString()) : std::vector<QAction*>{};
    return found.empty() ? nullptr : found.front();
}

QToolBar* MainFrame::band(const QString& name) const {
    return bars_ ? bars_->bar(name.toStdString()) : nullptr;
}

void MainFrame::buildTools() {
    // 500 ms: the tools follow what is selected.
    auto* timer = new QTimer(this);
    timer->setObjectName("Timer1");
    connect(timer, &QTimer::timeout, this, &MainFrame::syncToolStates);
    timer->start(kToolSyncMilliseconds);
    // Timer2: at rest it never fires; the chart hand-off starts it once.
    timer2_ = new QTimer(this);
    timer2_->setSingleShot(true);
    connect(timer2_, &QTimer::timeout, this, &MainFrame::chartTick);
}

void MainFrame::buildMenus() {
    menus_ = new bands::BandWidgets(spreadsheetMenuBands(), *this);
    menus_->onTool([this](const bands::Tool& tool, bool) {
        if (tool.kind == bands::ToolKind::OpensMenu) return;  // a sub-menu opens; nothing runs
        runMenuCommand(tool.commandAs<MenuCommand>());
    });
    connect(menus_->menu(menuBandName("&Edit")), &QMenu::aboutToShow, this, &MainFrame::prepareEditMenu);
    connect(menus_->menu(menuBandName("F&ormat")), &QMenu::aboutToShow, this, &MainFrame::prepareFormatMenu);
    connect(menus_->menu(menuBandName("&Insert")), &QMenu::aboutToShow, this, &MainFrame::prepareInsertMenu);
}

void MainFrame::notBuilt(const std::string& what) {
    user_->ShowMessage(what + " is not part of this build.");
}

void MainFrame::runMenuCommand(MenuCommand c) {
    using C = MenuCommand;
    // The commands that need no worksheet.
    switch (c) {
        case C::FileNew: NewWorksheet(); return;
        // Open brings the opened workbook's links with it, so that saving it
        // again keeps them.
        case C::FileOpen: frame_->OpenWorkbookWithLinks(""); return;
        case C::FileExit:
            // Exit closes the spreadsheet window alone: every workbook with
            // its own question, Cancel keeps them all open. The program's
            // other windows (a results window, the batch window, a run) stay
            // as they are. When the main window was closed before, this was
            // the program's last window and the program ends with it.
            close();
            return;
        case C::ViewToolbarsStandard:
        case C::ViewToolbarsFormatting: {
            QToolBar* bar = band(c == C::ViewToolbarsStandard ? "BBar" : "EBar");
            const bool shown = menuAction(c)->isChecked();
            if (bar) bar->setVisible(shown);
            return;
        }
        case C::ViewToolbarsDrawing: {
            const bool shown = menuAction(c)->isChecked();
            if (QToolBar* bar = band("DBar")) bar->setVisible(shown);
            if (QAction* draw = tool("Draw")) draw->setChecked(shown);
            return;
        }
        case C::ViewStatusBar: statusBar()->setVisible(menuAction(c)->isChecked()); return;
        case C::ViewFormulaBar: return;  // the check mark only: the cell is edited in place
        case C::WindowNew: NewWorksheet(); return;
        case C::WindowCascade: area_->cascadeSubWindows(); return;
        case C::WindowTile: area_->tileSubWindows(); return;
        case C::WindowArrangeIcons: return;  // minimised children line up by themselves
        case C::Help: context_.ask().showHelp(kSpreadsheetHelpTopic); return;
        case C::HelpFunctions: context_.ask().showHelp(kFunctionsHelpTopic); return;
        // The help window opens on its contents, where its Search page is.
        case C::HelpContents:
        case C::HelpSearch: context_.ask().showHelp(help::kContentsTopic); return;
        default: break;
    }
    if (!HasActiveSheet()) return;
    WorkbookDocument& document = *frame_->activeDocument();
    Workbook& book = document.book;
    const int s = book.activeSheetIndex();
    Sheet& sheet = book.activeSheet();
    const CellRange first = sheet.selection.ranges.empty()
                                ? CellRange::single(sheet.selection.active.row, sheet.selection.active.col)
                                : sheet.selection.ranges.front().normalised();
    const auto report = [this](const Status& st) {
        if (!st.ok()) user_->ShowMessage(st.message());
    };
    const auto ranges = [&](const std::function<Status(const CellRange&)>& each) {
        for (const CellRange& r : sheet.selection.ranges) report(each(r.normalised()));
    };
    switch (c) {
        case C::FileClose:
            if (ChildWindow* window = windowOf(document)) window->close();
            return;
        case C::FileSave: SaveWorkbook(); return;
        case C::FileSaveAs: SaveAs(); return;
        case C::FilePageSetup: pageSetupCommand(); return;
        case C::FilePrintPreview: printPreviewCommand(); return;
        case C::FilePrint: printCommand(true); return;
        case C::EditCut: CutSelection(); return;
        case C::EditCopy:
        case C::EditCopyCellFormat: CopySelection(); return;
        case C::EditPaste: PasteClipboard(); return;
        case C::EditFillDown: ranges([&](const CellRange& r) { return book.copyDown(s, r); }); break;
        case C::EditFillRight: ranges([&](const CellRange& r) { return book.copyRight(s, r); }); break;
        case C::EditClearAll: ranges([&](const CellRange& r) { return book.clear(s, r, ClearKind::All); }); break;
        case C::EditClearFormats:
            ranges([&](const CellRange& r) { return book.clear(s, r, ClearKind::Formats); });
            break;
        case C::EditClearContents:
            ranges([&](const CellRange& r) { return book.clear(s, r, ClearKind::Contents); });
            break;
        case C::EditDelete:
            switch (deleteActionFor(menuAction(c)->text().toStdString())) {
                case DeleteAction::Rows: report(book.deleteCells(s, first, ShiftKind::Rows)); break;
                case DeleteAction::Columns: report(book.deleteCells(s, first, ShiftKind::Columns)); break;
                case DeleteAction::Dialog: cellsCommand(false); return;
                case DeleteAction::Object: objectCommand(c); return;
                default: return;
            }
            break;
        case C::EditDeleteSheet:
            report(book.deleteSheets(s, 1));
            menuAction(c)->setEnabled(false);
            if (frmMDIChild* child = activeChild()) child->showSheet(book.activeSheetIndex());
            break;
        case C::EditFind: findCommand(false); return;
        case C::EditPasteSpecial: pasteSpecialCommand(); return;
        case C::EditReplace: findCommand(true); return;
        case C::EditGoTo: goToCommand(); return;
        case C::EditSort: sortCommand(); return;
        case C::InsertCells: cellsCommand(true); return;
        case C::InsertName: namesCommand(); return;
        case C::FormatCells: formatCellsCommand(0); return;
        case C::FormatRowHeight: measureCommand(true); return;
        case C::FormatColumnWidth: measureCommand(false); return;
        case C::FormatRowDefaultHeight: defaultMeasureCommand(true); return;
        case C::FormatColumnDefaultWidth: defaultMeasureCommand(false); return;
        case C::FormatDefaultFont: defaultFontCommand(); return;
        case C::FormatSheetProperties: sheetPropertiesCommand(); return;
        case C::InsertRows: report(book.insertCells(s, first, ShiftKind::Rows)); break;
        case C::InsertColumns: report(book.insertCells(s, first, ShiftKind::Columns)); break;
        case C::InsertWorksheet: report(book.insertSheets(s, 1)); break;
        case C::InsertPageBreak:
            if (first.row1 > 1) sheet.print.rowBreaks.insert(first.row1);
            if (first.col1 > 1) sheet.print.columnBreaks.insert(first.col1);
            book.setChanged(true);
            return;
        case C::InsertCancel:
            setDrawMode(DrawMode::None);
            menuAction(c)->setEnabled(false);
            return;
        case C::FormatRowHide:
        case C::FormatRowUnhide:
            for (int r = first.row1; r <= first.row2; ++r) sheet.setRowHidden(r, c == C::FormatRowHide);
            book.setChanged(true);
            if (frmMDIChild* child = activeChild()) child->showSheet(s);
            return;
        case C::FormatColumnAutoFit:
            for (const auto& [col, width] : autoFitWidths(book, s, first, cellTextPixels, columnDrawing()))
                sheet.setColumnWidth(col, width);
            book.setChanged(true);
            if (frmMDIChild* child = activeChild()) child->showSheet(s);
            return;
        case C::FormatColumnHide:
        case C::FormatColumnUnhide:
            for (int col = first.col1; col <= first.col2; ++col) sheet.setColumnHidden(col, c == C::FormatColumnHide);
            book.setChanged(true);
            if (frmMDIChild* child = activeChild()) child->showSheet(s);
            return;
        case C::FormatSheetProtection:
            sheet.protectedSheet = !sheet.protectedSheet;
            menuAction(c)->setChecked(sheet.protectedSheet);
            book.setChanged(true);
            return;
        case C::FormatPrintArea:
            sheet.print.area = first;
            book.setChanged(true);
            return;
        case C::FormatPrintTitles:
            setPrintTitles(sheet, first);
            book.setChanged(true);
            return;
        case C::FormatFreezePanes: {
            const std::string message = freezePanes(sheet);
            if (!message.empty()) user_->ShowMessage(message);
            return;
        }
        case C::ToolsRecalc: recalcCommand(); return;
        case C::ToolsOptions: optionsCommand(); return;
        case C::InsertChart:
        case C::InsertArc:
        case C::InsertLine:
        case C::InsertOval:
        case C::InsertPolygon:
        case C::InsertRectangle:
        case C::InsertButton:
        case C::InsertCheckbox:
        case C::InsertListbox:
        case C::EditPolygonPoints:
        case C::EditSelectAllObjects:
        case C::FormatObject:
        case C::FormatBringToFront:
        case C::FormatSendToBack: objectCommand(c); return;
        default: notBuilt("\"" + plainCaption(menuItem(c).caption) + "\""); return;
    }
    refreshActive();
}

// ---------------------------------------------------------------- the tools

void MainFrame::MainToolClick(const QString& key) {
    if (key == "Help") {
        context_.ask().showHelp(kSpreadsheetHelpTopic);
    } else if (key == "saveas") {
        SaveAs();
    } else if (key == "ZbChart") {
        if (QAction* t = tool(key)) t->setChecked(false);
        if (!HasActiveSheet()) return;
        const Sheet& sheet = frame_->activeDocument()->book.activeSheet();
        const CellRange first = sheet.selection.ranges.empty()
                                    ? CellRange::single(sheet.selection.active.row, sheet.selection.active.col)
                                    : sheet.selection.ranges.front().normalised();
        if (first.row1 == first.row2) {
            user_->ShowMessage(kMustSelectSomeData);
            return;
        }
        CopySelection();
        // The chart window comes after the click has been handled.
        timer2_->start(kChartHandOffMs);
    } else if (key == "Draw") {
        // The band's check follows View > Toolbars > Drawing and Forms.
        QAction* item = menuAction(MenuCommand::ViewToolbarsDrawing);
        item->setChecked(!item->isChecked());
        runMenuCommand(MenuCommand::ViewToolbarsDrawing);
    } else if (key == "new") {
        NewWorksheet();
        if (HasActiveSheet()) frame_->activeDocument()->links = LinkTable();
    } else if (key == "open") {
        frame_->OpenWorkbookWithLinks("");
    } else if (!HasActiveSheet()) {
        return;
    } else if (key == "save") {
        SaveWorkbook();
    } else if (key == "print") {
        printCommand(false);
    } else if (key == "printpreview") {
        printPreviewCommand();
    } else if (key == "miCut") {
        CutSelection();
    } else if (key == "clear") {
        // The cell pop-up's Clear clears the contents, as Edit > Clear > Contents.
        runMenuCommand(MenuCommand::EditClearContents);
    } else if (key == "Insert") {
        cellsCommand(true);
    } else if (key == "Delete") {
        cellsCommand(false);
    } else if (key == "Format Cells") {
        runMenuCommand(MenuCommand::FormatCells);
    } else if (key == "miCopy") {
        CopySelection();
    } else if (key == "miPaste") {
        PasteClipboard();
    } else if (key == "Format Painter") {
        Sheet& sheet = frame_->activeDocument()->book.activeSheet();
        const FormatPainter::Click click = painter_.toolClicked(static_cast<int>(sheet.selection.ranges.size()));
        if (click.beep) QApplication::beep();
        if (click.copySelection) CopySelection();
        tool(key)->setChecked(painter_.checked());
    } else if (key == "Sum") {
        Workbook& book = frame_->activeDocument()->book;
        Sheet& sheet = book.activeSheet();
        const SumPlan plan = sumAt(sheet, sheet.selection.active);
        frmMDIChild* child = activeChild();
        if (plan.editInPlace) {
            if (child) {
                const QModelIndex at = child->model()->index(sheet.selection.active.row - 1,
                                                             sheet.selection.active.col - 1);
                child->ss()->edit(at);
                if (auto* editor = child->ss()->focusWidget()) editor->setProperty("text", "=Sum");
            }
            return;
        }
        const Status st = book.setFormula(book.activeSheetIndex(), sheet.selection.active.row,
                                          sheet.selection.active.col, plan.formula);
        if (!st.ok()) user_->ShowMessage(st.message());
        book.recalc();
        if (plan.select) {
            sheet.selection.ranges = {*plan.select};
            if (child) child->selectionFromSheet();
        }
        refreshActive();
    } else if (key == "SortA" || key == "SortD") {
        Workbook& book = frame_->activeDocument()->book;
        const Sheet& sheet = book.activeSheet();
        const CellRange first = sheet.selection.ranges.front().normalised();
        const Status st = book.sortRows(book.activeSheetIndex(), first, key == "SortA" ? 1 : -1, 0, 0);
        if (!st.ok()) user_->ShowMessage(st.message());
        refreshActive();
    } else if (key == "Line" || key == "Rectangle" || key == "Oval" || key == "Arc" || key == "Polygon" ||
               key == "Button" || key == "Checkbox" || key == "Listbox") {
        drawingTool(key);
    } else if (key == "Chart") {
        drawingTool(key);
        runMenuCommand(MenuCommand::InsertChart);
    } else if (key == "Object Properties") {
        objectPropertiesCommand();
    } else if (key == "miBold" || key == "miItalic" || key == "miUnderline" || key == "miLeft" ||
               key == "miCenter" || key == "miRight" || key == "Across" || key.endsWith(" Style") ||
               key == "Cell Color") {
        formatStyle(key);
    } else if (const auto command = menuCommandForTool(key.toStdString())) {
        runMenuCommand(*command);
    }
    if (frmMDIChild* child = activeChild()) child->ss()->setFocus();
}

void MainFrame::formatStyle(const QString& key) {
    Workbook& book = frame_->activeDocument()->book;
    Sheet& sheet = book.activeSheet();
    const CellFormat current = book.cellFormat(book.activeSheetIndex(), sheet.selection.active.row,
                                               sheet.selection.active.col);
    std::function<void(CellFormat&)> change;
    if (key == "miBold" || key == "miItalic" || key == "miUnderline") {
        const bool on = key == "miBold" ? !current.bold : key == "miItalic" ? !current.italic : !current.underline;
        change = [key, on](CellFormat& f) { (key == "miBold" ? f.bold : key == "miItalic" ? f.italic : f.underline) = on; };
        tool(key)->setChecked(on);
    } else if (key == "Currency Style" || key == "Percent Style" || key == "Comma Style") {
        const std::string format = key == "Currency Style" ? currencyFormat()
                                   : key == "Percent Style" ? std::string(kPercentFormat)
                                                            : std::string(kCommaFormat);
        change = [format](CellFormat& f) { f.numberFormat = format; };
    } else if (key == "Border Style" || key == "Cell Color") {
        formatCellsCommand(key == "Border Style" ? 3 : 4);
        return;
    } else {
        const AlignClick click = alignToolClicked(current.hAlign, alignOfTool(key));
        change = [click](CellFormat& f) { f.hAlign = click.align; };
        for (const char* other : {"miLeft", "miCenter", "miRight", "Across"}) tool(other)->setChecked(false);
        tool(key)->setChecked(click.checked);
    }
    for (const CellRange& r : sheet.selection.ranges) {
        const Status st = book.applyFormat(book.activeSheetIndex(), r.normalised(), change);
        if (!st.ok()) user_->ShowMessage(st.message());
    }
    refreshActive();
}

void MainFrame::SyncFontTools() {
    if (!HasActiveSheet()) return;
    const Workbook& book = frame_->activeDocument()->book;
    const Sheet& sheet = book.activeSheet();
    const CellFormat format =
        book.cellFormat(book.activeSheetIndex(), sheet.selection.active.row, sheet.selection.active.col);
    std::vector<std::string> fonts;
    for (int i = 0; i < fontBox_->count(); ++i) fonts.push_back(fontBox_->itemText(i).toStdString());
    const FontTools t = syncFontTools(fonts, format);
    syncingFontTools_ = true;
    fontBox_->setCurrentIndex(t.fontIndex);
    if (t.fontIndex < 0) fontBox_->setEditText(QString::fromStdString(t.fontText));
    if (t.sizeText) sizeBox_->setEditText(QString::fromStdString(*t.sizeText));
    syncingFontTools_ = false;
}

void MainFrame::SyncAlignTools() {
    if (!HasActiveSheet()) return;
    const Workbook& book = frame_->activeDocument()->book;
    const Sheet& sheet = book.activeSheet();
    const AlignTools t = syncAlignTools(
        book.cellFormat(book.activeSheetIndex(), sheet.selection.active.row, sheet.selection.active.col));
    const std::pair<const char*, bool> states[] = {{"miLeft", t.left},     {"miCenter", t.center},
                                                   {"miRight", t.right},   {"Across", t.across},
                                                   {"miBold", t.bold},     {"miItalic", t.italic},
                                                   {"miUnderline", t.underline}};
    for (const auto& [name, on] : states) tool(name)->setChecked(on);
}

void MainFrame::syncToolStates() {
    static const char* const formatTools[] = {"miLeft", "miRight", "miCenter", "Across", "miBold", "miItalic",
                                              "miUnderline"};
    static const char* const standardTools[] = {"miPaste", "miCopy", "miCut", "Format Painter", "Draw", "Sum",
                                                "SortA", "SortD", "print", "printpreview", "save", "Chart"};
    if (!HasActiveSheet()) {
        for (const char* name : formatTools) tool(name)->setChecked(false);
        for (const char* name : standardTools) tool(name)->setChecked(false);
        showCircularReference();
        return;
    }
    for (const char* name : formatTools) tool(name)->setEnabled(true);
    fontBox_->setEnabled(true);
    sizeBox_->setEnabled(true);
    for (const char* name : {"Sum", "SortA", "SortD"}) tool(name)->setEnabled(true);
    tool("miPaste")->setEnabled(!QApplication::clipboard()->text().isEmpty() || copied_.has_value());
    showCircularReference();
}

void MainFrame::showCircularReference() {
    // The status bar names a circle of formulas while the workbook has one.
    const std::string& cell =
        HasActiveSheet() ? frame_->activeDocument()->book.circularReference() : std::string();
    const QString text = cell.empty() ? QString() : "Circular reference: " + QString::fromStdString(cell);
    if (statusBar()->currentMessage() != text) {
        if (text.isEmpty())
            statusBar()->clearMessage();
        else
            statusBar()->showMessage(text);
    }
}

void MainFrame::chartTick() {
    timer2_->stop();
    context_.windows.charts().showChart(this, ChartRequest{}, false);
}

void MainFrame::worksheetSelectionChanged() {
    if (ChartPasteRunning) return;
    SyncFontTools();
    SyncAlignTools();
    if (painter_.selectionChanged())
        if (frmMDIChild* child = activeChild()) child->ss()->setFocus();
}

void MainFrame::worksheetLeftButtonUp() {
    if (painter_.leftButtonUp() && HasActiveSheet() && copied_) {
        // The copied cells' formats, tiled over the selection.
        Workbook& book = frame_->activeDocument()->book;
        const int s = book.activeSheetIndex();
        const CopiedCells& from = *copied_;
        for (const CellRange& r : book.activeSheet().selection.ranges) {
            const CellRange n = r.normalised();
            for (int row = n.row1; row <= n.row2; ++row)
                for (int col = n.col1; col <= n.col2; ++col) {
                    if (from.rows <= 0 || from.cols <= 0) continue;
                    const auto i = static_cast<std::size_t>(((row - n.row1) % from.rows) * from.cols +
                                                            (col - n.col1) % from.cols);
                    if (i < from.cells.size()) book.putFormat(s, row, col, from.cells[i].format);
                }
        }
        tool("Format Painter")->setChecked(false);
        refreshActive();
    }
    tool("Chart")->setChecked(mode_ == DrawMode::Chart);
}

bool MainFrame::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) worksheetLeftButtonUp();
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- the menus as they open

void MainFrame::prepareEditMenu() {
    if (!HasActiveSheet()) return;
    const Sheet& sheet = frame_->activeDocument()->book.activeSheet();
    EditMenuState before;
    before.deleteCaption = menuAction(MenuCommand::EditDelete)->text().toStdString();
    before.deleteEnabled = menuAction(MenuCommand::EditDelete)->isEnabled();
    const bool canPaste = !QApplication::clipboard()->text().isEmpty() || copied_.has_value();
    const EditMenuState s = editMenuState(sheet, drawingFacts(), canPaste, 1, before);
    menuAction(MenuCommand::EditPaste)->setEnabled(s.paste);
    menuAction(MenuCommand::EditPasteSpecial)->setEnabled(s.pasteSpecial);
    menuAction(MenuCommand::EditDeleteSheet)->setEnabled(s.deleteSheet && frame_->activeDocument()->book.NumSheets() > 1);
    menuAction(MenuCommand::EditSelectAllObjects)->setEnabled(s.selectAllObjects);
    menuAction(MenuCommand::EditPolygonPoints)->setEnabled(s.polygonPoints);
    menuAction(MenuCommand::EditFind)->setEnabled(s.find);
    menuAction(MenuCommand::EditReplace)->setEnabled(s.replace);
    menuAction(MenuCommand::EditSort)->setEnabled(s.sort);
    menuAction(MenuCommand::EditCopyCellFormat)->setEnabled(s.copyCellFormat);
    menuAction(MenuCommand::EditDelete)->setText(QString::fromStdString(s.deleteCaption));
    menuAction(MenuCommand::EditDelete)->setEnabled(s.deleteEnabled);
}

void MainFrame::prepareFormatMenu() {
    if (!HasActiveSheet()) return;
    const FormatMenuState s = formatMenuState(frame_->activeDocument()->book.activeSheet(), drawingFacts());
    using C = MenuCommand;
    menuAction(C::FormatFreezePanes)->setText(QString::fromStdString(s.freezeCaption));
    for (C c : {C::FormatCells, C::FormatRowHeight, C::FormatRowHide, C::FormatRowUnhide, C::FormatColumnWidth,
                C::FormatColumnAutoFit, C::FormatColumnHide, C::FormatColumnUnhide, C::FormatFreezePanes})
        menuAction(c)->setEnabled(s.cellItems);
    for (C c : {C::FormatObject, C::FormatBringToFront, C::FormatSendToBack}) menuAction(c)->setEnabled(s.objectItems);
    menuAction(C::FormatSheetProtection)->setChecked(frame_->activeDocument()->book.activeSheet().protectedSheet);
}

void MainFrame::prepareInsertMenu() {
    if (!HasActiveSheet()) return;
    using C = MenuCommand;
    const InsertMenuState s = insertMenuState(mode_, drawingFacts(), menuAction(C::InsertCancel)->isEnabled());
    menuAction(C::InsertCancel)->setEnabled(s.cancelInsert);
    for (C c : {C::InsertCells, C::InsertRows, C::InsertColumns, C::InsertPageBreak}) menuAction(c)->setEnabled(s.cellItems);
}

}  // namespace zb::tools
