// The 3-D painter; see chart_3d.h.
#include "common/chart/qt/chart_3d.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QPainter>
#include <QSize>
#include <QtDataVisualization/Q3DBars>
#include <QtDataVisualization/Q3DCamera>
#include <QtDataVisualization/Q3DScene>
#include <QtDataVisualization/Q3DSurface>
#include <QtDataVisualization/Q3DTheme>
#include <QtDataVisualization/QBar3DSeries>
#include <QtDataVisualization/QBarDataProxy>
#include <QtDataVisualization/QCategory3DAxis>
#include <QtDataVisualization/QCustom3DLabel>
#include <QtDataVisualization/QLogValue3DAxisFormatter>
#include <QtDataVisualization/QSurface3DSeries>
#include <QtDataVisualization/QSurfaceDataProxy>
#include <QtDataVisualization/QValue3DAxis>
#include <QtDataVisualization/QValue3DAxisFormatter>
#include <algorithm>
#include <cmath>
#include <memory>

#include "common/chart/chart_layers.h"
#include "common/format/axis_format.h"

namespace zb::chart {

namespace {

QColor rgbColour(const Rgb& c) {
    return QColor(c.red, c.green, c.blue);
}

// The light of the lines and areas (drawLayers).
constexpr float kLayerAmbientLight = 0.85f;
constexpr float kLayerDirectedLight = 1.0f;

// The pattern of an axis whose labels are written otherwise: none of its own.
constexpr const char* kNoLabels = "\x01";

// Labels of a value axis: the chart's number pattern, or, on an axis that
// numbers rows or series, the label of the nearest one.
class LabelFormatter : public QValue3DAxisFormatter {
public:
    LabelFormatter() = default;
    LabelFormatter(std::string pattern, QStringList names) : pattern_(std::move(pattern)), names_(std::move(names)) {}

protected:
    QValue3DAxisFormatter* createNewInstance() const override { return new LabelFormatter; }
    void populateCopy(QValue3DAxisFormatter& copy) const override {
        QValue3DAxisFormatter::populateCopy(copy);
        auto& mine = static_cast<LabelFormatter&>(copy);
        mine.pattern_ = pattern_;
        mine.names_ = names_;
    }
    QString stringForValue(qreal value, const QString& format) const override {
        if (!names_.isEmpty()) {
            const long index = std::lround(value);
            if (index < 0 || index >= names_.size() || std::fabs(value - static_cast<double>(index)) > 1e-6)
                return {};
            return names_[static_cast<qsizetype>(index)];
        }
        if (pattern_ == kNoLabels) return {};
        if (pattern_.empty()) return QValue3DAxisFormatter::stringForValue(value, format);
        return QString::fromStdString(fmt::formatAxisNumber(value, pattern_).text);
    }

private:
    std::string pattern_;
    QStringList names_;
};

// Labels of a logarithmic value axis, one at each power of ten, written by
// the chart's number pattern where it has one.
class LogLabelFormatter : public QLogValue3DAxisFormatter {
public:
    LogLabelFormatter() = default;
    explicit LogLabelFormatter(std::string pattern) : pattern_(std::move(pattern)) {}

protected:
    QValue3DAxisFormatter* createNewInstance() const override { return new LogLabelFormatter; }
    void populateCopy(QValue3DAxisFormatter& copy) const override {
        QLogValue3DAxisFormatter::populateCopy(copy);
        static_cast<LogLabelFormatter&>(copy).pattern_ = pattern_;
    }
    QString stringForValue(qreal value, const QString& format) const override {
        if (pattern_ == kNoLabels) return {};
        if (pattern_.empty()) return QLogValue3DAxisFormatter::stringForValue(value, format);
        return QString::fromStdString(fmt::formatAxisNumber(value, pattern_).text);
    }

private:
    std::string pattern_;
};

// Labels of an axis whose whole numbers 0, 1, ... stand for named things
// (rows, lanes), each name at its number whatever the axis's ends, every
// few where there are many, so that they can be read; a grid line at each.
class PlacedNamesFormatter : public QValue3DAxisFormatter {
public:
    PlacedNamesFormatter() = default;
    explicit PlacedNamesFormatter(QStringList names) : names_(std::move(names)) {}

protected:
    QValue3DAxisFormatter* createNewInstance() const override { return new PlacedNamesFormatter; }
    void populateCopy(QValue3DAxisFormatter& copy) const override {
        QValue3DAxisFormatter::populateCopy(copy);
        static_cast<PlacedNamesFormatter&>(copy).names_ = names_;
    }
    void recalculate() override {
        constexpr int kMostLabels = 16;
        gridPositions().clear();
        subGridPositions().clear();
        labelPositions().clear();
        labelStrings().clear();
        const float low = axis()->min(), high = axis()->max();
        if (!(high > low)) return;
        const auto place = [low, high](int i) { return (static_cast<float>(i) - low) / (high - low); };
        const int step = std::max<int>(1, (static_cast<int>(names_.size()) + kMostLabels - 1) / kMostLabels);
        for (int i = 0; i < names_.size(); i += step)
            if (const float at = place(i); at >= 0 && at <= 1) gridPositions() << at;
        // The labels: the rows that have a name, every few of them where
        // there are many (a row of no name, among many, would otherwise take
        // the place of one that has), counted from the row named "0" where
        // one is, so that 0 is written and the labels step evenly either
        // side of it.
        std::vector<int> named;
        for (int i = 0; i < names_.size(); ++i)
            if (!names_[i].trimmed().isEmpty()) named.push_back(i);
        const std::size_t every = std::max<std::size_t>(1, (named.size() + kMostLabels - 1) / kMostLabels);
        std::size_t first = 0;
        for (std::size_t k = 0; k < named.size(); ++k)
            if (names_[named[k]].trimmed() == "0") first = k % every;
        for (std::size_t k = first; k < named.size(); k += every) {
            const float at = place(named[k]);
            if (at < 0 || at > 1) continue;
            labelPositions() << at;
            labelStrings() << names_[named[k]];
        }
    }

private:
    QStringList names_;
};

QStringList texts(const std::vector<std::string>& list) {
    QStringList out;
    for (const std::string& s : list)
        out << QString::fromStdString(s);
    return out;
}

QStringList seriesNames(const ChartDescription& g) {
    QStringList out;
    for (const Series& s : g.series)
        out << QString::fromStdString(s.name);
    return out;
}

// The values as drawn: shares of each row's sum (in percent) on a percent
// scale, the chart's own otherwise; a cell never written is 0.
double drawnValue(const ChartDescription& g, int row, int s) {
    const double v = g.value(row, s).value_or(0.0);
    if (g.valueAxis.scale != AxisScale::PercentOfRow) return v;
    double sum = 0;
    for (int k = 0; k < g.columns(); ++k)
        sum += g.value(row, k).value_or(0.0);
    return sum != 0 ? v / sum * 100 : 0;
}

void applyTheme(QAbstract3DGraph& graph, const ChartDescription& g) {
    Q3DTheme* theme = graph.activeTheme();
    theme->setType(Q3DTheme::ThemeUserDefined);
    const ThreeDColours colours = threeDColoursOf(g);
    const QColor backdrop = rgbColour(colours.ground);
    theme->setBackgroundEnabled(true);
    theme->setBackgroundColor(backdrop);
    theme->setWindowColor(backdrop);
    theme->setGridEnabled(true);
    theme->setGridLineColor(g.look.flat ? QColor(128, 128, 128) : QColor(224, 224, 224));
    theme->setLabelTextColor(rgbColour(colours.labels));
    theme->setLabelBackgroundEnabled(false);
    theme->setLabelBorderEnabled(false);
    QFont font = theme->font();
    font.setPointSize(g.look.largeFonts ? 20 : 16);
    font.setBold(true);
    theme->setFont(font);
    theme->setLightColor(Qt::white);
    theme->setAmbientLightStrength(0.4f);
    theme->setLightStrength(4.0f);
    // The plot's wall and base (View3D's wallWidth and baseHeight) have no
    // counterpart here: a graph's box has walls and a floor of no thickness,
    // and no raised base. The nearest is what is drawn for every 3-D chart:
    // the box's walls and floor on the chart's ground, with their grid.
    if (g.view) {
        // Turned about the upright axis, raised above the floor, as the view says.
        graph.scene()->activeCamera()->setCameraPosition(static_cast<float>(g.view->rotation),
                                                         static_cast<float>(g.view->elevation));
    }
}

// An axis's labels turned towards the viewer, so that they read from the
// front (never mirrored, whichever way the graph is turned), and its title
// (none where it has no text) beside its labels, in their colour.
void labelAxis(QAbstract3DAxis& axis, const std::string& title) {
    constexpr float kFaceTheViewer = 90;  // degrees
    axis.setLabelAutoRotation(kFaceTheViewer);
    axis.setTitle(QString::fromStdString(title));
    axis.setTitleVisible(!title.empty());
}

// An axis that numbers rows or series: each label at its number, every
// second or third one where there are many, so that they can be read.
void nameAxis(QValue3DAxis& axis, const QStringList& names) {
    constexpr int kMostLabels = 16;
    const int last = std::max(1, static_cast<int>(names.size()) - 1);
    const int step = (last + kMostLabels - 1) / kMostLabels;
    const int segments = (last + step - 1) / step;
    axis.setRange(0, static_cast<float>(segments * step));
    axis.setSegmentCount(segments);
    axis.setFormatter(new LabelFormatter({}, names));
}

// A value axis over nice ends around [low, high] (which holds 0), a label
// at each nice step: 0 is always among them, and the ends are round
// figures, not the lowest and highest values.
void setNiceValueAxis(QValue3DAxis& axis, const ChartDescription& g, double low, double high) {
    const std::vector<double> ticks = niceTicks(low, high);
    // The ends hold every value: one a hair past the end tick would be cut off.
    const double from = std::min(ticks.front(), low), to = std::max(ticks.back(), high);
    axis.setRange(static_cast<float>(from), static_cast<float>(to));
    axis.setSegmentCount(std::max(1, static_cast<int>(ticks.size()) - 1));
    axis.setSubSegmentCount(1);
    axis.setFormatter(new LabelFormatter(fmt::plainAxisPattern(g.valueAxis.format, from, to), {}));
}

QWindow* drawSurface(const ChartDescription& g) {
    auto* graph = new Q3DSurface;
    applyTheme(*graph, g);
    // The surfaces ask for a dim scene: ambient light 0.24, one faint source.
    graph->activeTheme()->setAmbientLightStrength(0.24f);
    graph->activeTheme()->setLightStrength(2.5f);
    // Seen from its lower end, so that its high part stands behind the
    // series' names along the floor, not in front of them (chart_layers.h).
    if (g.view)
        graph->scene()->activeCamera()->setCameraPosition(static_cast<float>(surfaceRotationOf(g)),
                                                          static_cast<float>(g.view->elevation));

    auto* array = new QSurfaceDataArray;
    array->reserve(g.rows());
    double low = 0, high = 0;
    for (int r = 0; r < g.rows(); ++r) {
        auto* row = new QSurfaceDataRow(g.columns());
        for (int s = 0; s < g.columns(); ++s) {
            const double v = drawnValue(g, r, s);
            low = std::min(low, v);
            high = std::max(high, v);
            (*row)[s].setPosition(QVector3D(static_cast<float>(s), static_cast<float>(v), static_cast<float>(r)));
        }
        array->append(row);
    }
    auto* proxy = new QSurfaceDataProxy;
    proxy->resetArray(array);
    auto* series = new QSurface3DSeries(proxy);
    series->setDrawMode(QSurface3DSeries::DrawSurfaceAndWireframe);
    series->setFlatShadingEnabled(false);
    QLinearGradient heights(0, 0, 1, 100);
    heights.setColorAt(0.0, QColor(0, 0, 160));
    heights.setColorAt(0.35, QColor(0, 160, 255));
    heights.setColorAt(0.6, QColor(0, 200, 0));
    heights.setColorAt(0.8, QColor(255, 255, 0));
    heights.setColorAt(1.0, QColor(255, 0, 0));
    series->setBaseGradient(heights);
    series->setColorStyle(Q3DTheme::ColorStyleRangeGradient);
    series->setWireframeColor(QColor(40, 40, 40));
    graph->addSeries(series);

    nameAxis(*graph->axisX(), seriesNames(g));
    nameAxis(*graph->axisZ(), texts(g.rowLabels));
    // The floor as deep as it is wide, whatever the counts of series and
    // rows: a few series (the dealer's ten up cards) along a floor scaled
    // to the rows' many would pile their names into one blot.
    graph->setHorizontalAspectRatio(1.0f);
    labelAxis(*graph->axisX(), {});
    labelAxis(*graph->axisY(), g.valueAxis.title);
    labelAxis(*graph->axisZ(), g.categoryAxis.title);
    setNiceValueAxis(*graph->axisY(), g, low, high);
    return graph;
}

QWindow* drawBars(const ChartDescription& g) {
    auto* graph = new Q3DBars;
    applyTheme(*graph, g);
    // One row of bars per series, one column per row of the chart.
    auto* array = new QBarDataArray;
    array->reserve(g.columns());
    double low = 0, high = 0;
    for (int s = 0; s < g.columns(); ++s) {
        auto* row = new QBarDataRow(g.rows());
        for (int r = 0; r < g.rows(); ++r) {
            const double v = drawnValue(g, r, s);
            low = std::min(low, v);
            high = std::max(high, v);
            (*row)[r].setValue(static_cast<float>(v));
        }
        array->append(row);
    }
    auto* proxy = new QBarDataProxy;
    proxy->resetArray(array, seriesNames(g), texts(g.rowLabels));
    auto* series = new QBar3DSeries(proxy);
    series->setMesh(QAbstract3DSeries::MeshBevelBar);
    // Each series' row of bars in the series' colour, as the flat chart
    // draws it; the page names them under the graph in those colours.
    QList<QColor> rowColours;
    for (int s = 0; s < g.columns(); ++s)
        rowColours << rgbColour(seriesColourOf(g, s));
    series->setColorStyle(Q3DTheme::ColorStyleUniform);
    series->setBaseColor(rowColours.front());
    series->setRowColors(rowColours);
    graph->addSeries(series);
    setNiceValueAxis(*graph->valueAxis(), g, low, high);
    // Several rows lie one close behind another along the depth axis: the
    // line under the graph names them (seriesNamedUnderGraph), not the axis.
    graph->rowAxis()->setLabels(seriesNamedUnderGraph(g)
                                    ? QStringList(static_cast<qsizetype>(g.columns()), QString())
                                    : seriesNames(g));
    graph->columnAxis()->setLabels(texts(g.rowLabels));
    labelAxis(*graph->rowAxis(), {});
    labelAxis(*graph->columnAxis(), g.categoryAxis.title);
    labelAxis(*graph->valueAxis(), g.valueAxis.title);
    graph->setBarThickness(1.0f);
    graph->setBarSpacing(QSizeF(0.3, 0.3));
    return graph;
}

// The lines, areas, combinations and stacked bars: each series a surface
// (or a surface per bar) in its lane, in its colour (chart_layers.h).
QWindow* drawLayers(const ChartDescription& g) {
    const GraphLayers layers = graphLayersOf(g);
    auto* graph = new Q3DSurface;
    applyTheme(*graph, g);
    // Each line and area in its legend's colour: lit mostly by the ambient
    // light, which gives a face its own colour whichever way it turns, with
    // a little directed light left to show the shapes.
    graph->activeTheme()->setAmbientLightStrength(kLayerAmbientLight);
    graph->activeTheme()->setLightStrength(kLayerDirectedLight);
    for (QSurface3DSeries* series : layerSeries(layers))
        graph->addSeries(series);

    graph->axisX()->setRange(static_cast<float>(layers.xLow), static_cast<float>(layers.xHigh));
    graph->axisX()->setFormatter(new PlacedNamesFormatter(texts(layers.categories)));
    graph->axisZ()->setRange(static_cast<float>(layers.zLow), static_cast<float>(layers.zHigh));
    // The lanes' names stand at the front left-hand corner of the floor, each
    // ending at its lane: a long one would run into the floor there and be
    // cut where the floor hides it. Padded towards the box, each is written
    // whole beside it. Several lanes lie close behind one another: the line
    // under the graph names them instead (seriesNamedUnderGraph).
    const bool namedUnderGraph = seriesNamedUnderGraph(g);
    QStringList laneNames;
    for (const std::string& lane : layers.lanes)
        laneNames << (namedUnderGraph
                          ? QString()
                          : axisLabelText(QString::fromStdString(lane), graph->activeTheme()->font(), false));
    graph->axisZ()->setFormatter(new PlacedNamesFormatter(laneNames));
    labelAxis(*graph->axisX(), g.categoryAxis.title);
    labelAxis(*graph->axisZ(), {});
    const LayerAxis& values = layers.values;
    QValue3DAxis* y = graph->axisY();
    y->setRange(static_cast<float>(values.low), static_cast<float>(values.high));
    y->setSegmentCount(values.segments);
    y->setSubSegmentCount(1);
    labelAxis(*y, {});  // its title stands beside the labels placed below
    // The graph writes no labels of its own on the value axis: they would
    // stand on the box's edge, half inside it, where the series' lines and
    // areas run over them (a minus sign hidden under a line). The value
    // axis's labels stand at the left-hand edge and, on the right, at the
    // front right-hand edge the secondary axis's (in the colour of the
    // first series drawn by them) or the value axis's again; each is padded
    // towards the box (axisLabelText) so that its text lies clear of it (the
    // graph's box runs from -1 to 1 each way; a label stands centred on its
    // place).
    if (values.log) {
        // Grid lines at the decades.
        auto* formatter = new LogLabelFormatter(kNoLabels);
        formatter->setBase(10);
        formatter->setAutoSubGrid(false);
        y->setFormatter(formatter);
    } else {
        y->setFormatter(new LabelFormatter(kNoLabels, {}));
    }
    QColor rightColour = graph->activeTheme()->labelTextColor();
    for (const GraphLayer& layer : layers.layers)
        if (layer.secondary) {
            rightColour = rgbColour(layer.colour);
            break;
        }
    const QFont labelFont = graph->activeTheme()->font();
    // Seen from nearly in front, the box's front edges stand outermost (the
    // left-hand wall recedes inwards, behind the labels of its back edge);
    // turned far round, the back left-hand edge does.
    constexpr double kTurnedFar = 30;  // degrees
    const bool turnedFar = g.view && std::fabs(g.view->rotation) >= kTurnedFar;
    const auto place = [&](const LayerTick& tick, bool right, const QColor& colour) {
        const double fraction = values.log
                                    ? std::log(tick.at / values.low) / std::log(values.high / values.low)
                                    : (tick.at - values.low) / (values.high - values.low);
        auto* label = new QCustom3DLabel;
        label->setText(axisLabelText(QString::fromStdString(tick.label), labelFont, right));
        label->setFont(labelFont);
        label->setTextColor(colour);
        label->setBackgroundEnabled(false);
        label->setBorderEnabled(false);
        label->setFacingCamera(true);
        label->setPositionAbsolute(true);
        label->setPosition(QVector3D(right ? 1.0f : -1.0f, static_cast<float>(fraction * 2 - 1),
                                     right || !turnedFar ? -1.0f : 1.0f));
        label->setScaling(QVector3D(1.0f, 1.0f, 1.0f));
        graph->addCustomItem(label);
    };
    for (const LayerTick& tick : layers.valueTicks)
        place(tick, false, graph->activeTheme()->labelTextColor());
    for (const LayerTick& tick : layers.secondaryTicks.empty() ? layers.valueTicks : layers.secondaryTicks)
        place(tick, true, rightColour);
    // The value axis's title left of its labels, halfway up: the blanks
    // after it as wide as the widest label and a gap keep it clear of them.
    if (!g.valueAxis.title.empty()) {
        const QFontMetricsF metrics(labelFont);
        double widest = 0;
        for (const LayerTick& tick : layers.valueTicks)
            widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(tick.label)));
        constexpr int kTitleGap = 2;  // blanks between the title and the labels
        const double blank = std::max(metrics.horizontalAdvance(QChar(' ')), 1.0);
        const QString clear(static_cast<int>(std::ceil(widest / blank)) + kTitleGap, QChar(' '));
        auto* title = new QCustom3DLabel;
        title->setText(axisLabelText(QString::fromStdString(g.valueAxis.title) + clear, labelFont, false));
        title->setFont(labelFont);
        title->setTextColor(graph->activeTheme()->labelTextColor());
        title->setBackgroundEnabled(false);
        title->setBorderEnabled(false);
        title->setFacingCamera(true);
        title->setPositionAbsolute(true);
        title->setPosition(QVector3D(-1.0f, 0.0f, turnedFar ? 1.0f : -1.0f));
        title->setScaling(QVector3D(1.0f, 1.0f, 1.0f));
        graph->addCustomItem(title);
    }
    // The lanes lie one behind another: the fewer they are, the longer the
    // floor runs along the rows.
    const double lanes = std::max<double>(1, static_cast<double>(layers.lanes.size()));
    graph->setHorizontalAspectRatio(static_cast<float>(std::clamp(6.0 / lanes, 1.5, 6.0)));
    return graph;
}

}  // namespace

