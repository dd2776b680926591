// The spreadsheet area's port; see spreadsheet_windows.h.
#include "app/tools/widgets/spreadsheet_windows.h"

#include "app/context/app_context.h"
#include "app/tools/widgets/spreadsheet_window.h"

namespace zb::tools {

// Passes the port's calls on to a single MainFrame held in window_. Calls that show the window or
// may need a new sheet go through frame(), which builds it on demand; the others test window_
// first and answer at once when there is none. bringUp sets the context's SpreadsheetOpen, without
// which the two workbook lookups return null.
SpreadsheetWindows::SpreadsheetWindows(AppContext& context) : ctx_(context) {}

SpreadsheetWindows::~SpreadsheetWindows() = default;

MainFrame& SpreadsheetWindows::frame() {
    if (!window_) window_ = std::make_unique<MainFrame>(ctx_);
    return *window_;
}

void SpreadsheetWindows::bringUp(MainFrame& window) {
    // show() alone would leave a minimized window minimized.
    if (window.isMinimized()) window.showNormal();
    window.show();
    window.raise();
    window.activateWindow();
    ctx_.SpreadsheetOpen = true;
}

void SpreadsheetWindows::showSpreadsheet() {
    MainFrame& window = frame();
    // Read before bringUp, which shows the window and sets the flag: read afterwards, a fresh
    // opening would look like an open window and get no worksheet.
    const bool wasOpen = ctx_.SpreadsheetOpen && window.isVisible();
    bringUp(window);
    if (!wasOpen) window.NewWorksheet();
}

bool SpreadsheetWindows::startLinkSheet() {
    MainFrame& window = frame();
    bringUp(window);
    return window.startLinkSheet();
}

bool SpreadsheetWindows::clearLinkSheet() {
    return window_ && window_->clearLinkSheet();
}

bool SpreadsheetWindows::pasteIntoLinkSheet(const std::string& text) {
    return window_ && window_->pasteIntoLinkSheet(text);
}

std::optional<int> SpreadsheetWindows::pasteColumns(int column, const std::string& text) {
    MainFrame& window = frame();
    // A worksheet made for the columns shows its window.
    if (!window.HasActiveSheet() || !window.isVisible()) bringUp(window);
    return window.pasteColumns(column, text);
}

WorkbookDocument* SpreadsheetWindows::activeWorkbook() {
    if (!window_ || !ctx_.SpreadsheetOpen || !window_->HasActiveSheet()) return nullptr;
    return window_->frame().activeDocument();
}

WorkbookDocument* SpreadsheetWindows::workbookNamed(const std::string& tableName) {
    if (!window_ || !ctx_.SpreadsheetOpen) return nullptr;
    // The comparison is exact, case included, and the first match wins. The frame keeps ownership,
    // so the pointer is good only while that workbook stays open.
    for (const auto& document : window_->frame().documents())
        if (document->TableName == tableName) return document.get();
    return nullptr;
}

void SpreadsheetWindows::selectionMoved() {
    if (!window_) return;
    if (frmMDIChild* child = window_->activeChild()) child->selectionFromSheet();
}

void SpreadsheetWindows::chartPasteRunning(bool running) {
    if (window_) window_->ChartPasteRunning = running;
}

bool SpreadsheetWindows::closeForProgramEnd() {
    // A window the user closed holds no workbook.
    if (!window_ || !window_->isVisible()) return true;
    // False when the close is refused, as when the user keeps a changed workbook.
    return window_->close();
}

std::vector<std::string> SpreadsheetWindows::keepUnsavedCopies(const std::filesystem::path& folder) {
    if (!window_) return {};
    return window_->frame().keepUnsavedCopies(folder);
}

}  // namespace zb::tools
