// The chart window ("ZbChart"); see chart_window.h.
#include "app/tools/widgets/chart_window.h"

#include <QApplication>
#include <QBuffer>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QLineEdit>
#include <QPainter>
#include <QSaveFile>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/context/app_context.h"
#include "app/tools/logic/chart_model_description.h"
#include "app/tools/logic/spreadsheet_frame.h"
#include "app/tools/widgets/chart_model_view.h"
#include "common/chart/qt/chart_painter.h"
#include "common/report/report_document.h"
#include "common/report/report_kinds.h"
#include "common/report/report_layout.h"
#include "common/services/qt/colour_scheme.h"
#include "common/services/qt/file_dialogs.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::tools {

namespace {

// These numbers are not what a click is judged by: runTool() compares tool names. That is why the
// three paste items can share PasteMode, and why a name changed in chartBands() must be changed in
// runTool() as well.
enum class ChartCommand { Wizard, Styles, Designer, Mode, PasteMode, Paste, Open, Save, PrintSetup, Print, Help, Exit, Lines };

// The window's tool bar "GBar2" and the drop-down "mnuMode".
bands::BandSet chartBands() {
    using bands::button;
    bands::Band bar{"GBar2", "Chart", bands::BandKind::ToolBar, {}};
    bar.tools = {button(ChartCommand::Wizard, "Wizard", "Wizard"),
                 button(ChartCommand::Styles, "Styles", "Styles"),
                 button(ChartCommand::Designer, "Designer", "Designer"),
                 bands::opener(ChartCommand::Mode, "Mode", "Mode", "mnuMode", "Copy current selection to clipboard"),
                 button(ChartCommand::Paste, "Paste", "Paste", "Paste clipboard contents into document"),
                 button(ChartCommand::Open, "open", "Open", "Opens or finds a file"),
                 button(ChartCommand::Save, "Save", "Save", "Saves current active file"),
                 button(ChartCommand::PrintSetup, "printsetup", "Print Setup", "Set up printer properties"),
                 button(ChartCommand::Print, "Print", "Print", "Print current file"),
                 button(ChartCommand::Help, "Help", "&Help"),
                 button(ChartCommand::Exit, "Exit", "Exit", "Closes active file")};
    bands::Band mode{"mnuMode", "Mode", bands::BandKind::Menu, {}};
    mode.tools = {button(ChartCommand::PasteMode, "Link to ZbSpread", "Link to ZbSpread"),
                  button(ChartCommand::PasteMode, "Paste Row Labels", "Paste Row Labels"),
                  button(ChartCommand::PasteMode, "Data Only", "Data Only")};
    // The window ticks these items itself, first in the constructor and then in DoPaste(), which
    // clears all three before ticking one.
    for (auto& t : mode.tools) t.check = bands::CheckRule::SetByWindow;
    return {bar, mode};
}

// An empty decimal point is replaced by "." so that numbers can still be written and read; the
// thousands separator is taken as it comes, even when empty.
fmt::FormatLocale userLocale() {
    fmt::FormatLocale l;
    const QLocale system;
    l.decimalPoint = system.decimalPoint().toStdString();
    l.thousandsSeparator = system.groupSeparator().toStdString();
    if (l.decimalPoint.empty()) l.decimalPoint = ".";
    return l;
}

constexpr int kChartWindowHelpTopic = 121;

// The report kind of a printed chart.
constexpr int kChartPrint = 121;

}  // namespace

