// The print preview `ppv` ("Print Preview"): the one window in which every
// printed report of the program is composed, paged, zoomed and printed.
//
// A window that wants a report makes a ReportRequest (the kind, whether to
// preview it or print it straight away, whether an index report may be
// charted) and calls showReport. The preview draws the report of that kind
// while it loads (PrintReport: the page set-up, the kind's drawing function,
// the end of the document), lays it out and shows it; the user pages through
// it (first, previous, next, last, the scroll bar), zooms it (six modes, six
// percentages), prints it on the chosen printer (the report is drawn again
// for the printer; the preview keeps its document), chooses a printer (a PDF
// file among the choices; the report is then drawn again for that paper),
// opens its HTML rendering "HTMLTOut.htm" (written to a folder of its own
// among the system's temporary files, removed with the preview) in the
// desktop's program for it,
// and, for an index report, hands its first record to the chart window. A
// report that goes straight to the printer is printed while the preview
// loads, and the window is never shown.
//
// What the preview tells the user goes through ReportMessages; what it asks
// of the desktop (opening a file, the printer dialog, the chart window)
// through PreviewDesktop, so that tests run it offscreen with fakes. A
// drawing that fails, or a printer that refuses the job, is reported with the
// report's name and the cause, and nothing is printed. Each job prints on a
// fresh printer with the chosen printer's choice (job_printer.h), so that a
// refused job leaves the next one unaffected.
#pragma once

#include <QDialog>
#include <QPrinter>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "common/report/index_report.h"
#include "common/report/qt/report_messages.h"
#include "common/report/qt/report_printing.h"
#include "common/report/report_document.h"

class QComboBox;
class QPrintDialog;
class QFrame;
class QLabel;
class QPrintPreviewWidget;
class QPushButton;
class QScrollBar;

namespace zb::report {

// Draws the report of one kind into a document under the page set-up (the
// caller ends it). Reads its data at the moment of the call.
using ReportDrawer = std::function<void(ReportDocument&)>;

// The drawing function of each report kind the program has.
class ReportDrawers {
public:
    void add(int kind, ReportDrawer drawer) { drawers_[kind] = std::move(drawer); }
    const ReportDrawer* find(int kind) const;

private:
    std::map<int, ReportDrawer> drawers_;
};

struct ReportRequest {
    int kind = 0;
    bool printRequested = true;   // true: preview it; false: print it straight away
    bool indexChartFlag = false;  // an index report that may be charted: the Chart command shows
};

// What the preview asks of the desktop.
class PreviewDesktop {
public:
    virtual ~PreviewDesktop() = default;
    // Opens a file with the program the desktop associates with it.
    virtual bool openFile(const std::filesystem::path& file) = 0;
    // The printer dialog on `printer` (printing to a PDF file among its
    // choices); false when it was cancelled.
    virtual bool choosePrinter(QPrinter& printer, QWidget* owner) = 0;
    // Hands an index report's figures to the chart window; false when the
    // program has no chart window to show them.
    virtual bool showIndexChart(const IndexChartRequest& request, QWidget* owner) = 0;
};

// The desktop's own services: the associated program, Qt's printer dialog,
// and no chart window.
class DesktopPreviewServices : public PreviewDesktop {
public:
    bool openFile(const std::filesystem::path& file) override;
    bool choosePrinter(QPrinter& printer, QWidget* owner) override;
    bool showIndexChart(const IndexChartRequest& request, QWidget* owner) override;
};

// The printer dialog of Printer Setup: it chooses the printer, its paper and
// orientation and prints nothing (the preview is drawn again for them), so
// its title is "Printer Setup" and the button that keeps the choice says
// so.
inline constexpr const char* kKeepPrinterChoice = "Use Printer";
std::unique_ptr<QPrintDialog> printerSetupDialog(QPrinter& printer, QWidget* owner);

struct PreviewSettings {
    QColor panelColour = QColor(208, 232, 240);  // the theme's back colour of the command panel
    // The program's printer, whose choice (printer, paper, orientation) stays
    // from one report to the next; none: the preview has a printer of its own.
    QPrinter* printer = nullptr;
};

// The six zoom modes of the zoom-mode list, by position.
enum class ZoomMode : int {
    Percentage = 0,
    Thumbnail = 1,
    TwoPages = 2,
    WholePage = 3,
    PageWidth = 4,
    Stretch = 5
};

inline constexpr const char* kNoChartWindow =
    "The chart window is not part of this build; nothing was charted.";

class PrintPreview : public QDialog {
    Q_OBJECT
public:
    PrintPreview(ReportRequest request, const ReportDrawers& drawers, ReportMessages& messages,
                 PreviewDesktop& desktop, PreviewSettings settings, QWidget* parent = nullptr);
    ~PrintPreview() override;