QString axisLabelText(const QString& text, const QFont& font, bool right) {
    // Blanks as wide as the text and kLabelGap more: the label's middle,
    // where it stands, then lies in the blanks, the text wholly on the
    // outer side and a little way off the box (whose edge the graph draws a
    // little outside the place the label is given). Counted by width, not
    // by characters: a blank is narrower than a digit, a minus or a percent
    // sign.
    constexpr int kLabelGap = 6;  // blanks
    const QFontMetricsF metrics(font);
    const double blank = std::max(metrics.horizontalAdvance(QChar(' ')), 1.0);
    const int blanks = static_cast<int>(std::ceil(metrics.horizontalAdvance(text) / blank)) + kLabelGap;
    const QString padding(blanks, QChar(' '));
    return right ? padding + text : text + padding;
}

QList<QSurface3DSeries*> layerSeries(const GraphLayers& layers) {
    QList<QSurface3DSeries*> out;
    for (const GraphLayer& layer : layers.layers)
        for (const LayerGrid& grid : layer.surfaces) {
            auto* array = new QSurfaceDataArray;
            array->reserve(static_cast<qsizetype>(grid.size()));
            for (const auto& points : grid) {
                auto* row = new QSurfaceDataRow(static_cast<qsizetype>(points.size()));
                for (std::size_t i = 0; i < points.size(); ++i)
                    (*row)[static_cast<qsizetype>(i)].setPosition(QVector3D(static_cast<float>(points[i].x),
                                                                            static_cast<float>(points[i].y),
                                                                            static_cast<float>(points[i].z)));
                array->append(row);
            }
            auto* proxy = new QSurfaceDataProxy;
            proxy->resetArray(array);
            auto* series = new QSurface3DSeries(proxy);
            series->setName(QString::fromStdString(layer.name));
            series->setDrawMode(QSurface3DSeries::DrawSurface);
            series->setFlatShadingEnabled(true);
            series->setColorStyle(Q3DTheme::ColorStyleUniform);
            series->setBaseColor(rgbColour(layer.colour));
            out << series;
        }
    return out;
}

