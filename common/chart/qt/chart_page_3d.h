// The page a chart drawn in three dimensions stands on, for every window
// that shows charts: on the chart's ground (shaded from the gradient's
// colour down to black where the look has a gradient backdrop), the title
// box above the graph, the graph (chart_3d.h), and under it, for series side
// by side or stacked, or for rows of bars of several series, where the
// chart has a legend or the series are several lanes or rows
// (seriesNamedUnderGraph, chart_layers.h), their names in their colours,
// clear of the graph and its labels. The ground is one
// gradient behind the whole page, the graph's too: the graph is drawn into a
// picture with nothing behind it, framed to its place (chart_3d.h), and that
// picture painted on the ground, again whenever the page changes size. Its
// picture (for printing) is the whole page. The graph is drawn by OpenGL, in
// software seconds long: from the new chart until its picture is drawn the
// busy pointer shows, and the old chart's graph is gone (no stale picture of
// it stays).
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>
#include <vector>

#include "common/chart/chart_description.h"
#include "common/chart/chart_layers.h"

class QLabel;
class QPainter;
class QWindow;

namespace zb::chart {

class ThreeDPage : public QWidget {
public:
    explicit ThreeDPage(QWidget* parent = nullptr);
    ~ThreeDPage() override;

    // Draws the chart in three dimensions: false, and the page left without
    // a graph, when the chart has no 3-D form or the display cannot draw one.
    bool setChart(const ChartDescription& chart);
    // The graph on the page, or nothing.
    QWindow* graph() const { return graph_; }
    // The page drawn into a picture of the given size: its ground, the
    // title box, the graph and the legend; a null picture without a graph.
    QImage graphPicture(const QSize& size) const;
    // Whether the busy pointer shows: a graph is waiting for its picture.
    bool busy() const { return busy_; }
    // Where the graph stands on the page, and its picture as last drawn there.
    QRect graphArea() const;
    const QImage& shownGraph() const { return shown_; }

protected:
    void hideEvent(QHideEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void clear();
    void startBusy();
    void endBusy();
    // Draws the graph's picture at the graph area's size, once the events
    // in hand have been handled (a resize comes in many steps).
    void drawLater();
    void drawNow();
    // The page's ground over `area`, from its top colour down to its bottom one.
    void paintGround(QPainter& painter, const QRect& area) const;
    // The legend's names in their colours, centred in `area`.
    void paintLegend(QPainter& painter, const QRect& area) const;

    struct LegendEntry {
        QString name;
        QColor colour;
        bool onPatch = false;  // the mark stands on a patch of the legend's text colour
    };

    QLabel* title_ = nullptr;
    QLabel* legend_ = nullptr;
    QWidget* area_ = nullptr;
    QWindow* graph_ = nullptr;
    QImage shown_;
    bool drawPending_ = false;
    bool busy_ = false;
    ThreeDColours colours_;
    std::vector<LegendEntry> legendEntries_;
};

}  // namespace zb::chart
