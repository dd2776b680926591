// The drawing and form objects of a worksheet: lines, rectangles, ovals,
// arcs, polygons, buttons, check boxes, list boxes and charts, drawn over
// the cells. They live while the workbook is open; a save writes the charts
// among them into its file (and they are drawn again when it is opened),
// and asks before it drops the others. Positions are in pixels of the sheet at 100 % from its top-left
// corner; the list's order is the drawing order (the last on top).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/sheet/cell_address.h"
#include "app/tools/logic/sheet_commands.h"

namespace zb::tools {

using namespace zb::sheet;  // the workbooks the spreadsheet window works on

struct DrawPoint {
    double x = 0;
    double y = 0;
    bool operator==(const DrawPoint&) const = default;
};

struct DrawingObject {
    int id = 0;
    DrawMode kind = DrawMode::Rectangle;
    DrawPoint from, to;              // the corners (a line's ends, an arc's bounding box)
    std::vector<DrawPoint> points;   // a polygon's corners
    std::string caption;             // a button's or check box's text
    bool checked = false;            // a check box's mark
    std::vector<std::string> items;  // a list box's entries
    CellRange chartRange;            // the cells a chart object charts
    bool selected = false;
    // The bounding box, normalised.
    DrawPoint topLeft() const;
    DrawPoint bottomRight() const;
};

// A click on a sheet with the object tools off is the cells' business
// unless it lands within this many pixels of an object.
inline constexpr double kHitSlack = 3;
// A click without a drag draws an object of this size.
inline constexpr double kDefaultObjectWidth = 96;
inline constexpr double kDefaultObjectHeight = 24;
inline constexpr const char* kSelectValidObject =
    "You must select a valid object first (e.g. Chart, button, combolist, listbux).";

class DrawingLayer {
public:
    const std::vector<DrawingObject>& objects() const { return objects_; }
    DrawingObject* object(int id);

    // Draws an object of the mode from a press to a release; a polygon starts
    // with the two points and grows by addPolygonPoint. The new object is the
    // only one selected.
    DrawingObject& add(DrawMode kind, DrawPoint from, DrawPoint to);
    void addPolygonPoint(int id, DrawPoint p);

    // The top-most object at a point: inside its box (a line or polygon's
    // edges within kHitSlack). Nothing when none.
    std::optional<int> hit(DrawPoint p) const;
    // Selects an object (added to the selection, or alone).
    void select(int id, bool add);
    void selectAll();
    void clearSelection();
    // The selected objects moved by a distance.
    void moveSelected(double dx, double dy);
    void bringToFront();
    void sendToBack();
    int deleteSelected();
    // A polygon's corner near a point, for moving it.
    std::optional<std::size_t> polygonCorner(int id, DrawPoint p) const;
    void movePolygonCorner(int id, std::size_t corner, DrawPoint to);

    // What the menus need to know.
    DrawingFacts facts() const;

private:
    std::vector<DrawingObject> objects_;
    int nextId_ = 1;
};

}  // namespace zb::tools
