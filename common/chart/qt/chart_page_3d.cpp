// The page of a 3-D chart; see chart_page_3d.h.
#include "common/chart/qt/chart_page_3d.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QResizeEvent>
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
    page->addWidget(title_);
    // Where the graph's picture stands, between the title box and the legend.
    area_ = new QWidget(this);
    area_->setObjectName("VTC3D");
    page->addWidget(area_, 1);
    legend_ = new QLabel(this);
    legend_->setObjectName("legend3D");
    legend_->setAlignment(Qt::AlignCenter);
    legend_->setTextFormat(Qt::RichText);
    // Off the page's bottom edge as the title box is off its top.
    legend_->setContentsMargins(8, 8, 8, 8);
    page->addWidget(legend_);
}

ThreeDPage::~ThreeDPage() {
    clear();
}

void ThreeDPage::clear() {
    endBusy();
    delete graph_;
    graph_ = nullptr;
    shown_ = QImage();
}

QRect ThreeDPage::graphArea() const {
    return area_->geometry();
}

bool ThreeDPage::setChart(const ChartDescription& chart) {
    clear();
    graph_ = drawGraph3D(chart);
    if (!graph_) return false;
    // The title box above the graph and the legend under it, on the page's
    // ground.
    colours_ = threeDColoursOf(chart);
    // A graph of series side by side or stacked names its series under it,
    // each in its colour, where the chart has a legend, and where its
    // several lanes or rows of bars would stand on one another along the
    // depth axis (seriesNamedUnderGraph), legend or not.
    legendEntries_.clear();
    const ThreeDForm form = threeDFormOf(chart);
    if (seriesNamedUnderGraph(chart) ||
        (chart.legend && (form == ThreeDForm::Layers || (form == ThreeDForm::Bars && chart.columns() > 1))))
        for (int s = 0; s < chart.columns(); ++s)
            legendEntries_.push_back(
                {QString::fromStdString(chart.series[static_cast<std::size_t>(s)].name),
                 qcolour(seriesColourOf(chart, s)),
                 contrastOf(seriesColourOf(chart, s), colours_.bottom) < kSeriesContrast});
    QString legend;
    for (const LegendEntry& entry : legendEntries_) {
        // A mark that would not show on the legend's ground (a black line's
        // on the dark foot of the gradient) stands on a patch of the
        // legend's text colour.
        const QString patch =
            entry.onPatch ? QString("; background-color:%1").arg(qcolour(colours_.legend).name()) : QString();
        legend += QString("<span style=\"color:%1%2\">&#9632;</span>&nbsp;%3&nbsp;&nbsp;&nbsp;")
                      .arg(entry.colour.name(), patch, entry.name.toHtmlEscaped());
    }
    QPalette palette = legend_->palette();
    palette.setColor(QPalette::WindowText, qcolour(colours_.legend));
    legend_->setPalette(palette);
    legend_->setText(legend);
    legend_->setVisible(!legend.isEmpty());
    update();
    // A surface stands in the middle of the page, its series named along its
    // floor: its title box stands over it in the middle whatever the flat
    // chart's place for it.
    const bool left = chart.look.titleAtTop && form != ThreeDForm::Surface;
    title_->setAlignment(left ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    title_->setContentsMargins(8, 8, 8, 8);
    title_->setPixmap(titleBoxPixmap(chart));
    startBusy();
    drawLater();
    return true;
}

void ThreeDPage::drawLater() {
    if (!graph_ || drawPending_) return;
    drawPending_ = true;
    QTimer::singleShot(0, this, [this] {
        drawPending_ = false;
        drawNow();
    });
}

void ThreeDPage::drawNow() {
    // A page out of sight is drawn when it is shown.
    if (!graph_ || !isVisible()) {
        endBusy();
        return;
    }
    const QSize size = area_->size();
    if (size.isEmpty()) {
        endBusy();  // drawn when it is given a size
        return;
    }
    if (shown_.size() != size || busy_) shown_ = renderGraph3DFramed(graph_, size);
    endBusy();
    update();
}

QImage ThreeDPage::graphPicture(const QSize& size) const {
    if (!graph_) return {};
    QImage page(size, QImage::Format_ARGB32);
    QPainter painter(&page);
    const QRect whole(QPoint(0, 0), size);
    paintGround(painter, whole);
    // The parts one under another as the page lays them out: the title box
    // with its margins, the graph, the legend's line with its margins.
    const QMargins margins = title_->contentsMargins();
    const QPixmap box = title_->pixmap();
    int top = 0;
    if (!box.isNull()) {
        const int left =
            title_->alignment() & Qt::AlignLeft ? margins.left() : (size.width() - box.width()) / 2;
        painter.drawPixmap(left, margins.top(), box);
        top = margins.top() + box.height() + margins.bottom();
    }
    const int legendHeight = legendEntries_.empty()
                                 ? 0
                                 : QFontMetrics(legend_->font()).height() + margins.top() + margins.bottom();
    const QRect graphArea(0, top, size.width(), std::max(1, size.height() - top - legendHeight));
    const QImage graph = renderGraph3DFramed(graph_, graphArea.size());
    if (!graph.isNull()) painter.drawImage(graphArea.topLeft(), graph);
    if (legendHeight > 0) paintLegend(painter, QRect(0, graphArea.bottom() + 1, size.width(), legendHeight));
    return page;
}

void ThreeDPage::paintGround(QPainter& painter, const QRect& area) const {
    QLinearGradient ground(area.topLeft(), area.bottomLeft());
    ground.setColorAt(0, qcolour(colours_.top));
    ground.setColorAt(1, qcolour(colours_.bottom));
    painter.fillRect(area, ground);
}

void ThreeDPage::paintLegend(QPainter& painter, const QRect& area) const {
    painter.save();
    painter.setFont(legend_->font());
    const QFontMetrics metrics(legend_->font());
    const QString mark(QChar(0x25A0));  // a filled square, as the window's legend shows
    const QString gap("   ");
    int width = 0;
    for (const LegendEntry& entry : legendEntries_)
        width += metrics.horizontalAdvance(mark + ' ' + entry.name + gap);
    int x = area.left() + std::max(0, (area.width() - width) / 2);
    const int baseline = area.top() + (area.height() + metrics.ascent() - metrics.descent()) / 2;
    for (const LegendEntry& entry : legendEntries_) {
        if (entry.onPatch)
            painter.fillRect(
                QRect(x, baseline - metrics.ascent(), metrics.horizontalAdvance(mark), metrics.ascent()),
                qcolour(colours_.legend));
        painter.setPen(entry.colour);
        painter.drawText(x, baseline, mark);
        x += metrics.horizontalAdvance(mark + ' ');
        painter.setPen(qcolour(colours_.legend));
        painter.drawText(x, baseline, entry.name);
        x += metrics.horizontalAdvance(entry.name + gap);
    }
    painter.restore();
}

void ThreeDPage::paintEvent(QPaintEvent* event) {
    QPainter painter(this);
    paintGround(painter, rect());
    if (graph_ && !shown_.isNull()) painter.drawImage(area_->geometry().topLeft(), shown_);
    QWidget::paintEvent(event);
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

void ThreeDPage::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    drawLater();
}

void ThreeDPage::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (graph_ && shown_.size() != area_->size()) {
        startBusy();
        drawLater();
    }
}

void ThreeDPage::hideEvent(QHideEvent* event) {
    // A page out of sight draws nothing: the pointer does not wait for it.
    endBusy();
    QWidget::hideEvent(event);
}

}  // namespace zb::chart
