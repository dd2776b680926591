// The spreadsheet area's port: the one spreadsheet window ("ZbSpread") as
// the other areas open it and write into it. The main program registers one
// in the application context. The window is made when it is first needed
// and kept, hidden, after the user closes it; its workbooks go with the
// close, so a later opening starts with a new worksheet.
#pragma once

#include <memory>

#include "app/context/window_ports.h"

namespace zb {
class AppContext;
}

namespace zb::tools {

class MainFrame;

class SpreadsheetWindows : public SpreadsheetPort {
public:
    explicit SpreadsheetWindows(AppContext& context);
    ~SpreadsheetWindows() override;

    void showSpreadsheet() override;
    bool startLinkSheet() override;
    bool clearLinkSheet() override;
    bool pasteIntoLinkSheet(const std::string& text) override;
    std::optional<int> pasteColumns(int column, const std::string& text) override;
    WorkbookDocument* activeWorkbook() override;
    WorkbookDocument* workbookNamed(const std::string& tableName) override;
    void selectionMoved() override;
    void chartPasteRunning(bool running) override;
    bool closeForProgramEnd() override;
    std::vector<std::string> keepUnsavedCopies(const std::filesystem::path& folder) override;

    // The window, once made (tests read it).
    MainFrame* window() const { return window_.get(); }

private:
    MainFrame& frame();
    // Shows the window in front, and marks it open.
    void bringUp(MainFrame& window);

    AppContext& ctx_;
    std::unique_ptr<MainFrame> window_;
};

}  // namespace zb::tools
