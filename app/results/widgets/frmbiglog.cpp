// The hand and session log viewer; see frmbiglog.h.
#include "app/results/widgets/frmbiglog.h"

#include <QAction>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/results/logic/hand_log_report.h"
#include "app/results/logic/hand_log_tools.h"
#include "common/grid/qt/grid_view.h"
#include "common/records/file_io.h"
#include "common/report/qt/report_date.h"
#include "common/report/report_kinds.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/qt_service_platform.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::results {
namespace fs = std::filesystem;

namespace {

// Lists a hand log a page at a time and hands the same listing on to an export file or the print
// preview. The constructor fills settings_ from the header file, a scan of the log and the saved
// options, then calls stats_output, which page turns, filter changes and the suits tool call
// again. PageStarts keeps the log position at which each visited page begins and PageIndex picks
// the one on display. Each drawing records where the following page starts, so moving forward or
// back needs no search through the log.
constexpr int kViewerHelpTopic = 556;
constexpr const char* kNothingToPrint = "The log shows no rows to print; nothing was printed.";

}  // namespace

frmbiglog::frmbiglog(AppContext& context, const HandLogFile& log, QWidget* parent)
    : QDialog(parent), ctx_(context), log_(log) {
    setObjectName("frmbiglog");
    setWindowTitle("Hand Log");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    bands_ = new bands::BandWidgets(handLogViewerBands(), *this);
    ActiveBar1 = bands_->bar("Band1");
    seatChoice = bands_->dropDown("Seat");
    bonusChoice = bands_->dropDown("Bonus");
    bands_->onTool([this](const bands::Tool& tool, bool) { ToolClick(tool.name); });
    layout->addWidget(ActiveBar1);
    pnlSelect = new QLabel("Current Log", this);
    pnlSelect->setObjectName("pnlSelect");
    QFont serif = pnlSelect->font();
    serif.setFamily("Serif");
    pnlSelect->setFont(serif);
    layout->addWidget(pnlSelect);
    GSH = new grid::GridView(this);
    GSH->setObjectName("GSH");
    layout->addWidget(GSH, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* cmdexport = new QPushButton("Export to &Excel", this);
    cmdexport->setObjectName("cmdexport");
    auto* cmdExit = new QPushButton("E&xit", this);
    cmdExit->setObjectName("cmdExit");
    buttons->addWidget(cmdexport);
    buttons->addWidget(cmdExit);
    layout->addLayout(buttons);
    connect(cmdexport, &QPushButton::clicked, this, [this] { ExcelOut(); });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    openExport = [this](const fs::path& file) { return ctx_.desktop.openLocalFile(file.string()); };

    // 1. The bonus filter.
    bonusChoice->addItems({"All", "Custom bonuses", "Winning bonuses"});
    // 2. The header: strategy names and the seats' half counts.
    bool headerWhole = false;
    if (const auto header = findFileNoCase(ctx_.folders.data, "KLog2.ZB")) {
        std::error_code ec;
        // Given an error_code, file_size returns the largest uintmax_t on failure instead of
        // throwing, so a size that cannot be read counts as a header that is not whole.
        headerWhole = fs::file_size(*header, ec) == HandLogHeader::kSize;
        // An unreadable header does not stop the viewer: settings_.header is assigned only when
        // the read returns, so it keeps its default contents and the listing goes ahead.
        try {
            settings_.header = readHandLogHeader(*header);
        } catch (const std::exception&) {
        }
    }
    for (int s = 0; s < 7; ++s)
        settings_.halfTrueCount[static_cast<std::size_t>(s)] =
            ctx_.CurSeatSetup.SeatHalfTcChar[static_cast<std::size_t>(s)];
    // 3 to 7. Which columns show, and the bonuses the log pays.
    const HandLogScan scan = scanHandLog(log_.reader(), headerWhole);
    settings_.shown = scan.shown;
    for (const std::string& name : scan.bonusChoices)
        bonusChoice->addItem(QString::fromStdString(name));
    bonusChoice->setCurrentIndex(0);
    // 8. Suits show as the settings kept them; every seat is listed.
    settings_.suits = ctx_.settings.Settings.HandLogViewOption != 0;
    tool("suitson")->setChecked(settings_.suits);
    seatChoice->addItems({"All", "1", "2", "3", "4", "5", "6", "7"});
    seatChoice->setCurrentIndex(0);
    // Qt emits activated only for a choice the user makes, so setting the index from code never
    // restarts the listing.
    connect(seatChoice, &QComboBox::activated, this, [this] { ComboChange(); });
    connect(bonusChoice, &QComboBox::activated, this, [this] { ComboChange(); });
    // 9. The program's colours; the listing starts on its first page.
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    // Must come before the stats_output call below, which indexes PageStarts with PageIndex and
    // needs at least this one entry.
    PageStarts.assign(1, ListingPosition{});
    PageIndex = 0;
    setProperty("helpContext", kViewerHelpTopic);
    resize(1100, 700);
    stats_output();
}

QAction* frmbiglog::tool(const std::string& key) const {
    return bands_->action("Band1", key);
}

void frmbiglog::stats_output() {
    // The list puts "All" at index 0, so "All" becomes -1 and the entry "1" becomes seat 0.
    settings_.seat = seatChoice->currentIndex() - 1;
    settings_.bonusFilter = bonusChoice->currentText().toStdString();
    const ListingPage page =
        listHandLog(log_.reader(), PageStarts[static_cast<std::size_t>(PageIndex)], settings_, false);
    if (page.unsupported) {
        // During the constructor's call the dialog is not yet running, and reject() would not keep
        // a later exec() from showing it. The flag lets showHandLogViewer drop the viewer first.
        refused_ = true;
        ctx_.ShowMessage(kStandardLogRefused);
        reject();
        return;
    }
    GSH->setDescription(page.grid);
    pnlSelect->setText(QString::fromStdString(page.caption));
    tool("Back")->setEnabled(page.backEnabled);
    tool("Next")->setEnabled(page.nextEnabled);
    // Drops the starts recorded beyond the page shown, then adds the one that follows it. With
    // PageIndex 2 and five entries, the list is cut to three and grows to four. The entry is added
    // even when Next is disabled; the disabled tool is what ends the paging.
    PageStarts.resize(static_cast<std::size_t>(PageIndex) + 1);
    PageStarts.push_back(page.next);
}

void frmbiglog::ToolClick(const std::string& key) {
    if (key == "Back") {
        PageIndex = std::max(PageIndex - 1, 0);
        stats_output();
    } else if (key == "Next") {
        if (PageIndex + 1 < static_cast<int>(PageStarts.size())) ++PageIndex;
        stats_output();
    } else if (key == "Excel") {
        ExcelOut();
    } else if (key == "Print") {
        cmdPrint_Click();
    } else if (key == "suitson") {
        // The page starts are kept, so the same page is drawn again with or without suits. The
        // setting is stored as -1 or 0, and the constructor takes any nonzero value as on.
        settings_.suits = !settings_.suits;
        ctx_.settings.update([&](SettingsRecord& s) { s.HandLogViewOption = settings_.suits ? -1 : 0; });
        tool("suitson")->setChecked(settings_.suits);
        stats_output();
    } else if (key == "Exit2") {
        reject();
        return;
    } else if (key == "Help") {
        ctx_.ask().showHelp(kViewerHelpTopic);
    }
}

// Page starts found under the old filter do not fit the new one, so the list of starts is thrown
// away and the listing begins again at the top of the log.
void frmbiglog::ComboChange() {
    PageIndex = 0;
    PageStarts.assign(1, ListingPosition{});
    stats_output();
}

// Works with settings_ as the last stats_output left them, so the export carries the filters on
// screen. It takes the text lines of the listing where the screen takes its grid.
void frmbiglog::ExcelOut() {
    // The log from the page shown on, at most 100,000 rows, replaces the
    // export file at once.
    const ListingPage page =
        listHandLog(log_.reader(), PageStarts[static_cast<std::size_t>(PageIndex)], settings_, true);
    const fs::path file = ctx_.folders.data / kExportFileName;
    try {
        std::string text;
        for (const std::string& line : page.lines)
            text += line;
        writeFileAtomic(file, Bytes(text.begin(), text.end()));
    } catch (const std::exception& e) {
        ctx_.ShowMessage(std::string("The export could not be written: ") + e.what());
        return;
    }
    // The file is already written at this point, so a missing spreadsheet program brings a warning
    // only, and the message with the file's path still follows.
    if (!openExport || !openExport(file))
        ctx_.desktop.showWarningBox(this, "EXCEL Not Found", "Could not find EXCEL");
    stats_output();
    ctx_.ShowMessage("Output to " + file.string());
}

void frmbiglog::cmdPrint_Click() {
    const grid::GridDescription& listing = GSH->description();
    // The heading takes one row, so a count of 1 means a listing without hands.
    if (listing.rows() <= 1) {
        ctx_.ShowMessage(kNothingToPrint);
        return;
    }
    // The listing shown, with the caption the viewer gives it, in the
    // print preview.
    ReportJob job;
    job.kind = report::kHandLogReport;
    job.preview = true;
    // The listing and the report texts are captured by value, so drawing the report does not
    // depend on the grid or on this window still being there.
    job.draw = [listing, log = HandLogReport{pnlSelect->text().toStdString(), "ZbData", report::reportDateText()}](
                   report::ReportDocument& doc) { PrintHandLogReport(doc, log, listing); };
    ctx_.reports().requestReport(this, job);
}

void showHandLogViewer(AppContext& context, QWidget* owner, bool tellWhenEmpty) {
    const auto path = findFileNoCase(context.folders.data, "KLog.ZB");
    if (!path) {
        if (tellWhenEmpty) context.ShowMessage(kNoLogFound);
        return;
    }
    HandLogFile log(*path);
    if (log.records() == 0) {
        if (tellWhenEmpty) context.ShowMessage(kNoLogFound);
        return;
    }
    // The viewer keeps only a reference to the log. Being declared after it, the viewer is
    // destroyed first.
    frmbiglog viewer(context, log, owner);
    if (viewer.refused()) return;
    viewer.setWindowState(Qt::WindowMaximized);
    viewer.exec();
}

}  // namespace zb::results
