// The parameters view (frm_parm.h).
#include "app/tools/widgets/frm_parm.h"

#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

#include "app/context/app_context.h"
#include "common/ask/qt/typed_spin_box.h"
#include "common/grid/qt/grid_view.h"
#include "common/run/job_owner.h"
#include "common/services/qt/colour_scheme.h"

namespace zb::tools {

frmParm::frmParm(AppContext& ctx, const ParametersSource* fromViewer, QWidget* parent)
    : QDialog(parent), ctx_(ctx) {
    tellTypedCorrections(*this, ctx.ask());
    setObjectName("frmParm");
    setWindowTitle(kParametersCaption);
    setWindowFlags(windowFlags() & ~Qt::WindowMaximizeButtonHint & ~Qt::WindowMinimizeButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    if (fromViewer) fromViewer_ = *fromViewer;
    G8 = new grid::GridView(this);
    G8->setObjectName("G8");
    G9 = new grid::GridView(this);
    G9->setObjectName("G9");
    pnlh = new QWidget(this);
    pnlh->setObjectName("pnlh");
    auto* seatRow = new QHBoxLayout(pnlh);
    seatRow->addWidget(new QLabel("Seat:", pnlh));
    seat = new TypedSpinBox(pnlh);
    seat->setObjectName("sp15");
    seat->setRange(1, 1);
    seatRow->addWidget(seat);
    const char* captions[2] = {"&Playing", "&Betting"};
    for (int i = 0; i < 2; ++i) {
        CmdPlay[i] = new QPushButton(captions[i], pnlh);
        CmdPlay[i]->setObjectName(QString("CmdPlay%1").arg(i));
        connect(CmdPlay[i], &QPushButton::clicked, this, [this, i] { CmdPlay_Click(i); });
        seatRow->addWidget(CmdPlay[i]);
    }
    cmdcancel = new QPushButton("E&xit", this);
    cmdcancel->setObjectName("cmdcancel");
    connect(cmdcancel, &QPushButton::clicked, this, &QDialog::close);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(G8, 27);
    layout->addWidget(G9, 32);
    layout->addWidget(pnlh);
    auto* exitRow = new QHBoxLayout;
    exitRow->addStretch();
    exitRow->addWidget(cmdcancel);
    layout->addLayout(exitRow);
    pnlh->setVisible(!fromViewer_);
    ApplyColourScheme(this, ctx.theme, ctx.settings.Settings);
    // 4,515 x 7,215 twips, and the whole parameters table shown.
    const int twips = ctx.theme.TwipsPerPixel > 0 ? ctx.theme.TwipsPerPixel : 15;
    G8->setMinimumHeight(kParameterRows * (fontMetrics().height() + 6) + 8);
    resize(4515 / twips, std::max(7215 / twips, sizeHint().height()));
    rebuild();
}

bool frmParm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) rebuild();
    return QDialog::event(e);
}

void frmParm::rebuild() {
    const setup::FormControls* controls = nullptr;
    const SimSetupRecord* sim = &ctx_.CurSimSetup;
    const SeatSetupRecord* seatSetup = &ctx_.CurSeatSetup;
    static const setup::FormControls kNoSetupWindow;
    if (fromViewer_) {
        controls = fromViewer_->controls;
        sim = &fromViewer_->sim;
        seatSetup = &fromViewer_->seat;
    } else {
        controls = ctx_.windows.setup().setupControls();
    }
    ParametersTables tables = buildParametersTables(controls ? *controls : kNoSetupWindow, *sim, *seatSetup);
    const int width = G8->viewport()->width() > 0 ? G8->viewport()->width() : 280;
    const int twips = ctx_.theme.TwipsPerPixel > 0 ? ctx_.theme.TwipsPerPixel : 15;
    tables.G8.setColWidth(0, width * twips / 2);
    tables.G8.setColWidth(1, width * twips / 2 - 2 * twips);
    tables.G9.setColWidth(0, width * twips * 5 / 6);
    tables.G9.setColWidth(1, width * twips / 10);
    G8->setDescription(std::move(tables.G8));
    G9->setDescription(std::move(tables.G9));
    seat->setMaximum(tables.seatMaximum);
}

void frmParm::CmdPlay_Click(int index) {
    if (ctx_.jobs().running(run::JobKind::Simulation)) {
        ctx_.ask().message(kCannotDisplayWhileRunning);
        return;
    }
    const std::filesystem::path payload =
        ctx_.ResultsFile.empty() ? ctx_.folders.data / "temp.SZZ" : ctx_.ResultsFile;
    std::optional<ArchivedSeatStrategies> seatRecords;
    try {
        seatRecords = readArchivedSeat(payload, seat->value());
    } catch (const std::exception& e) {
        ctx_.ask().message(e.what());
        return;
    }
    StrategyPort& strategies = ctx_.windows.strategy();
    if (index == 0) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        strategies.showArchivedPlaying(this, seatRecords->play);
        QGuiApplication::restoreOverrideCursor();
        return;
    }
    if (!seatRecords->bet) {
        ctx_.ask().message(kOlderBettingRecord);
        return;
    }
    if (seatRecords->bet->MultiBetOn != 0) {
        ctx_.ask().message(kMultiBetNotShown);
        return;
    }
    strategies.showArchivedBetting(this, *seatRecords->bet);
}

}  // namespace zb::tools
