// The chart window's chart view; see chart_model_view.h.
#include "app/tools/widgets/chart_model_view.h"

#include <QLabel>
#include <QVBoxLayout>

#include "app/tools/logic/chart_model_description.h"
#include "common/chart/qt/chart_view.h"

namespace zb::tools {

ChartModelView::ChartModelView(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    view_ = new chart::ChartView(this);
    view_->setObjectName("VTC");
    view_->setRenderHint(QPainter::Antialiasing);
    layout->addWidget(view_, 1);
    footnote_ = new QLabel(this);
    footnote_->setObjectName("footnote");
    footnote_->setAlignment(Qt::AlignCenter);
    layout->addWidget(footnote_);
}

QChartView* ChartModelView::chartView() const {
    return view_;
}

void ChartModelView::setModel(const ChartModel& model) {
    view_->setDescription(describeChartModel(model));
    footnote_->setText(QString::fromStdString(model.footnote));
    footnote_->setVisible(!model.footnote.empty());
}

}  // namespace zb::tools
