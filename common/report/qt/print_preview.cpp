// The print preview window; see print_preview.h.
#include "common/report/qt/print_preview.h"

#include <QApplication>
#include <QComboBox>
#include <QDesktopServices>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QDialogButtonBox>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

#include "common/report/qt/job_printer.h"
#include "common/report/qt/report_logo.h"
#include "common/report/report_html.h"
#include "common/report/report_kinds.h"
#include "common/report/report_layout.h"

namespace zb::report {

namespace {

// Shows a report in a modal window, from which it can be printed, opened as HTML or charted.
// showReport builds the window; load fills the zoom lists and calls PrintReport, which draws the
// document with the drawer registered for its kind. request_.printRequested then picks the path:
// true lays the pages out for the preview, false sends them straight to a printer. The Print
// command draws a second document, so the one on view keeps its pages and chart record. The scroll
// bar holds the current page, and the preview area and the label follow it.
const char* const kZoomModes[] = {"Percentage", "Thumbnail", "TwoPages", "WholePage", "PageWidth", "Stretch"};
const char* const kZoomPercentages[] = {"35", "50", "75", "100", "150", "200"};
constexpr int kStartZoomPercentage = 2;  // "75"
constexpr int kPanelWidth = 190;
constexpr int kBarThickness = 6;

// The printer's paper, portrait, in twips.
PageSize paperOf(const QPrinter& printer) {
    const QSize points = printer.pageLayout().pageSize().sizePoints();
    const int a = points.width() * kTwipsPerPoint;
    const int b = points.height() * kTwipsPerPoint;
    // The shorter side comes first whichever way round the paper is defined; orientationOf carries
    // the turn separately. A4, 595 x 842 points, gives 11900 x 16840 twips.
    return {std::min(a, b), std::max(a, b)};
}

Orientation orientationOf(const QPrinter& printer) {
    return printer.pageLayout().orientation() == QPageLayout::Landscape ? Orientation::Landscape
                                                                        : Orientation::Portrait;
}

QFrame* decorativeBar(QWidget* parent, const QColor& colour, const char* name) {
    auto* bar = new QFrame(parent);
    bar->setObjectName(name);
    bar->setAutoFillBackground(true);
    QPalette p = bar->palette();
    // darker(125) divides the brightness by 1.25 (200 becomes 160), which sets the bars off from
    // the panel of the same base colour.
    p.setColor(QPalette::Window, colour.darker(125));
    bar->setPalette(p);
    return bar;
}

}  // namespace

// The pointer leads into the map itself, so it holds only while that entry stays there. A kind
// without a drawer gives null, which drawDocument turns into an empty result.
const ReportDrawer* ReportDrawers::find(int kind) const {
    const auto found = drawers_.find(kind);
    return found == drawers_.end() ? nullptr : &found->second;
}

bool DesktopPreviewServices::openFile(const std::filesystem::path& file) {
    // fromLocalFile takes the text as a path; read as URL text, a "#" or "%" in a folder name
    // would be misunderstood.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

std::unique_ptr<QPrintDialog> printerSetupDialog(QPrinter& printer, QWidget* owner) {
    auto dialog = std::make_unique<QPrintDialog>(&printer, owner);
    dialog->setWindowTitle("Printer Setup");
    // Accepting this dialog keeps a choice and prints nothing, so its OK button gets another
    // caption. The button is looked up among the dialog's children; where the platform's dialog
    // has no such button box, the loop finds nothing and the caption stays.
    for (QDialogButtonBox* buttons : dialog->findChildren<QDialogButtonBox*>())
        if (QPushButton* keep = buttons->button(QDialogButtonBox::Ok)) keep->setText(kKeepPrinterChoice);
    return dialog;
}

bool DesktopPreviewServices::choosePrinter(QPrinter& printer, QWidget* owner) {
    const std::unique_ptr<QPrintDialog> dialog = printerSetupDialog(printer, owner);
    // The dialog works on the caller's printer, so an accepted choice is already in it when this
    // returns true.
    return dialog->exec() == QDialog::Accepted;
}

bool DesktopPreviewServices::showIndexChart(const IndexChartRequest&, QWidget*) {
    return false;
}

PrintPreview::PrintPreview(ReportRequest request, const ReportDrawers& drawers, ReportMessages& messages,
                           PreviewDesktop& desktop, PreviewSettings settings, QWidget* parent)
    : QDialog(parent),
      request_(request),
      drawers_(drawers),
      messages_(messages),
      desktop_(desktop),
      settings_(std::move(settings)) {
    // Read from settings_, as the parameter has been moved from. It has to come before
    // buildWindow, which hands printer_ to the preview widget.
    if (settings_.printer) printer_ = settings_.printer;
    // These kinds override what the caller asked for: PrintReport takes the printer path and load
    // returns false, so the window is not shown.
    if (printsStraightAway(request_.kind)) request_.printRequested = false;
    setObjectName("ppv");
    setWindowTitle("Print Preview");
    setModal(true);
    buildWindow();
}

PrintPreview::~PrintPreview() = default;

void PrintPreview::buildWindow() {
    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    // The preview area, framed by the decorative bars at its top and left.
    auto* previewSide = new QVBoxLayout;
    previewSide->setSpacing(0);
    auto* topBar = decorativeBar(this, settings_.panelColour, "WebBar0");
    topBar->setFixedHeight(kBarThickness);
    previewSide->addWidget(topBar);
    auto* previewRow = new QHBoxLayout;
    previewRow->setSpacing(0);
    auto* leftBar = decorativeBar(this, settings_.panelColour, "WebBar1");
    leftBar->setFixedWidth(kBarThickness);
    previewRow->addWidget(leftBar);
    // The widget paints through this same printer, so it must outlive the window, and a choice
    // made in Printer Setup reaches the preview at its next update.
    VSP = new QPrintPreviewWidget(printer_, this);
    VSP->setObjectName("VSP");
    previewRow->addWidget(VSP, 1);
    previewSide->addLayout(previewRow, 1);
    outer->addLayout(previewSide, 1);
    auto* rightBar = decorativeBar(this, settings_.panelColour, "WebBar5");
    rightBar->setFixedWidth(kBarThickness);
    outer->addWidget(rightBar);

    // The command panel on the right.
    SSPanel1 = new QFrame(this);
    SSPanel1->setObjectName("SSPanel1");
    SSPanel1->setFixedWidth(kPanelWidth);
    SSPanel1->setAutoFillBackground(true);
    QPalette panel = SSPanel1->palette();
    panel.setColor(QPalette::Window, settings_.panelColour);
    SSPanel1->setPalette(panel);
    auto* commands = new QVBoxLayout(SSPanel1);
    auto makeButton = [this](const char* name, const QString& caption, QStyle::StandardPixmap icon,
                             const QString& tip) {
        // SSPanel1 must be the parent: the methods that disable and enable the controls find them
        // as its children.
        auto* button = new QPushButton(caption, SSPanel1);
        button->setObjectName(name);
        button->setIcon(style()->standardIcon(icon));
        button->setToolTip(tip);
        return button;
    };
    commands->addWidget(new QLabel("Zoom", SSPanel1));
    cmbZoomMode = new QComboBox(SSPanel1);
    cmbZoomMode->setObjectName("cmbZoomMode");
    commands->addWidget(cmbZoomMode);
    cmbZoom = new QComboBox(SSPanel1);
    cmbZoom->setObjectName("cmbZoom");
    commands->addWidget(cmbZoom);
    commands->addSpacing(12);
    commands->addWidget(new QLabel("Page", SSPanel1));
    scrlPage = new QScrollBar(Qt::Horizontal, SSPanel1);
    scrlPage->setObjectName("scrlPage");
    scrlPage->setRange(1, 1);
    scrlPage->setValue(1);
    commands->addWidget(scrlPage);
    lblPage = new QLabel("1 of 1", SSPanel1);
    lblPage->setObjectName("lblPage");
    lblPage->setAlignment(Qt::AlignCenter);
    commands->addWidget(lblPage);
    auto* pageButtons = new QHBoxLayout;
    cmdFirst = makeButton("cmdFirst", QString(), QStyle::SP_MediaSkipBackward, "First page");
    cmdPrevious = makeButton("cmdPrevious", QString(), QStyle::SP_MediaSeekBackward, "Previous page");
    cmdNext = makeButton("cmdNext", QString(), QStyle::SP_MediaSeekForward, "Next page");
    cmdLast = makeButton("cmdLast", QString(), QStyle::SP_MediaSkipForward, "Last page");
    for (QPushButton* b : {cmdFirst, cmdPrevious, cmdNext, cmdLast})
        pageButtons->addWidget(b);
    commands->addLayout(pageButtons);
    commands->addSpacing(12);
    cmdPrint = makeButton("cmdPrint", "Print", QStyle::SP_DialogSaveButton, "Print the report");
    cmdPrinterSetup = makeButton("cmdPrinterSetup", "Printer Setup", QStyle::SP_FileDialogDetailedView,
                                 "Choose the printer (or a PDF file) and its paper");
    cmdHTML = makeButton("cmdHTML", "HTML", QStyle::SP_FileDialogContentsView, "Open the report as HTML");
    cmdChart = makeButton("cmdChart", "Chart", QStyle::SP_FileDialogInfoView, "Chart the index report");
    cmdExit = makeButton("cmdExit", "Exit", QStyle::SP_DialogCloseButton, "Close the preview");
    for (QPushButton* b : {cmdPrint, cmdPrinterSetup, cmdHTML, cmdChart})
        commands->addWidget(b);
    commands->addStretch(1);
    commands->addWidget(cmdExit);
    outer->addWidget(SSPanel1);

    // The signals are joined last, so the range and value given to scrlPage above could not run
    // scrlPage_Change before lblPage existed. A combo box emits activated for the user's choice
    // only, not for setCurrentIndex.
    connect(cmbZoom, &QComboBox::activated, this, &PrintPreview::cmbZoom_Click);
    connect(cmbZoomMode, &QComboBox::activated, this, &PrintPreview::cmbZoomMode_Click);
    connect(cmdFirst, &QPushButton::clicked, this, &PrintPreview::cmdFirst_Click);
    connect(cmdPrevious, &QPushButton::clicked, this, &PrintPreview::cmdPrevious_Click);
    connect(cmdNext, &QPushButton::clicked, this, &PrintPreview::cmdNext_Click);
    connect(cmdLast, &QPushButton::clicked, this, &PrintPreview::cmdLast_Click);
    connect(cmdPrint, &QPushButton::clicked, this, &PrintPreview::cmdPrint_Click);
    connect(cmdPrinterSetup, &QPushButton::clicked, this, &PrintPreview::cmdPrinterSetup_Click);
    connect(cmdHTML, &QPushButton::clicked, this, &PrintPreview::cmdHTML_Click);
    connect(cmdChart, &QPushButton::clicked, this, &PrintPreview::cmdChart_Click);
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::reject);
    connect(scrlPage, &QScrollBar::valueChanged, this, &PrintPreview::scrlPage_Change);
    connect(VSP, &QPrintPreviewWidget::paintRequested, this, &PrintPreview::paintPreview);
    connect(VSP, &QPrintPreviewWidget::previewChanged, this, &PrintPreview::previewChanged);
    resize(1000, 760);
}

bool PrintPreview::load() {
    // 5-6. Page 1; zoom 75 % listed, the whole page shown.
    for (const char* percentage : kZoomPercentages)
        cmbZoom->addItem(percentage);
    cmbZoom->setCurrentIndex(kStartZoomPercentage);
    // The order of kZoomModes must match the values of ZoomMode, because list index and enum value
    // are cast into each other.
    for (const char* mode : kZoomModes)
        cmbZoomMode->addItem(mode);
    cmbZoomMode->setCurrentIndex(static_cast<int>(ZoomMode::WholePage));
    // Called by hand, since setCurrentIndex does not emit activated. No pages are laid out yet, so
    // this sets up the view for a page count of 1.
    cmbZoomMode_Click(static_cast<int>(ZoomMode::WholePage));
    // 7. The Chart command only while an index report may be charted.
    cmdChart->setVisible(request_.indexChartFlag);
    // 8. The report.
    const bool drawn = PrintReport(request_.kind);
    // False means there is no window to show, either after a failure or because the report went
    // straight to the printer; failed() tells the two apart.
    return drawn && request_.printRequested;
}

// Draws from scratch with the paper and orientation printer_ has now, which is how a changed
// printer choice reaches the report. The result is empty when the kind has no drawer.
std::optional<ReportDocument> PrintPreview::drawDocument(int kind, double headerSize) {
    const ReportDrawer* drawer = drawers_.find(kind);
    if (!drawer) return std::nullopt;
    // 2-5. The page set-up, the header and footer size, the kind's drawing,
    //      the end of the document.
    ReportDocument doc(reportKindName(kind), paperOf(*printer_), orientationOf(*printer_));
    doc.setUpPage();
    doc.setHeaderFooterSize(headerSize);
    (*drawer)(doc);
    // Covers drawers that leave the document open; PrintIndexReport, for one, has already ended it
    // by the time it returns.
    doc.end();
    return doc;
}

// Runs for the first drawing and again after Printer Setup. True means that pages were printed or
// put on view. The failure exits of the preview path enable the controls again, because the window
// may already be open with an earlier report.
bool PrintPreview::PrintReport(int kind) {
    failed_ = false;
    DisablePreviewControls();
    std::optional<ReportDocument> doc = drawDocument(kind, kPreviewHeaderSize);
    if (!doc) {
        messages_.showMessage("The " + reportKindName(kind) +
                              " is not part of this build; nothing was printed.");
        EnablePreviewControls();
        failed_ = true;
        return false;
    }
    if (!request_.printRequested) {
        // Straight to the printer; the window is never shown.
        const PrintOutcome outcome = printReport(*doc, *printerForJob(*printer_));
        if (outcome.failure) messages_.showMessage(*outcome.failure);
        // Success goes by pages, not by the message: a job that printed 3 pages and then failed
        // shows its failure but still counts as printed.
        failed_ = outcome.pages == 0;
        return outcome.pages > 0;
    }
    LaidOutReport laidOut = layOutReport(*doc, reportLogo());
    if (laidOut.failure || laidOut.pages.empty()) {
        messages_.showMessage(laidOut.failure
                                  ? *laidOut.failure
                                  : "The " + doc->reportName() + " has no pages. Nothing was printed.");
        EnablePreviewControls();
        failed_ = true;
        return false;
    }
    // Stored only once the layout has pages, so a failed redraw leaves the earlier document and
    // its pages on view.
    document_ = std::move(doc);
    laidOut_ = std::move(laidOut);
    // The HTML rendering of the document now on view.
    htmlFailure_.reset();
    // A failed write does not stop the preview. Its message is kept for cmdHTML_Click, and the
    // reset above keeps an old failure from blocking a file written now.
    try {
        writeReportHtml(htmlFile(), *document_, reportLogoPng());
    } catch (const std::exception& e) {
        htmlFailure_ = e.what();
    }
    // The update calls paintPreview, which reads laidOut_, so the new pages must be stored before
    // it. showPage comes after, when the widget has its new sheets.
    VSP->updatePreview();
    showPage(1);
    EnablePreviewControls();
    return true;
}

void PrintPreview::paintPreview(QPrinter* target) {  // the preview's printer, in preview mode
    // The widget can ask for a painting before a report is laid out; it then gets nothing drawn.
    if (!target || laidOut_.pages.empty()) return;
    // Sheet n has to show page n beside page n + 1, because scrlPage_Change asks the widget for
    // the sheet numbered like the shown page.
    if (twoPages_)
        printPagesSideBySide(laidOut_, *target);
    else
        printLaidOutReport(laidOut_, *target);
}

void PrintPreview::DisablePreviewControls() {
    for (QWidget* w : SSPanel1->findChildren<QWidget*>())
        w->setEnabled(false);
    VSP->setEnabled(false);
}

void PrintPreview::EnablePreviewControls() {
    for (QWidget* w : SSPanel1->findChildren<QWidget*>())
        w->setEnabled(true);
    VSP->setEnabled(true);
    // Must follow the loop, which has just enabled this list too; a percentage applies in
    // Percentage mode only.
    cmbZoom->setEnabled(cmbZoomMode->currentIndex() == static_cast<int>(ZoomMode::Percentage));
}

// --- zoom

void PrintPreview::cmbZoom_Click(int index) {
    // An index of -1 means no entry is chosen; its empty text would read as a zoom of 0.
    if (index < 0) return;
    const double percent = cmbZoom->itemText(index).toDouble();
    VSP->setViewMode(QPrintPreviewWidget::SinglePageView);
    // Setting a factor also ends a fit-to-view mode. "75" gives 0.75.
    VSP->setZoomFactor(percent / 100.0);
    scrlPage_Change();
}

void PrintPreview::cmbZoomMode_Click(int index) {
    const auto mode = static_cast<ZoomMode>(index);
    cmbZoom->setEnabled(mode == ZoomMode::Percentage);
    // Only entering or leaving two-page mode changes what paintPreview draws, so other changes
    // skip the repaint: WholePage to PageWidth compares false with false. The flag is set before
    // the update because paintPreview reads it.
    if ((mode == ZoomMode::TwoPages) != twoPages_) {
        twoPages_ = mode == ZoomMode::TwoPages;
        VSP->updatePreview();
    }
    switch (mode) {
        case ZoomMode::Percentage:
            cmbZoom_Click(cmbZoom->currentIndex());
            // cmbZoom_Click has already run scrlPage_Change.
            return;
        case ZoomMode::Thumbnail:
            VSP->setViewMode(QPrintPreviewWidget::AllPagesView);
            break;
        case ZoomMode::TwoPages:
            // The shown page beside the one after it, on one sheet of the
            // preview (a facing-pages view would set page 1 alone).
            VSP->setViewMode(QPrintPreviewWidget::SinglePageView);
            VSP->setZoomMode(QPrintPreviewWidget::FitInView);
            break;
        case ZoomMode::WholePage:
            VSP->setViewMode(QPrintPreviewWidget::SinglePageView);
            VSP->setZoomMode(QPrintPreviewWidget::FitInView);
            break;
        case ZoomMode::PageWidth:
        case ZoomMode::Stretch:
            // A page cannot be drawn out of its proportions: stretched, it
            // fills the view's width.
            VSP->setViewMode(QPrintPreviewWidget::SinglePageView);
            VSP->setZoomMode(QPrintPreviewWidget::FitToWidth);
            break;
    }
    // The number of pages shown at once depends on the mode, so the scroll steps and the label
    // need renewing even though the page is the same.
    scrlPage_Change();
}

// --- pages

int PrintPreview::pageCount() const {
    // At least 1, which keeps the scroll bar's range at 1 to 1 and gives showPage's clamp valid
    // bounds before a report is laid out.
    return laidOut_.pages.empty() ? 1 : static_cast<int>(laidOut_.pages.size());
}

int PrintPreview::shownPage() const {
    return scrlPage->value();
}

int PrintPreview::pagesAtOnce() const {
    // Tested before the view mode, because two-page mode uses SinglePageView and would count as
    // one page.
    if (twoPages_) return 2;
    switch (VSP->viewMode()) {
        case QPrintPreviewWidget::AllPagesView:
            return pageCount();
        default:
            return 1;
    }
}

void PrintPreview::showPage(int page) {
    // The maximum goes first, since the bar cuts a value to its range: going from 3 pages to 8,
    // page 8 would otherwise end up as 3.
    scrlPage->setMaximum(pageCount());
    scrlPage->setValue(std::clamp(page, 1, pageCount()));
    // The bar emits valueChanged only when the value differs. The direct call also refreshes the
    // label when the page stays 1 but the page count has changed.
    scrlPage_Change();
}

void PrintPreview::cmdFirst_Click() {
    showPage(1);
}

void PrintPreview::cmdPrevious_Click() {
    if (shownPage() == 1) return;
    // The buttons move by one page in any mode, unlike the scroll bar, which steps by
    // pagesAtOnce().
    showPage(shownPage() - 1);
}

void PrintPreview::cmdNext_Click() {
    if (shownPage() == pageCount()) return;
    showPage(shownPage() + 1);
}

void PrintPreview::cmdLast_Click() {
    showPage(pageCount());
}

// Brings the scroll steps, the preview area and the label into line with the bar's value. While
// followingPreview_ is set the preview area is left alone, since the page came from there.
void PrintPreview::scrlPage_Change() {
    // 1. A click on the bar moves by the pages shown at once.
    scrlPage->setSingleStep(pagesAtOnce());
    // With two pages at once a click goes from page 1 to 3; with all 6 pages of a report in view
    // it goes from 1 to 6, the end of the range.
    scrlPage->setPageStep(pagesAtOnce());
    // 2. The page shown.
    if (!followingPreview_ && VSP->currentPage() != shownPage()) VSP->setCurrentPage(shownPage());
    // 3-4. The label.
    lblPage->setText(QString::fromStdString(pageLabel(shownPage(), pagesAtOnce(), pageCount())));
}

void PrintPreview::previewChanged() {
    // The user turned the page inside the preview area.
    const int page = VSP->currentPage();
    // An equal page is the usual echo of a turn made through the scroll bar; returning here ends
    // the round trip.
    if (page <= 0 || page == shownPage()) return;
    // Both calls below can emit valueChanged, which runs scrlPage_Change at once. Without the
    // flag, a value in between could turn the preview away from the page the user has just
    // reached.
    followingPreview_ = true;
    scrlPage->setMaximum(pageCount());
    scrlPage->setValue(page);
    followingPreview_ = false;
    scrlPage_Change();
}

// --- commands

void PrintPreview::cmdPrint_Click() {
    // 1-2. The controls off; the next document goes to the printer.
    cmdPrint->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DisablePreviewControls();
    // Set back to true below; left false, the next Printer Setup would make PrintReport print the
    // report instead of previewing it.
    request_.printRequested = false;
    // 3-5. The report drawn again for the printer, headers of 18 points.
    std::optional<ReportDocument> doc = drawDocument(request_.kind, kPrintHeaderSize);
    std::optional<std::string> failure;
    if (!doc)
        failure = "The " + reportKindName(request_.kind) + " is not part of this build; nothing was printed.";
    else
        failure = printReport(*doc, *printerForJob(*printer_)).failure;
    // 6. The preview back on, still showing its own document.
    request_.printRequested = true;
    QApplication::restoreOverrideCursor();
    EnablePreviewControls();
    // The message waits until the cursor and the controls are back, so it does not appear under
    // the wait cursor.
    if (failure) messages_.showMessage(*failure);
}

void PrintPreview::cmdPrinterSetup_Click() {
    if (!desktop_.choosePrinter(*printer_, this)) return;
    // Paper or orientation may have changed, so the report is drawn and laid out anew, and the
    // preview returns to page 1.
    PrintReport(request_.kind);
}

void PrintPreview::cmdHTML_Click() {
    // After a failed write the file on disk may hold an earlier report or part of one, so it is
    // not opened.
    if (htmlFailure_) {
        messages_.showMessage("The HTML rendering could not be written: " + *htmlFailure_);
        return;
    }
    if (!desktop_.openFile(htmlFile()))
        messages_.showMessage(std::string(kHtmlFileName) +
                              " could not be opened: the desktop has no program that opens it.");
}

void PrintPreview::cmdChart_Click() {
    // PrintIndexReport sets the chart record from the first record of its file, so a file without
    // records ends here as well.
    if (!document_ || !document_->indexChartRecord) {
        messages_.showMessage("The report holds no index record to chart; nothing was charted.");
        return;
    }
    auto request = indexChartRequest(*document_->indexChartRecord);
    // The variant holds text when the record is not a full report. Past this return it must hold
    // the request, so the std::get below cannot throw.
    if (const auto* refusal = std::get_if<std::string>(&request)) {
        messages_.showMessageBox(*refusal);
        return;
    }
    if (!desktop_.showIndexChart(std::get<IndexChartRequest>(request), this))
        messages_.showMessage(kNoChartWindow);
}

bool showReport(const ReportRequest& request, const ReportDrawers& drawers, ReportMessages& messages,
                PreviewDesktop& desktop, const PreviewSettings& settings, QWidget* owner) {
    PrintPreview preview(request, drawers, messages, desktop, settings, owner);
    // Without a window, a report that reached the printer gives true and a failed one gives false.
    if (!preview.load()) return !preview.failed();
    preview.setWindowState(preview.windowState() | Qt::WindowMaximized);
    preview.exec();
    // True once the preview was shown, whatever was done in it; a print job that fails there is
    // reported by its message only.
    return true;
}

}  // namespace zb::report
