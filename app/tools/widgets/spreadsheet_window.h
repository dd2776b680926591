// The spreadsheet window "ZbSpread" (MainFrame): a multiple-document window
// with one child (frmMDIChild) per workbook, each a table view over its
// active sheet with the workbook's sheets as tabs below; a status bar; and
// the font, size and zoom boxes of its bars.
//
// The window holds no rules: creating, opening, saving and closing
// workbooks, their numbering, the clipboard routines and the live links are
// SpreadsheetFrame's (app/tools/logic), which asks the user through the
// SpreadsheetUser it is given (the desktop's dialogs by default). Closing a
// child or the window asks each changed workbook's save question; a kept
// workbook keeps the window open. Closing the window clears the context's
// SpreadsheetOpen.
#pragma once

#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <map>
#include <memory>
#include <optional>

#include "app/tools/logic/column_autofit.h"
#include "app/tools/logic/sheet_commands.h"
#include "app/tools/logic/spreadsheet_frame.h"
#include "app/tools/widgets/drawing_overlay.h"
#include "app/tools/widgets/sheet_dialogs.h"

class QComboBox;
class QMdiArea;
class QTabBar;
class QTableView;
class QToolBar;
class QTimer;
class QPrinter;

namespace zb {
class AppContext;
namespace bands {
class BandWidgets;
}
}

namespace zb::tools {

class SheetModel;

// How this window draws columns and measures the texts of cells (at 100 %),
// for AutoFit Selection.
ColumnDrawing columnDrawing();
double cellTextPixels(const std::string& text, const CellFormat& format);

// One workbook's child: its sheet view ("ss") and its sheet tabs.
class frmMDIChild : public QWidget {
    Q_OBJECT
public:
    frmMDIChild(WorkbookDocument& document, QWidget* parent = nullptr);
    ~frmMDIChild() override;

    WorkbookDocument* document() const { return document_; }
    QTableView* ss() const { return view_; }
    SheetModel* model() const { return model_; }
    QTabBar* sheetTabs() const { return tabs_; }

    // Shows sheet `index` of the workbook and makes it the active sheet.
    void showSheet(int index);
    // Column widths, row heights, hidden rows and columns and the zoom of
    // the shown sheet.
    void applyLayout();
    // Every cell may have changed.
    void refresh();
    // The view's selection from the sheet's (after a change of sheet).
    void selectionFromSheet();
    // The workbook is going: the view shows nothing more of it.
    void release();
    // The drawing objects over the sheets (the document's), and the layer of
    // the shown sheet.
    void attachDrawing(DrawingOverlay::Host host);
    DrawingOverlay* drawing() const { return overlay_; }
    DrawingLayer& layer();

signals:
    void editRefused(const QString& message);
    // The user moved the selection (not the program's own settings of it).
    void selectionChanged();

protected:
    // Enter on a cell that is not being edited moves to the cell below.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void selectionToSheet();
    // The shown sheet's merged blocks as spans of the view.
    void showMergedCells();
    // The active cell one row down (it stays on the sheet's last row).
    void moveDown();

    WorkbookDocument* document_;
    QTableView* view_;
    QTabBar* tabs_;
    SheetModel* model_;
    DrawingOverlay* overlay_ = nullptr;
};

class MainFrame;

// The frame of a child: closing it asks the workbook's save question.
class ChildWindow : public QMdiSubWindow {
    Q_OBJECT
public:
    ChildWindow(MainFrame& frame, frmMDIChild* child);
    frmMDIChild* child() const { return child_; }
    // The workbook has been closed: the window closes without asking again.
    void released() { released_ = true; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    MainFrame& frame_;
    frmMDIChild* child_;
    bool released_ = false;
};

class MainFrame : public QMainWindow, public WorkbookViews {
    Q_OBJECT
public:
    // The window on the program's context; `user` answers its questions (the
    // desktop's dialogs when none is given).
    explicit MainFrame(AppContext& context, std::unique_ptr<SpreadsheetUser> user = nullptr,
                       QWidget* parent = nullptr);
    ~MainFrame() override;

    SpreadsheetFrame& frame() { return *frame_; }
    QMdiArea* mdiArea() const { return area_; }
    frmMDIChild* activeChild() const;
    frmMDIChild* childOf(const WorkbookDocument& document) const;
    QComboBox* fontBox() const { return fontBox_; }
    QComboBox* sizeBox() const { return sizeBox_; }
    QComboBox* zoomBox() const { return zoomBox_; }
    bool FrameReady = false;
    // Set while the chart window reads the selection: the selection's moves
    // are then none of the window's business.
    bool ChartPasteRunning = false;
    // The hand-off to the chart window: "ZbChart" starts it, its tick shows
    // the chart window (tests tick it themselves).
    QTimer* chartTimer() const { return timer2_; }
    void chartTick();

