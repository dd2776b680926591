// The charts' title box; see title_box.h.
#include "common/chart/qt/title_box.h"

#include <QChart>
#include <QFontMetricsF>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace zb::chart {

namespace {

// Measures and paints a framed chart title with a drop shadow, either into a pixmap of its own or
// as an item lying over a Qt chart. Both ways take their size from titleBoxSize and their drawing
// from paintTitleBox, so measuring and painting share one font and one padding. The item keeps its
// own copy of the look, text, picture and size from construction; only its position is worked out
// anew, from the chart's current width.
constexpr qreal kPadX = 6;    // pixels between the frame and the text
constexpr qreal kPadY = 3;
// The room, the bounding rectangle and the pixmap's size all add this, so the shadow is not cut
// off.
constexpr qreal kShadow = 3;  // the shadow's offset, both ways
constexpr qreal kEdge = 8;    // from the chart's left and top edges

QColor qcolour(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}

}  // namespace

QImage titleBoxPicture(const Look& look) {
    if (look.titlePicture.empty()) return {};
    return QImage(QString::fromStdString(look.titlePicture));
}

QFont titleBoxFont(const Look& look) {
    QFont font;
    // Qt takes only point sizes above zero, so a look with 0 or less gets 1.
    font.setPointSize(std::max(look.titlePoints, 1));
    font.setBold(true);
    return font;
}

QSizeF titleBoxSize(const QString& text, const QFont& font) {
    const QFontMetricsF metrics(font);
    // Rounded up to whole pixels: a text 100.2 wide gives 112.2 with its padding, so 113.
    return {std::ceil(metrics.horizontalAdvance(text) + 2 * kPadX), std::ceil(metrics.height() + 2 * kPadY)};
}

void paintTitleBox(QPainter& painter, QPointF at, const QString& text, const Look& look,
                   const QImage& picture) {
    const QFont font = titleBoxFont(look);
    const QRectF box(at, titleBoxSize(text, font));
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    // Painted before the fill, which leaves only a strip at the right and bottom in sight.
    painter.fillRect(box.translated(kShadow, kShadow), Qt::black);
    painter.fillRect(box, qcolour(look.titleFill));
    if (!picture.isNull()) {
        // Tiled from the box's corner, clipped to the box.
        painter.save();
        painter.setClipRect(box);
        painter.drawTiledPixmap(box, QPixmap::fromImage(picture));
        painter.restore();
    }
    const qreal width = look.thickTitleFrame ? 3 : 1;
    QPen frame(qcolour(look.titleFrame), width);
    frame.setJoinStyle(Qt::MiterJoin);
    painter.setPen(frame);
    painter.setBrush(Qt::NoBrush);
    // A pen's stroke is centred on its path, so the path moves in by half the width (1.5 for the
    // thick frame) and the frame stays inside the box.
    painter.drawRect(box.adjusted(width / 2, width / 2, -width / 2, -width / 2));
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setFont(font);
    painter.setPen(qcolour(look.titleText));
    painter.drawText(box.adjusted(kPadX, kPadY, -kPadX, -kPadY), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip,
                     text);
    painter.restore();
}

QPixmap titleBoxPixmap(const ChartDescription& chart) {
    const QString text = QString::fromStdString(chart.title);
    const QSizeF size = titleBoxSize(text, titleBoxFont(chart.look));
    QPixmap pixmap(QSize(static_cast<int>(size.width() + kShadow), static_cast<int>(size.height() + kShadow)));
    // A new pixmap's contents are undefined; the two corners that neither box nor shadow covers
    // must be cleared.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paintTitleBox(painter, {0, 0}, text, chart.look, titleBoxPicture(chart.look));
    return pixmap;
}

// The chart is the parent and so owns the item. size_ is measured from text_, which must stay
// declared before it.
TitleBoxItem::TitleBoxItem(QChart& chart, const ChartDescription& description)
    : QGraphicsObject(&chart),
      chart_(chart),
      look_(description.look),
      text_(QString::fromStdString(description.title)),
      picture_(titleBoxPicture(description.look)),
      size_(titleBoxSize(text_, titleBoxFont(description.look))) {
    setZValue(100);  // over the plot, the legend and the axes
    connect(&chart, &QGraphicsWidget::geometryChanged, this, [this] { follow(); });
}

qreal TitleBoxItem::room() const {
    return kEdge + size_.height() + kShadow + kEdge;
}

QRectF TitleBoxItem::box() const {
    const qreal width = chart_.size().width();
    // Centred, but never nearer the left edge than the margin: a box of 96 on a chart of 100 would
    // start at 2 and is put at 8.
    const qreal left = look_.titleAtTop ? kEdge : std::max(kEdge, (width - size_.width()) / 2);
    return {QPointF(left, kEdge), size_};
}

QRectF TitleBoxItem::boundingRect() const {
    return box().adjusted(0, 0, kShadow + 1, kShadow + 1);
}

void TitleBoxItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) {
    paintTitleBox(*painter, box().topLeft(), text_, look_, picture_);
}

void TitleBoxItem::follow() {
    prepareGeometryChange();
    update();
}

}  // namespace zb::chart
