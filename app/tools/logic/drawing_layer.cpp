// The drawing and form objects of a worksheet; see drawing_layer.h.
#include "app/tools/logic/drawing_layer.h"

#include <algorithm>
#include <cmath>

namespace zb::tools {

namespace {

// The nearest point on the segment is a + t * (b - a), with t taken from projecting p onto the
// line. For a = (0, 0), b = (10, 0) and p = (13, 4), t comes out as 1.3, is cut to 1, and the
// distance is 5, measured to the end b.
double distanceToSegment(DrawPoint p, DrawPoint a, DrawPoint b) {
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length2 = dx * dx + dy * dy;
    // A segment whose ends coincide has no direction to project on; t = 0 avoids dividing by zero
    // and measures to a.
    double t = length2 > 0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0;
    t = std::clamp(t, 0.0, 1.0);
    return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

bool hits(const DrawingObject& o, DrawPoint p) {
    if (o.kind == DrawMode::Line) return distanceToSegment(p, o.from, o.to) <= kHitSlack;
    if (o.kind == DrawMode::Polygon) {
        for (std::size_t i = 0; i + 1 < o.points.size(); ++i)
            if (distanceToSegment(p, o.points[i], o.points[i + 1]) <= kHitSlack) return true;
        // The edge from the last point back to the first is not stored, so it is tested here. With
        // two points it would be the edge the loop has already tested.
        return o.points.size() > 2 && distanceToSegment(p, o.points.back(), o.points.front()) <= kHitSlack;
    }
    // Every other kind is hit anywhere in its box, inside included, while lines and polygons are
    // hit only near their strokes.
    const DrawPoint a = o.topLeft(), b = o.bottomRight();
    return p.x >= a.x - kHitSlack && p.x <= b.x + kHitSlack && p.y >= a.y - kHitSlack && p.y <= b.y + kHitSlack;
}

// Must run after each change to a single point, since from and to hold a polygon's bounding box.
// Without points the box stays as it was.
void boxOfPoints(DrawingObject& o) {
    if (o.points.empty()) return;
    o.from = o.to = o.points.front();
    for (const DrawPoint& p : o.points) {
        o.from = {std::min(o.from.x, p.x), std::min(o.from.y, p.y)};
        o.to = {std::max(o.to.x, p.x), std::max(o.to.y, p.y)};
    }
}

}  // namespace

DrawPoint DrawingObject::topLeft() const { return {std::min(from.x, to.x), std::min(from.y, to.y)}; }
DrawPoint DrawingObject::bottomRight() const { return {std::max(from.x, to.x), std::max(from.y, to.y)}; }

// The pointer leads into objects_, so it must not be kept across adding, deleting or reordering.
DrawingObject* DrawingLayer::object(int id) {
    for (auto& o : objects_)
        if (o.id == id) return &o;
    return nullptr;
}

DrawingObject& DrawingLayer::add(DrawMode kind, DrawPoint from, DrawPoint to) {
    clearSelection();
    DrawingObject o;
    o.id = nextId_++;
    o.kind = kind;
    o.from = from;
    o.to = to;
    // A click without a drag: an object of the default size (a line across it).
    if (kind != DrawMode::Polygon && std::abs(to.x - from.x) < 2 && std::abs(to.y - from.y) < 2)
        o.to = {from.x + kDefaultObjectWidth, from.y + (kind == DrawMode::Line ? 0 : kDefaultObjectHeight)};
    if (kind == DrawMode::Polygon) {
        // A polygon starts as one edge, even of zero length; addPolygonPoint appends the rest.
        o.points = {from, to};
        boxOfPoints(o);
    }
    if (kind == DrawMode::Button) o.caption = "Button " + std::to_string(o.id);
    if (kind == DrawMode::Checkbox) o.caption = "Check " + std::to_string(o.id);
    o.selected = true;
    // The end of the list is the front of the drawing: hit searches from there, and bringToFront
    // moves objects there.
    objects_.push_back(std::move(o));
    return objects_.back();
}

void DrawingLayer::addPolygonPoint(int id, DrawPoint p) {
    if (DrawingObject* o = object(id); o && o->kind == DrawMode::Polygon) {
        o->points.push_back(p);
        boxOfPoints(*o);
    }
}

std::optional<int> DrawingLayer::hit(DrawPoint p) const {
    for (auto it = objects_.rbegin(); it != objects_.rend(); ++it)
        if (hits(*it, p)) return it->id;
    return std::nullopt;
}

// Without add, an id that matches no object leaves nothing selected.
void DrawingLayer::select(int id, bool add) {
    for (auto& o : objects_)
        if (o.id == id) {
            o.selected = true;
        } else if (!add) {
            o.selected = false;
        }
}

void DrawingLayer::selectAll() {
    for (auto& o : objects_) o.selected = true;
}

void DrawingLayer::clearSelection() {
    for (auto& o : objects_) o.selected = false;
}

void DrawingLayer::moveSelected(double dx, double dy) {
    for (auto& o : objects_) {
        if (!o.selected) continue;
        o.from = {o.from.x + dx, o.from.y + dy};
        o.to = {o.to.x + dx, o.to.y + dy};
        // Corners shift by the same amount as from and to, so the box still fits without
        // boxOfPoints.
        for (auto& p : o.points) p = {p.x + dx, p.y + dy};
    }
}

void DrawingLayer::bringToFront() {
    // Stable, so both groups keep their inner order: 1, 2, 3, 4 with 2 and 4 selected becomes 1,
    // 3, 2, 4.
    std::stable_partition(objects_.begin(), objects_.end(), [](const DrawingObject& o) { return !o.selected; });
}

void DrawingLayer::sendToBack() {
    std::stable_partition(objects_.begin(), objects_.end(), [](const DrawingObject& o) { return o.selected; });
}

int DrawingLayer::deleteSelected() {
    const auto before = objects_.size();
    std::erase_if(objects_, [](const DrawingObject& o) { return o.selected; });
    return static_cast<int>(before - objects_.size());
}

// The reach is 2 wider than for edges, and the first corner in point order within it is returned,
// not the nearest.
std::optional<std::size_t> DrawingLayer::polygonCorner(int id, DrawPoint p) const {
    for (const auto& o : objects_)
        if (o.id == id && o.kind == DrawMode::Polygon)
            for (std::size_t i = 0; i < o.points.size(); ++i)
                if (std::hypot(p.x - o.points[i].x, p.y - o.points[i].y) <= kHitSlack + 2) return i;
    return std::nullopt;
}

void DrawingLayer::movePolygonCorner(int id, std::size_t corner, DrawPoint to) {
    // An object without points fails the bound check, so no test of its kind is needed.
    if (DrawingObject* o = object(id); o && corner < o->points.size()) {
        o->points[corner] = to;
        boxOfPoints(*o);
    }
}

DrawingFacts DrawingLayer::facts() const {
    DrawingFacts f;
    f.any = !objects_.empty();
    for (const auto& o : objects_)
        if (o.selected) ++f.selected;
    // The kind is reported only for a sole selected object.
    if (f.selected == 1)
        for (const auto& o : objects_)
            if (o.selected) f.polygonSelected = o.kind == DrawMode::Polygon;
    return f;
}

}  // namespace zb::tools
