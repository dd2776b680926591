// The spreadsheet window; see spreadsheet_window.h.
#include "app/tools/widgets/spreadsheet_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QScreen>
#include <QShowEvent>
#include <QStatusBar>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

#include "app/context/app_context.h"
#include "app/tools/logic/sheet_bands.h"
#include "app/tools/models/sheet_model.h"
#include "app/tools/widgets/qt_spreadsheet_user.h"
#include "app/tools/widgets/sheet_cell_delegate.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::tools {
namespace {

// Column widths are characters of the default font (the width of its widest
// digit, as it is drawn here) with five pixels of margin; row heights are
// points, at 96 pixels an inch.
constexpr double kColumnMargin = 5;
// Points are 72 to the inch, so a row of 15 points is 15 * 96 / 72 = 20 pixels high at full size.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

// Measures the ten digits in the font of a default CellFormat, whose size is in twentieths of a
// point (200 is 10 points). All column widths on screen are multiples of this number, so it must
// be taken from the same font each time.
double pixelsPerCharacter() {
    const CellFormat standard;
    QFont font(QString::fromStdString(standard.fontName));
    font.setPointSizeF(standard.fontSize / 20.0);
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (char digit = '0'; digit <= '9'; ++digit)
        widest = std::max(widest, metrics.horizontalAdvance(QChar(digit)));
    // If the font reports no width, 7 pixels are used, so that columns do not shrink to their
    // margin.
    return widest > 0 ? widest : 7;
}

const char* const kSizes[] = {"8",  "9",  "10", "11", "12", "14", "16", "18",
                              "20", "22", "24", "26", "28", "36", "48", "72"};
const char* const kZooms[] = {"25%", "50%", "75%", "100%", "150%", "200%", "300%"};
// An index into kSizes, where entry 2 is "10"; it has to follow any change to the list.
constexpr int kTenPointIndex = 2;
// Likewise an index into kZooms, where entry 3 is "100%".
constexpr int kFullSizeIndex = 3;

}  // namespace

// The measures are for full size, without the zoom, which applyLayout multiplies in later.
// pasteIntoLinkSheet hands them to the frame together with cellTextPixels, so the frame can fit
// columns to text without drawing anything itself.
ColumnDrawing columnDrawing() {
    // A cell's text is drawn with three pixels of room on either side, a
    // pixel more for its advance's fraction, inside the grid's line.
    return {pixelsPerCharacter(), kColumnMargin, 8};
}

// The width of the text at full size in the cell's own font. Bold and italic are set before
// measuring because they change the advance of the letters.
double cellTextPixels(const std::string& text, const CellFormat& format) {
    QFont font(QString::fromStdString(format.fontName));
    font.setPointSizeF(format.fontSize / 20.0);
    font.setBold(format.bold);
    font.setItalic(format.italic);
    font.setUnderline(format.underline);
    return QFontMetricsF(font).horizontalAdvance(QString::fromStdString(text));
}

// ---------------------------------------------------------------- a child

