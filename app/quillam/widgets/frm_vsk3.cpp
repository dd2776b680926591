// The comparison window (frm_vsk3.h).
#include "app/quillam/widgets/frm_vsk3.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

#include "app/quillam/viewer/comparison_table.h"
#include "common/grid/qt/grid_view.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::quillam {

// Shows a comparison table in a grid and gives it out again as clipboard text or as a printed
// page. showTable has to run first: it fills the grid and keeps the rule set's name, which only
// the printed page uses. Copying and printing both read the grid itself, so they give the table
// last shown. Printing enlarges the grid for a moment to draw it whole.
frmVSK3::frmVSK3(ColourTheme& theme, const SettingsRecord& settings, QWidget* parent) : QDialog(parent) {
    setObjectName("frmVSK3");
    setWindowTitle(kComparisonCaption);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint);
    GA = new grid::GridView(this);
    GA->setObjectName("GA");
    QFont arial("Arial");
    GA->setFont(arial);
    cmdPrint = new QPushButton("&Print", this);
    cmdPrint->setObjectName("cmdPrint");
    SSCommand1 = new QPushButton("E&xit", this);
    SSCommand1->setObjectName("SSCommand1");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdPrint);
    buttons->addWidget(SSCommand1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(GA, 1);
    layout->addLayout(buttons);
    connect(cmdPrint, &QPushButton::clicked, this, [this] { cmdPrint_Click(); });
    connect(SSCommand1, &QPushButton::clicked, this, [this] { close(); });
    ApplyColourScheme(this, theme, settings);
    // The whole width of the screen, from its left edge.
    const QRect screen = QGuiApplication::primaryScreen() != nullptr
                             ? QGuiApplication::primaryScreen()->availableGeometry()
                             : QRect(0, 0, 1600, 1000);
    setGeometry(screen.left(), screen.top() + screen.height() / 6, screen.width(), 336);
}

void frmVSK3::showTable(const grid::GridDescription& table, const std::string& ruleSet) {
    ruleSet_ = ruleSet;
    GA->setDescription(table);
}

// Only the platform's copy shortcut is taken here; other keys go on to QDialog, so Escape still
// closes the window.
void frmVSK3::keyPressEvent(QKeyEvent* event) {
    if (event->matches(QKeySequence::Copy)) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->clear();
        clipboard->setText(QString::fromStdString(comparison::clipboardText(GA->description())));
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmVSK3::printTo(QPagedPaintDevice& device) {
    QPainter painter(&device);
    QFont bold = painter.font();
    bold.setBold(true);
    painter.setFont(bold);
    const QRect page = painter.viewport();
    const int line = painter.fontMetrics().height();
    painter.drawText(QRect(0, 0, page.width(), line * 2), Qt::AlignLeft | Qt::AlignBottom,
                     QString::fromStdString(ruleSet_).trimmed());
    // The grid as drawn on screen, all of it, scaled to the page's width.
    const QSize whole(GA->verticalHeader()->width() + GA->horizontalHeader()->length() + 4,
                      GA->horizontalHeader()->height() + GA->verticalHeader()->length() + 4);
    // render draws the widget at its present size, so the grid is first made large enough to need
    // no scrolling, then set back to the size it had.
    const QSize shown = GA->size();
    GA->resize(whole);
    // The smaller ratio keeps both sides on the page. With a page of 3000 x 2000, a line of 50 and
    // a grid of 1000 x 400, the ratios are 3 and 1850 / 400 = 4.625, so 3 is used.
    const double scale = std::min(static_cast<double>(page.width()) / whole.width(),
                                  static_cast<double>(page.height() - 3 * line) / whole.height());
    // Moved before scaling, so the three heading lines are measured in page units and not
    // multiplied by the scale.
    painter.translate(0, 3 * line);
    painter.scale(scale, scale);
    GA->render(&painter);
    GA->resize(shown);
}

void frmVSK3::cmdPrint_Click() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    printTo(printer);
}

}  // namespace zb::quillam