bool canDrawThreeD() {
    static const bool can = [] {
        // The offscreen platform shows nothing; its tests draw every chart flat.
        const QString platform = QGuiApplication::platformName();
        if (platform == "offscreen" || platform == "minimal") return false;
        QOpenGLContext context;
        if (!context.create()) return false;
        QOffscreenSurface surface;
        surface.setFormat(context.format());
        surface.create();
        const bool current = context.makeCurrent(&surface);
        if (current) context.doneCurrent();
        return current;
    }();
    return can;
}

QWindow* drawGraph3D(const ChartDescription& chart) {
    const ThreeDForm form = threeDFormOf(chart);
    // A chart with nothing to draw is shown flat, with its note.
    if (form == ThreeDForm::None || !chart.note.empty() || !canDrawThreeD()) return nullptr;
    switch (form) {
        case ThreeDForm::Surface:
            return drawSurface(chart);
        case ThreeDForm::Bars:
            return drawBars(chart);
        default:
            return drawLayers(chart);
    }
}

QImage renderGraph3D(QWindow* graph, const QSize& size) {
    auto* drawn = qobject_cast<QAbstract3DGraph*>(graph);
    if (!drawn) return {};
    return drawn->renderToImage(4, size);
}

QImage renderGraph3DClear(QWindow* graph, const QSize& size) {
    auto* drawn = qobject_cast<QAbstract3DGraph*>(graph);
    if (!drawn) return {};
    // The graph's pictures have no transparency of their own: the window's
    // colour fills every pixel the graph leaves bare.
    Q3DTheme* theme = drawn->activeTheme();
    const QColor window = theme->windowColor();
    theme->setWindowColor(Qt::black);
    const QImage onBlack = drawn->renderToImage(4, size);
    theme->setWindowColor(Qt::white);
    const QImage onWhite = drawn->renderToImage(4, size);
    theme->setWindowColor(window);
    return clearOfGround(onBlack, onWhite);
}