// The order matters here: the tool bar and view are made first, the default look goes onto the
// empty chart, the mode's builder or DoPaste() fills it, the title is set, and only then is it
// drawn.
ChartWindow::ChartWindow(AppContext& context, const ChartRequest& request, QWidget* parent)
    : QDialog(parent), ctx_(context), request_(request), mode_(chartModeOf(request)), chart_(userLocale()) {
    setObjectName("ZbChart");
    setWindowTitle("ZbChart Charting Facility");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    bands_ = std::make_unique<bands::BandWidgets>(chartBands(), static_cast<QWidget&>(*this));
    layout->addWidget(bands_->bar("GBar2"));
    view_ = new ChartModelView(this);
    layout->addWidget(view_, 1);
    // Every tool, button or menu item, ends in runTool() with its name; the second argument is not
    // used.
    bands_->onTool([this](const bands::Tool& tool, bool) { runTool(tool.name); });

    applyDefaultLook(chart_, flat(), mode_);
    // Only a custom chart offers printing; a risk or an index chart does not.
    if (mode_ != ChartMode::Custom) {
        bands_->setVisible("Print", false);
        bands_->setVisible("printsetup", false);
    }
    switch (mode_) {
        case ChartMode::Risk:
            bands_->setEnabled("Mode", false);
            buildRiskChart(request_, chart_, flat());
            break;
        case ChartMode::Index: {
            bands_->setEnabled("Mode", false);
            bands::Tool list;
            list.command = static_cast<int>(ChartCommand::Lines);
            list.name = "ChList";
            list.caption = " Index";
            list.kind = bands::ToolKind::DropDown;
            list.width = 250;
            bands_->addTool("GBar2", list);
            // The lines of the report the requester hands over, wherever the
            // generation's end has put it.
            indexLines_.clear();
            // A report that is not named or cannot be read leaves the list empty, and the chart is
            // then built from the request just as it came.
            if (!request_.indexReport.empty()) {
                try {
                    indexLines_ = readIndexReportFile(request_.indexReport);
                } catch (const std::exception&) {
                    indexLines_.clear();
                }
            }
            if (QComboBox* box = bands_->dropDown("ChList")) {
                box->clear();
                for (const auto& title : indexLineTitles(indexLines_)) box->addItem(QString::fromStdString(title));
                // The first report line goes into the request before the chart is built, so the
                // chart agrees with the entry the drop-down shows first.
                if (!indexLines_.empty()) fillIndexRequest(request_, indexLines_[0], false);
                // The activated signal comes from the user's choice only, so the setCurrentIndex()
                // in chooseIndexLine() does not call back into it.
                connect(box, &QComboBox::activated, this, [this](int k) { chooseIndexLine(k); });
            }
            buildIndexChart(request_, chart_, flat());
            break;
        }
        case ChartMode::Custom:
            break;
    }
    // A linked chart follows its cells while the window is open.
    follow_ = new QTimer(this);
    follow_->setInterval(500);
    connect(follow_, &QTimer::timeout, this, &ChartWindow::followLink);
    // ChartPasteMode is 1 for a link, 0 for a copy with row labels and 2 for data only; runTool()
    // maps the item names to the same numbers, so the two places must agree.
    const int paste = ctx_.settings.Settings.ChartPasteMode;
    bands_->setChecked("Link to ZbSpread", paste == 1);
    bands_->setChecked("Paste Row Labels", paste == 0);
    bands_->setChecked("Data Only", paste == 2);
    if (mode_ == ChartMode::Custom) DoPaste();
    // The title names what is plotted: for an index chart the report's line
    // charted first, not the line the request was made from.
    chart_.title = chartTitleOf(request_);
    redraw();
    // This is the size the window returns to when the user takes it out of the maximized state.
    resize(1100, 760);
    setWindowState(windowState() | Qt::WindowMaximized);
}

// Defined here and not in the header, where BandWidgets is only declared: the unique_ptr needs the
// whole type to delete it.
ChartWindow::~ChartWindow() = default;

// Any DefaultChartType but 0 means flat. The setting is read at each call, so a change made by the
// Styles tool counts from the next drawing on.
bool ChartWindow::flat() const { return ctx_.settings.Settings.DefaultChartType != 0; }

// The width is read at the moment of drawing, and a window exactly kWideChartWindow wide still
// counts as narrow.
ChartWindowLook ChartWindow::windowLook() const {
    ChartWindowLook look;
    look.wide = width() > kWideChartWindow;
    look.twipsPerPixel = screenTwipsPerPixel(this);
    look.titlePicture = (ctx_.folders.work / kTitlePictureName).string();
    return look;
}