    // --- the menus and tools
    // The menu item of a command, and a bar's tool or band by its name.
    QAction* menuAction(MenuCommand command) const;
    QAction* tool(const QString& name) const;
    QToolBar* band(const QString& name) const;
    // MenuItems and MainToolClick: a command by its menu item, a tool by its name.
    void runMenuCommand(MenuCommand command);
    void MainToolClick(const QString& name);
    const FormatPainter& formatPainter() const { return painter_; }
    DrawMode drawMode() const { return mode_; }
    // The Edit, Format and Insert menus' states, as when they open.
    void prepareEditMenu();
    void prepareFormatMenu();
    void prepareInsertMenu();
    // The font, size and alignment tools from the selection.
    void SyncFontTools();
    void SyncAlignTools();
    // The timer's tick: the tools by what is selected.
    void syncToolStates();
    void showCircularReference();

    // --- the routines other windows and the commands call
    void NewWorksheet();
    bool HasActiveSheet() const;
    void OpenWorkbook(const std::string& path);
    void SaveWorkbook();
    int SaveWorkbookAs();
    void SaveAs();
    void ClearAllCells();
    void CopySelection();
    void CutSelection();
    void PasteClipboard();
    // The live links of the active workbook, from the results window.
    void PasteLinkFromResults(ResultsLinkSource* results);
    void UpdateSS(ResultsLinkSource* results);
    void Unlink();
    // The menus so far: File (New, Open..., Close, Save, Save As...) and
    // Tools > Recalc (F9); and the worksheet's right-click "Link" (Link2) and
    // "Unlink". The live links read the results window the context knows.
    void linkCommand();
    void unlinkCommand();
    void recalcCommand();

    // --- what the results and multi-sim windows write (SpreadsheetFrame's
    // routines of the same names, shown at once)
    bool startLinkSheet();
    bool clearLinkSheet();
    bool pasteIntoLinkSheet(const std::string& text);
    std::optional<int> pasteColumns(int column, const std::string& text);

    // --- the dialogs (spreadsheet_dialogs.cpp), on the active worksheet
    void findCommand(bool replace);
    void pasteSpecialCommand();
    void goToCommand();
    void sortCommand();
    void cellsCommand(bool insert);
    void measureCommand(bool rows);
    void defaultMeasureCommand(bool rows);
    void defaultFontCommand();
    void optionsCommand();
    void formatCellsCommand(int page);
    void namesCommand();
    void sheetPropertiesCommand();
    // The drawing step of a tool, the drawing menu items and the objects'
    // commands (drawing_commands.cpp).
    void drawingTool(const QString& key);
    void setDrawMode(DrawMode mode);
    void objectCommand(MenuCommand command);
    void objectPropertiesCommand();
    DrawingFacts drawingFacts() const;
    bool polygonEditing() const { return polygonEditing_; }
    FindDialog* findDialog() const { return find_; }
    // Page Setup, Print Preview and Print of the active sheet with the
    // window's printer, which keeps the user's choice from one print to the
    // next (each print goes to a fresh printer that takes it, so that a
    // failed one leaves the next unaffected); printTo prints it on the
    // printer given, without a dialog.
    QPrinter& printer();
    void pageSetupCommand();
    void printPreviewCommand();
    void printCommand(bool withDialog);
    std::string printTo(QPrinter& printer);

    // ChildWindow's close: the workbook's save question.
    bool closeChild(ChildWindow& window);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The first show places the window at the top left of its screen.
    void showEvent(QShowEvent* event) override;
    // Activating the frame gives the active worksheet the focus.
    void changeEvent(QEvent* event) override;

    // WorkbookViews
    void documentAdded(WorkbookDocument& document) override;
    void documentClosing(WorkbookDocument& document) override;
    void documentRenamed(WorkbookDocument& document) override;

private:
    bool placed_ = false;  // placed on the screen at its first show
    void buildBoxes();
    void buildMenus();
    void buildTools();
    void notBuilt(const std::string& what);
    void worksheetSelectionChanged();
    void worksheetLeftButtonUp();
    void formatStyle(const QString& name);
    bool eventFilter(QObject* watched, QEvent* event) override;
    void refreshDocument(WorkbookDocument* document);
    void refreshActive();
    ChildWindow* windowOf(const WorkbookDocument& document) const;
    void fontChosen(const QString& name);
    void sizeChosen(const QString& size);
    void zoomChosen(const QString& zoom);

    AppContext& context_;
    std::unique_ptr<SpreadsheetUser> user_;
    std::unique_ptr<SpreadsheetFrame> frame_;
    QMdiArea* area_ = nullptr;
    QComboBox* fontBox_ = nullptr;
    QComboBox* sizeBox_ = nullptr;
    QComboBox* zoomBox_ = nullptr;
    bands::BandWidgets* menus_ = nullptr;
    bands::BandWidgets* bars_ = nullptr;
    QTimer* timer2_ = nullptr;
    QPointer<FindDialog> find_;
    bool polygonEditing_ = false;
    std::unique_ptr<QPrinter> printer_;
    FormatPainter painter_;
    DrawMode mode_ = DrawMode::None;
    bool syncingFontTools_ = false;
    std::optional<CopiedCells>
        copied_;  // the last cells copied here, pasted whole while the clipboard holds them
};

}  // namespace zb::tools
