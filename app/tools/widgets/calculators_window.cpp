// The calculators window ("Calculators"); see calculators_window.h.
#include "app/tools/widgets/calculators_window.h"

#include <QCheckBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

#include "app/context/app_context.h"
#include "common/results/results_steps.h"
#include "common/toolbands/qt/band_widgets.h"

namespace zb::tools {

namespace {

enum class CalcCommand { Tool };

bands::BandSet calculatorBands(int players) {
    using bands::button;
    using bands::opener;
    auto c = CalcCommand::Tool;
    bands::Band bar{"B2", "Calculators", bands::BandKind::ToolBar, {}};
    bar.tools = {opener(c, "Load", "Load", "Players", "Load Player"),
                 opener(c, "Load2", "Load", "BLoad2", "Load Data from ZbQm"),
                 opener(c, "Risk2", "Risk", "BRisk", "Calculate Risk of Ruin"),
                 opener(c, "Goal2", "Goal", "BGoal", "Calculate Probability of Reaching Goal"),
                 opener(c, "Results2", "Results", "BResults", "Calculate Results"),
                 opener(c, "Actual2", "Actual", "BActual", "Probability of Actual Results"),
                 opener(c, "Bankroll2", "Bankroll", "BBank", "Calculate Bankroll"),
                 opener(c, "Hands2", "Time", "BHands", "Calculate Hands"),
                 opener(c, "Charts", "Charts", "Charts", "Display Charts"),
                 button(c, "Help", "&Help", "Help"),
                 button(c, "Exit", "Exit", "Exit")};
    bar.tools[0].statusTip = bar.tools[1].statusTip = "Opens or finds a file";
    bar.tools[1].enabled = false;
    bar.tools.back().statusTip = "Closes active file";
    auto menu = [](const char* name, std::vector<bands::Tool> tools) {
        bands::Band b{name, name, bands::BandKind::Menu, {}};
        b.tools = std::move(tools);
        return b;
    };
    std::vector<bands::Tool> seats;
    for (int k = 1; k <= 7; ++k) {
        auto t = button(c, "Player " + std::to_string(k), "Player " + std::to_string(k));
        t.visible = k <= players;
        seats.push_back(t);
    }
    auto items = [&](std::initializer_list<const char*> names) {
        std::vector<bands::Tool> tools;
        for (const char* n : names) {
            std::string caption = n;
            for (const auto& t : calculatorTools())
                if (caption == t.name) caption = t.caption;
            for (const auto& t : chartTools())
                if (caption == t.name) caption = t.caption;
            auto tool = button(c, n, caption);
            if (!isChartTool(n)) tool.check = bands::CheckRule::SetByWindow;
            if (std::string(n) == "Actual") tool.tip = "Probabilty of your actual casino results";
            if (isChartTool(n)) tool.tag = 111;  // the chart mark
            tools.push_back(tool);
        }
        return tools;
    };
    return {bar,
            menu("Players", seats),
            menu("BLoad2", items({"from Optimal", "from Custom"})),
            menu("BRisk", items({"Simple", "Trip Risk", "N1", "N2"})),
            menu("BGoal", items({"Risk", "N3"})),
            menu("BResults", items({"Range", "Goal"})),
            menu("BActual", items({"Actual"})),
            menu("BBank", items({"Bankroll", "Invert N2"})),
            menu("BHands", items({"Hands"})),
            menu("Charts", items({"Goal/Risk", "Win Rate/Risk", "Bankroll/Risk", "Hands/Risk", "Goal/Hands",
                                  "Bankroll/Hands", "Goal/Bankroll/Risk", "Actual Results Chart", "Range Chart"}))};
}

int twips(int t) { return t / 15; }

// What a box's frame and margins take of its width, both sides.
constexpr int kBoxMargins = 14;

}  // namespace

CalculatorsWindow::CalculatorsWindow(AppContext& context, CalculatorsState& kept,
                                     std::optional<ViewerFigures> fromViewer, QWidget* parent)
    : QDialog(parent), ctx_(context), state_(kept), viewer_(fromViewer), viewerRows_(std::move(fromViewer)) {
    setObjectName("frmDS16");
    setWindowTitle("Calculators");
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(true);
    loadCalculators(state_);

    const auto& sim = ctx_.CurSimSetup;
    const int players = sim.SimulatorType == 1 || sim.SimulatorType == 4 ? std::clamp<int>(sim.PlayersChar, 1, 7) : 1;
    bands_ = std::make_unique<bands::BandWidgets>(calculatorBands(players), static_cast<QWidget&>(*this));
    bands_->onTool([this](const bands::Tool& tool, bool) { clickToolNamed(tool.name); });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    banner_ = new QLabel(this);
    banner_->setObjectName("WebBar0");
    banner_->setStyleSheet("background: #000080; color: white; font-weight: bold; padding: 4px;");
    layout->addWidget(banner_);
    layout->addWidget(bands_->bar("B2"));
    body_ = new QWidget(this);
    body_->setFixedSize(560, 330);
    layout->addWidget(body_);

    auto* instruction = new QLabel(
        "Enter the values in the Variable box below and click Calculate at the lower right to obtain the desired "
        "result. ",
        body_);
    instruction->setWordWrap(true);
    instruction->setGeometry(10, 6, 540, 34);
    variables_ = new QGroupBox("Variables", body_);
    variables_->setGeometry(10, 46, 430, 180);
    answer_ = new QGroupBox("Answer", body_);
    answer_->setGeometry(10, 228, 430, 50);
    for (int i = 0; i < 6; ++i) {
        labels_[i] = new QLabel(QString::fromStdString(state_.captions[i]), body_);
        boxes_[i] = new QLineEdit(QString::fromStdString(state_.boxes[i]), body_);
        boxes_[i]->setObjectName(QString("Text1_%1").arg(i));
        boxes_[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        connect(boxes_[i], &QLineEdit::textEdited, this, [this] { readBoxes(); });
    }
    handsPlayed_ = new QCheckBox("Hands Played", body_);
    handsPlayed_->setGeometry(450, 60, 110, 22);
    calculate_ = new QPushButton("Calculate", body_);
    calculate_->setObjectName("cmdInit");
    calculate_->setGeometry(450, 236, 100, 30);
    chart_ = new QPushButton("Chart", body_);
    chart_->setObjectName("cmdChart");
    chart_->setGeometry(450, 196, 100, 30);
    connect(calculate_, &QPushButton::clicked, this, [this] { calculate(); });
    connect(chart_, &QPushButton::clicked, this, [this] { chart(); });
    auto* quotation = new QLabel("To risque the certainty of little for the chance of much", body_);
    quotation->setStyleSheet("font-style: italic;");
    quotation->setGeometry(10, 284, 430, 20);
    progress_ = new QProgressBar(body_);
    progress_->setGeometry(10, 306, 540, 18);
    progress_->setRange(0, 100);
    guidance_ = new QLabel(QString::fromStdString(state_.guidance), body_);
    guidance_->setObjectName("SSPanel3");
    guidance_->setWordWrap(true);
    guidance_->setAutoFillBackground(true);
    guidance_->setMargin(16);
    guidance_->setFrameShape(QFrame::Panel);
    guidance_->setGeometry(10, 48, 540, 256);
    guidance_->raise();
    refresh();
}

CalculatorsWindow::~CalculatorsWindow() = default;

void CalculatorsWindow::readBoxes() {
    for (int i = 0; i < 6; ++i) state_.boxes[i] = boxes_[i]->text().toStdString();
}

void CalculatorsWindow::refresh() {
    banner_->setText(QString::fromStdString(state_.banner));
    for (int i = 0; i < 6; ++i) {
        // The input rows inside "Variables", the answer row inside "Answer".
        const int top = state_.rowTops[i] == kAnswerRowTop ? 246 : 70 + (state_.rowTops[i] - 1860) / 300 * 28;
        labels_[i]->setText(QString::fromStdString(state_.captions[i]));
        labels_[i]->setGeometry(20, top, 300, 22);
        const int left = i == 0 ? twips(state_.goalBoxLeft) - 20 : twips(5325) - 20;
        const int width = i == 0 ? twips(state_.goalBoxWidth) : twips(1000);
        // A box grows to the left of its place as far as its figure needs
        // (a bankroll or a number of hands in the billions), so that no
        // figure is shown cut.
        const int right = std::min(left, 430 - width) + width;
        const int shown = std::max(
            width,
            QFontMetrics(boxes_[i]->font()).horizontalAdvance(QString::fromStdString(state_.boxes[i])) +
                kBoxMargins);
        boxes_[i]->setGeometry(right - shown, top, shown, 24);
        if (boxes_[i]->text().toStdString() != state_.boxes[i]) boxes_[i]->setText(QString::fromStdString(state_.boxes[i]));
        boxes_[i]->setStyleSheet(i == state_.answerRow ? "background: palette(window);" : "background: white;");
        labels_[i]->setVisible(state_.rowVisible[i]);
        boxes_[i]->setVisible(state_.rowVisible[i]);
        labels_[i]->raise();
        boxes_[i]->raise();
    }
    chart_->setVisible(state_.chartButtonVisible);
    progress_->setVisible(state_.progressVisible);
    progress_->setValue(static_cast<int>(state_.progress));
    guidance_->setText(QString::fromStdString(state_.guidance));
    guidance_->setVisible(state_.guidanceVisible);
    if (state_.guidanceVisible) guidance_->raise();
    // The selected calculator's check mark.
    for (const auto& t : calculatorTools()) bands_->setChecked(t.name, state_.checkedTool == t.name);
}

void CalculatorsWindow::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (viewer_) {
        bands_->setEnabled("Load2", true);
        bands_->setEnabled("Load", false);
        handsPlayed_->hide();
        loadViewerEntry(state_.boxes, *viewer_);
        runCalculator(state_, calc::Probability, *this);
        viewer_.reset();
        refresh();
    }
    activateCalculators(state_, *this);
    refresh();
}

bool CalculatorsWindow::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && isVisible() && !state_.progressVisible) {
        readBoxes();
        activateCalculators(state_, *this);
        refresh();
    }
    return QDialog::event(event);
}