void ChartWindow::redraw() {
    const ChartWindowLook look = windowLook();
    // Remembered so that resizeEvent() redraws only when the width crosses the line, not at every
    // step of a drag.
    drawnWide_ = look.wide;
    view_->setModel(chart_, look);
}

void ChartWindow::resizeEvent(QResizeEvent* event) {
    QDialog::resizeEvent(event);
    // A window made wider or narrower than the line between the two sets
    // of fonts draws its chart again in the other.
    if ((width() > kWideChartWindow) != drawnWide_) redraw();
}

const chart::ChartDescription& ChartWindow::description() const {
    return view_->description();
}

QWindow* ChartWindow::graph3D() const {
    return view_->graph3D();
}

// Puts the default look back on the chart in hand and draws it; the data stay, as nothing is built
// again from the request.
void ChartWindow::lookChanged() {
    applyDefaultLook(chart_, flat(), mode_);
    redraw();
}

void ChartWindow::runTool(const std::string& name) {
    if (name == "Wizard") {
        properties();
        lookChanged();
    } else if (name == "Styles") {
        // Switches between flat and not flat: 0 becomes -1, and -1 or any other value becomes 0.
        ctx_.settings.update([](SettingsRecord& s) { s.DefaultChartType = s.DefaultChartType != 0 ? 0 : -1; });
        lookChanged();
    } else if (name == "Designer") {
        properties();
    } else if (name == "Link to ZbSpread" || name == "Paste Row Labels" || name == "Data Only") {
        const int paste = name == "Link to ZbSpread" ? 1 : name == "Paste Row Labels" ? 0 : 2;
        // The setting is stored before DoPaste() runs, because DoPaste() takes its mode from the
        // settings and not from an argument.
        ctx_.settings.update([paste](SettingsRecord& s) { s.ChartPasteMode = static_cast<std::int16_t>(paste); });
        DoPaste();
    } else if (name == "Paste") {
        pasteClipboard();
    } else if (name == "open" || name == "Save") {
        const bool open = name == "open";
        const QString folder = QString::fromStdString(ctx_.folders.work.string());
        const QString file = open ? QFileDialog::getOpenFileName(this, "Open Chart File", folder, "*.vtc",
                                                                 nullptr, fileDialogOptions())
                                  : QFileDialog::getSaveFileName(this, "Save Chart File", folder + "/*.vtc",
                                                                 "*.vtc", nullptr, fileDialogOptions());
        if (file.isEmpty()) {
            ctx_.ask().message(open ? "Canceled" : "Canceled: the file dialog was closed");
            return;
        }
        if (open) {
            openChartFile(file);
        } else {
            // "odds" is saved as "odds.vtc", while "ODDS.VTC" keeps its name because the ending is
            // compared without regard to case.
            saveChartFile(file.endsWith(".vtc", Qt::CaseInsensitive) ? file : file + ".vtc");
        }
    } else if (name == "printsetup") {
        ctx_.reports().printerSetup(this);
    } else if (name == "Print") {
        print();
    } else if (name == "Help") {
        ctx_.ask().showHelp(kChartWindowHelpTopic);
    } else if (name == "Exit") {
        accept();
    }
}

void ChartWindow::chooseIndexLine(int k) {
    // The index may come from a caller other than the drop-down, so one outside the lines read is
    // ignored; with no lines, that is every index.
    if (k < 0 || k >= static_cast<int>(indexLines_.size())) return;
    fillIndexRequest(request_, indexLines_[k], false);
    // Brings the drop-down into step when the line was chosen by a call and not by the user.
    if (QComboBox* box = bands_->dropDown("ChList")) box->setCurrentIndex(k);
    chart_.title = request_.style + "     ";
    buildIndexChart(request_, chart_, flat());
    redraw();
}