frmMDIChild::frmMDIChild(WorkbookDocument& document, QWidget* parent)
    : QWidget(parent), document_(&document), view_(new QTableView), tabs_(new QTabBar), model_(nullptr) {
    setObjectName("frmMDIChild");
    view_->setObjectName("ss");
    // The model comes first because the view creates its selection model in setModel, and the
    // selection signals connected below belong to that object.
    model_ = new SheetModel(document.book, document.book.activeSheetIndex(), this);
    view_->setModel(model_);
    // A cell's text stays on its line, as in any spreadsheet.
    view_->setWordWrap(false);
    auto* delegate = new SheetCellDelegate(view_);
    view_->setItemDelegate(delegate);
    // Enter ends an entry and moves to the cell below, as in any spreadsheet
    // (Tab moves right, Escape keeps the cell as it was); the view has closed
    // the editor when this is told.
    connect(delegate, &QAbstractItemDelegate::closeEditor, this,
            [this](QWidget*, QAbstractItemDelegate::EndEditHint hint) {
                // Qt's delegates close with this hint on Enter, with EditNextItem on Tab and with
                // RevertModelCache on Escape, so only Enter moves down here.
                if (hint == QAbstractItemDelegate::SubmitModelCache) moveDown();
            });
    view_->installEventFilter(this);
    tabs_->setShape(QTabBar::RoundedSouth);
    for (int s = 0; s < document.book.NumSheets(); ++s)
        tabs_->addTab(QString::fromStdString(document.book.sheet(s).name()));
    tabs_->setCurrentIndex(document.book.activeSheetIndex());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(view_, 1);
    layout->addWidget(tabs_);
    // Connected only after the tabs are filled: adding the first tab makes it current and emits
    // this signal, which would have made sheet 0 the active one in place of the sheet the workbook
    // was on.
    connect(tabs_, &QTabBar::currentChanged, this, [this](int index) {
        if (index >= 0) showSheet(index);
    });
    connect(model_, &SheetModel::editRefused, this, &frmMDIChild::editRefused);
    connect(view_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { selectionToSheet(); });
    connect(view_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { selectionToSheet(); });
    // The layout and the selection come last, when the model, the header sections and the signal
    // connections they use are in place.
    applyLayout();
    selectionFromSheet();
}

frmMDIChild::~frmMDIChild() = default;

// Takes effect once: a second call, or one after release(), does nothing and drops the host. The
// overlay is given the active sheet's layer at once, and showSheet swaps the layer from then on.
void frmMDIChild::attachDrawing(DrawingOverlay::Host host) {
    if (!document_ || overlay_) return;
    overlay_ = new DrawingOverlay(*view_, document_->book, std::move(host));
    overlay_->setLayer(&layer(), document_->book.activeSheetIndex());
}

// Layers are found by the sheet's address, not by its name or position, so a rename does not part
// a sheet from its drawings. After release() there is no workbook to look in, and one shared empty
// layer is returned instead.
DrawingLayer& frmMDIChild::layer() {
    static DrawingLayer none;
    if (!document_) return none;
    return document_->drawings[&document_->book.activeSheet()];
}

// Also used to lay out the present sheet anew after its structure changed. The workbook's active
// sheet is set first because applyLayout, selectionFromSheet and layer() all read it; with another
// order they would work on the sheet being left. An index out of range is ignored.
void frmMDIChild::showSheet(int index) {
    if (!document_ || index < 0 || index >= document_->book.NumSheets()) return;
    document_->book.setActiveSheet(index);
    model_->setSheet(index);
    applyLayout();
    selectionFromSheet();
    if (overlay_) overlay_->setLayer(&layer(), index);
}

// Turns the sheet's sizes into pixels. With 7 pixels a character, a column 8 wide is 8 * 7 + 5 =
// 61 pixels at 100% and 122 at 200%; the margin is zoomed with the text. Each size is rounded
// once, at the end.
void frmMDIChild::applyLayout() {
    if (!document_) return;
    const Workbook& book = document_->book;
    const Sheet& sheet = book.activeSheet();
    const double zoom = book.ViewScale / 100.0;
    const double perCharacter = pixelsPerCharacter();
    model_->setZoom(book.ViewScale);
    QHeaderView* columns = view_->horizontalHeader();
    QHeaderView* rows = view_->verticalHeader();
    view_->setShowGrid(book.ShowGridlines);
    columns->setVisible(book.ShowHeadings);
    rows->setVisible(book.ShowHeadings);
    // Setting the default resizes the visible columns all together, so the widths of single
    // columns have to follow it. The same holds for the rows.
    columns->setDefaultSectionSize(
        static_cast<int>(std::lround((sheet.defaultColumnWidth() * perCharacter + kColumnMargin) * zoom)));
    // Qt's own minimum would keep low rows taller than asked: 6 points at 25% zoom is 6 * 96 / 72
    // * 0.25 = 2 pixels.
    rows->setMinimumSectionSize(1);
    rows->setDefaultSectionSize(
        static_cast<int>(std::lround(sheet.defaultRowHeight() * kPixelsPerPoint * zoom)));
    for (const auto& [col, width] : sheet.columnWidths())
        view_->setColumnWidth(col - 1,
                              static_cast<int>(std::lround((width * perCharacter + kColumnMargin) * zoom)));
    for (const auto& [row, height] : sheet.rowHeights())
        view_->setRowHeight(row - 1, static_cast<int>(std::lround(height * kPixelsPerPoint * zoom)));
    for (int col : sheet.hiddenColumns())
        view_->setColumnHidden(col - 1, true);
    for (int row : sheet.hiddenRows())
        view_->setRowHidden(row - 1, true);
    showMergedCells();
}

