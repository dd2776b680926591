// The page a chart drawn in three dimensions stands on, for every window
// that shows charts: the title box above the graph on the chart's ground,
// the graph (chart_3d.h), and under it, for series side by side or stacked
// where the chart has a legend, their names in their colours. The graph is
// drawn by OpenGL, in software seconds long: from the new chart until the
// graph has drawn its first frame the busy pointer shows, and the old
// chart's graph is gone (no stale frame of it stays).
#pragma once

#include <QImage>
#include <QSize>
#include <QWidget>

#include "common/chart/chart_description.h"

class QLabel;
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
    // The graph drawn into a picture of the given size; a null picture
    // without one.
    QImage graphPicture(const QSize& size) const;
    // Whether the busy pointer shows: a graph is waiting for its first frame.
    bool busy() const { return busy_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void clear();
    void startBusy();
    void endBusy();

    QLabel* title_ = nullptr;
    QLabel* legend_ = nullptr;
    QWidget* container_ = nullptr;
    QWindow* graph_ = nullptr;
    bool busy_ = false;
};

}  // namespace zb::chart
