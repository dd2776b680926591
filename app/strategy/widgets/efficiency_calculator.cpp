// "Efficiency Calculator" (`frmeff`); see efficiency_calculator.h.
#include "app/strategy/widgets/efficiency_calculator.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/strategy/logic/efficiency.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::strategy {

// Lets the user type ten point values and shows three estimates for them. The boxes start with the
// values passed in as text; Calculate hands their texts to calculateEfficiency and shows either
// its three results or its warning. Clear empties boxes and results alike. Nothing is written back
// to the caller, so closing the window simply drops what was typed.
EfficiencyCalculator::EfficiencyCalculator(AppContext& context, const std::array<std::int16_t, 11>& pointValues,
                                           QWidget* parent)
    : QDialog(parent), context_(context) {
    setObjectName("frmeff");
    setWindowTitle("Efficiency Calculator");
    setModal(true);
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        "Enter the count values of a strategy below and press Calculate. The betting correlation, playing "
        "efficiency and insurance correlation will be estimated and shown at the bottom of this window.",
        this);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    auto* table = new QGroupBox("Point Count Table", this);
    auto* grid = new QGridLayout(table);
    const char* headers[10] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    // Eleven elements go in and ten texts come out, in the order of the headers: box 0 is the ace
    // and box 9 the ten.
    const auto values = efficiencyBoxes(pointValues);
    for (int i = 0; i < 10; ++i) {
        auto* header = new QLabel(headers[i], table);
        header->setAlignment(Qt::AlignCenter);
        grid->addWidget(header, 0, i);
        BoxCC[i] = new QLineEdit(QString::fromStdString(values[i]), table);
        BoxCC[i]->setAlignment(Qt::AlignCenter);
        grid->addWidget(BoxCC[i], 1, i);
    }
    layout->addWidget(table);
    auto* results = new QGroupBox("Results", this);
    auto* resultGrid = new QGridLayout(results);
    const char* captions[3] = {"Betting Correlation:", "Playing Efficiency:", "Insurance Correlation:"};
    // These are the addresses of the members, so the loop both creates each result label and
    // stores it in a1, a2 or a3.
    QLabel** panels[3] = {&a1, &a2, &a3};
    for (int i = 0; i < 3; ++i) {
        resultGrid->addWidget(new QLabel(captions[i], results), i, 0);
        *panels[i] = new QLabel(results);
        (*panels[i])->setFrameShape(QFrame::Panel);
        (*panels[i])->setFrameShadow(QFrame::Sunken);
        (*panels[i])->setMinimumWidth(80);
        resultGrid->addWidget(*panels[i], i, 1);
    }
    layout->addWidget(results);
    auto* buttons = new QHBoxLayout();
    cmdCalculate = new QPushButton("Calculate", this);
    cmdClear = new QPushButton("Clear", this);
    cmdExit = new QPushButton("Exit", this);
    for (QPushButton* b : {cmdCalculate, cmdClear, cmdExit}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    layout->addLayout(buttons);
    ApplyColourScheme(this, context_.theme, context_.settings.Settings);

    connect(cmdCalculate, &QPushButton::clicked, this, [this] { calculate(); });
    connect(cmdClear, &QPushButton::clicked, this, [this] {
        for (QLineEdit* box : BoxCC) box->clear();
        for (QLabel* panel : {a1, a2, a3}) panel->clear();
    });
    connect(cmdExit, &QPushButton::clicked, this, &QDialog::accept);
}

// Passes the texts on unconverted and leaves all checking to calculateEfficiency. On a refusal the
// earlier results stay on show.
void EfficiencyCalculator::calculate() {
    std::array<std::string, 10> boxes;
    for (int i = 0; i < 10; ++i) boxes[i] = BoxCC[i]->text().toStdString();
    EfficiencyResult result = calculateEfficiency(boxes);
    if (!result.ok) {
        context_.ask().showNotice({result.title, result.message, BoxIcon::Warning});
        // focusBox is the index of the box to correct, counted like BoxCC from 0 for the ace.
        BoxCC[result.focusBox]->setFocus();
        return;
    }
    a1->setText(QString::fromStdString(result.betting));
    a2->setText(QString::fromStdString(result.playing));
    a3->setText(QString::fromStdString(result.insurance));
}

void EfficiencyCalculator::keyPressEvent(QKeyEvent* event) {
    // Enter is discarded in the boxes.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // A line edit lets Enter travel on to its dialog, where QDialog would click a default
        // button. Accepting the event ends it here; other keys go to the base class, so Escape
        // still closes the window.
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace zb::strategy