QImage renderGraph3DFramed(QWindow* graph, const QSize& size) {
    auto* drawn = qobject_cast<QAbstract3DGraph*>(graph);
    if (!drawn || size.isEmpty()) return {};
    // The graph fills the picture it is drawn into, its labels out to the
    // edges and beyond (the top value label of a turned graph cut at the
    // top). Drawn into a third more each way at three quarters of the zoom,
    // it keeps its size in pixels and has room all round.
    constexpr int kRoomParts = 4, kSizeParts = 3;
    const QSize room(size.width() * kRoomParts / kSizeParts, size.height() * kRoomParts / kSizeParts);
    Q3DCamera* camera = drawn->scene()->activeCamera();
    const float zoom = camera->zoomLevel();
    camera->setZoomLevel(zoom * kSizeParts / kRoomParts);
    const QImage wide = renderGraph3DClear(graph, room);
    camera->setZoomLevel(zoom);
    constexpr int kMargin = 8;  // pixels
    return framedToFill(wide, size, kMargin);
}

QImage graph3DPicture(const ChartDescription& chart, const QSize& size) {
    const std::unique_ptr<QWindow> graph(drawGraph3D(chart));
    return graph ? renderGraph3DFramed(graph.get(), size) : QImage();
}

QImage framedToFill(const QImage& drawn, const QSize& size, int margin) {
    if (drawn.isNull() || size.isEmpty()) return {};
    const QImage source = drawn.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The box around every pixel drawn.
    int left = source.width(), right = -1, top = source.height(), bottom = -1;
    for (int y = 0; y < source.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            if (qAlpha(line[x]) != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    }
    QImage framed(size, QImage::Format_ARGB32_Premultiplied);
    framed.fill(Qt::transparent);
    if (right < left) return framed;
    const QRect content(QPoint(left, top), QPoint(right, bottom));
    const double room = std::max(1, size.width() - 2 * margin),
                 roomHigh = std::max(1, size.height() - 2 * margin);
    const double scale = std::min(room / content.width(), roomHigh / content.height());
    const QSizeF scaled(content.width() * scale, content.height() * scale);
    const QRectF target(QPointF((size.width() - scaled.width()) / 2, (size.height() - scaled.height()) / 2),
                        scaled);
    QPainter painter(&framed);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, source, content);
    return framed;
}