void frmMDIChild::showMergedCells() {
    // Each merged block is one cell spanning its rows and columns, showing
    // its first cell.
    view_->clearSpans();
    if (!document_) return;
    for (const CellRange& block : document_->book.activeSheet().mergedCells)
        view_->setSpan(block.row1 - 1, block.col1 - 1, block.rows(), block.cols());
}

// Shows changed contents, merged blocks, sheet names and charts. It does not touch row heights or
// column widths; a change to those needs applyLayout or showSheet.
void frmMDIChild::refresh() {
    if (!document_) return;
    model_->refresh();
    showMergedCells();
    // Bounded by both counts, so a sheet without a tab, or a tab without a sheet, is passed over.
    for (int s = 0; s < document_->book.NumSheets() && s < tabs_->count(); ++s)
        tabs_->setTabText(s, QString::fromStdString(document_->book.sheet(s).name()));
    if (overlay_) overlay_->refreshCharts();
}

void frmMDIChild::selectionFromSheet() {
    if (!document_) return;
    const Selection& selection = document_->book.activeSheet().selection;
    // The items are gathered before the view is touched. Moving the current index emits
    // currentChanged, which runs selectionToSheet and overwrites the very Selection this reference
    // points to; the select call after it then writes the gathered ranges back.
    QItemSelection items;
    for (const CellRange& r : selection.ranges)
        items.select(model_->index(r.row1 - 1, r.col1 - 1), model_->index(r.row2 - 1, r.col2 - 1));
    QItemSelectionModel* model = view_->selectionModel();
    // NoUpdate moves the active cell without selecting anything, so the ranges are left to the
    // select call.
    model->setCurrentIndex(model_->index(selection.active.row - 1, selection.active.col - 1),
                           QItemSelectionModel::NoUpdate);
    model->select(items, QItemSelectionModel::ClearAndSelect);
}

// The way back from view to sheet, run on each change of current cell or selection. Indexes gain 1
// on the way: the view's row 2, column 1 is row 3, column 2 of the sheet. Without a valid current
// cell the sheet keeps the selection it had.
void frmMDIChild::selectionToSheet() {
    if (!document_) return;
    const QModelIndex current = view_->selectionModel()->currentIndex();
    if (!current.isValid()) return;
    Selection selection;
    selection.active = {current.row() + 1, current.column() + 1};
    selection.ranges.clear();
    for (const QItemSelectionRange& r : view_->selectionModel()->selection()) {
        const CellRange range{r.top() + 1, r.left() + 1, r.bottom() + 1, r.right() + 1};
        // The block holding the active cell comes first.
        if (range.contains(selection.active.row, selection.active.col))
            selection.ranges.insert(selection.ranges.begin(), range);
        else
            selection.ranges.push_back(range);
    }
    // The sheet is left with at least one range, the active cell alone if the view has nothing
    // selected.
    if (selection.ranges.empty())
        selection.ranges.push_back(CellRange::single(selection.active.row, selection.active.col));
    document_->book.activeSheet().selection = selection;
    emit selectionChanged();
}

