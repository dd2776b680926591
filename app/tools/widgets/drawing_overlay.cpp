// The drawing and form objects of a worksheet drawn over its cells, and the mouse over them; see
// drawing_overlay.h.
#include "app/tools/widgets/drawing_overlay.h"

#include <QApplication>
#include <QHeaderView>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QTableView>

#include "app/tools/logic/chart_builders.h"
#include "app/tools/logic/chart_paste.h"
#include "common/sheet/workbook.h"
#include "app/tools/logic/chart_model_description.h"
#include "common/chart/qt/chart_painter.h"

namespace zb::tools {

DrawingOverlay::DrawingOverlay(QTableView& view, const Workbook& book, Host host)
    : QWidget(view.viewport()), view_(view), book_(book), host_(std::move(host)) {
    setObjectName("DrawingLayer");
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setGeometry(view.viewport()->rect());
    view.viewport()->installEventFilter(this);
    show();
}

void DrawingOverlay::refreshCharts() {
    charts_.clear();
    update();
}

void DrawingOverlay::setLayer(DrawingLayer* layer, int sheetIndex) {
    charts_.clear();
    layer_ = layer;
    sheet_ = sheetIndex;
    polygon_.reset();
    drag_ = Drag::None;
    update();
}

double DrawingOverlay::zoom() const {
    const int scale = book_.ViewScale;
    return scale > 0 ? scale / 100.0 : 1.0;
}

DrawPoint DrawingOverlay::toSheet(QPoint p) const {
    const double z = zoom();
    return {(p.x() + view_.horizontalHeader()->offset()) / z, (p.y() + view_.verticalHeader()->offset()) / z};
}

QPointF DrawingOverlay::toViewport(DrawPoint p) const {
    const double z = zoom();
    return {p.x * z - view_.horizontalHeader()->offset(), p.y * z - view_.verticalHeader()->offset()};
}

bool DrawingOverlay::press(QPoint at, bool add) {
    if (!layer_) return false;
    const DrawPoint p = toSheet(at);
    pressAt_ = lastAt_ = p;
    const DrawMode mode = host_.mode ? host_.mode() : DrawMode::None;
    if (mode != DrawMode::None) {
        if (polygon_ && mode == DrawMode::Polygon) {
            layer_->addPolygonPoint(*polygon_, p);
            update();
            return true;
        }
        drag_ = Drag::Drawing;
        return true;
    }
    const std::optional<int> hit = layer_->hit(p);
    if (!hit) {
        if (layer_->facts().selected > 0) {
            layer_->clearSelection();
            update();
        }
        return false;
    }
    if (host_.polygonEditing && host_.polygonEditing())
        if (const auto corner = layer_->polygonCorner(*hit, p)) {
            corner_ = corner;
            cornerOf_ = *hit;
            drag_ = Drag::Corner;
            return true;
        }
    layer_->select(*hit, add);
    if (DrawingObject* o = layer_->object(*hit); o && o->kind == DrawMode::Checkbox) o->checked = !o->checked;
    drag_ = Drag::Moving;
    update();
    return true;
}

bool DrawingOverlay::drag(QPoint to) {
    if (!layer_ || drag_ == Drag::None) return false;
    const DrawPoint p = toSheet(to);
    if (drag_ == Drag::Moving) layer_->moveSelected(p.x - lastAt_.x, p.y - lastAt_.y);
    if (drag_ == Drag::Corner && corner_) layer_->movePolygonCorner(cornerOf_, *corner_, p);
    lastAt_ = p;
    update();
    return true;
}

bool DrawingOverlay::release(QPoint at) {
    if (!layer_ || drag_ == Drag::None) return drag_ != Drag::None;
    const DrawPoint p = toSheet(at);
    const Drag was = drag_;
    drag_ = Drag::None;
    corner_.reset();
    if (was == Drag::Drawing) {
        const DrawMode mode = host_.mode ? host_.mode() : DrawMode::None;
        DrawingObject& o = layer_->add(mode, pressAt_, p);
        if (mode == DrawMode::Chart && host_.selection) o.chartRange = host_.selection();
        if (mode == DrawMode::Listbox) o.items = {"Item 1", "Item 2", "Item 3"};
        if (mode == DrawMode::Polygon) {
            polygon_ = o.id;  // more corners follow until a double click
        } else if (host_.drawn) {
            host_.drawn();
        }
    }
    update();
    return true;
}

bool DrawingOverlay::doubleClick(QPoint) {
    if (!polygon_) return false;
    polygon_.reset();
    if (host_.drawn) host_.drawn();
    update();
    return true;
}

bool DrawingOverlay::eventFilter(QObject* watched, QEvent* event) {
    if (watched == view_.viewport()) {
        switch (event->type()) {
            case QEvent::Resize: setGeometry(view_.viewport()->rect()); break;
            case QEvent::MouseButtonPress: {
                auto* m = static_cast<QMouseEvent*>(event);
                if (m->button() == Qt::LeftButton)
                    return press(m->position().toPoint(), m->modifiers().testFlag(Qt::ControlModifier));
                break;
            }
            case QEvent::MouseMove:
                return drag(static_cast<QMouseEvent*>(event)->position().toPoint());
            case QEvent::MouseButtonRelease: {
                auto* m = static_cast<QMouseEvent*>(event);
                if (m->button() == Qt::LeftButton) return release(m->position().toPoint());
                break;
            }
            case QEvent::MouseButtonDblClick:
                return doubleClick(static_cast<QMouseEvent*>(event)->position().toPoint());
            default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

QPixmap DrawingOverlay::chartPicture(const DrawingObject& o, QSize size) {
    ChartModel chart;
    applyDefaultLook(chart, true, ChartMode::Custom);
    chart.legend = false;
    const ChartLink link{"", sheet_, rangeText(o.chartRange)};
    if (!chartFromLink(link, book_, chart).empty()) return {};
    return QPixmap::fromImage(chart::chartPicture(describeChartModel(chart), size));
}

void DrawingOverlay::paintEvent(QPaintEvent*) {
    if (!layer_) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    for (const DrawingObject& o : layer_->objects()) {
        const QRectF box(toViewport(o.topLeft()), toViewport(o.bottomRight()));
        painter.setPen(QPen(Qt::black, 1));
        painter.setBrush(Qt::NoBrush);
        switch (o.kind) {
            case DrawMode::Line: painter.drawLine(toViewport(o.from), toViewport(o.to)); break;
            case DrawMode::Rectangle: painter.drawRect(box); break;
            case DrawMode::Oval: painter.drawEllipse(box); break;
            case DrawMode::Arc: {
                // A quarter ellipse from the box's top to its right side.
                const QRectF full(box.left() - box.width(), box.top(), box.width() * 2, box.height() * 2);
                painter.drawArc(full, 0, 90 * 16);
                break;
            }
            case DrawMode::Polygon: {
                QPolygonF poly;
                for (const DrawPoint& p : o.points) poly << toViewport(p);
                if (polygon_ && *polygon_ == o.id) {
                    painter.drawPolyline(poly);
                } else {
                    painter.drawPolygon(poly);
                }
                break;
            }
            case DrawMode::Button: {
                QStyleOptionButton option;
                option.initFrom(this);
                option.rect = box.toRect();
                option.text = QString::fromStdString(o.caption);
                option.state |= QStyle::State_Enabled | QStyle::State_Raised;
                style()->drawControl(QStyle::CE_PushButton, &option, &painter, this);
                break;
            }
            case DrawMode::Checkbox: {
                QStyleOptionButton option;
                option.initFrom(this);
                option.rect = box.toRect();
                option.text = QString::fromStdString(o.caption);
                option.state |= QStyle::State_Enabled | (o.checked ? QStyle::State_On : QStyle::State_Off);
                style()->drawControl(QStyle::CE_CheckBox, &option, &painter, this);
                break;
            }
            case DrawMode::Listbox: {
                QStyleOptionComboBox option;
                option.initFrom(this);
                option.rect = box.toRect();
                option.currentText = o.items.empty() ? QString() : QString::fromStdString(o.items.front());
                option.state |= QStyle::State_Enabled;
                style()->drawComplexControl(QStyle::CC_ComboBox, &option, &painter, this);
                style()->drawControl(QStyle::CE_ComboBoxLabel, &option, &painter, this);
                break;
            }
            case DrawMode::Chart: {
                const QSize size = box.size().toSize();
                QPixmap& picture = charts_[o.id];
                if (picture.size() != size)
                    picture = size.width() > 20 && size.height() > 20 ? chartPicture(o, size) : QPixmap();
                if (picture.isNull()) {
                    painter.fillRect(box, QColor(255, 255, 224));
                    painter.drawRect(box);
                    painter.drawText(box, Qt::AlignCenter, "Chart");
                } else {
                    painter.drawPixmap(box.topLeft(), picture);
                }
                break;
            }
            case DrawMode::None: break;
        }
        if (o.selected) {
            painter.setPen(QPen(QColor(0, 90, 200), 1, Qt::DashLine));
            painter.drawRect(box.adjusted(-2, -2, 2, 2));
            painter.setBrush(QColor(0, 90, 200));
            const std::vector<DrawPoint> handles =
                o.kind == DrawMode::Polygon ? o.points : std::vector<DrawPoint>{o.topLeft(), o.bottomRight()};
            for (const DrawPoint& h : handles) painter.drawRect(QRectF(toViewport(h) - QPointF(2.5, 2.5), QSizeF(5, 5)));
        }
    }
}

}  // namespace zb::tools
