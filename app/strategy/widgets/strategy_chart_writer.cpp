// The pictures and page of the next-card and hole-card charts; see
// strategy_chart_writer.h.
#include "app/strategy/widgets/strategy_chart_writer.h"

#include <QFont>
#include <QPainter>
#include <QString>
#include <algorithm>
#include <system_error>

#include "common/records/file_io.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

namespace {

// At 15 twips per pixel this is exactly 17 pixels; at 12 it is 21.25, and the whole number of
// pixels is left to chartGeometry.
constexpr int kRowHeightTwips = 255;  // the grid's row height in the charts
const QColor kHeaderColour(255, 204, 0);
const QColor kLabelColour(192, 192, 192);
const QColor kLineColour(128, 128, 128);
// Column c shows kUpCards[c - 1] above cells[hand][c - 1], so this order must match the order of
// the cells in a block.
constexpr const char* kUpCards[10] = {"2", "3", "4", "5", "6", "7", "8", "9", "X", "A"};

QFont chartFont(int rowHeight, bool bold) {
    QFont font("Verdana");
    // Two thirds of the row height, but at least 8: a row of 17 pixels gives 11, a row of 11 would
    // give 7 and gets 8. A size in pixels keeps the text in proportion to the row whatever the
    // screen's resolution.
    font.setPixelSize(std::max(8, rowHeight * 2 / 3));
    font.setBold(bold);
    return font;
}

// A white heading panel with its caption.
void drawPanel(QPainter& p, const QRect& r, const std::string& caption) {
    // Uses the font the painter has at the moment, so the caller sets it first.
    p.fillRect(r, Qt::white);
    p.setPen(Qt::black);
    p.drawText(r.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(caption));
}

// Draws one block at the position g holds for `index`, which is not checked. The fills come first
// and the grid lines last, since a later fill would cover them.
void drawBlock(QPainter& p, const ChartBlock& block, const ChartGeometry& g, std::size_t index) {
    const int left = g.blockLeft[index], top = g.blockTop[index], h = g.rowHeight;
    p.setFont(chartFont(h, true));
    drawPanel(p, QRect(left, top, g.gridWidth, h), block.heading);
    p.setFont(chartFont(h, false));
    const int gridTop = top + h;
    // Row 0 is the header row right below the heading, column 0 the labels. With a label column of
    // 60 and card columns of 30, column 3 starts at left + 60 + 2 * 30 = left + 120.
    auto cellRect = [&](int row, int column) {
        const int x = column == 0 ? left : left + g.labelColumn + (column - 1) * g.cardColumn;
        return QRect(x, gridTop + row * h, column == 0 ? g.labelColumn : g.cardColumn, h);
    };
    // The header row: the dealer's up cards.
    p.fillRect(cellRect(0, 0), kHeaderColour);
    for (int c = 1; c <= 10; ++c) {
        const QRect r = cellRect(0, c);
        p.fillRect(r, kHeaderColour);
        p.setPen(Qt::black);
        p.drawText(r, Qt::AlignCenter, kUpCards[c - 1]);
    }
    // Hand 0 goes into row 1. Each hand needs an entry in rowLabels and ten cells.
    for (std::size_t hand = 0; hand < block.cells.size(); ++hand) {
        const int row = static_cast<int>(hand) + 1;
        const QRect label = cellRect(row, 0);
        p.fillRect(label, kLabelColour);
        p.setPen(Qt::black);
        p.drawText(label, Qt::AlignCenter, QString::fromStdString(block.rowLabels[hand]));
        for (int c = 1; c <= 10; ++c) {
            const ChartCell& cell = block.cells[hand][static_cast<std::size_t>(c - 1)];
            const QRect r = cellRect(row, c);
            // Full background, then the left half if the cell has a second colour, then the text
            // over both. A cell 25 pixels wide gets a left half of 12.
            p.fillRect(r, toQColor(cell.back));
            if (cell.leftHalf)
                p.fillRect(QRect(r.left(), r.top(), r.width() / 2, r.height()), toQColor(*cell.leftHalf));
            p.setPen(toQColor(cell.fore));
            p.drawText(r, Qt::AlignCenter, QString::fromStdString(cell.text));
        }
    }
    // The grid lines.
    p.setPen(kLineColour);
    const int rows = static_cast<int>(block.cells.size()) + 1;
    for (int r = 0; r <= rows; ++r)
        p.drawLine(left, gridTop + r * h, left + g.labelColumn + 10 * g.cardColumn, gridTop + r * h);
    // Eleven columns need twelve lines; the one for c = 11 lies at the right edge, where the
    // horizontal lines end.
    for (int c = 0; c <= 11; ++c) {
        const int x = c == 0 ? left : left + g.labelColumn + (c - 1) * g.cardColumn;
        p.drawLine(x, gridTop, x, gridTop + rows * h);
    }
}

}  // namespace

