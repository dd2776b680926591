// The graphs window: one chart of the run's results at a time, chosen from
// its menu (or its tool bar), for one seat, for the whole table ("All") or
// with each multi-hand player's seats summed; three options (three
// dimensions, saved in the settings at once; smoothing; the backdrop); print
// through the program's print preview; help; exit.
//
// It works on its own copy of the results block (logic/graph_seats.h): the
// results window never sees the sums. Every change of chart, seat, option
// or size draws the chart again whole (logic/graph_builders.h), under a
// cover that hides the half-drawn chart. It opens on the seat the results
// window shows and says it in its seat lists; a seat chosen here is this
// window's own, and the results window's choice stays as it was.
#pragma once

#include <QDialog>
#include <memory>
#include <string>

#include "app/results/logic/graph_builders.h"
#include "app/results/logic/graph_seats.h"
#include "common/chart/qt/chart_page_3d.h"
#include "common/chart/qt/chart_view.h"
#include "common/records/setup_pair.h"
#include "common/results/results_block.h"

class QLabel;
class QPushButton;
class QStackedWidget;
class QWindow;

namespace zb {
class AppContext;
namespace bands {
class BandWidgets;
struct Tool;
}  // namespace bands
namespace results {

class frmgraphs : public QDialog {
    Q_OBJECT
public:
    // `shownSeat` the seat (0..6) the results window shows, or kAllSeatsView
    // for its all-seats view; `multiHandTotals` its multi-hand players summed;
    // the results in memory and the set-up in memory.
    frmgraphs(AppContext& context, int shownSeat, bool multiHandTotals = false, QWidget* parent = nullptr);
    // The same on the results and the set-up pair a results window shows.
    frmgraphs(AppContext& context, int shownSeat, bool multiHandTotals, const ResultsBlock& shown,
              const SetupPair& setup, QWidget* parent = nullptr);
    ~frmgraphs() override;

    // --- what the menu does, by the name of the tool clicked
    void toolClick(const std::string& name);
    // A seat list's choice ("All" or a seat number).
    void seatChosen(const std::string& text);
    void RedrawGraph();

    // --- read by the results window and by tests
    const std::string& ChartName() const { return chartName_; }
    const std::string& ChartSubtitle() const { return chartGroup_; }
    bool backdrop() const { return backdrop_; }
    const GraphSeats& seats() const { return seats_; }
    const chart::ChartDescription& chart() const { return chart_; }
    std::string seatText() const;
    bool multiHandTotalsOn() const { return seats_.multiHandTotalsOn(); }
    bands::BandWidgets& bands() { return *bands_; }
    chart::ChartView* VTC = nullptr;
    // The 3-D drawing of the chart on display, or nothing when it is drawn flat.
    QWindow* graph3D() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PreparePrintAndPrint();
    void showSeatLists(const std::string& text);
    void markShownChart();
    bool flat() const;
    void showThreeD();

    AppContext& ctx_;
    ResultsBlock run_;  // the results as the run left them: the seats' sums start from here
    SetupPair setup_;   // the set-up pair of those results
    GraphSeats seats_;
    std::string chartName_ = "Summary Chart";
    std::string chartGroup_;
    bool backdrop_ = true;
    chart::ChartDescription chart_;
    bands::BandWidgets* bands_ = nullptr;
    QPushButton* PnlCover = nullptr;
    // The flat chart (VTC) or the 3-D one with its title above it and, for
    // series side by side or stacked, their names in their colours below.
    QStackedWidget* plot_ = nullptr;
    chart::ThreeDPage* page3D_ = nullptr;
};

}  // namespace results
}  // namespace zb
