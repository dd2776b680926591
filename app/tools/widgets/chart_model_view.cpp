// The chart window's chart view; see chart_model_view.h.
#include "app/tools/widgets/chart_model_view.h"

#include <QLabel>
#include <QPainter>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/chart/qt/chart_page_3d.h"
#include "common/chart/qt/chart_painter.h"
#include "common/chart/qt/chart_view.h"

namespace zb::tools {

// The two pages of the stack are made once and kept, and setModel() chooses which one shows.
ChartModelView::ChartModelView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    plot_ = new QStackedWidget(this);
    view_ = new chart::ChartView(plot_);
    view_->setObjectName("VTC");
    view_->setRenderHint(QPainter::Antialiasing);
    plot_->addWidget(view_);
    page3D_ = new chart::ThreeDPage(plot_);
    plot_->addWidget(page3D_);
    // The plot's stretch of 1 gives it the spare height, and the footnote takes only what its text
    // needs.
    layout->addWidget(plot_, 1);
    footnote_ = new QLabel(this);
    footnote_->setObjectName("footnote");
    footnote_->setAlignment(Qt::AlignCenter);
    layout->addWidget(footnote_);
}

QChartView* ChartModelView::chartView() const {
    return view_;
}

const chart::ChartDescription& ChartModelView::description() const {
    return view_->description();
}

QWindow* ChartModelView::graph3D() const {
    return page3D_->graph();
}

void ChartModelView::setModel(const ChartModel& model, const ChartWindowLook& look) {
    // The flat view holds the description even while the 3-D page shows, because description() and
    // the flat branch of picture() read it from there.
    view_->setDescription(describeChartModel(model, look));
    // The answer of setChart() picks the page: true shows the 3-D page, false the flat view.
    plot_->setCurrentWidget(page3D_->setChart(view_->description()) ? static_cast<QWidget*>(page3D_)
                                                                    : static_cast<QWidget*>(view_));
    footnote_->setText(QString::fromStdString(model.footnote));
    footnote_->setVisible(!model.footnote.empty());
}

QImage ChartModelView::picture(QSize size) const {
    QImage image = page3D_->graphPicture(size);
    // A null image means there is no 3-D graph to picture, so the flat chart is painted afresh at
    // the size asked for, on white.
    if (!image.isNull()) return image;
    image = QImage(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    chart::paintChart(painter, QRectF(QPointF(0, 0), QSizeF(size)), view_->description());
    return image;
}

}  // namespace zb::tools