bool ChartWindow::openChartFile(const QString& path) {
    QFile file(path);
    // Stays empty both when the file cannot be opened and when its text is no chart, so one
    // message serves both. The chart in hand is replaced only after the whole file has been read.
    std::optional<ChartModel> read;
    if (file.open(QIODevice::ReadOnly)) read = ChartModel::fromJson(file.readAll().toStdString(), chart_.locale());
    if (!read) {
        ctx_.ask().message("The chart file " + path.toStdString() + " could not be read; the chart is unchanged.");
        return false;
    }
    chart_ = std::move(*read);
    redraw();
    return true;
}

bool ChartWindow::saveChartFile(const QString& path) {
    // Written beside the file and renamed over it, so a failed save leaves
    // the old file whole.
    QSaveFile file(path);
    const std::string text = chart_.toJson();
    // The steps run in order and stop at the first failure. Only commit() puts the new file in
    // place of the old; without it QSaveFile drops what was written.
    if (!file.open(QIODevice::WriteOnly) || file.write(text.data(), static_cast<qint64>(text.size())) < 0 ||
        !file.commit()) {
        ctx_.ask().message("The chart file " + path.toStdString() + " could not be written.");
        return false;
    }
    return true;
}

QImage ChartWindow::picture(QSize size) const {
    QImage image = view_->picture(size);
    QPainter painter(&image);
    // On screen the footnote is a label of its own below the plot, so a picture needs it painted
    // in. It takes the lowest 30 pixels: from 970 down in a picture 1000 high.
    if (!chart_.footnote.empty()) {
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, size.height() - 30, size.width(), 30), Qt::AlignCenter,
                         QString::fromStdString(chart_.footnote));
    }
    return image;
}

void ChartWindow::print() {
    // The chart as a picture across a landscape-wide block of the page.
    const QImage image = picture(QSize(1500, 1000));
    QByteArray png;
    {
        // The buffer writes straight into `png`; the inner block closes it before the bytes are
        // copied out.
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
    }
    report::ReportPicture pic{image.width(), image.height(), std::vector<std::uint8_t>(png.begin(), png.end())};
    ReportJob job;
    job.kind = kChartPrint;
    // The picture and the title are captured by value, so the drawing needs neither this window
    // nor its chart, whenever it is run.
    job.draw = [pic, title = chart_.title](report::ReportDocument& doc) {
        report::Opening opening;
        opening.documentName = "Chart";
        opening.headerCentre = title;
        opening.footer = report::plainFooter("ZbData");
        if (!report::openReport(doc, opening)) return;
        // 9000 by 6000 twips, centred between the margins.
        constexpr int kWidth = 9000, kHeight = 6000, kTop = 1400;
        const int room = doc.pageWidth() - report::kLeftMargin - doc.rightMargin();
        // A narrow page shrinks the block and keeps its shape. With room for 10000 twips it stays
        // 9000 by 6000 and starts 500 in from the left margin; with room for 7200 it becomes 7200
        // by 4800 and starts at the margin.
        const int width = std::min(kWidth, room);
        const int height = kHeight * width / kWidth;
        const int left = report::kLeftMargin + (room - width) / 2;
        doc.picture(pic, report::TwipRect{left, kTop, left + width, kTop + height});
    };
    ctx_.reports().requestReport(this, job);
}