bool frmMDIChild::eventFilter(QObject* watched, QEvent* event) {
    // While a cell is edited its editor has the focus and the delegate ends
    // the entry; an Enter the view gets with the focus is a move alone.
    if (watched == view_ && event->type() == QEvent::KeyPress && view_->hasFocus()) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
            static_cast<QKeyEvent*>(event)->modifiers() == Qt::NoModifier) {
            // Returning true after the move keeps the key from the view, which would otherwise
            // handle Enter in its own way.
            moveDown();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void frmMDIChild::moveDown() {
    const QModelIndex current = view_->currentIndex();
    if (!current.isValid()) return;
    // Below the last row the index is invalid and the current cell stays where it is.
    const QModelIndex below = model_->index(current.row() + 1, current.column());
    if (below.isValid()) view_->setCurrentIndex(below);
}

// Cuts the widget off from its workbook, which may be destroyed before the widget is. The overlay
// lets go of its layer first, as layers live in the document. Afterwards document() is null, and
// showSheet, applyLayout, refresh and the selection methods return at once.
void frmMDIChild::release() {
    if (overlay_) {
        overlay_->setLayer(nullptr, 0);
        overlay_->hide();
    }
    document_ = nullptr;
    model_->detach();
}

// ---------------------------------------------------------------- its frame

ChildWindow::ChildWindow(MainFrame& frame, frmMDIChild* child) : frame_(frame), child_(child) {
    setWidget(child);
    setAttribute(Qt::WA_DeleteOnClose);
}

// A close by the user asks the frame, which can refuse. documentClosing marks the window as
// released before it calls close(), so that close is accepted without asking again.
void ChildWindow::closeEvent(QCloseEvent* event) {
    if (released_ || frame_.closeChild(*this)) {
        event->accept();
        return;
    }
    event->ignore();
}

// ---------------------------------------------------------------- the window

MainFrame::MainFrame(AppContext& context, std::unique_ptr<SpreadsheetUser> user, QWidget* parent)
    : QMainWindow(parent), context_(context), user_(std::move(user)) {
    tellTypedCorrections(*this, context.ask());
    // The user object has to exist before the frame, which is built on a reference to it. A caller
    // may pass its own; the Qt one is the fallback.
    if (!user_) user_ = std::make_unique<QtSpreadsheetUser>(this, context_);
    frame_ = std::make_unique<SpreadsheetFrame>(context_.folders.data, *user_);
    frame_->setViews(this);
    setObjectName("MainFrame");
    setWindowTitle("ZbSpread");
    area_ = new QMdiArea;
    area_->setObjectName("MDIArea");
    setCentralWidget(area_);
    statusBar()->setObjectName("sbar1");
    connect(area_, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
        // A window outside the frame taking the focus leaves the last
        // workbook active (the results window pastes into it).
        auto* child = window ? qobject_cast<ChildWindow*>(window) : nullptr;
        // A released child has no document and is passed over while its window is closing.
        if (child && child->child()->document()) frame_->activate(child->child()->document());
    });
    // Loading: 1. not ready while the boxes fill; 2. at the top left of the
    // screen, placed once shown (showEvent), when the window's frame is known.
    FrameReady = false;
    buildBoxes();
    buildTools();
    buildMenus();
    FrameReady = true;
    resize(900, 600);
}

MainFrame::~MainFrame() {
    // The children go before the workbooks they show.
    for (QMdiSubWindow* window : area_->subWindowList()) {
        // The widgets themselves are deleted by the base class, after this class's members and
        // frame_ among them are gone. Releasing them now leaves no child pointing at a workbook by
        // then.
        if (auto* child = qobject_cast<ChildWindow*>(window)) child->child()->release();
    }
    // The frame is told to drop this window as its view before the window is taken apart.
    frame_->setViews(nullptr);
}