QImage drawChart(const Chart& chart, int twipsPerPixel) {
    const ChartGeometry g = chartGeometry(twipsPerPixel, kRowHeightTwips);
    QImage image(g.width, g.height, QImage::Format_RGB32);
    // A new QImage has undefined pixels, so the gaps between panels and blocks depend on this
    // fill.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setFont(chartFont(g.rowHeight, true));
    drawPanel(p, QRect(0, 0, g.wideWidth, g.rowHeight), chart.job.title);
    drawPanel(p, QRect(0, g.rowHeight, g.wideWidth, g.rowHeight), chart.job.secondLine);
    for (std::size_t b = 0; b < chart.blocks.size(); ++b)
        drawBlock(p, chart.blocks[b], g, b);
    // drawBlock leaves the painter with the plain font, so bold is set again for the legend.
    p.setFont(chartFont(g.rowHeight, true));
    drawPanel(p, QRect(0, g.legendTop, g.wideWidth, g.rowHeight), chart.legend);
    return image;
}

ChartBatchOutcome writeChartBatch(const std::vector<ChartJob>& jobs, const LoaderInputs& base,
                                  const std::filesystem::path& chartFolder, int twipsPerPixel) {
    ChartBatchOutcome outcome;
    std::error_code ec;
    // With the error code this call does not throw. If the folder cannot be made, that shows as a
    // failure of each picture and of the page.
    std::filesystem::create_directories(chartFolder, ec);
    std::string page = chartPageHead();
    for (const ChartJob& job : jobs) {
        const std::string name = chartPictureName(job.pictureNumber);
        const ChartResult made = buildChart(job, base);
        // A chart that fails is noted and skipped; it gets no page entry, so the page names only
        // pictures saved in this run.
        if (!made.chart) {
            outcome.failures.push_back(name + ": " + made.error);
            continue;
        }
        const QString file = QString::fromStdString((chartFolder / name).string());
        if (!drawChart(*made.chart, twipsPerPixel).save(file, "BMP")) {
            outcome.failures.push_back(name + ": the picture could not be saved.");
            continue;
        }
        // Counted and entered only after the save succeeded, which keeps the count and the page in
        // step.
        ++outcome.written;
        page += chartPageEntry(job.pictureNumber);
    }
    page += chartPageTail();
    try {
        // The page is written even if no chart was made. A failure here is kept apart in pageError
        // and leaves the count of pictures as it is.
        writeFileAtomic(chartFolder / kChartPageName, Bytes(page.begin(), page.end()));
    } catch (const std::exception& e) {
        outcome.pageError = e.what();
    }
    return outcome;
}

// `charts` is the number of jobs asked for. With 12 charts and 5 failures the text says "7 of 12",
// names the first three failures and ends with "(and 2 more charts not made)"; a page error gets
// its own line.
std::string chartBatchMessage(const ChartBatchOutcome& outcome, std::size_t charts,
                              const std::filesystem::path& chartFolder) {
    std::string text = std::to_string(outcome.written) + " of " + std::to_string(charts) +
                       " charts written to " + chartFolder.string() + ".";
    constexpr std::size_t kFailuresNamed = 3;
    for (std::size_t i = 0; i < std::min(kFailuresNamed, outcome.failures.size()); ++i)
        text += "\n" + outcome.failures[i];
    if (outcome.failures.size() > kFailuresNamed)
        text +=
            "\n(and " + std::to_string(outcome.failures.size() - kFailuresNamed) + " more charts not made)";
    if (!outcome.pageError.empty())
        text += "\nThe page " + std::string(kChartPageName) + " was not written: " + outcome.pageError;
    return text;
}

}  // namespace zb::strategy
