// The hand and session log viewer: the log of a logged run ("KLog.ZB" with
// its strategy header "KLog2.ZB") listed 500 rows a page, filtered by seat
// and bonus, with cards with or without suits, exported to "excel.csv" for a
// spreadsheet program and printed. The viewer only reads the log.
#pragma once

#include <QDialog>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "app/results/logic/hand_log_listing.h"

class QAction;
class QComboBox;
class QLabel;
class QPushButton;
class QToolBar;

namespace zb {
class AppContext;
namespace bands {
class BandWidgets;
}
namespace grid {
class GridView;
}
namespace results {

inline constexpr const char* kNoLogFound = "No valid log file found.";
inline constexpr const char* kExportFileName = "excel.csv";

class frmbiglog : public QDialog {
    Q_OBJECT
public:
    // `log` is the open hand log; it must outlive the viewer.
    frmbiglog(AppContext& context, const HandLogFile& log, QWidget* parent = nullptr);

    void stats_output();  // draws the page shown
    void ExcelOut();
    void cmdPrint_Click();
    void ToolClick(const std::string& key);
    void ComboChange();

    // Whether the log could be shown: false once a standard engine's log was
    // refused (the viewer then closes).
    bool refused() const { return refused_; }

    QToolBar* ActiveBar1 = nullptr;
    QLabel* pnlSelect = nullptr;
    grid::GridView* GSH = nullptr;
    QComboBox* seatChoice = nullptr;
    QComboBox* bonusChoice = nullptr;
    QAction* tool(const std::string& key) const;

    // --- hooks (tests replace them)
    // Opens the export in the program registered for spreadsheets; false
    // when there is none.
    std::function<bool(const std::filesystem::path&)> openExport;

    std::vector<ListingPosition> PageStarts;
    int PageIndex = 0;

private:
    AppContext& ctx_;
    const HandLogFile& log_;
    ListingSettings settings_;
    bands::BandWidgets* bands_ = nullptr;
    bool refused_ = false;
};

// Opens the data folder's hand log and shows the viewer modally; an empty
// or missing log shows no viewer (and, when `tellWhenEmpty`, says so).
void showHandLogViewer(AppContext& context, QWidget* owner, bool tellWhenEmpty);

}  // namespace results
}  // namespace zb