void MainFrame::buildBoxes() {
    // The bars and the cell's pop-up menu; a bar's tool runs by its name.
    bars_ = new bands::BandWidgets(spreadsheetBarBands(), *this);
    bars_->onTool([this](const bands::Tool& tool, bool) {
        // Most tools have no command of their own and are run by name through MainToolClick; the
        // two link tools are called directly.
        switch (tool.commandAs<SheetTool>()) {
            case SheetTool::ByName:
                MainToolClick(QString::fromStdString(tool.name));
                return;
            case SheetTool::Link:
                linkCommand();
                return;
            case SheetTool::Unlink:
                unlinkCommand();
                return;
        }
    });
    // 4-6. The size, font and zoom boxes with their entries.
    fontBox_ = bars_->dropDown("miFont");
    fontBox_->setEditable(true);
    fontBox_->addItems(QFontDatabase::families());
    // The box is editable, so this text is shown even if the font is not among the installed
    // families.
    fontBox_->setCurrentText("Times New Roman");
    sizeBox_ = bars_->dropDown("miFontSize");
    sizeBox_->setEditable(true);
    for (const char* size : kSizes)
        sizeBox_->addItem(size);
    sizeBox_->setCurrentIndex(kTenPointIndex);
    zoomBox_ = bars_->dropDown("Zoom");
    zoomBox_->setEditable(true);
    for (const char* zoom : kZooms)
        zoomBox_->addItem(zoom);
    zoomBox_->setCurrentIndex(kFullSizeIndex);
    // textActivated is emitted for the user's choices and not when code sets the text, and the
    // entries are already in place by now.
    connect(fontBox_, &QComboBox::textActivated, this, &MainFrame::fontChosen);
    connect(sizeBox_, &QComboBox::textActivated, this, &MainFrame::sizeChosen);
    connect(zoomBox_, &QComboBox::textActivated, this, &MainFrame::zoomChosen);
}

void MainFrame::linkCommand() {
    if (!HasActiveSheet()) return;
    // The source is asked for at the time of the command, from the results window of the
    // application's context.
    PasteLinkFromResults(context_.windows.results().resultsLinkSource());
}

void MainFrame::unlinkCommand() {
    if (!HasActiveSheet()) return;
    Unlink();
}

void MainFrame::recalcCommand() {
    UpdateSS(context_.windows.results().resultsLinkSource());
}

// Refreshes a workbook that need not be the active one. Null and a workbook without a window are
// both accepted and do nothing.
void MainFrame::refreshDocument(WorkbookDocument* document) {
    if (!document) return;
    if (frmMDIChild* child = childOf(*document)) {
        child->refresh();
        child->selectionFromSheet();
    }
}

bool MainFrame::startLinkSheet() {
    return frame_->startLinkSheet() != nullptr;
}

// The link sheet's window is refreshed whether or not anything was cleared; the result is only
// passed on.
bool MainFrame::clearLinkSheet() {
    const bool cleared = frame_->clearLinkSheet();
    refreshDocument(frame_->linkDocument());
    return cleared;
}

bool MainFrame::pasteIntoLinkSheet(const std::string& text) {
    // The frame gets the text measure and the column figures from here, so its column fitting
    // agrees with what the grid draws.
    const bool pasted = frame_->pasteIntoLinkSheet(text, cellTextPixels, columnDrawing());
    if (WorkbookDocument* link = frame_->linkDocument()) {
        refreshDocument(link);
        // The columns fitted to the table.
        if (frmMDIChild* child = childOf(*link)) child->showSheet(link->book.activeSheetIndex());
    }
    return pasted;
}

std::optional<int> MainFrame::pasteColumns(int column, const std::string& text) {
    const auto used = frame_->pasteColumns(column, text);
    refreshDocument(frame_->activeDocument());
    return used;
}

// Sets the font name and leaves the rest of each cell's format alone. A range that is refused
// gives its message, and the remaining ranges are still done.
void MainFrame::fontChosen(const QString& name) {
    if (!FrameReady || !HasActiveSheet() || name.isEmpty()) return;
    Workbook& book = frame_->activeDocument()->book;
    for (const CellRange& r : book.activeSheet().selection.ranges) {
        const Status st = book.applyFormat(book.activeSheetIndex(), r,
                                           [&](CellFormat& f) { f.fontName = name.toStdString(); });
        if (!st.ok()) user_->ShowMessage(st.message());
    }
    refreshActive();
}