// The mode in the settings decides the source: the selected cells as a link, the clipboard's text,
// or a copy of the selection. Each branch leaves its reason in `refused` when it fails, and the
// end of the method tells it or redraws.
void ChartWindow::DoPaste() {
    SpreadsheetPort& sheets = ctx_.windows.spreadsheet();
    const int paste = ctx_.settings.Settings.ChartPasteMode;
    for (const char* item : {"Link to ZbSpread", "Paste Row Labels", "Data Only"}) bands_->setChecked(item, false);
    const std::optional<std::string> item = pasteModeItem(paste);
    // A setting that matches none of the three items ends the paste here, with no item ticked and
    // the chart untouched.
    if (!item) return;
    WorkbookDocument* document = sheets.activeWorkbook();
    // All three modes need an active workbook, Data Only included. The test stands before
    // chartPasteRunning(true), so this return cannot leave that state switched on.
    if (!document) {
        ctx_.ask().message(kMustSelectSomeData);
        return;
    }
    std::string refused;
    // Paired with the chartPasteRunning(false) after the switch: a case must leave by break and
    // not by return, or the spreadsheet would go on being told that a paste is running.
    sheets.chartPasteRunning(true);
    switch (paste) {
        case kLinkToSheet: {
            const ChartLink link = linkOfSelection(document->TableName, document->book);
            refused = chartFromLink(link, document->book, chart_);
            // The link is kept only once it has given a chart. A refused selection leaves an
            // earlier link, and the timer that follows it, as they were.
            if (refused.empty()) {
                link_ = link;
                follow_->start();
            }
            break;
        }
        case kDataOnly:
            // The link goes before the new data come in; otherwise the next tick would read the
            // linked cells and draw them over what was pasted.
            link_.reset();
            follow_->stop();
            if (!chart_.pasteTable(QApplication::clipboard()->text().toStdString()))
                refused = "The clipboard holds no table to chart.";
            break;
        default:
            link_.reset();
            follow_->stop();
            refused = copySelectionToChart(document->book, chart_);
            if (refused.empty()) sheets.selectionMoved();
            break;
    }
    sheets.chartPasteRunning(false);
    // The item is ticked even when the paste was refused, since it shows the mode in the settings
    // and not the outcome.
    bands_->setChecked(*item, true);
    if (!refused.empty()) {
        ctx_.ask().message(refused);
        return;
    }
    redraw();
}

void ChartWindow::followLink() {
    if (!link_) return;
    WorkbookDocument* document = ctx_.windows.spreadsheet().workbookNamed(link_->book);
    if (!document) return;  // the workbook has closed: the chart keeps what it last showed
    // The cells are read into a copy, so a link that can no longer be charted leaves the shown
    // chart whole. Equal charts are not redrawn, which spares a drawing at every tick, two a
    // second, while nothing changes.
    ChartModel next = chart_;
    if (!chartFromLink(*link_, document->book, next).empty() || next == chart_) return;
    chart_ = std::move(next);
    redraw();
}

void ChartWindow::pasteClipboard() {
    if (!chart_.pasteTable(QApplication::clipboard()->text().toStdString())) {
        ctx_.ask().message("The clipboard holds no table to chart.");
        return;
    }
    redraw();
}

// The fields are filled from the chart and written back only after OK; Cancel or closing the
// dialog leaves the chart as it was, without a redraw.
void ChartWindow::properties() {
    QDialog dialog(this);
    dialog.setWindowTitle("Chart Properties");
    auto* form = new QFormLayout(&dialog);
    auto* title = new QLineEdit(QString::fromStdString(chart_.title), &dialog);
    auto* type = new QComboBox(&dialog);
    // Each entry carries its chart type as item data. The type is found and read back by that
    // value, so the order of the entries can change freely.
    type->addItem("Line", chartType::Line);
    type->addItem("Area", chartType::Area);
    type->addItem("3-D Area", chartType::Area3D);
    // findData() gives -1 for a type that is not in the list, and the box then shows the first
    // entry, Line.
    type->setCurrentIndex(std::max(0, type->findData(chart_.type)));
    auto* xTitle = new QLineEdit(QString::fromStdString(chart_.xAxis.title), &dialog);
    auto* yTitle = new QLineEdit(QString::fromStdString(chart_.yAxis.title), &dialog);
    form->addRow("Title:", title);
    form->addRow("Chart type:", type);
    form->addRow("X axis title:", xTitle);
    form->addRow("Y axis title:", yTitle);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    if (dialog.exec() != QDialog::Accepted) return;
    chart_.title = title->text().toStdString();
    chart_.type = type->currentData().toInt();
    chart_.xAxis.title = xTitle->text().toStdString();
    chart_.yAxis.title = yTitle->text().toStdString();
    redraw();
}

}  // namespace zb::tools
