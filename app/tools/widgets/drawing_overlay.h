// The drawing and form objects of a worksheet drawn over its cells, and the
// mouse over them: with a drawing mode on, a press and release draws an
// object of that mode (a polygon takes a corner at each click and ends with
// a double click); with none on, a click on an object selects it (Ctrl adds
// it), a drag moves the selection, a click on a check box toggles its mark,
// and in polygon-point editing a drag moves a corner. Everything else goes
// to the cells.
#pragma once

#include <QPixmap>
#include <QWidget>
#include <functional>
#include <map>
#include <optional>

#include "app/tools/logic/drawing_layer.h"

class QTableView;

namespace zb::tools {

class DrawingOverlay : public QWidget {
    Q_OBJECT
public:
    struct Host {
        std::function<DrawMode()> mode;
        std::function<bool()> polygonEditing;
        // An object has been drawn (the mode goes back to none).
        std::function<void()> drawn;
        // The cells a chart object charts: the selection when it is drawn.
        std::function<CellRange()> selection;
    };
    DrawingOverlay(QTableView& view, const Workbook& book, Host host);
    // The objects shown: those of one sheet (null: none).
    void setLayer(DrawingLayer* layer, int sheetIndex);
    DrawingLayer* layer() const { return layer_; }
    // The cells have changed: chart objects are drawn again.
    void refreshCharts();
    // From and to the view's pixels at its scroll position and zoom.
    DrawPoint toSheet(QPoint viewport) const;
    QPointF toViewport(DrawPoint sheet) const;
    // Mouse handling for tests: a press, drag and release at viewport points.
    bool press(QPoint at, bool add);
    bool drag(QPoint to);
    bool release(QPoint at);
    bool doubleClick(QPoint at);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPixmap chartPicture(const DrawingObject& object, QSize size);
    double zoom() const;

    QTableView& view_;
    const Workbook& book_;
    Host host_;
    DrawingLayer* layer_ = nullptr;
    int sheet_ = 0;
    enum class Drag { None, Drawing, Moving, Corner } drag_ = Drag::None;
    DrawPoint pressAt_, lastAt_;
    std::optional<int> polygon_;       // the polygon being drawn
    std::optional<std::size_t> corner_;  // the corner being moved
    int cornerOf_ = 0;
    std::map<int, QPixmap> charts_;
};

}  // namespace zb::tools
