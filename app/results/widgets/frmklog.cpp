// The bankroll log window; see frmklog.h.
#include "app/results/widgets/frmklog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/context/app_context.h"
#include "app/results/logic/hand_log_listing.h"
#include "app/results/widgets/frmbiglog.h"
#include "common/records/file_io.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::results {

// Charts the bankroll of a logged run in blocks, using the block size and the first block number
// typed into two fields. The constructor only lays out the dialog and connects its buttons; the
// chart stays empty until DrawBankrollChart runs, from the Chart button or from the code that
// opened the window. That method checks the fields first and the log second, and touches bars_ and
// the chart only after both have passed.
frmKLog::frmKLog(AppContext& context, QWidget* parent) : QDialog(parent), ctx_(context) {
    setObjectName("frmKLog");
    setWindowTitle("View Log");
    setModal(true);
    ApplyColourScheme(this, ctx_.theme, ctx_.settings.Settings);
    auto* layout = new QVBoxLayout(this);
    VTC = new chart::ChartView(this);
    VTC->setObjectName("VTC");
    layout->addWidget(VTC, 1);
    auto* panel = new QHBoxLayout;
    panel->addStretch(1);
    panel->addWidget(new QLabel("Block Size:", this));
    Text1 = new QLineEdit("1000", this);
    Text1->setAlignment(Qt::AlignCenter);
    panel->addWidget(Text1);
    panel->addWidget(new QLabel("Block Number:", this));
    Text2 = new QLineEdit("1", this);
    Text2->setAlignment(Qt::AlignCenter);
    panel->addWidget(Text2);
    auto* chart = new QPushButton("&Chart", this);
    auto* exit = new QPushButton("E&xit", this);
    panel->addWidget(chart);
    panel->addWidget(exit);
    panel->addStretch(1);
    layout->addLayout(panel);
    connect(chart, &QPushButton::clicked, this, [this] { DrawBankrollChart(); });
    connect(exit, &QPushButton::clicked, this, &QDialog::reject);
    resize(1000, 640);
}

bool frmKLog::DrawBankrollChart() {
    // 1, 2, 3. The fields, rewritten as whole numbers.
    std::string block = Text1->text().toStdString();
    std::string number = Text2->text().toStdString();
    // Both strings are rewritten in place, so the fields show the cleaned values even when the
    // request is then refused.
    const auto request = readBankrollRequest(block, number);
    Text1->setText(QString::fromStdString(block));
    Text2->setText(QString::fromStdString(number));
    // The result holds either a reason for refusal or a request; the std::get further down relies
    // on this return having taken out the refusal.
    if (const auto* why = std::get_if<std::string>(&request)) {
        ctx_.ShowMessage(*why);
        return false;
    }
    // 4. The log, read a record at a time; a missing log is not created.
    const auto path = findFileNoCase(ctx_.folders.data, "KLog.ZB");
    // The log object lives for this call alone, so each drawing opens the file again.
    std::unique_ptr<HandLogFile> log;
    if (path) log = std::make_unique<HandLogFile>(*path);
    if (!log || log->records() == 0) {
        ctx_.ShowMessage(kNoLogFound);
        return false;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    bars_ = bankrollBars(log->reader(), std::get<BankrollRequest>(request));
    QApplication::restoreOverrideCursor();
    // 6 to 14. A high-low bar per block.
    VTC->setDescription(bankrollChart(bars_, ctx_.settings.Settings.DefaultChartType != 0));
    return true;
}

}  // namespace zb::results
