// The title box of a chart whose look asks for one (the graphs window's
// charts): the chart's title, bold, in a box filled in the look's colour with the title picture tiled over the
// fill, framed, a black shadow dropped below and to the right. Qt Charts'
// own title cannot carry a picture, so the box is an item of our own on the
// chart, where that title would stand (the chart's top margin makes room
// for it); the 3-D charts show the same box above the graph. A picture that
// is missing or cannot be read leaves the box plain.
#pragma once

#include <QFont>
#include <QGraphicsObject>
#include <QImage>
#include <QPixmap>
#include <QString>

#include "common/chart/chart_description.h"

class QChart;
class QPainter;

namespace zb::chart {

// The picture of a look: null when it names none, or the file is missing
// or cannot be read.
QImage titleBoxPicture(const Look& look);

// The title's font: bold, at the look's size.
QFont titleBoxFont(const Look& look);

// The box's size around a text (blanks included), without its shadow.
QSizeF titleBoxSize(const QString& text, const QFont& font);

// Paints the box and its shadow with the box's top-left corner at `at`.
void paintTitleBox(QPainter& painter, QPointF at, const QString& text, const Look& look,
                   const QImage& picture);

// The box of a chart drawn into a picture of its own size with its shadow,
// on a clear ground.
QPixmap titleBoxPixmap(const ChartDescription& chart);

// The box on a Qt chart: at the top left or at the top in the middle, as
// the look says, moved whenever the chart's size changes.
class TitleBoxItem : public QGraphicsObject {
public:
    enum { Type = UserType + 1 };

    TitleBoxItem(QChart& chart, const ChartDescription& description);

    int type() const override { return Type; }
    QRectF boundingRect() const override;
    void paint(QPainter* painter, const QStyleOptionGraphicsItem* option, QWidget* widget) override;

    // The box in the chart's coordinates, without its shadow.
    QRectF box() const;
    const QString& text() const { return text_; }
    bool hasPicture() const { return !picture_.isNull(); }
    // The room the box takes at the chart's top, its margin included.
    qreal room() const;

private:
    void follow();

    QChart& chart_;
    Look look_;
    QString text_;
    QImage picture_;
    QSizeF size_;
};

}  // namespace zb::chart