// Text that is not a number, zero and negative sizes are ignored without a message.
void MainFrame::sizeChosen(const QString& size) {
    bool ok = false;
    const double points = size.trimmed().toDouble(&ok);
    if (!FrameReady || !HasActiveSheet() || !ok || points <= 0) return;
    Workbook& book = frame_->activeDocument()->book;
    for (const CellRange& r : book.activeSheet().selection.ranges) {
        const Status st = book.applyFormat(book.activeSheetIndex(), r, [&](CellFormat& f) {
            // Sizes are kept in twentieths of a point and rounded to whole ones: 10.5 points
            // become 210.
            f.fontSize = static_cast<int>(std::lround(points * 20));
        });
        if (!st.ok()) user_->ShowMessage(st.message());
    }
    refreshActive();
}

void MainFrame::zoomChosen(const QString& zoom) {
    if (!FrameReady || syncingFontTools_ || !HasActiveSheet()) return;
    const ZoomChoice choice = zoomFromText(zoom.toStdString());
    // A message does not stop the method: choice.scale is still applied to the workbook below.
    if (!choice.message.empty()) {
        user_->ShowMessage(choice.message);
        zoomBox_->setEditText("100");
    }
    frame_->activeDocument()->book.ViewScale = choice.scale;
    if (frmMDIChild* child = activeChild()) child->applyLayout();
}

// Null when no workbook is active or the active one has no window, so callers test it before use.
frmMDIChild* MainFrame::activeChild() const {
    if (!frame_->activeDocument()) return nullptr;
    return childOf(*frame_->activeDocument());
}

// Found by comparing document pointers. A released child holds null and so never matches, even
// while its window is still in the area.
ChildWindow* MainFrame::windowOf(const WorkbookDocument& document) const {
    for (QMdiSubWindow* window : area_->subWindowList()) {
        auto* child = qobject_cast<ChildWindow*>(window);
        if (child && child->child()->document() == &document) return child;
    }
    return nullptr;
}

frmMDIChild* MainFrame::childOf(const WorkbookDocument& document) const {
    ChildWindow* window = windowOf(document);
    return window ? window->child() : nullptr;
}

void MainFrame::refreshActive() {
    if (frmMDIChild* child = activeChild()) child->refresh();
}

void MainFrame::documentAdded(WorkbookDocument& document) {
    auto* child = new frmMDIChild(document);
    connect(child, &frmMDIChild::editRefused, this,
            [this](const QString& message) { user_->ShowMessage(message.toStdString()); });
    connect(child, &frmMDIChild::selectionChanged, this, &MainFrame::worksheetSelectionChanged);
    DrawingOverlay::Host drawingHost;
    drawingHost.mode = [this] { return mode_; };
    drawingHost.polygonEditing = [this] { return polygonEditing_; };
    // Called by the overlay, and puts the drawing mode back to None.
    drawingHost.drawn = [this] { setDrawMode(DrawMode::None); };
    // Follows the same rule as the dialog commands: the first selected range, or the active cell
    // if there is none.
    drawingHost.selection = [child] {
        const Sheet& sheet = child->document()->book.activeSheet();
        return sheet.selection.ranges.empty()
                   ? CellRange::single(sheet.selection.active.row, sheet.selection.active.col)
                   : sheet.selection.ranges.front().normalised();
    };
    child->attachDrawing(std::move(drawingHost));
    child->ss()->viewport()->installEventFilter(this);
    // The live links of a cell, from its right-click menu.
    child->ss()->setContextMenuPolicy(Qt::CustomContextMenu);
    // For a scroll area such as the table view, Qt gives this position in the viewport's
    // coordinates, so it is the viewport that maps it to the screen.
    connect(child->ss(), &QWidget::customContextMenuRequested, this, [this, child](const QPoint& at) {
        if (QMenu* links = bars_->menu("RClick")) links->exec(child->ss()->viewport()->mapToGlobal(at));
    });
    auto* window = new ChildWindow(*this, child);
    // The caption names the workbook; its folder is not the user's concern.
    window->setWindowTitle(QString::fromStdString(document.title()));
    area_->addSubWindow(window);
    window->showMaximized();
    // Activating the window makes the area emit subWindowActivated, through which the frame learns
    // which workbook is active.
    area_->setActiveSubWindow(window);
}

