// The page a chart drawn in three dimensions stands on, for every window
// that shows charts: on the chart's ground (shaded from the gradient's
// colour down to black where the look has a gradient backdrop), the title
// box above the graph, the graph (chart_3d.h), and under it, for series side
// by side or stacked where the chart has a legend, their names in their
// colours. Its picture (for printing) is the whole page. The graph is
// drawn by OpenGL, in software seconds long: from the new chart until the
// graph has drawn its first frame the busy pointer shows, and the old
// chart's graph is gone (no stale frame of it stays).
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
    // Whether the busy pointer shows: a graph is waiting for its first frame.
    bool busy() const { return busy_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void clear();
    void startBusy();
    void endBusy();
    // The page's ground over `area`, from its top colour down to its bottom one.
    void paintGround(QPainter& painter, const QRect& area) const;
    // The legend's names in their colours, centred in `area`.
    void paintLegend(QPainter& painter, const QRect& area) const;

    struct LegendEntry {
        QString name;
        QColor colour;
    };

    QLabel* title_ = nullptr;
    QLabel* legend_ = nullptr;
    QWidget* container_ = nullptr;
    QWindow* graph_ = nullptr;
    bool busy_ = false;
    ThreeDColours colours_;
    std::vector<LegendEntry> legendEntries_;
};

}  // namespace zb::chart