void CalculatorsWindow::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_B && event->modifiers() & Qt::ControlModifier) {
        state_.guidance = ctrlBGuidanceText();
        refresh();
        return;
    }
    // Enter types nothing into the boxes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) return;
    QDialog::keyPressEvent(event);
}

void CalculatorsWindow::clickToolNamed(const std::string& name) {
    readBoxes();
    if (name.compare(0, 7, "Player ") == 0) {
        loadSeat(name.back() - '1');
        refresh();
        return;
    }
    if (name == "from Optimal" || name == "from Custom") {
        if (viewerRows_) {
            const bool optimal = name == "from Optimal";
            loadViewerRow(state_.boxes, optimal ? viewerRows_->winPerHour : viewerRows_->customWinPerHour,
                          optimal ? viewerRows_->sdPerHour : viewerRows_->customSdPerHour,
                          viewerRows_->roundsPerHour);
        }
        refresh();
        return;
    }
    std::string caption = name;
    for (const auto& t : calculatorTools())
        if (name == t.name) caption = t.caption;
    for (const auto& t : chartTools())
        if (name == t.name) caption = t.caption;
    clickTool(state_, name, caption, *this);
    if (isVisible() || name != "Exit") refresh();
}

void CalculatorsWindow::loadSeat(int seat) {
    const ResultsBlock& r = ctx_.Results;
    SeatFigures f;
    f.totalRounds = r.single(step::RoundsPlayed);
    f.handsPlayed = static_cast<double>(r.singles(step::HandsWonByPlayer)[seat]) +
                    r.singles(step::HandsLostByPlayer)[seat] + r.singles(step::HandsPushedByPlayer)[seat];
    f.roundsSatOut = r.singles(step::HandsSkippedByPlayer)[seat];
    f.resultTenths = r.singles(step::MoneyByPlayer)[seat];
    f.squaresHundredths = r.doubles(step::BetSquaresByPlayer)[seat];
    loadFromSeat(state_.boxes, f, handsPlayed_->isChecked());
}

void CalculatorsWindow::calculate() {
    readBoxes();
    runCalculator(state_, state_.calcNumber, *this);
    refresh();
}

void CalculatorsWindow::chart() {
    readBoxes();
    clickChartButton(state_, *this);
    refresh();
}

void CalculatorsWindow::showMessage(const std::string& text) { ctx_.ask().message(text); }

void CalculatorsWindow::focusBox(int box) {
    if (box >= 0 && box < 6 && boxes_[box]->isVisible()) boxes_[box]->setFocus();
}


void CalculatorsWindow::progressChanged() {
    progress_->setVisible(state_.progressVisible);
    progress_->setValue(static_cast<int>(state_.progress));
}

void CalculatorsWindow::showChart(const ChartRequest& request) {
    refresh();
    ctx_.windows.charts().showChart(this, request, true);
}

void CalculatorsWindow::closeWindow() { accept(); }

void CalculatorsWindow::openHelp(int topic) { ctx_.ask().showHelp(topic); }

}  // namespace zb::tools
