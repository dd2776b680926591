// The chart window ("ZbChart"): one chart under a tool bar for chart files,
// the chart's properties, the clipboard and printing. It reads the request
// it is opened with once and keeps its mode (risk, index or custom) for its
// life: risk charts of the calculators and the Quillam viewer, the
// advantage chart of an index report line with the report's lines to choose
// from, or the chart of a worksheet selection.
#pragma once

#include <QDialog>
#include <memory>
#include <optional>
#include <vector>

#include "app/tools/logic/chart_builders.h"
#include "app/tools/logic/chart_model_description.h"
#include "app/tools/logic/chart_paste.h"
#include "common/records/index_report_record.h"

class QComboBox;
class QTimer;
class QWindow;

namespace zb {
class AppContext;
namespace bands {
class BandWidgets;
}
}  // namespace zb

namespace zb::tools {

class ChartModelView;

class ChartWindow : public QDialog {
public:
    ChartWindow(AppContext& context, const ChartRequest& request, QWidget* parent = nullptr);
    ~ChartWindow() override;

    const ChartModel& chart() const { return chart_; }
    ChartMode mode() const { return mode_; }
    // The commands of the tool bar, by tool name (what a click runs).
    void runTool(const std::string& name);
    // Chooses report line `k` (0 the first) of the index list.
    void chooseIndexLine(int k);
    // Reads or writes a chart file; a failure is told, naming the file, and
    // leaves the chart as it was.
    bool openChartFile(const QString& path);
    bool saveChartFile(const QString& path);
    // The chart drawn as a picture of the given size (its 3-D graph where
    // one is shown).
    QImage picture(QSize size) const;
    // The description of the chart shown, and its 3-D graph (nothing when it
    // is drawn flat).
    const chart::ChartDescription& description() const;
    QWindow* graph3D() const;
    // The chart of the spreadsheet window's selection by the settings'
    // ChartPasteMode: a copy with labels, a link, or the clipboard's table.
    // Without an active worksheet, or with a selection of no data, the
    // chart stays as it was and the user is told.
    void DoPaste();
    // The link's cells read again; the chart redrawn when they changed
    // (the follow timer's tick).
    void followLink();
    const std::optional<ChartLink>& link() const { return link_; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What the house look takes from the window (its width, the screen, the
    // title picture).
    ChartWindowLook windowLook() const;
    void redraw();
    void lookChanged();
    void properties();
    void pasteClipboard();
    void print();
    bool flat() const;

    AppContext& ctx_;
    ChartRequest request_;
    ChartMode mode_;
    ChartModel chart_;
    std::unique_ptr<bands::BandWidgets> bands_;
    ChartModelView* view_ = nullptr;
    std::vector<IndexReportRecord> indexLines_;
    std::optional<ChartLink> link_;
    QTimer* follow_ = nullptr;
    bool drawnWide_ = false;  // the chart shown has the wide window's fonts
};

}  // namespace zb::tools