    // The load: the lists and commands set up, then the report drawn. Returns
    // whether the window is to be shown: false when the report went straight
    // to the printer, or could not be drawn (the user has been told).
    bool load();

    // Draws the report of `kind` into the preview (or, with the preview
    // switch off, prints it). False when nothing was drawn.
    bool PrintReport(int kind);
    // Whether the last report the preview drew or printed could not be
    // drawn or printed (the user has been told why).
    bool failed() const { return failed_; }

    // --- commands
    void cmbZoom_Click(int index);
    void cmbZoomMode_Click(int index);
    void cmdFirst_Click();
    void cmdPrevious_Click();
    void cmdNext_Click();
    void cmdLast_Click();
    void cmdPrint_Click();
    void cmdPrinterSetup_Click();
    void cmdHTML_Click();
    void cmdChart_Click();

    // --- reading
    QPrinter& printer() { return *printer_; }
    int shownPage() const;
    int pageCount() const;
    int pagesAtOnce() const;
    // The document on view; none before the load or when nothing was drawn.
    const ReportDocument* document() const { return document_ ? &*document_ : nullptr; }
    // The HTML rendering, in the preview's own temporary folder.
    std::filesystem::path htmlFile() const {
        return std::filesystem::path(scratch_.path().toStdString()) / kHtmlFileName;
    }
    static constexpr const char* kHtmlFileName = "HTMLTOut.htm";

    // The window's controls, named as the window names them.
    QPrintPreviewWidget* VSP = nullptr;
    QFrame* SSPanel1 = nullptr;
    QComboBox* cmbZoomMode = nullptr;
    QComboBox* cmbZoom = nullptr;
    QScrollBar* scrlPage = nullptr;
    QLabel* lblPage = nullptr;
    QPushButton* cmdFirst = nullptr;
    QPushButton* cmdPrevious = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* cmdLast = nullptr;
    QPushButton* cmdPrint = nullptr;
    QPushButton* cmdPrinterSetup = nullptr;
    QPushButton* cmdHTML = nullptr;
    QPushButton* cmdChart = nullptr;
    QPushButton* cmdExit = nullptr;

private:
    void buildWindow();
    // The document of `kind` drawn for the printer's paper, with header and
    // footer of `headerSize` points; none when the kind has no drawing.
    std::optional<ReportDocument> drawDocument(int kind, double headerSize);
    void DisablePreviewControls();
    void EnablePreviewControls();
    void showPage(int page);
    void previewChanged();
    void scrlPage_Change();
    void paintPreview(QPrinter* target);

    ReportRequest request_;
    const ReportDrawers& drawers_;
    ReportMessages& messages_;
    PreviewDesktop& desktop_;
    PreviewSettings settings_;
    QTemporaryDir scratch_;  // the preview's scratch files, removed with it
    QPrinter ownPrinter_{QPrinter::HighResolution};
    QPrinter* printer_ = &ownPrinter_;
    std::optional<ReportDocument> document_;
    LaidOutReport laidOut_;
    bool twoPages_ = false;  // the preview's sheets hold two pages side by side
    std::optional<std::string> htmlFailure_;
    bool followingPreview_ = false;
    bool failed_ = false;
};

// Requests a report: draws it in a new preview and shows it modally, or
// prints it straight away without showing a window. Returns when the preview
// is closed or the report printed: false when the report could not be drawn
// or printed (the user has been told why).
bool showReport(const ReportRequest& request, const ReportDrawers& drawers, ReportMessages& messages,
                PreviewDesktop& desktop, const PreviewSettings& settings, QWidget* owner);

}  // namespace zb::report