// The window is looked up before the release, since it is found by its document. The child must be
// released and the window marked before close(), or closeEvent would ask the frame to close the
// same document again.
void MainFrame::documentClosing(WorkbookDocument& document) {
    ChildWindow* window = windowOf(document);
    if (!window) return;
    window->child()->release();
    window->released();
    window->close();
}

void MainFrame::documentRenamed(WorkbookDocument& document) {
    if (ChildWindow* window = windowOf(document))
        window->setWindowTitle(QString::fromStdString(document.title()));
}

// True lets the window close. A child already released has nothing left to ask about; otherwise
// the frame decides, and false keeps the window open.
bool MainFrame::closeChild(ChildWindow& window) {
    WorkbookDocument* document = window.child()->document();
    if (!document) return true;
    return frame_->closeDocument(*document);
}

void MainFrame::closeEvent(QCloseEvent* event) {
    // Every workbook with its own question; a kept one keeps the window.
    if (!frame_->closeAll()) {
        event->ignore();
        return;
    }
    // Cleared only when the close goes ahead, so the context still counts the spreadsheet as open
    // after a refusal.
    context_.SpreadsheetOpen = false;
    event->accept();
}

void MainFrame::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // Show events come again, for instance after hiding, and a window the user has moved must stay
    // where it is. The zero timer runs the move once this event has been handled.
    if (placed_) return;
    placed_ = true;
    // Moved before it is shown, a window's client area went to (0, 0) and its
    // title bar above the screen; once shown, a move places the frame.
    QTimer::singleShot(0, this, [this] {
        if (const QScreen* at = screen()) move(at->availableGeometry().topLeft());
    });
}

// When the window becomes active again the keyboard goes to the grid, so typing continues in the
// cells.
void MainFrame::changeEvent(QEvent* event) {
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && HasActiveSheet()) {
        if (frmMDIChild* child = activeChild()) child->ss()->setFocus();
    }
}

void MainFrame::NewWorksheet() {
    frame_->NewWorksheet();
}

bool MainFrame::HasActiveSheet() const {
    return frame_->HasActiveSheet();
}

void MainFrame::OpenWorkbook(const std::string& path) {
    frame_->OpenWorkbook(path);
}

void MainFrame::SaveWorkbook() {
    frame_->SaveWorkbook();
}

int MainFrame::SaveWorkbookAs() {
    return frame_->SaveWorkbookAs();
}

void MainFrame::SaveAs() {
    frame_->SaveAs();
}

void MainFrame::ClearAllCells() {
    frame_->ClearAllCells();
    refreshActive();
}

// Keeps the cells in copied_ and puts their text on the clipboard; both paste commands use the
// pair. A copy that yields nothing empties copied_ and leaves the clipboard as it was.
void MainFrame::CopySelection() {
    copied_ = frame_->CopySelection();
    if (copied_) QApplication::clipboard()->setText(QString::fromStdString(copied_->text));
}

void MainFrame::CutSelection() {
    copied_ = frame_->CutSelection();
    if (copied_) QApplication::clipboard()->setText(QString::fromStdString(copied_->text));
    refreshActive();
}

void MainFrame::PasteClipboard() {
    const std::string text = QApplication::clipboard()->text().toStdString();
    // The frame gets the clipboard's text as well as the cells last copied here, or null if there
    // are none, because the text may come from elsewhere.
    frame_->PasteClipboard(text, copied_ ? &*copied_ : nullptr);
    refreshActive();
}

void MainFrame::PasteLinkFromResults(ResultsLinkSource* results) {
    frame_->PasteLinkFromResults(results);
    refreshActive();
}

void MainFrame::UpdateSS(ResultsLinkSource* results) {
    frame_->UpdateSS(results);
    refreshActive();
    // The focus goes back to the grid, as the command may have been started from outside it.
    if (frmMDIChild* child = activeChild()) child->ss()->setFocus();
}

void MainFrame::Unlink() {
    frame_->Unlink();
}

}  // namespace zb::tools
