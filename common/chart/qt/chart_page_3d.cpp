// The page of a 3-D chart; see chart_page_3d.h.
#include "common/chart/qt/chart_page_3d.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include "common/chart/chart_layers.h"
#include "common/chart/qt/chart_3d.h"
#include "common/chart/qt/title_box.h"

namespace zb::chart {

namespace {

QColor qcolour(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}

}  // namespace

ThreeDPage::ThreeDPage(QWidget* parent) : QWidget(parent) {
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    title_ = new QLabel(this);
    title_->setObjectName("title3D");
    title_->setAlignment(Qt::AlignCenter);
    title_->setAutoFillBackground(true);
    page->addWidget(title_);
    legend_ = new QLabel(this);
    legend_->setObjectName("legend3D");
    legend_->setAlignment(Qt::AlignCenter);
    legend_->setAutoFillBackground(true);
    legend_->setTextFormat(Qt::RichText);
    page->addWidget(legend_);
}

ThreeDPage::~ThreeDPage() {
    endBusy();
}

void ThreeDPage::clear() {
    endBusy();
    // The container owns the graph: deleting it ends the old one.
    delete container_;
    container_ = nullptr;
    graph_ = nullptr;
}

bool ThreeDPage::setChart(const ChartDescription& chart) {
    clear();
    graph_ = drawGraph3D(chart);
    if (!graph_) return false;
    graph_->installEventFilter(this);
    container_ = QWidget::createWindowContainer(graph_, this);
    container_->setObjectName("VTC3D");
    // Between the title box and the legend.
    static_cast<QVBoxLayout*>(layout())->insertWidget(1, container_, 1);
    // The title box above the graph, on the chart's ground.
    const ThreeDColours colours = threeDColoursOf(chart);
    QPalette palette = title_->palette();
    palette.setColor(QPalette::Window, qcolour(colours.ground));
    title_->setPalette(palette);
    // A graph of series side by side or stacked names its series under it,
    // each in its colour, where the chart has a legend.
    QString legend;
    if (chart.legend && threeDFormOf(chart) == ThreeDForm::Layers)
        for (int s = 0; s < chart.columns(); ++s)
            legend += QString("<span style=\"color:%1\">&#9632;</span>&nbsp;%2&nbsp;&nbsp;&nbsp;")
                          .arg(qcolour(seriesColourOf(chart, s)).name(),
                               QString::fromStdString(chart.series[static_cast<std::size_t>(s)].name)
                                   .toHtmlEscaped());
    palette.setColor(QPalette::WindowText, qcolour(colours.legend));
    legend_->setPalette(palette);
    legend_->setText(legend);
    legend_->setVisible(!legend.isEmpty());
    title_->setAlignment(chart.look.titleAtTop ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    title_->setContentsMargins(8, 8, 8, 8);
    title_->setPixmap(titleBoxPixmap(chart));
    startBusy();
    return true;
}

QImage ThreeDPage::graphPicture(const QSize& size) const {
    return graph_ ? renderGraph3D(graph_, size) : QImage();
}

void ThreeDPage::startBusy() {
    if (busy_) return;
    busy_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void ThreeDPage::endBusy() {
    if (!busy_) return;
    busy_ = false;
    QApplication::restoreOverrideCursor();
}

bool ThreeDPage::eventFilter(QObject* watched, QEvent* event) {
    // The graph draws a frame when it is shown and when it is asked to
    // update; the frame is done once that event has been handled.
    if (busy_ && watched == graph_ &&
        (event->type() == QEvent::UpdateRequest || event->type() == QEvent::Expose)) {
        QPointer<QWindow> drawn(graph_);
        QTimer::singleShot(0, this, [this, drawn] {
            if (drawn && drawn == graph_) endBusy();
        });
    }
    return QWidget::eventFilter(watched, event);
}

void ThreeDPage::hideEvent(QHideEvent* event) {
    // A page out of sight draws nothing: the pointer does not wait for it.
    endBusy();
    QWidget::hideEvent(event);
}

}  // namespace zb::chart