QImage clearOfGround(const QImage& onBlack, const QImage& onWhite) {
    if (onBlack.isNull() || onBlack.size() != onWhite.size()) return {};
    const QImage black = onBlack.convertToFormat(QImage::Format_RGB32);
    const QImage white = onWhite.convertToFormat(QImage::Format_RGB32);
    QImage clear(black.size(), QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < black.height(); ++y) {
        const auto* dark = reinterpret_cast<const QRgb*>(black.constScanLine(y));
        const auto* light = reinterpret_cast<const QRgb*>(white.constScanLine(y));
        auto* out = reinterpret_cast<QRgb*>(clear.scanLine(y));
        for (int x = 0; x < black.width(); ++x) {
            // On black a pixel is its colour times its opacity; on white that
            // and the ground's share: the share is the difference.
            const int shown =
                255 - std::max({qRed(light[x]) - qRed(dark[x]), qGreen(light[x]) - qGreen(dark[x]),
                                qBlue(light[x]) - qBlue(dark[x]), 0});
            const int alpha = std::clamp(shown, 0, 255);
            out[x] = qRgba(std::min(qRed(dark[x]), alpha), std::min(qGreen(dark[x]), alpha),
                           std::min(qBlue(dark[x]), alpha), alpha);
        }
    }
    return clear;
}

}  // namespace zb::chart
